// A scroll list that shows long data with a small, fixed set of item objects. It keeps one rectangle per data index,
// laid out by a derived layout, and each frame binds its items to the rectangles in view; the scripts hear
// "BetterScrollItemUpdate" (item handle, data index + 1, slot + 1, 0) and fill the item. Items are never made or
// destroyed while it scrolls.
//
//   list->LuaInitRendererListStart();
//   for (int32_t i = 0; i < list->GetRenderCount(); ++i) list->AddLuaBaseScrollItem(MakeItem(), i);
//   list->LuaInitRendererListEnd();
//   list->SetDataCount(120, false);
//   list->LocateRenderItemAtTargetIndex(40, 0.3f, nullptr);

#pragma once

#include <optional>
#include <vector>

#include "core/runtime/prelude.h"
#include "engine/math/curve.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_handle.h"
#include "engine/ui/controls/scroll_view.h"
#include "ui/lists/dynamic_rect.h"

namespace QVClient {
class QVUIControlInfoReg;
}

namespace ZR {

class BetterScrollItem;

class BetterScrollRect : public engine::ScrollView {
public:
    /// 0 before the first `SetDataCount`.
    virtual int32_t DataCount() const;
    /// Set-up with the items registered under `staticLuaChildren`.
    virtual void InitRendererList();
    // Set-up with items that the scripts make, `GetRenderCount` of them, added in the order 0, 1, 2 ...
    virtual void LuaInitRendererListStart();
    void AddLuaBaseScrollItem(Ref<SceneObject> go, int32_t index);
    virtual void LuaInitRendererListEnd();
    int32_t GetRenderCount() const { return mRendererCount; }

    /// Lays out that many data, hides every item and binds them again; with `asyncUpdate` one binding a frame.
    void SetDataCount(int32_t dataCount, bool asyncUpdate);
    /// Changes the count, and the rectangles where the layout can insert them; `RefreshDataCount` then redraws.
    void InsertDataCount(int32_t startIndex, int32_t insertCount, bool isAdd);
    void RefreshDataCount();
    /// Moves the content over `delay` seconds until the 0-based index shows; throws for one outside the data.
    virtual void LocateRenderItemAtTargetIndex(int32_t targetIndex, float delay, Delegate<void()> endEvent);
    void ResetPosition();
    void ResetContainerPostion();
    /// Binds the items to the rectangles in view; each frame once set up.
    void UpdateRender();

    void OnDrag(Ref<engine::PointerEvent> event) override;
    void OnEndDrag(Ref<engine::PointerEvent> event) override;
    void OnScroll(Ref<engine::PointerEvent> event) override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    float GetBlockSizeX() const { return CellSize.x + SpacingSize.x; }
    float GetBlockSizeY() const { return CellSize.y + SpacingSize.y; }
    const std::vector<Ref<BetterScrollItem>>& Items() const { return mList_items; }
    engine::Rect RectMask() const { return mRectMask; }

    AUTHORED engine::Curve offSetX;
    AUTHORED engine::Curve offSetY;
    AUTHORED engine::Curve childScale;
    AUTHORED bool SnapChild = false;
    AUTHORED ZR::SnapType SnapType = ZR::SnapType::Normal;
    AUTHORED bool isElastic = false;
    AUTHORED bool loop = false;
    AUTHORED bool VerticalAuto = false;
    AUTHORED bool fromBottom = false;
    AUTHORED bool HorizontalAuto = false;
    AUTHORED Vec2 CellSize;
    AUTHORED Vec2 SpacingSize;
    AUTHORED Ref<QVClient::QVUIControlInfoReg> staticLuaChildren;
    AUTHORED Ref<SceneObject> RenderGO;

protected:
    /// The set-up that the layouts share, after they have taken the view's size and their item count.
    void InitCommon();
    void ClearAllListRenderDr();
    /// Starts a move of the content, which first stops the one that is running without its end action.
    void StartMove(Vec2 target, float delay, Delegate<void()> endEvent);
    /// The index check of every locate.
    void CheckLocateIndex(int32_t index) const;
    Vec2 ContentPosition() const;
    void SetContentSizeAlong(int32_t axis, float size);
    Vec2 ViewSize() const;
    /// Items to a row or a column; throws for an authored count below 1.
    int32_t PerLine() const;
    /// Throws unless the blocks have a size.
    void CheckBlocks() const;

    virtual void _UpdateContainerSize() = 0;
    virtual void _UpdateDynmicRects(int32_t count) = 0;
    virtual void _SetListRenderSize(int32_t count) = 0;
    virtual int32_t _GetRenderCount() = 0;
    virtual void _SampleCurve(const Ref<BetterScrollItem>& item) = 0;
    virtual std::optional<ItemPos> _GetNearestSnapPos() = 0;
    virtual void _resetPostion() = 0;
    virtual void _InsertDynmicRects(int32_t startIndex, int32_t count, bool isAdd);
    virtual int32_t _GetRow(int32_t index) = 0;
    virtual int32_t _GetColum(int32_t index) = 0;
    virtual void _GetRectMaskRuntime() = 0;
    /// An index below which no rectangle can overlap the visible region; 0 when the layout cannot tell.
    virtual int32_t FirstCandidate() const;
    /// An index from which on no rectangle can overlap the visible region; the data's end when the layout cannot tell.
    virtual int32_t CandidateEnd() const;
    virtual void locateRenderItemAtIndexImpl(int32_t index, float delay, Delegate<void()> endEvent);

    int32_t staticLuaChildrenDataCount = std::numeric_limits<int32_t>::min();
    AUTHORED int32_t m_ConstraintCount = 1;
    int32_t mRendererCount = 0;
    Vec2 mMaskSize;
    engine::Rect mRectMask;
    std::vector<Ref<BetterScrollItem>> mList_items;
    bool mHasItems = false;
    std::vector<DynamicRect> m_dRectRecord;
    std::vector<ItemPos> mList_pos;
    std::vector<ItemPos> mList_centerPos;
    bool mHasInited = false;
    int32_t selectIndex = 0;
    Delegate<void()> onMoveComplete;
    engine::RoutineHandle m_Fiber;

    /// The start or centre positions, as the snapping asked when the list was set up.
    const std::vector<ItemPos>& currentContentPosList() const;
    /// Chosen at set-up: a script that changes the snapping later does not move the targets.
    bool mLocateAtCenter = false;

    // The forms that both fixed-item layouts take along the axis that they scroll by (0 for x, 1 for y);
    // `autoSized` is that axis's automatic flag.
    int32_t FirstCandidateAlong(int32_t axis, bool autoSized) const;
    int32_t CandidateEndAlong(int32_t axis, bool autoSized) const;
    void SampleCurveAlong(int32_t axis, const Ref<BetterScrollItem>& item) const;
    std::optional<ItemPos> NearestSnapPosAlong(int32_t axis) const;
    void ResetPositionAlong(int32_t axis);

private:
    void initBetterScrollItem(const Ref<BetterScrollItem>& item, int32_t index);
    engine::Routine CoUpdateRender();
    engine::Routine _delayedUpdateTrans(Ref<BetterScrollItem> item);
    engine::Routine TweenMoveToPos(Vec2 start, Vec2 target, float delay, Delegate<void()> endEvent, uint64_t move);
    void EndMove(const Delegate<void()>& endEvent);
    Ref<BetterScrollItem> GetDynmicItem(int32_t index) const;
    Ref<BetterScrollItem> GetNullDynmicItem() const;
    Vec2 _UpdateChildTransformPos(int32_t index) const;
    bool IsOverlapping(int32_t index) const;
    void Remember(engine::RoutineHandle handle);
    void Snap();

    bool mAsyncUpdate = false;
    bool locateComplete = false;
    /// Counts the moves started, so that a move knows whether it is still the last one.
    uint64_t mMoves = 0;
    /// Counts the redraws, so that a binding routine knows when the rectangles it walks are out of date.
    uint64_t mRedraws = 0;
    /// Every routine the list has started on the procedure scheduler that may still run.
    std::vector<engine::RoutineHandle> mUpdateHandler;
    /// The rectangles in view in this redraw, in index order.
    std::vector<DynamicRect> mDictOverlaps;
};

}  // namespace ZR
