#include "engine/PointerDispatch.h"

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Ref.h"

namespace engine {

namespace {

// The button held down by the pointer; a safe reference because the button may be destroyed
// while the finger is still down.
Ref<Button> pressedButton;

Button* OwningButton(GameObject* object) {
    for (Transform* t = &object->transform; t; t = t->Parent())
        if (auto* button = t->gameObject->GetComponent<Button>()) return button;
    return nullptr;
}

}  // namespace

PointerTarget PointerDispatch::TargetAt(Engine& engine, glm::vec2 screen) {
    // Layout first: objects may have moved since the last render laid them out.
    DrawList::Layout(engine.world);
    const std::vector<DrawItem> items = DrawList::Build(engine.world, Camera::Main());
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        if (!item->interface || !item->graphic->raycastTarget || !item->blocksPointer) continue;
        if (!item->Contains(screen)) continue;
        PointerTarget target{.graphic = item->graphic, .button = OwningButton(item->graphic->gameObject)};
        target.interactable = target.button && target.button->interactable && item->interactable;
        return target;
    }
    return {};
}

void PointerDispatch::Hold(Button* button) {
    if (Button* previous = pressedButton.Get()) previous->SetPressed(false);
    pressedButton = button;
    if (button) button->SetPressed(true);
}

void PointerDispatch::Dispatch(Engine& engine) {
    const InputState& input = engine.input;
    if (input.pressed) {
        const PointerTarget target = TargetAt(engine, input.position);
        Hold(target.interactable ? target.button : nullptr);
    }
    if (input.released) {
        Button* pressed = pressedButton.Get();
        Hold(nullptr);
        if (!pressed) return;
        const PointerTarget target = TargetAt(engine, input.position);
        if (target.button == pressed && target.interactable) pressed->Click();
    }
}

}  // namespace engine
