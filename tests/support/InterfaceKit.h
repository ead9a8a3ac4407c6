#pragma once
// Small builders for interface tests: a camera, a screen-space canvas with a scaler, and
// rect-laid-out images and buttons under it.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "engine/VerticalLayout.h"

namespace kit {

struct Place {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 size{100.0f};    // sizeDelta
    glm::vec2 position{0.0f};  // anchoredPosition
};

inline engine::Camera* MakeCamera(float orthographicSize = 7, glm::vec2 position = {0, 0}) {
    engine::GameObject* object = engine::GameObject::Create("Main Camera");
    object->transform.localPosition = {position, -10};
    auto* camera = object->AddComponent<engine::Camera>();
    camera->orthographicSize = orthographicSize;
    return camera;
}

inline engine::GameObject* MakeCanvas(const std::string& name = "Canvas", float matchWidthOrHeight = 0) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->AddComponent<engine::Canvas>();
    object->AddComponent<engine::CanvasScaler>()->matchWidthOrHeight = matchWidthOrHeight;
    return object;
}

inline engine::GameObject* MakeImage(const std::string& name, engine::GameObject& parent,
                                     const Place& place) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent.transform);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchorMin(place.anchorMin);
    rect->SetAnchorMax(place.anchorMax);
    rect->SetPivot(place.pivot);
    rect->SetSizeDelta(place.size);
    rect->SetAnchoredPosition(place.position);
    object->AddComponent<engine::Image>();
    return object;
}

// A full-screen raycast target, as a dialogue's dark backdrop is.
inline engine::GameObject* MakeScrim(const std::string& name, engine::GameObject& parent) {
    return MakeImage(name, parent, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
}

inline engine::Button* MakeButton(const std::string& name, engine::GameObject& parent, const Place& place) {
    return MakeImage(name, parent, place)->AddComponent<engine::Button>();
}

// A scroll view over place: a clear backdrop that takes the pointer, and its content, as wide
// as the viewport, laying out its entries top to bottom.
inline engine::ScrollView* MakeScrollView(const std::string& name, engine::GameObject& parent, const Place& place) {
    engine::GameObject* viewport = MakeImage(name, parent, place);
    viewport->GetComponent<engine::Image>()->color = engine::Color::Hex(0xFFFFFF, 0);
    engine::GameObject* content = engine::GameObject::Create("Content", &viewport->transform);
    auto* rect = content->AddComponent<engine::RectTransform>();
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    content->AddComponent<engine::VerticalLayout>();
    auto* scroll = viewport->AddComponent<engine::ScrollView>();
    scroll->content = content;
    return scroll;
}

// A list entry of the given height: a button with a label and a small mark inside it.
inline engine::Button* AddEntry(engine::ScrollView& scroll, const std::string& name, float height) {
    engine::GameObject* content = scroll.content.Get();
    engine::Button* button = MakeButton(name, *content, {.size = {0, height}});
    MakeImage("Mark", *button->gameObject, {.size = {40, 40}, .position = {30, 0}})
        ->GetComponent<engine::Image>()->raycastTarget = false;
    engine::GameObject* label = engine::GameObject::Create("Label", &button->transform());
    label->AddComponent<engine::RectTransform>()->SetSizeDelta({300, 80});
    label->AddComponent<engine::Text>()->text = name;
    return button;
}

// The pixel rect of the first draw item of object's graphic (x right, y down).
struct ScreenRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
};
inline ScreenRect ScreenRectOf(engine::World& world, const engine::GameObject& object) {
    engine::DrawList::Layout(world);
    for (const engine::DrawItem& item : engine::DrawList::Build(world, engine::Camera::Main())) {
        if (item.graphic->gameObject != &object) continue;
        const glm::vec2 a(item.toScreen * glm::vec4(item.rectMin, 0, 1));
        const glm::vec2 b(item.toScreen * glm::vec4(item.rectMax, 0, 1));
        return {glm::min(a, b), glm::max(a, b)};
    }
    return {};
}

// Records what Input tells the game in each frame's Update.
class PointerRecorder : public engine::Behaviour {
public:
    struct Seen {
        bool down, held, up;
        glm::vec2 position;
    };
    void Update() override {
        frames.push_back({engine::Input::GetPointerDown(), engine::Input::GetPointer(),
                          engine::Input::GetPointerUp(), engine::Input::PointerPosition()});
    }
    std::vector<Seen> frames;
};

}  // namespace kit
