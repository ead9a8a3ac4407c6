#pragma once
// The more-games button: opens the platform store's search for the publisher's account; where
// nothing can open it, a notice says so.
#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace engine {
class GameObject;
}

namespace shell {

class MoreGames : public engine::Behaviour {
public:
    MoreGames();
    std::string accountName;  // the publisher as the store shows it, words separated by blanks
    engine::GameObject* noOpenerNotice = nullptr;  // shown when the store cannot be opened here

    // Joins the account name's words with "+" on the first call, then opens the search (or shows the notice).
    void MoreGame();

private:
    std::vector<std::string> _splitString;
    std::string _newString;
    bool _splitted = false;
};

}  // namespace shell
