#include "util/TextCase.h"

#include <array>
#include <cwchar>
#include <locale>
#include <optional>
#include <stdexcept>

#include "engine/Debug.h"

namespace MyFunctions {

namespace {

const std::locale& UserLocale() {
    static const std::locale locale = [] {
        try {
            return std::locale("");
        } catch (const std::runtime_error&) {
            engine::Debug::Log(
                "TextCase: the environment names an invalid locale; upper-casing with the classic one");
            return std::locale::classic();
        }
    }();
    return locale;
}

// Case mapping works on whole characters, and the byte-wise std::ctype<char> of a UTF-8 locale
// leaves every non-ASCII letter alone (and cannot map i to the Turkish dotted capital), so the
// text is decoded to code points here; the standard's UTF-8 converters are deprecated or need
// char8_t buffers.
// Decodes the character at text[at] and moves at past it; on a malformed sequence moves at one
// byte on and returns nullopt.
std::optional<char32_t> DecodeAt(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;
    const int extra = lead >= 0xF5 ? -1 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
    if (extra < 0 || at + extra > text.size()) return std::nullopt;
    char32_t c = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (next & 0x3F);
    }
    constexpr std::array<char32_t, 4> kSmallest{0, 0x80, 0x800, 0x10000};  // shorter forms are overlong
    if (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    at += extra;
    return c;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
        return;
    }
    const int extra = c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
    constexpr std::array<unsigned char, 4> kLeadMarks{0, 0xC0, 0xE0, 0xF0};
    out += static_cast<char>(kLeadMarks[extra] | (c >> (6 * extra)));
    for (int shift = 6 * (extra - 1); shift >= 0; shift -= 6)
        out += static_cast<char>(0x80 | ((c >> shift) & 0x3F));
}

}  // namespace

std::string ToUpperCulture(std::string_view text) {
    const auto& ctype = std::use_facet<std::ctype<wchar_t>>(UserLocale());
    std::string upper;
    upper.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        const std::optional<char32_t> c = DecodeAt(text, at);
        if (!c || *c > static_cast<char32_t>(WCHAR_MAX)) {
            upper.append(text.substr(start, at - start));
            continue;
        }
        AppendUtf8(upper, static_cast<char32_t>(ctype.toupper(static_cast<wchar_t>(*c))));
    }
    return upper;
}

}  // namespace MyFunctions
