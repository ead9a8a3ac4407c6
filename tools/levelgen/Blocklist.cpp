#include "Blocklist.h"

#include <fstream>

namespace levelgen {

std::optional<Blocklist> Blocklist::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    Blocklist list;
    std::string line;
    while (std::getline(in, line)) {
        // Trailing blanks (or a CR from another system's editor) would silently unblock a word.
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (line.empty() || line.front() == '#') continue;
        list.words.insert(line);
    }
    return list;
}

bool Blocklist::Contains(std::string_view word) const {
    return words.find(word) != words.end();
}

std::size_t Blocklist::Size() const {
    return words.size();
}

}  // namespace levelgen
