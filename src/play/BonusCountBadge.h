#pragma once
// The count on the extra-words button: the words found towards the bonus, on a small badge while
// the bar fills; at a full bar the button's dot (which the controller shows) carries it instead.
// It follows every change the controller announces on OnExtraWordsClaimed.
#include "engine/Behaviour.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace play {

class GameController;

class BonusCountBadge : public engine::Behaviour {
public:
    // --- scene content ---
    GameController* game = nullptr;
    engine::GameObject* counting = nullptr;  // shown from the first word until the bar is full
    engine::Text* countingText = nullptr;
    engine::Text* readyText = nullptr;  // on the dot

    void Start() override;
    void Refresh();  // shows the count as it stands

private:
    int shown = -1;  // the count the labels hold
};

}  // namespace play
