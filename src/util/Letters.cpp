/*
 * Converts between UTF-8 text and UTF-32 letters. Reading goes through DecodeAt, which moves the
 * position along and yields nothing for bad input, where ToLetters puts the replacement character
 * instead; writing goes through AppendUtf8, one letter at a time. Malformed input therefore never
 * stops a conversion, but it does not come back as the same bytes.
 */
#include "util/Letters.h"

#include <array>
#include <optional>

namespace MyFunctions {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes the character at text[at] and moves at past it; on a malformed sequence moves at one
// byte on and returns nullopt. (The standard's UTF-8 converters are deprecated or need char8_t.)
std::optional<char32_t> DecodeAt(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;
    // Bytes 0x80 to 0xC1 and 0xF5 upward give -1: continuation bytes, leads of overlong two-byte
    // forms, and leads past U+10FFFF.
    const int extra = lead >= 0xF5 ? -1 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
    if (extra < 0 || at + extra > text.size()) return std::nullopt;
    // Keeps the lead's five, four or three payload bits. E2 82 AC starts with 2, becomes 0x82,
    // then 0x20AC.
    char32_t c = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (next & 0x3F);
    }
    constexpr std::array<char32_t, 4> kSmallest{0, 0x80, 0x800, 0x10000};  // shorter forms are overlong
    if (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    // Only a fully checked sequence is skipped whole; after a failure the next call starts at its
    // second byte.
    at += extra;
    return c;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
        return;
    }
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    const int extra = c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
    constexpr std::array<unsigned char, 4> kLeadMarks{0, 0xC0, 0xE0, 0xF0};
    out += static_cast<char>(kLeadMarks[extra] | (c >> (6 * extra)));
    for (int shift = 6 * (extra - 1); shift >= 0; shift -= 6)
        out += static_cast<char>(0x80 | ((c >> shift) & 0x3F));
}

}  // namespace

Letters ToLetters(std::string_view utf8) {
    Letters letters;
    letters.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) letters += DecodeAt(utf8, at).value_or(kReplacement);
    return letters;
}

std::string ToUtf8(std::u32string_view letters) {
    std::string text;
    text.reserve(letters.size());
    for (char32_t c : letters) AppendUtf8(text, c);
    return text;
}

std::string ToUtf8(char32_t letter) {
    return ToUtf8(std::u32string_view(&letter, 1));
}

}  // namespace MyFunctions
