#include "play/FirstLevelGuide.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "play/CharScript.h"
#include "play/GameController.h"
#include "shared/AppController.h"
#include "shared/PrefsKeys.h"
#include "util/Letters.h"

namespace play {

using shared::AppController;

namespace Keys = MyFunctions::PrefsKeys;

bool FirstLevelGuide::IsDue(int chapter, int level) {
    return chapter == 1 && level == 1 && engine::PlayerPrefs::GetInt(Keys::FirstLevelGuideDone, 0) == 0;
}

void FirstLevelGuide::Start() {
    game = gameObject->GetComponent<GameController>();
    done = !game || !IsDue(AppController::currentChapter, AppController::currentLevel);
    if (hand) hand->gameObject->SetActive(false);
}

bool FirstLevelGuide::IsShowing() const { return hand && hand->gameObject->ActiveSelf(); }

void FirstLevelGuide::Finish() {
    done = true;
    engine::PlayerPrefs::SetInt(Keys::FirstLevelGuideDone, 1);
    if (hand) hand->gameObject->SetActive(false);
}

// Each letter of the word takes the first tile showing it that the word has not taken yet.
bool FirstLevelGuide::Path(std::vector<glm::vec3>& points) const {
    points.clear();
    if (game->myAnswersList.empty()) return false;
    std::vector<const CharScript*> taken;
    for (char32_t letter : MyFunctions::ToLetters(game->myAnswersList.front())) {
        const std::string text = MyFunctions::ToUtf8(letter);
        const CharScript* found = nullptr;
        for (engine::Transform* child : game->centerOfGivenWord->Children()) {
            const auto* tile = child->gameObject->GetComponent<CharScript>();
            if (!tile || child->gameObject->IsDestroying() || tile->lerp || tile->Label()->text != text) continue;
            if (std::find(taken.begin(), taken.end(), tile) != taken.end()) continue;
            found = tile;
            break;
        }
        if (!found) return false;  // the wheel is still settling or being rebuilt
        taken.push_back(found);
        points.push_back(found->transform().Position());
    }
    return !points.empty();
}

// A round: rest on the first tile, glide tile to tile with an ease in and out, rest on the last.
glm::vec3 FirstLevelGuide::PointAt(const std::vector<glm::vec3>& points, float seconds) const {
    const float travel = stepSeconds * static_cast<float>(points.size() - 1);
    const float round = travel + 2 * restSeconds;
    const float t = std::fmod(seconds, round) - restSeconds;
    if (t <= 0) return points.front();
    if (t >= travel) return points.back();
    const std::size_t from = std::min(static_cast<std::size_t>(t / stepSeconds), points.size() - 2);
    const float f = (t - stepSeconds * static_cast<float>(from)) / stepSeconds;
    const float eased = f * f * (3 - 2 * f);
    return points[from] + (points[from + 1] - points[from]) * eased;
}

void FirstLevelGuide::Update() {
    if (done || !hand) return;
    if (AppController::lineIndex > 0) {
        Finish();
        return;
    }
    std::vector<glm::vec3> points;
    const bool clear = AppController::canMakeLine && !AppController::levelComplete;
    if (!clear || !Path(points)) {
        hand->gameObject->SetActive(false);
        elapsed = 0;
        return;
    }
    hand->gameObject->SetActive(true);
    elapsed += engine::Time::DeltaTime();
    const glm::vec3 at = PointAt(points, elapsed);
    hand->SetPosition({at.x, at.y, hand->Position().z});
}

}  // namespace play
