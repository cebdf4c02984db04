// The horizontal fixed-item list that moves by whole pages, with previous and next buttons and a "{0}/{1}" label.
// Pages reach the scripts 0-based.
//
//   pages->InitPageByData(9, true);   // shows the page of the ninth item at once
//   pages->OnRight();                 // the next page, over `scrollSpeed`

#pragma once

#include "ui/lists/better_scroll_horizental.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace ZR {

class BetterPageHorizental : public BetterScrollHorizental {
public:
    /// Sets the page of that 1-based data index; with `isSkip` the content jumps there at once.
    void InitPageByData(int32_t luaDataIndex, bool isSkip);
    /// The page of a 0-based data index; 0 for a negative one.
    int32_t GetPageIndexByDataIndex(int32_t index) const;
    void ResetPageItemsCount(int32_t count);
    int32_t GetItemCountPerPage() const { return itemCountPerPage; }
    void OnLeft();
    void OnRight();
    /// Shows the page of the index; its end is told through `onPageMoveEndLuaCallBack`, never through `endEvent`.
    void LocateRenderItemAtTargetIndex(int32_t targetIndex, float delay, Delegate<void()> endEvent) override;
    int32_t Page() const { return currentPage; }
    int32_t MaxPage() const { return maxPage; }

    void OnCreate() override;
    void OnBeginDrag(Ref<engine::PointerEvent> event) override;
    void OnDrag(Ref<engine::PointerEvent> event) override;
    void OnEndDrag(Ref<engine::PointerEvent> event) override;
    void OnScroll(Ref<engine::PointerEvent> event) override;
    void OnDestroy() override;

    AUTHORED bool needBtn = false;
    AUTHORED Ref<engine::Button> btnPre;
    AUTHORED Ref<engine::Button> btnNext;
    AUTHORED Ref<engine::Label> txtPage;
    AUTHORED float scrollSpeed = 0.3f;
    AUTHORED bool needDrag = false;
    /// Below 1, as many as the view holds.
    AUTHORED int32_t itemPerPage = 0;
    AUTHORED int32_t maxPageOffset = 0;
    Delegate<void(int32_t)> onPageChange;
    Delegate<void(int32_t)> onPageMoveEndLuaCallBack;

protected:
    void _UpdateDynmicRects(int32_t count) override;
    void _SetListRenderSize(int32_t count) override;
    void _resetPostion() override;
    int32_t _GetRow(int32_t index) override;
    int32_t _GetColum(int32_t index) override;
    void locateRenderItemAtIndexImpl(int32_t index, float delay, Delegate<void()> endEvent) override;
    int32_t FirstCandidate() const override;
    /// Every item: a page list looks at all of them, not at the horizontal list's window.
    int32_t CandidateEnd() const override;

private:
    void SetPage(int32_t value);
    void UpdateBtnsState();
    void UpdateTxt();
    void ShowPage(bool isSkip);
    void OnPageCompleted();
    void OnPageMoveOver();
    void OnNext();
    void OnPre();
    void GetPageByContentPos();
    void JumpToPage();
    int32_t PagesFor(int32_t count) const;

    int32_t currentPage = 0;
    int32_t maxPage = 0;
    int32_t itemCountPerPage = 0;
};

}  // namespace ZR
