#pragma once
// Fades a whole subtree and can make it ignore the pointer (dialogues, panels).
#include "engine/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    static constexpr unsigned kKind = kCanvasGroup;
    using KindOwner = CanvasGroup;

    CanvasGroup() { kinds |= kKind; kinds |= kCanvasGroup; }
    float alpha = 1;             // multiplies the alpha of everything below
    bool interactable = true;    // false: buttons below take no clicks
    bool blocksPointer = true;   // false: the pointer passes through to what lies behind
};

}  // namespace engine
