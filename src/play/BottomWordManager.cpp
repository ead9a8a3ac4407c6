#include "play/BottomWordManager.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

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

void BottomWordManager::DisplayGivenWord(const Level& currentLevel, engine::Transform* centerOfCharacter,
                                         const engine::Template& characterPrefab) {
    const MyFunctions::Letters letters = MyFunctions::MyExtensions::Anagram(MyFunctions::ToLetters(currentLevel.word));
    const int n = static_cast<int>(letters.size());
    if (n == 0) return;
    const glm::vec3 c = centerOfCharacter->Position();
    const float r = AppController::belowWordsSpawnRadius;
    const int step = 360 / n;
    int a = 0;
    for (int i = 0; i < n; ++i) {
        a += step;
        engine::GameObject* tile = Utils::SpawnObject(characterPrefab, centerOfCharacter);
        auto* script = tile->GetComponent<CharScript>();
        const float radians = glm::radians(static_cast<float>(a));
        script->myFinalPos = {c.x + r * std::sin(radians), c.y + r * std::cos(radians), 0};
        script->lerp = true;
        script->Label()->text = MyFunctions::ToUpperInvariant(MyFunctions::ToUtf8(letters[i]));
        tile->transform.SetRotation(glm::angleAxis(glm::radians(engine::Random::Range(-20.0f, 20.0f)), glm::vec3(0, 0, 1)));
    }
}

void BottomWordManager::DrawMatchedWord(const engine::Template& matchedWordPrefab,
                                        engine::Transform* matchedWordParent) {
    engine::GameObject* tile = Utils::SpawnObject(matchedWordPrefab, matchedWordParent);
    tile->transform.GetChild(0)->gameObject->GetComponent<engine::Text>()->text = AppController::current_Char;
}

}  // namespace play
