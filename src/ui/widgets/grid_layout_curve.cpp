/*
 * Lays its children out as a ring along curves: the first DisplayNumber of them show, the others
 * get alpha 0 and take no input. A drag, or the glide after it, changes dragOffset and passes it
 * to LayoutChildrenUpdate, which turns the ring once for each slot it takes off and has
 * PlaceChildren set positions, scales and alpha. AutoScroll turns the ring directly. Sibling order
 * follows ring order, because the selected item is read by child index. SetLayoutHorizontal has to
 * come before any scrolling, as it sets the slot width and fills the ring.
 */
#include "ui/widgets/grid_layout_curve.h"

#include <algorithm>
#include <cmath>

#include "core/log/qv_log.h"
#include "core/runtime/timing_mgr.h"
#include "engine/math/scalar.h"
#include "engine/routine/component_routines.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/events/ui_event.h"
#include "engine/ui/ui_transform.h"

namespace ZR::Framework {

using engine::CanvasGroup;
using engine::UiTransform;
using QVClient::TimingMgr;

namespace {

/// How long the glide to the nearest slot may take, and how far past the slot it lands to turn the ring.
constexpr float kAlignSeconds = 0.5f;
constexpr float kAlignOvershoot = 0.01f;

Ref<CanvasGroup> GroupOf(const Ref<UiTransform>& child) {
    return child->GetComponent<CanvasGroup>();
}

// A range of 0 leaves the place on the curves to the index alone.
float Ratio(float value, float range) {
    return range == 0 ? 0 : value / range;
}

}  // namespace

// Free dragging takes the vertical range, as any direction but the horizontal does.
float GridLayoutCurve::Range() const {
    return DragDirection == DragType::Horizontal ? PosMaxX : PosMaxY;
}

void GridLayoutCurve::SetLayoutHorizontal() {
    // Despite its name, the flag is true once the layout has been set up; clearing it asks for a
    // new setup.
    if (needInited) return;
    // The flag stays cleared on this way out, so the next layout pass tries again.
    if (DisplayNumber < 1) {
        QVClient::QVLog::Error("DisplayNumber less than one");
        return;
    }
    needInited = true;
    // With a single slot, the slot is the whole range.
    changeDisplayThreshold = DisplayNumber > 1 ? Range() / static_cast<float>(DisplayNumber - 1) : Range();
    SynchronizeChildrenList();
    LayoutChildrenUpdate(dragOffset);
}

void GridLayoutCurve::LayoutChildrenUpdate(float& offset) {
    siblingOffset = 0;
    const float slot = changeDisplayThreshold;
    // Written as a negation so that a slot that is not a number is caught too. An infinite offset
    // has no remainder to work with and must not reach fmod.
    if (!(slot > 0) || !std::isfinite(offset) || std::abs(offset) <= slot) {
        PlaceChildren(offset);
        return;
    }
    // One turn for each slot taken off, leaving at most one slot, so that the picture stays continuous however far a
    // single frame's drag goes. A shift of exactly one slot more lands on the slot's edge and turns no further.
    siblingOffset = offset > 0 ? 1 : -1;
    // With a slot of 100, an offset of 250 leaves 50 and makes two turns; 200 leaves 100 and makes
    // one.
    float rest = std::fmod(std::abs(offset), slot);
    if (rest == 0) rest = slot;
    double turns = std::round((std::abs(offset) - rest) / slot);
    offset = static_cast<float>(siblingOffset) * rest;
    // Beyond a whole ring the picture repeats; only what shows is turned.
    const double ring = static_cast<double>(std::max<size_t>(childrenLinkedList.size(), 1));
    // With 5 children, 13 turns become 3 + 5 = 8, which ends in the same order. It also keeps the
    // count small enough for the cast below.
    if (turns > ring) turns = std::fmod(turns, ring) + ring;
    // A copy, since the nested call below sets siblingOffset back to 0.
    const int32_t dir = siblingOffset;
    for (int32_t i = 0; i < static_cast<int32_t>(turns); ++i) {
        Turn(dir);
        // The callers here pass dragOffset itself as the offset, so it already holds the remainder
        // of at most one slot, and this call only places the children.
        LayoutChildrenUpdate(dragOffset);
        SelectItemChanged();
    }
}

// For a ring A, B, C, D a dir of 1 brings the last child to the front, giving D, A, B, C; -1 sends
// the first to the end, giving B, C, D, A.
void GridLayoutCurve::Turn(int32_t dir) {
    if (childrenLinkedList.empty()) return;
    if (dir < 0)
        std::rotate(childrenLinkedList.begin(), childrenLinkedList.begin() + 1, childrenLinkedList.end());
    else if (dir > 0)
        std::rotate(childrenLinkedList.rbegin(), childrenLinkedList.rbegin() + 1, childrenLinkedList.rend());
}

void GridLayoutCurve::PlaceChildren(float offset) {
    const int32_t shown = DisplayNumber;
    const float range = Range();
    // A copy: placing a child may run code that changes the ring.
    const std::vector<Ref<UiTransform>> ring = childrenLinkedList;
    for (size_t i = 0; i < ring.size(); ++i) {
        const Ref<UiTransform>& child = ring[i];
        if (!child) continue;
        const Ref<CanvasGroup> group = GroupOf(child);
        const int32_t index = static_cast<int32_t>(i);
        if (index < shown) {
            // The index gives the slot and the offset shifts it: with 5 shown and a range of 400,
            // index 2 at offset 50 is at 0.5 + 0.125 = 0.625. One turn raises the index by one
            // while the offset loses one slot, so t stays the same and nothing jumps.
            const float t =
                Ratio(offset, range) + (shown > 1 ? static_cast<float>(index) / static_cast<float>(shown - 1) : 0.f);
            child->SetAnchoredPosition({PosMaxX * curvePosX.Evaluate(t), PosMaxY * curvePosY.Evaluate(t)});
            child->SetLocalScale({ScaleX * curveScaleX.Evaluate(t), ScaleY * curveScaleY.Evaluate(t), 1});
            if (group) {
                group->SetAlpha(curveAlpha.Evaluate(t));
                group->SetBlocksRaycasts(true);
                group->SetInteractable(true);
            }
        } else if (group) {
            // A hidden child keeps its last position and scale; only its group is switched off.
            group->SetAlpha(0);
            group->SetBlocksRaycasts(false);
            group->SetInteractable(false);
        }
        // GetCurSelectItem and GetAutoScrollTimes count by sibling index, so it has to follow each
        // turn.
        child->GetSceneObject()->SetSiblingIndex(index);
    }
}

void GridLayoutCurve::AddChild(Ref<UiTransform> objRect) {
    // The ring takes only children with a canvas group, so others are turned away before they get
    // this parent.
    if (!objRect || !GroupOf(objRect)) return;
    needInited = false;
    objRect->SetParent(GetTransform(), false);
}

void GridLayoutCurve::RemoveChild(Ref<UiTransform> objRect) {
    const auto found = std::find(childrenLinkedList.begin(), childrenLinkedList.end(), objRect);
    const bool wasInRing = found != childrenLinkedList.end();
    // The object keeps its parent. The caller has to move or destroy it, or the next rebuild may
    // take it up again.
    if (wasInRing) childrenLinkedList.erase(found);
    needInited = !wasInRing;
}

void GridLayoutCurve::RemoveAllChildren() {
    // Only the ring is emptied: the objects stay, and no new setup is asked for.
    childrenLinkedList.clear();
}

Ref<Transform> GridLayoutCurve::GetCurSelectItem() const {
    const Ref<Transform> own = GetTransform();
    const int32_t count = own->ChildCount();
    if (count == 0) return nullptr;
    // An ActiveChildIndex of 4 among 3 children selects the last one, index 2.
    return own->Child(std::clamp(ActiveChildIndex, 0, count - 1));
}

void GridLayoutCurve::SelectItemChanged() {
    if (!onSelectItemChanged) return;
    if (const Ref<Transform> selected = GetCurSelectItem()) {
        // A copy, so that a listener may change the event while it runs.
        const OnSelectItemChangedEvent listeners = onSelectItemChanged;
        listeners(selected->GetSceneObject());
    }
}

void GridLayoutCurve::SynchronizeChildrenList() {
    childrenLinkedList.clear();
    for (const Ref<UiTransform>& child : LayoutChildren())
        if (child && GroupOf(child)) childrenLinkedList.push_back(child);
}

// Rebuilds and places the ring whatever needInited says, but keeps the slot width of the last
// setup.
void GridLayoutCurve::PlayableShowOptionPlaying() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    SynchronizeChildrenList();
    LayoutChildrenUpdate(dragOffset);
}

int32_t GridLayoutCurve::GetAutoScrollTimes(int32_t curIndex) const {
    const Ref<Transform> selected = GetCurSelectItem();
    return selected ? std::abs(selected->GetSceneObject()->SiblingIndex() - curIndex) : 0;
}

void GridLayoutCurve::AutoScroll(Ref<SceneObject> childObj) {
    const auto found = std::find_if(
        childrenLinkedList.begin(), childrenLinkedList.end(),
        [&childObj](const Ref<UiTransform>& child) { return child && child->GetSceneObject() == childObj; });
    if (found == childrenLinkedList.end()) return;
    // Held by its own reference, because each turn below moves the ring's entries and the iterator
    // would then name another child.
    const Ref<UiTransform> child = *found;
    // Counted once before the first turn: from index 0 to a selected index of 2 takes two turns.
    const int32_t times = GetAutoScrollTimes(child->GetSceneObject()->SiblingIndex());
    for (int32_t i = 0; i < times; ++i) {
        int32_t dir = 0;
        const Ref<Transform> selected = GetCurSelectItem();
        if (selected && DragDirection != DragType::Free) {
            const Vec3 at = child->Position();
            const Vec3 selectedAt = selected->Position();
            const bool further = DragDirection == DragType::Vertical ? at.y > selectedAt.y : at.x > selectedAt.x;
            // A dir of 1 raises the child's index by one, so this brings it closer to the selected
            // slot where the curves give higher indices the smaller coordinate. Free dragging
            // leaves dir at 0, and nothing turns.
            dir = further ? 1 : -1;
        }
        MoveChildList(dir);
        dragOffset = 0;
    }
    // The selection is reported once after the last turn, not for each one passed. A child already
    // in place still gets both events; one outside the ring gets neither.
    SelectItemChanged();
    const OnAutoScrollEnd ended = onAutoScrollEnd;
    ended();
}

void GridLayoutCurve::MoveChildList(int32_t dir) {
    dragOffset = 0;
    if (dir == 0) return;
    Turn(dir);
    LayoutChildrenUpdate(dragOffset);
}

void GridLayoutCurve::SetNeedInited(bool value) {
    needInited = value;
    // Clearing the flag alone would wait for a layout pass, so one is requested.
    if (!value) MarkDirty();
}

void GridLayoutCurve::OnBeginDrag(Ref<engine::PointerEvent> eventData) {
    // isDraging stays set until the glide after a drag is over, so a new drag cannot begin before
    // that.
    if (!CanDrag || isDraging) return;
    hasDragBegin = true;
    isDraging = true;
    const OnGridBeginDrag listeners = onGridBeginDrag;
    listeners(eventData);
}

void GridLayoutCurve::OnDrag(Ref<engine::PointerEvent> eventData) {
    // A drag under way goes on even if CanDrag is switched off in the middle of it.
    if (!CanDrag && !isDraging && !hasDragBegin) return;
    // Moving towards greater coordinates lowers the offset. Free dragging leaves it alone, yet the
    // listeners still hear of the drag.
    if (DragDirection == DragType::Vertical)
        dragOffset -= eventData->delta.y * DragSpeed;
    else if (DragDirection == DragType::Horizontal)
        dragOffset -= eventData->delta.x * DragSpeed;
    LayoutChildrenUpdate(dragOffset);
    const OnGridDrag listeners = onGridDrag;
    listeners(eventData);
}

void GridLayoutCurve::OnEndDrag(Ref<engine::PointerEvent> eventData) {
    hasDragBegin = false;
    if (isDraging) engine::StartRoutine(this, AutoAlignChildrenToGrid());
    const OnGridEndDrag listeners = onGridEndDrag;
    listeners(eventData);
}

Routine GridLayoutCurve::AutoAlignChildrenToGrid() {
    co_yield AlignToGridFiber();
    hasDragBegin = false;
    isDraging = false;
    // Drops the small overshoot that the glide's last turn leaves behind.
    dragOffset = 0;
}

Routine GridLayoutCurve::AlignToGridFiber() {
    const float slot = changeDisplayThreshold;
    const float start = dragOffset;
    // With a slot of 100, an offset of 40 glides back to 0, 60 goes on to 100 and -60 to -100.
    const float target = std::abs(start) < slot * 0.5f ? 0.f : (start > 0 ? slot : -slot);
    float elapsed = 0;
    while (elapsed < kAlignSeconds) {
        // The time limit holds whatever the speed: at 2 the target is reached just as the half
        // second ends, while at 1 the glide gets half-way and the step after the loop covers the
        // rest.
        dragOffset = std::lerp(start, target, engine::Math::Clamp01(elapsed * autoAlignSpeed));
        LayoutChildrenUpdate(dragOffset);
        co_yield TimingMgr::WaitEndOfFrame();
        elapsed += engine::Clock::DeltaTime();
    }
    // An offset of exactly one slot does not turn the ring, so the last step goes slightly beyond:
    // with a slot of 100, 100.01 makes one turn and leaves about 0.01.
    if (target != 0) {
        dragOffset = start > 0 ? slot + kAlignOvershoot : -(slot + kAlignOvershoot);
        LayoutChildrenUpdate(dragOffset);
    }
}

}  // namespace ZR::Framework
