#pragma once
// The more-games button: opens the platform store's search for the publisher's account.
#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace shell {

class MoreGames : public engine::Behaviour {
public:
    MoreGames();
    std::string accountName;  // the publisher as the store shows it, words separated by blanks

    void MoreGame();  // joins the account name's words with "+" on the first call, then opens the search

private:
    std::vector<std::string> _splitString;
    std::string _newString;
    bool _splitted = false;
};

}  // namespace shell
