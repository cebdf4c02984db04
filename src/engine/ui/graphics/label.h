// Plain or rich text in a rectangle.
//
//   label->SetText("Draw <color=#FFD040>2</color> cards");
//   label->SetAlignment(HorizontalAlignment::Center, VerticalAlignment::Middle);
//   bubble->SetSize({label->PreferredWidth(), label->PreferredHeight()});
//
// Every answer is for the present text, style and rectangle; none waits for a frame, or needs the label to be active.

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/text/text_layout.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/layout/layout.h"

namespace engine {

/// What a text field makes of its label. Lengths are in the label's own space.
struct NO_SCRIPT LabelWindow {
    /// A selection, an underline or a caret.
    struct Mark {
        Rect area;
        Color color;

        bool operator==(const Mark& other) const = default;
    };

    /// How far the text is moved.
    Vec2 scroll;
    /// Nothing shows outside it.
    Rect clip;
    /// Drawn behind the text.
    std::vector<Mark> marks;

    bool operator==(const LabelWindow& other) const = default;
};

class Label : public Graphic, public LayoutSource {
public:
    /// With its tags.
    const std::string& Text() const { return text; }
    void SetText(std::string value);

    TextStyle Style() const { return style; }
    void SetStyle(TextStyle value);
    TextEffects Effects() const { return effects; }
    void SetEffects(TextEffects value);

    // The parts of the style that code changes most.
    Ref<Font> GetFont() const { return style.font; }
    void SetFont(Ref<Font> font);
    float FontSize() const { return style.size; }
    void SetFontSize(float size);
    bool Wrap() const { return style.wrap; }
    void SetWrap(bool wrap);
    bool RichText() const { return style.richText; }
    void SetRichText(bool rich);
    float CharacterSpacing() const { return style.characterSpacing; }
    void SetCharacterSpacing(float spacing);
    void SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical);

    float MinWidth() override { return 0; }
    float MinHeight() override { return 0; }
    /// Of the text without wrapping.
    float PreferredWidth() override;
    /// Of the text at the rectangle's width.
    float PreferredHeight() override;

    int32_t LineCount();
    /// Without the tags.
    int32_t LetterCount();
    /// The font size, or what best fit has made of it.
    float FittedSize();
    /// Around the lines as they are shown, in its own space.
    Rect TextBounds();
    float RenderedWidth();

    std::vector<TextLink> Links();
    /// The place in `Links` of the one under the point; -1 if there is none. The camera is none on an overlay canvas.
    int32_t LinkAt(Vec2 screenPoint, Ref<Camera> camera);
    /// Whether its font or a fallback can draw every character of that text.
    bool HasGlyphs(std::string_view candidate) const;

    /// Arranged in the rectangle, and scrolled by the window.
    NO_SCRIPT const TextLayout& Arranged();
    NO_SCRIPT const std::optional<LabelWindow>& Window() const { return window; }
    NO_SCRIPT void SetWindow(std::optional<LabelWindow> value);

    void OnEnable() override;

protected:
    NO_SCRIPT void BuildMesh(UiMesh& mesh) override;
    void OnPixelsPerUnitChanged() override;

private:
    template <class T>
    void Restyle(T& part, T value);
    void MarkTextChanged();
    const TextLayout& Shaped();
    void AddMarks(UiMesh& mesh) const;

    AUTHORED std::string text;
    AUTHORED TextStyle style;
    AUTHORED TextEffects effects;

    TextLayout layout;
    std::optional<LabelWindow> window;
};

}  // namespace engine
