/*
 * Tests a scrolling list that keeps items for the lines near its view, made from templates and
 * reused through pools. A test makes a list with the fixture, fills it with InitBetterScrollV2,
 * then refreshes, drags, flings, snaps or scrolls it to a cell. It advances frames with Step or
 * StepSeconds, then compares the indices shown, the content's offset and the start and end
 * indices. Updates and TakeEvents hand over what was recorded since their last call, so a call
 * whose result is dropped clears the record for the next check. Several tests have a script or
 * callback change the list while it is still filling or moving.
 */
#include "ui/lists/better_scroll_v2.h"

#include <cmath>

#include "list_fixture.h"
#include "ui/lists/layout_logic.h"

namespace ZR {
namespace {

// These are bits, joined with | in the second argument of InitBetterScrollV2. A value without
// kVertical makes a horizontal list, which is why the Row tests pass 0.
constexpr int32_t kVertical = 1;
constexpr int32_t kFromBottom = 2;
constexpr int32_t kLoop = 4;

class PooledListTest : public ListFixture {
protected:
    /// Drags with a pointer event of its own, so that the distances are exact.
    void DragBy(const Ref<BetterScrollV2>& list, Vec2 from, Vec2 by) {
        // One event object serves the whole gesture: the press and the start of the drag see
        // `from`, then the same event is moved for a single OnDrag. The list is still being
        // dragged on return, so a test can look at it in that state before it calls EndDrag.
        const Ref<engine::PointerEvent> event = Make<engine::PointerEvent>();
        event->position = from;
        list->OnInitializePotentialDrag(event);
        list->OnBeginDrag(event);
        event->position = from + by;
        list->OnDrag(event);
    }
    void EndDrag(const Ref<BetterScrollV2>& list) { list->OnEndDrag(Make<engine::PointerEvent>()); }
};

TEST_F(PooledListTest, FillsTheViewFromTheStartAndTellsTheScripts) {
    const Ref<BetterScrollV2> list = MakeList();
    list->InitBetterScrollV2(20, kVertical, nullptr, 0);
    EXPECT_EQ(Shown(list), "0,1,2");
    // Each entry is the index the scripts hear, counted from 1, and the number of the template
    // used. Shown lists the same items by their data index, counted from 0, so item 0 appears here
    // as 1:1.
    EXPECT_EQ(Updates(list), "1:1 2:1 3:1");
    EXPECT_EQ(list->itemStartIndex, 0);
    // The end index is one past the last item made, so the end minus the start is the number of
    // items held.
    EXPECT_EQ(list->itemEndIndex, 3);
    EXPECT_FLOAT_EQ(list->mThreshold, 150);
    EXPECT_EQ(list->mListItemBlueprintCfg[0].ItemBlueprint->BlueprintTypeInt, 1);
    EXPECT_FALSE(list->mListItemBlueprintCfg[0].ItemBlueprint->GetSceneObject()->IsActive());

    list->RefreshBetterScrollV2(2, nullptr, 0, false);
    EXPECT_EQ(Shown(list), "0,1") << "fewer items than fill the view";
    list->RefreshBetterScrollV2(0, nullptr, 0, false);
    EXPECT_EQ(Shown(list), "");
    EXPECT_EQ(ContentY(list), 0);
    // Drops what the refreshes above recorded, so that the check after the three frames sees
    // nothing but what those frames told.
    Updates(list);
    Step(3);
    EXPECT_EQ(Updates(list), "") << "an empty list tells nothing";
}

// The pick function gets an index counted from 1 and returns a template number counted from 1. Odd
// indices take the 100 unit template and even ones the 150 unit one, so two items cover 250 of the
// view's 300 units and a third is needed.
TEST_F(PooledListTest, ThePickFunctionChoosesTheTemplateOfEachIndex) {
    const Ref<BetterScrollV2> list = MakeList();
    list->mListItemBlueprintCfg.push_back({AddTemplate(list->rectTransform(), 150, "Tall"), 0});
    const auto pick = Lua<binding::LuaFunction>("return function(index) return index % 2 == 0 and 2 or 1 end");
    list->InitBetterScrollV2(20, kVertical, pick, 0);
    EXPECT_EQ(Updates(list), "1:1 2:2 3:1");
    EXPECT_EQ(list->content()->GetSceneObject()->Child(1)->GetComponent<BetterScrollV2Item>()->BlueprintTypeInt, 2);

    // There are two templates, so 3 names none. The error prints the pool's number counted from 0,
    // hence 2 for a returned 3.
    const auto wrong = Lua<binding::LuaFunction>("return function(index) return 3 end");
    list->RefreshBetterScrollV2(20, wrong, 4, false);
    EXPECT_TRUE(TakeError("GetSceneNodeFromPool Failed!!! Invalid Pool Type Int : 2"));
    EXPECT_EQ(Shown(list), "");
    EXPECT_EQ(list->itemEndIndex, 4) << "the bookkeeping stops where no item could be made";
}

TEST_F(PooledListTest, DraggingMakesLinesAheadAndGivesBackThoseLeftBehind) {
    const Ref<BetterScrollV2> list = MakeList(Shape::Column, 100, 0);
    list->InitBetterScrollV2(1000, kVertical, nullptr, 0);
    Step();
    Updates(list);
    const Ref<SceneObject> content = list->content()->GetSceneObject();
    // Idle copies wait beside the template and items in use sit under the content, so the copies
    // made so far are counted over both parents.
    const Ref<SceneObject> templates = list->mListItemBlueprintCfg[0].ItemBlueprint->GetSceneObject()->Parent();
    // The viewport and the template share the templates' parent with the idle copies.
    const auto copies = [&] { return templates->ChildCount() - 2 + content->ChildCount(); };
    finger.Drag(kMiddle, {200, 290}, 6);
    StepSeconds(1);
    EXPECT_GT(list->itemStartIndex, 0);
    EXPECT_LE(content->ChildCount(), 7) << "only the view and its margin hold items";
    EXPECT_EQ(list->itemEndIndex - list->itemStartIndex, content->ChildCount());
    // The first child must carry the start index: other tests find an item's child by subtracting
    // itemStartIndex from its index, which holds while the children stay in data order.
    EXPECT_EQ(Shown(list).substr(0, Shown(list).find(',')), std::to_string(list->itemStartIndex));
    const engine::Rect first = list->GetBounds(engine::UiTransform::Of(content->Child(0)));
    EXPECT_GE(first.Max().y, list->m_ViewBounds.Max().y - 0.01f) << "the first item reaches the view's top";

    // Lets the first fling run out before the count is taken as the baseline. The three flings
    // after it must then be served from the copies that exist already.
    StepSeconds(5);
    const int32_t made = copies();
    for (int drag = 0; drag < 3; ++drag) {
        finger.Drag(kMiddle, {200, 290}, 6);
        StepSeconds(2);
    }
    EXPECT_EQ(copies(), made) << "a warm list makes no more copies";
}

// The pull of 49.55 agrees with the usual rubber band curve: 100 * 0.55 / 500 is 0.11, and 500 *
// (1 - 1 / 1.11) is 49.55. A rubberScale of 0 holds the content at the edge, and an unrestricted
// list follows the pointer for the full 100.
TEST_F(PooledListTest, AnElasticDragPullsBeyondTheEdgeAgainstTheRubberAndSpringsBack) {
    struct Case {
        BetterScrollV2::MovementType movement;
        float rubberScale;
        float beyond;
    };
    for (auto [movement, rubberScale, beyond] :
         {Case{BetterScrollV2::MovementType::Elastic, 1, 49.55f}, Case{BetterScrollV2::MovementType::Elastic, 0, 0},
          Case{BetterScrollV2::MovementType::Unrestricted, 1, 100}}) {
        SCOPED_TRACE(static_cast<int>(movement));
        const Ref<BetterScrollV2> list = MakeList();
        list->m_MovementType = movement;
        list->rubberScale = rubberScale;
        // A taller view, so that the pull is measured against 500 units.
        list->rectTransform()->SetSizeDelta({200, 500});
        list->InitBetterScrollV2(20, kVertical, nullptr, 0);
        Step();
        DragBy(list, kMiddle, {0, -100});
        EXPECT_NEAR(ContentY(list), -beyond, 0.01f);
        EndDrag(list);
        // An unrestricted list has no edge to return to, so the spring is checked for the elastic
        // cases alone.
        if (movement == BetterScrollV2::MovementType::Elastic) {
            StepSeconds(2);
            EXPECT_NEAR(ContentY(list), 0, 0.05f);
        }
        // Destruction takes effect later than the call, so a frame is run before the next case
        // makes its own list.
        list->GetSceneObject()->Destroy();
        Step();
    }
}

TEST_F(PooledListTest, TheWheelMovesAVerticalListBySidewaysNotchesToo) {
    const Ref<BetterScrollV2> list = MakeList();
    list->m_ScrollSensitivity = 30;
    list->InitBetterScrollV2(50, kVertical, nullptr, 0);
    Step();
    // Two notches down at a sensitivity of 30 move the content 60 units onward.
    mouse.Scroll(kMiddle, -2);
    EXPECT_NEAR(ContentY(list), 60, 0.01f);
    const Ref<engine::PointerEvent> sideways = Make<engine::PointerEvent>();
    // Of the two deltas the larger one counts: 3 sideways beats 1 upward, so the content goes on
    // from 60 by 3 * 30 to 150. Had the upward 1 been used, it would have moved back.
    sideways->scrollDelta = {3, 1};
    list->OnScroll(sideways);
    EXPECT_NEAR(ContentY(list), 150, 0.01f) << "the larger sideways delta moves it";
}

// Items are made as the list reaches them, so the content's size at the first fill says nothing of
// where the data ends. A clamped list has to go on making lines until index 12 and stop there.
TEST_F(PooledListTest, AClampedListReachesTheRealEndsOfItsDataAndNoFurther) {
    const Ref<BetterScrollV2> list = MakeList();
    list->m_MovementType = BetterScrollV2::MovementType::Clamped;
    list->m_ScrollSensitivity = 100;
    list->InitBetterScrollV2(12, kVertical, nullptr, 0);
    Step();
    finger.Drag(kMiddle, {200, 280}, 4);
    StepSeconds(2);
    EXPECT_GT(list->itemEndIndex, 3) << "the drag reached beyond the first fill";
    // Twenty notches of 100 units ask for 2000, more than the 1200 units that all twelve lines
    // take, so the end is sure to be met. The thirty notches back overshoot the start in the same
    // way.
    for (int notch = 0; notch < 20; ++notch) mouse.Scroll(kMiddle, -1);
    StepSeconds(1);
    EXPECT_EQ(list->itemEndIndex, 12);
    const Ref<SceneObject> content = list->content()->GetSceneObject();
    const engine::Rect last = list->GetBounds(engine::UiTransform::Of(content->Child(content->ChildCount() - 1)));
    EXPECT_NEAR(last.Min().y, list->m_ViewBounds.Min().y, 0.01f) << "stopped at the data's end";
    for (int notch = 0; notch < 30; ++notch) mouse.Scroll(kMiddle, 1);
    StepSeconds(1);
    EXPECT_EQ(list->itemStartIndex, 0);
    EXPECT_NEAR(ContentY(list), 0, 0.01f) << "and at its start";
}

TEST_F(PooledListTest, AFlingSlowsByTheDecelerationRateAndStops) {
    const Ref<BetterScrollV2> list = MakeList();
    // The data is long enough that the fling dies out by itself instead of running into the end.
    list->InitBetterScrollV2(10000, kVertical, nullptr, 0);
    Step();
    list->Setvelocity({0, 1000});
    StepSeconds(0.5);
    // The rate is the share of the speed left after one second, so half a second leaves its square
    // root: 1000 * 0.367 is about 367.
    EXPECT_NEAR(list->velocity().y, 1000 * std::sqrt(0.135f), 20);
    StepSeconds(5);
    // Decay alone would still leave about 0.02 units a second after 5.5 seconds, so an exact zero
    // shows that a very small speed is cut off.
    EXPECT_EQ(list->velocity(), Vec2::Zero());
    EXPECT_GT(list->itemStartIndex, 3);
}

TEST_F(PooledListTest, ARefreshOfShrunkenDataShowsItsLastLine) {
    const Ref<BetterScrollV2> list = MakeList(Shape::Grid);
    list->InitBetterScrollV2(90, kVertical, nullptr, 0);
    list->RefreshCells(30, false);
    Updates(list);
    // A start of 0 keeps the list's current start, here 30, which now lies beyond the data. Ten
    // items in lines of three begin their last line at index 9, so the start falls back to 9.
    list->RefreshBetterScrollV2(10, nullptr, 0, false);
    EXPECT_EQ(list->itemStartIndex, 9);
    EXPECT_EQ(Shown(list), "9");
    EXPECT_EQ(Updates(list), "10:1") << "no index beyond the data";
    list->RefreshBetterScrollV2(0, nullptr, 0, false);
    EXPECT_EQ(list->itemStartIndex, 0);
    EXPECT_EQ(Shown(list), "");

    // Start indices from a script that lie outside the data.
    list->RefreshBetterScrollV2(6, nullptr, -3, false);
    EXPECT_EQ(Shown(list), "0,1,2,3,4,5");
    EXPECT_EQ(TimesLogged("start index -3 lies before the data"), 1);
    Updates(list);
    // Unlike the 0 above, 40 is a start the caller asked for, so it is logged as well as brought
    // back. Six items make two lines, and the last one begins at index 3.
    list->RefreshBetterScrollV2(6, nullptr, 40, false);
    EXPECT_EQ(Shown(list), "3,4,5") << "the last line, as for a kept index";
    EXPECT_EQ(TimesLogged("start index 40 lies beyond the data"), 1);
    DragBy(list, kMiddle, {0, -130});
    EndDrag(list);
    StepSeconds(1);
    // The first three entries come from the refresh and the rest from the drag. Items added before
    // the start are made backwards, nearest first, so the line with 0, 1 and 2 is told as 3, 2, 1.
    EXPECT_EQ(Updates(list), "4:1 5:1 6:1 3:1 2:1 1:1") << "dragging back reaches the data's start and nothing beyond";
    // The index given here counts from the data's end, so a negative one lies after the end and
    // one above the count lies before the start, the reverse of the messages for a start counted
    // from the top.
    list->RefreshCellsFromBottom(-2);
    EXPECT_EQ(Shown(list), "0,1,2,3,4,5");
    EXPECT_EQ(TimesLogged("start index -2 lies after the data's end"), 1);
    Updates(list);
    list->RefreshCellsFromBottom(9);
    EXPECT_EQ(TimesLogged("start index 9 lies before the data's start"), 1);
    DragBy(list, kMiddle, {0, 130});
    EndDrag(list);
    StepSeconds(1);
    EXPECT_EQ(Updates(list).substr(0, 3), "1:1") << "no index below the data";
    Updates(list);
    // The wrap has to give an index from 0 up to the count: -12 plus 15 is 3, which the scripts
    // hear as 4. The plain C++ remainder of -12 by 5 would be -2. The grid then fills three lines
    // of three and runs through the five items again.
    list->InitBetterScrollV2(5, kVertical | kLoop, nullptr, -12);
    EXPECT_EQ(Updates(list), "4:1 5:1 1:1 2:1 3:1 4:1 5:1 1:1 2:1") << "a looping list wraps any index into its data";
}

// From index 18 two lines take 200 of the 450 units and leave 250 free. Two more whole lines fit
// there and a third does not, so the start moves back to 16. With the last argument false the gap
// stays.
TEST_F(PooledListTest, FillingTheViewMovesTheStartBackByTheLinesThatFit) {
    const Ref<BetterScrollV2> list = MakeList();
    list->rectTransform()->SetSizeDelta({200, 450});
    list->InitBetterScrollV2(20, kVertical, nullptr, 0);
    list->RefreshBetterScrollV2(20, nullptr, 18, true);
    EXPECT_EQ(Shown(list), "16,17,18,19");
    list->RefreshBetterScrollV2(20, nullptr, 18, false);
    EXPECT_EQ(Shown(list), "18,19");
}

TEST_F(PooledListTest, AGridFillsWholeLinesAndWarnsOfAnOffsetStart) {
    const Ref<BetterScrollV2> list = MakeList(Shape::Grid);
    list->InitBetterScrollV2(10, kVertical, nullptr, 0);
    EXPECT_EQ(Shown(list), "0,1,2,3,4,5,6,7,8");
    // CreateItemAtEnd returns the height it added, so even a line with a single item counts as a
    // full 100. The 0 from the next call says that the data has run out.
    EXPECT_FLOAT_EQ(list->CreateItemAtEnd(), 100);
    EXPECT_EQ(Shown(list), "0,1,2,3,4,5,6,7,8,9") << "the last line holds one item";
    EXPECT_EQ(list->CreateItemAtEnd(), 0);
    // Lines hold three items, so 4 does not begin a line. The list warns but still starts there,
    // and the items stand one column off from where they do in a list started at 0.
    list->RefreshCells(4, false);
    EXPECT_EQ(TimesLogged("Grid will become strange since we can't fill items in the first line"), 1);
    EXPECT_EQ(Shown(list), "4,5,6,7,8,9");
}

TEST_F(PooledListTest, ALoopingListWrapsItsIndicesBothWays) {
    const Ref<BetterScrollV2> list = MakeList();
    list->InitBetterScrollV2(5, kVertical | kLoop | kFromBottom, nullptr, 0);
    EXPECT_EQ(Shown(list), "0,1,2") << "filling from the bottom is ignored";
    Updates(list);
    // The index before 0 wraps to 4, the last of the five, which the scripts hear as 5.
    EXPECT_GT(list->CreateItemAtStart(), 0);
    EXPECT_EQ(Updates(list), "5:1");
    list->CreateItemAtEnd();
    list->CreateItemAtEnd();
    list->CreateItemAtEnd();
    // The same data index may be on show more than once, so in a looping list an index does not
    // identify a single child.
    EXPECT_EQ(Shown(list), "4,0,1,2,3,4,0");
    // Without ends there is no share of the data to report, so the position stays in the middle on
    // both axes.
    EXPECT_EQ(list->normalizedPosition(), Vec2(0.5f, 0.5f));
    // A remainder by a count of zero is undefined, so an empty looping list must stop before it
    // wraps an index.
    list->RefreshBetterScrollV2(0, nullptr, 0, false);
    EXPECT_EQ(Shown(list), "") << "a looping list without data makes nothing";
}

// Three lines of 100 are needed to cover a view of 250. The content is then moved up by the 50
// units left over, so that the cut falls on item 17 at the top and item 19 ends at the bottom.
TEST_F(PooledListTest, FromTheBottomTheLastItemsFillTheViewEndingAtItsBottom) {
    const Ref<BetterScrollV2> list = MakeList();
    list->rectTransform()->SetSizeDelta({200, 250});
    list->InitBetterScrollV2(20, kVertical | kFromBottom, nullptr, 0);
    EXPECT_EQ(Shown(list), "17,18,19");
    EXPECT_FLOAT_EQ(ContentY(list), 50);
    Step();
    EXPECT_NEAR(list->verticalNormalizedPosition(), 1, 0.001f);
}

// With a count of -1 neither direction runs out, so the indices go below 0 unwrapped: data index
// -1 is told to the scripts as 0.
TEST_F(PooledListTest, ANegativeCountScrollsWithoutEndsBothWays) {
    const Ref<BetterScrollV2> list = MakeList();
    list->InitBetterScrollV2(-1, kVertical, nullptr, 0);
    Updates(list);
    list->CreateItemAtStart();
    EXPECT_EQ(Updates(list), "0:1");
    EXPECT_EQ(list->itemStartIndex, -1);
    // The way back is about 40 lines of 100 units, some 1.3 seconds at this speed, so two seconds
    // are enough to arrive.
    list->ScrollToCell(-40, 3000);
    StepSeconds(2);
    EXPECT_EQ(list->itemStartIndex, -40);
}

TEST_F(PooledListTest, AHorizontalListRunsToTheRight) {
    const Ref<BetterScrollV2> list = MakeList(Shape::Row, 80);
    list->InitBetterScrollV2(30, 0, nullptr, 0);
    Step();
    EXPECT_EQ(Shown(list), "0,1,2");
    // A horizontal list measures along x with the sign turned, because its content moves left as
    // the list goes forward. The y part is ignored.
    EXPECT_EQ(list->GetDimension({5, 7}), -5);
    finger.Drag({280, 150}, {110, 150}, 4);
    StepSeconds(2);
    EXPECT_GT(list->itemStartIndex, 0);
    EXPECT_GT(list->horizontalNormalizedPosition(), 0);
}

TEST_F(PooledListTest, ScrollToCellBringsTheItemToTheTopWhateverTheMovement) {
    for (auto movement : {BetterScrollV2::MovementType::Elastic, BetterScrollV2::MovementType::Unrestricted,
                          BetterScrollV2::MovementType::Clamped}) {
        SCOPED_TRACE(static_cast<int>(movement));
        const Ref<BetterScrollV2> list = MakeList();
        list->m_MovementType = movement;
        list->InitBetterScrollV2(50, kVertical, nullptr, 0);
        Step();
        // Thirty lines are 3000 units, under a second at this speed. TryStopScrollCo returns true
        // if a routine was still running, so false means that it ended by itself.
        list->ScrollToCell(30, 4000);
        StepSeconds(3);
        EXPECT_FALSE(list->TryStopScrollCo()) << "the routine has ended";
        // Must hold before the child is looked up below: outside this range the subtraction would
        // name a child that does not exist.
        EXPECT_EQ(list->itemStartIndex <= 30 && 30 < list->itemEndIndex, true);
        const int32_t at = 30 - list->itemStartIndex;
        const engine::Rect item =
            list->GetBounds(engine::UiTransform::Of(list->content()->GetSceneObject()->Child(at)));
        EXPECT_NEAR(item.Max().y, list->m_ViewBounds.Max().y, 0.5f);

        // Items 48 and 49 cover 200 units of the 300 unit view, so 48 can't reach the top. The
        // routine must end once the data's end is in view, or it would wait for a position that
        // can't come.
        list->ScrollToCell(48, 4000);
        StepSeconds(3);
        EXPECT_FALSE(list->TryStopScrollCo()) << "the end of the data in view ends it";
        EXPECT_EQ(list->itemEndIndex, 50);
        list->GetSceneObject()->Destroy();
        Step();
    }
}

TEST_F(PooledListTest, ScrollToCellRefusesBadArgumentsAndEndsWhenTheDataShrinks) {
    const Ref<BetterScrollV2> list = MakeList();
    list->InitBetterScrollV2(10, kVertical, nullptr, 0);
    // The valid indices are 0 to 9, so 10 is the first one refused. A speed of 0 would never
    // arrive. Neither call may leave a routine running.
    list->ScrollToCell(10, 500);
    EXPECT_EQ(TimesLogged("invalid index 10"), 1);
    list->ScrollToCell(3, 0);
    EXPECT_EQ(TimesLogged("invalid speed 0"), 1);
    EXPECT_FALSE(list->TryStopScrollCo());

    // At 10 units a second the way takes far longer than these few frames, so the routine is still
    // under way when the data shrinks to five items and index 9 ceases to exist.
    list->ScrollToCell(9, 10);
    Step();
    list->RefreshBetterScrollV2(5, nullptr, 0, false);
    Step(3);
    EXPECT_FALSE(list->TryStopScrollCo()) << "its index is gone";

    list->ScrollToCell(4, 10);
    DragBy(list, kMiddle, {0, 1});
    Step(3);
    // A true result also stops the routine, so the looping part below starts with none running.
    EXPECT_TRUE(list->TryStopScrollCo()) << "it waits while the list is dragged";
    EndDrag(list);

    // The refusal comes from the routine, not from the call that starts it, so frames must pass
    // before the error is taken.
    list->InitBetterScrollV2(5, kVertical | kLoop, nullptr, 0);
    list->ScrollToCell(3, 10);
    Step(2);
    EXPECT_TRUE(TakeError("循环列表暂不支持定位"));
    EXPECT_FALSE(list->TryStopScrollCo());
}

// Thirteen lines of 100 in a view of 300 leave 1000 units to scroll, so 0.5 stands for an offset
// of 500. The position is measured over all of the data although only the lines near the view
// exist.
TEST_F(PooledListTest, TheNormalizedPositionCountsWholeDataFromTheTop) {
    const Ref<BetterScrollV2> list = MakeList();
    list->InitBetterScrollV2(13, kVertical, nullptr, 0);
    Step();
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 0);
    list->SetverticalNormalizedPosition(1);
    Step();
    EXPECT_NEAR(list->verticalNormalizedPosition(), 1, 0.01f);
    EXPECT_EQ(list->itemEndIndex, 13);
    list->SetverticalNormalizedPosition(0.5f);
    EXPECT_NEAR(list->verticalNormalizedPosition(), 0.5f, 0.01f);
    list->m_Horizontal = true;
    list->SethorizontalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(list->content()->AnchoredPosition().x, 0) << "even a list free to move across has no lines there";
}

// The callback runs in the middle of the first fill, while item 1 is being shown. When it returns,
// that fill must notice that the list has changed under it and not go on adding items for the old
// data.
TEST_F(PooledListTest, AScriptMayRefreshClearOrDestroyTheListFromItsOwnCallback) {
    struct Case {
        const char* what;
        std::function<void(BetterScrollV2&)> act;
        const char* shown;
    };
    for (const auto& [what, act, shown] :
         {Case{"refresh to none", [](BetterScrollV2& list) { list.RefreshBetterScrollV2(0, nullptr, 0, false); }, ""},
          Case{"refresh shorter", [](BetterScrollV2& list) { list.RefreshBetterScrollV2(2, nullptr, 0, false); },
               "0,1"},
          Case{"clear", [](BetterScrollV2& list) { list.Clear(); }, ""},
          Case{"destroy", [](BetterScrollV2& list) { list.GetSceneObject()->Destroy(); }, "0,1,2"}}) {
        SCOPED_TRACE(what);
        const Ref<BetterScrollV2> list = MakeList();
        bool acted = false;
        WatchedItem::onShown() = [&](WatchedItem& item) {
            // The guard keeps the action to one run. A refresh from here shows item 1 again, which
            // would otherwise call the action from within itself.
            if (item.Index == 1 && !acted) {
                acted = true;
                act(*list);
            }
        };
        list->InitBetterScrollV2(20, kVertical, nullptr, 0);
        EXPECT_TRUE(acted);
        EXPECT_EQ(Shown(list), shown);
        EXPECT_EQ(list->mInited, std::string(what) != "clear");
        if (list->mInited) {
            EXPECT_EQ(list->itemEndIndex - list->itemStartIndex, list->content()->GetSceneObject()->ChildCount());
        }
        // The callback is shared by the items and holds references to this pass's locals, so it
        // has to be dropped before they go out of scope.
        WatchedItem::onShown() = nullptr;
        Step(2);
        // In the destroy case the reference has become empty after the two frames above, so there
        // is nothing left to destroy.
        if (list) list->GetSceneObject()->Destroy();
        Step();
    }
}

// Here the script acts one step earlier than in the test above, while the list is asking for a
// template and does not have its item yet. The item asked for must not be added to what the inner
// call has set up.
TEST_F(PooledListTest, APickFunctionMayRefreshOrClearTheListItIsPickingFor) {
    struct Case {
        const char* act;
        const char* shown;
        bool inited;
    };
    for (const auto& [act, shown, inited] :
         {Case{"list:RefreshBetterScrollV2(1, nil, 0, false)", "0", true},
          Case{"list:RefreshCells(5, false)", "5,6,7", true}, Case{"list:Clear()", "", false}}) {
        SCOPED_TRACE(act);
        const Ref<BetterScrollV2> list = MakeList();
        // Makes the list a Lua global, so that the action written into the function's text can
        // call it by name.
        QVClient::QVLuaManager::Ins()->LuaEnv()->Globals().Set("list", list);
        const auto pick =
            Lua<binding::LuaFunction>(Format("local acted = false\n"
                                             "return function(index)\n"
                                             "  if index == 2 and not acted then acted = true; {0} end\n"
                                             "  return 1\n"
                                             "end",
                                             act));
        list->InitBetterScrollV2(20, kVertical, pick, 0);
        EXPECT_EQ(Shown(list), shown);
        EXPECT_EQ(list->mInited, inited);
        // A cleared list ignores refreshes until it is initialised again, so the refill below is
        // tried on the other two cases alone.
        if (inited) {
            EXPECT_EQ(list->itemEndIndex - list->itemStartIndex, list->content()->GetSceneObject()->ChildCount());
            // Every item shown is still the list's to give back, and hands out afresh.
            list->ClearCells();
            EXPECT_EQ(list->content()->GetSceneObject()->ChildCount(), 0);
            list->RefreshBetterScrollV2(20, nullptr, 0, false);
            EXPECT_EQ(Shown(list), "0,1,2");
        }
        Step(2);
        list->GetSceneObject()->Destroy();
        Step();
    }
}

TEST_F(PooledListTest, ClearDestroysEveryCopyAndKeepsTheTemplateHidden) {
    const Ref<BetterScrollV2> list = MakeList(Shape::Column, 100, 2);
    list->InitBetterScrollV2(20, kVertical, nullptr, 0);
    const Ref<BetterScrollV2Item> blueprint = list->mListItemBlueprintCfg[0].ItemBlueprint;
    const Ref<SceneObject> templates = blueprint->GetSceneObject()->Parent();
    // Collected before Clear, while the copies can still be found under their parents. The
    // references read as empty once their objects are gone. The template and the viewport are
    // gathered too, and are skipped in the check.
    std::vector<Ref<SceneObject>> copies = templates->Children();
    for (const Ref<SceneObject>& child : list->content()->GetSceneObject()->Children()) copies.push_back(child);
    list->Clear();
    EXPECT_EQ(list->mDirect, -1);
    EXPECT_FALSE(list->mInited);
    Step();
    for (const Ref<SceneObject>& copy : copies) {
        if (copy != blueprint->GetSceneObject() && copy != list->viewRect()->GetSceneObject()) EXPECT_FALSE(copy);
    }
    EXPECT_TRUE(blueprint);
    EXPECT_FALSE(blueprint->GetSceneObject()->IsActive());
    list->RefreshCells(0, false);
    EXPECT_EQ(Shown(list), "") << "refreshes wait for the next initialisation";
    list->InitBetterScrollV2(20, kVertical, nullptr, 0);
    EXPECT_EQ(Shown(list), "0,1,2");
}

// Which item ends up at the marker is left open, since it depends on how far the fling carries.
// The test asks for a single snap event, a list at rest, and some item within half a unit of the
// marker's top edge.
TEST_F(PooledListTest, SnappingAlignsTheMostCoveredItemWithTheMarkerAndTellsTheScriptsOnce) {
    const Ref<BetterScrollV2> list = MakeList(Shape::Column, 80);
    const Ref<engine::UiTransform> marker = AddRect({0, 140, 200, 10}, list->viewRect());
    list->snapDesc = marker;
    list->InitBetterScrollV2(100, kVertical, nullptr, 0);
    Step();
    Updates(list);
    finger.Drag(kMiddle, {200, 260}, 5);
    StepSeconds(4);
    const std::string events = TakeEvents();
    size_t snaps = 0;
    for (size_t at = events.find("SnapItemBetterScrollV2Item"); at != std::string::npos;
         at = events.find("SnapItemBetterScrollV2Item", at + 1)) {
        ++snaps;
    }
    EXPECT_EQ(snaps, 1u) << events;
    EXPECT_EQ(list->velocity(), Vec2::Zero());
    EXPECT_EQ(list->mSnapUpdateState, Vec2::Zero());
    // Some item's edge meets the marker's top edge.
    const float markerTop = list->GetBounds(marker).Max().y;
    bool aligned = false;
    for (const Ref<SceneObject>& child : list->content()->GetSceneObject()->Children()) {
        const engine::Rect item = list->GetBounds(engine::UiTransform::Of(child));
        aligned |= std::abs(item.Max().y - markerTop) < 0.5f;
    }
    EXPECT_TRUE(aligned);
}

// The refill happens inside the list's own movement for the frame. That movement must not then
// write back an offset worked out before the refill, so the content has to stand at exactly 0 when
// the frame ends.
TEST_F(PooledListTest, AnItemShownWhileTheListScrollsMayRefillIt) {
    const Ref<BetterScrollV2> list = MakeList();
    list->InitBetterScrollV2(1000, kVertical, nullptr, 0);
    Step();
    bool refilled = false;
    WatchedItem::onShown() = [&](WatchedItem& item) {
        if (refilled || item.Index < 8) return;
        refilled = true;
        list->RefreshCells(0, false);
    };
    list->Setvelocity({0, 3000});
    // The loop stops on the frame that refills, before the list can move again. The limit of 600
    // frames ends the test if item 8 is never shown.
    for (int frame = 0; frame < 600 && !refilled; ++frame) Step();
    ASSERT_TRUE(refilled);
    EXPECT_EQ(list->itemStartIndex, 0);
    EXPECT_EQ(Shown(list), "0,1,2");
    EXPECT_EQ(ContentY(list), 0);
}

TEST_F(PooledListTest, AScriptMayRefillTheListOnHearingOfASnap) {
    const Ref<BetterScrollV2> list = MakeList(Shape::Column, 80);
    list->snapDesc = AddRect({0, 140, 200, 10}, list->viewRect());
    list->InitBetterScrollV2(100, kVertical, nullptr, 0);
    Step();
    finger.Drag(kMiddle, {200, 260}, 5);
    bool refilled = false;
    // The list tells of the snap while it is still finishing it. The refill puts the content at 0
    // with item 30 first, and the rest of the snap must not move it to the place worked out for
    // the old items.
    WatchedItem::onSnapped() = [&](WatchedItem&) {
        if (refilled) return;
        refilled = true;
        list->RefreshCells(30, false);
    };
    for (int frame = 0; frame < 600 && !refilled; ++frame) Step();
    ASSERT_TRUE(refilled);
    EXPECT_EQ(ContentY(list), 0) << "the refill's own position stands";
    EXPECT_EQ(list->itemStartIndex, 30);
    EXPECT_EQ(Shown(list).substr(0, 3), "30,");
}

// Axis 0 is the width and 1 the height. Any other number, such as 2, leaves both as they were.
TEST_F(PooledListTest, SetPreferSizeChangesOnlyTheAxisItNames) {
    const Ref<BetterScrollV2> list = MakeList();
    const Ref<BetterScrollV2Item> item = list->mListItemBlueprintCfg[0].ItemBlueprint;
    item->SetPreferSize(0, 40);
    item->SetPreferSize(1, 70);
    item->SetPreferSize(2, 99);
    EXPECT_EQ(item->PreferWidth(), 40);
    EXPECT_EQ(item->PreferHeight(), 70);
}

}  // namespace
}  // namespace ZR

#include "engine/ui/controls/scroll_bar.h"
#include "ui/qv_ui_control_info_reg.h"
#include "ui/qv_ui_go_cache_mgr.h"

namespace ZR {
namespace {

TEST_F(PooledListTest, TheBarShowsTheShareOfTheDataInViewAndHidesWhenAllFits) {
    const Ref<BetterScrollV2> list = MakeList();
    const Ref<engine::ScrollBar> bar = Add<engine::ScrollBar>({320, 0, 20, 300});
    list->SetverticalScrollbar(bar);
    list->SetverticalScrollbarVisibility(BetterScrollV2::ScrollbarVisibility::AutoHide);
    list->InitBetterScrollV2(30, kVertical, nullptr, 0);
    Step(2);
    // The handle is sized by the data and not by the lines that exist: three of thirty lines give
    // 0.1, although the three lines made fill the whole view.
    EXPECT_NEAR(bar->HandleSize(), 300.f / 300 * 3 / 30, 0.001f) << "three of thirty lines, as a share of the data";
    EXPECT_FALSE(bar->GetSceneObject()->IsActive()) << "the lines made exactly cover the view";
    // Moving by 10 units uncovers the bottom of the view, so a fourth line is made and the lines
    // are now longer than the view. This is what makes the bar appear.
    list->SetContentAnchoredPosition({0, 10});
    Step(2);
    EXPECT_TRUE(bar->GetSceneObject()->IsActive()) << "a line beyond the view";
    list->RefreshBetterScrollV2(2, nullptr, 0, false);
    Step(2);
    EXPECT_FALSE(bar->GetSceneObject()->IsActive()) << "all of the data fits";

    const Ref<engine::ScrollBar> across = Add<engine::ScrollBar>({100, 310, 200, 20});
    list->SethorizontalScrollbar(across);
    list->RefreshBetterScrollV2(0, nullptr, 0, false);
    list->content()->SetAnchoredPosition({0, 1});
    Step(2);
    EXPECT_FLOAT_EQ(across->HandleSize(), 1) << "no data";
}

TEST_F(PooledListTest, AnExpandingBarTakesItsRoomFromTheViewOnlyWhileItIsNeeded) {
    const Ref<BetterScrollV2> list = MakeList();
    const Ref<engine::ScrollBar> bar = Add<engine::ScrollBar>({180, 0, 20, 300}, list);
    list->SetverticalScrollbar(bar);
    list->SetverticalScrollbarVisibility(BetterScrollV2::ScrollbarVisibility::AutoHideAndExpandViewport);
    list->SetverticalScrollbarSpacing(5);
    std::vector<Vec2> heard;
    list->onValueChanged() = [&](Vec2 position) { heard.push_back(position); };
    list->InitBetterScrollV2(30, kVertical, nullptr, 0);
    Step(3);
    EXPECT_FALSE(bar->GetSceneObject()->IsActive());
    EXPECT_FLOAT_EQ(list->viewport()->Size().x, 200) << "nothing to scroll, so the whole width";
    // Forgets the positions told during the fill, so that what is heard next comes from the move
    // below.
    heard.clear();
    list->SetContentAnchoredPosition({0, 10});
    Step(3);
    EXPECT_TRUE(bar->GetSceneObject()->IsActive());
    EXPECT_FLOAT_EQ(list->viewport()->Size().x, 200 - 20 - 5) << "the bar and its spacing";
    ASSERT_FALSE(heard.empty()) << "the move was told";
    EXPECT_GT(heard.back().y, 0);
    EXPECT_NEAR(heard.back().y, list->verticalNormalizedPosition(), 0.001f);
    list->RefreshBetterScrollV2(2, nullptr, 0, false);
    Step(3);
    EXPECT_FALSE(bar->GetSceneObject()->IsActive());
    EXPECT_FLOAT_EQ(list->viewport()->Size().x, 200) << "the room given back";

    // A bar across, beside an expanding one, spans the width that the other leaves.
    const Ref<engine::ScrollBar> across = Add<engine::ScrollBar>({0, 0, 100, 20}, list);
    list->SethorizontalScrollbar(across);
    list->RefreshBetterScrollV2(30, nullptr, 0, false);
    list->SetContentAnchoredPosition({0, 10});
    Step(3);
    const Ref<engine::UiTransform> acrossRect = across->GetUiTransform();
    EXPECT_EQ(acrossRect->AnchorMin().x, 0);
    EXPECT_EQ(acrossRect->AnchorMax().x, 1);
    // The anchors span the full width, so the size delta is what is taken off it: 20 for the
    // upright bar and 5 for its spacing, and just while that bar is showing.
    EXPECT_FLOAT_EQ(acrossRect->SizeDelta().x, -(20 + 5));
}

TEST_F(PooledListTest, WithoutInertiaAReleasedListStopsAndOtherButtonsDoNotDrag) {
    const Ref<BetterScrollV2> list = MakeList();
    list->Setinertia(false);
    list->InitBetterScrollV2(100, kVertical, nullptr, 0);
    Step();
    finger.Drag(kMiddle, {200, 250}, 4);
    // Serves as the baseline twice: for the second after the release, when a fling would show, and
    // for the right button's drag, which must not move the content at all.
    const float released = ContentY(list);
    EXPECT_GT(released, 50);
    StepSeconds(1);
    EXPECT_FLOAT_EQ(ContentY(list), released) << "no fling";
    EXPECT_EQ(list->velocity(), Vec2::Zero());

    testing_support::PointerDriver right = testing_support::PointerDriver::Mouse(engine::MouseButton::Right);
    right.Drag(kMiddle, {200, 60}, 4);
    StepSeconds(1);
    EXPECT_FLOAT_EQ(ContentY(list), released);
    EXPECT_FALSE(list->IsDragging());
}

TEST_F(PooledListTest, BadTemplatesAndPickFunctionsAreLoggedAndMakeNoItem) {
    const Ref<BetterScrollV2> list = MakeList(Shape::Grid);
    list->content()->GetSceneObject()->GetComponent<engine::GridLayout>()->SetConstraint(
        engine::GridConstraint::Flexible);
    list->InitBetterScrollV2(10, kVertical | kFromBottom, nullptr, 0);
    EXPECT_EQ(TimesLogged("[BetterScrollV2] Flexible not supported yet"), 1);
    EXPECT_EQ(TimesLogged("Grid will become strange since we can't fill items in the last line"), 1);

    const auto failing = Lua<binding::LuaFunction>("return function(index) error('no such card') end");
    // The start is 3 and no item is made, so the end index stays at 3 and the list holds an empty
    // range.
    list->RefreshBetterScrollV2(10, failing, 3, false);
    EXPECT_TRUE(TakeError("no such card"));
    EXPECT_EQ(Shown(list), "");
    EXPECT_EQ(list->itemEndIndex, 3);

    list->RefreshBetterScrollV2(10, Lua<binding::LuaFunction>("return function() return 1 end"), 3, false);
    const Ref<SceneObject> stray = list->content()->GetSceneObject()->Child(0);
    // Gives a live item a template number that has no pool. The refresh has to give the item back,
    // finds no pool 8, counted from 0, and leaves it under the content.
    stray->GetComponent<BetterScrollV2Item>()->BlueprintTypeInt = 9;
    list->RefreshCells(0, false);
    EXPECT_TRUE(TakeError("ReturnSceneNodeToPool Failed!!! Invalid Pool Type Int : 8"));
    EXPECT_EQ(stray->Parent(), list->content()->GetSceneObject()) << "an item without a pool stays where it is";
    // The list has let go of it: refilling again tries to give back nothing but its own items.
    list->RefreshCells(0, false);
    EXPECT_EQ(stray->Parent(), list->content()->GetSceneObject());
}

// In a vertical list upward notches go back towards the start, but here they go forward: two
// notches of 30 units move the content 60 to the left.
TEST_F(PooledListTest, AHorizontalListTakesTheWheelAndItsPositionAlongItsOwnAxisAlone) {
    const Ref<BetterScrollV2> list = MakeList(Shape::Row, 80);
    list->m_ScrollSensitivity = 30;
    list->InitBetterScrollV2(30, 0, nullptr, 0);
    Step();
    mouse.Scroll(kMiddle, 2);
    EXPECT_NEAR(list->content()->AnchoredPosition().x, -60, 0.01f) << "the upward notches move it along";
    list->SethorizontalNormalizedPosition(1);
    Step();
    EXPECT_EQ(list->itemEndIndex, 30);
    EXPECT_NEAR(list->horizontalNormalizedPosition(), 1, 0.01f);
    const float y = ContentY(list);
    list->SetverticalNormalizedPosition(0);
    // Of the pair the x part alone is used: the list goes to its middle, and the 1 meant for the
    // other axis changes nothing.
    list->SetnormalizedPosition({0.5f, 1});
    Step();
    EXPECT_FLOAT_EQ(ContentY(list), y) << "the lines run across, so there is no position to take across";
    EXPECT_NEAR(list->horizontalNormalizedPosition(), 0.5f, 0.01f);
}

TEST_F(PooledListTest, ASnappingListPulledPastItsStartSpringsBackOntoTheMarker) {
    const Ref<BetterScrollV2> list = MakeList(Shape::Column, 80);
    list->snapDesc = AddRect({0, 140, 200, 10}, list->viewRect());
    list->InitBetterScrollV2(100, kVertical, nullptr, 0);
    StepSeconds(1);
    // Drops any events from the first settling, so that the count below covers the pull and its
    // return alone.
    TakeEvents();
    finger.Drag(kMiddle, {200, 60}, 5);
    EXPECT_LT(ContentY(list), 0) << "pulled beyond the start";
    StepSeconds(3);
    const std::string events = TakeEvents();
    // The first and last find agree if there is one event, but also if there is none, so the next
    // check is needed to rule that out.
    EXPECT_EQ(events.find("SnapItemBetterScrollV2Item"), events.rfind("SnapItemBetterScrollV2Item")) << events;
    EXPECT_NE(events.find("SnapItemBetterScrollV2Item"), std::string::npos) << events;
    EXPECT_NEAR(ContentY(list), 0, 0.01f) << "back at the start, where an item already meets the marker";
    EXPECT_EQ(list->mSnapUpdateState, Vec2::Zero());
}

// The list is registered as a component of a UI object, which is then released through the cache
// manager. The checks follow with no frame in between, so the release itself must have cleared the
// list, with mDirect at -1 as after Clear.
TEST_F(PooledListTest, ReleasingTheListsUIObjectClearsIt) {
    const Ref<BetterScrollV2> list = MakeList();
    const Ref<SceneObject> object = list->GetSceneObject();
    const Ref<QVClient::QVUIControlInfoReg> reg = object->AddComponent<QVClient::QVUIControlInfoReg>();
    reg->controlRegInfo = QVClient::RegCtlInfo{.key = "", .sourceGo = object, .m_comRegInfo = {list}};
    ASSERT_TRUE(reg->Register("", true, QVClient::E_UICanvasType::Noraml, "", 0));
    QVClient::QVUIGoCacheMgr::Ins()->GetGoCacheByInsId(object->InstanceId())->SetOverrideNotifyResMgr(false);
    list->InitBetterScrollV2(20, kVertical, nullptr, 0);
    EXPECT_TRUE(QVClient::QVUIGoCacheMgr::Ins()->Destroy(object->InstanceId(), 0));
    EXPECT_FALSE(list->mInited);
    EXPECT_EQ(list->mDirect, -1);
    EXPECT_EQ(Shown(list), "");
}

}  // namespace
}  // namespace ZR
