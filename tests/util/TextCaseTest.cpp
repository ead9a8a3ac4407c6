/*
 * Compares ToUpperInvariant with tables of expected texts: plain ASCII, malformed UTF-8, accented
 * letters, and a word under a Turkish locale. One test also splits words with Characters,
 * upper-cases the pieces and expects the same text as for the whole word.
 */
#include <gtest/gtest.h>

#include "support/TurkishLocale.h"
#include "util/TextCase.h"

using MyFunctions::ToUpperInvariant;

namespace {

// The characters of UTF-8 text, each as its own text: what the wheel's tiles would hold.
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> characters;
    for (char byte : text) {
        // UTF-8 continuation bytes have 10 as their top two bits. In "ç", the bytes C3 A7, C3
        // masks to C0 and starts a character, while A7 masks to 80 and joins it.
        const bool continuation = (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
        // A continuation byte at the very start has no character to join, so it becomes an entry
        // of its own.
        if (continuation && !characters.empty())
            characters.back() += byte;
        else
            characters.emplace_back(1, byte);
    }
    return characters;
}

}  // namespace

TEST(TextCase, UpperCasesLettersAndKeepsEverythingElse) {
    const struct {
        const char* text;
        const char* upper;
    } cases[] = {
        {"", ""}, {"cat", "CAT"}, {"Cat dOG", "CAT DOG"}, {"a\tb\nc", "A\tB\nC"}, {"x1 y2!", "X1 Y2!"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToUpperInvariant(c.text), c.upper) << '"' << c.text << '"';
}

// The literals are split after an escape where a hex digit follows, because "\xffa" would be read
// as one long escape.
TEST(TextCase, TurnsEachByteThatIsNotUtf8IntoAReplacementCharacter) {
    const struct {
        const char* name;
        std::string text;
        std::string upper;
    } cases[] = {
        {"stray byte", "\xff" "a", "\uFFFD" "A"},
        {"lone continuation", "\x80" "b", "\uFFFD" "B"},
        {"cut-off sequence", "c\xc3", "C\uFFFD"},
        {"overlong slash", "\xc0\xaf" "d", "\uFFFD\uFFFD" "D"},
        {"surrogate", "\xed\xa0\x80" "e", "\uFFFD\uFFFD\uFFFD" "E"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToUpperInvariant(c.text), c.upper) << c.name;
}

TEST(TextCase, UpperCasingTileByTileMatchesUpperCasingTheWord) {
    // The grid's words are upper-cased whole and the tiles one letter each; a traced word is
    // the tiles' labels put together, so both must agree.
    for (const std::string word : {"kit", "naïve", "çağrı", "straße", "ÿes", "istanbul"}) {
        std::string fromTiles;
        for (const std::string& letter : Characters(word)) fromTiles += ToUpperInvariant(letter);
        EXPECT_EQ(fromTiles, ToUpperInvariant(word)) << word;
        // The count must hold too: turning "ß" into "SS" would make seven characters of the six in
        // "straße".
        EXPECT_EQ(Characters(ToUpperInvariant(word)).size(), Characters(word).size()) << word;
    }
}

TEST(TextCase, GivesEnglishCapitalsWhateverTheSystemLanguage) {
    const struct {
        const char* text;
        const char* upper;
    } cases[] = {
        {"disk", "DISK"}, {"istanbul", "ISTANBUL"}, {"kit", "KIT"}, {"\u00e9t\u00e9", "\u00c9T\u00c9"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToUpperInvariant(c.text), c.upper) << c.text;
}

TEST(TextCase, GivesEnglishCapitalsUnderATurkishLocale) {
    const TurkishLocale turkish;
    if (!turkish.Available()) GTEST_SKIP() << "this machine has no tr_TR.UTF-8 locale";
    // Turkish rules give "i" a dotted capital, so a mapping that followed the locale would not
    // produce a plain "I" here.
    EXPECT_EQ(ToUpperInvariant("disk"), "DISK");
}
