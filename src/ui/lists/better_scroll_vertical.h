// The fixed-item list that scrolls vertically: rows of `ColumnCount` items, left to right and top to bottom.
//
//   list->SetColumnCount(3);
//   list->InitRendererList();
//   list->SetDataCount(7, false);   // rows 0 to 2, index 6 alone in the last

#pragma once

#include "ui/lists/better_scroll_rect.h"

namespace ZR {

class BetterScrollVertical : public BetterScrollRect {
public:
    int32_t ColumnCount() const { return m_ConstraintCount; }
    void SetColumnCount(int32_t value) { m_ConstraintCount = value; }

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
    int32_t _GetRow(int32_t index) override;
    int32_t _GetColum(int32_t index) override;
    void _GetRectMaskRuntime() override;
    int32_t FirstCandidate() const override;
    int32_t CandidateEnd() const override;
    void locateRenderItemAtIndexImpl(int32_t index, float delay, Delegate<void()> endEvent) override;
};

}  // namespace ZR
