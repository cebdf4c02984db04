/*
 * Moves a content rectangle behind a view by dragging, wheel, scroll bars or code, and lets it
 * coast or spring back. OnLateUpdate brings the layout up to date, coasts or takes up the speed of
 * the drag, then updates the bars and reports a change. Measure gives both rectangles in the
 * viewport's space, and Overshoot the correction that brings the content back to its edge;
 * dragging, wheel and coasting build on these. Bars and view drive each other, and updatingBars
 * breaks that circle.
 */
#include "engine/ui/controls/scroll_view.h"

#include <cmath>

#include "engine/object/log.h"
#include "engine/render/camera.h"
#include "engine/time/clock.h"
#include "engine/ui/controls/scroll_bar.h"
#include "engine/ui/layout/layout.h"

namespace engine {
namespace {

/// Distances below this, in units, are rounding.
constexpr float kNegligible = 0.01f;
/// Below this many units a second, it stops.
constexpr float kLeastSpeed = 1;
/// How much of a drag beyond the edge is followed at first.
constexpr float kRubberGive = 0.55f;
/// How quickly the velocity takes on that of the drag, in shares a second.
constexpr float kVelocityResponse = 10;

/// How far it follows a pull beyond its edge: ever less, and never as far as the view is long.
float Stretched(float pull, float viewSize) {
    // A pull of 100 in a view of 200 is followed for 200 * (1 - 1 / 1.275), about 43. A view
    // without length gives 0 instead of a division by zero.
    if (!(viewSize > 0)) return 0;
    return Math::Sign(pull) * viewSize * (1 - 1 / (std::abs(pull) * kRubberGive / viewSize + 1));
}

float HiddenLength(Rect view, Rect content, int32_t axis) {
    const float hidden = content.Size()[axis] - view.Size()[axis];
    return hidden > kNegligible ? hidden : 0;
}

float PositionAlong(Rect view, Rect content, int32_t axis) {
    const float passed = view.Min()[axis] - content.Min()[axis];
    const float hidden = HiddenLength(view, content, axis);
    // With a view from 0 to 100 and a content from -50 to 250, 50 of the 200 hidden units have
    // passed, so the position is 0.25. It leaves the range 0 to 1 when the content overshoots.
    return hidden > 0 ? passed / hidden : passed > kNegligible ? 1 : 0;
}

}  // namespace

void ScrollView::SetContent(Ref<UiTransform> rect) {
    content = std::move(rect);
}

Ref<UiTransform> ScrollView::Viewport() const {
    return viewport ? viewport : GetUiTransform();
}

void ScrollView::SetViewport(Ref<UiTransform> rect) {
    viewport = std::move(rect);
}

Ref<ScrollBar> ScrollView::HorizontalBar() const {
    return horizontalBar;
}

void ScrollView::SetHorizontalBar(Ref<ScrollBar> bar) {
    ListenToBars(false);
    horizontalBar = std::move(bar);
    ListenToBars(IsActiveAndEnabled());
}

Ref<ScrollBar> ScrollView::VerticalBar() const {
    return verticalBar;
}

void ScrollView::SetVerticalBar(Ref<ScrollBar> bar) {
    ListenToBars(false);
    verticalBar = std::move(bar);
    ListenToBars(IsActiveAndEnabled());
}

// The setters take both bars off and put them back only on an enabled view, so a bar is not
// listened to twice. This needs -= to match a new Bind with the one added before.
void ScrollView::ListenToBars(bool listen) {
    const auto follow = [=](const Ref<ScrollBar>& bar, const Delegate<void(float)>& scroll) {
        if (bar) listen ? bar->onValueChanged += scroll : bar->onValueChanged -= scroll;
    };
    follow(horizontalBar, Bind(this, &ScrollView::SetHorizontalNormalizedPosition));
    follow(verticalBar, Bind(this, &ScrollView::SetVerticalNormalizedPosition));
}

bool ScrollView::CanScroll() const {
    return IsActiveAndEnabled() && content;
}

// A content that is smaller than the view is padded about its pivot, which therefore decides where it rests.
ScrollView::Extents ScrollView::Measure() const {
    const Ref<UiTransform> window = Viewport();
    const Rect view = window->GetRect();
    if (!content) return {view, view};
    const Rect actual = content->RectIn(window);
    const Vec2 lacking = Vec2::Max(view.Size() - actual.Size(), Vec2::Zero());
    // A content 60 high in a view of 100 lacks 40: with its pivot at the top the 40 goes below it,
    // with the pivot in the middle 20 goes on either side.
    return {view, {actual.Min() - lacking * content->Pivot(), actual.Size() + lacking}};
}

Vec2 ScrollView::Overshoot(const Extents& extents, Vec2 shift) const {
    Vec2 back;
    for (int32_t axis : {0, 1}) {
        if (movement == ScrollMovement::Unrestricted || !Scrolls(axis)) continue;
        const float gapBelow = extents.content.Min()[axis] + shift[axis] - extents.view.Min()[axis];
        const float gapAbove = extents.view.Max()[axis] - extents.content.Max()[axis] - shift[axis];
        // Measure makes the content at least as long as the view, so only one of the gaps can be
        // open at a time. A content that would start 20 above the view's lower edge gives -20.
        back[axis] = gapBelow > kNegligible ? -gapBelow : gapAbove > kNegligible ? gapAbove : 0;
    }
    return back;
}

Vec2 ScrollView::NormalizedPosition() {
    const auto [view, whole] = Measure();
    return {PositionAlong(view, whole, 0), PositionAlong(view, whole, 1)};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    ScrollTo(0, position.x);
    ScrollTo(1, position.y);
}

float ScrollView::HorizontalNormalizedPosition() {
    return NormalizedPosition().x;
}

void ScrollView::SetHorizontalNormalizedPosition(float position) {
    ScrollTo(0, position);
}

float ScrollView::VerticalNormalizedPosition() {
    return NormalizedPosition().y;
}

void ScrollView::SetVerticalNormalizedPosition(float position) {
    ScrollTo(1, position);
}

void ScrollView::ScrollTo(int32_t axis, float position) {
    if (updatingBars || !content || !std::isfinite(position)) return;
    // Items that have only just been added count too.
    Layout::RebuildDirty();
    const auto [view, whole] = Measure();
    // The content's lower edge belongs below the view's by the hidden part that has passed: at
    // 0.25 of 200 hidden units that is -50, so a content at -80 moves by 30. The position is not
    // clamped.
    const float shift = view.Min()[axis] - position * HiddenLength(view, whole, axis) - whole.Min()[axis];
    if (std::abs(shift) <= kNegligible) return;
    Vec2 moved = content->AnchoredPosition();
    moved[axis] += shift;
    content->SetAnchoredPosition(moved);
    // Otherwise coasting would carry the content away from the position just set.
    velocity[axis] = 0;
}

void ScrollView::SetContentAnchoredPosition(Vec2 position) {
    if (!content) return;
    const Vec2 now = content->AnchoredPosition();
    content->SetAnchoredPosition({horizontal ? position.x : now.x, vertical ? position.y : now.y});
}

void ScrollView::StopMovement() {
    velocity = Vec2::Zero();
}

void ScrollView::OnInitializePotentialDrag(Ref<PointerEvent> event) {
    if (event->button == MouseButton::Left) velocity = Vec2::Zero();
}

void ScrollView::OnBeginDrag(Ref<PointerEvent> event) {
    if (event->button != MouseButton::Left || !CanScroll()) return;
    // OnDrag starts from these two points rather than from the last event, so rounding and
    // clamping do not add up.
    dragStartPointer = Viewport()->ScreenToLocal(event->position, event->PressCamera()).value_or(Vec2::Zero());
    dragStartContent = content->AnchoredPosition();
    dragPointerId = event->pointerId;
    dragging = true;
}

void ScrollView::OnDrag(Ref<PointerEvent> event) {
    if (!dragging || event->pointerId != dragPointerId || !CanScroll()) return;
    const std::optional<Vec2> pointer = Viewport()->ScreenToLocal(event->position, event->PressCamera());
    if (!pointer) return;

    const Extents extents = Measure();
    Vec2 position = dragStartContent + *pointer - dragStartPointer;
    const Vec2 back = Overshoot(extents, position - content->AnchoredPosition());
    position += back;
    if (movement == ScrollMovement::Elastic) {
        // The correction points inwards, so taking away its stretched length leaves the content
        // that far beyond the edge it was just put on.
        position -= {Stretched(back.x, extents.view.width), Stretched(back.y, extents.view.height)};
    }
    SetContentAnchoredPosition(position);
}

void ScrollView::OnEndDrag(Ref<PointerEvent> event) {
    if (event->pointerId == dragPointerId) dragging = false;
}

void ScrollView::OnScroll(Ref<PointerEvent> event) {
    if (!CanScroll()) return;
    Vec2 notches{event->scrollDelta.x, -event->scrollDelta.y};
    // A view with one axis takes either wheel.
    if (horizontal != vertical) {
        // One notch toward the user is 1 in notches.y, which moves a column's content up. In a row
        // it becomes -1 and moves the content left.
        const float larger = std::abs(notches.x) > std::abs(notches.y) ? notches.x : notches.y;
        // Toward the user leads on, which in a row is to the right.
        notches = horizontal ? Vec2(larger == notches.x ? larger : -larger, 0) : Vec2(0, larger);
    }
    const Vec2 shift = notches * scrollSensitivity;
    const Vec2 back = movement == ScrollMovement::Clamped ? Overshoot(Measure(), shift) : Vec2::Zero();
    SetContentAnchoredPosition(content->AnchoredPosition() + shift + back);
}

void ScrollView::Coast(float seconds) {
    const Extents extents = Measure();
    const Vec2 back = Overshoot(extents, Vec2::Zero());
    if (back == Vec2::Zero() && velocity == Vec2::Zero()) return;

    const Vec2 start = content->AnchoredPosition();
    Vec2 position = start;
    for (int32_t axis : {0, 1}) {
        float& speed = velocity[axis];
        if (movement == ScrollMovement::Elastic && back[axis] != 0) {
            const float rest = start[axis] + back[axis];
            position[axis] = Math::SmoothTowards(start[axis], rest, speed, elasticity, seconds);
            if (std::abs(speed) < kLeastSpeed && std::abs(rest - position[axis]) < kLeastSpeed) {
                position[axis] = rest;
                speed = 0;
            }
        } else {
            // Raising the rate to the elapsed seconds makes the slowdown independent of the frame
            // rate: a rate of 0.25 halves the speed in 0.5 seconds, in one frame or in many.
            speed = inertia && Scrolls(axis) ? speed * std::pow(Math::Clamp01(decelerationRate), seconds) : 0;
            if (!(std::abs(speed) >= kLeastSpeed)) speed = 0;
            position[axis] += speed * seconds;
        }
    }
    if (movement == ScrollMovement::Clamped) {
        const Vec2 stop = Overshoot(extents, position - start);
        position += stop;
        velocity = {stop.x == 0 ? velocity.x : 0, stop.y == 0 ? velocity.y : 0};
    }
    SetContentAnchoredPosition(position);
}

void ScrollView::OnLateUpdate() {
    if (!content) return;
    Layout::RebuildDirty();
    if (const float seconds = Clock::UnscaledDeltaTime(); seconds > 0 && content) {
        if (!dragging) {
            Coast(seconds);
        } else if (inertia) {
            const Vec2 dragged = (content->AnchoredPosition() - previousPosition) / seconds;
            // The velocity takes on the drag's by a share each frame, 0.2 at 0.02 seconds, so
            // Coast starts from a smoothed speed on release.
            velocity = Vec2::Lerp(velocity, dragged, seconds * kVelocityResponse);
        }
    }
    if (!content) return;

    previousPosition = content->AnchoredPosition();
    const Extents extents = Measure();
    UpdateBars(extents);
    // The new extents are stored before the callback runs, so a change made inside it is noticed
    // in the next frame.
    if (std::exchange(previousExtents, extents) != extents) onValueChanged(NormalizedPosition());
}

void ScrollView::UpdateBars(const Extents& extents) {
    const auto& [view, whole] = extents;
    const Vec2 back = Overshoot(extents, Vec2::Zero());
    for (int32_t axis : {0, 1}) {
        const Ref<ScrollBar> bar = axis == 0 ? horizontalBar : verticalBar;
        if (!bar) continue;
        const Ref<SceneObject> object = bar->GetSceneObject();
        const bool needed = HiddenLength(view, whole, axis) > 0;
        if (autoHideBars && object->IsActive() != needed) object->SetActive(needed);

        const float length = whole.Size()[axis];
        // The handle shrinks while the content overshoots: a view of 100 on a content of 400 gives
        // 0.25, and 20 beyond the edge (100 - 20) / 400 = 0.2.
        bar->SetHandleSize(length > 0 ? (view.Size()[axis] - std::abs(back[axis])) / length : 1);
        // SetValue reaches ScrollTo through the bar's delegate. The flag makes ScrollTo ignore
        // that call, and it must be cleared afterwards, or later calls would be ignored too.
        updatingBars = true;
        Guarded([&] { bar->SetValue(PositionAlong(view, whole, axis)); });
        updatingBars = false;
    }
}

void ScrollView::OnEnable() {
    ListenToBars(true);
}

void ScrollView::OnDisable() {
    ListenToBars(false);
    // Left set, the flag would keep the content from coasting after the view is enabled again.
    dragging = false;
    velocity = Vec2::Zero();
}

void ScrollView::OnDestroy() {
    onValueChanged = nullptr;
}

}  // namespace engine
