#pragma once
// On the first level of a fresh installation a hand traces the level's first hidden word over the
// wheel, tile to tile, again and again, until the player starts a trace of their own (finger or
// keyboard); from then on it never shows again. Hidden while a dialogue covers the wheel.
#include <vector>

#include <glm/glm.hpp>

#include "engine/Behaviour.h"

namespace engine {
class Transform;
}

namespace play {

class GameController;

class FirstLevelGuide : public engine::Behaviour {
public:
    // --- scene content ---
    engine::Transform* hand = nullptr;  // its object shows the hand; its position is the fingertip
    float stepSeconds = 0.5f;           // from one tile to the next
    float restSeconds = 0.7f;           // resting on the first and on the last tile of a round

    void Start() override;
    void Update() override;

    bool IsShowing() const;              // the hand is out over the wheel
    static bool IsDue(int chapter, int level);  // the guide belongs to this level on this installation

private:
    bool Path(std::vector<glm::vec3>& points) const;  // the settled tiles of the first word, in order
    glm::vec3 PointAt(const std::vector<glm::vec3>& points, float seconds) const;
    void Finish();

    GameController* game = nullptr;
    bool done = false;
    float elapsed = 0;
};

}  // namespace play
