/*
 * Matches a pointer press with its release to open the meaning card of a solved word. Update looks
 * up the row under the pointer at the press, holds it in pressedRow across frames, and looks it up
 * again at the release. Both must agree and the row must be solved.
 */
#include "play/SolvedRowTap.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SpriteRenderer.h"
#include "play/GameController.h"
#include "play/MeaningCard.h"
#include "shared/AppController.h"

namespace play {

using shared::AppController;

namespace {

glm::vec2 PointerWorld() {
    const engine::Camera* camera = engine::Camera::Main();
    return camera ? glm::vec2(camera->ScreenToWorldPoint(engine::Input::PointerPosition())) : glm::vec2(0.0f);
}

// Whether world lies on the cell's square, as drawn (its picture's size at the cell's world scale).
bool OnCell(const engine::Transform& cell, glm::vec2 world) {
    // A face of size 1 at scale 0.8 gives a half of 0.4, so a point 0.3 from the centre hits and
    // one 0.5 away misses.
    const auto* face = cell.gameObject->GetComponent<engine::SpriteRenderer>();
    const glm::vec2 half = (face ? face->size : glm::vec2(1.0f)) * glm::vec2(cell.LossyScale()) * 0.5f;
    const glm::vec2 offset = glm::abs(world - glm::vec2(cell.Position()));
    return offset.x <= half.x && offset.y <= half.y;
}

}  // namespace

int SolvedRowTap::RowAt(const GameController& game, glm::vec2 world) {
    for (std::size_t r = 0; r < game.answersObjList.size(); ++r) {
        const engine::GameObject* row = game.answersObjList[r].Get();
        if (!row) continue;
        for (const engine::Transform* cell : row->transform.Children())
            if (OnCell(*cell, world)) return static_cast<int>(r);
    }
    return -1;
}

bool SolvedRowTap::IsSolved(const GameController& game, int row) {
    if (row < 0 || row >= static_cast<int>(game.answersObjList.size())) return false;
    const engine::GameObject* holder = game.answersObjList[static_cast<std::size_t>(row)].Get();
    // A row without cells would pass the loop below untested, so it is refused here.
    if (!holder || holder->transform.ChildCount() == 0) return false;
    for (const engine::Transform* cell : holder->transform.Children())
        if (cell->ChildCount() == 0 || !cell->GetChild(0)->gameObject->ActiveSelf()) return false;
    return true;
}

void SolvedRowTap::Update() {
    const GameController* game = GameController::instance();
    if (!game || !AppController::canMakeLine || AppController::levelComplete) {
        pressedRow = -1;
        return;
    }
    if (engine::Input::GetPointerDown()) pressedRow = AppController::clickOnTile ? -1 : RowAt(*game, PointerWorld());
    if (!engine::Input::GetPointerUp()) return;
    const int row = pressedRow;
    // Cleared before the checks, so a release that fails them leaves no old press behind.
    pressedRow = -1;
    if (row < 0 || row != RowAt(*game, PointerWorld()) || !IsSolved(*game, row)) return;
    // One index serves both lists, so myAnswersList must keep the order of answersObjList.
    if (MeaningCard* card = MeaningCard::instance()) card->Open(game->myAnswersList[static_cast<std::size_t>(row)]);
}

}  // namespace play
