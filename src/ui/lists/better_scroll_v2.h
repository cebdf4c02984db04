// A scroll list for long or endless data whose items may differ in kind and size. Only the lines that cover the view,
// with a margin, exist: they come from one pool per item template, and each time an item is taken for a data index the
// scripts hear "UpdateBetterScrollV2Item" (list handle, item handle, index + 1, template type) and fill it by handle.
//
//   list->InitBetterScrollV2(200, 1, pickTemplate, 0);   // 200 items, vertical, from the top
//   list->RefreshBetterScrollV2(150, nullptr, 0, true);  // fewer items, from where it is now
//   list->ScrollToCell(120, 2000);
//
// The content's layout group places the items in child order; the list only creates, removes and moves them. Its
// configuration bits: 1 vertical, 2 filled from the bottom, 4 looping. A negative count makes a list without ends.

#pragma once

#include <array>
#include <utility>
#include <vector>

#include "binding/lua_handle.h"
#include "core/runtime/prelude.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_handle.h"
#include "engine/ui/events/handlers.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/ui_component.h"
#include "ui/lists/scroll_item_blueprint_pool.h"
#include "ui/qv_ui_release.h"

namespace engine {
class GridLayout;
class ScrollBar;
}  // namespace engine

namespace ZR {

class BetterScrollV2Item;
class LayoutLogicBase;

class BetterScrollV2 : public engine::UiComponent,
                       public engine::PotentialDragHandler,
                       public engine::BeginDragHandler,
                       public engine::DragHandler,
                       public engine::EndDragHandler,
                       public engine::ScrollHandler,
                       public engine::RebuildListener,
                       public engine::LayoutSource,
                       public engine::LayoutController,
                       public QVClient::IQVUIRelease {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };
    enum class ScrollbarVisibility { Permanent, AutoHide, AutoHideAndExpandViewport };
    using ScrollRectEvent = Delegate<void(Vec2)>;

    // The items.

    /// Makes the pools on the first call, takes the layout strategy of the axis and fills the view.
    void InitBetterScrollV2(int32_t dataCnt, int32_t cfg, binding::LuaFunction pickFunc, int32_t startAtIndex);
    /// A new count and, when given, a new pick function; a start index of 0 stays where the list is.
    void RefreshBetterScrollV2(int32_t dataCnt, binding::LuaFunction pickFunc, int32_t startAtIndex, bool fillViewRect);
    /// Gives everything back and destroys the pooled items; refreshes do nothing until the next initialisation.
    void Clear() override;
    /// Refills from that index down; with `fillViewRect` a list that ends early starts earlier to fill the view.
    void RefreshCells(int32_t startAtIndex, bool fillViewRect);
    /// Refills upwards from that many items before the end.
    void RefreshCellsFromBottom(int32_t startAtIndex);
    void ClearCells();
    // Each adds or removes one line and answers with its size along the axis, 0 when nothing happened.
    float CreateItemAtEnd();
    float CreateItemAtStart();
    float DeleteItemAtEnd();
    float DeleteItemAtStart();
    /// Its size along the axis, with the spacing.
    float GetSize(Ref<engine::UiTransform> item);
    /// Along the axis, negated for the horizontal one.
    float GetDimension(Vec2 v) const;
    int32_t contentConstraintCount();
    float contentSpacing();
    /// Measures the view and the content; with `updateItems`, first creates and removes the lines that they ask for.
    void UpdateBounds(bool updateItems);
    /// A target's upright rectangle in the view's space; by default the content's. Empty without one.
    engine::Rect GetBounds(Ref<engine::UiTransform> target = nullptr);

    // The motion.

    /// Scrolls at `speed` units a second until the item with that data index is at the view's leading edge.
    void ScrollToCell(int32_t index, float speed);
    bool TryStopScrollCo();
    virtual void StopMovement();
    void OnInitializePotentialDrag(Ref<engine::PointerEvent> event) override;
    void OnBeginDrag(Ref<engine::PointerEvent> event) override;
    void OnDrag(Ref<engine::PointerEvent> event) override;
    void OnEndDrag(Ref<engine::PointerEvent> event) override;
    void OnScroll(Ref<engine::PointerEvent> event) override;
    virtual void SetContentAnchoredPosition(Vec2 position);
    virtual void SetNormalizedPosition(float value, int32_t axis);
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);

    // 0 at the start of the data and 1 at its end; 0.5 for a looping or empty list.
    Vec2 normalizedPosition();
    void SetnormalizedPosition(Vec2 value);
    float horizontalNormalizedPosition();
    void SethorizontalNormalizedPosition(float value);
    /// 0 at the top.
    float verticalNormalizedPosition();
    void SetverticalNormalizedPosition(float value);

    // Answers to the layout system.
    void Rebuild(engine::RebuildPass pass) override;
    void LayoutComplete() override;
    virtual void GraphicUpdateComplete();
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    // The list asks nothing of a layout around it: each answers -1.
    float MinWidth() override;
    float PreferredWidth() override;
    float FlexibleWidth() override;
    float MinHeight() override;
    float PreferredHeight() override;
    float FlexibleHeight() override;
    int32_t LayoutPriority() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnLateUpdate() override;
    void OnRectChanged() override;

    // Properties.
    Ref<engine::UiTransform> content() const { return m_Content; }
    void Setcontent(Ref<engine::UiTransform> value) { m_Content = std::move(value); }
    bool horizontal() const { return m_Horizontal; }
    void Sethorizontal(bool value) { m_Horizontal = value; }
    bool vertical() const { return m_Vertical; }
    void Setvertical(bool value) { m_Vertical = value; }
    MovementType movementType() const { return m_MovementType; }
    void SetmovementType(MovementType value) { m_MovementType = value; }
    float elasticity() const { return m_Elasticity; }
    void Setelasticity(float value) { m_Elasticity = value; }
    bool inertia() const { return m_Inertia; }
    void Setinertia(bool value) { m_Inertia = value; }
    float decelerationRate() const { return m_DecelerationRate; }
    void SetdecelerationRate(float value) { m_DecelerationRate = value; }
    float scrollSensitivity() const { return m_ScrollSensitivity; }
    void SetscrollSensitivity(float value) { m_ScrollSensitivity = value; }
    Ref<engine::UiTransform> viewport() const { return m_Viewport; }
    void Setviewport(Ref<engine::UiTransform> value);
    Ref<engine::ScrollBar> horizontalScrollbar() const { return m_HorizontalScrollbar; }
    void SethorizontalScrollbar(Ref<engine::ScrollBar> value);
    Ref<engine::ScrollBar> verticalScrollbar() const { return m_VerticalScrollbar; }
    void SetverticalScrollbar(Ref<engine::ScrollBar> value);
    ScrollbarVisibility horizontalScrollbarVisibility() const { return m_HorizontalScrollbarVisibility; }
    void SethorizontalScrollbarVisibility(ScrollbarVisibility value);
    ScrollbarVisibility verticalScrollbarVisibility() const { return m_VerticalScrollbarVisibility; }
    void SetverticalScrollbarVisibility(ScrollbarVisibility value);
    float horizontalScrollbarSpacing() const { return m_HorizontalScrollbarSpacing; }
    void SethorizontalScrollbarSpacing(float value);
    float verticalScrollbarSpacing() const { return m_VerticalScrollbarSpacing; }
    void SetverticalScrollbarSpacing(float value);
    ScrollRectEvent& onValueChanged() { return m_OnValueChanged; }
    Vec2 velocity() const { return m_Velocity; }
    void Setvelocity(Vec2 value) { m_Velocity = value; }
    /// The viewport, or the list's own rectangle.
    Ref<engine::UiTransform> viewRect();
    Ref<engine::UiTransform> rectTransform();

    // Configuration.
    AUTHORED Ref<engine::UiTransform> m_Content;
    AUTHORED bool m_Horizontal = true;
    AUTHORED bool m_Vertical = true;
    AUTHORED MovementType m_MovementType = MovementType::Elastic;
    AUTHORED float m_Elasticity = 0.1f;
    AUTHORED bool m_Inertia = true;
    AUTHORED float m_DecelerationRate = 0.135f;
    AUTHORED float m_ScrollSensitivity = 1;
    AUTHORED Ref<engine::UiTransform> m_Viewport;
    AUTHORED Ref<engine::ScrollBar> m_HorizontalScrollbar;
    AUTHORED Ref<engine::ScrollBar> m_VerticalScrollbar;
    AUTHORED ScrollbarVisibility m_HorizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
    AUTHORED ScrollbarVisibility m_VerticalScrollbarVisibility = ScrollbarVisibility::Permanent;
    AUTHORED float m_HorizontalScrollbarSpacing = 0;
    AUTHORED float m_VerticalScrollbarSpacing = 0;
    ScrollRectEvent m_OnValueChanged;
    /// The template at position i has the template type i + 1.
    AUTHORED std::vector<ScrollItemBlueprintCfg> mListItemBlueprintCfg;
    /// Snapping is on exactly when a marker is set; it needs a viewport.
    AUTHORED Ref<engine::UiTransform> snapDesc;
    AUTHORED float snapStartSpeedTh = 300;
    AUTHORED float snapeEndSpeedTh = 0.1f;
    /// How strongly an elastic drag pulls beyond an edge.
    AUTHORED float rubberScale = 1;

    // State that tests and the scripts read.
    int32_t mTotalDataCount = 0;
    bool mIfLoop = false;
    bool mInited = false;
    float mThreshold = 0;
    int32_t itemStartIndex = 0;
    int32_t itemEndIndex = 0;
    int32_t mDirect = -1;
    Vec2 mSnapUpdateState;
    engine::Rect m_ViewBounds;
    engine::Rect m_ContentBounds;

    Ref<BetterScrollV2Item> SnapItem() const { return mTmpSnapItem; }
    bool IsDragging() const { return m_Dragging; }

private:
    void InitRuntimePool();
    void ClearRuntimePool();
    bool IfBlueprintPoolValid() const { return !mListRuntimePool.empty(); }
    Ref<BetterScrollV2Item> GetSceneNodeFromPool(int32_t templateIndex);
    bool ReturnSceneNodeToPool(const Ref<BetterScrollV2Item>& item);
    void ReturnSceneNode(const Ref<SceneObject>& child);
    void ReturnAllChildren();
    /// Made the content's first child when `first`, else its last.
    Ref<engine::UiTransform> _doCreateNextItem(int32_t index, bool first);
    int32_t modValue(int32_t index) const;
    int32_t ListHandle() const;
    void ShiftContent(Vec2 offset);
    void TryInitSnap();
    bool IsMoving() const;
    void ReleasePickFunc();
    void ReleaseLayoutLogic();

    // Motion.
    bool IsActive() const;
    void EnsureLayoutHasRebuilt();
    engine::Rect AdjustBounds(engine::Rect content) const;
    Vec2 CalculateOffset(Vec2 delta) const;
    Vec2 PrepareClampedMove(Vec2 position);
    std::optional<Vec2> ToViewSpace(const Ref<engine::PointerEvent>& event);
    float SnapStep(int32_t axis, std::optional<Vec2> offset, float dt);
    std::optional<Vec2> SnapOffset();
    engine::Routine AutoScrollCo(int32_t index, float speed);
    engine::Rect GetBounds4Item(int32_t index);
    void UpdatePrevData();
    void UpdateScrollbars(Vec2 offset);
    void UpdateScrollbarVisibility();
    bool ScrollingNeeded(int32_t axis) const;
    void UpdateScrollbarLayout();
    void SetDirty();
    void SetDirtyCaching();
    void ListenToBar(const Ref<engine::ScrollBar>& bar, int32_t axis, bool listen);
    struct LineMeasures {
        int32_t current = 0;
        int32_t total = 0;
        int32_t start = 0;
    };
    LineMeasures Lines();

    binding::LuaFunction luaPickFunc;
    std::vector<std::pair<int32_t, Ref<BetterScrollV2Item>>> mDictCurrentValidChildren;
    std::vector<Ref<ScrollItemBlueprintPool>> mListRuntimePool;
    Ref<LayoutLogicBase> mLayoutLogic;
    float m_ContentSpacing = -1;
    Ref<engine::GridLayout> m_GridLayout;
    int32_t m_ContentConstraintCount = 0;
    engine::RoutineHandle mAutoScrollCo;
    Ref<BetterScrollV2Item> mTmpSnapItem;
    /// Counts refills and clears, so that a fill notices one that a script made from inside its callback.
    uint32_t mRefillEpoch = 0;
    uint32_t mClearCount = 0;

    Vec2 m_PointerStartLocalCursor;
    Vec2 m_ContentStartPosition;
    Vec2 m_Velocity;
    bool m_Dragging = false;
    bool m_Scrolling = false;
    Vec2 m_PrevPosition;
    engine::Rect m_PrevContentBounds;
    engine::Rect m_PrevViewBounds;
    bool m_HasRebuiltLayout = false;
    bool m_HSliderExpand = false;
    bool m_VSliderExpand = false;
    float m_HSliderHeight = 0;
    float m_VSliderWidth = 0;
    Ref<engine::UiTransform> m_Rect;
    Ref<engine::UiTransform> m_ViewRect;
    Ref<engine::UiTransform> m_HorizontalScrollbarRect;
    Ref<engine::UiTransform> m_VerticalScrollbarRect;
    engine::DrivenRects m_Tracker;
};

}  // namespace ZR
