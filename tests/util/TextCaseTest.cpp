#include <gtest/gtest.h>

#include "util/TextCase.h"

using MyFunctions::ToUpperCulture;

namespace {

// The characters of UTF-8 text, each as its own text: what the wheel's tiles would hold.
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> characters;
    for (char byte : text) {
        const bool continuation = (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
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
    for (const auto& c : cases) EXPECT_EQ(ToUpperCulture(c.text), c.upper) << '"' << c.text << '"';
}

TEST(TextCase, PassesBytesThatAreNotUtf8Through) {
    const struct {
        const char* name;
        std::string text;
        std::string upper;
    } cases[] = {
        {"stray byte",
         "\xff"
         "a",
         "\xff"
         "A"},
        {"lone continuation",
         "\x80"
         "b",
         "\x80"
         "B"},
        {"cut-off sequence", "c\xc3", "C\xc3"},
        {"overlong slash",
         "\xc0\xaf"
         "d",
         "\xc0\xaf"
         "D"},
        {"surrogate",
         "\xed\xa0\x80"
         "e",
         "\xed\xa0\x80"
         "E"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToUpperCulture(c.text), c.upper) << c.name;
}

TEST(TextCase, UpperCasingTileByTileMatchesUpperCasingTheWord) {
    // The grid's words are upper-cased whole and the tiles one letter each; a traced word is
    // the tiles' labels put together, so both must agree under whatever culture is current.
    for (const std::string word : {"kit", "naïve", "çağrı", "straße", "ÿes", "istanbul"}) {
        std::string fromTiles;
        for (const std::string& letter : Characters(word)) fromTiles += ToUpperCulture(letter);
        EXPECT_EQ(fromTiles, ToUpperCulture(word)) << word;
        EXPECT_EQ(Characters(ToUpperCulture(word)).size(), Characters(word).size()) << word;
    }
}
