/*
 * Lays out the level's letters as a ring of tiles and adds tiles to the preview row.
 * DisplayGivenWord shuffles the word, spawns one tile per letter and gives each a final position
 * and a small random tilt. RingFor decides from the letter count and touch size whether the
 * standard ring is roomy enough or a wider one with smaller tiles is needed.
 */
#include "play/BottomWordManager.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/CircleCollider2D.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "play/CharScript.h"
#include "play/Level.h"
#include "shared/AppController.h"
#include "util/Letters.h"
#include "util/MyExtensions.h"
#include "util/TextCase.h"
#include "util/Utils.h"

namespace play {

using MyFunctions::Utils;
using shared::AppController;

namespace {

// Without a circle collider the radius is 0, so RingFor keeps the standard ring and never divides
// by it.
float TouchRadius(const engine::GameObject& tile) {
    const auto* circle = tile.GetComponent<engine::CircleCollider2D>();
    return circle ? circle->radius * tile.transform.localScale.x : 0;
}

}  // namespace

// Neighbouring centres are 2 * r * sin(half the step) apart. Eight letters step 45 degrees, giving
// about 0.77 * r; if that is less than two touch radii, the widest ring is used and tiles shrink
// to leave kCrowdedGap, but never grow.
BottomWordManager::Ring BottomWordManager::RingFor(int letters, float touchRadius) {
    const float r = AppController::belowWordsSpawnRadius;
    const float halfStep = glm::radians(static_cast<float>(360 / std::max(letters, 1))) / 2;
    if (letters < 2 || 2 * r * std::sin(halfStep) >= 2 * touchRadius) return {r, 1};
    const float chord = 2 * kWidestRing * std::sin(halfStep);
    return {kWidestRing, std::min(1.0f, (chord - kCrowdedGap) / (2 * touchRadius))};
}

void BottomWordManager::DisplayGivenWord(const Level& currentLevel, engine::Transform* centerOfCharacter,
                                         const engine::Template& characterPrefab) {
    const MyFunctions::Letters letters = MyFunctions::MyExtensions::Anagram(MyFunctions::ToLetters(currentLevel.word));
    const int n = static_cast<int>(letters.size());
    if (n == 0) return;
    const glm::vec3 c = centerOfCharacter->Position();
    // Whole degrees: seven letters step 51, and the gap from last back to first takes the
    // remaining 54.
    const int step = 360 / n;
    int a = 0;
    Ring ring{};
    for (int i = 0; i < n; ++i) {
        a += step;
        engine::GameObject* tile = Utils::SpawnObject(characterPrefab, centerOfCharacter);
        // Measured on the first tile before its scale changes, since TouchRadius includes that
        // scale.
        if (i == 0) ring = RingFor(n, TouchRadius(*tile));
        tile->transform.localScale *= ring.tileScale;  // the scale the tile settles to
        const float r = ring.radius;
        auto* script = tile->GetComponent<CharScript>();
        const float radians = glm::radians(static_cast<float>(a));
        // Sine on x and cosine on y run clockwise from the top: four letters land right, bottom,
        // left, top.
        script->myFinalPos = {c.x + r * std::sin(radians), c.y + r * std::cos(radians), 0};
        script->lerp = true;
        script->Label()->text = MyFunctions::ToUpperInvariant(MyFunctions::ToUtf8(letters[i]));
        tile->transform.SetRotation(glm::angleAxis(glm::radians(engine::Random::Range(-20.0f, 20.0f)), glm::vec3(0, 0, 1)));
    }
}

// The letter is read from current_Char, which must be set before the call.
void BottomWordManager::DrawMatchedWord(const engine::Template& matchedWordPrefab,
                                        engine::Transform* matchedWordParent) {
    engine::GameObject* tile = Utils::SpawnObject(matchedWordPrefab, matchedWordParent);
    tile->transform.GetChild(0)->gameObject->GetComponent<engine::Text>()->text = AppController::current_Char;
}

}  // namespace play
