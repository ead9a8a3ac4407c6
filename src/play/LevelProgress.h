#pragma once
// The progress of the level being played, kept in the store as the player makes it (one write per
// found word, bought letter or paid coin, in that frame's batch), so that leaving the level in any
// way, a killed process too, and coming back to it shows the grid as it was left. The progress belongs to
// one level, named by its identity (its record path): a start of any other level of its kind
// clears it. The chapters and the daily puzzle keep a slot each, so neither replaces the other's.
// Stored texts are read piece by piece within the level; a piece that does not fit is dropped.
#include <string>
#include <string_view>
#include <vector>

namespace play {

class LevelProgress {
public:
    struct Letter {  // a cell: the word of its row and its place in that word, from 0
        std::string word;
        int index = 0;
        friend bool operator==(const Letter&, const Letter&) = default;
    };
    struct Saved {
        std::vector<std::string> found;  // hidden words found, each once
        std::vector<Letter> bought;      // letters bought, each once, within their words
        std::vector<std::string> extra;  // extra words found, none of them a hidden word
        std::vector<Letter> paid;        // coin cells paid, each once, in rows not found
    };

    // Takes up the level identity with these hidden and extra words: the progress saved for it, read
    // within the level; another level's progress of the same kind is replaced by an empty one.
    Saved Begin(const std::string& identity, const std::vector<std::string>& answers,
                const std::vector<std::string>& extras);
    void RecordFound(const std::string& word);  // once its reveal has paid its row: the row's paid cells go
    void RecordBought(const Letter& letter);
    void RecordExtra(const std::string& word);
    void RecordPaid(const Letter& cell);  // a coin cell of a row whose reveal is under way
    void ClearGrid();  // a replay: the grid starts empty; extra words found stay spent
    void Clear();      // the level is completed or skipped: nothing is left to come back to

private:
    struct Slot {  // the keys that hold one kind of level's progress
        std::string_view level, found, bought, extra, paid;
    };
    static const Slot& SlotFor(const std::string& identity);

    void ReadWithin(const std::string& identity, const std::vector<std::string>& answers,
                    const std::vector<std::string>& extras);
    void WriteGrid() const;
    void WriteExtra() const;

    const Slot* slot = &SlotFor("");
    Saved kept;  // what the store holds for the level, as read within it and recorded since
};

}  // namespace play
