// Runs Dear ImGui on the engine's input and renderer. ImGui's own fixed font is replaced by distance-field glyphs that
// are added as they are met, so that any script shows, at any size.

#pragma once

#include <string_view>
#include <vector>

#include <imgui.h>

#include "engine/render/mesh.h"
#include "engine/text/internal/glyph_atlas.h"
#include "engine/text/text_quads.h"

namespace engine {

class GuiBackend {
public:
    GuiBackend();
    GuiBackend(const GuiBackend&) = delete;
    ~GuiBackend();

    /// Opens one window over the whole screen.
    void BeginFrame();
    /// Draws all that was added since.
    void EndFrame();
    /// Switches the input method off, if a field of the overlay has switched it on.
    void StopTextEntry();

    /// Adds an arranged text, whose y is the negative of ImGui's.
    void AddText(const TextLayout& layout, Color color, Rect clip);

    /// For the text that ImGui draws itself.
    void RequireGlyphs(std::string_view text);
    static void SetFontSize(float size);

private:
    void StartFont();
    void FeedInput();
    void FollowTextEntry();
    void Draw(const ImDrawList& list);
    ImTextureID IdOf(const Ref<Texture>& texture);

    ImGuiContext* context;
    ImFont* font;
    /// ImGui's font has one texture, so this has one page.
    GlyphAtlas atlas{1};
    Ref<Texture> fontPage;
    /// This frame's, by their ids. The first is the font's.
    std::vector<Ref<Texture>> textures;
    TextQuads quads;
    Ref<Mesh> mesh;
    std::string clipboard;
    std::optional<Rect> typingPlace;
};

}  // namespace engine
