#pragma once
// A bounded queue of JSON records (one line each) kept in a file, so that records waiting to be
// sent survive a restart. Only the owning thread uses it. A file that takes no writes leaves
// the queue in memory, with one log line; beyond its bound the oldest records are dropped.
#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

class DiskQueue {
public:
    DiskQueue(std::filesystem::path file, std::size_t maxRecords);  // an empty file name: memory only

    void Load();  // the file's whole lines that are JSON objects; a torn or damaged line is left out (logged)
    void Push(const std::vector<std::string>& records);  // appended to the file
    std::vector<std::string> Front(std::size_t count) const;
    void Pop(std::size_t count);                     // the file is rewritten with the rest
    void Clear();                                    // every record goes, and the file with them
    std::size_t Size() const { return records.size(); }
    std::size_t Dropped() const { return dropped; }  // over the bound, since construction

private:
    void Rewrite();
    void Refuse(const std::string& why);

    std::filesystem::path file;
    std::size_t maxRecords;
    std::deque<std::string> records;
    std::size_t dropped = 0;
    bool refusing = false;
    bool trimmedNotice = false;
};

}  // namespace platform
