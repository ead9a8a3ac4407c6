#include "engine/LayoutPass.h"

#include <bit>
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
// has the next pass record again. Rects noted in the plan mark their steps from then on, so a
// rect set by a later step of the walk is laid out by the next replay.
void LayoutPass::RecordAll(World& world, const Camera* camera) {
    planVersion = world.Version();
    plan.clear();
    marked.clear();
    everyPass.clear();
    for (GameObject* root : world.Roots()) Record(*root, -1, camera);
    stepsLastRun = plan.size();
}

// Lays the object's subtree out as LayoutObject does, noting each laid-out object as a step.
void LayoutPass::Record(GameObject& object, std::int32_t parent, const Camera* camera) {
    if (!object.ActiveInHierarchy()) return;
    if (object.HasKind(Component::kViewport)) {
        NoteStep(
            {.object = &object, .rect = nullptr, .parent = parent, .plainRect = false, .viewport = true});
        return LayoutObject(object, FrameOf(parent), camera);
    }
    std::int32_t frameStep = parent;
    if (object.HasKind(Component::kLayout)) {
        auto* rect = object.GetComponent<RectTransform>();
        const bool plainRect = rect && !object.HasKind(Component::kCanvas | Component::kLayoutGroup);
        const Frame frame = LayoutSelf(object, FrameOf(parent), camera);
        frameStep = static_cast<std::int32_t>(plan.size());
        NoteStep({.object = &object,
                  .rect = rect,
                  .parent = parent,
                  .plainRect = plainRect,
                  .viewport = false,
                  .frame = frame});
    }
    for (Transform* child : object.transform.Children()) Record(*child->gameObject, frameStep, camera);
    if (frameStep != parent) plan[frameStep].end = static_cast<std::uint32_t>(plan.size());
}

void LayoutPass::NoteStep(Step step) {
    const auto index = static_cast<std::uint32_t>(plan.size());
    step.end = index + 1;
    if (step.rect) step.rect->planPlace = {.pass = this, .step = index, .plan = planVersion};
    if (!step.plainRect) everyPass.push_back(index);
    if (index % 64 == 0) marked.push_back(0);
    plan.push_back(step);
}

// Steps are laid out in plan order, parents before children; a step marks only steps after it
// (its children, or a layout group's entries), which the scan reaches in the same pass.
bool LayoutPass::Replay(const World& world, const Camera* camera) {
    for (const std::uint32_t step : everyPass) MarkStep(step);
    stepsLastRun = 0;
    for (std::size_t word = 0; word < marked.size(); ++word)
        while (marked[word] != 0) {
            const auto bit = static_cast<std::uint32_t>(std::countr_zero(marked[word]));
            if (!ReplayStep(static_cast<std::uint32_t>(word * 64) + bit, world, camera)) return false;
            marked[word] &= ~(std::uint64_t{1} << bit);  // after the step: its own writes need no second pass
            ++stepsLastRun;
        }
    return true;
}

bool LayoutPass::ReplayStep(std::uint32_t index, const World& world, const Camera* camera) {
    Step& step = plan[index];
    const Frame parent = FrameOf(step.parent);
    if (step.viewport) {
        LayoutObject(*step.object, parent, camera);
        return world.Version() == planVersion;  // false: the scroll view changed the hierarchy
    }
    Frame frame;
    if (step.plainRect) {
        if (!LayoutRect(*step.rect, parent)) return true;  // its inputs stood: so do its size and pivot
        frame = RectFrame(*step.rect);
    } else {
        frame = LayoutSelf(*step.object, parent, camera);
    }
    if (frame == step.frame) return true;
    step.frame = frame;
    MarkChildren(index);
    return true;
}

void LayoutPass::MarkChildren(std::uint32_t step) {
    for (std::uint32_t child = step + 1; child < plan[step].end; child = plan[child].end) MarkStep(child);
}

}  // namespace engine
