/*
 * Checks the random shuffles and anagrams by exact result where the input allows only one, and by
 * repeated draws where the outcome varies. The counting tests tally kDraws results in a map, take
 * the possible orders from PermutationsOf and hand both to ChiSquare. They compare the number of
 * distinct results separately, because ChiSquare looks only at the outcomes it is given. The list
 * shuffles change their argument in place as well as returning the order, so those tests keep a
 * copy of the original to compare with.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>

#include "util/Letters.h"
#include "util/MyExtensions.h"

using MyFunctions::MyExtensions;

namespace {

// The letter shuffles over UTF-8 texts, as the tests compare and count them.
std::string Anagram(const std::string& text) {
    // Splitting into letters comes first, so that a character of several bytes moves as one unit.
    return MyFunctions::ToUtf8(MyExtensions::Anagram(MyFunctions::ToLetters(text)));
}
std::string ShuffleCharsInString(const std::string& text) {
    return MyFunctions::ToUtf8(MyExtensions::ShuffleCharsInString(MyFunctions::ToLetters(text)));
}

// Divides evenly by both outcome counts in use: 1000 expected draws for each of six orders, 1200
// for each of five anagrams.
constexpr int kDraws = 6000;

// Pearson's statistic of observed counts against equal expected counts over the given outcomes.
// With 5 degrees of freedom a fair shuffle exceeds 30 about once in 70,000 runs; a biased
// shuffle such as "swap with any position" lands far above it at this many draws.
double ChiSquare(const std::map<std::string, int>& counts, const std::vector<std::string>& outcomes,
                 int draws) {
    const double expected = static_cast<double>(draws) / static_cast<double>(outcomes.size());
    double statistic = 0;
    for (const std::string& outcome : outcomes) {
        // An outcome that was never drawn has no entry and counts as 0. It then adds the whole
        // expected count, 1000 for six orders, which alone puts the statistic far above the limit
        // of 30.
        const auto found = counts.find(outcome);
        const double observed = found == counts.end() ? 0 : found->second;
        // With 1000 expected, an outcome seen 1050 times adds 50 * 50 / 1000 = 2.5.
        statistic += (observed - expected) * (observed - expected) / expected;
    }
    return statistic;
}

// Lists each distinct order once, in ascending order. std::next_permutation only steps upwards and
// returns false after the last order, so without the sort a text such as "CBA" would give a single
// entry. Repeated letters are not counted twice: "AAB" gives three orders.
std::vector<std::string> PermutationsOf(std::string text) {
    std::sort(text.begin(), text.end());
    std::vector<std::string> all;
    // The body runs before the first step, so the sorted text itself is in the list.
    do all.push_back(text);
    while (std::next_permutation(text.begin(), text.end()));
    return all;
}

// Turns a shuffled list of letters into one text, so that the list shuffles can be counted against
// the same orders as the text shuffle.
std::string Joined(const std::vector<std::string>& list) {
    return std::accumulate(list.begin(), list.end(), std::string());
}

}  // namespace

TEST(MyExtensionsAnagram, OfTwoDifferentLettersIsAlwaysTheOtherOrder) {
    // A shuffle that could keep the given order would return "AB" about half the time, so 200
    // draws in a row leave it no real chance to pass.
    for (int i = 0; i < 200; ++i) ASSERT_EQ(Anagram("AB"), "BA");
}

TEST(MyExtensionsAnagram, OfThreeLettersGivesEachOtherOrderAboutEquallyOften) {
    std::map<std::string, int> counts;
    for (int i = 0; i < kDraws; ++i) ++counts[Anagram("ABC")];
    EXPECT_EQ(counts.count("ABC"), 0u) << "an anagram never keeps the given order";
    std::vector<std::string> others = PermutationsOf("ABC");
    // "ABC" is one of its own permutations, so the search finds it and erase gets a valid
    // position. Five orders remain.
    others.erase(std::find(others.begin(), others.end(), "ABC"));
    EXPECT_EQ(counts.size(), others.size());
    // Five outcomes, four degrees of freedom: 30 is still far beyond chance.
    EXPECT_LT(ChiSquare(counts, others, kDraws), 30.0);
}

TEST(MyExtensionsAnagram, ReturnsATextWithoutTwoDifferentCharactersUnchanged) {
    // These texts have no other order, so a search for a different one would never end on them.
    // The loop variable is a std::string so that the comparison is by content and not by pointer.
    for (const std::string text : {"", "A", "AAA"})
        EXPECT_EQ(Anagram(text), text) << '"' << text << '"';
}

TEST(MyExtensionsAnagram, KeepsRepeatedLetters) {
    std::string anagram = Anagram("LETTER");
    EXPECT_NE(anagram, "LETTER");
    // Sorting removes the order and leaves the letters with their counts, so a lost or doubled E
    // or T would show.
    std::sort(anagram.begin(), anagram.end());
    EXPECT_EQ(anagram, "EELRTT");
}

TEST(MyExtensionsAnagram, MovesWholeCharactersHoweverManyBytesTheyTake) {
    // Each of these letters takes two or three bytes in UTF-8; a byte shuffle would split them.
    const std::vector<std::string> outcomes = {"\u0130\u00c7\u20ac", "\u0130\u20ac\u00c7", "\u00c7\u0130\u20ac",
                                               "\u00c7\u20ac\u0130", "\u20ac\u0130\u00c7", "\u20ac\u00c7\u0130"};
    for (int i = 0; i < 100; ++i) {
        const std::string anagram = Anagram(outcomes[0]);
        // The search starts after outcomes[0], the text that was given, so an unmoved text fails
        // just as a broken character does.
        ASSERT_NE(std::find(outcomes.begin() + 1, outcomes.end(), anagram), outcomes.end()) << anagram;
    }
}

// Each shuffle, given the letters A, B, C (as a text or a list), answers the order it produced.
struct ShuffleCase {
    // Becomes the last part of the test's name through the function at the end of
    // INSTANTIATE_TEST_SUITE_P, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::function<std::string()> shuffleAbc;
};

class EveryShuffle : public ::testing::TestWithParam<ShuffleCase> {};

TEST_P(EveryShuffle, GivesEveryOrderOfThreeAboutEquallyOften) {
    std::map<std::string, int> counts;
    for (int i = 0; i < kDraws; ++i) ++counts[GetParam().shuffleAbc()];
    const std::vector<std::string> orders = PermutationsOf("ABC");
    // Unlike an anagram, a plain shuffle may return the given order, so all six orders must turn
    // up.
    EXPECT_EQ(counts.size(), orders.size());
    EXPECT_LT(ChiSquare(counts, orders, kDraws), 30.0);
}

INSTANTIATE_TEST_SUITE_P(
    MyExtensions, EveryShuffle,
    ::testing::Values(ShuffleCase{"ShuffleCharsInString",
                                  [] { return ShuffleCharsInString("ABC"); }},
                      ShuffleCase{"ShuffleListOfStrings",
                                  [] {
                                      // Built anew for each draw: the shuffle changes the list in
                                      // place, and a kept one would start from the previous result
                                      // instead of A, B, C.
                                      std::vector<std::string> list{"A", "B", "C"};
                                      return Joined(MyExtensions::ShuffleListOfStrings(list));
                                  }},
                      ShuffleCase{"ShuffleList",
                                  [] {
                                      std::vector<char> list{'A', 'B', 'C'};
                                      const std::vector<char> shuffled = MyExtensions::ShuffleList(list);
                                      return std::string(shuffled.begin(), shuffled.end());
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MyExtensionsShuffleListOfStrings, OfOneElementReturnsANewListWithItAndLeavesTheInput) {
    std::vector<std::string> input{"CAT"};
    std::vector<std::string> shuffled = MyExtensions::ShuffleListOfStrings(input);
    EXPECT_EQ(shuffled, std::vector<std::string>{"CAT"});
    EXPECT_EQ(input, std::vector<std::string>{"CAT"});
    shuffled.front() = "DOG";
    EXPECT_EQ(input.front(), "CAT") << "the returned list is a copy, not the input";
}

TEST(MyExtensionsShuffleListOfStrings, ShufflesInPlaceAndReturnsTheNewOrder) {
    const std::vector<std::string> original{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"};
    std::vector<std::string> list = original;
    const std::vector<std::string> returned = MyExtensions::ShuffleListOfStrings(list);
    EXPECT_EQ(returned, list);
    EXPECT_NE(list, original) << "12 elements keep their order once in 479 million shuffles";
    std::vector<std::string> sorted = list;
    // The original is already in ascending order, so sorting the shuffled copy must give it back
    // if no element was lost or doubled.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, original);
}

TEST(MyExtensionsShuffleList, ChangesTheCallersOwnListAsTheHintExpects) {
    const std::vector<int> original{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    std::vector<int> list = original;
    const std::vector<int> returned = MyExtensions::ShuffleList(list);
    EXPECT_EQ(returned, list);
    EXPECT_NE(list, original);
    EXPECT_TRUE(std::is_permutation(list.begin(), list.end(), original.begin()));
}

TEST(MyExtensionsShuffleCharsInString, TwoCallsDoNotRepeatEachOther) {
    // Calls that shared a generator state or a seed would give the same order each time.
    const std::string letters = "ABCDEFGHIJKLMNOPQRST";
    // Twenty different letters have about 2.4 * 10^18 orders, so two independent calls practically
    // never agree by chance.
    EXPECT_NE(ShuffleCharsInString(letters), ShuffleCharsInString(letters));
}

TEST(MyExtensionsShuffleCharsInString, LeavesEmptyAndOneLetterInputsAsTheyAre) {
    for (const std::string text : {"", "Q"}) EXPECT_EQ(ShuffleCharsInString(text), text);
    std::vector<std::string> empty;
    EXPECT_TRUE(MyExtensions::ShuffleListOfStrings(empty).empty());
}
