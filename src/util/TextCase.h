#pragma once
// Upper-casing for everything the player matches: the word lists, the grid's cells and the
// wheel's tile labels go through this one function. The level content is English, so it takes
// the same capitals on every machine (i is I, never the Turkish dotted capital), whatever
// language the player's system is set to, and a traced word always equals its list entry.
#include <string>
#include <string_view>

namespace MyFunctions {

// text (UTF-8) with every character in its language-independent upper case, character for
// character; characters without an upper case keep theirs.
std::string ToUpperInvariant(std::string_view text);

}  // namespace MyFunctions
