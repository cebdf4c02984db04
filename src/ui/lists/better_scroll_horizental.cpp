/*
 * Places items in columns and keeps the rectangles, left-edge positions and centre positions in
 * three lists under the same index. Fixed-width columns lie at negative x, so the visible region
 * follows directly from the content's position; with HorizontalAuto x grows to the right and
 * widths come from measured items. The base class drives the redraws and calls these overrides for
 * the layout, the region and the range of indices worth testing.
 */
#include "ui/lists/better_scroll_horizental.h"

#include <algorithm>
#include <cmath>

#include "ui/lists/better_scroll_item.h"
#include "ui/qv_ui_control_info_reg.h"

namespace ZR {
namespace {

int32_t CeilDiv(float value, float by) {
    return static_cast<int32_t>(std::ceil(value / by));
}

}  // namespace

// The view size gives the number of items, and the base then lays out that many rectangles, so
// this order must stay.
void BetterScrollHorizental::InitRendererList() {
    if (mHasInited) return;
    mMaskSize = ViewSize();
    mRendererCount = _GetRenderCount();
    BetterScrollRect::InitRendererList();
}

void BetterScrollHorizental::LuaInitRendererListStart() {
    if (mHasInited) return;
    mMaskSize = ViewSize();
    mRendererCount = _GetRenderCount();
    BetterScrollRect::LuaInitRendererListStart();
    // A move can bring unmeasured items into view, so its end sets the content size again and
    // rebinds the items. This replaces a handler set before.
    if (HorizontalAuto) onMoveComplete = Bind(this, &BetterScrollRect::RefreshDataCount);
}

void BetterScrollHorizental::LuaInitRendererListEnd() {
    if (!mHasInited) BetterScrollRect::LuaInitRendererListEnd();
}

int32_t BetterScrollHorizental::_GetRenderCount() {
    if (staticLuaChildren) return staticLuaChildren->TryGetRuntimeSceneNodeChildrenCount();
    CheckBlocks();
    // One column more than fills the view, since a scrolled view cuts a column at both edges: a
    // view of 650, blocks of 200 and 2 rows need (4 + 1) * 2 = 10 items.
    return PerLine() * (CeilDiv(mMaskSize.x, GetBlockSizeX()) + 1);
}

// With 2 rows, cells 100 wide and blocks of 110, index 5 is row 1 of column 2 and gets x = -220 -
// 100 = -320, so it spans -320 to -220. The auto-sized x is a first estimate that
// _delayedUpdateTrans replaces.
DynamicRect BetterScrollHorizental::GetDynamicRect(int32_t k) const {
    const int32_t r = k % PerLine();
    const int32_t c = k / PerLine();
    const float w = GetBlockSizeX();
    const float x =
        HorizontalAuto ? static_cast<float>(c - 1) * w + CellSize.x : -(static_cast<float>(c) * w) - CellSize.x;
    return {x, static_cast<float>(r) * GetBlockSizeY(), CellSize.x, CellSize.y, k};
}

// The content position that scrolls to the column; y stays as it is now.
Vec2 BetterScrollHorizental::GetBasePos(int32_t column) const {
    return {-(static_cast<float>(column) * GetBlockSizeX()), ContentPosition().y};
}

Vec2 BetterScrollHorizental::GetContentPos(int32_t column) const {
    return {ViewSize().x * 0.5f - static_cast<float>(column) * GetBlockSizeX(), ContentPosition().y};
}

void BetterScrollHorizental::_UpdateDynmicRects(int32_t count) {
    m_dRectRecord.clear();
    mList_pos.clear();
    mList_centerPos.clear();
    for (int32_t k = 0; k < count; ++k) {
        const int32_t r = k % PerLine();
        const int32_t c = k / PerLine();
        m_dRectRecord.push_back(GetDynamicRect(k));
        mList_pos.emplace_back(k, GetBasePos(c), r, c);
        mList_centerPos.emplace_back(k, GetContentPos(c), r, c);
    }
}

// Does the change in one walk: the first insertCount steps insert or erase, and the rest rebuild
// what follows, whose index, row and column have shifted. Removing 2 of 5 items at index 1 erases
// twice at k = 1, lowers the end to 3 and rebuilds indices 1 and 2.
void BetterScrollHorizental::_InsertDynmicRects(int32_t startIndex, int32_t insertCount, bool isAdd) {
    const auto length = [&] { return static_cast<int32_t>(m_dRectRecord.size()); };
    const int32_t before = length();
    int32_t end = isAdd ? before + insertCount : before;
    const auto build = [&](int32_t k) {
        const int32_t r = k % PerLine();
        const int32_t c = k / PerLine();
        DynamicRect rect = GetDynamicRect(k);
        if (HorizontalAuto) {
            float x = 0;
            // Chains off the rectangle before it, so the walk must go from front to back.
            if (k > 0 && k - 1 < length()) {
                const engine::Rect p = m_dRectRecord[k - 1].MRect();
                x = p.x + p.width + SpacingSize.x;
            }
            rect = DynamicRect(x, static_cast<float>(r) * GetBlockSizeY(), CellSize.x, CellSize.y, k);
        }
        return std::tuple(rect, ItemPos(k, GetBasePos(c), r, c), ItemPos(k, GetContentPos(c), r, c));
    };
    int32_t changed = 0;
    int32_t k = std::max(0, startIndex);
    while (k < end) {
        if (changed < insertCount) {
            if (isAdd) {
                const auto [rect, pos, center] = build(k);
                const auto at = [&](auto& list) {
                    return list.begin() + std::min<int32_t>(k, static_cast<int32_t>(list.size()));
                };
                m_dRectRecord.insert(at(m_dRectRecord), rect);
                mList_pos.insert(at(mList_pos), pos);
                mList_centerPos.insert(at(mList_centerPos), center);
                ++changed;
                ++k;
            } else {
                // Asked to remove more than there is, it stops at the end of the list.
                if (k >= length()) break;
                m_dRectRecord.erase(m_dRectRecord.begin() + k);
                mList_pos.erase(mList_pos.begin() + k);
                mList_centerPos.erase(mList_centerPos.begin() + k);
                // k stays, because the next item has moved into its place.
                --end;
                ++changed;
            }
            continue;
        }
        if (k >= length()) break;
        const auto [rect, pos, center] = build(k);
        m_dRectRecord[k] = rect;
        mList_pos[k] = pos;
        mList_centerPos[k] = center;
        ++k;
    }
}

// The count matters only for fixed widths: 5 items in 2 rows take 3 columns, so blocks of 110 give
// 330. An auto-sized list ends where its last rectangle ends.
void BetterScrollHorizental::SetHorizontalRenderSize(int32_t count) {
    float width = 0;
    if (HorizontalAuto && !m_dRectRecord.empty()) {
        const engine::Rect last = m_dRectRecord.back().MRect();
        width = last.x + last.width;
        mRectMask = {0, 0, mMaskSize.x, mMaskSize.y};
    } else {
        width = GetBlockSizeX() * static_cast<float>(CeilDiv(static_cast<float>(count), static_cast<float>(PerLine())));
        mRectMask = {-mMaskSize.x, 0, mMaskSize.x, mMaskSize.y};
    }
    SetContentSizeAlong(0, width);
    // Content that fits the view does not scroll, except in an auto-sized list, whose width may
    // still change.
    horizontal = HorizontalAuto || width > mMaskSize.x;
}

void BetterScrollHorizental::_SetListRenderSize(int32_t count) {
    SetHorizontalRenderSize(count);
}

// For a content at x = -300 and a view of 600 the region runs from -900 to -300, in the same
// mirrored space as the rectangles. The auto-sized region starts at 300 instead.
void BetterScrollHorizental::_GetRectMaskRuntime() {
    const float x = ContentPosition().x;
    mRectMask.x = HorizontalAuto ? -x : x - mMaskSize.x;
}

int32_t BetterScrollHorizental::FirstCandidate() const {
    return FirstCandidateAlong(0, HorizontalAuto);
}

int32_t BetterScrollHorizental::CandidateEnd() const {
    return CandidateEndAlong(0, HorizontalAuto);
}

void BetterScrollHorizental::_SampleCurve(const Ref<BetterScrollItem>& item) {
    SampleCurveAlong(0, item);
}

std::optional<ItemPos> BetterScrollHorizental::_GetNearestSnapPos() {
    return NearestSnapPosAlong(0);
}

void BetterScrollHorizental::_resetPostion() {
    ResetPositionAlong(0);
}

int32_t BetterScrollHorizental::_GetRow(int32_t index) {
    return index % PerLine();
}

int32_t BetterScrollHorizental::_GetColum(int32_t index) {
    return index / PerLine();
}

// For a looping list, moves the content one block to the left and widens it by one block on each
// call.
void BetterScrollHorizental::_UpdateContainerSize() {
    if (!loop || !Content()) return;
    const float w = GetBlockSizeX();
    Content()->SetAnchoredPosition(ContentPosition() - Vec2(w, 0));
    SetContentSizeAlong(0, Content()->Size().x + w);
}

void BetterScrollHorizental::locateRenderItemAtIndexImpl(int32_t index, float delay, Delegate<void()> endEvent) {
    CheckLocateIndex(index);
    selectIndex = index;
    if (HorizontalAuto) {
        // Leftover speed and the running move are stopped before the new one starts.
        velocity = Vec2::Zero();
        if (m_Fiber.IsRunning()) m_Fiber.Kill();
        m_Fiber = {};
    } else if (!Content() || Content()->Size().x <= mMaskSize.x) {
        // Nothing to scroll, so the end action runs at once, without a move and without
        // onMoveComplete.
        if (endEvent) endEvent();
        return;
    }
    StartMove(currentContentPosList().at(index).Pos(), delay, std::move(endEvent));
}

}  // namespace ZR
