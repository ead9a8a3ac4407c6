/*
 * Runs tweens from one flat list. Ended or killed ones are only flagged, and Update erases them
 * after its walk, so a kill never shifts entries under it.
 */
#include "engine/TweenSystem.h"

namespace engine {

Tween& TweenSystem::Add(std::unique_ptr<Tween> tween) {
    tweens.push_back(std::move(tween));
    return *tweens.back();
}

void TweenSystem::Update(float deltaTime) {
    const std::size_t count = tweens.size();  // tweens made by callbacks start next frame
    // Indexes rather than iterators: a callback's Add may reallocate the vector, while each
    // heap-held Tween stays put.
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = *tweens[i];
        if (!tween.IsKilled() && !tween.Advance(deltaTime)) tween.Kill();
    }
    std::erase_if(tweens, [](const std::unique_ptr<Tween>& t) { return t->IsKilled(); });
}

int TweenSystem::KillTarget(ObjectRef target) {
    int killed = 0;
    for (auto& tween : tweens)
        if (!tween->IsKilled() && tween->Target() == target) {
            tween->Kill();
            ++killed;
        }
    return killed;
}

}  // namespace engine
