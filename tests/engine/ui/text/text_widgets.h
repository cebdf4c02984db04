// Labels on an overlay canvas, in a font whose letters are all as wide, and a keyboard.

#pragma once

#include "engine/input/input_feed.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "support/engine/test_fonts.h"
#include "support/engine/ui_fixture.h"

namespace engine {

// Lays text out at one fixed size, so a test can work out widths and heights from kLetter and
// kLine alone. The Chinese font goes in front of the other fallbacks of the fixed-width font, and
// labels from AddLabel share that font object. Keyboard helpers feed input first and then step a
// frame, so their effect can be checked on return.
class TextWidgetTest : public testing_support::UiFixture {
protected:
    static constexpr float kSize = 20;
    static constexpr float kLetter = testing_support::kMonoAdvance * kSize;
    static constexpr float kLine = testing_support::kLineHeight * kSize;

    explicit TextWidgetTest(Drawing drawing = Drawing::Off) : UiFixture(480, 320, drawing) {
        font->InsertFallback(0, testing_support::LoadFont(testing_support::kChineseFontPath));
    }

    Ref<Label> AddLabel(std::string text, Rect place, Ref<Component> parent = nullptr) {
        const Ref<Label> label = Add<Label>(place, std::move(parent));
        label->SetStyle({.font = font, .size = kSize});
        label->SetText(std::move(text));
        return label;
    }

    Ref<Image> AddPanel(Rect place, Color color, Ref<Component> parent = nullptr) {
        const Ref<Image> panel = Add<Image>(place, std::move(parent));
        panel->SetColor(color);
        return panel;
    }

    void Type(std::string_view text) {
        InputFeed::TypeText(text);
        Step();
    }

    // The modifier goes down before the key, and both are held for the same frame. The second step
    // runs with everything released, so the next press of the same key is a new one.
    void Press(Key key, Key modifier = Key::None) {
        if (modifier != Key::None) InputFeed::SetKey(modifier, true);
        InputFeed::SetKey(key, true);
        Step();
        InputFeed::ReleaseAll();
        Step();
    }

    Ref<Font> font = testing_support::LoadFont(testing_support::kMonoFontPath);
};

}  // namespace engine
