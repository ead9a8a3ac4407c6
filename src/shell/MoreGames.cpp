/*
 * Turns the publisher's account name into a store search address once, with a plus sign for each
 * blank, and opens that address on every call.
 */
#include "shell/MoreGames.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"

namespace shell {

namespace {
// Every single blank ends a part, so neighbouring blanks leave empty parts between them.
std::vector<std::string> SplitAtBlanks(const std::string& text) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == ' ')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}
}  // namespace

MoreGames::MoreGames() {
    BindMethod("MoreGame", [this] { MoreGame(); });
}

void MoreGames::MoreGame() {
    // _newString is only appended to, so a second pass would double the name; a change to
    // accountName after the first call is therefore not picked up.
    if (!_splitted) {
        _splitString = SplitAtBlanks(accountName);
        for (std::size_t i = 0; i < _splitString.size(); ++i) {
            _newString += _splitString[i];
            if (i + 1 < _splitString.size()) _newString += "+";
            engine::Debug::Log(_newString);
        }
        _splitted = true;
    }
    engine::Application::OpenUrlOrShow("market://search?q=pub:" + _newString, noOpenerNotice);
}

}  // namespace shell
