#pragma once
// On the first level of a fresh installation a hand traces the level's first hidden word over the
// wheel, tile to tile, again and again: a line follows it as the player's trace line would, the
// tiles it passes light up, and a line of text says what to do. While the player traces, all of it
// steps aside; once the player has found a word it leaves for good (it never shows again on this
// installation). Hidden while a dialogue covers the wheel. When the player has been away for
// several rounds it stands still between two rounds, and goes on with the next input.
#include <vector>

#include <glm/glm.hpp>

#include "engine/Behaviour.h"
#include "engine/Color.h"

namespace engine {
class GameObject;
class LineRenderer;
class Transform;
}  // namespace engine

namespace play {

class CharScript;
class GameController;

class FirstLevelGuide : public engine::Behaviour {
public:
    static constexpr double kWatchedSeconds = 30;  // real seconds without input before the hand waits

    // --- scene content ---
    engine::Transform* hand = nullptr;          // its object shows the hand; its position is the fingertip
    engine::LineRenderer* trail = nullptr;      // the line behind the hand, in world points
    engine::GameObject* instruction = nullptr;  // the line of text that says what to do
    float stepSeconds = 0.5f;                   // from one tile to the next
    float restSeconds = 0.7f;                   // resting on the first and on the last tile of a round

    void Start() override;
    void Update() override;

    bool IsShowing() const;                     // the hand is out over the wheel
    static bool IsDue(int chapter, int level);  // the guide belongs to this level on this installation

private:
    bool Path(std::vector<CharScript*>& tiles) const;  // the settled tiles of the first word, in order
    float RoundSeconds(std::size_t tiles) const;  // one round over that many tiles
    void Advance(float roundSeconds);  // the guide's clock, held at a round's start while the player is away
    void ShowRound(const std::vector<CharScript*>& tiles, float seconds);
    void Hide();
    void Finish();
    // The first count of tiles lit, every other tile of the wheel dark.
    void LightTiles(const std::vector<CharScript*>& tiles, std::size_t count);

    GameController* game = nullptr;
    engine::Color trailColor;  // as the scene made it; faded at the end of each round
    bool done = false;
    float elapsed = 0;
    bool waiting = false;  // held at a round's start
};

}  // namespace play
