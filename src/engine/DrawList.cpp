#include "engine/DrawList.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LineRenderer.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/World.h"

namespace engine {

// --- layout ---------------------------------------------------------------------------------

namespace {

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

void LayoutObject(GameObject& object, glm::vec2 parentSize, glm::vec2 parentPivot, bool inRect, const Camera* camera) {
    if (!object.ActiveInHierarchy()) return;
    const bool laidOut = object.HasKind(Component::kLayout);
    auto* canvas = laidOut ? object.GetComponent<Canvas>() : nullptr;
    auto* rect = laidOut ? object.GetComponent<RectTransform>() : nullptr;
    if (canvas && canvas->renderMode == Canvas::Mode::ScreenSpace) {
        PlaceCanvas(object.transform, *canvas, camera);
        parentSize = canvas->Size();
        parentPivot = glm::vec2(0.5f);
        inRect = true;
    } else if (rect) {
        rect->Layout(inRect ? parentSize : glm::vec2(0.0f), parentPivot);
        parentSize = rect->Size();
        parentPivot = rect->pivot;
        inRect = true;
    }
    for (Transform* child : object.transform.Children())
        LayoutObject(*child->gameObject, parentSize, parentPivot, inRect, camera);
}

}  // namespace

void DrawList::Layout(World& world) {
    const Camera* camera = Camera::Main();
    for (GameObject* root : world.Roots()) LayoutObject(*root, glm::vec2(0.0f), glm::vec2(0.5f), false, camera);
}

// --- building -------------------------------------------------------------------------------

namespace {

struct Context {
    float alpha = 1;
    bool interactable = true;
    bool blocksPointer = true;
    const Canvas* canvas = nullptr;   // the screen-space canvas above, if any
    std::size_t batch = 0;            // its batch in the builder
    glm::mat4 canvasToScreen{1.0f};   // the canvas root's local units to pixels
    glm::mat4 rootFromWorld{1.0f};    // world to the canvas root's local units
};

struct CanvasBatch {
    int sortingOrder;
    std::vector<DrawItem> items;
};

struct Builder {
    glm::mat4 worldToScreen{1.0f};
    bool hasCamera = false;
    std::vector<DrawItem> world;
    std::vector<CanvasBatch> canvases;

    void Visit(const GameObject& object, Context ctx) {
        if (!object.ActiveInHierarchy()) return;
        if (const auto* group = object.HasKind(Component::kCanvasGroup) ? object.GetComponent<CanvasGroup>() : nullptr) {
            ctx.alpha *= group->alpha;
            ctx.interactable = ctx.interactable && group->interactable;
            ctx.blocksPointer = ctx.blocksPointer && group->blocksPointer;
        }
        const auto* canvas = object.HasKind(Component::kLayout) ? object.GetComponent<Canvas>() : nullptr;
        if (canvas && canvas->renderMode == Canvas::Mode::ScreenSpace) {
            const float scale = canvas->ScaleFactor();
            ctx.canvas = canvas;
            ctx.canvasToScreen = glm::mat4(1.0f);
            ctx.canvasToScreen[0][0] = scale;
            ctx.canvasToScreen[1][1] = -scale;
            ctx.canvasToScreen[3][0] = Screen::Width() / 2.0f;
            ctx.canvasToScreen[3][1] = Screen::Height() / 2.0f;
            ctx.rootFromWorld = glm::inverse(object.transform.LocalToWorld());
            ctx.batch = canvases.size();
            canvases.push_back({canvas->sortingOrder, {}});
        }
        for (const auto& component : object.Components())
            if (const auto* graphic = dynamic_cast<const Graphic*>(component.get())) Add(*graphic, object, ctx);
        for (const Transform* child : object.transform.Children()) Visit(*child->gameObject, ctx);
    }

    void Add(const Graphic& graphic, const GameObject& object, const Context& ctx) {
        if (!ctx.canvas && !hasCamera) return;  // world graphics need a camera
        DrawItem item{.graphic = &graphic, .alpha = ctx.alpha, .interface = ctx.canvas != nullptr,
                      .interactable = ctx.interactable, .blocksPointer = ctx.blocksPointer};
        const glm::mat4 local = object.transform.LocalToWorld();
        item.toScreen = ctx.canvas ? ctx.canvasToScreen * ctx.rootFromWorld * local : worldToScreen * local;
        const auto* rect = object.GetComponent<RectTransform>();
        if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(&graphic)) {
            item.rectMin = -sprite->size / 2.0f;
            item.rectMax = sprite->size / 2.0f;
        } else if (const auto* text = dynamic_cast<const Text*>(&graphic); text && !rect) {
            item.rectMin = -text->size / 2.0f;
            item.rectMax = text->size / 2.0f;
        } else if (dynamic_cast<const LineRenderer*>(&graphic)) {
            item.toScreen = ctx.canvas ? ctx.canvasToScreen * ctx.rootFromWorld : worldToScreen;
        } else if (rect) {
            item.rectMin = rect->RectMin();
            item.rectMax = rect->RectMax();
        } else {
            item.rectMin = glm::vec2(-50.0f);
            item.rectMax = glm::vec2(50.0f);
        }
        item.pixelsPerUnit = glm::length(glm::vec2(item.toScreen[0]));
        (ctx.canvas ? canvases[ctx.batch].items : world).push_back(item);
    }
};

}  // namespace

std::vector<DrawItem> DrawList::Build(World& world, const Camera* camera) {
    Builder builder;
    if (camera) {
        builder.worldToScreen = camera->WorldToScreen();
        builder.hasCamera = true;
    }
    for (const GameObject* root : world.Roots()) builder.Visit(*root, Context{});
    std::stable_sort(builder.world.begin(), builder.world.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.graphic->sortingOrder < b.graphic->sortingOrder;
    });
    std::stable_sort(builder.canvases.begin(), builder.canvases.end(),
                     [](const CanvasBatch& a, const CanvasBatch& b) { return a.sortingOrder < b.sortingOrder; });
    std::vector<DrawItem> items = std::move(builder.world);
    for (CanvasBatch& batch : builder.canvases) items.insert(items.end(), batch.items.begin(), batch.items.end());
    return items;
}

// Works in the screen plane only, so a depth axis flattened to zero does not matter.
bool DrawItem::Contains(glm::vec2 screen) const {
    const glm::mat2 axes{glm::vec2(toScreen[0]), glm::vec2(toScreen[1])};
    if (glm::determinant(axes) == 0) return false;
    const glm::vec2 local = glm::inverse(axes) * (screen - glm::vec2(toScreen[3]));
    return local.x >= rectMin.x && local.x <= rectMax.x && local.y >= rectMin.y && local.y <= rectMax.y;
}

}  // namespace engine
