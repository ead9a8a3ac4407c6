#pragma once
// The words that never appear in a level: the project's own list (data/blocklist.txt) and a
// maintained public list (data/naughty-words-en.json), less the ordinary words the public list
// over-matches (data/allowlist.txt).
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace levelgen {

class Blocklist {
public:
    // One word a line, '#' starts a comment line; nullopt when unreadable.
    static std::optional<Blocklist> Load(const std::filesystem::path& file);
    // Adds the one-word entries of a JSON array of texts (lower-cased) that allowed does not hold;
    // false, with a message on stderr, when the file is unreadable or not such an array.
    bool AddPublicList(const std::filesystem::path& jsonFile, const Blocklist& allowed);
    bool Contains(std::string_view word) const;  // exact, lower-case match
    std::size_t Size() const;                    // number of listed words

private:
    std::set<std::string, std::less<>> words;
};

}  // namespace levelgen
