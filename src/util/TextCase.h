#pragma once
// Upper-casing for everything the player matches: the word lists and the wheel's tile labels go
// through this one function, so a traced word compares equal to its list entry under any culture.
#include <string>
#include <string_view>

namespace MyFunctions {

// text (UTF-8) in upper case under the user's locale, the classic one when the environment names
// an invalid locale; characters without an upper case and bytes that are not UTF-8 stay as they are.
std::string ToUpperCulture(std::string_view text);

}  // namespace MyFunctions
