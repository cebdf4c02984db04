// A carousel: its children form a ring, and the first `DisplayNumber` of them sit at slots along authored curves of
// position, scale and alpha. Dragging shifts them along the curves; each time the shift passes a slot the ring turns
// by one child, so the carousel scrolls without end, and on release it glides to the nearest slot.
//
//   carousel->onSelectItemChanged += [](Ref<SceneObject> selected) { ... };
//   carousel->AutoScroll(card);   // brings that child to the selected slot

#pragma once

#include <vector>

#include "core/runtime/prelude.h"
#include "engine/math/curve.h"
#include "engine/math/vec.h"
#include "engine/routine/routine.h"
#include "engine/ui/events/handlers.h"
#include "engine/ui/layout/layout_group.h"

namespace engine {
class PointerEvent;
class UiTransform;
}  // namespace engine

namespace ZR::Framework {

class GridLayoutCurve : public engine::LayoutGroup,
                        public engine::BeginDragHandler,
                        public engine::DragHandler,
                        public engine::EndDragHandler {
public:
    enum class DragType { Free = 0, Horizontal = 1, Vertical = 2 };

    using OnSelectItemChangedEvent = Delegate<void(Ref<SceneObject> selected)>;
    using OnGridBeginDrag = Delegate<void(Ref<engine::PointerEvent> eventData)>;
    using OnGridDrag = Delegate<void(Ref<engine::PointerEvent> eventData)>;
    using OnGridEndDrag = Delegate<void(Ref<engine::PointerEvent> eventData)>;
    using OnAutoScrollEnd = Delegate<void()>;

    /// Builds the ring once; later passes leave the children alone.
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override {}
    void CalculateLayoutInputVertical() override {}

    /// Only a child with a canvas group takes part; the ring is built again at the next pass.
    void AddChild(Ref<engine::UiTransform> objRect);
    void RemoveChild(Ref<engine::UiTransform> objRect);
    void RemoveAllChildren();
    bool IsDrag() const { return isDraging; }
    /// The direct child at `ActiveChildIndex`, or the last one.
    Ref<Transform> GetCurSelectItem() const;
    void SelectItemChanged();
    /// Places the ring for that shift, turning it once for each slot that the shift passes.
    void LayoutChildrenUpdate(float& offset);
    void SynchronizeChildrenList();
    /// Collects the children again and places them now.
    void PlayableShowOptionPlaying();
    /// Turns the ring until that child sits in the selected slot.
    void AutoScroll(Ref<SceneObject> childObj);
    int32_t GetAutoScrollTimes(int32_t curIndex) const;
    /// -1 moves the first child to the end, +1 the last to the front.
    void MoveChildList(int32_t dir);
    void SetNeedInited(bool value);

    void OnBeginDrag(Ref<engine::PointerEvent> eventData) override;
    void OnDrag(Ref<engine::PointerEvent> eventData) override;
    void OnEndDrag(Ref<engine::PointerEvent> eventData) override;

    NO_SCRIPT Routine AutoAlignChildrenToGrid();
    NO_SCRIPT Routine AlignToGridFiber();

    AUTHORED DragType DragDirection = DragType::Horizontal;
    /// The ring always wraps; nothing reads this.
    AUTHORED bool IsCircle = true;
    AUTHORED bool CanDrag = true;
    AUTHORED int32_t DisplayNumber = 2;
    AUTHORED int32_t ActiveChildIndex = 0;
    AUTHORED engine::Curve curvePosX;
    AUTHORED engine::Curve curvePosY;
    AUTHORED engine::Curve curveScaleX;
    AUTHORED engine::Curve curveScaleY;
    AUTHORED engine::Curve curveAlpha;
    AUTHORED float DragSpeed = 1;
    AUTHORED float autoAlignSpeed = 2;
    AUTHORED float PosMaxX = 100;
    AUTHORED float PosMaxY = 100;
    AUTHORED float ScaleX = 1;
    AUTHORED float ScaleY = 1;

    OnSelectItemChangedEvent onSelectItemChanged;
    OnGridBeginDrag onGridBeginDrag;
    OnGridDrag onGridDrag;
    OnGridEndDrag onGridEndDrag;
    OnAutoScrollEnd onAutoScrollEnd;

    std::vector<Ref<engine::UiTransform>> childrenLinkedList;
    float dragOffset = 0;
    /// One slot, in the units of the offset.
    float changeDisplayThreshold = 0;
    int32_t siblingOffset = 0;
    /// Set once the ring has been built.
    bool needInited = false;
    bool hasDragBegin = false;
    bool isDraging = false;

private:
    /// The range of the drag axis, which the offset is measured against.
    float Range() const;
    void PlaceChildren(float offset);
    void Turn(int32_t dir);
};

}  // namespace ZR::Framework
