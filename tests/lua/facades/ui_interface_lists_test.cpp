// The recycled lists and pages as the scripts drive them, by the handle of the list's object.

#include "../../ui/lists/fixed_list_fixture.h"
#include "engine/ui/events/ui_event.h"
#include "lua/facades/ui_interface.h"
#include "ui/qv_ui_control_info_reg.h"
#include "ui/qv_ui_go_cache_mgr.h"
#include "ui/triggers/qv_ui_pointer_triggers.h"

namespace ZR {
namespace {

// Drives fixed lists, paged lists and pooled lists through the script calls, with the native list
// at hand to check the result. A test builds the list in C++, registers its object and gives Lua
// the instance id, by which the later calls find the list. Cells are added either natively with
// AddItems or from the script, which must start the list, add one item per rendered cell, end the
// setup and only then set the data count. Moves take time, so tests step the clock before they
// look at pages or callbacks.
class UIInterfaceListsTest : public ListFixture {
protected:
    UIInterfaceListsTest() { Lua("UI = QVClient.LuaInterface.UIInterface"); }

    /// Registers the object as the scripts' own objects are, with the components listed, and answers its handle.
    static int32_t Register(const Ref<Component>& on, std::vector<Ref<Component>> components = {}) {
        const Ref<SceneObject> go = on->GetSceneObject();
        const Ref<QVClient::QVUIControlInfoReg> reg = go->AddComponent<QVClient::QVUIControlInfoReg>();
        // The object is its own source, and the components listed here are the ones that can later
        // be found through its handle. Names need not be unique: every item made below is called
        // "Item" and still registers.
        reg->controlRegInfo = QVClient::RegCtlInfo{.key = go->Name(), .sourceGo = go, .m_comRegInfo = components};
        EXPECT_TRUE(reg->Register("Test/" + go->Name(), true, QVClient::E_UICanvasType::Noraml, "", 0));
        return go->InstanceId();
    }

    /// An item as the scripts make one: a rectangle of the cell's size with its list component, registered.
    int32_t MakeItem(const Ref<BetterScrollRect>& list, bool withItem = true) {
        const Ref<engine::UiTransform> rect =
            engine::UiTransform::Of(engine::SceneObject::Create("Item", list->Content()->GetSceneObject()));
        // Anchors and pivot all sit at the top left corner, so a cell's position is its offset
        // from the content's top left.
        rect->SetAnchors({0, 1}, {0, 1});
        rect->SetPivot({0, 1});
        rect->SetSizeDelta(list->CellSize);
        // Left out on request, to make an item that the list has to refuse.
        if (withItem) rect->GetSceneObject()->AddComponent<QVLuaBaseScrollItem>();
        return Register(rect);
    }
};

TEST_F(UIInterfaceListsTest, ScriptsBuildAFixedListItemByItem) {
    const Ref<BetterScrollVertical> list = BuildFixedList<BetterScrollVertical>(canvas, {200, 100}, 1);
    Lua(Format("list = {0}", Register(list)));
    Lua("UI.InitRendererList(list)");
    const int32_t count = Lua<int32_t>("return UI.GetRenderCount(list)");
    ASSERT_GT(count, 0);
    // The list decides how many cells it needs, and the script supplies exactly that many,
    // numbered from 0.
    for (int32_t i = 0; i < count; ++i) Lua(Format("UI.AddLuaBaseScrollItem(list, {0}, {1})", MakeItem(list), i));
    Lua("UI.InitRendererListEnd(list) UI.SetStaticLuaRenderListDataCount(list, 20, 0)");
    // The 20 data entries add no cells: the items made during setup are reused for them.
    EXPECT_EQ(list->Items().size(), static_cast<size_t>(count));

    // Once it is set up, a second start or item changes nothing.
    Lua(Format("UI.InitRendererList(list) UI.AddLuaBaseScrollItem(list, {0}, 0)", MakeItem(list)));
    EXPECT_EQ(list->Items().size(), static_cast<size_t>(count));
    EXPECT_EQ(Lua<int32_t>("return UI.GetRenderCount(list)"), count);

    // The locate takes a data index from 1 and then calls back with 0.
    Lua("heard = nil UI.LocateRenderItemAtTarget(list, 1, 0, function(code) heard = code end)");
    StepSeconds(0.5);
    EXPECT_EQ(Lua<int32_t>("return heard"), 0);
    Lua("UI.LocateRenderItemAtTarget(list, 3, 0, nil)");
    StepSeconds(0.5);
    // Still the 0 from the first locate, since the second had no function to call. This only shows
    // that a locate without a callback is accepted.
    EXPECT_EQ(Lua<int32_t>("return heard"), 0);
}

TEST_F(UIInterfaceListsTest, BadCountsAndIndexesLeaveAWorkingList) {
    const Ref<BetterScrollVertical> list = BuildFixedList<BetterScrollVertical>(canvas, {200, 100}, 1);
    AddItems(list);
    Lua(Format("list = {0}", Register(list)));
    // Each call runs in its own pcall, so one that raises an error does not keep the others from
    // running. Errors are allowed here; the test asks only that the list still works afterwards.
    Lua(R"(
        for _, call in ipairs({
            function() UI.SetStaticLuaRenderListDataCount(list, -4, 0) end,
            function() UI.InsertStaticLuaRenderListDataCount(list, -7, 300, false) end,
            function() UI.InsertStaticLuaRenderListDataCount(list, 99, -3, true) end,
            function() UI.RefreshStaticLuaRenderListDataCount(list) end,
            function() UI.LocateRenderItemAtTarget(list, -100, -1, nil) end,
            function() UI.SetVerticalNormalizedPosition(list, 1e9) end,
        }) do pcall(call) end)");
    Step(3);
    // Drops whatever the bad calls logged, so that only the valid call that follows counts.
    TakeErrors();
    Lua("UI.SetStaticLuaRenderListDataCount(list, 10, 0)");
    Step();
    EXPECT_EQ(list->DataCount(), 10);
}

TEST_F(UIInterfaceListsTest, AnItemWithoutItsComponentIsAScriptError) {
    const Ref<BetterScrollVertical> list = BuildFixedList<BetterScrollVertical>(canvas, {200, 100}, 1);
    Lua(Format("list = {0} plain = {1}", Register(list), MakeItem(list, false)));
    // The pattern cuts the message down to its fixed words and the type name, leaving out any
    // position or trace that Lua puts around it.
    EXPECT_EQ(Lua<std::string>("UI.InitRendererList(list) "
                               "local ok, message = pcall(UI.AddLuaBaseScrollItem, list, plain, 0) "
                               "return tostring(ok) .. ' ' .. tostring(message):match('Render must extend %a+')"),
              "false Render must extend DynamicInfinityItem");
    TakeErrors();
    // The refused item must not be left half added to the list.
    EXPECT_TRUE(list->Items().empty());
}

TEST_F(UIInterfaceListsTest, PagesMoveByDirectionAndReportTheirEnd) {
    const Ref<BetterPageHorizental> pages = BuildFixedList<BetterPageHorizental>(canvas, {100, 100}, 1);
    pages->itemPerPage = 4;
    AddItems(pages);
    // Twelve entries at four per page make three pages, 0 to 2.
    pages->SetDataCount(12, false);
    Lua(Format("pages = {0}", Register(pages, {pages})));
    Lua("ended = {} UI.SetMoveEndCallBack(pages, function(page) ended[#ended + 1] = page end)");
    EXPECT_EQ(Lua<int32_t>("return UI.GetItemPerPage(pages)"), 4);
    // A negative data index counts as page 0, index 4 is the first entry of page 1 (4 / 4), and an
    // unknown handle gives -1, which is no page at all.
    EXPECT_EQ(Lua<std::string>("return UI.GetPageIndexByDataIndex(pages, -3) .. ' ' .. "
                               "UI.GetPageIndexByDataIndex(pages, 4) .. ' ' .. UI.GetPageIndexByDataIndex(0, 4)"),
              "0 1 -1");
    // The second argument is not the target page: 0 moves from page 0 to 1, 2 moves on to page 2,
    // and 1 goes back to page 1. Each move gets half a second to finish, because its end is what
    // gets reported, hence "1,2,1".
    Lua("UI.OnPageChanged(pages, 0)");
    StepSeconds(0.5);
    Lua("UI.OnPageChanged(pages, 2)");
    StepSeconds(0.5);
    EXPECT_EQ(pages->Page(), 2);
    Lua("UI.OnPageChanged(pages, 1)");
    StepSeconds(0.5);
    EXPECT_EQ(pages->Page(), 1);
    EXPECT_EQ(Lua<std::string>("return table.concat(ended, ',')"), "1,2,1");
    // Takes a data index, not a page: entry 1 lies on page 0, so the list goes back there from
    // page 1.
    Lua("UI.InitPageByData(pages, 1, true)");
    EXPECT_EQ(pages->Page(), 0);
    Lua("UI.ResetPageItemsCount(pages, 0)");
    EXPECT_EQ(pages->MaxPage(), 0);
}

TEST_F(UIInterfaceListsTest, PooledListsWarnOfBadCellsAndAreNoStockScrollView) {
    const Ref<BetterScrollV2> list = MakeList();
    Lua(Format("pooled = {0}", Register(list, {list})));
    Lua("UI.InitBetterScrollV2(pooled, 5, 1, function(index) return 1 end)");
    Step();
    EXPECT_FALSE(list->content()->GetSceneObject()->Children().empty());
    // The five cells have indexes 0 to 4, so 5 is just past the end. The second call has a valid
    // index and fails only for its speed of 0. Each gives one warning.
    Lua("UI.ScrollToCell(pooled, 5, 100) UI.ScrollToCell(pooled, 0, 0)");
    EXPECT_EQ(TimesLogged("invalid index 5"), 1);
    EXPECT_EQ(TimesLogged("invalid speed 0"), 1);
    Lua("UI.RefreshBetterScrollV2(pooled, 3, nil, 0, 0)");
    Step();
    // The list is not a stock scroll view, so the query meant for those answers 0, while the next
    // one reads the pooled list's own position. The drag names a trigger id that was never
    // recorded and passes without an error.
    EXPECT_EQ(
        Lua<float>("UI.ScrollOnDrag(pooled, pooled, 1) return UI.GetNormalScrollHorizontalNormalizedPosition(pooled)"),
        0);
    EXPECT_FLOAT_EQ(Lua<float>("return UI.GetScrollVerticalNormalizedPosition(pooled)"),
                    list->verticalNormalizedPosition());
}

TEST_F(UIInterfaceListsTest, UnknownHandlesGiveTheDefaults) {
    // Each handle yields the same six values: no cells, page -1, no items per page and three
    // positions of 0.0. The calls without a result must merely raise no error, or the chunk would
    // never return the text.
    EXPECT_EQ(Lua<std::string>(R"(
        local parts = {}
        for _, h in ipairs({0, -1, 424242}) do
            UI.InitBetterScrollV2(h, 3, 1, nil)
            UI.RefreshBetterScrollV2(h, 3, nil, 0, 1)
            UI.ScrollToCell(h, 0, 10)
            UI.InitRendererList(h) UI.AddLuaBaseScrollItem(h, h, 0) UI.InitRendererListEnd(h)
            UI.InitStaticLuaRenderList(h) UI.SetStaticLuaRenderListDataCount(h, 3, 1)
            UI.InsertStaticLuaRenderListDataCount(h, 0, 1, true) UI.RefreshStaticLuaRenderListDataCount(h)
            UI.ResetPosition(h) UI.ResetBetterScrollContainer(h) UI.SetBetterScrollRectEnabled(h, false)
            UI.SetHorizontal(h, true) UI.LocateRenderItemAtTarget(h, 1, 0, nil)
            UI.OnPageChanged(h, 1) UI.InitPageByData(h, 1, true) UI.SetMoveEndCallBack(h, nil)
            UI.ResetPageItemsCount(h, 3) UI.SetHorizontalNormalizedPosition(h, 1) UI.SetVerticalNormalizedPosition(h, 1)
            UI.ScrollOnBeginDrag(h, h, h) UI.ScrollOnDrag(h, h, h) UI.ScrollOnEndDrag(h, h, h)
            parts[#parts + 1] = table.concat({UI.GetRenderCount(h), UI.GetPageIndexByDataIndex(h, 1),
                UI.GetItemPerPage(h), UI.GetScrollHorizontalNormalizedPosition(h),
                UI.GetNormalScrollHorizontalNormalizedPosition(h), UI.GetScrollVerticalNormalizedPosition(h)}, ",")
        end
        return table.concat(parts, " "))"),
              "0,-1,0,0.0,0.0,0.0 0,-1,0,0.0,0.0,0.0 0,-1,0,0.0,0.0,0.0");
}

TEST_F(UIInterfaceListsTest, ADragOnAnItemScrollsTheListUnderIt) {
    const Ref<BetterScrollVertical> list = BuildFixedList<BetterScrollVertical>(canvas, {200, 100}, 1);
    AddItems(list);
    list->SetDataCount(20, false);
    Step();
    const Ref<SceneObject> item = list->Items().front()->GetSceneObject();
    const Ref<QVClient::QVUIEventBeginDrag> begin = item->AddComponent<QVClient::QVUIEventBeginDrag>();
    const Ref<QVClient::QVUIEventDrag> drag = item->AddComponent<QVClient::QVUIEventDrag>();
    // Listed in the item's registration, as a template lists them: a trigger is found among those recorded.
    Lua(Format("list = {0} item = {1} begin = {2} drag = {3}", Register(list),
               Register(item->GetTransform(), {begin, drag}), begin->InstanceId(), drag->InstanceId()));
    // Before its trigger has fired there is nothing to hand on.
    Lua("UI.ScrollOnBeginDrag(list, item, begin) UI.ScrollOnDrag(list, item, drag)");
    EXPECT_FALSE(list->IsDragging());

    // The item's triggers take the drag, as they would from the event system; the script hands it to the list.
    const auto event = Make<engine::PointerEvent>();
    // The press position equals the current one, so the drag starts with no distance covered.
    event->position = {200, 150};
    event->pressPosition = event->position;
    // Called directly, so the trigger keeps the event data that the script then passes on by the
    // trigger's id.
    begin->OnBeginDrag(event);
    Lua("UI.ScrollOnBeginDrag(list, item, begin)");
    EXPECT_TRUE(list->IsDragging());
    const float before = list->Content()->AnchoredPosition().y;
    // The pointer moves up by 100, from 150 to 250, and delta says the same. The content must
    // follow upwards, so its y has to grow.
    event->position = {200, 250};
    event->delta = {0, 100};
    drag->OnDrag(event);
    // The end of the drag is handed on with the drag trigger's id, whose data is enough for the
    // list to stop dragging.
    Lua("UI.ScrollOnDrag(list, item, drag) UI.ScrollOnEndDrag(list, item, drag)");
    EXPECT_GT(list->Content()->AnchoredPosition().y, before);
    EXPECT_FALSE(list->IsDragging());
}

}  // namespace
}  // namespace ZR
