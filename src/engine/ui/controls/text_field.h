// A text that the user edits, shown by a label below it.
//
//   field->SetTextLabel(label);
//   field->SetContentType(ContentType::Password);
//   field->onSubmit += Bind(this, &LoginWindow::LogIn);
//
// The field decides its label's text, whether it wraps, and that tags are shown as they were typed.

#pragma once

#include <string>

#include "engine/ui/controls/control.h"
#include "engine/ui/controls/text_edit.h"
#include "engine/ui/graphics/label.h"

namespace engine {

class TextField : public Control,
                  public PointerClickHandler,
                  public DragHandler,
                  public UpdateSelectedHandler,
                  public SubmitHandler {
public:
    /// Without what the input method has not committed yet.
    const std::string& Text() const { return text; }
    /// Puts the caret at its end. The limit, the content type and being read-only hold only for the user.
    void SetText(std::string value);
    void SetTextSilently(std::string value);

    Ref<Label> TextLabel() const { return textLabel; }
    void SetTextLabel(Ref<Label> label);
    /// Enabled while there is nothing else to show.
    Ref<Graphic> Placeholder() const { return placeholder; }
    void SetPlaceholder(Ref<Graphic> graphic);

    ContentType GetContentType() const { return contentType; }
    void SetContentType(ContentType type);
    /// In UTF-16 units; 0 for none.
    int32_t CharacterLimit() const { return characterLimit; }
    void SetCharacterLimit(int32_t limit);
    /// Its text can still be selected and copied.
    bool ReadOnly() const { return readOnly; }
    void SetReadOnly(bool value);
    /// Whether the text wraps, and the enter key breaks the line instead of submitting.
    bool MultiLine() const { return multiLine; }
    void SetMultiLine(bool value);

    /// Whether its label's font can draw all of its text.
    bool HasAllGlyphs() const;

    bool IsEditing() const { return editing; }
    /// Selects it as the user would, with all of its text.
    void BeginEditing();
    void EndEditing();
    /// In UTF-16 units.
    int32_t CaretPosition() const;
    std::string SelectedText() const;

    AUTHORED Color selectionColor{0.35f, 0.6f, 1, 0.5f};

    /// Called inside whatever changes the text, code included.
    Delegate<void(std::string)> onValueChanged;
    /// Called when editing begins.
    Delegate<void(std::string)> onSelect;
    /// Called for the enter key, before editing ends.
    Delegate<void(std::string)> onSubmit;
    Delegate<void(std::string)> onEndEdit;

    void OnPointerDown(Ref<PointerEvent> event) override;
    void OnPointerClick(Ref<PointerEvent> event) override;
    void OnDrag(Ref<PointerEvent> event) override;
    void OnSelect(Ref<UiEvent> event) override;
    void OnDeselect(Ref<UiEvent> event) override;
    void OnUpdateSelected(Ref<UiEvent> event) override;
    void OnSubmit(Ref<UiEvent> event) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnLateUpdate() override;
    void OnFieldsChanged() override;

private:
    bool IsMasked() const;
    void StartEditing();

    void Press(const Keystroke& stroke);
    bool PressCommand(Key key);
    void PressMovement(const Keystroke& stroke);
    void Type(std::string_view typed);
    void Erase(size_t upTo);
    /// Makes the edited text its own, and says so.
    void Commit();

    // What the label shows differs from the text by the mask and the composition.
    size_t ShownOffset(size_t offset) const;
    size_t ShownCaret() const;
    size_t OffsetAt(Vec2 labelPoint) const;
    void MoveCaretTo(const PointerEvent& event, bool extend);

    void ShowText();
    void ShowCaret();
    Vec2 ScrollToCaret(Vec2 scroll);
    void AskForTyping();

    AUTHORED std::string text;
    AUTHORED Ref<Label> textLabel;
    AUTHORED Ref<Graphic> placeholder;
    AUTHORED ContentType contentType = ContentType::Text;
    AUTHORED int32_t characterLimit = 0;
    AUTHORED bool readOnly = false;
    AUTHORED bool multiLine = false;

    TextEdit edit;
    std::string composition;
    bool editing = false;
    /// Where it has told the input method that it is.
    std::optional<Rect> typingPlace;
    /// The caret stays lit while the user is busy.
    float blinkStart = 0;
    /// The label's rectangle when the window was last fitted to it.
    Rect shownRect;
};

}  // namespace engine
