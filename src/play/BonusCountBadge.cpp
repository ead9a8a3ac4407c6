/*
 * Mirrors the controller's extra-word count into two labels and shows the small badge only while
 * the count is above zero and below the reward total.
 */
#include "play/BonusCountBadge.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "play/GameController.h"

namespace play {

void BonusCountBadge::Start() {
    if (!game) return;
    game->OnExtraWordsClaimed.AddListener(gameObject, [this] { Refresh(); });
    Refresh();
}

void BonusCountBadge::Refresh() {
    const int count = GameController::currentExtraWordsMade;
    const bool full = count >= game->totalExtraWordsToReward;
    if (counting) counting->SetActive(count > 0 && !full);
    // The labels are rewritten only for a new count; shown starts at -1, so even a first count of
    // 0 is written.
    if (count == shown) return;
    shown = count;
    const std::string text = std::to_string(count);
    if (countingText) countingText->text = text;
    if (readyText) readyText->text = text;
}

}  // namespace play
