#pragma once
// A level's letters are Unicode characters, held as UTF-32: one character is one wheel tile, one
// grid cell and one element of a shuffle, however many bytes its UTF-8 form takes. Texts stay
// UTF-8 everywhere else (records, labels, word lists); these convert at the boundary.
#include <string>
#include <string_view>

namespace MyFunctions {

using Letters = std::u32string;

// The characters of UTF-8 text; each byte of a malformed sequence becomes U+FFFD.
Letters ToLetters(std::string_view utf8);
// The UTF-8 text of letters.
std::string ToUtf8(std::u32string_view letters);
// The UTF-8 text of one letter.
std::string ToUtf8(char32_t letter);

}  // namespace MyFunctions
