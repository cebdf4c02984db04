/*
 * Types, clicks and presses keys on a text field and checks its text, its caret, its events and
 * who receives the keyboard. The fixture places one field ten letters wide and records each
 * reported text in changes; At() turns a column of the first line into a screen point. Typing
 * counts only while a field is being edited, so tests first click it or call BeginEditing. Input
 * fed through InputFeed takes effect in the next Step. The last fixture draws, to check the caret,
 * the selection and the clipping.
 */
#include "engine/ui/controls/text_field.h"

#include "engine/os/device.h"
#include "text_widgets.h"

namespace engine {
namespace {

using testing_support::IsColor;

class TextFieldTest : public TextWidgetTest {
protected:
    explicit TextFieldTest(Drawing drawing = Drawing::Off) : TextWidgetTest(drawing) {
        field->onValueChanged += [this](const std::string& text) { changes.push_back(text); };
    }

    Ref<TextField> AddField(Rect place) {
        const Ref<Image> ground = AddPanel(place, {0.1f, 0.1f, 0.15f});
        const Ref<TextField> added = ground->GetSceneObject()->AddComponent<TextField>();
        added->SetPlaceholder(AddLabel("<i>请输入", {{}, place.Size()}, ground));
        added->Placeholder()->SetColor(Color::Gray());
        added->SetTextLabel(AddLabel("", {{}, place.Size()}, ground));
        return added;
    }

    /// Before that letter of the first line.
    static Vec2 At(float column) { return {100 + column * kLetter, 250 - kLine / 2}; }

    // The order of these members matters: label is taken from field, and both are ready before the
    // constructor's body adds its listener.
    Ref<TextField> field = AddField({100, 200, 10 * kLetter, 50});
    Ref<Label> label = field->TextLabel();
    std::vector<std::string> changes;
};

TEST_F(TextFieldTest, CodeThatSetsTheTextHearsOfItInsideTheCall) {
    field->SetCharacterLimit(2);
    field->SetReadOnly(true);
    // Neither the limit nor read-only binds code. The stray byte becomes U+FFFD, and the second
    // call gives the same text, so it is not reported. The label counts 5 letters because a field
    // shows tags as plain text.
    field->SetText("<b>a\xff");
    field->SetText("<b>a\xff");
    EXPECT_EQ(changes, std::vector<std::string>{"<b>a\uFFFD"});
    EXPECT_EQ(label->LetterCount(), 5);
    EXPECT_FALSE(field->Placeholder()->Enabled());
    EXPECT_TRUE(field->HasAllGlyphs());
    field->SetText("\U00013000");
    EXPECT_FALSE(field->HasAllGlyphs());
    field->SetText("");
    EXPECT_TRUE(field->Placeholder()->Enabled());
}

TEST_F(TextFieldTest, EditsByPointerAndKeys) {
    field->SetText("one two");
    // Nobody is editing yet, so this leaves no trace in changes.
    Type("ignored");
    mouse.Click(At(3.2f));
    EXPECT_TRUE(Input::TextEntryField());
    Type("卡e\u0301");
    // One Backspace takes the "e" together with its combining accent. Left then steps over 卡, and
    // Delete removes it.
    Press(Key::Backspace);
    Press(Key::Left);
    Press(Key::Delete);
    EXPECT_EQ(changes, (std::vector<std::string>{"one two", "one卡e\u0301 two", "one卡 two", "one two"}));

    // The pause keeps the next press from counting as a double click with the one before.
    StepSeconds(1);
    mouse.Drag(At(6), At(1));
    EXPECT_EQ(field->SelectedText(), "ne tw");
    // With a selection, Right goes to its right end, column 6, and from there Shift and Home
    // select "one tw".
    Press(Key::Right);
    Press(Key::Home, Key::LeftShift);
    EXPECT_EQ(field->SelectedText(), "one tw");
    StepSeconds(1);
    mouse.Click(At(5));
    mouse.Click(At(5));
    EXPECT_EQ(field->SelectedText(), "two");
    Press(Key::End);
    Press(Key::Backspace, Key::LeftControl);
    EXPECT_EQ(field->Text(), "one ");
}

TEST_F(TextFieldTest, TellsOfSelectingSubmittingAndEnding) {
    std::string heard;
    field->onSelect += [&](const std::string&) { heard += "select "; };
    field->onSubmit += [&](const std::string& text) { heard += "submit:" + text + " "; };
    field->onEndEdit += [&](const std::string&) { heard += "end "; };
    field->SetText("old");
    // Beginning to edit selects the whole text, so "new" replaces "old" and, further down, "x"
    // replaces "new".
    field->BeginEditing();
    Type("new");
    Press(Key::Enter);
    EXPECT_EQ(std::exchange(heard, ""), "select submit:new end ");
    EXPECT_FALSE(Input::TextEntryField());
    // Still selected, so the key that submits begins to edit it again; escape ends that without submitting.
    Press(Key::Enter);
    EXPECT_EQ(std::exchange(heard, ""), "select ");
    Type("x");
    Press(Key::Escape);
    EXPECT_EQ(std::exchange(heard, ""), "end ");
    EXPECT_EQ(field->Text(), "x");
    EXPECT_FALSE(field->IsEditing());

    const Ref<TextField> other = AddField({100, 100, 100, 30});
    mouse.Click(At(1));
    mouse.Click(Vec2{110, 110});
    EXPECT_EQ(heard, "select end ");
    EXPECT_TRUE(other->IsEditing() && Input::TextEntryField());
    // A field that stops being interactable while it is edited gives the keyboard back, and the
    // "x" goes nowhere.
    other->SetInteractable(false);
    Type("x");
    EXPECT_TRUE(other->Text().empty() && !other->IsEditing() && !Input::TextEntryField());
}

TEST_F(TextFieldTest, TakesTheKeysWhenToldDirectlyThatItIsSelected) {
    field->OnSelect(nullptr);
    Step();
    Type("a");
    EXPECT_EQ(field->Text(), "a");
}

TEST_F(TextFieldTest, TakesWhatItsContentTypeAndLimitAllow) {
    struct Case {
        ContentType type;
        int32_t limit;
        const char* typed;
        const char* kept;
    };
    for (const auto& [type, limit, typed, kept] : {
             // A single-line field drops line breaks and tabs.
             Case{ContentType::Text, 0, "a\nb\t卡", "ab卡"},
             Case{ContentType::Text, 3, "卡牌😀x", "卡牌"},
             Case{ContentType::Integer, 0, "-1-2.x3", "-123"},
             Case{ContentType::Decimal, 0, "1.2.3-", "1.23"},
             Case{ContentType::Alphanumeric, 0, "a 1_卡é", "a1"},
             Case{ContentType::Name, 0, " Zoë  O'Hara9", "Zoë O'Hara"},
             Case{ContentType::Email, 0, "a b@c@d.e", "ab@cd.e"},
             Case{ContentType::Pin, 4, "1a2-345", "1234"},
             Case{ContentType{99}, 0, "a 1", "a 1"},
         }) {
        // Clears what the previous case left, so that each one starts from an empty field.
        field->SetText("");
        field->SetContentType(type);
        field->SetCharacterLimit(limit);
        field->BeginEditing();
        Type(typed);
        EXPECT_EQ(field->Text(), kept);
    }
}

TEST_F(TextFieldTest, UsesTheClipboardButNeverGivesAPasswordAway) {
    field->SetText("卡a");
    field->BeginEditing();
    // The whole text is selected, so it is cut, and pasting it twice doubles it.
    Press(Key::X, Key::LeftControl);
    Press(Key::V, Key::LeftControl);
    Press(Key::V, Key::LeftControl);
    EXPECT_EQ(field->Text(), "卡a卡a");

    field->SetReadOnly(true);
    Press(Key::A, Key::LeftControl);
    // In a read-only field, cutting copies without removing. The clipboard held only "卡a" before,
    // so the doubled text in it comes from here.
    Press(Key::X, Key::LeftControl);
    Type("b");
    EXPECT_EQ(field->Text(), "卡a卡a");
    EXPECT_EQ(Device::ClipboardText(), "卡a卡a");

    field->SetReadOnly(false);
    field->SetContentType(ContentType::Password);
    Device::SetClipboardText("before");
    Press(Key::C, Key::LeftControl);
    EXPECT_EQ(Device::ClipboardText(), "before");
    EXPECT_EQ(label->Text(), "****");
    // The pointer is matched against the asterisks on show, so column 3 is the place before the
    // last letter, however wide the real letters are.
    mouse.Click(At(3));
    Type("!");
    EXPECT_EQ(field->Text(), "卡a卡!a");
}

TEST_F(TextFieldTest, ShowsACompositionAndKeepsOnlyWhatIsCommitted) {
    field->SetText("ab");
    mouse.Click(At(1));
    InputFeed::SetComposition("ka");
    Step();
    // While a composition is open, this key belongs to the input method and must not delete the
    // "a".
    Press(Key::Backspace);
    InputFeed::SetComposition("k");
    Step();
    EXPECT_EQ(label->Text(), "akb");
    EXPECT_EQ(field->Text(), "ab");

    InputFeed::SetComposition("");
    InputFeed::TypeText("卡");
    // This Enter arrives in the same frame as the committed text, so it confirms the composition
    // and does not submit.
    Press(Key::Enter);
    EXPECT_EQ(label->Text(), "a卡b");
    EXPECT_EQ(changes, (std::vector<std::string>{"ab", "a卡b"}));
    EXPECT_TRUE(field->IsEditing());
}

TEST_F(TextFieldTest, AListenerMayRewriteTheTextOrDestroyTheField) {
    // The fixture's listener was added first, so it records "long" before this one clears the
    // text, which reports "" from inside the call.
    field->onValueChanged += [this](const std::string& text) {
        if (text == "long") field->SetText("");
        if (text == "end") field->GetSceneObject()->DestroyNow();
    };
    field->BeginEditing();
    // All three arrive in one Step. The field is gone after "end", so "more" must be dropped
    // without touching it.
    for (const char* typed : {"long", "end", "more"}) InputFeed::TypeText(typed);
    Step();
    EXPECT_EQ(changes, (std::vector<std::string>{"long", "", "end"}));
    EXPECT_FALSE(Input::TextEntryField());
}

TEST_F(TextFieldTest, ScrollsToKeepTheCaretInView) {
    const Rect view = label->GetUiTransform()->GetRect();
    const auto caret = [&] { return label->Arranged().CaretAt(field->CaretPosition()); };
    field->BeginEditing();
    Type("0123456789abcde");
    EXPECT_NEAR(caret().x, view.XMax(), 0.01);
    Press(Key::Backspace);
    EXPECT_NEAR(caret().x, view.XMax(), 0.01);
    mouse.Click(At(0.2f));
    // 14 letters remain and 10 fit, so the first 4 are scrolled out and the left edge of the view
    // is column 4.
    EXPECT_EQ(field->CaretPosition(), 4);
    Press(Key::Home);
    EXPECT_NEAR(caret().x, view.x, 0.01);

    field->SetMultiLine(true);
    field->SetText("ab\ncd\nef");
    // In a multi-line field Enter breaks the line. The caret goes from 9, on the new empty line,
    // up to 6, to the end of "ef" at 8, and up to 5 after "cd".
    Press(Key::Enter);
    EXPECT_NEAR(caret().y, view.y, 0.01);
    Press(Key::Up);
    Press(Key::End);
    Press(Key::Up);
    EXPECT_EQ(field->CaretPosition(), 5);
    EXPECT_NEAR(caret().YMax(), view.YMax(), 0.01);
}

class TextFieldPixelsTest : public TextFieldTest {
protected:
    TextFieldPixelsTest() : TextFieldTest(Drawing::On) {}

    static Color PixelAt(Vec2 point) {
        return ScreenPixel(static_cast<int32_t>(point.x), static_cast<int32_t>(point.y));
    }
};

TEST_F(TextFieldPixelsTest, DrawsABlinkingCaretASelectionAndNothingOutside) {
    // The ten spaces fill the field, so the two blocks lie wholly beyond its right edge, and
    // column 11 must stay black.
    field->SetText("          ██");
    mouse.Click(At(2));
    // The caret may fall on either side of the column's boundary, so both pixels are added up.
    // Without it, the ground's red of 0.1 gives 0.2, which is under the 0.3 expected below.
    const auto caretLight = [] { return PixelAt(At(2) - Vec2(0.5f, 0)).r + PixelAt(At(2) + Vec2(0.5f, 0)).r; };
    EXPECT_GT(caretLight(), 1);
    EXPECT_TRUE(IsColor(PixelAt(At(11)), Color::Black()));
    StepSeconds(0.6);
    EXPECT_LT(caretLight(), 0.3f);
    field->selectionColor = Color::Blue();
    Press(Key::Right, Key::LeftShift);
    EXPECT_TRUE(IsColor(PixelAt(At(2.5f)), Color::Blue()));

    AddField({100, 150, 200, 28});
    const Ref<TextField> password = AddField({100, 110, 200, 28});
    password->SetContentType(ContentType::Password);
    password->SetText("secret");
    field->SetMultiLine(true);
    field->SetText("Deck 卡组 of many lines");
    InputFeed::SetComposition("ka'zu");
    Step();
    SavePicture("text_fields");
}

}  // namespace
}  // namespace engine
