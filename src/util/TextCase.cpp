#include "util/TextCase.h"

#include <cwchar>
#include <locale>
#include <optional>
#include <stdexcept>

#include "util/Letters.h"

namespace MyFunctions {

namespace {

// The C library's UTF-8 locale carries Unicode's default case mapping, the same on every machine;
// where a C library lacks it, non-ASCII letters keep their case.
std::optional<std::locale> UnicodeLocale() {
    for (const char* name : {"C.UTF-8", "C.utf8"}) {
        try {
            return std::locale(name);
        } catch (const std::runtime_error&) {
        }
    }
    return std::nullopt;
}

const std::ctype<wchar_t>* UnicodeCase() {
    static const std::optional<std::locale> locale = UnicodeLocale();
    return locale ? &std::use_facet<std::ctype<wchar_t>>(*locale) : nullptr;
}

char32_t UpperOf(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - U'a' + U'A';
    if (c < 0x80 || c > static_cast<char32_t>(WCHAR_MAX)) return c;
    const std::ctype<wchar_t>* facet = UnicodeCase();
    return facet ? static_cast<char32_t>(facet->toupper(static_cast<wchar_t>(c))) : c;
}

}  // namespace

std::string ToUpperInvariant(std::string_view text) {
    Letters letters = ToLetters(text);
    for (char32_t& c : letters) c = UpperOf(c);
    return ToUtf8(letters);
}

}  // namespace MyFunctions
