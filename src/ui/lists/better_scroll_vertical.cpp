/*
 * Lays out a list of equal-sized items in rows that scroll along y, passing axis 1 to the base
 * class helpers for sampling, snapping and candidate ranges. Initialisation measures the view
 * first, because the renderer count is derived from it. After that, _UpdateDynmicRects must run
 * before _SetListRenderSize, which in VerticalAuto mode takes the height from the last recorded
 * slot. _GetRectMaskRuntime then shifts the mask set there as the content moves.
 */
#include "ui/lists/better_scroll_vertical.h"

#include <cmath>

#include "ui/lists/better_scroll_item.h"
#include "ui/qv_ui_control_info_reg.h"

namespace ZR {
namespace {

// Rounds up so that a partly filled line counts as whole: 7 items at 3 per line give 3, and 6 give
// 2.
int32_t CeilDiv(float value, float by) {
    return static_cast<int32_t>(std::ceil(value / by));
}

}  // namespace

void BetterScrollVertical::InitRendererList() {
    if (mHasInited) return;
    mMaskSize = ViewSize();
    mRendererCount = _GetRenderCount();
    BetterScrollRect::InitRendererList();
}

void BetterScrollVertical::LuaInitRendererListStart() {
    if (mHasInited) return;
    mMaskSize = ViewSize();
    mRendererCount = _GetRenderCount();
    BetterScrollRect::LuaInitRendererListStart();
}

void BetterScrollVertical::LuaInitRendererListEnd() {
    if (!mHasInited) BetterScrollRect::LuaInitRendererListEnd();
}

int32_t BetterScrollVertical::_GetRenderCount() {
    if (staticLuaChildren) return staticLuaChildren->TryGetRuntimeSceneNodeChildrenCount();
    CheckBlocks();
    // The extra row covers a view that cuts through a row at both ends. A view of 250 with blocks
    // of 100 and 3 per line gives 3 * (3 + 1) = 12 renderers.
    return PerLine() * (CeilDiv(mMaskSize.y, GetBlockSizeY()) + 1);
}

void BetterScrollVertical::_UpdateDynmicRects(int32_t count) {
    m_dRectRecord.clear();
    mList_pos.clear();
    mList_centerPos.clear();
    if (count > 0) PerLine();
    const float w = GetBlockSizeX();
    const float h = GetBlockSizeY();
    const float viewHeight = ViewSize().y;
    for (int32_t k = 0; k < count; ++k) {
        const int32_t r = k / PerLine();
        const int32_t c = k % PerLine();
        const float x = static_cast<float>(c) * w;
        // Content y falls downwards and the slot keeps its lower edge. With blocks of 110, cells
        // of 100 and 3 per line, index 4 is in row 1 and covers y -210 to -110.
        float y = -(static_cast<float>(r) * h) - CellSize.y;
        if (VerticalAuto) y = fromBottom ? static_cast<float>(r - 1) * h + CellSize.y : -(static_cast<float>(r) * h);
        m_dRectRecord.emplace_back(x, y, CellSize.x, CellSize.y, k);
        // Positive, since the content moves up to reveal later rows: row 3 with blocks of 110
        // needs y 330, or 130 for the centre of a 400 high view.
        const float start = static_cast<float>(r) * h;
        mList_pos.emplace_back(k, Vec2(ContentPosition().x, start), r, c);
        mList_centerPos.emplace_back(k, Vec2(ContentPosition().x, start - viewHeight * 0.5f), r, c);
    }
}

void BetterScrollVertical::_SetListRenderSize(int32_t count) {
    const float h = GetBlockSizeY();
    float height = 0;
    if (VerticalAuto && !m_dRectRecord.empty()) {
        const engine::Rect last = m_dRectRecord.back().MRect();
        if (fromBottom) {
            height = last.y + last.height;
            mRectMask = {0, 0, mMaskSize.x, mMaskSize.y};
        } else {
            height = last.height - last.y;
            // In this mode a slot's y is its row's top edge, so row 0 spans 0 upwards. Without the
            // extra block on top of the mask, the strict overlap test would drop that row at rest.
            mRectMask = {0, -mMaskSize.y, mMaskSize.x, mMaskSize.y + h};
        }
    } else {
        height = h * static_cast<float>(CeilDiv(static_cast<float>(count), static_cast<float>(PerLine())));
        mRectMask = {0, -mMaskSize.y, mMaskSize.x, mMaskSize.y};
    }
    SetContentSizeAlong(1, height);
    vertical = VerticalAuto || height > mMaskSize.y;
}

void BetterScrollVertical::_GetRectMaskRuntime() {
    const float y = ContentPosition().y;
    // The mask moves opposite to the content and keeps its size. With a view of 400 and the
    // content raised by 150, y becomes -550 and the mask reaches up to -150 in the plain mode.
    mRectMask.y = VerticalAuto && fromBottom ? -y : -mMaskSize.y - y;
}

int32_t BetterScrollVertical::FirstCandidate() const {
    return FirstCandidateAlong(1, VerticalAuto);
}

int32_t BetterScrollVertical::CandidateEnd() const {
    return CandidateEndAlong(1, VerticalAuto);
}

void BetterScrollVertical::_SampleCurve(const Ref<BetterScrollItem>& item) {
    SampleCurveAlong(1, item);
}

std::optional<ItemPos> BetterScrollVertical::_GetNearestSnapPos() {
    return NearestSnapPosAlong(1);
}

void BetterScrollVertical::_resetPostion() {
    ResetPositionAlong(1);
}

int32_t BetterScrollVertical::_GetRow(int32_t index) {
    return index / PerLine();
}

int32_t BetterScrollVertical::_GetColum(int32_t index) {
    return index % PerLine();
}

void BetterScrollVertical::_UpdateContainerSize() {
    if (!loop || !Content()) return;
    const float h = GetBlockSizeY();
    // In a looping list the content shifts down by one block and grows by the same amount.
    Content()->SetAnchoredPosition(ContentPosition() - Vec2(0, h));
    SetContentSizeAlong(1, Content()->Size().y + h);
}

void BetterScrollVertical::locateRenderItemAtIndexImpl(int32_t index, float delay, Delegate<void()> endEvent) {
    // The check comes first because the index is then stored and used for the lookup unchanged.
    CheckLocateIndex(index);
    selectIndex = index;
    StartMove(currentContentPosList().at(index).Pos(), delay, std::move(endEvent));
}

}  // namespace ZR
