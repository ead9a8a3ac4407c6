#include "engine/PointerDispatch.h"

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Ref.h"
#include "engine/ScrollView.h"

namespace engine {

namespace {

// The button held down by the pointer; a safe reference because the button may be destroyed
// while the finger is still down.
Ref<Button> pressedButton;
Ref<ScrollView> pressedScrollView;  // the scroll view under the press, if any

Button* OwningButton(GameObject* object) {
    for (Transform* t = &object->transform; t; t = t->Parent())
        if (auto* button = t->gameObject->GetComponent<Button>()) return button;
    return nullptr;
}

ScrollView* OwningScrollView(const GameObject* object) {
    for (const Transform* t = object ? &object->transform : nullptr; t; t = t->Parent()) {
        if (!t->gameObject->HasKind(Component::kViewport)) continue;
        auto* scroll = t->gameObject->GetComponent<ScrollView>();
        // A disabled scroll view is passed over and the climb goes on, so an enabled one around it
        // can still answer.
        if (scroll && scroll->IsActiveAndEnabled()) return scroll;
    }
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
        // A button whose behaviours have not had their first-frame step may not show its state yet.
        target.interactable = target.button && target.button->interactable && item->interactable &&
                              !target.button->gameObject->AwaitsFirstStep();
        return target;
    }
    return {};
}

void PointerDispatch::Hold(Button* button) {
    // The old button is released first, so holding the same button again still leaves it pressed.
    if (Button* previous = pressedButton.Get()) previous->SetPressed(false);
    pressedButton = button;
    if (button) button->SetPressed(true);
}

void PointerDispatch::Cancel(glm::vec2 screen) {
    if (ScrollView* scroll = pressedScrollView.Get()) scroll->EndPress(screen);
    pressedScrollView = nullptr;
    Hold(nullptr);
}

void PointerDispatch::Dispatch(Engine& engine) {
    const InputState& input = engine.input;
    if (input.pressed) {
        const PointerTarget target = TargetAt(engine, input.position);
        ScrollView* scroll = OwningScrollView(target.graphic ? target.graphic->gameObject : nullptr);
        // A press that stops a moving list is only that: it clicks nothing.
        const bool caught = scroll && scroll->BeginPress(input.position);
        pressedScrollView = scroll;
        Hold(target.interactable && !caught ? target.button : nullptr);
    }
    ScrollView* scroll = pressedScrollView.Get();
    // Runs before the release is handled, so a move past the threshold in the release frame itself
    // still cancels the click.
    if (scroll && (input.held || input.released) && scroll->DragTo(input.position)) Hold(nullptr);
    if (input.released) {
        if (scroll) scroll->EndPress(input.position);
        pressedScrollView = nullptr;
        // Taken before Hold(nullptr) empties the reference; the pressed look is thus gone before
        // Click() runs.
        Button* pressed = pressedButton.Get();
        Hold(nullptr);
        if (pressed) {
            // Tested afresh: a release over another button, or over this one once it stopped being
            // interactable, clicks nothing.
            const PointerTarget target = TargetAt(engine, input.position);
            if (target.button == pressed && target.interactable) pressed->Click();
        }
    }
    if (input.wheel != 0) {
        const PointerTarget under = TargetAt(engine, input.position);
        if (ScrollView* wheeled = OwningScrollView(under.graphic ? under.graphic->gameObject : nullptr))
            wheeled->Wheel(input.wheel);
    }
}

}  // namespace engine
