#include "engine/LayoutPass.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ScrollView.h"
#include "engine/VerticalLayout.h"
#include "engine/World.h"

namespace engine {

namespace {

using Frame = LayoutPass::Frame;

// A screen-space canvas sits over the camera's view, one canvas unit taking ScaleFactor pixels,
// so interface objects have world positions that world objects can fly to.
void PlaceCanvas(Transform& t, const Canvas& canvas, const Camera* camera) {
    if (!camera) return;
    const glm::vec3 eye = camera->transform().Position();
    t.SetPosition({eye.x, eye.y, 0});
    t.SetRotation(glm::quat(1, 0, 0, 0));
    const float unit = canvas.ScaleFactor() / camera->PixelsPerUnit();
    const glm::vec3 parentScale = t.Parent() ? t.Parent()->LossyScale() : glm::vec3(1.0f);
    t.localScale = glm::vec3(unit, unit, 1) / parentScale;
}

// Lays the rect out in its parent's frame; false when its inputs stood since its last layout.
bool LayoutRect(RectTransform& rect, Frame parent) { return rect.Layout(parent.size, parent.pivot); }

Frame RectFrame(const RectTransform& rect) { return {rect.Size(), rect.Pivot()}; }

Frame LayoutSelf(GameObject& object, Frame parent, const Camera* camera) {
    if (!object.HasKind(Component::kLayout)) return parent;
    auto* canvas = object.GetComponent<Canvas>();
    if (canvas && canvas->renderMode == Canvas::Mode::ScreenSpace) {
        PlaceCanvas(object.transform, *canvas, camera);
        return {canvas->Size(), glm::vec2(0.5f)};
    }
    auto* rect = object.GetComponent<RectTransform>();
    if (!rect) return parent;
    if (object.HasKind(Component::kLayoutGroup))
        if (const auto* group = object.GetComponent<VerticalLayout>())
            group->Arrange(*rect, parent.size.y);
    LayoutRect(*rect, parent);
    return RectFrame(*rect);
}

void LayoutObject(GameObject& object, Frame parent, const Camera* camera);

// Whether a rect of the content's entry, in the content's parent's units, meets the viewport's.
bool MeetsViewport(const Transform& entry, const Transform& content, const RectTransform& viewport) {
    const auto* rect = entry.gameObject->GetComponent<RectTransform>();
    const glm::vec2 min = rect ? rect->RectMin() : glm::vec2(0.0f);
    const glm::vec2 max = rect ? rect->RectMax() : glm::vec2(0.0f);
    const glm::mat4 m = content.LocalMatrix() * entry.LocalMatrix();
    glm::vec2 low(INFINITY), high(-INFINITY);
    for (const glm::vec2 corner : {min, max, glm::vec2(min.x, max.y), glm::vec2(max.x, min.y)}) {
        const glm::vec2 p(m * glm::vec4(corner, 0, 1));
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    const glm::vec2 viewMin = viewport.RectMin(), viewMax = viewport.RectMax();
    return low.x < viewMax.x && high.x > viewMin.x && low.y < viewMax.y && high.y > viewMin.y;
}

// A scroll view's content is placed at its scroll offset, which settles once the entries'
// rects are known; only the entries in view are laid out below their own rect.
void LayoutViewport(GameObject& viewport, ScrollView& scroll, const RectTransform& viewRect, Frame frame,
                    const Camera* camera) {
    RectTransform* contentRect = scroll.ContentRect();
    GameObject* content = contentRect ? contentRect->gameObject : nullptr;
    if (content && content->ActiveInHierarchy()) {
        scroll.PlaceContent(*contentRect);
        const Frame inner = LayoutSelf(*content, frame, camera);
        for (Transform* entry : content->transform.Children())
            if (entry->gameObject->ActiveInHierarchy()) LayoutSelf(*entry->gameObject, inner, camera);
        if (scroll.Settle(viewRect, *contentRect)) {
            scroll.PlaceContent(*contentRect);
            contentRect->Layout(frame.size, frame.pivot);
        }
        scroll.BeginEntries();
        for (Transform* entry : content->transform.Children()) {
            GameObject& object = *entry->gameObject;
            if (!object.ActiveInHierarchy() || object.IsDestroying()) continue;
            if (!MeetsViewport(*entry, content->transform, viewRect)) continue;
            scroll.ShowEntry(object.Id());
            const Frame entryFrame = LayoutSelf(object, inner, camera);
            for (Transform* child : entry->Children()) LayoutObject(*child->gameObject, entryFrame, camera);
        }
    }
    scroll.PlaceScrollBar();
    for (Transform* child : viewport.transform.Children())
        if (child->gameObject != content) LayoutObject(*child->gameObject, frame, camera);
}

void LayoutObject(GameObject& object, Frame parent, const Camera* camera) {
    if (!object.ActiveInHierarchy()) return;
    const Frame frame = LayoutSelf(object, parent, camera);
    if (object.HasKind(Component::kViewport)) {
        auto* scroll = object.GetComponent<ScrollView>();
        const auto* rect = object.GetComponent<RectTransform>();
        if (scroll && rect) return LayoutViewport(object, *scroll, *rect, frame, camera);
    }
    for (Transform* child : object.transform.Children()) LayoutObject(*child->gameObject, frame, camera);
}

}  // namespace

void LayoutPass::Run(World& world) {
    const Camera* camera = Camera::Main();
    if (planVersion == world.Version() && Replay(world, camera)) return;
    RecordAll(world, camera);
}

// The version is taken before the walk: a change the walk makes itself (a scroll bar shown)
// has the next pass record again.
void LayoutPass::RecordAll(World& world, const Camera* camera) {
    const std::uint64_t version = world.Version();
    plan.clear();
    for (GameObject* root : world.Roots()) Record(*root, -1, camera);
    planVersion = version;
}

// Lays the object's subtree out as LayoutObject does, noting each laid-out object as a step.
void LayoutPass::Record(GameObject& object, std::int32_t parent, const Camera* camera) {
    if (!object.ActiveInHierarchy()) return;
    if (object.HasKind(Component::kViewport)) {
        plan.push_back({.object = &object, .rect = nullptr, .parent = parent, .plainRect = false, .viewport = true});
        return LayoutObject(object, FrameOf(parent), camera);
    }
    std::int32_t frameStep = parent;
    if (object.HasKind(Component::kLayout)) {
        auto* rect = object.GetComponent<RectTransform>();
        const bool plainRect = rect && !object.HasKind(Component::kCanvas | Component::kLayoutGroup);
        const Frame frame = LayoutSelf(object, FrameOf(parent), camera);
        frameStep = static_cast<std::int32_t>(plan.size());
        plan.push_back({.object = &object, .rect = rect, .parent = parent, .plainRect = plainRect, .viewport = false,
                        .frame = frame});
    }
    for (Transform* child : object.transform.Children()) Record(*child->gameObject, frameStep, camera);
}

bool LayoutPass::Replay(const World& world, const Camera* camera) {
    constexpr std::size_t kAhead = World::kPrefetchAhead;
    const std::size_t count = plan.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count && plan[i + kAhead].rect) plan[i + kAhead].rect->PrefetchLayout();
        Step& step = plan[i];
        const Frame parent = FrameOf(step.parent);
        if (step.viewport) {
            LayoutObject(*step.object, parent, camera);
            if (world.Version() != planVersion) return false;  // the scroll view changed the hierarchy
            continue;
        }
        // A settled rect keeps its size and pivot, so its step's frame stands and its line stays clean.
        if (step.plainRect) {
            if (LayoutRect(*step.rect, parent)) step.frame = RectFrame(*step.rect);
        } else if (const Frame frame = LayoutSelf(*step.object, parent, camera); !(frame == step.frame)) {
            step.frame = frame;
        }
    }
    return true;
}

}  // namespace engine
