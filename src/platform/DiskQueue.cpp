#include "platform/DiskQueue.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/Files.h"

namespace platform {

DiskQueue::DiskQueue(std::filesystem::path path, std::size_t bound) : file(std::move(path)), maxRecords(bound) {}

void DiskQueue::Load() {
    records.clear();
    const auto text = engine::Files::ReadAllText(file);
    std::error_code ec;
    const std::filesystem::file_type kind = std::filesystem::symlink_status(file, ec).type();
    // A FIFO or link where the queue belongs (the read logged it) holds nothing of the queue: it
    // goes, so that appends start on a file of the queue's own. A queue file that could not be
    // read stays for a later run.
    if (!text && kind != std::filesystem::file_type::not_found && kind != std::filesystem::file_type::regular) Rewrite();
    if (!text) return;
    std::size_t start = 0;
    std::size_t refused = 0;
    for (std::size_t end = text->find('\n'); end != std::string::npos; end = text->find('\n', start)) {
        // Each line goes into a request body as it stands: only a JSON object may.
        std::string line = text->substr(start, end - start);
        if (nlohmann::json::parse(line, nullptr, false).is_object())
            records.push_back(std::move(line));
        else if (!line.empty())
            ++refused;
        start = end + 1;
    }
    if (refused)
        engine::Debug::Log("Analytics queue: " + std::to_string(refused) + " damaged lines in " + file.string() +
                           " are left out");
    if (records.size() > maxRecords) {
        dropped += records.size() - maxRecords;
        records.erase(records.begin(), records.end() - static_cast<std::ptrdiff_t>(maxRecords));
    }
    if (start != text->size() || dropped || refused) Rewrite();  // a torn line from a crash goes, so appends start clean
}

void DiskQueue::Push(const std::vector<std::string>& added) {
    if (added.empty()) return;
    records.insert(records.end(), added.begin(), added.end());
    if (records.size() > maxRecords) {
        const std::size_t over = records.size() - maxRecords;
        records.erase(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(over));
        dropped += over;
        if (!trimmedNotice)
            engine::Debug::Log("Analytics queue: full at " + std::to_string(maxRecords) +
                               " events; the oldest are dropped while the collector cannot be reached");
        trimmedNotice = true;
        Rewrite();
        return;
    }
    if (file.empty()) return;
    std::string lines;
    for (const std::string& record : added) lines += record + '\n';
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string refusal;
    const int fd = engine::Files::OpenRegular(file, O_WRONLY | O_APPEND | O_NOFOLLOW, &refusal);
    // No file (the first records, or it was deleted meanwhile): the whole queue is written afresh,
    // so records waiting from before are not left to memory alone.
    if (fd < 0 && refusal.empty()) return Rewrite();
    const bool written = fd >= 0 && ::write(fd, lines.data(), lines.size()) == static_cast<ssize_t>(lines.size());
    const int why = errno;
    if (fd >= 0) ::close(fd);
    if (written) {
        refusing = false;
        return;
    }
    Refuse(fd < 0 ? refusal : std::strerror(why));
    Rewrite();  // whatever part reached the file is replaced by whole lines (or the write fails again)
}

std::vector<std::string> DiskQueue::Front(std::size_t count) const {
    const auto n = static_cast<std::ptrdiff_t>(std::min(count, records.size()));
    return {records.begin(), records.begin() + n};
}

void DiskQueue::Pop(std::size_t count) {
    records.erase(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(std::min(count, records.size())));
    // Once there is room again, the next overflow is logged anew.
    if (records.size() < maxRecords) trimmedNotice = false;
    Rewrite();
}

void DiskQueue::Clear() {
    records.clear();
    trimmedNotice = false;
    Rewrite();
}

void DiskQueue::Rewrite() {
    if (file.empty()) return;
    std::string lines;
    for (const std::string& record : records) lines += record + '\n';
    std::string error;
    // An empty queue is kept as no file at all.
    if (lines.empty()) {
        std::error_code ec;
        std::filesystem::remove(file, ec);
        return;
    }
    if (engine::Files::WriteAllText(file, lines, &error))
        refusing = false;
    else
        Refuse(error);
}

// Logs the first failure of a spell; a successful append or rewrite clears the flag.
void DiskQueue::Refuse(const std::string& why) {
    if (refusing) return;
    refusing = true;
    engine::Debug::Log("Analytics queue: cannot keep the queue in " + file.string() + " (" + why +
                       "); waiting events are kept in memory only");
}

}  // namespace platform
