// meaningsgen: writes the word meanings the game shows, from WordNet, for exactly the words the
// level records use (hidden and extra), the chapters' and the days', with WordNet's licence beside them.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "MeaningBook.h"
#include "WordNet.h"

namespace {

constexpr std::size_t kHiddenSenses = 3;  // a hidden word's card shows up to three senses
constexpr std::size_t kExtraSenses = 2;   // an extra word's, up to two: the asset stays small

// Sets drop repeats across levels and keep the words sorted. A word may be in both; main then
// treats it as hidden.
struct LevelWords {
    std::set<std::string> hidden, extra;
};

void AddWords(const std::string& list, std::set<std::string>& into) {
    std::istringstream words(list);
    for (std::string word; words >> word;) into.insert(word);
}

// Adds the words of the records under folder; false (after a message) when one is not a record
// or the folder holds none.
bool ReadFolder(const std::filesystem::path& folder, LevelWords& words) {
    std::error_code error;
    bool anyRecord = false;
    for (const auto& file : std::filesystem::recursive_directory_iterator(folder, error)) {
        if (file.path().extension() != ".json") continue;
        std::ifstream in(file.path());
        try {
            const nlohmann::json record = nlohmann::json::parse(in);
            AddWords(record.value("answersList", ""), words.hidden);
            AddWords(record.value("extraWordsList", ""), words.extra);
            anyRecord = true;
        } catch (const nlohmann::json::exception& e) {
            std::cerr << "meaningsgen: " << file.path() << " is not a level record: " << e.what() << '\n';
            return false;
        }
    }
    if (error || !anyRecord) {
        std::cerr << "meaningsgen: no level records under " << folder << '\n';
        return false;
    }
    return true;
}

// Reads the records under every folder: the chapters' and the days'.
std::optional<LevelWords> ReadLevels(const std::vector<std::string>& folders) {
    LevelWords words;
    for (const std::string& folder : folders)
        if (!ReadFolder(folder, words)) return std::nullopt;
    return words;
}

// WordNet's licence is the header of every index file: lines "  N text".
bool WriteLicence(const std::filesystem::path& wordNetDir, const std::filesystem::path& out) {
    std::ifstream in(wordNetDir / "index.noun");
    std::ofstream licence(out);
    licence << "The word meanings in meanings.tsv are taken from WordNet 3.0 (Debian's wordnet-base),\n"
               "https://wordnet.princeton.edu/, under this licence:\n\n";
    // The header ends at the first line that does not begin with two blanks, which is where the
    // lemmas start.
    for (std::string line; std::getline(in, line) && line.starts_with("  ");) {
        std::istringstream fields(line);
        std::string number, text;
        // Taking the number leaves the blank after it in text: "  3 Some text  " gives " Some text
        // ", is trimmed at the end and loses its first character when written. A line with only a
        // number becomes an empty line, and the empty test keeps substr(1) from throwing on it.
        fields >> number;
        std::getline(fields, text);
        while (!text.empty() && text.back() == ' ') text.pop_back();
        licence << (text.empty() ? "" : text.substr(1)) << '\n';
    }
    return static_cast<bool>(licence);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Writes the word meanings of Lexorama's level words from WordNet."};
    std::string wordNetDir = "/usr/share/wordnet", outDir;
    std::vector<std::string> levelsDirs;
    app.add_option("--wordnet", wordNetDir, "folder of the WordNet database files")->check(CLI::ExistingDirectory);
    app.add_option("--levels", levelsDirs, "folders of the level records (the chapters', the days')")
        ->required()
        ->check(CLI::ExistingDirectory);
    app.add_option("--out", outDir, "folder that receives meanings.tsv and LICENSE")->required();
    CLI11_PARSE(app, argc, argv);

    const std::optional<meaningsgen::WordNet> wordNet = meaningsgen::WordNet::Load(wordNetDir);
    const std::optional<LevelWords> words = ReadLevels(levelsDirs);
    if (!wordNet || !words) return 1;
    std::set<std::string> all = words->hidden;
    all.insert(words->extra.begin(), words->extra.end());

    std::filesystem::create_directories(outDir);
    std::ofstream out(std::filesystem::path(outDir) / "meanings.tsv", std::ios::binary);
    out << "# Word meanings for the level words, from WordNet 3.0 (see LICENSE). Made by tools/meaningsgen.\n";
    using meaningsgen::MeaningBook;
    std::map<std::string, std::vector<meaningsgen::Sense>> senses;
    for (const std::string& word : all) {
        const bool hidden = words->hidden.contains(word);
        auto found = MeaningBook::SensesOf(*wordNet, word, hidden ? kHiddenSenses : kExtraSenses);
        if (!found.empty()) senses.emplace(word, std::move(found));
    }
    std::size_t hiddenWritten = 0;
    for (const auto& [word, own] : senses) {
        const auto base = own.empty() ? senses.end() : senses.find(own.front().lemma);
        const std::string shared = base == senses.end() ? "" : MeaningBook::SharedBase(word, own, base->second);
        out << (shared.empty() ? MeaningBook::Line(word, own) : MeaningBook::RedirectLine(word, shared)) << '\n';
        hiddenWritten += words->hidden.contains(word);
    }
    const std::size_t written = senses.size();
    if (!out || !WriteLicence(wordNetDir, std::filesystem::path(outDir) / "LICENSE")) {
        std::cerr << "meaningsgen: cannot write to " << outDir << '\n';
        return 1;
    }
    std::cout << "meaningsgen: " << written << " of " << all.size() << " level words have a meaning; hidden words "
              << hiddenWritten << " of " << words->hidden.size() << '\n';
    return 0;
}
