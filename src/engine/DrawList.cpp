/*
 * Walks the object hierarchy from each world root and turns every visible graphic into a DrawItem
 * whose matrix leads to screen pixels. Inherited state (opacity, input flags, clip, canvas
 * mapping) travels down in a Context passed by value, so siblings cannot affect one another.
 * Results gather in the Builder, either in the world list or in the batch of the nearest
 * screen-space canvas. Build then sorts both and joins them into one list, whose items answer
 * opacity and hit questions. Matrices and rects are read as they stand, so layout has to run
 * first.
 */
#include "engine/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LineRenderer.h"
#include "engine/RectTransform.h"
#include "engine/ScrollView.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/World.h"

namespace engine {

void DrawList::Layout(World& world) { world.Layout().Run(world); }

// --- building -------------------------------------------------------------------------------

namespace {

struct Context {
    float alpha = 1;
    bool interactable = true;
    bool blocksPointer = true;
    bool clipped = false;
    glm::vec2 clipMin{0.0f}, clipMax{0.0f};  // pixels, when clipped
    const Canvas* canvas = nullptr;   // the screen-space canvas above, if any
    // An index rather than a pointer, because a canvas found deeper in the walk grows the vector
    // and may move its batches.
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

    glm::mat4 ToScreen(const GameObject& object, const Context& ctx) const {
        const glm::mat4 local = object.transform.LocalToWorld();
        // Read from right to left: object to world, world to canvas root, canvas root to pixels.
        // The root's own world transform cancels out, so where a canvas sits in the world does not
        // change its pixels.
        return ctx.canvas ? ctx.canvasToScreen * ctx.rootFromWorld * local : worldToScreen * local;
    }

    // A scroll view clips what lies below it to its rect on screen (within any outer clip).
    static void Clip(Context& ctx, const glm::mat4& toScreen, const RectTransform& rect) {
        const glm::vec2 a(toScreen * glm::vec4(rect.RectMin(), 0, 1));
        const glm::vec2 b(toScreen * glm::vec4(rect.RectMax(), 0, 1));
        // The canvas mapping flips y, so the rect's lower corner lands at the larger pixel y; the
        // corners are sorted again here.
        glm::vec2 low = glm::min(a, b), high = glm::max(a, b);
        if (ctx.clipped) {
            low = glm::max(low, ctx.clipMin);
            // Keeps high from falling below low when the rects do not meet. With an outer x range
            // of 0..100 and an inner one of 150..200, low is 150 and high becomes 150: an empty
            // clip that Contains rejects everywhere.
            high = glm::max(glm::min(high, ctx.clipMax), low);
        }
        ctx.clipped = true;
        ctx.clipMin = low;
        ctx.clipMax = high;
    }

    // entriesOf: the scroll view whose content this object is; only the entries it shows are visited.
    // An object destroyed this frame is gone from the player's view already: a list rebuilt in
    // one frame shows only its new entries.
    void Visit(const GameObject& object, Context ctx, const ScrollView* entriesOf = nullptr) {
        // Returning here leaves out the whole subtree, not just this object.
        if (!object.ActiveInHierarchy() || object.IsDestroying()) return;
        if (const auto* group = object.HasKind(Component::kCanvasGroup) ? object.GetComponent<CanvasGroup>() : nullptr) {
            // Nested groups multiply: 0.5 inside 0.5 gives 0.25. An inner group cannot turn back
            // on what an outer one has refused.
            ctx.alpha *= group->alpha;
            ctx.interactable = ctx.interactable && group->interactable;
            ctx.blocksPointer = ctx.blocksPointer && group->blocksPointer;
        }
        const auto* canvas = object.HasKind(Component::kLayout) ? object.GetComponent<Canvas>() : nullptr;
        // A screen-space canvas nested in another gets its own mapping and its own batch, placed
        // by its own sorting order, but still inherits the opacity, flags and clip from above.
        if (canvas && canvas->renderMode == Canvas::Mode::ScreenSpace) {
            const float scale = canvas->ScaleFactor();
            ctx.canvas = canvas;
            // Canvas units have their origin mid-screen with y up, pixels have theirs at the top
            // left with y down. On a 1920x1080 screen at scale 2, the canvas point (100, 50) lands
            // on pixel (960 + 200, 540 - 100) = (1160, 440).
            ctx.canvasToScreen = glm::mat4(1.0f);
            ctx.canvasToScreen[0][0] = scale;
            ctx.canvasToScreen[1][1] = -scale;
            ctx.canvasToScreen[3][0] = Screen::Width() / 2.0f;
            ctx.canvasToScreen[3][1] = Screen::Height() / 2.0f;
            ctx.rootFromWorld = glm::inverse(object.transform.LocalToWorld());
            ctx.batch = canvases.size();
            canvases.push_back({canvas->sortingOrder, {}});
        }
        const ScrollView* scroll = object.HasKind(Component::kViewport) ? object.GetComponent<ScrollView>() : nullptr;
        const auto* viewRect = scroll ? object.GetComponent<RectTransform>() : nullptr;
        // Done before the object's own graphics are added, so the clip applies to them as well as
        // to its children. Without a canvas or camera there is no mapping to pixels to clip with.
        if (viewRect && (ctx.canvas || hasCamera)) Clip(ctx, ToScreen(object, ctx), *viewRect);
        // Own graphics go in before the children's, which puts the children on top when sorting
        // orders are equal or within a canvas.
        if (object.HasKind(Component::kGraphic))
            for (const auto& component : object.Components())
                if (const auto* graphic = ComponentCast<Graphic>(component.get())) Add(*graphic, object, ctx);
        const RectTransform* contentRect = viewRect ? scroll->ContentRect() : nullptr;
        const GameObject* content = contentRect ? contentRect->gameObject : nullptr;
        for (const Transform* child : object.transform.Children()) {
            const GameObject& next = *child->gameObject;
            if (entriesOf && !entriesOf->ShowsEntry(next.Id())) continue;
            // The entry filter reaches one level only: it tests the direct children of the
            // content, and everything below a shown entry is visited unfiltered. The content is
            // recognised only as a direct child of the scroll view's object.
            Visit(next, ctx, &next == content ? scroll : nullptr);
        }
    }

    void Add(const Graphic& graphic, const GameObject& object, const Context& ctx) {
        if (!ctx.canvas && !hasCamera) return;  // world graphics need a camera
        DrawItem item{.graphic = &graphic, .alpha = ctx.alpha, .interface = ctx.canvas != nullptr,
                      .interactable = ctx.interactable, .blocksPointer = ctx.blocksPointer,
                      .clipped = ctx.clipped, .clipMin = ctx.clipMin, .clipMax = ctx.clipMax};
        item.toScreen = ToScreen(object, ctx);
        const auto* rect = object.GetComponent<RectTransform>();
        // The order of these cases matters: a sprite uses its own size, centred on the object,
        // even when there is a RectTransform, while a text does so only without one.
        if (const auto* sprite = ComponentCast<SpriteRenderer>(&graphic)) {
            item.rectMin = -sprite->size / 2.0f;
            item.rectMax = sprite->size / 2.0f;
        } else if (const auto* text = ComponentCast<Text>(&graphic); text && !rect) {
            item.rectMin = -text->size / 2.0f;
            item.rectMax = text->size / 2.0f;
        } else if (ComponentCast<LineRenderer>(&graphic)) {
            // Replaces the matrix set above: the object's own transform is left out, so the points
            // are taken to be in world units already.
            item.toScreen = ctx.canvas ? ctx.canvasToScreen * ctx.rootFromWorld : worldToScreen;
        } else if (rect) {
            item.rectMin = rect->RectMin();
            item.rectMax = rect->RectMax();
        } else {
            item.rectMin = glm::vec2(-50.0f);
            item.rectMax = glm::vec2(50.0f);
        }
        // The length of the mapped x axis, which rotation leaves unchanged. Only x is measured, so
        // a different scale along y does not show here.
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
    // The sort has to be stable, since the order of the walk is what settles equal sorting orders.
    std::stable_sort(builder.world.begin(), builder.world.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.graphic->sortingOrder < b.graphic->sortingOrder;
    });
    // Whole batches move, so a graphic's own sortingOrder plays no part inside a canvas. Sorting
    // must wait until the walk is over, because Context::batch indexes this vector.
    std::stable_sort(builder.canvases.begin(), builder.canvases.end(),
                     [](const CanvasBatch& a, const CanvasBatch& b) { return a.sortingOrder < b.sortingOrder; });
    std::vector<DrawItem> items = std::move(builder.world);
    for (CanvasBatch& batch : builder.canvases) items.insert(items.end(), batch.items.begin(), batch.items.end());
    return items;
}

float DrawItem::Opacity() const { return alpha * graphic->color.a; }

// The threshold is half a step of an 8-bit alpha: 0.001 gives 0.255 and is hidden, 0.002 gives
// 0.51 and shows.
bool DrawItem::Shows() const { return Opacity() * 255 >= 0.5f; }

// Works in the screen plane only, so a depth axis flattened to zero does not matter.
bool DrawItem::Contains(glm::vec2 screen) const {
    // The upper edges are excluded, so an empty clip contains no pixel.
    if (clipped && (screen.x < clipMin.x || screen.y < clipMin.y || screen.x >= clipMax.x || screen.y >= clipMax.y))
        return false;
    const glm::mat2 axes{glm::vec2(toScreen[0]), glm::vec2(toScreen[1])};
    // An object scaled to zero along an axis has no inverse and cannot be hit.
    if (glm::determinant(axes) == 0) return false;
    const glm::vec2 local = glm::inverse(axes) * (screen - glm::vec2(toScreen[3]));
    return local.x >= rectMin.x && local.x <= rectMax.x && local.y >= rectMin.y && local.y <= rectMax.y;
}

}  // namespace engine
