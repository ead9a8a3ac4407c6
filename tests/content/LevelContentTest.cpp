// Checks every rule of the level content on the shipped records, the chapters' and the days',
// read through the game's loader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/Resources.h"
#include "play/Level.h"

using play::Level;

namespace {

// With five levels each, 250 chapters make 1250 records. LoadChapters keeps them in game order, so
// position i is chapter i / 5 + 1, level i % 5 + 1, and position 7 is chapter 2 level 3.
constexpr int kChapters = 250;
constexpr int kLevels = 5;
constexpr int kBandChapters = 25;  // figures and growth are judged over bands of this many chapters

// One level as the tests see it. LoadChapters sets chapter and level and leaves date empty;
// LoadDays sets date and leaves both numbers at 0. Take then adds the texts, which stay empty for
// a level the loader refuses.
struct Record {
    int chapter = 0;
    int level = 0;
    std::string date;  // a level of the day's, YYYY-MM-DD; empty for a chapter's level
    std::string word;
    std::vector<std::string> hidden;
    std::vector<std::string> extras;
    bool loaded = false;
};

// Splits at every single space and keeps empty pieces, so "art  rat" with two spaces gives "art",
// "" and "rat". Skipping the empty ones would hide bad spacing from the test that looks for it. An
// empty list gives no words at all, not one empty word.
std::vector<std::string> Words(const std::string& list) {
    std::vector<std::string> words;
    if (list.empty()) return words;
    std::size_t start = 0;
    for (std::size_t space; (space = list.find(' ', start)) != std::string::npos; start = space + 1)
        words.push_back(list.substr(start, space - start));
    // The loop stops with start just past the last space, so the final word is still to be added.
    // After a trailing space start equals the length, and substr then returns an empty piece
    // instead of throwing.
    words.push_back(list.substr(start));
    return words;
}

// Names a record in failure messages; a non-empty date is what marks it as a day's level.
std::string Where(const Record& r) {
    if (!r.date.empty()) return "the day " + r.date;
    return "chapter " + std::to_string(r.chapter) + " level " + std::to_string(r.level);
}

// Gives every anagram the same key: "tra" and "rat" both become "art". The copy taken by value is
// sorted, so the caller's word keeps its order.
std::string SortedLetters(std::string word) {
    std::sort(word.begin(), word.end());
    return word;
}

// Whether word can be traced on a wheel with these tiles, each tile used once.
bool Formable(const std::string& word, const std::string& wheel) {
    // One counter for each byte value; reading the letters as unsigned char keeps the index from
    // going negative. On the wheel "tra" the word "tart" fails at its second t, whose counter
    // drops from 0 to -1.
    std::array<int, 256> left{};
    for (unsigned char c : wheel) ++left[c];
    for (unsigned char c : word)
        if (--left[c] < 0) return false;
    return true;
}

// Once bonus words; each is only a slur or an insult, and no record may hold one again.
constexpr std::array<const char*, 4> kOnceBonusSlurs{"negroid", "queers", "fatso", "pommy"};

constexpr std::size_t kMostWheelLetters = 8;  // the play screen lays out at most this many tiles
constexpr std::size_t kMostRows = 7;          // and this many rows

// The longest word a row may hold so that the grid stays on a 9:16 screen, by number of rows.
int LongestWordFor(std::size_t rows) {
    // The limit rises with the number of rows. As no word may be shorter than three letters, a
    // grid of two rows can hold three-letter words only.
    if (rows <= 2) return 3;
    if (rows == 3) return 5;
    if (rows == 4) return 6;
    return 8;
}

// The lists lie beside the assets folder, not in it, so the path climbs one level from there.
// Nothing here checks that the file exists.
std::filesystem::path GeneratorData(const char* name) {
    return std::filesystem::path(LEXO_ASSETS_DIR) / "../tools/levelgen/data" / name;
}

// One word a line; '#' starts a comment line.
std::set<std::string> ReadWordList(const char* name) {
    // A file that can't be opened yields an empty set and no error, so a caller that relies on the
    // entries has to check the size.
    std::ifstream in(GeneratorData(name));
    std::set<std::string> words;
    std::string line;
    while (std::getline(in, line)) {
        // Cuts trailing blanks and the carriage return of a Windows line ending. On a blank line
        // find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole line is erased.
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (!line.empty() && line.front() != '#') words.insert(line);
    }
    return words;
}

// The entries of the public lists, lower-cased, less the allow-list.
std::set<std::string> ReadPublicListsLessAllowed() {
    const std::set<std::string> allowed = ReadWordList("allowlist.txt");
    std::set<std::string> words;
    for (const char* name : {"naughty-words-en.json", "profane-words.json"}) {
        std::ifstream in(GeneratorData(name));
        // With exceptions turned off, a file that is absent or malformed gives a value without any
        // strings, so it adds no words and the loop below passes over it.
        const nlohmann::json entries = nlohmann::json::parse(in, nullptr, false);
        for (const nlohmann::json& entry : entries) {
            if (!entry.is_string()) continue;
            std::string word = entry.get<std::string>();
            // The cast matters because tolower is undefined for negative values, which bytes
            // outside ASCII may be. Lowering comes before the lookup below, so an allow-list entry
            // has to be in lower case to match.
            for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (!allowed.count(word)) words.insert(word);
        }
    }
    return words;
}

// Counts bands from 0: chapters 1-25 give 0, 26 gives 1 and 250 gives 9. Without the - 1, chapter
// 25 would slip into the next band. It is meant for chapter records only, as a day's chapter is 0.
int BandOf(const Record& r) {
    return (r.chapter - 1) / kBandChapters;
}

// Fills the record's texts from the level the loader gives; loaded stays false when it refuses it.
void Take(const std::optional<Level>& loaded, Record& r) {
    if (!loaded) return;
    r.loaded = true;
    r.word = loaded->word;
    r.hidden = Words(loaded->answersList);
    r.extras = Words(loaded->extraWordsList);
}

std::vector<Record> LoadChapters() {
    // The resource root is shared by the whole process, so it is saved here and put back after
    // loading; otherwise later tests would run with the root set here.
    const std::filesystem::path savedRoot = engine::Resources::Root();
    engine::Resources::SetRoot(LEXO_ASSETS_DIR);
    std::vector<Record> records;
    for (int chapter = 1; chapter <= kChapters; ++chapter)
        for (int level = 1; level <= kLevels; ++level) {
            // The reference holds only until the next emplace_back, which may move the vector's
            // storage, so each record is completed within its own pass.
            Record& r = records.emplace_back();
            r.chapter = chapter;
            r.level = level;
            // The record is already in the list when the loader is asked, so a refused level still
            // takes its place. The tests that use positions, front() or back() depend on this.
            Take(Level::Load(chapter, level), r);
        }
    engine::Resources::SetRoot(savedRoot);
    return records;
}

// The days that have a level: 2027-01-01 to 2029-12-31.
std::vector<std::chrono::year_month_day> DailyDates() {
    using namespace std::chrono;
    std::vector<year_month_day> dates;
    // The loop runs on sys_days because year_month_day has no arithmetic in days. The calendar
    // type takes over only when a date is stored, so month ends and 29 February 2028 come out
    // right.
    for (sys_days day{year{2027} / January / 1}; day <= sys_days{year{2029} / December / 31}; day += days{1})
        dates.emplace_back(day);
    return dates;
}

std::string DateText(std::chrono::year_month_day date) {
    char text[16];
    // The casts give the variadic call the int and unsigned values its format expects. Zero
    // padding keeps each date at ten characters, which LoadDays relies on when it cuts out the
    // year.
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

// Each day's record through the game's loader, at the path the daily puzzle reads it from.
std::vector<Record> LoadDays() {
    const std::filesystem::path savedRoot = engine::Resources::Root();
    engine::Resources::SetRoot(LEXO_ASSETS_DIR);
    std::vector<Record> records;
    for (std::chrono::year_month_day date : DailyDates()) {
        Record& r = records.emplace_back();
        r.date = DateText(date);
        // The first four characters of the date name the folder: 2028-02-29 is read from
        // "Daily/2028/Daily_2028-02-29".
        Take(Level::LoadAt("Daily/" + r.date.substr(0, 4) + "/Daily_" + r.date), r);
    }
    engine::Resources::SetRoot(savedRoot);
    return records;
}

}  // namespace

// The records are loaded once for the whole suite and shared by its tests, so a test must only
// read them. A change made in one would show in the next.
class LevelContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() { records = LoadChapters(); }
    static void TearDownTestSuite() { records.clear(); }

    static inline std::vector<Record> records;
};

TEST_F(LevelContent, EveryRecordLoads) {
    ASSERT_EQ(records.size(), static_cast<std::size_t>(kChapters * kLevels));
    // A refused level has empty texts and so fails several of the content tests too; this check
    // names the real cause.
    for (const Record& r : records) EXPECT_TRUE(r.loaded) << Where(r);
}

TEST_F(LevelContent, WordsAreLowerCaseLettersOfAtLeastThreeSeparatedBySingleSpaces) {
    // An empty piece (two spaces, or one at an end) would become an empty grid row or extra word.
    const auto plain = [](const std::string& w, std::size_t minimum) {
        // Compares with 'a' and 'z' directly, so the result does not depend on the locale as
        // std::islower would. An empty piece fails on the minimum size.
        return w.size() >= minimum &&
               std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    };
    for (const Record& r : records) {
        EXPECT_TRUE(plain(r.word, 3)) << Where(r) << ": wheel \"" << r.word << '"';
        // A level needs hidden words, but its list of extras may be empty.
        EXPECT_FALSE(r.hidden.empty()) << Where(r);
        for (const std::string& w : r.hidden)
            EXPECT_TRUE(plain(w, 3)) << Where(r) << ": hidden \"" << w << '"';
        for (const std::string& w : r.extras)
            EXPECT_TRUE(plain(w, 3)) << Where(r) << ": extra \"" << w << '"';
    }
}

TEST_F(LevelContent, EveryWordCanBeTracedFromTheWheelsLetters) {
    for (const Record& r : records) {
        for (const std::string& w : r.hidden)
            EXPECT_TRUE(Formable(w, r.word)) << Where(r) << ": hidden " << w;
        for (const std::string& w : r.extras) EXPECT_TRUE(Formable(w, r.word)) << Where(r) << ": extra " << w;
    }
}

// A wheel of one repeated letter would look the same after every shuffle.
TEST_F(LevelContent, EveryWheelHasAtLeastTwoDifferentLetters) {
    for (const Record& r : records)
        EXPECT_GE(std::set<char>(r.word.begin(), r.word.end()).size(), 2u) << Where(r) << ": " << r.word;
}

TEST_F(LevelContent, TheGridFitsTheScreen) {
    for (const Record& r : records) {
        const std::size_t rows = r.hidden.size();
        EXPECT_LE(r.word.size(), kMostWheelLetters) << Where(r) << ": " << r.word;
        EXPECT_GE(rows, 2u) << Where(r);
        EXPECT_LE(rows, kMostRows) << Where(r);
        // From five rows on the limit is 8, the same as the largest wheel, so for words that can
        // be traced this check only bites on grids of four rows or fewer.
        for (const std::string& w : r.hidden)
            EXPECT_LE(static_cast<int>(w.size()), LongestWordFor(rows))
                << Where(r) << ": " << w << " in " << rows << " rows";
    }
}

TEST_F(LevelContent, NoWordIsOnTheBlocklistOrThePublicListsOutsideTheAllowList) {
    std::set<std::string> blocked = ReadWordList("blocklist.txt");
    // An empty list would let every word pass, so the test stops here unless the file has a
    // plausible number of entries. The public lists get the same guard below.
    ASSERT_GE(blocked.size(), 200u) << "the blocklist was not found or lost its entries";
    const std::set<std::string> publicList = ReadPublicListsLessAllowed();
    ASSERT_GE(publicList.size(), 2000u) << "the public lists were not found or lost their entries";
    blocked.insert(publicList.begin(), publicList.end());
    // The lookups compare whole words; a longer word that merely contains a blocked one passes.
    for (const Record& r : records) {
        for (const std::string& w : r.hidden) EXPECT_FALSE(blocked.count(w)) << Where(r) << ": hidden " << w;
        for (const std::string& w : r.extras) EXPECT_FALSE(blocked.count(w)) << Where(r) << ": extra " << w;
    }
}

// Only lengths are compared, so words of equal length may stand in any order. The comparison has
// to stay strict, as std::is_sorted requires.
TEST_F(LevelContent, HiddenWordsRunShortestFirst) {
    for (const Record& r : records)
        EXPECT_TRUE(std::is_sorted(r.hidden.begin(), r.hidden.end(),
                                   [](const std::string& a, const std::string& b) { return a.size() < b.size(); }))
            << Where(r) << ": " << ::testing::PrintToString(r.hidden);
}

TEST_F(LevelContent, NoWordAppearsTwiceInALevel) {
    for (const Record& r : records) {
        // A set drops repeats, so a smaller size than the list's gives a repeated word away. Words
        // shared between the two lists need the separate lookup below.
        const std::set<std::string> hidden(r.hidden.begin(), r.hidden.end());
        const std::set<std::string> extras(r.extras.begin(), r.extras.end());
        EXPECT_EQ(hidden.size(), r.hidden.size()) << Where(r) << ": a hidden word repeats";
        EXPECT_EQ(extras.size(), r.extras.size()) << Where(r) << ": an extra word repeats";
        for (const std::string& w : r.hidden)
            EXPECT_FALSE(extras.count(w)) << Where(r) << ": " << w << " is also extra";
    }
}

TEST_F(LevelContent, LetterSetsAreReusedAtMostTwiceAndNeverWithin25Levels) {
    std::map<std::string, std::vector<int>> uses;  // sorted letters -> game positions
    // Positions are added in rising order, so neighbours in each list are the closest uses and
    // their difference is never negative.
    for (std::size_t i = 0; i < records.size(); ++i)
        uses[SortedLetters(records[i].word)].push_back(static_cast<int>(i));
    for (const auto& [letters, positions] : uses) {
        EXPECT_LE(positions.size(), 2u) << letters;
        // Compares each use with the one before it: positions 10 and 35 are 25 apart and pass, 10
        // and 34 fail. A set used once never enters the loop.
        for (std::size_t k = 1; k < positions.size(); ++k)
            EXPECT_GE(positions[k] - positions[k - 1], 25)
                << letters << " at " << positions[k - 1] << " and " << positions[k];
    }
}

TEST_F(LevelContent, TheGameOpensOnTheWheelTheFirstLevelGuideIsWrittenFor) {
    const Record& first = records.front();
    EXPECT_EQ(first.word, "tra");
    // Vectors compare element by element, so the order of the rows is fixed here as well as the
    // words.
    EXPECT_EQ(first.hidden, (std::vector<std::string>{"art", "rat"}));
    EXPECT_EQ(first.extras, std::vector<std::string>{"tar"});
}

TEST_F(LevelContent, OnlyTheFirstThreeLevelsHaveThreeLetterWheels) {
    for (const Record& r : records) {
        // Comparing the two conditions for equality checks both directions: a longer wheel among
        // the first three levels fails, and so does a three-letter wheel anywhere later.
        const bool opening = r.chapter == 1 && r.level <= 3;
        EXPECT_EQ(r.word.size() == 3, opening) << Where(r) << ": " << r.word;
    }
}

TEST_F(LevelContent, TheGridTakesANewShapeEveryFewLevelsOfTheFirstTenChapters) {
    // A shape is the wheel's size and the rows' lengths; a beginner meets one not seen before
    // within every chapter's worth of levels.
    constexpr std::size_t kEarlyLevels = 10 * kLevels;
    std::set<std::vector<std::size_t>> seen;
    std::size_t lastNew = 0;
    for (std::size_t i = 0; i < kEarlyLevels; ++i) {
        const Record& r = records[i];
        std::vector<std::size_t> shape{r.word.size()};
        for (const std::string& w : r.hidden) shape.push_back(w.size());
        // Sorts the row lengths but leaves the wheel's size in front, so the order of the rows
        // makes no new shape. The first level, with wheel "tra" and two rows of three, gives {3,
        // 3, 3}.
        std::sort(shape.begin() + 1, shape.end());
        // The very first shape is always new, so lastNew is valid from the start. If the last new
        // shape came at position 10, positions 11 to 15 may repeat old ones, but 16 has to bring
        // another.
        if (seen.insert(shape).second) lastNew = i;
        EXPECT_LE(i - lastNew, static_cast<std::size_t>(kLevels))
            << Where(r) << ": no new shape since " << Where(records[lastNew]);
    }
}

TEST_F(LevelContent, NoSlurOrDisparagingWordIsABonusWord) {
    for (const char* word : kOnceBonusSlurs)
        for (const Record& r : records) {
            // Each std::string is compared with the C string by its text, not by address, so this
            // counts whole-word matches.
            EXPECT_EQ(std::count(r.extras.begin(), r.extras.end(), word), 0) << Where(r) << ": " << word;
            EXPECT_EQ(std::count(r.hidden.begin(), r.hidden.end(), word), 0) << Where(r) << ": " << word;
        }
}

TEST_F(LevelContent, WheelsGrowFromThreeToEightLetters) {
    std::map<std::size_t, int> sizes;
    std::map<int, std::pair<std::size_t, std::size_t>> bandRange;  // band -> smallest, largest wheel
    for (const Record& r : records) {
        ++sizes[r.word.size()];
        // The first wheel of a band sets both ends of its range. For later wheels try_emplace
        // changes nothing and returns the existing entry, which the next two lines widen.
        auto [it, inserted] = bandRange.try_emplace(BandOf(r), r.word.size(), r.word.size());
        it->second.first = std::min(it->second.first, r.word.size());
        it->second.second = std::max(it->second.second, r.word.size());
    }
    EXPECT_EQ(records.front().word.size(), 3u);
    EXPECT_EQ(records.back().word.size(), kMostWheelLetters);
    // The map is ordered by size, so its first and last keys are the smallest and largest wheels
    // found anywhere in the game.
    EXPECT_EQ(sizes.begin()->first, 3u);
    EXPECT_EQ(sizes.rbegin()->first, kMostWheelLetters);
    // Starts at the second band, as the first has none to compare with. Neither end of the range
    // may shrink: 4-6 after 4-5 passes, while 3-6 after 4-5 fails on the smallest wheel.
    for (auto band = std::next(bandRange.begin()); band != bandRange.end(); ++band) {
        const auto& earlier = std::prev(band)->second;
        EXPECT_GE(band->second.first, earlier.first) << "band " << band->first;
        EXPECT_GE(band->second.second, earlier.second) << "band " << band->first;
    }
    std::cout << "Wheel sizes:";
    for (const auto& [size, count] : sizes) std::cout << "  " << size << " letters x " << count;
    std::cout << '\n';
}

TEST_F(LevelContent, LevelsGetMoreAndLongerWordsBandByBand) {
    // Sums over a band, divided by levels when they are printed or compared. They are doubles so
    // that those divisions keep their fractions.
    struct Figures {
        double levels = 0, hidden = 0, hiddenLetters = 0, extras = 0, wheel = 0;
    };
    std::map<int, Figures> bands;
    for (const Record& r : records) {
        Figures& f = bands[BandOf(r)];
        f.levels += 1;
        f.hidden += static_cast<double>(r.hidden.size());
        f.extras += static_cast<double>(r.extras.size());
        f.wheel += static_cast<double>(r.word.size());
        for (const std::string& w : r.hidden) f.hiddenLetters += static_cast<double>(w.size());
    }
    std::cout << "Per level, by band of " << kBandChapters << " chapters:\n"
              << "  chapters   wheel  hidden  hidden letters  extras\n"
              << std::fixed << std::setprecision(2);
    const Figures* previous = nullptr;
    for (const auto& [band, f] : bands) {
        // Turns the band back into chapters: band 3 starts at 3 * 25 + 1 = 76 and is printed as
        // 76-100.
        const int first = band * kBandChapters + 1;
        std::cout << "  " << std::setw(3) << first << "-" << std::setw(3) << first + kBandChapters - 1 << "  "
                  << std::setw(6) << f.wheel / f.levels << "  " << std::setw(6) << f.hidden / f.levels << "  "
                  << std::setw(14) << f.hiddenLetters / f.levels << "  " << std::setw(6)
                  << f.extras / f.levels << '\n';
        if (previous) {
            EXPECT_GE(f.hidden / f.levels, previous->hidden / previous->levels) << "chapters from " << first;
            EXPECT_GE(f.wheel / f.levels, previous->wheel / previous->levels) << "chapters from " << first;
            // The last bands follow one plan, so their letter counts differ only by the draw of
            // words: a plateau is fine, a real drop is not.
            EXPECT_GE(f.hiddenLetters / f.levels, previous->hiddenLetters / previous->levels - 0.5)
                << "chapters from " << first;
        }
        // The pointer stays valid because nothing is inserted into the map during the loop. It is
        // null only for the first band, which is printed but not compared.
        previous = &f;
    }
    // The curve keeps rising to the end: the last band (226-250) is larger than 176-200.
    const Figures& last = bands.rbegin()->second;
    // Stepping a reverse iterator forward goes down the bands: from band 9, two steps reach band
    // 7.
    const Figures& before = std::next(bands.rbegin(), 2)->second;
    // The comparison is strict here, since the checks between neighbouring bands would also accept
    // figures that never rise.
    EXPECT_GT(last.hidden / last.levels, before.hidden / before.levels);
    EXPECT_GT(last.wheel / last.levels, before.wheel / before.levels);
}

// Loads the chapters as well as the days, because the days' letter sets are checked against those
// of the chapters. Both lists are shared by the suite's tests and must not be changed.
class DailyContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        days = LoadDays();
        chapters = LoadChapters();
    }
    static void TearDownTestSuite() {
        days.clear();
        chapters.clear();
    }

    static inline std::vector<Record> days;
    static inline std::vector<Record> chapters;
};

TEST_F(DailyContent, EveryDayOf2027To2029HasARecordTheLoaderTakes) {
    // The middle year, 2028, is a leap year, which makes 1096 days.
    ASSERT_EQ(days.size(), 365u + 366u + 365u);
    for (const Record& r : days) EXPECT_TRUE(r.loaded) << Where(r);
}

TEST_F(DailyContent, EveryDayIsAMidGameLevel) {
    // Six tiles and five or six rows: a level of chapters 100-150, which fits the grid.
    for (const Record& r : days) {
        EXPECT_EQ(r.word.size(), 6u) << Where(r) << ": " << r.word;
        EXPECT_GE(r.hidden.size(), 5u) << Where(r);
        EXPECT_LE(r.hidden.size(), 6u) << Where(r);
        EXPECT_GE(std::set<char>(r.word.begin(), r.word.end()).size(), 2u) << Where(r) << ": " << r.word;
        for (const std::string& w : r.hidden) {
            EXPECT_TRUE(Formable(w, r.word)) << Where(r) << ": hidden " << w;
            EXPECT_LE(static_cast<int>(w.size()), LongestWordFor(r.hidden.size())) << Where(r) << ": " << w;
        }
        for (const std::string& w : r.extras) EXPECT_TRUE(Formable(w, r.word)) << Where(r) << ": extra " << w;
        const std::set<std::string> all = [&] {
            std::set<std::string> words(r.hidden.begin(), r.hidden.end());
            words.insert(r.extras.begin(), r.extras.end());
            return words;
        }();
        // One comparison covers a repeat among the hidden words, among the extras or between the
        // two: 5 hidden and 10 extra words that share one leave 14 in the set, not 15.
        EXPECT_EQ(all.size(), r.hidden.size() + r.extras.size()) << Where(r) << ": a word repeats";
    }
}

TEST_F(DailyContent, NoDayTakesTheLetterSetOfAChapterLevelOrOfAnotherDay) {
    std::map<std::string, std::string> taken;  // sorted letters -> where first seen
    // A letter set that two chapter levels share keeps its first place, and the result is ignored,
    // because such reuse is allowed among the chapters.
    for (const Record& r : chapters) taken.emplace(SortedLetters(r.word), Where(r));
    for (const Record& r : days) {
        // Each day's letters join the map as they are checked, so a day is compared with all
        // chapters and with every earlier day. When the set is already taken, at points to the
        // entry that holds it, which the message names.
        const auto [at, fresh] = taken.emplace(SortedLetters(r.word), Where(r));
        EXPECT_TRUE(fresh) << Where(r) << " has the letters of " << at->second;
    }
}

TEST_F(DailyContent, NoDayUsesABlockedWordOrASlur) {
    std::set<std::string> blocked = ReadWordList("blocklist.txt");
    const std::set<std::string> publicList = ReadPublicListsLessAllowed();
    blocked.insert(publicList.begin(), publicList.end());
    // Puts the slurs in the same set as the lists, so one lookup for each word covers all the
    // sources.
    blocked.insert(kOnceBonusSlurs.begin(), kOnceBonusSlurs.end());
    for (const Record& r : days) {
        for (const std::string& w : r.hidden) EXPECT_FALSE(blocked.count(w)) << Where(r) << ": hidden " << w;
        for (const std::string& w : r.extras) EXPECT_FALSE(blocked.count(w)) << Where(r) << ": extra " << w;
    }
}
