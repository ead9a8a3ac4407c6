/*
 * Scrolls a child rect vertically by keeping one offset from the top, which the pointer, the
 * wheel, the glide and the layout pass all change. BeginPress, DragTo and EndPress turn a press
 * into a drag and perhaps a leftover velocity; Update then carries on the fling, wheel easing or
 * spring while nothing is pressed. PlaceContent puts the content at the offset, and Settle records
 * the heights that the scroll range is computed from. Until the first Settle that range is
 * unknown, so wheel steps are ignored and nothing glides.
 */
#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Time.h"

namespace engine {

namespace {

constexpr double kVelocityWindow = 0.1;  // seconds of drag that set a fling's speed
constexpr double kStillTime = 0.05;      // a finger still for longer before letting go does not fling
constexpr float kMaxSpeed = 12000;       // canvas units per second a fling may start with
constexpr float kRestSpeed = 10;         // a fling slower than this has come to rest
constexpr float kCatchSpeed = 150;       // a press on content moving faster only stops it
constexpr float kSnap = 0.5f;            // canvas units from its end at which a spring settles
constexpr float kSettleSpeed = 60;       // ... when it is also this slow
constexpr float kWheelEase = 0.06f;      // seconds: the time constant of a wheel step's easing
constexpr float kStretch = 0.55f;        // how stiff the elastic pull past an end is

constexpr float kBarInset = 6;           // canvas units between the bar and the viewport's edges
constexpr float kBarMinLength = 48;
constexpr float kBarFadeIn = 0.1f;       // seconds
constexpr float kBarHold = 0.6f;
constexpr float kBarFadeOut = 0.3f;

// A critically damped spring towards target that lands on it without overshooting.
float SpringTowards(float current, float target, float& velocity, float smoothTime, float dt) {
    const float omega = 2 / std::max(smoothTime, 1e-4f);
    const float x = omega * dt;
    // Approximates exp(-x), which keeps the step stable on long frames. With smoothTime 0.1 and dt
    // 0.016, x is 0.32 and decay about 0.726, so content at rest 100 units out moves to about
    // 95.9.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float next = target + (change + temp) * decay;
    // True when the step reached or crossed the target; landing there with no speed prevents
    // swinging to the other side.
    if ((target - current > 0) == (next > target)) {
        next = target;
        velocity = 0;
    }
    return next;
}

}  // namespace

// --- placement ------------------------------------------------------------------------------

float ScrollView::MaxScrollOffset() const { return std::max(0.0f, contentHeight - viewHeight); }

void ScrollView::SetScrollOffset(float value) {
    StopMotion();
    // Before the first layout there is no upper bound to clamp to, so the value is kept and
    // clampNext lets Settle cut it to the range.
    offset = laidOut ? std::clamp(value, 0.0f, MaxScrollOffset()) : std::max(value, 0.0f);
    clampNext = true;
}

void ScrollView::ScrollIntoView(ObjectRef child) {
    StopMotion();
    // Kept until Settle, because the entry's place is known only after layout; a later call
    // replaces an earlier one.
    intoView = child;
}

bool ScrollView::IsMoving() const {
    // Without laidOut, an offset set before the first layout would count as stretched, since the
    // maximum is still 0.
    const bool stretched = laidOut && (offset < 0 || offset > MaxScrollOffset());
    return dragging || wheeling || velocity != 0 || (!pressed && stretched);
}

void ScrollView::StopMotion() {
    velocity = 0;
    wheeling = false;
}

// Past an end, the content follows the finger less and less, never more than a viewport away.
float ScrollView::Bounded(float raw) const {
    const float max = MaxScrollOffset();
    const float view = std::max(viewHeight, 1.0f);
    // With a view of 1000, a pull of 100 past the end shows as about 52, and longer pulls approach
    // 1000 without reaching it.
    auto stretch = [view](float over) { return (1 - 1 / (over * kStretch / view + 1)) * view; };
    if (raw < 0) return -stretch(-raw);
    if (raw > max) return max + stretch(raw - max);
    return raw;
}

float ScrollView::Unbounded(float shown) const {
    const float max = MaxScrollOffset();
    const float view = std::max(viewHeight, 1.0f);
    auto unstretch = [view](float over) {
        // Stays short of a whole viewport, where the division below would be by zero.
        const float kept = std::min(over, view * 0.999f);
        return (view / (view - kept) - 1) * view / kStretch;
    };
    if (shown < 0) return -unstretch(-shown);
    if (shown > max) return max + unstretch(shown - max);
    return shown;
}

// --- the pointer ----------------------------------------------------------------------------

float ScrollView::ClickThreshold() const {
    return clickThreshold > 0 ? clickThreshold : 0.01f * static_cast<float>(Screen::Height());
}

float ScrollView::PixelsPerUnit() const {
    float scale = 1;
    for (const Transform* t = &transform(); t; t = t->Parent()) {
        if (const auto* canvas = t->gameObject->GetComponent<Canvas>();
            canvas && canvas->renderMode == Canvas::Mode::ScreenSpace)
            return scale * canvas->ScaleFactor();
        // Reached only below a screen-space canvas or when there is none, so that canvas's own
        // scale is not multiplied in on top of its ScaleFactor.
        scale *= t->localScale.y;
    }
    return scale;
}

bool ScrollView::BeginPress(glm::vec2 screen) {
    // Read before StopMotion, which clears both values.
    const bool caught = wheeling || std::abs(velocity) > kCatchSpeed;
    StopMotion();
    pressed = true;
    dragging = false;
    pressPoint = screen;
    samples.clear();
    return caught;
}

bool ScrollView::DragTo(glm::vec2 screen) {
    if (!pressed) return false;
    if (!dragging) {
        if (glm::distance(screen, pressPoint) < ClickThreshold()) return false;
        // The drag starts where the threshold was passed, so the content does not jump.
        dragging = true;
        dragStartY = screen.y;
        // Content caught while still stretched goes back to its raw offset first, otherwise
        // Bounded would stretch it a second time.
        dragStartRaw = Unbounded(offset);
        pixelsPerUnit = std::max(PixelsPerUnit(), 1e-6f);
    }
    // Moving to a smaller screen y scrolls towards the end: 30 pixels at 2 pixels per unit add 15
    // units before stretching.
    offset = Bounded(dragStartRaw + (dragStartY - screen.y) / pixelsPerUnit);
    // Only movements are kept: a finger held still leaves the last one ageing.
    if (samples.empty() || samples.back().offset != offset) {
        const double now = Time::RealSinceStart();
        // One sample per clock value, so EndPress does not divide by a zero time span.
        if (!samples.empty() && samples.back().time == now) samples.pop_back();
        // The trimming that follows keeps at least two samples and, where there is one, the newest
        // from before the window. At time 1.00 with samples at 0.85, 0.88, 0.95 and 1.00, it drops
        // 0.85 and measures from 0.88.
        samples.push_back({now, offset});
        while (samples.size() > 2 && samples[1].time <= now - kVelocityWindow) samples.pop_front();
    }
    return true;
}

void ScrollView::EndPress(glm::vec2 screen) {
    // Testing dragging first keeps a release from starting a drag; DragTo then takes in the final
    // position before the speed is measured.
    if (dragging && DragTo(screen) && samples.size() > 1 &&
        Time::RealSinceStart() - samples.back().time <= kStillTime) {
        const Sample& first = samples.front();
        const Sample& last = samples.back();
        velocity = std::clamp(static_cast<float>((last.offset - first.offset) / (last.time - first.time)), -kMaxSpeed,
                              kMaxSpeed);
    }
    pressed = false;
    dragging = false;
    samples.clear();
}

void ScrollView::Wheel(float notches) {
    if (!laidOut || notches == 0) return;
    // Quick notches add up: two steps of 160 towards the end from 0 aim at 320, even if the first
    // is still easing.
    const float from = wheeling ? wheelTarget : offset;
    velocity = 0;
    wheelTarget = std::clamp(from - notches * wheelStep, 0.0f, MaxScrollOffset());
    wheeling = wheelTarget != offset;
}

// --- motion ---------------------------------------------------------------------------------

void ScrollView::Awake() {
    GameObject* bar = GameObject::Create("Scrollbar", &transform());
    auto* rect = bar->AddComponent<RectTransform>();
    // Anchors and pivot share the top right corner, so PlaceScrollBar can give its insets as
    // negative positions.
    rect->SetAnchors(glm::vec2(1));
    rect->SetPivot(glm::vec2(1));
    auto* image = bar->AddComponent<Image>();
    image->shape = Shape::RoundedRect;
    image->raycastTarget = false;
    scrollBar = image;
    bar->SetActive(false);
}

void ScrollView::Update() {
    const float dt = Time::RealDeltaTime();
    // While pressed, the finger alone decides the offset.
    if (!pressed && laidOut) Glide(dt);
    UpdateScrollBar(dt);
}

void ScrollView::Glide(float dt) {
    const float max = MaxScrollOffset();
    if (wheeling) {
        // The exponential makes the easing independent of frame rate: about 63% of the distance is
        // covered in each 0.06 seconds.
        offset += (wheelTarget - offset) * (1 - std::exp(-dt / kWheelEase));
        if (std::abs(wheelTarget - offset) < kSnap) {
            offset = wheelTarget;
            wheeling = false;
        }
    } else if (offset < 0 || offset > max) {
        const float end = offset < 0 ? 0 : max;
        // A fling that crosses an end keeps its velocity here, so it overshoots a little before
        // the spring brings it back.
        offset = SpringTowards(offset, end, velocity, elasticity, dt);
        // Both tests are needed: a fast fling that has just crossed the end is also close to it,
        // and must not stop dead.
        if (std::abs(offset - end) < kSnap && std::abs(velocity) < kSettleSpeed) {
            offset = end;
            velocity = 0;
        }
    } else if (velocity != 0) {
        offset += velocity * dt;
        // Raising to dt gives the same slowdown at any frame rate: at the default rate, 1000 units
        // per second becomes 135 after one second.
        velocity *= std::pow(decelerationRate, dt);
        if (std::abs(velocity) < kRestSpeed) velocity = 0;
    }
}

// --- the layout pass ------------------------------------------------------------------------

RectTransform* ScrollView::ContentRect() const {
    GameObject* object = content.Get();
    if (!object || object->transform.Parent() != &transform() || !object->ActiveSelf()) return nullptr;
    return object->GetComponent<RectTransform>();
}

void ScrollView::PlaceContent(RectTransform& contentRect) const {
    contentRect.SetAnchorMin({contentRect.AnchorMin().x, 1});
    contentRect.SetAnchorMax({contentRect.AnchorMax().x, 1});
    contentRect.SetPivot({contentRect.Pivot().x, 1});
    // With anchor and pivot both at the top, offset 0 lines up the top edges and a positive offset
    // lifts the content.
    contentRect.SetAnchoredPosition({contentRect.AnchoredPosition().x, offset});
}

bool ScrollView::Settle(const RectTransform& viewport, const RectTransform& contentRect) {
    // Heights come first, because every MaxScrollOffset below depends on them.
    viewHeight = viewport.Size().y;
    contentHeight = contentRect.Size().y;
    laidOut = true;
    const float before = offset;
    if (GameObject* target = intoView.Get()) {
        // The entry holding the target, measured from the content's top edge downwards.
        const Transform* entry = &target->transform;
        while (entry && entry->Parent() != &contentRect.transform()) entry = entry->Parent();
        // No entry means the target is not under the content; the request is then dropped without
        // scrolling.
        if (entry) {
            const auto* rect = entry->gameObject->GetComponent<RectTransform>();
            const glm::mat4 m = entry->LocalMatrix();
            const float a = (m * glm::vec4(0, rect ? rect->RectMin().y : 0, 0, 1)).y;
            const float b = (m * glm::vec4(0, rect ? rect->RectMax().y : 0, 0, 1)).y;
            const float top = contentRect.RectMax().y - std::max(a, b);
            const float bottom = contentRect.RectMax().y - std::min(a, b);
            if (bottom > offset + viewHeight) offset = bottom - viewHeight;
            // Tested last so that an entry taller than the view shows its top. With a view of 600
            // at offset 0, an entry from 100 to 1000 first gives 400, then 100.
            if (top < offset) offset = top;
        }
        intoView = {};
        clampNext = true;
    }
    // Done only on request, since clamping at each layout would cancel the elastic stretch.
    if (clampNext) offset = std::clamp(offset, 0.0f, MaxScrollOffset());
    clampNext = false;
    // The content may have shrunk since the wheel step, leaving the old target past the end.
    if (wheeling) wheelTarget = std::clamp(wheelTarget, 0.0f, MaxScrollOffset());
    return offset != before;
}

bool ScrollView::ShowsEntry(ObjectId entry) const {
    return std::find(shown.begin(), shown.end(), entry) != shown.end();
}

void ScrollView::PlaceScrollBar() {
    Image* image = scrollBar.Get();
    if (!image) return;
    const float max = MaxScrollOffset();
    const bool visible = max > 0 && scrollBarAlpha > 0;
    if (image->gameObject->ActiveSelf() != visible) image->gameObject->SetActive(visible);
    if (!visible) return;
    const float over = offset < 0 ? -offset : std::max(offset - max, 0.0f);
    const float track = viewHeight - 2 * kBarInset;
    // A view of 600 over content of 2400 gives a track of 588 and a bar of 147. Stretching past an
    // end shortens it by the same amount, down to half the minimum length.
    const float length =
        std::max(std::max(kBarMinLength, track * viewHeight / std::max(contentHeight, 1.0f)) - over, kBarMinLength / 2);
    // The return above guarantees that max is greater than zero here.
    const float along = std::clamp(offset / max, 0.0f, 1.0f);
    auto* rect = image->gameObject->GetComponent<RectTransform>();
    rect->SetSizeDelta({scrollBarWidth, length});
    rect->SetAnchoredPosition({-kBarInset, -kBarInset - (track - length) * along});
    image->cornerRadius = scrollBarWidth / 2;
    image->color = scrollBarColor.WithAlpha(scrollBarColor.a * scrollBarAlpha);
}

void ScrollView::UpdateScrollBar(float dt) {
    if (IsMoving()) {
        stillFor = 0;
        scrollBarAlpha = std::min(1.0f, scrollBarAlpha + dt / kBarFadeIn);
    } else {
        stillFor += dt;
        // The bar holds for 0.6 seconds after motion stops, then takes 0.3 to fade from full; at
        // zero PlaceScrollBar deactivates it.
        if (stillFor > kBarHold) scrollBarAlpha = std::max(0.0f, scrollBarAlpha - dt / kBarFadeOut);
    }
}

}  // namespace engine
