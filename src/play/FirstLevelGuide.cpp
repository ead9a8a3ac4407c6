#include "play/FirstLevelGuide.h"

#include <algorithm>
#include <cmath>

#include "engine/AmbientRest.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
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

namespace {

constexpr float kOverNextTile = 0.8f;  // of a glide: the fingertip is over the tile it glides to

void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

bool FirstLevelGuide::IsDue(int chapter, int level) {
    return chapter == 1 && level == 1 && engine::PlayerPrefs::GetInt(Keys::FirstLevelGuideDone, 0) == 0;
}

void FirstLevelGuide::Start() {
    game = gameObject->GetComponent<GameController>();
    // The daily puzzle is played from the chapter position but is not the first level.
    done = !game || game->dailyDay || !IsDue(AppController::currentChapter, AppController::currentLevel);
    if (trail) trailColor = trail->color;
    Hide();
}

bool FirstLevelGuide::IsShowing() const { return hand && hand->gameObject->ActiveSelf(); }

void FirstLevelGuide::Hide() {
    if (hand) Show(hand->gameObject, false);
    if (trail) trail->SetPositionCount(0);
    Show(instruction, false);
    LightTiles({}, 0);
    elapsed = 0;
}

void FirstLevelGuide::Finish() {
    Hide();
    done = true;
    engine::PlayerPrefs::SetInt(Keys::FirstLevelGuideDone, 1);
}

void FirstLevelGuide::LightTiles(const std::vector<CharScript*>& tiles, std::size_t count) {
    if (!game) return;
    for (engine::Transform* child : game->centerOfGivenWord->Children())
        if (auto* tile = child->gameObject->GetComponent<CharScript>()) {
            const auto at = std::find(tiles.begin(), tiles.end(), tile);
            tile->lit = at != tiles.end() && static_cast<std::size_t>(at - tiles.begin()) < count;
        }
}

// Each letter of the word takes the first tile showing it that the word has not taken yet.
bool FirstLevelGuide::Path(std::vector<CharScript*>& tiles) const {
    tiles.clear();
    if (game->myAnswersList.empty()) return false;
    for (char32_t letter : MyFunctions::ToLetters(game->myAnswersList.front())) {
        const std::string text = MyFunctions::ToUtf8(letter);
        CharScript* found = nullptr;
        for (engine::Transform* child : game->centerOfGivenWord->Children()) {
            auto* tile = child->gameObject->GetComponent<CharScript>();
            if (!tile || child->gameObject->IsDestroying() || tile->lerp || tile->Label()->text != text) continue;
            if (std::find(tiles.begin(), tiles.end(), tile) != tiles.end()) continue;
            found = tile;
            break;
        }
        if (!found) return false;  // the wheel is still settling or being rebuilt
        tiles.push_back(found);
    }
    return !tiles.empty();
}

// A round: rest on the first tile, glide tile to tile with an ease in and out, rest on the last
// while the line fades. A tile lights as the fingertip comes over it; the line runs through the
// tiles it has reached to the fingertip.
void FirstLevelGuide::ShowRound(const std::vector<CharScript*>& tiles, float seconds) {
    std::vector<glm::vec3> points;
    for (const CharScript* tile : tiles) points.push_back(tile->transform().Position());
    const float travel = stepSeconds * static_cast<float>(points.size() - 1);
    const float t = std::fmod(seconds, RoundSeconds(points.size())) - restSeconds;
    const std::size_t reached =
        t <= 0 ? 1 : std::min(points.size(), static_cast<std::size_t>(t / stepSeconds) + 1);
    glm::vec3 at = points[reached - 1];
    std::size_t lit = reached;
    if (t > 0 && reached < points.size()) {
        const float f = (t - stepSeconds * static_cast<float>(reached - 1)) / stepSeconds;
        at += (points[reached] - at) * (f * f * (3 - 2 * f));
        if (f >= kOverNextTile) ++lit;
    }
    hand->SetPosition({at.x, at.y, hand->Position().z});
    LightTiles(tiles, lit);
    if (!trail) return;
    trail->SetPositionCount(static_cast<int>(reached) + 1);
    for (std::size_t i = 0; i < reached; ++i)
        trail->SetPosition(static_cast<int>(i), {points[i].x, points[i].y, 0});
    trail->SetPosition(static_cast<int>(reached), {at.x, at.y, 0});
    trail->color = trailColor;
    if (t > travel) trail->color.a *= std::clamp(1 - (t - travel) / restSeconds, 0.0f, 1.0f);
}

void FirstLevelGuide::Update() {
    if (done || !hand) return;
    if (!game->myFoundAnswersList.empty() || !game->myFoundExtraWordsList.empty()) {
        Finish();
        return;
    }
    // The player's own trace, a dialogue or a wheel being rebuilt: the guide steps aside.
    const bool clear =
        AppController::lineIndex == 0 && AppController::canMakeLine && !AppController::levelComplete;
    std::vector<CharScript*> tiles;
    if (!clear || !Path(tiles)) {
        Hide();
        return;
    }
    Show(hand->gameObject, true);
    Show(instruction, true);
    Advance(RoundSeconds(tiles.size()));
    ShowRound(tiles, elapsed);
}

float FirstLevelGuide::RoundSeconds(std::size_t tiles) const {
    return stepSeconds * static_cast<float>(tiles - 1) + 2 * restSeconds;
}

// A new player watches the hand for several rounds; once they have been away longer than that,
// the round under way ends and the hand waits at the start of the next one, standing still,
// until the player's next input.
void FirstLevelGuide::Advance(float roundSeconds) {
    const float next = elapsed + engine::Time::DeltaTime();
    if (!engine::AmbientRest::Resting(kWatchedSeconds)) {
        waiting = false;
        elapsed = next;
    } else if (!waiting && std::floor(next / roundSeconds) > std::floor(elapsed / roundSeconds)) {
        waiting = true;
        elapsed = 0;  // a round's start, exactly
    } else if (!waiting) {
        elapsed = next;
    }
}

}  // namespace play
