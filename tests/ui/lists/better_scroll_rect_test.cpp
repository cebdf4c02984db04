/*
 * Exercises lists that show many data through a few reused items: vertical, horizontal and paged
 * ones. A test builds a list on the canvas, sets its options, adds the items and then gives a data
 * count, which lays out one rectangle per datum. Rectangles that overlap the view are bound to
 * free items, and a binding is reported to the scripts as an event. The tests move the content or
 * step frames, then read the events, the item slots and the content's position. The view is 200
 * wide and 300 high, which most expected numbers follow from.
 */
#include "ui/lists/better_scroll_rect.h"

#include <cmath>

#include "binding/lua_vm.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "fixed_list_fixture.h"
#include "ui/qv_ui_control_info_reg.h"
#include "ui/windows/ui_util.h"

namespace ZR {
namespace {

class FixedListTest : public ListFixture {
protected:
    // The options that the tests set on other lists are given before AddItems; this helper is for
    // lists that need none. One column of 200 by 100 cells gives four items.
    Ref<BetterScrollVertical> Vertical(int32_t columns = 1, Vec2 cell = {200, 100}) {
        const Ref<BetterScrollVertical> list = BuildFixedList<BetterScrollVertical>(canvas, cell, columns);
        AddItems(list);
        return list;
    }

    /// The "BetterScrollItemUpdate" events since the last call, as "data:slot" for each.
    std::string Bound() {
        // Takes the text between the brackets, skips its first field and joins the second and
        // third, so fields x,4,4,y become "4:4". TakeEvents empties the log, which is why some
        // tests call this just to discard what came before.
        std::string heard;
        const std::string name = "BetterScrollItemUpdate(";
        const std::string events = TakeEvents();
        for (size_t at = events.find(name); at != std::string::npos; at = events.find(name, at + 1)) {
            const std::string rest = events.substr(at + name.size(), events.find(')', at) - at - name.size());
            const size_t first = rest.find(',');
            const size_t second = rest.find(',', first + 1);
            const size_t third = rest.find(',', second + 1);
            if (!heard.empty()) heard += " ";
            heard += rest.substr(first + 1, second - first - 1) + ":" + rest.substr(second + 1, third - second - 1);
        }
        return heard;
    }

    /// The slots of the items that are bound, in item order.
    static std::string Slots(const Ref<BetterScrollRect>& list) {
        // Counts from 0 and writes "-" for an item without a rectangle, whereas the events that
        // Bound reads count from 1: rectangle 0 is heard as "1:1".
        std::string slots;
        for (const Ref<BetterScrollItem>& item : list->Items()) {
            if (!slots.empty()) slots += ",";
            slots += item->DRect() ? std::to_string(item->DRect()->Index) : "-";
        }
        return slots;
    }

    /// The item bound to the rectangle of that index; it must be there.
    static Ref<BetterScrollItem> Showing(const Ref<BetterScrollRect>& list, int32_t index) {
        for (const Ref<BetterScrollItem>& item : list->Items()) {
            if (item->DRect() && item->DRect()->Index == index) return item;
        }
        // Records the failure without leaving the test, then returns the first item so that the
        // caller has something to read. With no items at all, at(0) throws.
        ADD_FAILURE() << "no item shows rectangle " << index;
        return list->Items().at(0);
    }
};

TEST_F(FixedListTest, ItemsBindToTheRectanglesInViewAndTellTheScripts) {
    const Ref<BetterScrollVertical> list = Vertical();
    EXPECT_EQ(list->GetRenderCount(), 4) << "the view's lines and one more";
    EXPECT_EQ(Slots(list), "0,1,2,3") << "set-up binds item i to rectangle i";
    EXPECT_EQ(list->DataCount(), 0);
    Step();
    EXPECT_EQ(Bound(), "") << "no data yet";

    list->SetDataCount(20, false);
    // The binding is done before SetDataCount returns, with no frame in between. Rectangle 3 spans
    // 300 to 400 and the view ends at 300, so its item is let go.
    EXPECT_EQ(Bound(), "1:1 2:2 3:3") << "rectangle 3 only touches the view";
    EXPECT_EQ(Slots(list), "0,1,2,-");
    EXPECT_EQ(list->Items()[1]->basePos, Vec2(0, -100));
    EXPECT_FLOAT_EQ(list->Content()->Size().y, 2000);

    // The view now spans 150 to 450 and shows rectangles 1 to 4. Item 0 lost rectangle 0 and item
    // 3 was free, so they take 3 and 4, while items 1 and 2 stay bound and send no event.
    list->Content()->SetAnchoredPosition({0, 150});
    Step();
    EXPECT_EQ(Slots(list), "3,1,2,4") << "the first free item takes the first rectangle without one";
    EXPECT_EQ(Bound(), "4:4 5:5");
    EXPECT_FALSE(Framework::UIUtil::IsActive(list->Items()[0]->GetSceneObject()) &&
                 !list->Items()[0]->DRect().has_value());

    list->Content()->SetAnchoredPosition({0, 0});
    list->SetDataCount(2, false);
    EXPECT_EQ(Slots(list), "0,1,-,-") << "fewer data than items";
    list->SetDataCount(0, false);
    EXPECT_EQ(Slots(list), "-,-,-,-");
    EXPECT_FALSE(Framework::UIUtil::IsActive(list->Items()[0]->GetSceneObject()));
    Bound();
    // With no data even index 0 is out of range.
    EXPECT_THROW(list->LocateRenderItemAtTargetIndex(0, 0, nullptr), engine::Error);
}

// With true the binding is spread over frames: one step may bind one item at most, and four steps
// together must bind the three in view. The joined text leaves the first frame free to bind none.
TEST_F(FixedListTest, AsynchronousBindingTakesOneItemAFrame) {
    const Ref<BetterScrollVertical> list = Vertical();
    Step();
    list->SetDataCount(20, true);
    Step();
    const std::string first = Bound();
    Step(3);
    const std::string rest = Bound();
    EXPECT_LE(std::count(first.begin(), first.end(), ':'), 1);
    EXPECT_EQ(first + (first.empty() || rest.empty() ? "" : " ") + rest, "1:1 2:2 3:3");
}

// The script calls back into the list while the list is still going through its items. The outer
// pass must notice that the data shrank, or it would go on to tell of 2:2 and 3:3.
TEST_F(FixedListTest, AScriptThatShrinksTheDataFromAnItemUpdateHearsOnlyOfTheDataLeft) {
    const Ref<BetterScrollVertical> list = Vertical();
    const Ref<binding::LuaVm> vm = QVClient::QVLuaManager::Ins()->LuaEnv();
    vm->Globals().Set("list", list);
    // Wraps the event function. The flag is set before SetDataCount because that call fires the
    // same event again from inside, and without it the script would call itself without end.
    vm->Run(R"(
        local fire = Eventer.CSFireEventWithParam
        Eventer.CSFireEventWithParam = function(name, ...)
            fire(name, ...)
            if name == "BetterScrollItemUpdate" and not shrunk then
                shrunk = true
                list:SetDataCount(1, false)
            end
        end)");
    // Has to come after the script replaced the function and before the list fires its first
    // event.
    QVClient::QVLuaManager::Ins()->GetLuaCoreFunc();
    list->SetDataCount(20, false);
    EXPECT_EQ(Bound(), "1:1 1:1") << "the first binding, and the one after the change";
    EXPECT_EQ(Slots(list), "0,-,-,-");
}

TEST_F(FixedListTest, AGridPlacesRowsOfItsColumnCountAndWrapsLateIndices) {
    const Ref<BetterScrollVertical> list = Vertical(3, {60, 100});
    list->SetDataCount(7, false);
    Step();
    // Index 6 with 3 columns is row 2, column 0. The rectangle's y is its lower edge, -(2 * 100) -
    // 100 = -300, while the item's position is its top, -200.
    EXPECT_EQ(Showing(list, 6)->DRect()->MRect(), engine::Rect(0, -300, 60, 100)) << "index 6 alone in row 2";
    EXPECT_EQ(engine::UiTransform::Of(Showing(list, 6)->GetSceneObject())->LocalPosition(), Vec3(0, -200, 0));
    // Seven data in rows of three need three rows of 100.
    EXPECT_FLOAT_EQ(list->Content()->Size().y, 300);
    EXPECT_EQ(Showing(list, 4)->DRect()->ToString(), "index:4,x:60,y:-200,w:60,h:100");
    EXPECT_EQ(engine::UiTransform::Of(Showing(list, 4)->GetSceneObject())->LocalPosition(), Vec3(60, -100, 0));
    // Locating brings an index's row to the top, whichever column it stands in.
    struct Case {
        int32_t index;
        float y;
    };
    // The row is the index divided by 3, rounded down: 4 and 3 give row 1 and y 100, 6 gives row 2
    // and y 200. The content moves although it is no higher than the view.
    for (auto [index, y] : {Case{4, 100}, Case{3, 100}, Case{6, 200}, Case{2, 0}}) {
        SCOPED_TRACE(index);
        list->LocateRenderItemAtTargetIndex(index, 0, nullptr);
        EXPECT_EQ(list->Content()->AnchoredPosition(), Vec2(0, y));
    }
    list->Content()->SetAnchoredPosition({0, 0});
    list->InsertDataCount(7, 2, true);
    EXPECT_EQ(list->DataCount(), 9) << "only the count changes on a vertical list";
    Bound();
    // RefreshDataCount binds again from the rectangles there are, which are still seven.
    list->RefreshDataCount();
    EXPECT_EQ(Bound(), "1:1 2:2 3:3 4:4 5:5 6:6 7:7") << "no rectangle for the two added, though row 2 shows";
}

// A delay of 0 finishes inside the call. With a delay, a new request replaces the running move,
// and the end action of the replaced one is dropped: after 0.1 of 0.4 seconds the second request
// takes over and "first" is not heard.
TEST_F(FixedListTest, LocatingMovesTheContentAndTheLastRequestWins) {
    const Ref<BetterScrollVertical> list = Vertical();
    list->SetDataCount(20, false);
    int ended = 0;
    list->LocateRenderItemAtTargetIndex(5, 0, [&] { ++ended; });
    EXPECT_EQ(list->Content()->AnchoredPosition().y, 500);
    EXPECT_EQ(ended, 1) << "in place before the call returns";

    std::string ends;
    list->LocateRenderItemAtTargetIndex(10, 0.4f, [&] { ends += "first "; });
    StepSeconds(0.1);
    list->LocateRenderItemAtTargetIndex(2, 0.2f, [&] { ends += "second "; });
    StepSeconds(1);
    EXPECT_EQ(list->Content()->AnchoredPosition().y, 200);
    EXPECT_EQ(ends, "second ");

    // Indices run from 0 to the count less one, so 20 throws and 19 is the last that is accepted.
    EXPECT_THROW(list->LocateRenderItemAtTargetIndex(20, 0, nullptr), engine::Error);
    EXPECT_NO_THROW(list->LocateRenderItemAtTargetIndex(19, 0, nullptr));
}

TEST_F(FixedListTest, AMoveAdvancesAtTheEndOfEachFrameAndOneStartedFromAnEndActionCanBeStopped) {
    const Ref<BetterScrollVertical> list = Vertical();
    list->SetDataCount(20, false);
    list->LocateRenderItemAtTargetIndex(10, 10 * kFrameTime, nullptr);
    EXPECT_EQ(list->Content()->AnchoredPosition().y, 0) << "nothing moves before a frame is over";
    Step();
    // A move of 1000 spread evenly over ten frames is 100 a frame.
    EXPECT_NEAR(list->Content()->AnchoredPosition().y, 100, 0.01f);
    Step(9);
    EXPECT_NEAR(list->Content()->AnchoredPosition().y, 1000, 0.01f);

    std::string ends;
    // The end action runs inside the first call and starts a move of its own. That move has to be
    // known to the list as the running one, or the next request could not stop it and both would
    // pull at the content.
    list->LocateRenderItemAtTargetIndex(
        5, 0, [&] { list->LocateRenderItemAtTargetIndex(15, 0.3f, [&] { ends += "chained "; }); });
    list->LocateRenderItemAtTargetIndex(2, 0.2f, [&] { ends += "last "; });
    StepSeconds(1);
    EXPECT_EQ(list->Content()->AnchoredPosition().y, 200);
    EXPECT_EQ(ends, "last ");
}

// Both lists size their items over the same frames. With first items 60 and 80 high in cells of
// 100, the second items must stand at -60 and -80, so neither list may stop or share the other's
// routine.
TEST_F(FixedListTest, AutoSizedListsSizeTheirItemsWithoutKillingOneAnother) {
    std::vector<Ref<BetterScrollVertical>> lists;
    for (float height : {60.f, 80.f}) {
        const Ref<BetterScrollVertical> list = BuildFixedList<BetterScrollVertical>(canvas, {200, 100}, 1);
        list->VerticalAuto = true;
        AddItems(list);
        for (const Ref<BetterScrollItem>& item : list->Items()) {
            engine::UiTransform::Of(item->GetSceneObject())->SetSizeDelta({200, height});
        }
        lists.push_back(list);
    }
    for (const Ref<BetterScrollVertical>& list : lists) list->SetDataCount(10, false);
    Step(5);
    // The second item stands below the first as that list sized it.
    EXPECT_FLOAT_EQ(Showing(lists[0], 1)->basePos.y, -60);
    EXPECT_FLOAT_EQ(Showing(lists[1], 1)->basePos.y, -80) << "each list sized its own first item";
    Step();
    // The item's transform is read after one more frame, and must agree with its base position.
    EXPECT_FLOAT_EQ(engine::UiTransform::Of(Showing(lists[0], 1)->GetSceneObject())->LocalPosition().y, -60);
}

TEST_F(FixedListTest, DestroyingAListStopsEveryRoutineItStarted) {
    const Ref<BetterScrollVertical> list = BuildFixedList<BetterScrollVertical>(canvas, {200, 100}, 1);
    list->VerticalAuto = true;
    AddItems(list);
    list->SetDataCount(10, false);
    // Copied before the list is destroyed, so the items can still be read afterwards.
    const std::vector<Ref<BetterScrollItem>> items = list->Items();
    list->GetSceneObject()->Destroy();
    Step(5);
    // The placing of auto-sized items is left to routines that run in later frames. A base
    // position still at zero after five frames shows that none of them ran on.
    for (const Ref<BetterScrollItem>& item : items) EXPECT_EQ(item->basePos, Vec2::Zero());
}

// Wherever the drag lets go, the content must come to rest at a multiple of the cell height, 100.
// The update event carries the slot reached, y / 100, counted from 0.
TEST_F(FixedListTest, SnappingAfterADragGlidesToTheNearestSlotAndTellsTheScripts) {
    const Ref<BetterScrollVertical> list = BuildFixedList<BetterScrollVertical>(canvas, {200, 100}, 1);
    list->SnapChild = true;
    AddItems(list);
    list->SetDataCount(20, false);
    Step();
    TakeEvents();
    finger.Drag(kMiddle, {200, 290}, 6);
    StepSeconds(1);
    const float y = list->Content()->AnchoredPosition().y;
    EXPECT_NEAR(y, std::round(y / 100) * 100, 0.01f);
    const std::string events = TakeEvents();
    EXPECT_NE(events.find("BetterScrollItemSnapChildOnDrag(0,0,0,0)"), std::string::npos);
    EXPECT_NE(events.find("BetterScrollItemSnapChildUpdate(" + std::to_string(static_cast<int>(std::round(y / 100))) +
                          ",0,0,0)"),
              std::string::npos)
        << events;
}

TEST_F(FixedListTest, AutoSizedListsPlaceEachItemAfterItsPredecessorInEitherDirection) {
    const Ref<BetterScrollHorizental> row = BuildFixedList<BetterScrollHorizental>(canvas, {100, 100}, 1);
    row->HorizontalAuto = true;
    AddItems(row);
    for (const Ref<BetterScrollItem>& item : row->Items()) {
        engine::UiTransform::Of(item->GetSceneObject())->SetSizeDelta({150, 100});
    }
    row->SetDataCount(10, false);
    EXPECT_TRUE(row->horizontal) << "an auto-sized list always scrolls";
    // The content is sized from the cells, 10 * 100, not from the items' own 150.
    EXPECT_FLOAT_EQ(row->Content()->Size().x, 1000);
    Step(5);
    EXPECT_EQ(Showing(row, 0)->basePos, Vec2(0, 0));
    EXPECT_EQ(Showing(row, 1)->basePos, Vec2(150, 0)) << "after its predecessor as it now is";
    // Rectangle 2 only touches the view: scrolled in, it is bound where it was laid out, and then placed after the
    // second item's 150.
    row->Content()->SetAnchoredPosition({-150, 0});
    Step();
    EXPECT_EQ(Showing(row, 2)->DRect()->MRect(), engine::Rect(200, 0, 100, 100)) << "not yet bound, so not yet sized";
    Step(5);
    // Two predecessors of 150 put it at 300, in place of the 200 that its cell gave it.
    EXPECT_EQ(Showing(row, 2)->basePos, Vec2(300, 0));
    row->Content()->SetAnchoredPosition({0, 0});
    Step();
    // Puts one new rectangle at index 2 and moves the later ones on by one.
    row->InsertDataCount(2, 1, true);
    Bound();
    // Its set-up made every move end by redrawing, so the items in view are bound before the locate returns.
    row->LocateRenderItemAtTargetIndex(3, 0, nullptr);
    // The target is counted in cells, 3 * 100, though the items are wider. The view then spans 300
    // to 500 and holds the rectangles at 300 and 400, which are indices 2 and 3.
    EXPECT_EQ(row->Content()->AnchoredPosition().x, -300);
    EXPECT_EQ(Bound(), "3:3 4:4");
    EXPECT_EQ(Showing(row, 2)->DRect()->MRect(), engine::Rect(300, 0, 100, 100))
        << "an insertion follows its predecessor";
    EXPECT_EQ(Showing(row, 3)->DRect()->MRect(), engine::Rect(400, 0, 100, 100));

    const Ref<BetterScrollVertical> column = BuildFixedList<BetterScrollVertical>(canvas, {200, 100}, 1);
    column->VerticalAuto = true;
    // Positions grow upwards from here on, so the second rectangle has y 100 where a list from the
    // top would count downwards.
    column->fromBottom = true;
    AddItems(column);
    for (const Ref<BetterScrollItem>& item : column->Items()) {
        engine::UiTransform::Of(item->GetSceneObject())->SetSizeDelta({200, 60});
    }
    column->SetDataCount(10, false);
    EXPECT_EQ(Showing(column, 1)->DRect()->MRect(), engine::Rect(0, 100, 200, 100)) << "stacked upwards";
    EXPECT_FLOAT_EQ(column->Content()->Size().y, 1000);
    Step(5);
    // Each sized 60 high, the second above the first and the third above the second.
    EXPECT_EQ(Showing(column, 1)->basePos, Vec2(0, 60));
    EXPECT_EQ(Showing(column, 2)->basePos, Vec2(0, 120));
}

// Rectangle 0 has its middle 40 below the top: t = (300 - 40) / 300, about 0.87, so x is about 87
// and the scale about 1.37. For rectangle 3, t is 20 / 300, about 0.07, so x is about 7 and the
// scale about 0.57.
TEST_F(FixedListTest, CurvesBendAndScaleItemsByWhereTheyStandInTheView) {
    const Ref<engine::UiTransform> cell = AddRect({0, 0, 150, 80});
    const Ref<BetterScrollVertical> list = BuildFixedList<BetterScrollVertical>(canvas, {200, 100}, 1);
    list->RenderGO = cell->GetSceneObject();
    list->offSetX = engine::Curve::Linear(0, 0, 1, 100);
    list->childScale = engine::Curve::Linear(0, 0.5f, 1, 1.5f);
    AddItems(list);
    EXPECT_EQ(list->CellSize, Vec2(150, 80)) << "the template's size";
    // 300 / 100 and one more. With cells 80 high the four items are just enough, as rectangle 3
    // starts at 240 and ends at 320.
    EXPECT_EQ(list->GetRenderCount(), 4) << "counted from the authored cell, before the template's replaced it";
    list->SetDataCount(20, false);
    Step(3);
    int checked = 0;
    for (const Ref<BetterScrollItem>& item : list->Items()) {
        // An unbound item has no index to work out a place from, so it is skipped; the count
        // afterwards makes sure that the loop did not skip them all.
        if (!item->DRect()) continue;
        ++checked;
        SCOPED_TRACE(item->DRect()->Index);
        // The item's top stands at -80 r; the curves are read at its middle's place in the 300 high view, from its
        // bottom.
        const float t = (300 - 80.f * static_cast<float>(item->DRect()->Index) - 40) / 300;
        const Ref<engine::UiTransform> rect = engine::UiTransform::Of(item->GetSceneObject());
        EXPECT_NEAR(rect->LocalPosition().x, 100 * t, 0.01f);
        EXPECT_NEAR(rect->LocalPosition().y, item->basePos.y, 0.01f);
        EXPECT_NEAR(rect->LocalScale().x, 0.5f + t, 0.01f);
    }
    EXPECT_EQ(checked, 4) << "rectangle 3 reaches into the view";
}

TEST_F(FixedListTest, AHorizontalListSnapsAfterTheWheelAndResetsToItsFirstSlot) {
    const Ref<BetterScrollHorizental> list = BuildFixedList<BetterScrollHorizental>(canvas, {100, 100}, 1);
    list->SnapChild = true;
    list->SnapType = SnapType::Center;
    AddItems(list);
    list->SetDataCount(10, false);
    Step();
    TakeEvents();
    list->Content()->SetAnchoredPosition({-130, 0});
    // The wheel handler is called directly, after the content was moved by hand, so it is the
    // snapping alone that is tested. At -130 the slot would be 2.3, which rounds to 2 and rests at
    // 100 - 200 = -100.
    list->OnScroll(Make<engine::PointerEvent>());
    StepSeconds(0.5);
    // The centre positions lie at 100 - 100 c: slot 2 is the nearest.
    EXPECT_EQ(list->Content()->AnchoredPosition().x, -100);
    EXPECT_NE(TakeEvents().find("BetterScrollItemSnapChildUpdate(2,0,0,0)"), std::string::npos);
    list->ResetPosition();
    // Slot 0 centred in a view 200 wide rests at 100, not at 0.
    EXPECT_EQ(list->Content()->AnchoredPosition().x, 100);
}

TEST_F(FixedListTest, AHorizontalListFillsColumnsAndInsertsAndRemovesRectangles) {
    const Ref<BetterScrollHorizental> list = BuildFixedList<BetterScrollHorizental>(canvas, {60, 100}, 2);
    AddItems(list);
    list->SetDataCount(6, false);
    // Columns of two rows are filled first: index 5 is column 2, row 1. The rectangle is kept in
    // mirrored coordinates, x -180 and y 100, while the item itself stands at 120 and -100.
    EXPECT_EQ(Showing(list, 5)->DRect()->MRect(), engine::Rect(-(2 * 60) - 60, 100, 60, 100)) << "row 1 of column 2";
    EXPECT_EQ(Showing(list, 5)->basePos, Vec2(2 * 60, -100));
    // The view shows four columns: a redraw binds every rectangle there is, each to the data of its index.
    const auto redrawn = [&] {
        Bound();
        list->RefreshDataCount();
        return Bound();
    };
    list->InsertDataCount(6, 2, true);
    EXPECT_EQ(redrawn(), "1:1 2:2 3:3 4:4 5:5 6:6 7:7 8:8");
    // Inserting at the front shifts the others by one. Index 8 then starts at 4 * 60 = 240, past
    // the view's 200.
    list->InsertDataCount(0, 1, true);
    EXPECT_EQ(redrawn(), "1:1 2:2 3:3 4:4 5:5 6:6 7:7 8:8") << "the ninth lies in column 4";
    // The view now spans 100 to 300, which takes in column 4 from 240 to 300.
    list->Content()->SetAnchoredPosition({-100, 0});
    Step();
    EXPECT_EQ(Showing(list, 8)->DRect()->MRect(), engine::Rect(-(4 * 60) - 60, 0, 60, 100))
        << "rebuilt for its new index";
    list->Content()->SetAnchoredPosition({0, 0});
    // Of the nine rectangles just 7 and 8 lie at or after the index, so seven stay, while the
    // count drops by the full five to 4. The data number wraps at that count: rectangle 4 shows
    // datum 4 % 4 = 0, told as "1:5".
    list->InsertDataCount(7, 5, false);
    EXPECT_EQ(list->DataCount(), 6 + 2 + 1 - 5);
    EXPECT_EQ(redrawn(), "1:1 2:2 3:3 4:4 1:5 2:6 3:7") << "removing more than exist stops at the end";

    int ended = 0;
    list->SetDataCount(4, false);
    // Four data fill two columns, 120 wide in a view of 200. There is nothing to scroll, so the
    // 0.3 seconds are not waited for and the content stays at zero.
    list->LocateRenderItemAtTargetIndex(3, 0.3f, [&] { ++ended; });
    EXPECT_EQ(ended, 1) << "content no wider than the view: the end runs at once";
    EXPECT_EQ(list->Content()->AnchoredPosition(), Vec2::Zero());
}

// MaxPage is the index of the last page: ten data at four a page make three pages, so 2. A data
// index divided by 4 gives its page, and a negative one gives page 0. The label counts from 1.
TEST_F(FixedListTest, PagesCountTheirItemsMoveOnePageAtATimeAndReportTheirEnd) {
    const Ref<BetterPageHorizental> pages = BuildFixedList<BetterPageHorizental>(canvas, {100, 100}, 1);
    pages->itemPerPage = 4;
    pages->txtPage = Add<engine::Label>({0, 0, 50, 20});
    std::vector<int32_t> moved;
    pages->onPageMoveEndLuaCallBack = [&](int32_t page) { moved.push_back(page); };
    AddItems(pages);
    pages->SetDataCount(10, false);
    EXPECT_EQ(pages->MaxPage(), 2);
    EXPECT_EQ(pages->GetPageIndexByDataIndex(7), 1);
    EXPECT_EQ(pages->GetPageIndexByDataIndex(8), 2);
    EXPECT_EQ(pages->GetPageIndexByDataIndex(-3), 0);
    pages->OnRight();
    EXPECT_EQ(pages->txtPage->Text(), "2/3");
    StepSeconds(0.5);
    // One page is four cells of 100 wide.
    EXPECT_EQ(pages->Content()->AnchoredPosition().x, -400);
    EXPECT_EQ(moved, std::vector<int32_t>{1});
    pages->OnRight();
    pages->OnRight();
    StepSeconds(0.5);
    EXPECT_EQ(pages->Page(), 2) << "nothing past the last page";
    pages->InitPageByData(1, true);
    EXPECT_EQ(pages->Content()->AnchoredPosition().x, 0);
    // Already on page 0, so this must change nothing.
    pages->OnLeft();
    EXPECT_EQ(pages->Page(), 0);

    // The offset takes pages off the end, here one, and is in force after the next SetDataCount.
    pages->maxPageOffset = 1;
    pages->SetDataCount(10, false);
    EXPECT_EQ(pages->MaxPage(), 1);
}

// A page number changes as soon as a button is clicked, while the content glides after it. The
// buttons do not react during that glide, so the test steps half a second before it clicks again.
TEST_F(FixedListTest, PageButtonsTurnPagesHideAtTheEndsAndWaitForEachMove) {
    const auto button = [&](engine::Rect rect) {
        const Ref<engine::Button> made = Add<engine::Button>(rect);
        made->GetSceneObject()->AddComponent<engine::Image>();
        return made;
    };
    const Ref<engine::Button> previous = button({10, 130, 40, 40});
    const Ref<engine::Button> next = button({350, 130, 40, 40});
    const Ref<engine::Label> label = Add<engine::Label>({0, 0, 50, 20});
    const Ref<BetterPageHorizental> pages =
        BuildFixedList<BetterPageHorizental>(canvas, {100, 100}, 1, [&](BetterPageHorizental& list) {
            list.needBtn = true;
            list.btnPre = previous;
            list.btnNext = next;
            list.txtPage = label;
            list.needDrag = true;
            list.itemPerPage = 2;
        });
    std::vector<int32_t> moved;
    pages->onPageMoveEndLuaCallBack = [&](int32_t page) { moved.push_back(page); };
    AddItems(pages);
    pages->SetDataCount(5, false);
    pages->InitPageByData(1, true);
    const auto shown = [](const Ref<engine::Button>& each) {
        return Framework::UIUtil::IsActive(each->GetSceneObject());
    };
    // Five data at two a page make pages 0 to 2, and the first page has just the next button.
    EXPECT_FALSE(shown(previous)) << "no page before the first";
    EXPECT_TRUE(shown(next));
    EXPECT_EQ(label->Text(), "1/3");

    mouse.Click(next);
    EXPECT_EQ(pages->Page(), 1);
    EXPECT_EQ(label->Text(), "2/3");
    EXPECT_FALSE(next->Interactable()) << "a page move runs";
    EXPECT_TRUE(shown(previous));
    StepSeconds(0.5);
    EXPECT_TRUE(next->Interactable());
    EXPECT_EQ(pages->Content()->AnchoredPosition().x, -200);
    mouse.Click(next);
    StepSeconds(0.5);
    EXPECT_FALSE(shown(next)) << "no page after the last";
    // The button is hidden by now, so the click must not reach it and the page stays 2.
    mouse.Click(next);
    EXPECT_EQ(pages->Page(), 2);
    mouse.Click(previous);
    StepSeconds(0.5);
    EXPECT_EQ(pages->Page(), 1);
    // The leading 0 was reported before the first click, when the first page was shown. The click
    // on the hidden button adds no entry.
    EXPECT_EQ(moved, (std::vector<int32_t>{0, 1, 2, 1}));

    // A drag that ends more than halfway into the next page settles on it; without drags the content stays.
    finger.Drag({280, 150}, {40, 150}, 6);
    StepSeconds(0.5);
    EXPECT_EQ(pages->Page(), 2);
    EXPECT_EQ(pages->Content()->AnchoredPosition().x, -400);
    pages->needDrag = false;
    finger.Drag({120, 150}, {290, 150}, 6);
    StepSeconds(0.5);
    EXPECT_EQ(pages->Content()->AnchoredPosition().x, -400);

    int ended = 0;
    moved.clear();
    // Data index 1 lies on page 0, so the list goes back there from page 2 and reports page 0
    // alone.
    pages->LocateRenderItemAtTargetIndex(1, 0.2f, [&] { ++ended; });
    StepSeconds(0.5);
    EXPECT_EQ(pages->Content()->AnchoredPosition().x, 0);
    EXPECT_EQ(moved, std::vector<int32_t>{0});
    EXPECT_EQ(ended, 0) << "a page list tells of its end through the page callback alone";

    // With false the page number is set at once and the content follows over time.
    pages->InitPageByData(5, false);
    EXPECT_EQ(pages->Page(), 2);
    StepSeconds(0.5);
    EXPECT_EQ(pages->Content()->AnchoredPosition().x, -400);
    // Data index 2 is on page 1, which starts at 2 * 100.
    pages->LocateRenderItemAtTargetIndex(2, 0, nullptr);
    EXPECT_EQ(pages->Content()->AnchoredPosition().x, -200) << "no delay: the page is shown at once";
    // Page 0 counts from the moment of the call, but the content needs its glide to get back to 0.
    pages->ResetPosition();
    EXPECT_EQ(pages->Page(), 0);
    StepSeconds(0.5);
    EXPECT_EQ(pages->Content()->AnchoredPosition().x, 0);

    // No items leave a single page with index 0, so there is nothing to turn to on either side.
    pages->ResetPageItemsCount(0);
    EXPECT_EQ(pages->MaxPage(), 0);
    EXPECT_FALSE(shown(previous));
    EXPECT_FALSE(shown(next));
}

// Slot i is located at 100 * i - 150, which brings its start to the middle of the 300 high view.
// Changing SnapType later has no effect on this, so it has to be set before AddItems. Resetting
// goes to slot 0 by the same rule, hence -150.
TEST_F(FixedListTest, CentredSnappingLocatesAtTheViewsMiddleAsChosenAtSetUp) {
    const Ref<BetterScrollVertical> list = BuildFixedList<BetterScrollVertical>(canvas, {200, 100}, 1);
    list->SnapChild = true;
    list->SnapType = SnapType::Center;
    AddItems(list);
    list->SetDataCount(20, false);
    list->LocateRenderItemAtTargetIndex(3, 0, nullptr);
    EXPECT_EQ(list->Content()->AnchoredPosition().y, 300 - 150);
    list->SnapType = SnapType::Normal;
    list->LocateRenderItemAtTargetIndex(4, 0, nullptr);
    EXPECT_EQ(list->Content()->AnchoredPosition().y, 400 - 150) << "the targets were chosen at set-up";
    list->ResetPosition();
    EXPECT_EQ(list->Content()->AnchoredPosition().y, -150);
}

// Six items in two rows make a page three columns wide. Index 3 starts the second row of page 0,
// and index 6 opens page 1 at row 0, column 3. In cells 50 wide column 3 ends at 200, so it is
// still in view.
TEST_F(FixedListTest, APageOfTwoRowsFillsItsRowsBeforeTheNextPage) {
    const Ref<BetterPageHorizental> pages = BuildFixedList<BetterPageHorizental>(canvas, {50, 100}, 2);
    pages->itemPerPage = 6;
    AddItems(pages);
    pages->SetDataCount(12, false);
    // An item stands at the block of its row and column.
    struct Case {
        int32_t index;
        int32_t row;
        int32_t column;
    };
    for (auto [index, row, column] : {Case{2, 0, 2}, Case{3, 1, 0}, Case{6, 0, 3}}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(Showing(pages, index)->basePos,
                  Vec2(50.f * static_cast<float>(column), -100.f * static_cast<float>(row)));
    }
    pages->LocateRenderItemAtTargetIndex(6, 0, nullptr);
    EXPECT_EQ(pages->Content()->AnchoredPosition().x, -3 * 50) << "the next page starts three columns on";
    pages->SetDataCount(0, false);
    EXPECT_EQ(pages->MaxPage(), 0);

    // itemPerPage is not set here, so the number on a page has to be worked out from the cell
    // width, and a width of 0 must end in an error.
    const Ref<BetterPageHorizental> flat = BuildFixedList<BetterPageHorizental>(canvas, {0, 100}, 1);
    EXPECT_THROW(flat->SetDataCount(5, false), engine::Error) << "pages counted from the view need cells with a width";
}

TEST_F(FixedListTest, ItemsKeepTheirDataAndHandItBackByType) {
    const Ref<BetterScrollVertical> list = Vertical();
    const Ref<BetterScrollItem> item = list->Items()[0];
    EXPECT_FALSE(item->GetData<Ref<engine::Image>>()) << "none before any data";
    const Ref<engine::Image> image = item->GetSceneObject()->GetComponent<engine::Image>();
    item->SetData(image);
    // Must not wipe the image that was stored before it.
    item->SetData(std::any());
    EXPECT_EQ(item->GetData<Ref<engine::Image>>(), image) << "empty data is ignored";
    item->SetData(7);
    EXPECT_EQ(item->GetData<int>(), 7);
    // The stored type has to match exactly: the int 7 is not converted to a float.
    EXPECT_THROW(item->GetData<float>(), engine::Error);
    EXPECT_TRUE(DynamicRect(0, 0, 10, 10, 0).Overlaps(engine::Rect(5, 5, 10, 10)));
    // The same rule keeps a rectangle that starts right at the edge of the view unbound in the
    // tests above.
    EXPECT_FALSE(DynamicRect(0, 0, 10, 10, 0).Overlaps(DynamicRect(10, 0, 10, 10, 1))) << "touching is not overlapping";
}

// Here the items come from the registered children, so there are three and not the four that the
// view would ask for. They carry the item component and are registered before the list is set up.
// Set-up happens once: the repeated call, the script's start and the late item leave the three as
// they are.
TEST_F(FixedListTest, AStaticSetUpTakesTheRegisteredChildrenAndASecondChangesNothing) {
    const Ref<BetterScrollVertical> list = BuildFixedList<BetterScrollVertical>(canvas, {200, 100}, 1);
    const Ref<SceneObject> holder = list->Content()->GetSceneObject();
    QVClient::RegCtlInfo record{.key = "", .sourceGo = holder};
    for (int i = 0; i < 3; ++i) {
        const Ref<engine::UiTransform> rect =
            engine::UiTransform::Of(engine::SceneObject::Create("Item" + std::to_string(i), holder));
        rect->GetSceneObject()->AddComponent<QVLuaBaseScrollItem>();
        record.m_childCtlRegInfo.push_back({.key = "Item" + std::to_string(i), .sourceGo = rect->GetSceneObject()});
    }
    const Ref<QVClient::QVUIControlInfoReg> reg = holder->AddComponent<QVClient::QVUIControlInfoReg>();
    reg->controlRegInfo = record;
    // The list is set up from this registration, so the test stops here if it fails.
    ASSERT_TRUE(reg->Register("", true, QVClient::E_UICanvasType::Noraml, "", 0));
    list->staticLuaChildren = reg;
    list->InitRendererList();
    EXPECT_EQ(list->GetRenderCount(), 3);
    EXPECT_EQ(Slots(list), "0,1,2");
    list->InitRendererList();
    list->LuaInitRendererListStart();
    list->AddLuaBaseScrollItem(engine::SceneObject::Create("Late", holder), 3);
    EXPECT_EQ(list->Items().size(), 3u) << "set up once";
    list->SetDataCount(5, false);
    EXPECT_EQ(Bound(), "1:1 2:2 3:3");
}

TEST_F(FixedListTest, AnItemWithoutItsComponentIsRefused) {
    // The refused object must leave no trace among the items, so the list is still empty after the
    // error.
    const Ref<BetterScrollVertical> list = BuildFixedList<BetterScrollVertical>(canvas, {200, 100}, 1);
    list->LuaInitRendererListStart();
    EXPECT_THROW(list->AddLuaBaseScrollItem(engine::SceneObject::Create("Plain", list->Content()->GetSceneObject()), 0),
                 engine::Error);
    EXPECT_TRUE(list->Items().empty());
    // Setting 0 is accepted without complaint; the error comes when the next data count has to be
    // laid out in columns.
    list->SetColumnCount(0);
    EXPECT_THROW(list->SetDataCount(3, false), engine::Error) << "a column count of 0 is refused, never divided by";
}

}  // namespace
}  // namespace ZR
