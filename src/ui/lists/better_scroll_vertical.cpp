#include "ui/lists/better_scroll_vertical.h"

#include <algorithm>
#include <cmath>

#include "ui/lists/better_scroll_item.h"
#include "ui/qv_ui_control_info_reg.h"
#include "ui/windows/ui_util.h"

namespace ZR {
namespace {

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
        float y = -(static_cast<float>(r) * h) - CellSize.y;
        if (VerticalAuto) y = fromBottom ? static_cast<float>(r - 1) * h + CellSize.y : -(static_cast<float>(r) * h);
        m_dRectRecord.emplace_back(x, y, CellSize.x, CellSize.y, k);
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
    mRectMask.y = VerticalAuto && fromBottom ? -y : -mMaskSize.y - y;
}

int32_t BetterScrollVertical::FirstCandidate() const {
    // Row r lies below y = -r H, so no row up to (-(top of the region) - cell height) / H reaches the region.
    if (VerticalAuto || m_ConstraintCount < 1 || GetBlockSizeY() <= 0) return 0;
    const float bound = (-(mRectMask.y + mRectMask.height) - CellSize.y) / GetBlockSizeY();
    return bound <= 0 ? 0 : static_cast<int32_t>(std::min(bound, 1e9f)) * m_ConstraintCount;
}

int32_t BetterScrollVertical::CandidateEnd() const {
    // Row r reaches above the region's bottom only while -r H > its bottom.
    if (VerticalAuto || m_ConstraintCount < 1 || GetBlockSizeY() <= 0) return BetterScrollRect::CandidateEnd();
    const float rows = std::floor(-mRectMask.y / GetBlockSizeY()) + 1;
    if (rows <= 0) return 0;
    return rows * static_cast<float>(m_ConstraintCount) >= 1e9f ? BetterScrollRect::CandidateEnd()
                                                                : static_cast<int32_t>(rows) * m_ConstraintCount;
}

void BetterScrollVertical::_SampleCurve(const Ref<BetterScrollItem>& item) {
    const Ref<engine::UiTransform> rect = engine::UiTransform::Of(item->GetSceneObject());
    const float t =
        mRectMask.height == 0
            ? 0
            : std::clamp((rect->AnchoredPosition().y - CellSize.y * 0.5f - mRectMask.y) / mRectMask.height, 0.f, 1.f);
    rect->SetLocalPosition({item->basePos.x + offSetX.Evaluate(t), item->basePos.y + offSetY.Evaluate(t), 0});
    if (Framework::UIUtil::IsActive(item->GetSceneObject())) {
        const float s = childScale.Evaluate(t);
        rect->SetLocalScale({s, s, s});
    }
}

std::optional<ItemPos> BetterScrollVertical::_GetNearestSnapPos() {
    const std::vector<ItemPos>& positions = currentContentPosList();
    if (positions.empty()) return std::nullopt;
    const float y = ContentPosition().y;
    const ItemPos* nearest = &positions.front();
    for (const ItemPos& each : positions) {
        if (std::abs(each.Pos().y - y) < std::abs(nearest->Pos().y - y)) nearest = &each;
    }
    return *nearest;
}

void BetterScrollVertical::_resetPostion() {
    const std::vector<ItemPos>& positions = currentContentPosList();
    const float y = SnapChild && !positions.empty() ? positions.front().Pos().y : 0;
    if (Content()) Content()->SetAnchoredPosition({ContentPosition().x, y});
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
    Content()->SetAnchoredPosition(ContentPosition() - Vec2(0, h));
    SetContentSizeAlong(1, Content()->Size().y + h);
}

void BetterScrollVertical::locateRenderItemAtIndexImpl(int32_t index, float delay, Delegate<void()> endEvent) {
    CheckLocateIndex(index);
    selectIndex = index;
    StartMove(currentContentPosList().at(index).Pos(), delay, std::move(endEvent));
}

}  // namespace ZR
