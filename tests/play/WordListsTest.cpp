/*
 * Runs records through FetchWordsList and checks both the word lists it fills and the record,
 * which it trims in place. Hidden words come out in a shuffled order, so they are sorted before
 * comparing; extra words keep the record's order and are compared as they are. The fields are
 * split at single spaces only, which is why doubled spaces give empty words and tabs stay inside a
 * word. The last test depends on the trimming being repeatable, since a level's reset passes the
 * same record again.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "play/WordLists.h"

using play::FetchWordsList;
using play::Level;

namespace {

// Takes its argument by value, so sorting leaves the caller's list in the order it was given.
std::vector<std::string> Sorted(std::vector<std::string> words) {
    std::sort(words.begin(), words.end());
    return words;
}

}  // namespace

TEST(FetchWordsList, MakesTheHiddenWordsFromTheTrimmedUpperCasedRecord) {
    // White space at the ends is cut off whatever its kind, but inside the text only a space
    // separates. An empty record still gives one empty word, unlike an empty list of extra words,
    // which adds nothing.
    const struct {
        const char* name;
        std::string answersList;
        std::vector<std::string> words;  // in any order
        std::string storedBack;
    } cases[] = {
        {"spaces around", "  cat dog  ", {"CAT", "DOG"}, "cat dog"},
        {"two spaces between", "CAT  DOG", {"", "CAT", "DOG"}, "CAT  DOG"},
        {"tab inside", "cat\tdog", {"CAT\tDOG"}, "cat\tdog"},
        {"line break inside", "cat\ndog bee", {"BEE", "CAT\nDOG"}, "cat\ndog bee"},
        {"white space at the ends", "\t cat\r\n", {"CAT"}, "cat"},
        {"mixed case", "Act tAc", {"ACT", "TAC"}, "Act tAc"},
        {"nothing", "", {""}, ""},
    };
    for (const auto& c : cases) {
        Level level{.word = "tac", .answersList = c.answersList, .extraWordsList = ""};
        std::vector<std::string> answers, extras;
        FetchWordsList(level, answers, extras);
        EXPECT_EQ(Sorted(answers), c.words) << c.name;
        // The record gets the trimmed text back with its own case and inner spacing; the capitals
        // exist in the word list alone.
        EXPECT_EQ(level.answersList, c.storedBack) << c.name;
        EXPECT_TRUE(extras.empty()) << c.name;
    }
}

TEST(FetchWordsList, MakesTheExtraWordsInTheRecordsOrder) {
    // The empty word keeps its place between its neighbours here, since the order is part of the
    // expectation. The eight-word case is long enough that a shuffle would hardly go unnoticed.
    const struct {
        const char* name;
        std::string extraWordsList;
        std::vector<std::string> words;  // in this order
        std::string storedBack;
    } cases[] = {
        {"one word", "act", {"ACT"}, "act"},
        {"spaces around", "  act tac ", {"ACT", "TAC"}, "act tac"},
        {"two spaces between", "act  tac", {"ACT", "", "TAC"}, "act  tac"},
        {"tab inside", "ac\tt", {"AC\tT"}, "ac\tt"},
        {"many words, never shuffled",
         "one two three four five six seven eight",
         {"ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT"},
         "one two three four five six seven eight"},
    };
    for (const auto& c : cases) {
        Level level{.word = "tac", .answersList = "cat", .extraWordsList = c.extraWordsList};
        std::vector<std::string> answers, extras;
        FetchWordsList(level, answers, extras);
        EXPECT_EQ(extras, c.words) << c.name;
        EXPECT_EQ(level.extraWordsList, c.storedBack) << c.name;
    }
}

TEST(FetchWordsList, LeavesTheExtraWordsListAloneWhenTheRecordHasNone) {
    Level level{.word = "tac", .answersList = "cat", .extraWordsList = ""};
    std::vector<std::string> answers;
    // A marker already in the list shows the difference between leaving it untouched and clearing
    // it, which an empty list could not.
    std::vector<std::string> extras{"LEFT BY THE CALLER"};
    FetchWordsList(level, answers, extras);
    EXPECT_EQ(extras, std::vector<std::string>{"LEFT BY THE CALLER"});
}

TEST(FetchWordsList, ShufflesTheGridOrderAnewOnEveryCall) {
    Level level{.word = "tacdoge", .answersList = "cat dog ego act tad cod toe doe", .extraWordsList = ""};
    std::vector<std::string> first, extras;
    FetchWordsList(level, first, extras);
    EXPECT_EQ(Sorted(first),
              (std::vector<std::string>{"ACT", "CAT", "COD", "DOE", "DOG", "EGO", "TAD", "TOE"}));
    // Eight words keep one order by chance once in 40,320 calls; ten calls make a false failure
    // practically impossible.
    bool changed = false;
    // Stops at the first order that differs from the first call's, so ten calls are the worst
    // case.
    for (int i = 0; i < 10 && !changed; ++i) {
        std::vector<std::string> again;
        FetchWordsList(level, again, extras);
        changed = again != first;
    }
    EXPECT_TRUE(changed);
    // The shuffle applies to the words handed out. The record keeps its order, so later calls
    // start from the same text.
    EXPECT_EQ(level.answersList, "cat dog ego act tad cod toe doe");
}

TEST(FetchWordsList, GivesTheSameWordsWhenCalledAgainOnTheTrimmedRecord) {
    // The reset of a level calls it again on the record the first call trimmed.
    Level level{.word = "tac", .answersList = " cat act ", .extraWordsList = " tac "};
    std::vector<std::string> answers, extras;
    FetchWordsList(level, answers, extras);
    // New lists are used for the second call, so its results can be compared with the first
    // without anything carried over.
    std::vector<std::string> answersAgain, extrasAgain;
    FetchWordsList(level, answersAgain, extrasAgain);
    EXPECT_EQ(Sorted(answersAgain), Sorted(answers));
    EXPECT_EQ(extrasAgain, extras);
    EXPECT_EQ(level.answersList, "cat act");
    EXPECT_EQ(level.extraWordsList, "tac");
}
