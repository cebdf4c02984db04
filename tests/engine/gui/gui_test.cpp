/*
 * Tests the immediate-mode GUI by running real frames, feeding it input and looking at the pixels.
 * Show spawns a Panel whose OnGui calls the lambda of the test, and the helpers then move, click,
 * type and step so that the lambda sees the input. Variables captured by reference carry state
 * both ways between the test and the drawing code. Points and rectangles in the tests count from
 * the top, while the mouse and the bitmap count from the bottom, so the helpers convert with
 * kHeight.
 */
#include "engine/gui/gui.h"

#include "engine/input/input_feed.h"
#include "engine/object/error.h"
#include "engine/os/device.h"
#include "support/engine/render_fixture.h"

namespace engine {
namespace {

using namespace testing_support;

class Panel : public Component {
public:
    // Calling an empty std::function throws, so draw must be set before the first frame, as Show
    // does.
    void OnGui() override { draw(); }

    std::function<void()> draw;
};

class GuiTest : public RenderFixture {
protected:
    static constexpr int32_t kHeight = 400;

    GuiTest() : RenderFixture(720, kHeight) {}

    // The panel stays for the rest of the test, and a second Show adds another beside it. What the
    // lambda captures by reference has to outlive all later steps.
    void Show(std::function<void()> draw) {
        Spawn<Panel>()->draw = std::move(draw);
        Step(2);
    }

    // A point 60 from the top becomes 400 - 60 = 340 from the bottom. The step lets the GUI see
    // the pointer there before a button goes down.
    void PointAt(Vec2 fromTop) {
        InputFeed::MoveMouse({fromTop.x, kHeight - fromTop.y});
        Step();
    }

    /// Within one frame, as a quick tap on a slow device is.
    void Click(Vec2 fromTop) {
        PointAt(fromTop);
        InputFeed::SetMouseButton(MouseButton::Left, true);
        InputFeed::SetMouseButton(MouseButton::Left, false);
        Step(2);
    }

    void Type(std::string_view text) {
        InputFeed::TypeText(text);
        Step();
    }

    void Press(Key key) {
        InputFeed::SetKey(key, true);
        InputFeed::SetKey(key, false);
        Step();
    }

    /// The longest run of pixels across of the grey of a scroll bar's handle, which letters do not have.
    static int LongestGreyRun(PixelRect fromTop) {
        const Bitmap pixels = ScreenPixels();
        int longest = 0;
        for (int32_t y = fromTop.y; y < fromTop.y + fromTop.height; ++y) {
            // The run starts at 0 on each row, so grey at the end of one row does not join grey at
            // the start of the next.
            for (int32_t x = fromTop.x, run = 0; x < fromTop.x + fromTop.width; ++x) {
                // Bitmap rows count from the bottom: y = 0 at the top is row 399.
                const Color pixel = pixels.Pixel(x, kHeight - 1 - y);
                const bool grey = pixel.r > 0.2f && pixel.r < 0.5f &&
                                  std::abs(pixel.r - pixel.g) + std::abs(pixel.g - pixel.b) < 0.02f;
                run = grey ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        }
        return longest;
    }

    // Counts pixels whose red is above 0.7, which finds light text on a darker ground. Red alone
    // is looked at, so a strong red or yellow would count as well.
    static int BrightPixels(PixelRect fromTop) {
        const Bitmap pixels = ScreenPixels();
        int count = 0;
        for (int32_t y = fromTop.y; y < fromTop.y + fromTop.height; ++y) {
            for (int32_t x = fromTop.x; x < fromTop.x + fromTop.width; ++x)
                count += pixels.Pixel(x, kHeight - 1 - y).r > 0.7f;
        }
        return count;
    }
};

TEST_F(GuiTest, DrawsNothingInAFrameThatAsksForNothing) {
    bool shown = true;
    Show([&] {
        if (shown) Gui::Box("box");
    });
    // Shows first that the box does cause draw calls, without which the zero below would prove
    // nothing.
    EXPECT_GT(Graphics::Statistics().drawCalls, 0);
    shown = false;
    Step();
    EXPECT_EQ(Graphics::Statistics().drawCalls, 0);
}

TEST_F(GuiTest, ButtonsFlowInAreasRowsAndColumns) {
    std::string clicked;
    std::string tooltip;
    int32_t selected = -1;
    const std::vector<std::string> choices{"x", "y", "z"};
    // A width of 0 leaves the width to the layout. That is why a click at x = 290 still hits "a"
    // in an area from 100 to 300.
    const auto button = [&](const char* name, GuiOptions options = {.size = {0, 30}}) {
        if (Gui::Button(name, options)) clicked += name;
    };
    Show([&] {
        Gui::Area({100, 50, 200, 300}, [&] {
            button("a");
            Gui::Row(2, [&] {
                Gui::Column([&] {
                    button("b");
                    button("c");
                });
                button("d");
            });
            selected = Gui::SelectionGrid(selected, choices, 1, {.minHeight = 90});
            // The place is relative to the area: the button spans x from 250 to 450 and y from 300
            // to 320, but the area ends at x = 300 and cuts off the rest.
            button("e", {.place = Rect(150, 250, 200, 20), .tooltip = "Cut off"});
        });
        tooltip = Gui::Tooltip();
    });
    // The first four clicks hit a, b, c and d. The fifth falls below d, where the right half of
    // the row is empty, and the last falls on the part of e that is cut off, so neither adds a
    // letter or a tooltip.
    for (const Vec2 point : {Vec2(290, 60), {110, 95}, {110, 130}, {290, 95}, {290, 130}, {350, 310}}) Click(point);
    EXPECT_EQ(clicked, "abcd");
    EXPECT_EQ(tooltip, "");
    Click({290, 310});
    EXPECT_EQ(clicked, "abcde");
    EXPECT_EQ(tooltip, "Cut off");
    // Three choices share at least 90 pixels of height. This point lies in the last one, whose
    // index is 2.
    Click({200, 225});
    EXPECT_EQ(selected, 2);
}

TEST_F(GuiTest, AFieldTakesTypingAndKeepsWhatTheCallerChanges) {
    std::string command;
    std::vector<std::string> sent;
    Show([&] {
        // Enter makes the field return true. The exchange sends the text and empties it in one
        // step, while the field has the focus.
        if (Gui::TextField(command, {.place = Rect(0, 0, 300, 24), .limit = 6}))
            sent.push_back(std::exchange(command, ""));
    });
    Click({100, 10});
    EXPECT_TRUE(Input::TextEntryField());
    Type("gm 金币99");
    // The limit counts characters, not bytes: g, m, the space, two Chinese characters and one 9
    // make six, and the second 9 is dropped.
    EXPECT_EQ(command, "gm 金币9");
    Press(Key::Backspace);
    Press(Key::Backspace);
    Press(Key::Enter);
    // No click comes before this, so the field must have kept the focus after Enter.
    Type("a");
    EXPECT_EQ(sent, std::vector<std::string>{"gm 金"});
    EXPECT_EQ(command, "a");

    // The caller replaces the text while the field is being edited. The paste has to land at the
    // end of the new text, and "older!" just fits the limit of six.
    command = "older";
    Device::SetClipboardText("!");
    // Control is left down on purpose, so that the V that follows is a paste.
    InputFeed::SetKey(Key::LeftControl, true);
    Press(Key::V);
    EXPECT_EQ(command, "older!");
    Click({500, 300});
    EXPECT_FALSE(Input::TextEntryField());
}

TEST_F(GuiTest, ScrollsByTheWheelAndByTheCaller) {
    Vec2 scroll;
    // A hundred line breaks leave nothing bright between the first and the last line, so an empty
    // screen means that both are out of view.
    const std::string log = "top" + std::string(100, '\n') + "bottom";
    Show([&] { Gui::ScrollView(scroll, [&] { Gui::Label(log); }); });
    EXPECT_GT(BrightPixels({0, 0, 100, 20}), 0);
    PointAt({100, 100});
    InputFeed::TurnWheel({0, -1});
    Step(2);
    EXPECT_GT(scroll.y, 20);
    EXPECT_EQ(BrightPixels({0, 0, 100, kHeight}), 0);
    // Far too large a value is cut to the height of the content less that of the view, and is
    // written back to the caller's variable.
    scroll.y = 1e6f;
    Step(2);
    EXPECT_NEAR(scroll.y, Gui::Measure(log).y - kHeight, 1);
    EXPECT_GT(BrightPixels({0, kHeight - 20, 100, 20}), 0);
}

TEST_F(GuiTest, AnItemWiderThanTheViewScrollsAcross) {
    Vec2 scroll;
    const std::string log = "top" + std::string(100, '\n') + "bottom";
    Show([&] {
        Gui::ScrollView(scroll, [&] {
            Gui::Label(log);
            Gui::Label("wide", {.size = Vec2(3000, 20)});
        });
    });
    scroll = {1e6f, 1e6f};
    Step(2);
    // The content is 3000 wide and the view at most 720, so at least 2280 can be scrolled, less
    // one pixel for rounding.
    EXPECT_GT(scroll.x, 3000 - 720 - 1);
    EXPECT_GT(scroll.y, 1000);
}

TEST_F(GuiTest, MeasuresATextByTheSizeOfItsStyle) {
    const Vec2 small = Gui::Measure("Start 启动", {.fontSize = 14});
    const Vec2 large = Gui::Measure("Start 启动", {.fontSize = 28});
    const Vec2 twoLines = Gui::Measure("Start 启动\nStart", {.fontSize = 14});
    const Vec2 empty = Gui::Measure("", {.fontSize = 14});
    // Subtracting the size of an empty text removes what does not grow with the letters. Double
    // the font size should then give about double the width, and 1.8 leaves room for rounding.
    EXPECT_GT(large.x - empty.x, 1.8f * (small.x - empty.x));
    EXPECT_GT(large.y - empty.y, 1.8f * (small.y - empty.y));
    EXPECT_EQ(twoLines.x, small.x);
    EXPECT_GT(twoLines.y - empty.y, 1.8f * (small.y - empty.y));

    // A button of the measured size shows as much of its text as a roomy one.
    const GuiStyle style{.fontSize = 24};
    const Vec2 size = Gui::Measure("使用当前选项启动", style);
    Show([&] {
        Gui::Button("使用当前选项启动", {.place = Rect(10, 10, size.x, size.y), .style = style});
        Gui::Button("使用当前选项启动", {.place = Rect(10, 200, 2 * size.x, 2 * size.y), .style = style});
    });
    const int shown = BrightPixels({0, 0, 720, 190});
    EXPECT_GT(shown, 50);
    // The two buttons lie on either side of y = 190. A twentieth is allowed for letters that fall
    // differently on the pixels.
    EXPECT_NEAR(shown, BrightPixels({0, 190, 720, 210}), shown / 20);
}

TEST_F(GuiTest, AnExceptionInsideAContainerLeavesTheOthersWorking) {
    Vec2 scroll;
    // The throw leaves a scroll view and an area open. Were they not closed, the label of the next
    // panel would be cut to this 50 by 50 corner.
    Show([&] { Gui::Area({0, 0, 50, 50}, [&] { Gui::ScrollView(scroll, [] { throw Error("broken panel"); }); }); });
    Show([] { Gui::Label("still here", {.place = Rect(200, 200, 100, 20)}); });
    EXPECT_GT(BrightPixels({200, 200, 100, 20}), 0);
    // Each Show runs two frames, and the broken panel fails once in each of the four.
    EXPECT_EQ(TakeErrors().size(), 4);
}

TEST_F(GuiTest, ShowsChineseInEveryKindOfItem) {
    MakePixelCamera({0.25f, 0.4f, 0.3f});
    std::string command = "一";
    // The byte 0xFF cannot occur in valid UTF-8, so the text area also has to get through a broken
    // text.
    std::string script = "print(\"你好\")\n\treturn 1 \xff";
    Vec2 scroll;
    const std::vector<std::string> servers{"[s1] 测试服\nhttp://s1.example", "[s2] 正式服\nhttp://s2.example"};
    Show([&] {
        Gui::TextField(command, {.place = Rect(10, 360, 300, 30), .style = GuiStyle{.fontSize = 20}});
        Gui::Area({10, 10, 400, 340}, [&] {
            Gui::Box("点击选择服务器");
            Gui::Row(2, [&] {
                Gui::SelectionGrid(1, servers, 1, {.minHeight = 100});
                Gui::SelectionGrid(-1, servers, 1, {.minHeight = 100});
            });
            Gui::TextArea(script, {.minHeight = 60});
            Gui::Row(16, [] {
                for (int number = 1; number <= 16; ++number) Gui::Button(ToText(number));
            });
            Gui::Button("使用当前选项启动", {.style = GuiStyle{.fontSize = 36}});
        });
        const auto showLog = [] {
            for (int line = 0; line < 20; ++line) Gui::Label("初始化控制台成功, and a line long enough to be wrapped");
        };
        Gui::ScrollView(scroll, showLog, {.place = Rect(420, 10, 290, 380)});
    });
    // A single level stroke, unlike the question mark or the box that would stand for it.
    EXPECT_GT(BrightPixels({12, 362, 40, 26}), 10);
    // The field's inside is split into rows 362 to 370, 371 to 378 and 379 to 387. The stroke must
    // lie wholly in the middle band.
    EXPECT_EQ(BrightPixels({12, 362, 40, 9}) + BrightPixels({12, 379, 40, 9}), 0);
    // The wrapped log fits across, so there is no horizontal bar, not even while the vertical one first comes.
    EXPECT_LT(LongestGreyRun({425, 378, 265, 12}), 20);
    SavePicture("overlay");
}

}  // namespace
}  // namespace engine
