// How the content of a pooled scroll list moves: drags, the wheel, inertia, the elastic edges, snapping onto a marker,
// scrolling to a data index, the normalized position, the scroll bars and the answers to the layout passes.

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/log/qv_log.h"
#include "core/runtime/timing_mgr.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/controls/scroll_bar.h"
#include "engine/ui/events/ui_event.h"
#include "ui/lists/better_scroll_v2.h"
#include "ui/lists/better_scroll_v2_item.h"
#include "ui/lists/layout_logic.h"

namespace ZR {
namespace {

using QVClient::QVLog;
using QVClient::TimingMgr;

/// Offsets up to this count as covering the view.
constexpr float kRestOffset = 0.001f;
/// Speeds below this many units a second count as rest.
constexpr float kRestSpeed = 1;
/// The least move of the content that counts as one.
constexpr float kLeastMove = 0.00001f;
/// A normalized position is written only when it moves the content by more than this.
constexpr float kLeastNormalizedMove = 0.01f;
/// How far inside the view's edge the end of the data may lie and still count as in view, when scrolling to a cell.
constexpr float kEdgeTolerance = 0.01f;
/// How much more slowly the content springs back in a frame in which the wheel moved it.
constexpr float kWheelElasticityFactor = 3;
/// How quickly the velocity of a drag follows the pointer.
constexpr float kDragVelocityBlend = 10;
// The larger it is, the further the content follows a drag past its edge.
constexpr float kRubberStiffness = 0.55f;

// The position and the speed after one step; the caller stores the speed and passes it to the next
// step.
struct Damped {
    float value;
    float speed;
};

/// A critically damped spring's step towards the target.
Damped Damp(float current, float target, float speed, float smoothTime, float maxSpeed, float dt) {
    // Keeps omega finite when the elasticity is 0; the spring then reaches its target almost at
    // once.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    // Limits how far the spring seems stretched, and so its speed. The callers here pass infinity,
    // which leaves the distance as it is.
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float temp = (speed + omega * change) * dt;
    float newSpeed = (speed - omega * temp) * e;
    float value = (current - change) + (change + temp) * e;
    // True when the step reached or passed the target, from below or from above. The value is then
    // set on the target and the speed dropped, so the content does not swing around the edge.
    if ((target - current > 0) == (value > target)) {
        value = target;
        newSpeed = 0;
    }
    return {value, newSpeed};
}

// Turns an overshoot into a softer one that grows ever more slowly and stays below the view's
// size. With a view of 100, an overshoot of 100 gives (1 - 1 / 1.55) * 100, about 35. The sign is
// kept, and 0 gives 0.
float RubberDelta(float overStretching, float viewSize) {
    const float sign = overStretching > 0 ? 1.f : overStretching < 0 ? -1.f : 0.f;
    return (1 - 1 / (std::abs(overStretching) * kRubberStiffness / viewSize + 1)) * viewSize * sign;
}

/// The correction that brings the body, moved by delta, back to cover the frame; the top and left edges win.
Vec2 EdgeOffset(engine::Rect frame, engine::Rect body, Vec2 delta, bool horizontal, bool vertical) {
    Vec2 offset;
    const Vec2 min = body.Min() + delta;
    const Vec2 max = body.Max() + delta;
    if (horizontal) {
        // A frame from 0 to 100 and a body from 20 to 150 give -20, which closes the gap on the
        // left. The right edge is looked at only when the left one leaves no gap.
        if (min.x > frame.Min().x) {
            offset.x = frame.Min().x - min.x;
        } else if (max.x < frame.Max().x) {
            offset.x = frame.Max().x - max.x;
        }
    }
    if (vertical) {
        // Y grows upwards, so the top edge is the maximum and is tested first.
        if (max.y < frame.Max().y) {
            offset.y = frame.Max().y - max.y;
        } else if (min.y > frame.Min().y) {
            offset.y = frame.Min().y - min.y;
        }
    }
    return offset;
}

int32_t CeilDiv(int32_t value, int32_t by) {
    // A part-filled last line counts as a whole one: 7 items at 3 a line make 3 lines.
    return static_cast<int32_t>(std::ceil(static_cast<float>(value) / static_cast<float>(by)));
}

bool IsPrimary(const Ref<engine::PointerEvent>& event) {
    return event->button == engine::MouseButton::Left;
}

}  // namespace

// Includes the test for the content, so the drag and wheel handlers that check this may use
// m_Content directly.
bool BetterScrollV2::IsActive() const {
    return IsActiveAndEnabled() && m_Content;
}

// Clears the velocity alone. A running ScrollToCell goes on, and OnLateUpdate still pulls elastic
// content back from beyond an edge.
void BetterScrollV2::StopMovement() {
    m_Velocity = Vec2::Zero();
}

// Works on the bounds as last stored, so callers measure with UpdateBounds first. The delta is a
// move that is planned but not yet made; the result is what must be added to it to keep the view
// covered.
Vec2 BetterScrollV2::CalculateOffset(Vec2 delta) const {
    if (m_MovementType == MovementType::Unrestricted) return Vec2::Zero();
    return EdgeOffset(m_ViewBounds, m_ContentBounds, delta, m_Horizontal, m_Vertical);
}

// Makes the lines that a planned move would uncover and returns the target, corrected for any
// shift of the content on the way. Other movement types get their position back unchanged.
Vec2 BetterScrollV2::PrepareClampedMove(Vec2 position) {
    if (m_MovementType != MovementType::Clamped || !mLayoutLogic || !m_Content) return position;
    // Clamping to the lines that exist would stop the content at the first fill's end; so the lines that the move
    // uncovers are made first, and the content stops only at the real ends of the data.
    const Vec2 before = m_Content->AnchoredPosition();
    const Vec2 delta = position - before;
    m_ViewBounds = viewRect()->GetRect();
    const engine::Rect content = GetBounds();
    // The content has not moved yet, so the view is shifted the opposite way instead: content
    // going up by 30 uncovers the same lines as a view going down by 30.
    const engine::Rect view(m_ViewBounds.Min() - delta, m_ViewBounds.Size());
    // A reference of its own keeps the strategy alive during the fill, because new items call
    // scripts, and those may clear the list.
    const Ref<LayoutLogicBase> logic = mLayoutLogic;
    if (logic->UpdateItems(view, content, mThreshold)) {
        // New lines have no place until a layout has run; only then do the bounds measured next
        // include them.
        engine::Canvas::UpdateAll();
        UpdateBounds(false);
    }
    // Lines added or removed at the start can shift the content to keep the visible items in
    // place. The target takes on the same shift: if it was 100 and the content was shifted by 50,
    // it becomes 150.
    return position + (m_Content->AnchoredPosition() - before);
}

// An empty result means that the pointer has no point in the view's plane; OnDrag then skips the
// event.
std::optional<Vec2> BetterScrollV2::ToViewSpace(const Ref<engine::PointerEvent>& event) {
    return viewRect()->ScreenToLocal(event->position, event->PressCamera());
}

void BetterScrollV2::OnInitializePotentialDrag(Ref<engine::PointerEvent> event) {
    if (!IsPrimary(event)) return;
    // A press stops the inertia at once, even if no drag follows.
    m_Velocity = Vec2::Zero();
}

void BetterScrollV2::OnBeginDrag(Ref<engine::PointerEvent> event) {
    if (!IsPrimary(event) || !IsActive()) return;
    UpdateBounds(false);
    // The pointer and the content are both recorded here, and OnDrag works from this pair rather
    // than from its previous event, so rounding does not add up during a long drag.
    m_PointerStartLocalCursor = ToViewSpace(event).value_or(Vec2::Zero());
    m_ContentStartPosition = m_Content->AnchoredPosition();
    // While this is set, OnLateUpdate neither springs, glides nor snaps, and a running
    // ScrollToCell waits.
    m_Dragging = true;
}

void BetterScrollV2::OnDrag(Ref<engine::PointerEvent> event) {
    if (!IsPrimary(event) || !IsActive()) return;
    const std::optional<Vec2> pointer = ToViewSpace(event);
    if (!pointer) return;
    UpdateBounds(false);
    // The content's start plus the pointer's whole way since the drag began. For a clamped list
    // the uncovered lines are made first, so that the offset below is measured against them.
    Vec2 position = PrepareClampedMove(m_ContentStartPosition + (*pointer - m_PointerStartLocalCursor));
    const Vec2 offset = CalculateOffset(position - m_Content->AnchoredPosition());
    // Puts the content exactly on the edge that it passed; clamped lists stop there, and
    // unrestricted ones have an offset of 0.
    position += offset;
    if (m_MovementType == MovementType::Elastic) {
        for (int32_t axis = 0; axis < 2; ++axis) {
            // Gives back part of the overshoot. With a view of 100, a scale of 1 and a pointer 100
            // beyond the edge, the offset is -100, the rubber value about -35, and the content
            // hangs about 35 past the edge.
            if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], m_ViewBounds.Size()[axis]) * rubberScale;
        }
    }
    SetContentAnchoredPosition(position);
}

// Does not ask whether the list is active, so a drag also ends when the list was disabled
// meanwhile. The velocity gathered during the drag stays for the inertia, and a new snap starts
// from scratch.
void BetterScrollV2::OnEndDrag(Ref<engine::PointerEvent> event) {
    if (!IsPrimary(event)) return;
    m_Dragging = false;
    mSnapUpdateState = Vec2::Zero();
    mTmpSnapItem = nullptr;
}

void BetterScrollV2::OnScroll(Ref<engine::PointerEvent> event) {
    if (!IsActive()) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds(false);
    // The wheel's y is turned round because moving towards the end of a vertical list means moving
    // its content up.
    Vec2 delta(event->scrollDelta.x, -event->scrollDelta.y);
    if (m_Vertical && !m_Horizontal) {
        // A list with one axis follows whichever wheel direction is stronger. On a vertical list a
        // wheel delta of (5, 2) becomes (5, -2) and then moves the content by 5 in y.
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (m_Horizontal && !m_Vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    // Tells OnLateUpdate to spring back more softly in this frame; it clears the mark at its end.
    if (event->IsScrolling()) m_Scrolling = true;
    Vec2 position = m_Content->AnchoredPosition() + delta * m_ScrollSensitivity;
    // Only clamped lists are held at the edges here. Elastic ones may pass them and are drawn back
    // by OnLateUpdate.
    if (m_MovementType == MovementType::Clamped) {
        position = PrepareClampedMove(position);
        position += CalculateOffset(position - m_Content->AnchoredPosition());
    }
    SetContentAnchoredPosition(position);
    UpdateBounds(false);
}

// The drag, the wheel and the late update all move the content through here, so the lines are
// brought up to date after each such move.
void BetterScrollV2::SetContentAnchoredPosition(Vec2 position) {
    if (!m_Content) return;
    const Vec2 current = m_Content->AnchoredPosition();
    // An axis that is switched off keeps its coordinate, whatever the caller worked out for it.
    if (!m_Horizontal) position.x = current.x;
    if (!m_Vertical) position.y = current.y;
    // Without this, rounding noise would set off a pass of creating and removing lines.
    if ((position - current).Length() < kLeastMove) return;
    m_Content->SetAnchoredPosition(position);
    UpdateBounds(true);
}

// Runs in a fixed order: settle the content, take the velocity of a drag, then tell the bars and
// listeners about changes. The velocity and the change test both compare with what UpdatePrevData
// stored, so that call has to come last.
void BetterScrollV2::OnLateUpdate() {
    if (!m_Content) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds(false);
    // Unscaled time, so springs and inertia go on while the game's time is slowed or stopped.
    const float dt = engine::Clock::UnscaledDeltaTime();
    const Vec2 offset = CalculateOffset(Vec2::Zero());
    // A list at rest that covers its view skips all of this. An unfinished snap keeps the block
    // running even when the velocity is 0.
    if (!m_Dragging &&
        (offset.Length() > kRestOffset || m_Velocity != Vec2::Zero() || mSnapUpdateState != Vec2::Zero())) {
        const Vec2 anchored = m_Content->AnchoredPosition();
        Vec2 position = anchored;
        const bool snapping = static_cast<bool>(snapDesc);
        for (int32_t axis = 0; axis < 2; ++axis) {
            if (m_MovementType == MovementType::Elastic && std::abs(offset[axis]) > kRestOffset) {
                // Fast content springs as usual; once it is slower than the threshold, the snap
                // step takes over and tracks its progress. The offset passed here is the one to
                // the edge, not to the marker.
                if (snapping && std::abs(m_Velocity[axis]) < snapStartSpeedTh) {
                    position[axis] = SnapStep(axis, offset, dt);
                } else {
                    const float smoothTime = m_Scrolling ? m_Elasticity * kWheelElasticityFactor : m_Elasticity;
                    const Damped damped = Damp(anchored[axis], anchored[axis] + offset[axis], m_Velocity[axis],
                                               smoothTime, std::numeric_limits<float>::infinity(), dt);
                    position[axis] = damped.value;
                    // Ends the long tail of the spring. If the content is still off the edge, the
                    // next frame pulls again from speed 0.
                    m_Velocity[axis] = std::abs(damped.speed) < kRestSpeed ? 0 : damped.speed;
                }
            } else if (m_Inertia) {
                if (snapping && std::abs(m_Velocity[axis]) < snapStartSpeedTh) {
                    position[axis] = SnapStep(axis, SnapOffset(), dt);
                } else {
                    // The power makes the slowdown independent of the frame rate: at 0.135, a
                    // speed of 1000 falls to 135 after one second, whether in 30 steps or in 60.
                    m_Velocity[axis] *= std::pow(m_DecelerationRate, dt);
                    if (std::abs(m_Velocity[axis]) < kRestSpeed) m_Velocity[axis] = 0;
                    position[axis] += m_Velocity[axis] * dt;
                }
            } else {
                // Without inertia the content stops as soon as it is released, unless it has to
                // spring back.
                m_Velocity[axis] = 0;
            }
        }
        // Both axes must have reported 1, that is, arrived; a 2 on either one means that it is
        // still on its way.
        if (mSnapUpdateState == Vec2(1, 1) && mTmpSnapItem) {
            const Ref<BetterScrollV2Item> item = std::move(mTmpSnapItem);
            // The snap's state is cleared before the scripts hear of it, so a call back into the
            // list does not find the finished snap still pending.
            mSnapUpdateState = Vec2::Zero();
            mTmpSnapItem = nullptr;
            const uint32_t epoch = mRefillEpoch;
            item->OnSnapItemFinished(ListHandle());
            // The script may also have taken the content away.
            if (!m_Content) return;
            // A script that refilled the list on hearing of the snap keeps its new start where the refill put it.
            if (epoch != mRefillEpoch) position = m_Content->AnchoredPosition();
        }
        if (m_MovementType == MovementType::Clamped) {
            position = PrepareClampedMove(position);
            // Measured after the new lines exist, so the clamp meets the real end of the data and
            // not the last line made so far.
            position += CalculateOffset(position - m_Content->AnchoredPosition());
        }
        SetContentAnchoredPosition(position);
    }
    if (m_Dragging && m_Inertia && dt > 0) {
        // The content's real move since the last stored state, not the pointer's, so the
        // resistance at the edges is part of the velocity. The test for dt above keeps the
        // division valid.
        const Vec2 newVelocity = (m_Content->AnchoredPosition() - m_PrevPosition) / dt;
        // Blending smooths out jerks of the pointer: a frame of 0.02 s takes over a fifth of the
        // new velocity, and one of 0.1 s or more takes all of it.
        m_Velocity = Vec2::Lerp(m_Velocity, newVelocity, std::min(1.f, dt * kDragVelocityBlend));
    }
    if (m_ViewBounds != m_PrevViewBounds || m_ContentBounds != m_PrevContentBounds ||
        m_Content->AnchoredPosition() != m_PrevPosition) {
        UpdateScrollbars(offset);
        // The listener runs before the state is stored, so a move that it makes itself does not
        // raise the event again in the next frame.
        if (m_OnValueChanged) m_OnValueChanged(normalizedPosition());
        UpdatePrevData();
    }
    UpdateScrollbarVisibility();
    // The softer spring lasts only for the frame in which the wheel moved.
    m_Scrolling = false;
}

// Finds the live item that overlaps the marker most along the list's axis, remembers it and
// returns the move that brings it onto the marker. Empty without a marker, a viewport or an
// overlapping item.
std::optional<Vec2> BetterScrollV2::SnapOffset() {
    if (!snapDesc || !m_Viewport) return std::nullopt;
    const auto rectOf = [&](const Ref<engine::UiTransform>& rect) {
        const Vec3 pivot = m_Viewport->WorldToLocalPoint(rect->Position());
        return engine::Rect(Vec2(pivot.x, pivot.y), rect->Size());
    };
    const engine::Rect marker = rectOf(snapDesc);
    Ref<BetterScrollV2Item> best;
    float bestOverlap = 0;
    // A copy: the hooks may be overridden by items that change the list.
    const auto items = mDictCurrentValidChildren;
    for (const auto& [handle, item] : items) {
        if (!item) continue;
        const engine::Rect rect = rectOf(item->rectTrans());
        // Strict comparisons on both axes: rectangles that only touch do not overlap.
        const bool overlaps = rect.Min().x < marker.Max().x && marker.Min().x < rect.Max().x &&
                              rect.Min().y < marker.Max().y && marker.Min().y < rect.Max().y;
        if (overlaps) {
            const int32_t axis = mDirect == 0 ? 0 : 1;
            // The length that both share: an item from 40 to 140 and a marker from 100 to 200
            // share 140 - 100 = 40.
            const float overlap = std::abs(std::min(rect.Max()[axis], marker.Max()[axis]) -
                                           std::max(rect.Min()[axis], marker.Min()[axis]));
            // On a tie the earlier item stays.
            if (overlap > bestOverlap) {
                best = item;
                bestOverlap = overlap;
            }
            item->OnOverlapSnapDesc();
        } else {
            item->OnDeOverlapSnapDesc();
        }
    }
    if (!best) return std::nullopt;
    // OnLateUpdate reports this item once both axes have arrived.
    mTmpSnapItem = best;
    // The marker takes the part of the view and the item that of the content, so an item that
    // already covers the marker gives 0. Unrestricted lists get no correction, as in
    // CalculateOffset.
    return EdgeOffset(GetBounds(snapDesc), GetBounds(best->rectTrans()), Vec2::Zero(), m_Horizontal, m_Vertical) *
           (m_MovementType == MovementType::Unrestricted ? 0.f : 1.f);
}

// Moves one axis a step towards the snap and notes how far it is in mSnapUpdateState: 2 on the
// way, 1 arrived. Without an offset the axis stays put and its state is untouched.
float BetterScrollV2::SnapStep(int32_t axis, std::optional<Vec2> offset, float dt) {
    const float current = m_Content->AnchoredPosition()[axis];
    if (!offset) return current;
    mSnapUpdateState[axis] = 2;
    const Damped damped = Damp(current, current + (*offset)[axis], m_Velocity[axis], m_Elasticity,
                               std::numeric_limits<float>::infinity(), dt);
    // Once the spring is slow enough, the rest of the way is taken in one go, so the content ends
    // exactly on its target.
    if (std::abs(damped.speed) <= snapeEndSpeedTh) {
        m_Velocity[axis] = 0;
        mSnapUpdateState[axis] = 1;
        return current + (*offset)[axis];
    }
    m_Velocity[axis] = damped.speed;
    return damped.value;
}

void BetterScrollV2::ScrollToCell(int32_t index, float speed) {
    // A negative count means endless data, where any index is valid.
    if (mTotalDataCount >= 0 && (index < 0 || index >= mTotalDataCount)) {
        QVLog::Warning("invalid index {0}", index);
        return;
    }
    // With no speed the routine would never arrive, and with a negative one it would run away from
    // the item.
    if (speed <= 0) {
        QVLog::Warning("invalid speed {0}", speed);
        return;
    }
    // Two scrolls would pull the content against each other, so a new one replaces the old.
    TryStopScrollCo();
    mAutoScrollCo = TimingMgr::RunProcedureFiber(AutoScrollCo(index, speed));
}

// False when no scroll was running. The member is cleared before the stop, so the list does not
// name a routine that is just being ended.
bool BetterScrollV2::TryStopScrollCo() {
    if (!mAutoScrollCo.IsRunning()) return false;
    const engine::RoutineHandle handle = mAutoScrollCo;
    mAutoScrollCo = {};
    TimingMgr::StopProcedureFiber(handle);
    return true;
}

// Moves the content by at most one step a frame. While the item does not exist yet, only the
// direction is known, and the moves bring its line into being; once it exists, its distance to the
// leading edge is measured and closed exactly.
engine::Routine BetterScrollV2::AutoScrollCo(int32_t index, float speed) {
    bool needMoving = true;
    // The edge tolerance and the item update after each move serve the movements whose own update makes no lines.
    const bool makesItsOwnLines = m_MovementType != MovementType::Elastic;
    while (needMoving) {
        // Waiting comes first, so ScrollToCell itself moves nothing, and the pause during a drag
        // passes through here instead of spinning.
        co_yield TimingMgr::WaitEndOfFrame();
        if (m_Dragging) continue;
        if (mIfLoop) {
            QVLog::Error("循环列表暂不支持定位");
            break;
        }
        // A refresh may have taken the index away.
        if (mTotalDataCount >= 0 && index >= mTotalDataCount) break;
        if (!m_Content || !mLayoutLogic) break;
        // Scaled time, unlike OnLateUpdate: the scroll stands still while the game's time does.
        const float dt = engine::Clock::DeltaTime();
        const float step = dt * speed;
        float move = 0;
        if (index < itemStartIndex) {
            move = -step;
        } else if (index >= itemEndIndex) {
            move = step;
        } else {
            m_ViewBounds = viewRect()->GetRect();
            const engine::Rect item = GetBounds4Item(index);
            float offset = 0;
            // The way from the view's leading edge to the item's. A view top of 0 and an item top
            // of -300 give 300; at 40 a step that is seven full steps and a last one of 20.
            if (mDirect == 1) offset = m_ViewBounds.Max().y - item.Max().y;
            if (mDirect == 0) offset = item.Min().x - m_ViewBounds.Min().x;
            // The last items may never reach the leading edge, because the data ends first. When
            // the last one is wholly in view, going on would only pull the content off its end.
            if (!mIfLoop && offset > 0 && mTotalDataCount >= 0 && itemEndIndex == mTotalDataCount) {
                const engine::Rect last = GetBounds4Item(mTotalDataCount - 1);
                const float tolerance = makesItsOwnLines ? kEdgeTolerance : 0;
                if ((mDirect == 1 && last.Min().y > m_ViewBounds.Min().y - tolerance) ||
                    (mDirect == 0 && last.Max().x < m_ViewBounds.Max().x + tolerance)) {
                    break;
                }
            }
            // Less than a step remains, so exactly that much is moved and the loop ends without
            // passing the item.
            if (std::abs(offset) < step) {
                needMoving = false;
                move = offset;
            } else {
                move = (offset > 0 ? 1.f : -1.f) * step;
            }
        }
        if (move != 0) {
            // The layout strategy turns the signed distance into a vector for its axis.
            ShiftContent(mLayoutLogic->GetVector(move));
            if (makesItsOwnLines) UpdateBounds(true);
        }
    }
    // Completion and each break in the loop lead here. With the velocity cleared and the state
    // stored, OnLateUpdate goes on from where the scroll ended.
    StopMovement();
    UpdatePrevData();
}

engine::Rect BetterScrollV2::GetBounds4Item(int32_t index) {
    if (!m_Content) return {};
    const Ref<SceneObject> content = m_Content->GetSceneObject();
    // The children stand in data order from itemStartIndex: with a start of 10, index 12 is child
    // 2. An index without a child gives an empty rectangle.
    const int32_t position = index - itemStartIndex;
    if (position < 0 || position >= content->ChildCount()) return {};
    return GetBounds(engine::UiTransform::Of(content->Child(position)));
}

// Stores the state that OnLateUpdate compares with, both to notice changes and to work out the
// velocity of a drag.
void BetterScrollV2::UpdatePrevData() {
    m_PrevPosition = m_Content ? m_Content->AnchoredPosition() : Vec2::Zero();
    m_PrevViewBounds = m_ViewBounds;
    m_PrevContentBounds = m_ContentBounds;
}

// Counts in lines instead of items: with 3 a line and items 6 to 17 of 20 alive, 4 lines exist, 7
// make up the data and 2 lie before the first. For endless data the total is not positive, which
// callers have to rule out.
BetterScrollV2::LineMeasures BetterScrollV2::Lines() {
    const int32_t perLine = contentConstraintCount();
    return {CeilDiv(itemEndIndex - itemStartIndex, perLine), CeilDiv(mTotalDataCount, perLine),
            CeilDiv(itemStartIndex, perLine)};
}

// Estimates from the lines that exist, taking their average size for all the others, so the value
// can drift a little when sizes differ.
float BetterScrollV2::horizontalNormalizedPosition() {
    UpdateBounds(false);
    if (mIfLoop || mTotalDataCount < 1 || itemStartIndex >= itemEndIndex) return 0.5f;
    const LineMeasures lines = Lines();
    const float lineSize = m_ContentBounds.Size().x / static_cast<float>(lines.current);
    const float total = lineSize * static_cast<float>(lines.total);
    // Where the first line of the data would begin. Four lines over 400 average 100; with 2 lines
    // before them and the content starting at -50, the origin is -250.
    const float origin = m_ContentBounds.Min().x - lineSize * static_cast<float>(lines.start);
    const float viewWidth = m_ViewBounds.Size().x;
    // Nothing to scroll, so the range below would be 0 or negative; the answer is one of the two
    // ends.
    if (total <= viewWidth) return m_ViewBounds.Min().x > origin ? 1.f : 0.f;
    // Continuing that example with 10 lines and a view of 300 that starts at 0: 250 / (1000 -
    // 300), about 0.36.
    return (m_ViewBounds.Min().x - origin) / (total - viewWidth);
}

float BetterScrollV2::verticalNormalizedPosition() {
    UpdateBounds(false);
    if (mIfLoop || mTotalDataCount < 1 || itemStartIndex >= itemEndIndex) return 0.5f;
    const LineMeasures lines = Lines();
    const float lineSize = m_ContentBounds.Size().y / static_cast<float>(lines.current);
    const float total = lineSize * static_cast<float>(lines.total);
    // The mirror of the horizontal case: y grows upwards, so the lines before the first one lie
    // above the content's top.
    const float origin = m_ContentBounds.Max().y + lineSize * static_cast<float>(lines.start);
    const float viewHeight = m_ViewBounds.Size().y;
    if (total <= viewHeight) return origin > m_ViewBounds.Max().y ? 1.f : 0.f;
    return (origin - m_ViewBounds.Max().y) / (total - viewHeight);
}

Vec2 BetterScrollV2::normalizedPosition() {
    return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
}

// Also what the horizontal bar calls when the user moves it, as bound in ListenToBar.
void BetterScrollV2::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedPosition(value, 0);
}

void BetterScrollV2::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition(value, 1);
}

void BetterScrollV2::SethorizontalNormalizedPosition(float value) {
    SetNormalizedPosition(value, 0);
}

void BetterScrollV2::SetverticalNormalizedPosition(float value) {
    SetNormalizedPosition(value, 1);
}

// Only the part along the list's own axis has an effect; SetNormalizedPosition ignores the other.
void BetterScrollV2::SetnormalizedPosition(Vec2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

// The reverse of the two getters, from the same estimate of the whole size. It does nothing where
// they answer 0.5.
void BetterScrollV2::SetNormalizedPosition(float value, int32_t axis) {
    if (mIfLoop || mTotalDataCount < 1 || itemStartIndex >= itemEndIndex || !m_Content) return;
    // The line measures count along the list's own axis: across it they would shift the content by many lines'
    // worth, off the view.
    if (axis != mDirect) return;
    // The estimate needs measured lines, so a first layout has to have run.
    EnsureLayoutHasRebuilt();
    UpdateBounds(false);
    const LineMeasures lines = Lines();
    const float lineSize = m_ContentBounds.Size()[axis] / static_cast<float>(lines.current);
    const float total = lineSize * static_cast<float>(lines.total);
    Vec3 local = m_Content->LocalPosition();
    float target = 0;
    if (axis == 0) {
        const float origin = m_ContentBounds.Min().x - lineSize * static_cast<float>(lines.start);
        // With an origin of -250, a total of 1000 and a view of 300 from 0, the value 0.5 asks for
        // an origin of -350, so the content goes 100 to the left.
        target = local.x + m_ViewBounds.Min().x - value * (total - m_ViewBounds.Size().x) - origin;
    } else {
        const float origin = m_ContentBounds.Max().y + lineSize * static_cast<float>(lines.start);
        // The same with y upwards: an origin of 250 has to rise to 350 for the value 0.5, so the
        // content goes up by 100.
        target = local.y - (origin - value * (total - m_ViewBounds.Size().y) - m_ViewBounds.Max().y);
    }
    if (std::abs(local[axis] - target) <= kLeastNormalizedMove) return;
    local[axis] = target;
    m_Content->SetLocalPosition(local);
    // Left-over inertia would carry the content away from the place just set.
    m_Velocity[axis] = 0;
    UpdateBounds(true);
}

void BetterScrollV2::UpdateScrollbars(Vec2 offset) {
    const LineMeasures lines = Lines();
    const auto update = [&](const Ref<engine::ScrollBar>& bar, int32_t axis) {
        if (!bar) return;
        const float contentSize = m_ContentBounds.Size()[axis];
        float size = 1;
        // Looping, endless and empty lists have no share to show and keep a full handle.
        if (!mIfLoop && contentSize > 0 && lines.total > 0) {
            // The share of all the data that is in view: a view of 300 over 600 of content holding
            // 6 of 20 lines gives 0.5 * 0.3 = 0.15. An overshoot is taken off first, so the handle
            // shrinks while the content is pulled past an edge.
            size = std::clamp((m_ViewBounds.Size()[axis] - std::abs(offset[axis])) / contentSize *
                                  static_cast<float>(lines.current) / static_cast<float>(lines.total),
                              0.f, 1.f);
        }
        bar->SetHandleSize(size);
        // Silently, because the bar's own event would call SetNormalizedPosition and move the
        // content that is being reported.
        bar->SetValueSilently(axis == 0 ? horizontalNormalizedPosition() : verticalNormalizedPosition());
    };
    update(m_HorizontalScrollbar, 0);
    update(m_VerticalScrollbar, 1);
}

bool BetterScrollV2::ScrollingNeeded(int32_t axis) const {
    // The tolerance keeps rounding from switching a bar on and off when the content just fits.
    return m_ContentBounds.Size()[axis] > m_ViewBounds.Size()[axis] + kEdgeTolerance;
}

void BetterScrollV2::UpdateScrollbarVisibility() {
    const auto update = [&](const Ref<engine::ScrollBar>& bar, ScrollbarVisibility visibility, int32_t axis) {
        if (!bar) return;
        // A permanent bar follows whether its axis is switched on; the others show only while the
        // content is larger than the view.
        const bool active = visibility == ScrollbarVisibility::Permanent ? (axis == 0 ? m_Horizontal : m_Vertical)
                                                                         : ScrollingNeeded(axis);
        const Ref<SceneObject> object = bar->GetSceneObject();
        // Set only on a change, to spare the work that switching an object brings.
        if (object->IsActive() != active) object->SetActive(active);
    };
    update(m_HorizontalScrollbar, m_HorizontalScrollbarVisibility, 0);
    update(m_VerticalScrollbar, m_VerticalScrollbarVisibility, 1);
}

// Forces one full update before the first measurement after enabling. During a rebuild it holds
// back, since an update started from inside would enter the layout again.
void BetterScrollV2::EnsureLayoutHasRebuilt() {
    if (!m_HasRebuiltLayout && !engine::Layout::IsRebuilding()) engine::Canvas::UpdateAll();
}

// Before the layout, caches the bars' rectangles, their thickness and whether the view may grow;
// SetLayoutHorizontal and UpdateScrollbarLayout rely on these. After it, takes the first valid
// measurements.
void BetterScrollV2::Rebuild(engine::RebuildPass pass) {
    if (pass == engine::RebuildPass::PreLayout) {
        m_HorizontalScrollbarRect = m_HorizontalScrollbar ? m_HorizontalScrollbar->GetUiTransform() : nullptr;
        m_VerticalScrollbarRect = m_VerticalScrollbar ? m_VerticalScrollbar->GetUiTransform() : nullptr;
        const Ref<SceneObject> own = GetSceneObject();
        const auto isChild = [&](const Ref<engine::UiTransform>& rect) {
            return !rect || rect->GetSceneObject()->Parent() == own;
        };
        // The view can make room for the bars only when they all lie directly in the list, because
        // its size is then set relative to the list's rectangle. A missing bar does not stand in
        // the way.
        const bool childrenOfList = viewRect()->GetSceneObject()->Parent() == own &&
                                    isChild(m_HorizontalScrollbarRect) && isChild(m_VerticalScrollbarRect);
        m_HSliderExpand = childrenOfList && m_HorizontalScrollbarRect &&
                          m_HorizontalScrollbarVisibility == ScrollbarVisibility::AutoHideAndExpandViewport;
        m_VSliderExpand = childrenOfList && m_VerticalScrollbarRect &&
                          m_VerticalScrollbarVisibility == ScrollbarVisibility::AutoHideAndExpandViewport;
        m_HSliderHeight = m_HorizontalScrollbarRect ? m_HorizontalScrollbarRect->Size().y : 0;
        m_VSliderWidth = m_VerticalScrollbarRect ? m_VerticalScrollbarRect->Size().x : 0;
    } else if (pass == engine::RebuildPass::PostLayout) {
        UpdateBounds(false);
        UpdateScrollbars(Vec2::Zero());
        UpdatePrevData();
        m_HasRebuiltLayout = true;
    }
}

void BetterScrollV2::LayoutComplete() {}

void BetterScrollV2::GraphicUpdateComplete() {}

float BetterScrollV2::MinWidth() {
    return -1;
}

float BetterScrollV2::PreferredWidth() {
    return -1;
}

float BetterScrollV2::FlexibleWidth() {
    return -1;
}

float BetterScrollV2::MinHeight() {
    return -1;
}

float BetterScrollV2::PreferredHeight() {
    return -1;
}

float BetterScrollV2::FlexibleHeight() {
    return -1;
}

int32_t BetterScrollV2::LayoutPriority() {
    return -1;
}

void BetterScrollV2::CalculateLayoutInputHorizontal() {}

void BetterScrollV2::CalculateLayoutInputVertical() {}

// Gives the view the whole list first and then takes off room for each bar that turns out to be
// needed. The order matters, because each cut can change what the content needs.
void BetterScrollV2::SetLayoutHorizontal() {
    m_Tracker.Clear();
    const Ref<engine::UiTransform> view = viewRect();
    if (m_HSliderExpand || m_VSliderExpand) {
        m_Tracker.Add(Ref<Component>(this), view);
        // Anchors from corner to corner with a size delta of 0 fill the parent.
        view->SetAnchors(Vec2::Zero(), Vec2(1, 1));
        view->SetSizeDelta(Vec2::Zero());
        view->SetAnchoredPosition(Vec2::Zero());
        // The content's size may depend on the view's, so it is laid out again before being
        // measured.
        if (m_Content) engine::Layout::RebuildNow(m_Content);
        UpdateBounds(false);
    }
    if (m_VSliderExpand && ScrollingNeeded(1)) {
        // A bar 20 wide with a spacing of 5 gives a size delta of -25. The content is then laid
        // out anew in the narrower view.
        view->SetSizeDelta({-(m_VSliderWidth + m_VerticalScrollbarSpacing), view->SizeDelta().y});
        if (m_Content) engine::Layout::RebuildNow(m_Content);
        UpdateBounds(false);
    }
    if (m_HSliderExpand && ScrollingNeeded(0)) {
        view->SetSizeDelta({view->SizeDelta().x, -(m_HSliderHeight + m_HorizontalScrollbarSpacing)});
        UpdateBounds(false);
    }
    // Room for the horizontal bar lowers the view, which can make the vertical bar necessary after
    // all. The test for a width of 0 limits this to the case where the vertical bar has not had
    // its room yet.
    if (m_VSliderExpand && ScrollingNeeded(1) && view->SizeDelta().x == 0 && view->SizeDelta().y < 0) {
        view->SetSizeDelta({-(m_VSliderWidth + m_VerticalScrollbarSpacing), view->SizeDelta().y});
    }
}

void BetterScrollV2::SetLayoutVertical() {
    // Needs the bounds that the horizontal pass left behind, since the length of each bar depends
    // on whether the other one is needed.
    UpdateScrollbarLayout();
    UpdateBounds(false);
}

void BetterScrollV2::UpdateScrollbarLayout() {
    // Each bar is shortened for the other: an expanding vertical bar decides the length of the
    // horizontal one, so the two do not meet in the corner. Only the length is set; thickness and
    // position across it stay as they are.
    if (m_VSliderExpand && m_HorizontalScrollbarRect) {
        m_Tracker.Add(Ref<Component>(this), m_HorizontalScrollbarRect);
        m_HorizontalScrollbarRect->SetAnchorMin({0, m_HorizontalScrollbarRect->AnchorMin().y});
        m_HorizontalScrollbarRect->SetAnchorMax({1, m_HorizontalScrollbarRect->AnchorMax().y});
        m_HorizontalScrollbarRect->SetAnchoredPosition({0, m_HorizontalScrollbarRect->AnchoredPosition().y});
        const float width = ScrollingNeeded(1) ? -(m_VSliderWidth + m_VerticalScrollbarSpacing) : 0;
        m_HorizontalScrollbarRect->SetSizeDelta({width, m_HorizontalScrollbarRect->SizeDelta().y});
    }
    if (m_HSliderExpand && m_VerticalScrollbarRect) {
        m_Tracker.Add(Ref<Component>(this), m_VerticalScrollbarRect);
        m_VerticalScrollbarRect->SetAnchorMin({m_VerticalScrollbarRect->AnchorMin().x, 0});
        m_VerticalScrollbarRect->SetAnchorMax({m_VerticalScrollbarRect->AnchorMax().x, 1});
        m_VerticalScrollbarRect->SetAnchoredPosition({m_VerticalScrollbarRect->AnchoredPosition().x, 0});
        const float height = ScrollingNeeded(0) ? -(m_HSliderHeight + m_HorizontalScrollbarSpacing) : 0;
        m_VerticalScrollbarRect->SetSizeDelta({m_VerticalScrollbarRect->SizeDelta().x, height});
    }
}

void BetterScrollV2::SetDirty() {
    if (IsActive()) engine::Layout::MarkDirty(rectTransform());
}

// For changes to what Rebuild caches before the layout. Enlisting makes that pass run again, which
// marking the rectangle alone is not relied on to do.
void BetterScrollV2::SetDirtyCaching() {
    if (!IsActive()) return;
    engine::Layout::Enlist(Ref<engine::RebuildListener>(this));
    engine::Layout::MarkDirty(rectTransform());
}

void BetterScrollV2::ListenToBar(const Ref<engine::ScrollBar>& bar, int32_t axis, bool listen) {
    if (!bar) return;
    // Built anew on each call; the removal works because a delegate for the same object and method
    // equals the one added.
    const Delegate<void(float)> follow = axis == 0 ? Bind(this, &BetterScrollV2::SetHorizontalNormalizedPosition)
                                                   : Bind(this, &BetterScrollV2::SetVerticalNormalizedPosition);
    if (listen) {
        bar->onValueChanged += follow;
    } else {
        bar->onValueChanged -= follow;
    }
}

void BetterScrollV2::Setviewport(Ref<engine::UiTransform> value) {
    m_Viewport = std::move(value);
    // Dropped so that viewRect() does not go on answering with the old viewport.
    m_ViewRect = nullptr;
    SetDirtyCaching();
}

void BetterScrollV2::SethorizontalScrollbar(Ref<engine::ScrollBar> value) {
    // The old bar is released before it is replaced; otherwise it would go on moving the list.
    ListenToBar(m_HorizontalScrollbar, 0, false);
    m_HorizontalScrollbar = std::move(value);
    ListenToBar(m_HorizontalScrollbar, 0, true);
    SetDirtyCaching();
}

void BetterScrollV2::SetverticalScrollbar(Ref<engine::ScrollBar> value) {
    ListenToBar(m_VerticalScrollbar, 1, false);
    m_VerticalScrollbar = std::move(value);
    ListenToBar(m_VerticalScrollbar, 1, true);
    SetDirtyCaching();
}

void BetterScrollV2::SethorizontalScrollbarVisibility(ScrollbarVisibility value) {
    // The mode decides whether the view may expand, which is cached before the layout.
    m_HorizontalScrollbarVisibility = value;
    SetDirtyCaching();
}

void BetterScrollV2::SetverticalScrollbarVisibility(ScrollbarVisibility value) {
    m_VerticalScrollbarVisibility = value;
    SetDirtyCaching();
}

void BetterScrollV2::SethorizontalScrollbarSpacing(float value) {
    m_HorizontalScrollbarSpacing = value;
    // The layout reads the spacing directly, so no cache needs renewing.
    SetDirty();
}

void BetterScrollV2::SetverticalScrollbarSpacing(float value) {
    m_VerticalScrollbarSpacing = value;
    SetDirty();
}

void BetterScrollV2::OnEnable() {
    ListenToBar(m_HorizontalScrollbar, 0, true);
    ListenToBar(m_VerticalScrollbar, 1, true);
    // Enlisted so that Rebuild runs and sets m_HasRebuiltLayout, which OnDisable clears.
    engine::Layout::Enlist(Ref<engine::RebuildListener>(this));
    SetDirty();
}

void BetterScrollV2::OnDisable() {
    ListenToBar(m_HorizontalScrollbar, 0, false);
    ListenToBar(m_VerticalScrollbar, 1, false);
    m_Scrolling = false;
    // The next use after enabling then waits for a fresh layout instead of trusting old
    // measurements.
    m_HasRebuiltLayout = false;
    m_Tracker.Clear();
    m_Velocity = Vec2::Zero();
    // Marked directly, because SetDirty does nothing for a list that no longer counts as active.
    engine::Layout::MarkDirty(rectTransform());
}

void BetterScrollV2::OnDestroy() {
    // The scroll routine holds the list; a destroyed list must not go on moving.
    TryStopScrollCo();
}

void BetterScrollV2::OnRectChanged() {
    // A new size changes how much of the content fits and which bars are needed.
    SetDirty();
}

}  // namespace ZR
