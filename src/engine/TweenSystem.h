#pragma once
// Owns the running tweens and advances them once a frame, after routines.
#include <memory>
#include <vector>

#include "engine/Tween.h"

namespace engine {

class TweenSystem {
public:
    Tween& Add(std::unique_ptr<Tween> tween);
    void Update(float deltaTime);  // frame step: advances every tween, drops ended ones
    int KillTarget(ObjectRef target);
    std::size_t Count() const { return tweens.size(); }
    void Clear() { tweens.clear(); }

private:
    std::vector<std::unique_ptr<Tween>> tweens;
};

}  // namespace engine
