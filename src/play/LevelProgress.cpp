#include "play/LevelProgress.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "play/WordLists.h"
#include "shared/PrefsKeys.h"
#include "util/Letters.h"

namespace play {

namespace Keys = MyFunctions::PrefsKeys;
using engine::PlayerPrefs;

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& word) {
    return std::ranges::find(list, word) != list.end();
}

std::vector<std::string> StoredWords(std::string_view key) {
    std::vector<std::string> words = SplitWords(PlayerPrefs::GetString(key));
    std::erase(words, std::string());
    return words;
}

// The stored words that are in allowed and not in barred, each once, in stored order.
std::vector<std::string> WordsWithin(const std::vector<std::string>& stored,
                                     const std::vector<std::string>& allowed,
                                     const std::vector<std::string>& barred = {}) {
    std::vector<std::string> kept;
    for (const std::string& word : stored)
        if (Contains(allowed, word) && !Contains(barred, word) && !Contains(kept, word)) kept.push_back(word);
    return kept;
}

// "WORD:index" with a hidden word and a place within its letters; anything else is no letter.
std::optional<LevelProgress::Letter> LetterWithin(const std::string& piece,
                                                  const std::vector<std::string>& answers) {
    const std::size_t colon = piece.rfind(':');
    if (colon == std::string::npos) return std::nullopt;
    LevelProgress::Letter letter{.word = piece.substr(0, colon)};
    const char* first = piece.data() + colon + 1;
    const char* last = piece.data() + piece.size();
    const auto [end, error] = std::from_chars(first, last, letter.index);
    if (error != std::errc() || end != last || first == last || !Contains(answers, letter.word))
        return std::nullopt;
    const auto letters = static_cast<int>(MyFunctions::ToLetters(letter.word).size());
    if (letter.index < 0 || letter.index >= letters) return std::nullopt;
    return letter;
}

std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

}  // namespace

LevelProgress::Saved LevelProgress::Begin(const std::string& identity,
                                          const std::vector<std::string>& answers,
                                          const std::vector<std::string>& extras) {
    kept = {};
    if (PlayerPrefs::GetString(Keys::ResumeLevel) == identity) {
        ReadWithin(identity, answers, extras);
    } else {
        PlayerPrefs::SetString(Keys::ResumeLevel, identity);
        WriteGrid();
        WriteExtra();
    }
    return kept;
}

// A stored piece that does not fit (a damaged disk, a record changed since) is dropped with one
// line for them all; the next record writes what was kept.
void LevelProgress::ReadWithin(const std::string& identity, const std::vector<std::string>& answers,
                               const std::vector<std::string>& extras) {
    const std::vector<std::string> found = StoredWords(Keys::ResumeFound);
    const std::vector<std::string> bought = StoredWords(Keys::ResumeBought);
    const std::vector<std::string> extra = StoredWords(Keys::ResumeExtra);
    kept.found = WordsWithin(found, answers);
    for (const std::string& piece : bought) {
        const auto letter = LetterWithin(piece, answers);
        if (letter && std::ranges::find(kept.bought, *letter) == kept.bought.end())
            kept.bought.push_back(*letter);
    }
    kept.extra = WordsWithin(extra, extras, answers);
    const std::size_t stored = found.size() + bought.size() + extra.size();
    if (const std::size_t dropped = stored - kept.found.size() - kept.bought.size() - kept.extra.size())
        engine::Debug::Log("LevelProgress: " + std::to_string(dropped) + " saved piece(s) that do not fit " +
                           identity + " dropped");
}

void LevelProgress::RecordFound(const std::string& word) {
    kept.found.push_back(word);
    WriteGrid();
}

void LevelProgress::RecordBought(const Letter& letter) {
    kept.bought.push_back(letter);
    WriteGrid();
}

void LevelProgress::RecordExtra(const std::string& word) {
    kept.extra.push_back(word);
    WriteExtra();
}

void LevelProgress::ClearGrid() {
    kept.found.clear();
    kept.bought.clear();
    WriteGrid();
}

void LevelProgress::Clear() {
    ClearGrid();
    kept.extra.clear();
    WriteExtra();
}

// The store skips a key written with the value it holds, so each record costs one key's bytes.
void LevelProgress::WriteGrid() const {
    std::vector<std::string> pieces;
    for (const Letter& letter : kept.bought)
        pieces.push_back(letter.word + ":" + std::to_string(letter.index));
    PlayerPrefs::SetString(Keys::ResumeFound, Joined(kept.found));
    PlayerPrefs::SetString(Keys::ResumeBought, Joined(pieces));
}

void LevelProgress::WriteExtra() const { PlayerPrefs::SetString(Keys::ResumeExtra, Joined(kept.extra)); }

}  // namespace play
