#pragma once
// A scrolling viewport: on an object with a RectTransform, it clips what it holds to its rect
// and scrolls its content vertically. The content is a child object (with a RectTransform,
// usually a VerticalLayout) whose children are the entries; the scroll view anchors it to its
// top edge and moves it up by the scroll offset.
//   - Drag with the mouse or a finger: a press that moves less than the click threshold stays a
//     click on the button under it; a longer drag scrolls and clicks nothing. Give the viewport
//     a raycast-target Image (it may be clear) so that presses between entries scroll too.
//   - Fling: a drag let go while moving glides on, slowing by decelerationRate.
//   - Mouse wheel: each notch eases the view by wheelStep.
//   - Past either end the content stretches elastically under the finger and springs back.
//   - A thin scroll bar at the right edge shows while the content moves.
//   - Only entries whose rect meets the viewport are laid out below their own rect and drawn.
// Offsets are canvas units from the top; motion runs on real time, so a paused game still scrolls.
#include <deque>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/ObjectId.h"
#include "engine/Ref.h"

namespace engine {

class Image;
class RectTransform;

class ScrollView : public Behaviour {
public:
    static constexpr unsigned kKind = kViewport;
    using KindOwner = ScrollView;
    ScrollView() { kinds |= kKind; }

    ObjectRef content;                 // a child of the viewport; its children are the entries
    float decelerationRate = 0.135f;   // share of a fling's speed left after one second
    float elasticity = 0.1f;           // seconds the content takes to spring back past an end
    float wheelStep = 160;             // canvas units per wheel notch
    float clickThreshold = 0;          // screen pixels a press may move and stay a click; 0: 1% of the screen height
    Color scrollBarColor = Color::Hex(0x000000, 0.3f);
    float scrollBarWidth = 8;          // canvas units

    float ScrollOffset() const { return offset; }  // canvas units scrolled from the top
    void SetScrollOffset(float value);             // stops any motion; clamped to 0..MaxScrollOffset
    float MaxScrollOffset() const;                 // how far the content reaches below the viewport
    void ScrollIntoView(ObjectRef child);          // at the next layout: the least scroll showing child's entry whole
    bool IsMoving() const;                         // dragged, flinging, easing to a wheel step or springing back
    bool IsDragging() const { return dragging; }
    float Velocity() const { return velocity; }    // canvas units per second, positive towards the end

    void Awake() override;
    void Update() override;

    // --- the pointer dispatch's steps ---
    // The primary pointer went down over the viewport; true when that caught moving content
    // (the press then stops it and clicks nothing).
    bool BeginPress(glm::vec2 screen);
    bool DragTo(glm::vec2 screen);   // true once the press has moved past the click threshold
    void EndPress(glm::vec2 screen); // lets go: a fling when the pointer was moving
    void Wheel(float notches);       // positive notches scroll towards the top

    // --- the layout pass's steps (DrawList) ---
    RectTransform* ContentRect() const;  // the content's rect, when content is a live child of the viewport
    void PlaceContent(RectTransform& contentRect) const;  // anchors it to the top at the scroll offset
    // After the content and its entries have their rects: clamps and resolves ScrollIntoView;
    // true when the offset moved (the content is placed again).
    bool Settle(const RectTransform& viewport, const RectTransform& contentRect);
    void BeginEntries() { shown.clear(); }
    void ShowEntry(ObjectId entry) { shown.push_back(entry); }
    bool ShowsEntry(ObjectId entry) const;  // whether the last layout found entry inside the viewport
    void PlaceScrollBar();

private:
    struct Sample {
        double time;
        float offset;
    };
    float ClickThreshold() const;
    float PixelsPerUnit() const;        // screen pixels per canvas unit at the viewport
    float Bounded(float rawOffset) const;    // a dragged offset, stretched elastically past the ends
    float Unbounded(float shownOffset) const;  // the inverse: the drag offset that shows it
    void StopMotion();
    void Glide(float dt);
    void UpdateScrollBar(float dt);

    float offset = 0;
    float velocity = 0;
    float viewHeight = 0;     // as of the last layout
    float contentHeight = 0;
    bool laidOut = false;
    bool clampNext = false;   // SetScrollOffset or ScrollIntoView asked for an exact place
    ObjectRef intoView;

    bool pressed = false;
    bool dragging = false;
    glm::vec2 pressPoint{0.0f};
    float dragStartY = 0;         // screen y where the drag passed the threshold
    float dragStartRaw = 0;       // the unstretched offset then
    float pixelsPerUnit = 1;
    std::deque<Sample> samples;   // recent drag offsets, for the fling's speed

    bool wheeling = false;
    float wheelTarget = 0;

    Ref<Image> scrollBar;
    float scrollBarAlpha = 0;
    float stillFor = 0;           // seconds since the content last moved
    std::vector<ObjectId> shown;  // entries the last layout found in view
};

}  // namespace engine
