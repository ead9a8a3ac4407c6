#pragma once
// The progress of the level being played, kept in the store as the player makes it (one write per
// found word or bought letter, in that frame's batch), so that leaving the level in any way, a
// killed process too, and coming back to it shows the grid as it was left. The progress belongs to
// one level, named by its identity (its record path): a start of any other level clears it.
// Stored texts are read piece by piece within the level; a piece that does not fit is dropped.
#include <string>
#include <vector>

namespace play {

class LevelProgress {
public:
    struct Letter {  // a bought letter: the word of its row and its place in that word, from 0
        std::string word;
        int index = 0;
        friend bool operator==(const Letter&, const Letter&) = default;
    };
    struct Saved {
        std::vector<std::string> found;  // hidden words found, each once
        std::vector<Letter> bought;      // letters bought, each once, within their words
        std::vector<std::string> extra;  // extra words found, none of them a hidden word
    };

    // Takes up the level identity with these hidden and extra words: the progress saved for it, read
    // within the level; another level's progress is replaced by an empty one.
    Saved Begin(const std::string& identity, const std::vector<std::string>& answers,
                const std::vector<std::string>& extras);
    void RecordFound(const std::string& word);
    void RecordBought(const Letter& letter);
    void RecordExtra(const std::string& word);
    void ClearGrid();  // a replay: the grid starts empty; extra words found stay spent
    void Clear();      // the level is completed or skipped: nothing is left to come back to

    const Saved& Kept() const { return kept; }

private:
    void ReadWithin(const std::string& identity, const std::vector<std::string>& answers,
                    const std::vector<std::string>& extras);
    void WriteGrid() const;
    void WriteExtra() const;

    Saved kept;  // what the store holds for the level, as read within it and recorded since
};

}  // namespace play
