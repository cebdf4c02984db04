/*
 * Lays out and draws immediate-mode items with ImGui, while the texts on them are drawn from the
 * engine's own TextLayout. The first item of a frame begins the ImGui frame through CurrentFlow,
 * and the hook on the Gui phase ends it. A stack of Flows decides where items without a place go:
 * Area, Row and ScrollView push one for their body and pop it through Within. An item usually sets
 * its text, gets its rectangle from Place, names itself by that place in GoTo and then draws.
 * Flows, text layouts and the tooltip all live in the shared overlay.
 */
#include "engine/gui/gui.h"

#include <algorithm>
#include <cmath>

#include <imgui.h>
#include <imgui_internal.h>

#include "engine/gui/internal/gui_backend.h"
#include "engine/object/error.h"
#include "engine/object/format.h"
#include "engine/object/reset.h"
#include "engine/object/scope_exit.h"
#include "engine/object/utf.h"
#include "engine/os/screen.h"
#include "engine/scene/frame.h"

namespace engine {
namespace {

/// Between an item's edge and its text.
constexpr Vec2 kPadding(4, 2);
constexpr float kGap = 2;
constexpr float kDefaultFieldWidth = 200;
constexpr ImU32 kBoxGround = IM_COL32(0, 0, 0, 170);

/// Where the items without a place go. All is in pixels from the screen's top left corner.
struct Flow {
    /// What places count from.
    Vec2 origin;
    Rect room;
    /// Whether items are as wide as the room.
    bool stretches = true;
    /// Above 0 for a row.
    int32_t cells = 0;
    // Initialized from the room, which has to be declared before it.
    Vec2 next = room.Min();
    /// How far down its items reach.
    float bottom = room.y;

    /// What the next item may take.
    float Width() const { return cells > 0 ? (room.width + kGap) / cells - kGap : room.width; }

    // In a row the next item goes to the right, otherwise below. A row does not wrap, so items
    // beyond its cells run on past the room. The reach is a maximum, which makes a row as high as
    // its tallest item, without a gap after it.
    Rect Take(Vec2 size) {
        const Rect taken(next, size);
        next += cells > 0 ? Vec2(size.x + kGap, 0) : Vec2(0, size.y + kGap);
        bottom = std::max(bottom, taken.YMax());
        return taken;
    }
};

struct Overlay {
    GuiBackend backend;
    /// Empty between frames.
    std::vector<Flow> flows;
    /// By the order in which texts are asked for, so that one that stays the same is not set again.
    std::vector<TextLayout> layouts;
    // The rank of the next text in this frame; EndFrame sets it back to 0.
    size_t layoutsUsed = 0;
    std::string tooltip;
    /// What the field with the keyboard last answered with.
    std::string editedText;
};

Resettable<Overlay> overlay{ResetStage::Game};

void EndFrame() {
    Overlay* state = overlay.Peek();
    if (!state) return;
    // Without a flow no item was shown, so no ImGui frame was begun that would have to be ended.
    if (state->flows.empty()) return state->backend.StopTextEntry();
    state->flows.clear();
    // Drops the layouts that this frame did not ask for and keeps the rest for the next one.
    state->layouts.resize(std::exchange(state->layoutsUsed, 0));
    state->tooltip.clear();
    state->backend.EndFrame();
}

const FrameHook drawing{FramePhase::Gui, &EndFrame};

/// Begins the frame for the first item.
Flow& CurrentFlow() {
    // The screen's own flow does not stretch items, so they keep their natural width. The
    // reference returned is good only until another flow is pushed, which may move them all.
    if (overlay->flows.empty()) {
        overlay->backend.BeginFrame();
        overlay->flows.push_back({.room = Rect({}, Screen::Size()), .stretches = false});
    }
    return overlay->flows.back();
}

ImVec2 ToImGui(Vec2 point) {
    return {point.x, point.y};
}

Vec2 FromImGui(ImVec2 point) {
    return {point.x, point.y};
}

/// Runs `leave` also if the body throws, since ImGui must find everything closed.
template <class Leave>
void Within(const Flow& flow, const Gui::Body& body, const Leave& leave) {
    overlay->flows.push_back(flow);
    // The flow is popped before leave runs, so that CurrentFlow is the outer one there. A body
    // without items gives a height of 0.
    const ScopeExit close([&] {
        const float bottom = overlay->flows.back().bottom;
        overlay->flows.pop_back();
        leave(bottom - flow.room.y);
    });
    body();
}

TextStyle TextStyleOf(const GuiStyle& style) {
    return {.size = style.fontSize,
            .horizontal = style.horizontal,
            .vertical = style.vertical,
            .wrap = style.wrap,
            .richText = false};
}

TextLayout& SetText(std::string_view text, const GuiStyle& style) {
    // Makes sure that the frame has begun. The layout returned may move when the next text is set,
    // so code that needs several keeps their indexes.
    CurrentFlow();
    if (overlay->layoutsUsed == overlay->layouts.size()) overlay->layouts.emplace_back();
    TextLayout& layout = overlay->layouts[overlay->layoutsUsed++];
    layout.Set(text, TextStyleOf(style));
    return layout;
}

float WidthFor(const TextLayout& layout) {
    // A text 51.3 wide needs 52 and 4 on either side, so 60.
    return std::ceil(layout.PreferredWidth()) + 2 * kPadding.x;
}

float HeightFor(const TextLayout& layout, float width) {
    // The text wraps within the width less its padding, so the item's whole width is to be passed.
    return std::ceil(layout.PreferredHeight(width - 2 * kPadding.x)) + 2 * kPadding.y;
}

/// Where the item goes, given the width that it would like and its height at any width.
template <class HeightAt>
Rect Place(const GuiOptions& options, float naturalWidth, const HeightAt& heightAt) {
    Flow& flow = CurrentFlow();
    // An item with a place leaves the flow untouched, and its size and minimum height are not
    // looked at.
    if (options.place) return {flow.origin + options.place->Min(), options.place->Size()};
    const float offered = flow.stretches ? flow.Width() : std::min(naturalWidth, flow.Width());
    // A given width is taken as it is, even if it exceeds the room. The height is then asked for
    // at the final width, since wrapping depends on it.
    const float width = options.size.x > 0 ? options.size.x : offered;
    return flow.Take({width, std::max(options.size.y > 0 ? options.size.y : heightAt(width), options.minHeight)});
}

Rect PlaceText(const GuiOptions& options, const TextLayout& layout) {
    // With a place the natural width goes unused, which spares measuring the text.
    return Place(options, options.place ? 0 : WidthFor(layout), [&](float width) { return HeightFor(layout, width); });
}

/// Tells ImGui where the next item is, and answers with its name. It goes by its place, which unlike its text or its
/// rank among the items stays the same while the user is busy with it.
std::string GoTo(Rect area) {
    ImGui::SetCursorScreenPos(ToImGui(area.Min()));
    // Relative to the window's contents and not to the screen, so scrolling does not change the
    // name. The two number signs keep ImGui from showing it.
    const ImVec2 place = ImGui::GetCursorPos();
    return Format("##{0} {1}", Math::RoundToInt(place.x), Math::RoundToInt(place.y));
}

void NoteTooltip(Rect area, const GuiOptions& options) {
    // Where several items lie under the mouse, the last one shown wins.
    if (!options.tooltip.empty() && ImGui::IsMouseHoveringRect(ToImGui(area.Min()), ToImGui(area.Max()))) {
        overlay->tooltip = options.tooltip;
    }
}

void DrawText(TextLayout& layout, Rect area, const GuiOptions& options) {
    const ImDrawList& list = *ImGui::GetWindowDrawList();
    const Rect visible = Rect::FromMinMax(FromImGui(list.GetClipRectMin()), FromImGui(list.GetClipRectMax()));
    if (!area.Overlaps(visible)) return;
    const Vec2 room = area.Size() - kPadding * 2;
    // The layout counts upwards and the screen downwards, hence the negated edge. An item from 100
    // to 120 gives a box from -118 to -102, which is 102 to 118 on the screen.
    layout.Arrange({area.x + kPadding.x, kPadding.y - area.YMax(), room.x, room.y});
    overlay->backend.AddText(layout, options.style.value_or(GuiStyle()).color, Rect::Intersection(area, visible));
}

void ShowText(TextLayout& layout, const GuiOptions& options, bool boxed) {
    const Rect area = PlaceText(options, layout);
    if (boxed) {
        ImGui::GetWindowDrawList()->AddRectFilled(ToImGui(area.Min()), ToImGui(area.Max()), kBoxGround,
                                                  ImGui::GetStyle().FrameRounding);
    }
    GoTo(area);
    // Lets ImGui know how far the item reaches, from which a scroll view learns its length.
    ImGui::Dummy(ToImGui(area.Size()));
    DrawText(layout, area, options);
    NoteTooltip(area, options);
}

bool ShowButton(TextLayout& layout, Rect area, const GuiOptions& options, bool lit) {
    // ImGui would take a size of 0 as a wish for its default size.
    if (area.IsEmpty()) return false;
    ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(lit ? ImGuiCol_ButtonActive : ImGuiCol_Button));
    const bool clicked = ImGui::Button(GoTo(area).c_str(), ToImGui(area.Size()));
    ImGui::PopStyleColor();
    DrawText(layout, area, options);
    return clicked;
}

// ImGui calls this when the edited text no longer fits. Resizing may move the string's memory, so
// ImGui has to be given the new address.
int GrowText(ImGuiInputTextCallbackData* data) {
    std::string& text = *static_cast<std::string*>(data->UserData);
    text.resize(data->BufTextLen);
    data->Buf = text.data();
    return 0;
}

/// ImGui edits a copy of its own, and would write that over what the caller has changed.
void ReplaceEditedCopy(ImGuiInputTextState& state, const std::string& text) {
    // A UTF-8 text never decodes to more characters than it has bytes; the one more is for the
    // terminator.
    state.TextW.resize(static_cast<int>(text.size()) + 1);
    state.CurLenW = ImTextStrFromUtf8(state.TextW.Data, state.TextW.Size, text.c_str(), nullptr);
    state.CurLenA = ImTextCountUtf8BytesFromStr(state.TextW.Data, state.TextW.Data + state.CurLenW);
    state.Stb.cursor = state.CurLenW;
    // The undo records refer to positions in the old text. Redo records are stored from the far
    // end, so for them empty means the full count.
    state.Stb.undostate.undo_point = 0;
    state.Stb.undostate.undo_char_point = 0;
    state.Stb.undostate.redo_point = STB_TEXTEDIT_UNDOSTATECOUNT;
    state.Stb.undostate.redo_char_point = STB_TEXTEDIT_UNDOCHARCOUNT;
    state.ClearSelection();
    state.CursorFollow = true;
}

bool Edit(std::string& text, const GuiOptions& options, bool multiLine) {
    // The font and ImGui's measures below need a frame that has begun.
    CurrentFlow();
    GuiBackend::SetFontSize(options.style.value_or(GuiStyle()).fontSize);
    const Rect area = Place(options, kDefaultFieldWidth, [&](float) {
        // A text area with two line breaks at a font size of 16 becomes 32 higher than a single
        // line.
        return ImGui::GetFrameHeight() + (multiLine ? std::ranges::count(text, '\n') * ImGui::GetFontSize() : 0);
    });
    if (area.IsEmpty()) return false;

    if (!Utf::IsValid(text)) text = Utf::Repaired(text);
    overlay->backend.RequireGlyphs(text);
    const std::string name = GoTo(area);
    const ImGuiID id = ImGui::GetID(name.c_str());
    // Asked before the field is shown, as showing it can give or take the keyboard.
    const bool hadKeyboard = ImGui::GetActiveID() == id;
    ImGuiInputTextState* state = hadKeyboard ? ImGui::GetInputTextState(id) : nullptr;
    // A difference from what the field last answered with means that the text was changed outside
    // of it, for example emptied after a command.
    if (state && text != overlay->editedText) ReplaceEditedCopy(*state, text);

    // The enter key would otherwise take the keyboard from a field in which the next command is to be typed.
    ImGuiIO& io = ImGui::GetIO();
    bool entered = false;
    for (const ImGuiKey enter : {ImGuiKey_Enter, ImGuiKey_KeyPadEnter}) {
        if (multiLine || !hadKeyboard || !ImGui::IsKeyPressed(io.KeyMap[enter], false)) continue;
        // Makes the key look released, so InputTextEx below does not see the press.
        io.KeysDownDuration[io.KeyMap[enter]] = -1;
        entered = true;
    }

    // Centres a single line: a field 26 high with a font of 16 gets 5 above the text. A font
    // larger than the field gets none.
    const float spare = std::max((area.height - ImGui::GetFontSize()) / 2, 0.f);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {kPadding.x, multiLine ? kPadding.y : spare});
    const ImGuiInputTextFlags flags =
        ImGuiInputTextFlags_CallbackResize | (multiLine ? ImGuiInputTextFlags_Multiline : 0);
    // The capacity counts the terminator, so there is no room to spare and a longer text goes
    // through GrowText.
    ImGui::InputTextEx(name.c_str(), nullptr, text.data(), static_cast<int>(text.size()) + 1, ToImGui(area.Size()),
                       flags, &GrowText, &text);
    ImGui::PopStyleVar();
    // ImGui ends a shortened text with a terminator but leaves the string's size as it was.
    text.resize(std::char_traits<char>::length(text.c_str()));

    // One text is enough, as only one field has the keyboard. It is noted before the limit cuts
    // it, so a cut text differs in the next frame and replaces ImGui's longer copy.
    if (ImGui::GetActiveID() == id) overlay->editedText = text;
    if (options.limit > 0 && Utf::Length(text) > options.limit) text = Utf::Substring(text, 0, options.limit);
    NoteTooltip(area, options);
    return entered;
}

}  // namespace

void Gui::Label(std::string_view text, const GuiOptions& options) {
    ShowText(SetText(text, options.style.value_or(GuiStyle::ForLabels())), options, false);
}

void Gui::Box(std::string_view text, const GuiOptions& options) {
    ShowText(SetText(text, options.style.value_or(GuiStyle())), options, true);
}

bool Gui::Button(std::string_view text, const GuiOptions& options) {
    TextLayout& layout = SetText(text, options.style.value_or(GuiStyle()));
    const Rect area = PlaceText(options, layout);
    NoteTooltip(area, options);
    return ShowButton(layout, area, options, false);
}

int32_t Gui::SelectionGrid(int32_t selected, std::span<const std::string> texts, int32_t columns,
                           const GuiOptions& options) {
    if (columns < 1) throw Error("A selection grid needs at least one column");
    // Without texts the grid takes no room in the flow either.
    if (texts.empty()) return selected;
    const auto count = static_cast<int32_t>(texts.size());
    // The rows are rounded up: 7 texts in 3 columns give 6 / 3 + 1 = 3.
    const Vec2 cells(static_cast<float>(columns), static_cast<float>((count - 1) / columns + 1));
    // The texts are all set before the first button is drawn, because the largest decides the size
    // of every cell. They are found again by index, since adding layouts may move the earlier
    // ones.
    const size_t firstLayout = overlay->layoutsUsed;
    Vec2 largest;
    for (const std::string& text : texts) {
        const TextLayout& layout = SetText(text, options.style.value_or(GuiStyle()));
        largest = Vec2::Max(largest, {WidthFor(layout), HeightFor(layout, Math::Infinity)});
    }
    const Vec2 gap(kGap, kGap);
    // Three columns of 50 come to (50 + 2) * 3 - 2 = 154, as no gap follows the last.
    const Vec2 natural = (largest + gap) * cells - gap;
    const Rect area = Place(options, natural.x, [&](float) { return natural.y; });
    NoteTooltip(area, options);

    // From one cell's start to the next: a width of 154 gives 52 for each of 3 columns, of which
    // the button takes 50.
    const Vec2 pitch((area.width + kGap) / cells.x, (area.height + kGap) / cells.y);
    int32_t chosen = selected;
    for (int32_t index = 0; index < count; ++index) {
        const Vec2 cell(static_cast<float>(index % columns), static_cast<float>(index / columns));
        const Rect button(area.Min() + pitch * cell, pitch - gap);
        // The buttons are lit by the selection passed in, so a click shows once the caller passes
        // its result back. A selection outside the grid lights none.
        if (ShowButton(overlay->layouts[firstLayout + index], button, options, index == selected)) chosen = index;
    }
    return chosen;
}

bool Gui::TextField(std::string& text, const GuiOptions& options) {
    return Edit(text, options, false);
}

void Gui::TextArea(std::string& text, const GuiOptions& options) {
    Edit(text, options, true);
}

void Gui::Area(Rect place, const Body& body) {
    // Its place counts from the outer origin, and it takes nothing from the outer flow, so the
    // items after it do not move.
    const Rect area(CurrentFlow().origin + place.Min(), place.Size());
    ImGui::PushClipRect(ToImGui(area.Min()), ToImGui(area.Max()), true);
    Within({area.Min(), area}, body, [](float) { ImGui::PopClipRect(); });
}

void Gui::Row(int32_t cells, const Body& body) {
    // A copy, because pushing the row's flow may move the one it came from.
    const Flow outer = CurrentFlow();
    // From the outer flow's next position to its bottom. A row 298 wide with 3 cells offers (298 +
    // 2) / 3 - 2 = 98 to each.
    const Rect room(outer.next, {outer.Width(), outer.room.YMax() - outer.next.y});
    // Places inside still count from the outer origin. Once the body is done, the outer flow gives
    // up the height that it reached; 0 cells stack the items as a column.
    Within({outer.origin, room, true, std::max(cells, 0)}, body,
           [&](float height) { CurrentFlow().Take({room.width, height}); });
}

void Gui::Column(const Body& body) {
    Row(0, body);
}

void Gui::ScrollView(Vec2& scroll, const Body& body, const GuiOptions& options) {
    const float heightLeft = CurrentFlow().room.YMax() - CurrentFlow().next.y;
    const Rect area = Place(options, Math::Infinity, [&](float) { return heightLeft; });
    // The body does not run then, and the caller's scroll stays as it was.
    if (area.IsEmpty()) return;

    const std::string name = GoTo(area);
    // ImGui scrolls by itself, and is told only of what the caller has changed since.
    ImGuiStorage& storage = *ImGui::GetStateStorage();
    // Names and storage belong to the outer window, so they are fetched before BeginChild makes
    // another one current.
    const ImGuiID idOfX = ImGui::GetID((name + 'x').c_str());
    const ImGuiID idOfY = ImGui::GetID((name + 'y').c_str());
    if (scroll != Vec2(storage.GetFloat(idOfX), storage.GetFloat(idOfY))) ImGui::SetNextWindowScroll(ToImGui(scroll));
    ImGui::BeginChild(name.c_str(), ToImGui(area.Size()), false, ImGuiWindowFlags_HorizontalScrollbar);
    // Read back after ImGui has limited it to the contents, so a position past the end becomes the
    // last possible one.
    scroll = {ImGui::GetScrollX(), ImGui::GetScrollY()};
    storage.SetFloat(idOfX, scroll.x);
    storage.SetFloat(idOfY, scroll.y);

    // The start moves with the scrolling, so places in the body count from the contents' corner
    // and not from the view's.
    const Rect room(FromImGui(ImGui::GetCursorScreenPos()), FromImGui(ImGui::GetContentRegionAvail()));
    Within({room.Min(), room}, body, [&](float height) {
        // Items as wide as the view narrow with it when a vertical bar comes next frame, so they must not call for a
        // horizontal bar on the way.
        ImGuiWindow& window = *ImGui::GetCurrentWindow();
        float& reach = window.DC.CursorMaxPos.x;
        if (!window.ScrollbarY && height > room.height && reach <= room.XMax()) {
            // With the right edge at 600 and a bar 14 wide, contents that reach 600 are reported
            // as reaching 586.
            reach = std::min(reach, room.XMax() - ImGui::GetStyle().ScrollbarSize);
        }
        ImGui::EndChild();
    });
}

Vec2 Gui::Measure(std::string_view text, const GuiStyle& style) {
    // A layout of its own, so measuring neither begins a frame nor shifts the ranks of the texts
    // shown. The height is that of the text without wrapping at any width.
    TextLayout layout;
    layout.Set(text, TextStyleOf(style));
    return {WidthFor(layout), HeightFor(layout, Math::Infinity)};
}

std::string Gui::Tooltip() {
    // Knows only the items shown so far in this frame, so it is to be asked after them.
    return overlay.Peek() ? overlay->tooltip : "";
}

}  // namespace engine
