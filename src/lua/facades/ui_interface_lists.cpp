/*
 * Lets Lua scripts drive scrolling lists, paged lists and plain scroll views through integer
 * object handles. A call resolves the handle to the list component and forwards the arguments,
 * turning script conventions such as 1 for true, or an index counted from 1, into what the
 * component takes. A handle with no such component makes the call do nothing, or return a fixed
 * fallback from a getter, so scripts get no error. Drag calls resolve a second pair of ids to the
 * pointer event held by an event trigger and replay it on the scroll view.
 */
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/events/ui_event.h"
#include "lua/facades/internal/ui_handles.h"
#include "lua/facades/ui_interface.h"
#include "ui/lists/better_page_horizental.h"
#include "ui/lists/better_scroll_rect.h"
#include "ui/lists/better_scroll_v2.h"

namespace QVClient::LuaInterface {
namespace {

using ZR::BetterPageHorizental, ZR::BetterScrollRect, ZR::BetterScrollV2;

/// What the list's locate tells when it is done: `endFunc(0)`, if there is one.
Delegate<void()> CallWithZero(binding::LuaFunction endFunc) {
    // An absent Lua function becomes an empty delegate, so the list can tell that there is nobody
    // to notify and no nil function is ever called.
    if (!endFunc) return nullptr;
    // The function is captured by value because the locate ends after the calling method has
    // returned.
    return [endFunc] { endFunc.Call(0); };
}

// Shared body of the three drag methods, which differ only in the handler they pass. It needs two
// lookups to succeed: the scroll view to move, and the event stored by the trigger that the player
// is really dragging. The two may sit on different objects, which is how a drag that starts on a
// list item can move the list around it.
template <class Handler>
void ForwardDrag(int32_t gameObjId, int32_t triggerObjId, int32_t triggerComId, Handler handler) {
    const Ref<engine::ScrollView> view = detail::Find<engine::ScrollView>(gameObjId);
    if (!view) return;
    const Ref<engine::PointerEvent> event = UIInterface::GetOpeartionEventData(triggerObjId, triggerComId);
    // A trigger that holds no event yields null, and the drag step is dropped instead of reaching
    // the view without data.
    if (event) handler(*view, event);
}

}  // namespace

void UIInterface::InitBetterScrollV2(int32_t gameOjbId, int32_t dataCnt, int32_t cfg,
                                     binding::LuaFunction itemKeyPickLogic) {
    if (const Ref<BetterScrollV2> list = detail::Cached<BetterScrollV2>(gameOjbId)) {
        // The pick function is moved because this method has no further use for it; the closing 0
        // is fixed here and cannot be chosen by a script.
        list->InitBetterScrollV2(dataCnt, cfg, std::move(itemKeyPickLogic), 0);
    }
}

void UIInterface::RefreshBetterScrollV2(int32_t gameOjbId, int32_t dataCnt, binding::LuaFunction pickFunc,
                                        int32_t startAtIndex, int32_t fillViewRectInt) {
    if (const Ref<BetterScrollV2> list = detail::Cached<BetterScrollV2>(gameOjbId)) {
        // Only exactly 1 counts as true for the fill flag: 0, 2 and -1 all arrive as false.
        list->RefreshBetterScrollV2(dataCnt, std::move(pickFunc), startAtIndex, fillViewRectInt == 1);
    }
}

void UIInterface::ScrollToCell(int32_t gameOjbId, int32_t index, float speed) {
    if (const Ref<BetterScrollV2> list = detail::Cached<BetterScrollV2>(gameOjbId)) list->ScrollToCell(index, speed);
}

// Opens a build that scripts drive in three stages: this call, then AddLuaBaseScrollItem once for
// an item, then InitRendererListEnd. All three must be given the same list handle, as nothing is
// remembered here between them.
void UIInterface::InitRendererList(int32_t gameObjId) {
    if (const Ref<BetterScrollRect> list = detail::Find<BetterScrollRect>(gameObjId)) list->LuaInitRendererListStart();
}

void UIInterface::AddLuaBaseScrollItem(int32_t gameObjId, int32_t ctlGameObjId, int32_t ctlIndex) {
    const Ref<BetterScrollRect> list = detail::Find<BetterScrollRect>(gameObjId);
    const Ref<SceneObject> item = detail::Node(ctlGameObjId);
    // Both handles must resolve. If the item is gone, its index is simply not added, and the
    // script is not told.
    if (list && item) list->AddLuaBaseScrollItem(item, ctlIndex);
}

void UIInterface::InitRendererListEnd(int32_t gameObjId) {
    if (const Ref<BetterScrollRect> list = detail::Find<BetterScrollRect>(gameObjId)) list->LuaInitRendererListEnd();
}

void UIInterface::InitStaticLuaRenderList(int32_t gameObjId) {
    if (const Ref<BetterScrollRect> list = QVUIGoCacheMgr::Ins()->TesselGetComponent<BetterScrollRect>(gameObjId)) {
        list->InitRendererList();
    }
}

void UIInterface::SetStaticLuaRenderListDataCount(int32_t gameObjId, int32_t dataCount, int32_t asyncUpdate) {
    if (const Ref<BetterScrollRect> list = detail::Find<BetterScrollRect>(gameObjId)) {
        // As with the other integer flags in these list calls, only 1 asks for the asynchronous
        // update.
        list->SetDataCount(dataCount, asyncUpdate == 1);
    }
}

void UIInterface::InsertStaticLuaRenderListDataCount(int32_t gameObjId, int32_t startIndex, int32_t insertCount,
                                                     bool isAdd) {
    if (const Ref<BetterScrollRect> list = detail::Find<BetterScrollRect>(gameObjId)) {
        list->InsertDataCount(startIndex, insertCount, isAdd);
    }
}

void UIInterface::RefreshStaticLuaRenderListDataCount(int32_t gameObjId) {
    if (const Ref<BetterScrollRect> list = detail::Find<BetterScrollRect>(gameObjId)) list->RefreshDataCount();
}

int32_t UIInterface::GetRenderCount(int32_t gameObjId) {
    const Ref<BetterScrollRect> list = detail::Find<BetterScrollRect>(gameObjId);
    // A missing list answers 0, the same as a list that renders nothing, so a script cannot tell
    // the two apart by this value.
    return list ? list->GetRenderCount() : 0;
}

void UIInterface::ResetPosition(int32_t gameObjId) {
    if (const Ref<BetterScrollRect> list = detail::Find<BetterScrollRect>(gameObjId)) list->ResetPosition();
}

void UIInterface::ResetBetterScrollContainer(int32_t gameObjId) {
    if (const Ref<BetterScrollRect> list = detail::Find<BetterScrollRect>(gameObjId)) list->ResetContainerPostion();
}

void UIInterface::SetBetterScrollRectEnabled(int32_t gameObjId, bool state) {
    if (const Ref<BetterScrollRect> list = detail::Find<BetterScrollRect>(gameObjId)) list->SetEnabled(state);
}

void UIInterface::SetHorizontal(int32_t gameObjId, bool isHorizontal) {
    if (const Ref<BetterScrollRect> list = detail::Find<BetterScrollRect>(gameObjId)) list->horizontal = isHorizontal;
}

void UIInterface::LocateRenderItemAtTarget(int32_t gameObjId, int32_t luaDataIndex, float delay,
                                           binding::LuaFunction endFunc) {
    if (const Ref<BetterScrollRect> list = detail::Find<BetterScrollRect>(gameObjId)) {
        // Lua counts data from 1 and the list from 0, so Lua index 1 locates item 0 and Lua index
        // 5 locates item 4. No lower bound is checked here: a Lua index of 0 is passed on as -1.
        list->LocateRenderItemAtTargetIndex(luaDataIndex - 1, delay, CallWithZero(std::move(endFunc)));
    }
}

void UIInterface::OnPageChanged(int32_t gameObjId, int32_t dir) {
    const Ref<BetterPageHorizental> pages = detail::Cached<BetterPageHorizental>(gameObjId);
    if (!pages) return;
    // Only 1 means left. Any other value, including 0 and -1, turns the page to the right.
    if (dir == 1) {
        pages->OnLeft();
    } else {
        pages->OnRight();
    }
}

void UIInterface::InitPageByData(int32_t gameObjId, int32_t luaDataIndex, bool isSkip) {
    if (const Ref<BetterPageHorizental> pages = detail::Cached<BetterPageHorizental>(gameObjId)) {
        // The index is handed over as it comes, with no shift from 1-based to 0-based at this
        // point.
        pages->InitPageByData(luaDataIndex, isSkip);
    }
}

void UIInterface::SetMoveEndCallBack(int32_t gameObjId, binding::LuaFunction cb) {
    const Ref<BetterPageHorizental> pages = detail::Cached<BetterPageHorizental>(gameObjId);
    if (!pages) return;
    // Passing nil removes the callback. Without this branch the page list would hold a delegate
    // wrapping an empty function and call it when a move ends.
    if (!cb) {
        pages->onPageMoveEndLuaCallBack = nullptr;
        return;
    }
    // The assignment replaces the former callback, so a page list has one at a time. The lambda
    // keeps its own copy of the Lua function until it is replaced or cleared.
    pages->onPageMoveEndLuaCallBack = [cb](int32_t page) { cb.Call(page); };
}

int32_t UIInterface::GetPageIndexByDataIndex(int32_t gameObjId, int32_t index) {
    const Ref<BetterPageHorizental> pages = detail::Cached<BetterPageHorizental>(gameObjId);
    // A missing page list gives -1 here, while GetItemPerPage gives 0; a script should check for
    // that 0 before dividing by it.
    return pages ? pages->GetPageIndexByDataIndex(index) : -1;
}

int32_t UIInterface::GetItemPerPage(int32_t gameObjId) {
    const Ref<BetterPageHorizental> pages = detail::Cached<BetterPageHorizental>(gameObjId);
    return pages ? pages->GetItemCountPerPage() : 0;
}

void UIInterface::ResetPageItemsCount(int32_t goid, int32_t count) {
    if (const Ref<BetterPageHorizental> pages = detail::Find<BetterPageHorizental>(goid)) {
        pages->ResetPageItemsCount(count);
    }
}

float UIInterface::GetScrollHorizontalNormalizedPosition(int32_t gameObjId) {
    const Ref<BetterScrollRect> list = detail::Find<BetterScrollRect>(gameObjId);
    return list ? list->HorizontalNormalizedPosition() : 0;
}

// Counterpart of GetScrollHorizontalNormalizedPosition for an object that carries a plain engine
// scroll view instead of a BetterScrollRect.
float UIInterface::GetNormalScrollHorizontalNormalizedPosition(int32_t gameObjId) {
    const Ref<engine::ScrollView> view = detail::Find<engine::ScrollView>(gameObjId);
    return view ? view->HorizontalNormalizedPosition() : 0;
}

void UIInterface::SetHorizontalNormalizedPosition(int32_t gameObjId, float rate) {
    if (const Ref<BetterScrollRect> list = detail::Find<BetterScrollRect>(gameObjId)) {
        list->SetHorizontalNormalizedPosition(rate);
    }
}

// Serves both list types with one call. BetterScrollRect is looked up first, and BetterScrollV2
// only when that fails; SetVerticalNormalizedPosition uses the same order, so both address the
// same component.
float UIInterface::GetScrollVerticalNormalizedPosition(int32_t gameObjId) {
    if (const Ref<BetterScrollRect> list = detail::Find<BetterScrollRect>(gameObjId)) {
        return list->VerticalNormalizedPosition();
    }
    const Ref<BetterScrollV2> pooled = detail::Find<BetterScrollV2>(gameObjId);
    return pooled ? pooled->verticalNormalizedPosition() : 0;
}

void UIInterface::SetVerticalNormalizedPosition(int32_t gameObjId, float rate) {
    if (const Ref<BetterScrollRect> list = detail::Find<BetterScrollRect>(gameObjId)) {
        list->SetVerticalNormalizedPosition(rate);
    } else if (const Ref<BetterScrollV2> pooled = detail::Find<BetterScrollV2>(gameObjId)) {
        pooled->SetverticalNormalizedPosition(rate);
    }
}

void UIInterface::ScrollOnBeginDrag(int32_t gameObjId, int32_t triggerEventGameObjId, int32_t triggerEventComId) {
    ForwardDrag(gameObjId, triggerEventGameObjId, triggerEventComId,
                [](engine::ScrollView& view, const Ref<engine::PointerEvent>& event) { view.OnBeginDrag(event); });
}

void UIInterface::ScrollOnDrag(int32_t gameObjId, int32_t triggerEventGameObjId, int32_t triggerEventComId) {
    ForwardDrag(gameObjId, triggerEventGameObjId, triggerEventComId,
                [](engine::ScrollView& view, const Ref<engine::PointerEvent>& event) { view.OnDrag(event); });
}

void UIInterface::ScrollOnEndDrag(int32_t gameObjId, int32_t triggerEventGameObjId, int32_t triggerEventComId) {
    ForwardDrag(gameObjId, triggerEventGameObjId, triggerEventComId,
                [](engine::ScrollView& view, const Ref<engine::PointerEvent>& event) { view.OnEndDrag(event); });
}

}  // namespace QVClient::LuaInterface
