/*
 * Lets the user edit a text through a label, with the keyboard, pointer, clipboard and input
 * method. `edit` is the working copy with the caret; typing and erasing change it first, and
 * Commit then carries it over to `text`, shows it and tells the listeners. ShowText decides what
 * the label holds, and ShowCaret adds the clip, scroll and marks. StartEditing and EndEditing
 * bracket a session, and the late update keeps the selection, the input method and the blinking
 * caret in step with it.
 */
#include "engine/ui/controls/text_field.h"

#include <algorithm>

#include "engine/object/log.h"
#include "engine/object/utf.h"
#include "engine/os/device.h"
#include "engine/render/camera.h"
#include "engine/time/clock.h"
#include "engine/ui/canvas/canvas.h"

namespace engine {
namespace {

constexpr char kMask = '*';
constexpr float kBlinkSeconds = 1;
/// Of the caret and the composition's underline, as a share of the font size.
constexpr float kStrokeWidth = 0.06f;
/// Far beyond either end of any line.
constexpr float kFar = 1e9f;

size_t CharacterCount(std::string_view text) {
    return Utf::ToCharacters(text).size();
}

/// The scroll that brings the part into the view with the least move, and shows no gap beside content that could fill
/// it. Each range is (low, high), as it lies at the present scroll.
float ScrollAlong(float scroll, Vec2 view, Vec2 content, Vec2 part) {
    // With a view of 0 to 100, a caret at 120 gives -20, one at -5 gives 5, and one inside gives
    // 0. If the part is longer than the view, its low end wins.
    const float shift = std::max(view.x - part.x, std::min(view.y - part.y, 0.f));
    // Taking the scroll off gives the content's place at rest. Content from 0 to 250 in a view of
    // 0 to 100 may scroll from -150 to 0; content from 0 to 60 has both limits at 0 and goes back
    // to rest.
    const float least = std::min(view.y - (content.y - scroll), 0.f);
    const float most = std::max(view.x - (content.x - scroll), 0.f);
    return Math::Clamp(scroll + shift, least, most);
}

}  // namespace

void TextField::SetText(std::string value) {
    const std::string old = text;
    SetTextSilently(std::move(value));
    if (text != old) onValueChanged(text);
}

void TextField::SetTextSilently(std::string value) {
    text = Utf::Repaired(value);
    // Setting the text that is already there keeps the caret and the selection.
    if (Change(edit.text, text)) edit.MoveTo(text.size(), false);
    ShowText();
}

void TextField::SetTextLabel(Ref<Label> label) {
    // The old label would otherwise keep this field's clip, scroll and marks.
    if (textLabel) textLabel->SetWindow(std::nullopt);
    textLabel = std::move(label);
    ShowText();
}

void TextField::SetPlaceholder(Ref<Graphic> graphic) {
    if (Change(placeholder, std::move(graphic))) ShowText();
}

void TextField::SetContentType(ContentType type) {
    if (Change(contentType, type)) ShowText();
}

void TextField::SetCharacterLimit(int32_t limit) {
    characterLimit = std::max(limit, 0);
}

void TextField::SetReadOnly(bool value) {
    readOnly = value;
}

void TextField::SetMultiLine(bool value) {
    if (Change(multiLine, value)) ShowText();
}

bool TextField::HasAllGlyphs() const {
    return textLabel ? textLabel->HasGlyphs(text) : Font::Default()->HasCharacters(text);
}

void TextField::BeginEditing() {
    if (!IsUsable()) return;
    Select();
    StartEditing();
}

void TextField::EndEditing() {
    // Several paths lead here, among them deselecting, disabling and Enter. The flag falls first,
    // so that the session ends once, even if a listener calls this again.
    if (!Change(editing, false)) return;
    composition.clear();
    AskForTyping();
    ShowText();
    onEndEdit(text);
}

int32_t TextField::CaretPosition() const {
    return Utf::Length(std::string_view(edit.text).substr(0, edit.caret));
}

std::string TextField::SelectedText() const {
    return editing ? edit.Selected() : "";
}

void TextField::OnPointerDown(Ref<PointerEvent> event) {
    // Read before BeginEditing turns editing on: a shift-press that starts the session has no
    // earlier caret to extend from.
    const bool extend = editing && (Input::IsKeyHeld(Key::LeftShift) || Input::IsKeyHeld(Key::RightShift));
    Control::OnPointerDown(event);
    if (!Accepts(event)) return;
    BeginEditing();
    MoveCaretTo(*event, extend);
}

void TextField::OnPointerClick(Ref<PointerEvent> event) {
    // A selection already made, by dragging or by an earlier click, is left alone.
    if (!editing || !Accepts(event) || event->clickCount < 2 || edit.HasSelection()) return;
    // Selecting by words would give away where a password has them.
    IsMasked() ? edit.SelectAll() : edit.SelectWord();
}

void TextField::OnDrag(Ref<PointerEvent> event) {
    if (Accepts(event)) MoveCaretTo(*event, true);
}

void TextField::OnSelect(Ref<UiEvent> event) {
    Control::OnSelect(std::move(event));
    StartEditing();
}

void TextField::OnDeselect(Ref<UiEvent> event) {
    Control::OnDeselect(std::move(event));
    EndEditing();
}

void TextField::OnUpdateSelected(Ref<UiEvent> event) {
    if (!editing || !IsUsable()) return;
    event->used = true;
    // While the input method composes, the keys are its own; also the one with which it finishes.
    const std::string composed = readOnly ? "" : Utf::Repaired(Input::Composition());
    const bool composing = !composition.empty() || !composed.empty();
    // Cleared before the keys are handled, so that text which the input method has just finished
    // isn't shown beside its own composition. What is still being composed is put back at the end.
    composition.clear();
    for (const Keystroke& stroke : Input::Keystrokes()) {
        // A key such as Escape, or a listener, may have ended the session; the frame's remaining
        // keys are then dropped.
        if (!editing) return;
        blinkStart = Clock::UnscaledTime();
        if (!stroke.text.empty()) {
            Type(stroke.text);
        } else if (!composing) {
            Press(stroke);
        }
    }
    if (!editing || !composing) return;
    composition = composed;
    ShowText();
}

void TextField::OnSubmit(Ref<UiEvent>) {
    StartEditing();
}

void TextField::OnEnable() {
    Control::OnEnable();
    // Repairs the authored text and copies it into `edit`, without calling onValueChanged.
    SetTextSilently(text);
}

void TextField::OnDisable() {
    Control::OnDisable();
    EndEditing();
}

void TextField::OnDestroy() {
    Control::OnDestroy();
    onValueChanged = onSelect = onSubmit = onEndEdit = nullptr;
}

void TextField::OnLateUpdate() {
    if (editing && !IsUsable()) EndEditing();
    // Only the selected object gets the keys, and editing may have begun without that.
    if (editing) Select();
    AskForTyping();
    // While editing, each frame redraws the caret for its blinking. Otherwise the window is only
    // renewed when the label's rectangle has changed, because the clip is made from it.
    if (textLabel && (editing || textLabel->GetUiTransform()->GetRect() != shownRect)) ShowCaret();
}

void TextField::OnFieldsChanged() {
    Control::OnFieldsChanged();
    SetTextSilently(text);
}

bool TextField::IsMasked() const {
    return contentType == ContentType::Password || contentType == ContentType::Pin;
}

void TextField::StartEditing() {
    if (!IsUsable() || !Change(editing, true)) return;
    // With everything selected, the first thing typed replaces the text. A press goes on to put
    // the caret at the pointer, which drops this selection.
    edit.SelectAll();
    blinkStart = Clock::UnscaledTime();
    AskForTyping();
    onSelect(text);
}

void TextField::Press(const Keystroke& stroke) {
    // Control with alt is how some keyboards type their third level.
    if (stroke.control && !stroke.alt && PressCommand(stroke.key)) return;
    const bool byWord = stroke.control && !IsMasked();
    switch (stroke.key) {
        case Key::Backspace: return Erase(edit.Before(byWord));
        case Key::Delete: return Erase(edit.After(byWord));
        case Key::Escape: return EndEditing();
        case Key::Enter:
        case Key::KeypadEnter:
            if (multiLine) return Type("\n");
            // Guarded, so that the session ends even if a listener fails.
            Guarded([&] { onSubmit(text); });
            return EndEditing();
        default: return PressMovement(stroke);
    }
}

bool TextField::PressCommand(Key key) {
    if (key == Key::A) {
        edit.SelectAll();
    } else if (key == Key::V) {
        Type(Device::ClipboardText());
    } else if (key != Key::C && key != Key::X) {
        return false;
    } else if (edit.HasSelection() && !IsMasked()) {
        Device::SetClipboardText(edit.Selected());
        // The selection is what goes, whatever offset is passed. In a read-only field Erase does
        // nothing, which leaves cut acting as copy.
        if (key == Key::X) Erase(edit.caret);
    }
    return true;
}

void TextField::PressMovement(const Keystroke& stroke) {
    const bool byWord = stroke.control && !IsMasked();
    // With bytes 2 to 5 selected, Left goes to 2 and Right to 5, not a letter further. With shift
    // held the caret moves on and the anchor stays.
    const bool collapses = edit.HasSelection() && !stroke.shift;
    const bool byLine = multiLine && textLabel && !stroke.control;
    const Rect caret = byLine ? textLabel->Arranged().CaretAt(ShownOffset(edit.caret)) : Rect();
    const Vec2 middle = caret.Center();
    const size_t end = edit.text.size();
    size_t target = 0;
    switch (stroke.key) {
        case Key::Left: target = collapses ? edit.Begin() : edit.Before(byWord); break;
        case Key::Right: target = collapses ? edit.End() : edit.After(byWord); break;
        case Key::Home: target = byLine ? OffsetAt({-kFar, middle.y}) : 0; break;
        case Key::End: target = byLine ? OffsetAt({kFar, middle.y}) : end; break;
        case Key::Up:
        case Key::Down: {
            // One line's distance from the middle of the caret, which lands in the neighbouring
            // line. Upwards is positive.
            const float step = caret.height * (byLine ? textLabel->Style().lineSpacing : 0);
            const bool up = stroke.key == Key::Up;
            target = byLine ? OffsetAt(middle + Vec2(0, up ? step : -step)) : up ? 0 : end;
            break;
        }
        default: return;
    }
    edit.MoveTo(target, stroke.shift);
}

void TextField::Type(std::string_view typed) {
    if (readOnly) return;
    edit.Type(typed, {contentType, characterLimit, multiLine});
    Commit();
}

void TextField::Erase(size_t upTo) {
    if (readOnly) return;
    // Selecting up to the target lets one erasure serve both cases. Backspace at the start of the
    // text selects nothing, and Commit then finds no change.
    if (!edit.HasSelection()) edit.MoveTo(upTo, true);
    edit.EraseSelection();
    Commit();
}

void TextField::Commit() {
    if (!Change(text, edit.text)) return;
    ShowText();
    // A listener that fails must not cost the user the rest of this frame's typing.
    Guarded([&] { onValueChanged(text); });
}

// From an offset in the edited text to one in the label. The mask is one byte for each character,
// so with a two-byte letter in front of the caret, offset 2 becomes 1.
size_t TextField::ShownOffset(size_t offset) const {
    return IsMasked() ? CharacterCount(std::string_view(edit.text).substr(0, offset)) : offset;
}

size_t TextField::ShownCaret() const {
    if (composition.empty()) return ShownOffset(edit.caret);
    // The composition stands in place of the selection, with the caret at its end.
    return ShownOffset(edit.Begin()) + (IsMasked() ? CharacterCount(composition) : composition.size());
}

size_t TextField::OffsetAt(Vec2 labelPoint) const {
    size_t shown = textLabel->Arranged().OffsetAt(labelPoint);
    size_t offset = 0;
    // Counting along the text itself keeps the caret between characters, whatever the label has been given.
    while (offset < edit.text.size()) {
        if (IsMasked()) {
            if (shown == 0) break;
            --shown;
        } else if (offset >= shown) {
            break;
        }
        // A masked label is counted off by characters, a plain one by bytes. A shown offset inside
        // a character ends up behind it, and one past the end stops at the end.
        Utf::Next(edit.text, offset);
    }
    return offset;
}

void TextField::MoveCaretTo(const PointerEvent& event, bool extend) {
    // While a composition is shown, the label holds text that `edit` lacks, so a point on it can't
    // be turned into an offset.
    if (!editing || !textLabel || !composition.empty()) return;
    const std::optional<Vec2> point = textLabel->GetUiTransform()->ScreenToLocal(event.position, event.PressCamera());
    if (point) edit.MoveTo(OffsetAt(*point), extend);
    blinkStart = Clock::UnscaledTime();
}

void TextField::ShowText() {
    std::string shown = text;
    // Goes in before masking, because the offsets are bytes of the plain text, and so that the
    // composition is masked as well.
    if (!composition.empty()) shown.replace(edit.Begin(), edit.End() - edit.Begin(), composition);
    if (IsMasked()) shown.assign(CharacterCount(shown), kMask);
    if (placeholder) placeholder->SetEnabled(shown.empty());
    if (!textLabel) return;
    // Typed markup has to show as it is, or the label's offsets would no longer match the text's.
    textLabel->SetRichText(false);
    textLabel->SetWrap(multiLine);
    textLabel->SetText(std::move(shown));
    ShowCaret();
}

void TextField::ShowCaret() {
    // In whole pixels, so that the caret is as wide wherever it stands.
    const float pixelsPerUnit = textLabel->PixelsPerUnit();
    // At a font size of 20 and 2 pixels a unit, 2.4 pixels round to 2, which is 1 unit. Small
    // fonts still get one pixel.
    const float stroke =
        std::max(Math::Round(textLabel->FontSize() * kStrokeWidth * pixelsPerUnit), 1.f) / pixelsPerUnit;
    shownRect = textLabel->GetUiTransform()->GetRect();
    // A single line may be higher than its rectangle.
    const Vec2 margin(stroke, multiLine ? 0 : textLabel->FontSize());
    // The margin makes room for the half of the caret that sticks out at either edge.
    LabelWindow window{.clip = Rect::FromMinMax(shownRect.Min() - margin, shownRect.Max() + margin)};
    // Without a session the window has neither scroll nor marks, so the text goes back to its
    // start.
    if (!editing) return textLabel->SetWindow(std::move(window));

    const Vec2 oldScroll = textLabel->Window() ? textLabel->Window()->scroll : Vec2();
    window.scroll = ScrollToCaret(oldScroll);
    const TextLayout& layout = textLabel->Arranged();
    const auto mark = [&](Rect area, Color color) {
        // The layout still lies at the old scroll, as the new window is only set at the end. If
        // the scroll goes from 0 to -20, an area at 120 is marked at 100.
        window.marks.push_back({{area.Min() + window.scroll - oldScroll, area.Size()}, color});
    };
    const size_t begin = ShownOffset(edit.Begin());
    if (composition.empty()) {
        for (const Rect area : layout.Cover(begin, ShownOffset(edit.End()))) mark(area, selectionColor);
    } else {
        for (const Rect area : layout.Cover(begin, ShownCaret())) {
            // A strip along the bottom of each area, which underlines the composition.
            mark({area.x, area.y, area.width, stroke}, textLabel->GetColor());
        }
    }
    // Lit for the first half of each second since the last key or press: at 0.3 and 1.2 seconds,
    // but not at 0.7.
    const bool lit = Math::Wrap(Clock::UnscaledTime() - blinkStart, kBlinkSeconds) < kBlinkSeconds / 2;
    // A selection hides the caret, except during a composition, which is shown in the selection's
    // place.
    if (lit && !readOnly && (!edit.HasSelection() || !composition.empty())) {
        const Rect caret = layout.CaretAt(ShownCaret());
        mark({caret.x - stroke / 2, caret.y, stroke, caret.height}, textLabel->GetColor());
    }
    textLabel->SetWindow(std::move(window));
}

Vec2 TextField::ScrollToCaret(Vec2 scroll) {
    const TextLayout& layout = textLabel->Arranged();
    const Rect caret = layout.CaretAt(ShownCaret());
    const Rect lines = layout.Bounds();
    if (multiLine) {
        // The caret counts as content, so that the scroll can reach it even where the lines'
        // bounds don't.
        const Vec2 content(std::min(lines.y, caret.y), std::max(lines.YMax(), caret.YMax()));
        return {0, ScrollAlong(scroll.y, {shownRect.y, shownRect.YMax()}, content, {caret.y, caret.YMax()})};
    }
    // The bounds leave out spaces at the end, among which the caret may be.
    const Vec2 content(lines.x, std::max(lines.XMax(), layout.CaretAt(textLabel->Text().size()).x));
    return {ScrollAlong(scroll.x, {shownRect.x, shownRect.XMax()}, content, {caret.x, caret.x}), 0};
}

void TextField::AskForTyping() {
    std::optional<Rect> place;
    if (editing && !readOnly) {
        const Ref<Canvas> canvas = Canvas::Around(GetSceneObject());
        const Ref<Camera> camera = canvas ? canvas->EventCamera() : nullptr;
        const std::array<Vec3, 4> corners = GetUiTransform()->WorldCorners();
        place = Rect::FromMinMax(UiTransform::WorldToScreen(corners[0], camera),
                                 UiTransform::WorldToScreen(corners[2], camera));
    }
    // This runs in each late update, so the request is only repeated when the place has moved or
    // no text entry is active.
    if (place && (place != typingPlace || !Input::TextEntryField())) Input::StartTextEntry(*place);
    // Another field may have taken over already.
    if (!place && typingPlace && Input::TextEntryField() == typingPlace) Input::StopTextEntry();
    typingPlace = place;
}

}  // namespace engine
