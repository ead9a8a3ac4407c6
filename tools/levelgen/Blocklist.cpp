/*
 * Collects blocked words in one set from a plain text file and from a JSON array. The JSON entries
 * are lower-cased, then kept only if they are single words that the allowed list does not hold.
 * Lookups are exact, and Load keeps its lines' case as written.
 */
#include "Blocklist.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

namespace levelgen {

namespace {

// Entries with blanks or punctuation are phrases or spellings no level word can match.
bool IsOneWord(const std::string& entry) {
    return !entry.empty() && std::all_of(entry.begin(), entry.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

}  // namespace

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

bool Blocklist::AddPublicList(const std::filesystem::path& jsonFile, const Blocklist& allowed) {
    std::ifstream in(jsonFile);
    const nlohmann::json entries = nlohmann::json::parse(in, nullptr, false);
    // Covers a file that cannot be read or parsed as well, since parsing then yields a discarded
    // value.
    if (!entries.is_array()) {
        std::cerr << "levelgen: " << jsonFile << " is not a JSON array of texts\n";
        return false;
    }
    for (const nlohmann::json& entry : entries) {
        if (!entry.is_string()) continue;
        const std::string word = Lowered(entry.get<std::string>());
        // Needs the lowered word, as IsOneWord accepts only a to z: "Cat" is added as "cat".
        if (IsOneWord(word) && !allowed.Contains(word)) words.insert(word);
    }
    return true;
}

bool Blocklist::Contains(std::string_view word) const {
    return words.find(word) != words.end();
}

std::size_t Blocklist::Size() const {
    return words.size();
}

}  // namespace levelgen
