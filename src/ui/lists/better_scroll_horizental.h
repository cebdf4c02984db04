// The fixed-item list that scrolls horizontally: columns of `RowCount` items, top to bottom and left to right. It alone
// inserts and removes rectangles.
//
//   list->SetRowCount(2);
//   list->SetDataCount(6, false);   // index 5 is row 1 of column 2

#pragma once

#include "ui/lists/better_scroll_rect.h"

namespace ZR {

class BetterScrollHorizental : public BetterScrollRect {
public:
    int32_t RowCount() const { return m_ConstraintCount; }
    void SetRowCount(int32_t value) { m_ConstraintCount = value; }

    void InitRendererList() override;
    void LuaInitRendererListStart() override;
    void LuaInitRendererListEnd() override;

protected:
    void _UpdateContainerSize() override;
    void _UpdateDynmicRects(int32_t count) override;
    void _SetListRenderSize(int32_t count) override;
    int32_t _GetRenderCount() override;
    void _SampleCurve(const Ref<BetterScrollItem>& item) override;
    std::optional<ItemPos> _GetNearestSnapPos() override;
    void _resetPostion() override;
    void _InsertDynmicRects(int32_t startIndex, int32_t count, bool isAdd) override;
    int32_t _GetRow(int32_t index) override;
    int32_t _GetColum(int32_t index) override;
    void _GetRectMaskRuntime() override;
    int32_t FirstCandidate() const override;
    int32_t CandidateEnd() const override;
    void locateRenderItemAtIndexImpl(int32_t index, float delay, Delegate<void()> endEvent) override;

    /// The horizontal content size, visible region and scroll flag alone.
    void SetHorizontalRenderSize(int32_t count);
    DynamicRect GetDynamicRect(int32_t k) const;
    Vec2 GetBasePos(int32_t column) const;
    Vec2 GetContentPos(int32_t column) const;
};

}  // namespace ZR
