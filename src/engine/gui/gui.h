// The developer overlay: controls that a component asks for anew in each `OnGui`, drawn over the finished frame.
//
//   void Cheats::OnGui() {
//       Gui::Label("FPS: 60", {.place = Rect(25, 25, 100, 30)});
//       Gui::Area({0, 100, 200, 300}, [&] {
//           if (Gui::Button("Win", {.tooltip = "Ends the battle"})) Win();
//           if (Gui::TextField(command)) Send(command);
//       });
//   }
//
// Unlike the rest of the engine, it counts pixels from the top left corner. An item without a place goes below the
// previous one, and is as wide as its area or, outside any, as its text. The overlay does not take input away from the
// game. In a frame in which nothing is asked for, it does no work.

#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/math/rect.h"
#include "engine/text/text_style.h"

namespace engine {

struct NO_SCRIPT GuiStyle {
    float fontSize = 14;
    HorizontalAlignment horizontal = HorizontalAlignment::Center;
    VerticalAlignment vertical = VerticalAlignment::Middle;
    bool wrap = false;
    /// Of a text that is not edited.
    Color color = Color::White();

    /// What labels have unless they are given another; boxes and buttons have the default one.
    static GuiStyle ForLabels() { return {14, HorizontalAlignment::Left, VerticalAlignment::Top, true}; }
};

struct NO_SCRIPT GuiOptions {
    /// From the corner of the area that it is in.
    std::optional<Rect> place;
    /// For an item without a place. A side of 0 is left to the layout.
    Vec2 size;
    float minHeight = 0;
    std::optional<GuiStyle> style;
    std::string_view tooltip;
    /// Of a text that is edited, in UTF-16 units; 0 for none.
    int32_t limit = 0;
};

class NO_SCRIPT Gui {
public:
    using Body = std::function<void()>;

    Gui() = delete;

    static void Label(std::string_view text, const GuiOptions& options = {});
    /// A label on a dark ground.
    static void Box(std::string_view text, const GuiOptions& options = {});
    /// Answers whether it was clicked.
    static bool Button(std::string_view text, const GuiOptions& options = {});
    /// Buttons of one size, of which one is lit; -1 for none. Answers with the one that is lit from now on.
    static int32_t SelectionGrid(int32_t selected, std::span<const std::string> texts, int32_t columns,
                                 const GuiOptions& options = {});

    /// Edits one line, and answers whether the enter key was pressed in it. The caller may change the text at any time.
    static bool TextField(std::string& text, const GuiOptions& options = {});
    static void TextArea(std::string& text, const GuiOptions& options = {});

    /// Places count from its corner, and nothing shows outside it.
    static void Area(Rect place, const Body& body);
    /// Puts items side by side, each in one of that many equal cells.
    static void Row(int32_t cells, const Body& body);
    /// Stacks items within one cell of a row.
    static void Column(const Body& body);
    /// An area that scrolls. Without a place or size it takes all the room that is left.
    static void ScrollView(Vec2& scroll, const Body& body, const GuiOptions& options = {});

    /// The size that a box or button needs for the text.
    static Vec2 Measure(std::string_view text, const GuiStyle& style = {});
    /// Of the item under the pointer, among those asked for so far in this frame.
    static std::string Tooltip();
};

}  // namespace engine
