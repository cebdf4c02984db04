/*
 * Drives small UI components through a simulated scene and checks the text, sizes, values or
 * script events they leave behind. Tests that depend on scripts first boot sample data and start
 * an event recording; taking the recorded events also empties the record, so each check covers
 * only the steps since the last one. Input and field changes come first, then a step lets frames
 * pass, then the result is read. Several checks rely on what an earlier step in the same test left
 * behind, so their order matters.
 */
#include "engine/ui/controls/scroll_bar.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "lua/qv_lua_manager.h"
#include "support/game/table_data.h"
#include "tables/card.h"
#include "tables/rows/items.h"
#include "tables/zr_table.h"
#include "ui/widgets/components/countdown.h"
#include "ui/widgets/components/event_touch_blank.h"
#include "ui/widgets/components/scroll_rect_slider_bar.h"
#include "ui/widgets/components/shop_card_bag.h"
#include "ui/widgets/components/ui_item_event_listener.h"
#include "ui/widgets/components/update_parent_height.h"
#include "widget_fixture.h"

namespace ZR {
namespace {

class SmallComponentsTest : public testing_support::WidgetFixture {
protected:
    /// The sample's scripts, with two items: 7 a card and 8 a plain item.
    void BootWithItems() {
        // Tables are installed before they are loaded, and loaded before the script manager
        // starts. Recording begins last, so events fired during this start-up are not among those
        // a test takes.
        InstallSample();
        testing_support::InstallTables(
            {{"Item",
              R"({ ID = 7, Name = "Bog Hound", ItemType = "Card" }, { ID = 8, Name = "Coin", ItemType = "Gold" })"}});
        testing_support::LoadTables();
        QVClient::QVLuaManager::Ins()->Init();
        RecordEvents();
    }

    // Both items, the plain one too, are looked up through the card table; a test that uses them
    // asserts that neither is null.
    static Ref<Table::ItemDefine> Item(int32_t id) { return ZRTable::Instance()->card()->GetItemByID(id); }
};

TEST_F(SmallComponentsTest, CountdownShowsMinutesAndCutSeconds) {
    Ref<Countdown> countdown = Add<Countdown>({0, 0, 100, 30});
    countdown->text = countdown->GetSceneObject()->AddComponent<engine::Label>();
    struct Case {
        float hundredths;
        const char* shown;
    };
    // The argument counts hundredths of a second: 9000 is 90 seconds, hence 1:30. Fractions are
    // cut, not rounded, so 999.9 gives 9 seconds while 1000 gives 10. Minutes run past 59 without
    // an hour part, and a negative time shows as zero.
    for (auto [hundredths, shown] : {Case{9000, "1:30"}, Case{950, "0:09"}, Case{0, "0:00"}, Case{360000, "60:00"},
                                     Case{999.9f, "0:09"}, Case{1000, "0:10"}, Case{-500, "0:00"}}) {
        EXPECT_EQ(countdown->FormatTime(hundredths), shown) << hundredths;
    }

    // The start takes seconds, unlike FormatTime, and writes the text at once, before a frame has
    // passed.
    countdown->StartCountdown(90);
    EXPECT_EQ(countdown->text->Text(), "1:30");
    // A single frame is enough to reach 1:29, because anything just under 90 seconds is cut to 89.
    Step();
    EXPECT_EQ(countdown->text->Text(), "1:29");
    // This runs past the end on purpose: the remaining time has to stop at exactly 0 and not go
    // below it.
    StepSeconds(90);
    EXPECT_EQ(countdown->text->Text(), "0:00");
    EXPECT_EQ(countdown->time, 0);

    countdown->StartCountdown(5);
    countdown->StopCountdown();
    Step();
    EXPECT_EQ(countdown->text->Text(), "0:05") << "a stopped countdown keeps its last text";
    countdown->StartCountdown(0);
    Step();
    EXPECT_EQ(countdown->text->Text(), "0:00");
}

TEST_F(SmallComponentsTest, ALongPressOpensOneTipAndReleasingClosesIt) {
    BootWithItems();
    Ref<UIItemEventListener> card =
        Add<engine::Image>({50, 50, 60, 60})->GetSceneObject()->AddComponent<UIItemEventListener>();
    Ref<UIItemEventListener> coin =
        Add<engine::Image>({200, 50, 60, 60})->GetSceneObject()->AddComponent<UIItemEventListener>();
    // The items differ in type because the type decides how the tip opens: the card fires
    // ShowCardTip, the plain item opens a panel by name.
    card->itemInfo = Item(7);
    coin->itemInfo = Item(8);
    ASSERT_TRUE(card->itemInfo && coin->itemInfo);

    mouse.Press(card);
    StepSeconds(0.1);
    mouse.Release();
    EXPECT_EQ(TakeEvents(), "") << "released before a quarter of a second";

    mouse.Press(card);
    // One second is four times the quarter-second threshold, yet one tip is expected: a press that
    // goes on does not open it again.
    StepSeconds(1);
    EXPECT_EQ(TakeEvents(), "ShowCardTip(7,0,0,0) TipsStartShow()");
    mouse.Release();
    EXPECT_EQ(TakeEvents(), "UIClosePanel(UIPanelCardTips,true) TipsEndShow()");

    mouse.Press(coin);
    StepSeconds(0.5);
    EXPECT_EQ(TakeEvents(), "UIOpenLegacyPanel(UIPanelItemTips,{8}) TipsStartShow()");
    // Disabling the listener in mid-press has to close the tip, as the release might not reach it.
    // The later release then finds no open tip and fires no second close.
    coin->SetEnabled(false);
    EXPECT_EQ(TakeEvents(), "UIClosePanel(UIPanelItemTips,true) TipsEndShow()");
    coin->SetEnabled(true);
    mouse.Release();
    EXPECT_EQ(TakeEvents(), "");
}

TEST_F(SmallComponentsTest, ALongPressWithoutAnItemShowsAndClosesNothing) {
    BootWithItems();
    Ref<UIItemEventListener> empty =
        Add<engine::Image>({50, 50, 60, 60})->GetSceneObject()->AddComponent<UIItemEventListener>();
    // The press is held beyond the threshold, so the missing item alone keeps the tip from
    // opening, and the release has nothing to close.
    mouse.Press(empty);
    StepSeconds(0.5);
    mouse.Release();
    EXPECT_EQ(TakeEvents(), "");
}

TEST_F(SmallComponentsTest, ParentsFollowTheLabelWithinTheirLimits) {
    BootWithItems();
    Ref<engine::UiTransform> grandparent = AddRect({0, 0, 300, 100});
    Ref<engine::UiTransform> parent = AddRect({0, 0, 200, 80}, grandparent);
    Ref<engine::UiTransform> own = AddRect({0, 0, 150, 30}, parent);
    Ref<engine::Label> label = own->GetSceneObject()->AddComponent<engine::Label>();
    label->SetWrap(false);
    label->SetText("A rather long line of text for a narrow tip");
    Ref<UpdateParentHeight> sizer = own->GetSceneObject()->AddComponent<UpdateParentHeight>();
    // The component finds the label on its own object when it is added, and fires its event then
    // too.
    EXPECT_EQ(sizer->text, label);
    EXPECT_EQ(TakeEvents(), "UpdateParentHeight()");
    // The height comes to 42, which is 30 plus this 12. The text is wider than 120, so the width
    // is held at maxWidth.
    sizer->y = 12;
    sizer->updateParentWidth = true;
    sizer->maxWidth = 120;
    Step();
    EXPECT_EQ(parent->SizeDelta(), engine::Vec2(120, 42));
    EXPECT_EQ(grandparent->SizeDelta(), engine::Vec2(200, 67)) << "the parent's old width, and 25 higher";
    EXPECT_EQ(label->Style().horizontal, engine::HorizontalAlignment::Left) << "the parent was 80 high";
    // A second frame is needed because the grandparent's width and the label's alignment were
    // worked out from the parent's size before that frame's change. Now they see 120 and 42
    // instead of 200 and 80.
    Step();
    EXPECT_EQ(grandparent->SizeDelta(), engine::Vec2(120, 67));
    EXPECT_EQ(label->Style().horizontal, engine::HorizontalAlignment::Right) << "now it is 42 high";

    // With the limit above the text's width, the parent takes the measured width of the text
    // itself.
    sizer->maxWidth = 1000;
    Step();
    EXPECT_NEAR(parent->SizeDelta().x, label->TextBounds().width, 0.01f);
}

TEST_F(SmallComponentsTest, TheSliderTakesTheBarsValueOnlyWhileTheContentIsTaller) {
    Ref<engine::ScrollView> view =
        Add<engine::Image>({0, 0, 200, 200})->GetSceneObject()->AddComponent<engine::ScrollView>();
    Ref<engine::UiTransform> content = AddRect({0, 0, 200, 150}, view);
    view->SetContent(content);
    view->horizontal = false;
    Ref<engine::ScrollBar> bar = Add<engine::ScrollBar>({210, 0, 20, 200});
    Ref<engine::Slider> slider = Add<engine::Slider>({240, 0, 20, 200});
    Ref<ScrollRectSliderBar> follower = Spawn<ScrollRectSliderBar>();
    follower->scrollRect = view;
    follower->scrollbar = bar;
    follower->slider = slider;
    // The follower gets a frame to start before the view's event is raised by hand below.
    Step();

    // Slider and bar are set apart, so a copied value would show. The content is 150 high in a
    // view of 200, so nothing may be copied, though the slider's visibility still follows the
    // bar's.
    slider->SetValue(0.3f);
    bar->SetValue(0.8f);
    bar->GetSceneObject()->SetActive(false);
    view->onValueChanged(engine::Vec2(0, 0.8f));
    EXPECT_FLOAT_EQ(slider->Value(), 0.3f);
    EXPECT_FALSE(slider->GetSceneObject()->IsActive()) << "it is shown as the bar is";

    // At 600 the content is taller than the view's 200, and the same event now hands the bar's
    // value on.
    content->SetSizeDelta({200, 600});
    bar->GetSceneObject()->SetActive(true);
    bar->SetValue(0.6f);
    view->onValueChanged(engine::Vec2(0, 0.6f));
    EXPECT_FLOAT_EQ(slider->Value(), 0.6f);
    EXPECT_TRUE(slider->GetSceneObject()->IsActive());
}

TEST_F(SmallComponentsTest, TheShopCardBagAsksTheScriptsForItsControlEvenWithoutARegistration) {
    BootWithItems();
    const Ref<SceneObject> bag = AddRect({0, 0, 100, 100})->GetSceneObject();
    // The name is set before the component is added, since the logged error quotes it.
    bag->SetName("CardBag");
    bag->AddComponent<ShopCardBag>();
    Step();
    EXPECT_TRUE(TakeError("Register UIControl Info Failed!!! CardBag"));
    const std::string events = TakeEvents();
    // Only the start of the call is searched for, with the instance id read from the object; the
    // arguments after it are left open.
    EXPECT_NE(events.find(Format("CreateDynamicShopCardBagControl({0},", bag->InstanceId())), std::string::npos)
        << events;
}

TEST_F(SmallComponentsTest, ABlankTouchTravelsUnderItsOwnNumber) {
    EXPECT_EQ(EventTouchBlank().GetEventType(), 117);
}

}  // namespace
}  // namespace ZR
