/*
 * Lays items out page by page and moves the content by whole pages. Buttons, data indices and the
 * end of a drag choose a page through SetPage, which locks the buttons; ShowPage or JumpToPage
 * then brings the content there, and the end of the move reaches OnPageMoveOver through
 * onMoveComplete, which unlocks them. The layout, the page count and the moves share
 * itemCountPerPage, which _SetListRenderSize works out.
 */
#include "ui/lists/better_page_horizental.h"

#include <algorithm>
#include <cmath>

#include "engine/math/scalar.h"
#include "engine/object/format.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "ui/windows/ui_util.h"

namespace ZR {

void BetterPageHorizental::OnCreate() {
    BetterScrollHorizental::OnCreate();
    movement = engine::ScrollMovement::Unrestricted;
    decelerationRate = 0;
    if (needBtn) {
        if (btnPre) btnPre->onClick += Bind(this, &BetterPageHorizental::OnPre);
        if (btnNext) btnNext->onClick += Bind(this, &BetterPageHorizental::OnNext);
    }
    // Assigned rather than added, so it replaces a handler set earlier. SetPage relies on it to
    // get the buttons enabled again.
    onMoveComplete = Bind(this, &BetterPageHorizental::OnPageMoveOver);
}

void BetterPageHorizental::OnDestroy() {
    if (btnPre) btnPre->onClick -= Bind(this, &BetterPageHorizental::OnPre);
    if (btnNext) btnNext->onClick -= Bind(this, &BetterPageHorizental::OnNext);
    BetterScrollHorizental::OnDestroy();
}

// Fills a page row by row before it starts the next, unlike the column order of the base list.
// With 6 items to a page and 2 rows, n is 3: indices 0 to 2 take row 0, 3 to 5 take row 1 of the
// same columns, and 6 starts page 1 at row 0, column 3. While itemCountPerPage is still 0, the
// items form one row.
void BetterPageHorizental::_UpdateDynmicRects(int32_t count) {
    m_dRectRecord.clear();
    mList_pos.clear();
    mList_centerPos.clear();
    if (count < 1) return;
    const int32_t perColumn = PerLine();
    const int32_t n = itemCountPerPage / perColumn;
    const float w = GetBlockSizeX();
    const float h = GetBlockSizeY();
    int32_t a = 0;
    int32_t b = 0;
    int32_t p = 0;
    int32_t i = 0;
    for (int32_t k = 0; k < count; ++k) {
        const float x = static_cast<float>(b);
        m_dRectRecord.emplace_back(-(x * w) - CellSize.x, static_cast<float>(a) * h, CellSize.x, CellSize.y, k);
        mList_pos.emplace_back(k, Vec2(-(x * w), ContentPosition().y), a, b);
        mList_centerPos.emplace_back(k, Vec2(ViewSize().x * 0.5f - x * w, ContentPosition().y), a, b);
        ++i;
        if (i == itemCountPerPage) {
            ++p;
            a = 0;
            b = p * n;
            i = 0;
        } else if (n > 0 && i % n == 0) {
            ++a;
            b = p * n;
        } else {
            ++b;
        }
    }
}

// Gives the 0-based index of the last page, not a number of pages: 10 items at 4 to a page make 3
// pages and give 2, less maxPageOffset.
int32_t BetterPageHorizental::PagesFor(int32_t count) const {
    if (count < 1 || itemCountPerPage < 1) return 0;
    return static_cast<int32_t>(std::ceil(static_cast<float>(count) / static_cast<float>(itemCountPerPage))) -
           maxPageOffset - 1;
}

void BetterPageHorizental::_SetListRenderSize(int32_t count) {
    SetHorizontalRenderSize(count);
    currentPage = 0;
    // The count below divides by the block width, so the blocks must have a size first.
    if (itemPerPage < 1) CheckBlocks();
    // Without a set number, whole columns that fit are counted: a view of 650 with blocks of 200
    // holds 3 columns, which makes 6 items with 2 rows.
    itemCountPerPage =
        itemPerPage >= 1 ? itemPerPage : PerLine() * engine::Math::FloorToInt(mMaskSize.x / GetBlockSizeX());
    if (count < 1) {
        maxPage = 0;
        UpdateBtnsState();
    } else {
        maxPage = PagesFor(count);
    }
}

// Unlike SetDataCount, this keeps the current page and the items per page. The count is stored
// before the redraw, which reads it for the scripts' event.
void BetterPageHorizental::ResetPageItemsCount(int32_t count) {
    SetHorizontalRenderSize(count);
    maxPage = PagesFor(count);
    _UpdateDynmicRects(count);
    staticLuaChildrenDataCount = count;
    ClearAllListRenderDr();
    UpdateBtnsState();
    UpdateRender();
}

// Needs data: ShowPage locates index 0, and CheckLocateIndex throws for an empty list.
void BetterPageHorizental::_resetPostion() {
    BetterScrollHorizental::_resetPostion();
    SetPage(0);
    ShowPage(false);
}

// Read from the layout, since in page order the row does not follow from the index by a remainder
// as in the base list.
int32_t BetterPageHorizental::_GetRow(int32_t index) {
    return index >= 0 && index < static_cast<int32_t>(mList_pos.size()) ? mList_pos[index].Row() : 0;
}

int32_t BetterPageHorizental::_GetColum(int32_t index) {
    return index >= 0 && index < static_cast<int32_t>(mList_pos.size()) ? mList_pos[index].Column() : 0;
}

// The end action is dropped; the end of the move is told by onMoveComplete. The target comes from
// mList_pos even when the list locates at the centre.
void BetterPageHorizental::locateRenderItemAtIndexImpl(int32_t index, float delay, Delegate<void()>) {
    CheckLocateIndex(index);
    selectIndex = index;
    StartMove(mList_pos.at(index).Pos(), delay, nullptr);
}

int32_t BetterPageHorizental::FirstCandidate() const {
    // Page p covers the columns p n to p n + n - 1, so a page that ends before the first column in reach is skipped.
    const int32_t column = BetterScrollHorizental::FirstCandidate() / std::max(1, m_ConstraintCount);
    const int32_t n = m_ConstraintCount < 1 ? 0 : itemCountPerPage / m_ConstraintCount;
    if (n < 1 || column < n) return 0;
    // With 3 columns and 6 items to a page, column 8 gives (8 - 3 + 1) / 3 = 2, index 12. Column 7
    // rounds down to page 1, a page early, which costs some extra checks but skips nothing in
    // view.
    return (column - n + 1) / n * itemCountPerPage;
}

// Within a page indices run along rows, so a window cut by columns could end before a lower row:
// index 3 of a 2 by 3 page is back in column 0.
int32_t BetterPageHorizental::CandidateEnd() const {
    return BetterScrollRect::CandidateEnd();
}

// Leaves the buttons disabled until OnPageMoveOver, so a move or jump must follow. The value is
// not clamped here.
void BetterPageHorizental::SetPage(int32_t value) {
    currentPage = value;
    if (needBtn) {
        if (btnPre) btnPre->SetInteractable(false);
        if (btnNext) btnNext->SetInteractable(false);
    }
    UpdateBtnsState();
    UpdateTxt();
}

void BetterPageHorizental::UpdateBtnsState() {
    if (!needBtn) return;
    if (btnNext) Framework::UIUtil::SetActive(btnNext->GetSceneObject(), currentPage != maxPage, 1);
    if (btnPre) Framework::UIUtil::SetActive(btnPre->GetSceneObject(), currentPage != 0, 1);
}

void BetterPageHorizental::UpdateTxt() {
    if (txtPage) txtPage->SetText(engine::Format("{0}/{1}", currentPage + 1, maxPage + 1));
}

// onPageChange runs once the move has been started, not when it ends. Page 2 with 6 items to a
// page moves to index 12.
void BetterPageHorizental::ShowPage(bool isSkip) {
    locateRenderItemAtIndexImpl(currentPage * itemCountPerPage, isSkip ? 0 : scrollSpeed, nullptr);
    if (onPageChange) onPageChange(currentPage);
}

// Does for a jump what ShowPage and the end of a move do together, so the buttons are enabled
// again without a routine.
void BetterPageHorizental::OnPageCompleted() {
    if (onPageChange) onPageChange(currentPage);
    if (onMoveComplete) onMoveComplete();
}

void BetterPageHorizental::OnPageMoveOver() {
    if (needBtn) {
        if (btnPre) btnPre->SetInteractable(true);
        if (btnNext) btnNext->SetInteractable(true);
    }
    if (onPageMoveEndLuaCallBack) onPageMoveEndLuaCallBack(currentPage);
}

void BetterPageHorizental::OnNext() {
    if (currentPage == maxPage) return;
    SetPage(currentPage + 1);
    ShowPage(false);
}

void BetterPageHorizental::OnPre() {
    if (currentPage == 0) return;
    SetPage(currentPage - 1);
    ShowPage(false);
}

void BetterPageHorizental::OnLeft() {
    OnPre();
}

void BetterPageHorizental::OnRight() {
    OnNext();
}

// Treats the index as the last of index + 1 items: with 6 to a page, index 6 gives ceil(7 / 6) - 1
// = page 1. maxPageOffset is taken off here too.
int32_t BetterPageHorizental::GetPageIndexByDataIndex(int32_t index) const {
    if (index < 0) return 0;
    return PagesFor(index + 1);
}

void BetterPageHorizental::JumpToPage() {
    // Fails for a page whose first index has no slot, after the page has been set.
    const Vec2 target = mList_pos.at(currentPage * itemCountPerPage).Pos();
    if (Content()) Content()->SetAnchoredPosition(target);
    OnPageCompleted();
}

void BetterPageHorizental::InitPageByData(int32_t luaDataIndex, bool isSkip) {
    SetPage(GetPageIndexByDataIndex(luaDataIndex - 1));
    if (isSkip) {
        JumpToPage();
    } else {
        ShowPage(false);
    }
}

// The delay only chooses between a jump and a move; the move itself lasts scrollSpeed.
void BetterPageHorizental::LocateRenderItemAtTargetIndex(int32_t targetIndex, float delay, Delegate<void()>) {
    SetPage(GetPageIndexByDataIndex(targetIndex));
    if (delay > 0) {
        ShowPage(false);
    } else {
        JumpToPage();
    }
}

void BetterPageHorizental::GetPageByContentPos() {
    const float x = -ContentPosition().x;
    const int32_t columnsPerPage = itemCountPerPage / PerLine();
    const float perPage = GetBlockSizeX() * static_cast<float>(columnsPerPage);
    // With itemPerPage at 0 the middle of the view picks the page: for a view and a page of 600, a
    // content moved by 350 gives 650 / 600, cut to page 1.
    const float v =
        perPage == 0
            ? 0
            : std::trunc((x + mMaskSize.x * 0.5f - GetBlockSizeX() * static_cast<float>(itemPerPage) * 0.5f) / perPage);
    // Clamped before the cast, so that a content far beyond the pages still names the last one.
    SetPage(static_cast<int32_t>(std::min(static_cast<float>(maxPage), std::max(0.f, v))));
    ShowPage(false);
}

void BetterPageHorizental::OnBeginDrag(Ref<engine::PointerEvent> event) {
    if (needDrag) ScrollView::OnBeginDrag(event);
}

void BetterPageHorizental::OnDrag(Ref<engine::PointerEvent> event) {
    if (needDrag) BetterScrollHorizental::OnDrag(event);
}

void BetterPageHorizental::OnEndDrag(Ref<engine::PointerEvent> event) {
    if (!needDrag) return;
    // Runs first, so that the page move started below replaces a snap move it may have begun.
    BetterScrollHorizental::OnEndDrag(event);
    // An empty list has no index to locate, and ShowPage would throw.
    if (DataCount() > 0) GetPageByContentPos();
}

// The wheel is ignored, so it cannot leave the content between two pages.
void BetterPageHorizental::OnScroll(Ref<engine::PointerEvent>) {}

}  // namespace ZR
