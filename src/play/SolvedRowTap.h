#pragma once
// A tap on a solved row of the answer grid (every letter showing) opens that word's meaning card.
// A tap is a press and a release on the same row, with no trace started and tracing allowed.
#include <glm/glm.hpp>

#include "engine/Behaviour.h"

namespace play {

class GameController;

class SolvedRowTap : public engine::Behaviour {
public:
    void Update() override;  // runs after the controller's step, so a release has been judged first

    static int RowAt(const GameController& game, glm::vec2 world);  // the row under a world point, or -1
    static bool IsSolved(const GameController& game, int row);      // every cell of the row shows its letter

private:
    int pressedRow = -1;
};

}  // namespace play
