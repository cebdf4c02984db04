/*
 * Measures and draws a text through one `TextLayout`. Every question hands the present text and
 * style to it in `Shaped`, and those that depend on the rectangle's place go on through
 * `Arranged`, so setters need not update it themselves. Changes of text or style mark both mesh
 * and layout; effects and the window mark only the mesh. `BuildMesh` turns the arranged text into
 * quads, run by run, and a frame hook marks the labels when the font revision moves.
 */
#include "engine/ui/graphics/label.h"

#include "engine/object/reset.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text_quads.h"
#include "engine/ui/canvas/canvas.h"

namespace engine {
namespace {

/// Kept for its memory.
Resettable<TextQuads> scratchQuads{ResetStage::Engine};

/// Fonts change with the language, which is seldom enough to look for the labels then, and keep no list of them.
void FollowFonts() {
    static uint32_t followed = 0;
    // Stores the new revision while comparing the old one, so each change is followed once.
    if (std::exchange(followed, Font::Revision()) == Font::Revision()) return;
    for (const Ref<Component>& component : SceneObject::FindComponents(TypeOf<Label>())) {
        const Ref<Label> label = Cast<Label>(component);
        label->MarkMeshDirty();
        label->MarkLayoutDirty();
    }
}

constexpr int kBeforeCanvases = -10;
const FrameHook following{FramePhase::Layout, &FollowFonts, kBeforeCanvases};

}  // namespace

template <class T>
void Label::Restyle(T& part, T value) {
    if (Change(part, std::move(value))) MarkTextChanged();
}

void Label::SetText(std::string value) {
    Restyle(text, std::move(value));
}

void Label::SetStyle(TextStyle value) {
    Restyle(style, std::move(value));
}

void Label::SetEffects(TextEffects value) {
    // Effects go into the paint and not into the text layout, so the preferred size stays.
    if (Change(effects, value)) MarkMeshDirty();
}

void Label::SetFont(Ref<Font> font) {
    Restyle(style.font, std::move(font));
}

void Label::SetFontSize(float size) {
    Restyle(style.size, size);
}

void Label::SetWrap(bool wrap) {
    Restyle(style.wrap, wrap);
}

void Label::SetRichText(bool rich) {
    Restyle(style.richText, rich);
}

void Label::SetCharacterSpacing(float spacing) {
    Restyle(style.characterSpacing, spacing);
}

void Label::SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical) {
    Restyle(style.horizontal, horizontal);
    Restyle(style.vertical, vertical);
}

float Label::PreferredWidth() {
    return Shaped().PreferredWidth();
}

float Label::PreferredHeight() {
    return Shaped().PreferredHeight(GetUiTransform()->Size().x);
}

int32_t Label::LineCount() {
    return Arranged().LineCount();
}

int32_t Label::LetterCount() {
    return Shaped().LetterCount();
}

float Label::FittedSize() {
    return Arranged().FittedSize();
}

Rect Label::TextBounds() {
    return Arranged().Bounds();
}

float Label::RenderedWidth() {
    return TextBounds().width;
}

std::vector<TextLink> Label::Links() {
    return Shaped().Links();
}

int32_t Label::LinkAt(Vec2 screenPoint, Ref<Camera> camera) {
    const std::optional<Vec2> point = GetUiTransform()->ScreenToLocal(screenPoint, std::move(camera));
    return point ? Arranged().LinkAt(*point) : -1;
}

bool Label::HasGlyphs(std::string_view candidate) const {
    return (style.font ? style.font : Font::Default())->HasCharacters(candidate);
}

const TextLayout& Label::Arranged() {
    // Called for its effect: the layout must hold the present text and style before it is
    // arranged.
    Shaped();
    const Rect rect = GetUiTransform()->GetRect();
    // Scrolling moves the corner and keeps the size, so it does not alter the width that lines
    // have. `LinkAt` uses the same arrangement and so follows the scroll.
    layout.Arrange({rect.Min() + (window ? window->scroll : Vec2()), rect.Size()});
    return layout;
}

void Label::SetWindow(std::optional<LabelWindow> value) {
    if (Change(window, std::move(value))) MarkMeshDirty();
}

void Label::OnEnable() {
    // The fonts may have changed meanwhile.
    MarkMeshDirty();
    Graphic::OnEnable();
}

void Label::BuildMesh(UiMesh& mesh) {
    TextPaint paint{GetColor(), effects};
    if (const Ref<Canvas> canvas = GetCanvas(); canvas && canvas->Mode() != CanvasMode::World) {
        paint.pixelsPerUnit = PixelsPerUnit();
        // Only on a canvas that is not in the world; without a canvas, the paint keeps its default
        // scale and nothing snaps.
        mesh.snapToPixels = true;
    }
    if (window) {
        paint.clip = window->clip;
        // Added before the text's quads, so that the text is drawn over them.
        AddMarks(mesh);
    }

    const TextLayout& arranged = Arranged();
    // Shared by all labels, so its runs hold only until the next label builds; they are put into
    // the mesh before this returns.
    TextQuads& quads = *scratchQuads;
    quads.Build(arranged, paint);
    for (const TextQuads::Run& run : quads.Runs()) {
        mesh.Use(run.texture, TextQuads::MaterialFor(run, GetMaterial()));
        const std::span<const Vertex> corners = quads.VerticesOf(run);
        // Corners come in fours, one group for each quad.
        for (size_t at = 0; at < corners.size(); at += 4) {
            mesh.AddQuad(corners[at], corners[at + 1], corners[at + 2], corners[at + 3]);
        }
    }
}

void Label::OnPixelsPerUnitChanged() {
    // The paint took in the old scale, so the quads must be built anew.
    MarkMeshDirty();
}

void Label::MarkTextChanged() {
    MarkMeshDirty();
    MarkLayoutDirty();
}

const TextLayout& Label::Shaped() {
    layout.Set(text, style);
    return layout;
}

void Label::AddMarks(UiMesh& mesh) const {
    for (const auto& [area, color] : window->marks) {
        // Marks are cut to the clip here, as the paint's clip reaches only the text.
        const Rect shown = Rect::Intersection(area, window->clip);
        if (shown.IsEmpty()) continue;
        mesh.Use(Texture::White(), Material::DefaultSprite());
        mesh.AddRect(shown, {0, 0, 1, 1}, color);
    }
}

}  // namespace engine
