#pragma once
// The words that never appear in a level (data/blocklist.txt).
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace levelgen {

class Blocklist {
public:
    static std::optional<Blocklist> Load(const std::filesystem::path& file);  // nullopt when unreadable
    bool Contains(std::string_view word) const;                               // exact, lower-case match
    std::size_t Size() const;                                                 // number of listed words

private:
    std::set<std::string, std::less<>> words;
};

}  // namespace levelgen
