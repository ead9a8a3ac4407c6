/*
 * Keeps a level's progress in memory and mirrors it to PlayerPrefs, where words are joined by
 * spaces and cells are written as "WORD:index". Begin comes first: it chooses the slot of keys,
 * then either reads what is saved for this level or replaces another level's lists with empty
 * ones. After that each Record call appends to the copy in memory and rewrites the lists it
 * touches. Whatever is read back is filtered against the level's own words.
 */
#include "play/LevelProgress.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "play/WordLists.h"
#include "shared/DailyPuzzle.h"
#include "shared/PrefsKeys.h"
#include "util/Letters.h"

namespace play {

namespace Keys = MyFunctions::PrefsKeys;
using engine::PlayerPrefs;

namespace {

std::vector<std::string> StoredWords(std::string_view key) {
    std::vector<std::string> words = SplitWords(PlayerPrefs::GetString(key));
    // Blank pieces go here, so that ReadWithin does not count them among the dropped ones.
    std::erase(words, std::string());
    return words;
}

// The stored words that are in allowed and not in barred, each once, in stored order.
std::vector<std::string> WordsWithin(const std::vector<std::string>& stored,
                                     const std::vector<std::string>& allowed,
                                     const std::vector<std::string>& barred = {}) {
    std::vector<std::string> kept;
    for (const std::string& word : stored)
        if (HasWord(allowed, word) && !HasWord(barred, word) && !HasWord(kept, word)) kept.push_back(word);
    return kept;
}

// "WORD:index" with a hidden word and a place within its letters; anything else is no letter.
std::optional<LevelProgress::Letter> LetterWithin(const std::string& piece,
                                                  const std::vector<std::string>& answers) {
    // "CAT:1" splits at its last colon into the word CAT and the index 1.
    const std::size_t colon = piece.rfind(':');
    if (colon == std::string::npos) return std::nullopt;
    LevelProgress::Letter letter{.word = piece.substr(0, colon)};
    const char* first = piece.data() + colon + 1;
    const char* last = piece.data() + piece.size();
    const auto [end, error] = std::from_chars(first, last, letter.index);
    // The number must fill the whole rest of the piece: "CAT:" and "CAT:1x" are refused, as is a
    // number too large for an int.
    if (error != std::errc() || end != last || first == last || !HasWord(answers, letter.word))
        return std::nullopt;
    // Counts letters, not bytes, so the index names a cell: CAT takes 0 to 2, and "CAT:3" is
    // refused.
    const auto letters = static_cast<int>(MyFunctions::ToLetters(letter.word).size());
    if (letter.index < 0 || letter.index >= letters) return std::nullopt;
    return letter;
}

// The stored cells that fit the level and are not in barred, each once, in stored order.
std::vector<LevelProgress::Letter> CellsWithin(const std::vector<std::string>& stored,
                                               const std::vector<std::string>& answers,
                                               const std::vector<std::string>& barred = {}) {
    std::vector<LevelProgress::Letter> kept;
    for (const std::string& piece : stored) {
        const auto cell = LetterWithin(piece, answers);
        if (cell && !HasWord(barred, cell->word) && std::ranges::find(kept, *cell) == kept.end())
            kept.push_back(*cell);
    }
    return kept;
}

// The space goes in only once there is text before it, so {"CAT", "DOG"} gives "CAT DOG" and an
// empty list gives an empty text.
std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

// Must keep writing the form that LetterWithin reads, or saved cells are dropped at the next
// Begin.
std::string Joined(const std::vector<LevelProgress::Letter>& cells) {
    std::vector<std::string> pieces;
    for (const LevelProgress::Letter& cell : cells)
        pieces.push_back(cell.word + ":" + std::to_string(cell.index));
    return Joined(pieces);
}

}  // namespace

const LevelProgress::Slot& LevelProgress::SlotFor(const std::string& identity) {
    // Static, because Begin keeps a pointer to the slot after this function returns.
    static constexpr Slot chapter{Keys::ResumeLevel, Keys::ResumeFound, Keys::ResumeBought, Keys::ResumeExtra,
                                  Keys::ResumePaid};
    static constexpr Slot daily{Keys::DailyResumeLevel, Keys::DailyResumeFound, Keys::DailyResumeBought,
                                Keys::DailyResumeExtra, Keys::DailyResumePaid};
    return shared::DailyPuzzle::IsDailyPath(identity) ? daily : chapter;
}

LevelProgress::Saved LevelProgress::Begin(const std::string& identity,
                                          const std::vector<std::string>& answers,
                                          const std::vector<std::string>& extras) {
    // Starts from nothing, so words of the level played before cannot be written under the new
    // one.
    kept = {};
    slot = &SlotFor(identity);
    if (PlayerPrefs::GetString(slot->level) == identity) {
        ReadWithin(identity, answers, extras);
    } else {
        // With kept empty, the two writes wipe the lists of the slot's previous level. Without
        // them, the next Begin would find this identity and read the old lists as its own.
        PlayerPrefs::SetString(slot->level, identity);
        WriteGrid();
        WriteExtra();
    }
    return kept;
}

// A stored piece that does not fit (a damaged disk, a record changed since) is dropped with one
// line for them all; the next record writes what was kept.
void LevelProgress::ReadWithin(const std::string& identity, const std::vector<std::string>& answers,
                               const std::vector<std::string>& extras) {
    const std::vector<std::string> found = StoredWords(slot->found);
    const std::vector<std::string> bought = StoredWords(slot->bought);
    const std::vector<std::string> extra = StoredWords(slot->extra);
    const std::vector<std::string> paid = StoredWords(slot->paid);
    kept.found = WordsWithin(found, answers);
    kept.bought = CellsWithin(bought, answers);
    // An extra word that is also a hidden word is dropped, since answers are barred here.
    kept.extra = WordsWithin(extra, extras, answers);
    // Needs kept.found filled first: cells paid in a row already found are dropped.
    kept.paid = CellsWithin(paid, answers, kept.found);
    const std::size_t stored = found.size() + bought.size() + extra.size() + paid.size();
    const std::size_t read = kept.found.size() + kept.bought.size() + kept.extra.size() + kept.paid.size();
    // Each filter keeps at most what it was given, so the unsigned difference cannot wrap. Five
    // stored pieces with four kept log one dropped.
    if (const std::size_t dropped = stored - read)
        engine::Debug::Log("LevelProgress: " + std::to_string(dropped) + " saved piece(s) that do not fit " +
                           identity + " dropped");
}

void LevelProgress::RecordFound(const std::string& word) {
    // No check for a repeat here: a word recorded twice is stored twice, until the next Begin
    // keeps it once.
    kept.found.push_back(word);
    // Removed before the write, so the store keeps the rule that ReadWithin applies: no paid cell
    // in a found row.
    std::erase_if(kept.paid, [&](const Letter& cell) { return cell.word == word; });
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

void LevelProgress::RecordPaid(const Letter& cell) {
    kept.paid.push_back(cell);
    WriteGrid();
}

void LevelProgress::ClearGrid() {
    kept.found.clear();
    kept.bought.clear();
    kept.paid.clear();
    WriteGrid();
}

void LevelProgress::Clear() {
    // The slot keeps the level's identity, so beginning the same level again reads these empty
    // lists.
    ClearGrid();
    kept.extra.clear();
    WriteExtra();
}

// The store skips a key written with the value it holds, so each record costs one key's bytes.
void LevelProgress::WriteGrid() const {
    PlayerPrefs::SetString(slot->found, Joined(kept.found));
    PlayerPrefs::SetString(slot->bought, Joined(kept.bought));
    PlayerPrefs::SetString(slot->paid, Joined(kept.paid));
}

// Kept apart from WriteGrid so that ClearGrid can empty the grid without touching the extra words.
void LevelProgress::WriteExtra() const { PlayerPrefs::SetString(slot->extra, Joined(kept.extra)); }

}  // namespace play
