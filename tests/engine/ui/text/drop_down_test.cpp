/*
 * Drives a drop-down through code, pointer and keys, and checks what it reports, when its list is
 * open and which option ends up chosen. The fixture builds a box with a caption and a switched-off
 * list template, and records reported values in changes. Tests open the list by clicking Box() and
 * choose by clicking Row(), both fixed screen points that depend on the fixture's places. The last
 * fixture repeats the setup with drawing on, to look at the pixels of a scrolled list.
 */
#include "engine/ui/controls/drop_down.h"

#include "engine/input/input.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/masks.h"
#include "text_widgets.h"

namespace engine {
namespace {

/// Hears what Escape does to whatever else answers it, in each frame in which it goes down.
class EscapeListener : public Component {
public:
    void OnUpdate() override {
        if (Input::KeyWentDown(Key::Escape)) heard.push_back(DropDown::TakesEscape());
    }

    std::vector<bool> heard;
};

class DropDownTest : public TextWidgetTest {
protected:
    /// Its box reaches from y = 200 to 230, and its list has room for four items of 30 below that.
    explicit DropDownTest(Drawing drawing = Drawing::Off) : TextWidgetTest(drawing) {
        const Ref<Image> box = AddPanel({100, 200, 150, 30}, {0.2f, 0.3f, 0.5f});
        dropDown = box->GetSceneObject()->AddComponent<DropDown>();
        dropDown->SetCaption(AddLabel("", {8, 0, 140, 27}, box));

        const Ref<Image> frame = AddPanel({0, -120, 150, 120}, Color::Gray(), box);
        // The pivot is the middle of the frame's top edge, and 75 is half the box's width. The
        // frame therefore hangs from the box's lower edge, from y = 200 down to 80.
        frame->GetUiTransform()->SetPivot({0.5f, 1});
        frame->GetUiTransform()->SetAnchoredPosition({75, 0});
        frame->GetSceneObject()->AddComponent<RectMask>();
        const Ref<UiTransform> content = Add<HitArea>({0, 0, 150, 30}, frame)->GetUiTransform();
        content->SetPivot({0.5f, 1});
        content->PlaceFromEdge(1, 0, 30);
        const Ref<ScrollView> view = frame->GetSceneObject()->AddComponent<ScrollView>();
        view->SetContent(content);
        const Ref<Image> item = AddPanel({0, 0, 150, 30}, {0.15f, 0.17f, 0.22f}, content);
        item->GetSceneObject()->AddComponent<Toggle>()->SetCheckMark(AddPanel({6, 11, 8, 8}, Color::Yellow(), item));
        AddLabel("", {20, 0, 130, 27}, item);
        // The template is switched off once it is built, so that none of it shows before the
        // drop-down opens.
        frame->GetSceneObject()->SetActive(false);

        dropDown->SetListTemplate(frame->GetUiTransform());
        dropDown->SetOptions({"low", "中等", "high"});
        // The listener joins after the options are set, so changes starts empty whatever the setup
        // reports.
        dropDown->onValueChanged += [this](int32_t value) { changes.push_back(value); };
        Step();
    }

    static Vec2 Box() { return {150, 215}; }
    // Row 0 is centred at 200 - 15 = 185 and each further row lies 30 lower. This holds only while
    // the list opens downwards.
    static Vec2 Row(int row) { return {150, 185.f - 30 * row}; }

    Ref<DropDown> dropDown;
    std::vector<int32_t> changes;
};

TEST_F(DropDownTest, CodeHearsOnlyOfRealChanges) {
    // Values are clamped to the options before they are compared: 0 and the second 1 change
    // nothing, 99 becomes 2 and -5 becomes 0. That leaves 1, 2, 0, 2, and setting a value without
    // options adds nothing.
    for (const int32_t value : {0, 1, 1, 99, -5, 2}) dropDown->SetValue(value);
    EXPECT_EQ(dropDown->Caption()->Text(), "high");
    dropDown->ClearOptions();
    dropDown->SetValue(1);
    EXPECT_EQ(changes, (std::vector{1, 2, 0, 2}));
    EXPECT_EQ(dropDown->Caption()->Text(), "");
    mouse.Click(Box());
    EXPECT_FALSE(dropDown->IsOpen());
    dropDown->AddOption("only");
    EXPECT_EQ(dropDown->Caption()->Text(), "only");
}

TEST_F(DropDownTest, ChoosesByPointerOverLaterSiblingsAndClosesBesideTheList) {
    // This later sibling covers the area below the box, so the clicks reach the rows only if the
    // open list lies above it. It ends at 199 to leave the box itself free.
    AddPanel({0, 0, 480, 199}, Color::Red());
    // The second Row(1) picks what is already chosen and is not reported. Row(3), at y = 95, lies
    // below the last of the three options, and Box() is the drop-down itself; both close the list
    // without choosing.
    for (const Vec2 second : {Row(1), Row(1), Row(3), Box(), Row(2)}) {
        mouse.Click(Box());
        EXPECT_TRUE(dropDown->IsOpen());
        mouse.Click(second);
        EXPECT_FALSE(dropDown->IsOpen());
    }
    EXPECT_EQ(changes, (std::vector{1, 2}));
}

TEST_F(DropDownTest, ChoosesByKeys) {
    dropDown->Select();
    // Escape drops the first move down. The list then opens at option 0 again, and two moves down
    // lead to 2.
    for (const Key key : {Key::Enter, Key::Down, Key::Escape, Key::Enter, Key::Down, Key::Down, Key::Enter}) Press(key);
    EXPECT_EQ(changes, std::vector{2});
    EXPECT_FALSE(dropDown->IsOpen());
}

TEST_F(DropDownTest, EscapeClosesTheListAndBelongsToItInThatFrameAlone) {
    const Ref<EscapeListener> listener = Spawn<EscapeListener>();
    EXPECT_FALSE(DropDown::TakesEscape());
    mouse.Click(Box());
    ASSERT_TRUE(dropDown->IsOpen());
    EXPECT_TRUE(DropDown::TakesEscape());
    // Whether the listener hears Escape before the list or after it closes, Escape was the list's.
    Press(Key::Escape);
    EXPECT_FALSE(dropDown->IsOpen());
    Press(Key::Escape);
    EXPECT_EQ(listener->heard, (std::vector{true, false}));
    EXPECT_TRUE(changes.empty());
}

TEST_F(DropDownTest, OpensUpwardsAtTheScreensEdgeAndLeavesNothingBehind) {
    // The box now spans y = 0 to 30, with no room below. The list stands on it instead, and its
    // lowest row, centred at 45, is the last option.
    dropDown->GetUiTransform()->SetAnchoredPosition({175, 15});
    mouse.Click(Vec2{150, 15});
    mouse.Click(Vec2{150, 45});
    EXPECT_EQ(changes, std::vector{2});

    dropDown->Open();
    // The list is open at this moment, so it has to go together with its owner.
    dropDown->GetSceneObject()->DestroyNow();
    Step();
    EXPECT_TRUE(canvas->GetSceneObject()->Children().empty());
}

TEST_F(DropDownTest, ATemplateWithoutAnItemIsLogged) {
    // A caption is a plain label with no toggle in it to serve as the item.
    dropDown->SetListTemplate(dropDown->Caption()->GetUiTransform());
    dropDown->Open();
    EXPECT_TRUE(TakeError("needs a list template"));
}

class DropDownPixelsTest : public DropDownTest {
protected:
    DropDownPixelsTest() : DropDownTest(Drawing::On) {}
};

TEST_F(DropDownPixelsTest, ALongListOpensAtTheChosenOption) {
    for (int number = 3; number < 10; ++number) dropDown->AddOption(Format("选项 {0}", number));
    // Silent, so that changes holds only the later click. With ten options and room for four, the
    // list opens showing 4 to 7.
    dropDown->SetValueSilently(7);
    mouse.Click(Box());
    StepSeconds(0.2);
    SavePicture("drop_down");
    // Option 7 is in the lowest row, from y = 80 to 110. Its check mark covers 106 to 114 across
    // and 91 to 99 up, so (110, 95) is its middle.
    EXPECT_TRUE(testing_support::IsColor(ScreenPixel(110, 95), Color::Yellow()));
    mouse.Click(Row(0));
    EXPECT_EQ(changes, std::vector{4});
}

}  // namespace
}  // namespace engine
