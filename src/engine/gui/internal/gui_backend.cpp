/*
 * Connects one ImGui context to the engine: input goes in, and ImGui's draw lists come out as
 * engine meshes. A frame runs from `BeginFrame`, which settles the font page, feeds input and
 * opens the window, to `EndFrame`, which follows text entry, renders and draws each list; texts
 * are added in between. ImGui counts y downwards and the engine upwards, so positions are flipped
 * wherever they cross. A texture passes through ImGui as its index in `textures`, which is
 * refilled each frame, so an id holds for that frame only.
 */
#include "engine/gui/internal/gui_backend.h"

#include <algorithm>

#include <imgui_internal.h>

#include "engine/input/input.h"
#include "engine/object/list.h"
#include "engine/object/utf.h"
#include "engine/os/device.h"
#include "engine/os/screen.h"
#include "engine/render/graphics.h"
#include "engine/text/internal/font_face.h"
#include "engine/time/clock.h"

namespace engine {
namespace {

// The font is kept at one size and scaled.
constexpr float kEm = 100;
constexpr float kLineHeight = 120;
// Counted down from the top of the line, in units of which `kEm` make an em. A glyph that reaches
// 70 above the baseline has its top at 95 - 70 = 25.
constexpr float kBaseline = 95;
constexpr float kMinFrameTime = 1e-4f;

// The engine's key values serve as indices into ImGui's `KeysDown`, so `FeedInput` can mark a
// stroke without a search. ImGui reacts to a key by name only if it has a row here.
constexpr std::pair<ImGuiKey, Key> kKeys[] = {
    {ImGuiKey_LeftArrow, Key::Left},
    {ImGuiKey_RightArrow, Key::Right},
    {ImGuiKey_UpArrow, Key::Up},
    {ImGuiKey_DownArrow, Key::Down},
    {ImGuiKey_PageUp, Key::PageUp},
    {ImGuiKey_PageDown, Key::PageDown},
    {ImGuiKey_Home, Key::Home},
    {ImGuiKey_End, Key::End},
    {ImGuiKey_Delete, Key::Delete},
    {ImGuiKey_Backspace, Key::Backspace},
    {ImGuiKey_Enter, Key::Enter},
    {ImGuiKey_KeyPadEnter, Key::KeypadEnter},
    {ImGuiKey_Escape, Key::Escape},
    {ImGuiKey_A, Key::A},
    {ImGuiKey_C, Key::C},
    {ImGuiKey_V, Key::V},
    {ImGuiKey_X, Key::X},
    {ImGuiKey_Y, Key::Y},
    {ImGuiKey_Z, Key::Z},
};

bool IsEitherHeld(Key left, Key right) {
    return Input::IsKeyHeld(left) || Input::IsKeyHeld(right);
}

}  // namespace

GuiBackend::GuiBackend() : context(ImGui::CreateContext()), mesh(Make<Mesh>()) {
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    for (const auto& [theirs, ours] : kKeys) io.KeyMap[theirs] = static_cast<int>(ours);
    io.ClipboardUserData = this;
    io.SetClipboardTextFn = [](void*, const char* text) { Device::SetClipboardText(text); };
    // ImGui gets a bare pointer, so the text is kept in a member, where it stays valid until the
    // clipboard is asked for again.
    io.GetClipboardTextFn = [](void* self) {
        return (static_cast<GuiBackend*>(self)->clipboard = Utf::Repaired(Device::ClipboardText())).c_str();
    };

    ImGuiStyle& style = ImGui::GetStyle();
    // ImGui would take such lines from texels in its own atlas, but the texture that is bound is a
    // page of `GlyphAtlas`.
    style.AntiAliasedLinesUseTex = false;
    style.WindowPadding = {0, 0};
    style.WindowBorderSize = 0;
    style.ItemSpacing = {0, 0};
    style.FrameRounding = 3;
    style.FrameBorderSize = 1;
    style.Colors[ImGuiCol_FrameBg] = {0.06f, 0.07f, 0.09f, 0.9f};
    style.Colors[ImGuiCol_Button] = {0.2f, 0.26f, 0.36f, 0.92f};

    // ImGui wants a font of its own making, which is then emptied.
    font = io.Fonts->AddFontDefault();
    io.Fonts->Build();
    // Has to follow `Build`, which sets this itself. Plain shapes are filled from this one spot,
    // so it must be a solid one in the glyph page.
    io.Fonts->TexUvWhitePixel = {GlyphAtlas::kSolidUv.x, GlyphAtlas::kSolidUv.y};
}

GuiBackend::~GuiBackend() {
    StopTextEntry();
    ImGui::DestroyContext(context);
}

void GuiBackend::BeginFrame() {
    // The font's glyphs hold coordinates in one page. Once the atlas has opened another, they are
    // all void, so the font restarts before any text of this frame.
    if (fontPage != atlas.OpenPage()) StartFont();
    textures.assign(1, fontPage);
    // `NewFrame` turns this state into clicks and key presses, so it must be fed first.
    FeedInput();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::Begin("Overlay", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoNav);
}

void GuiBackend::EndFrame() {
    FollowTextEntry();
    ImGui::End();
    ImGui::Render();
    Graphics::SetActiveTarget(nullptr);
    const ImDrawData& data = *ImGui::GetDrawData();
    for (const ImDrawList* list : std::span(data.CmdLists, data.CmdListsCount)) Draw(*list);
}

void GuiBackend::StopTextEntry() {
    // Another field may have taken text entry over since. It is then left running, and only the
    // overlay's own note is dropped.
    if (typingPlace && Input::TextEntryField() == typingPlace) Input::StopTextEntry();
    typingPlace.reset();
}

void GuiBackend::AddText(const TextLayout& layout, Color color, Rect clip) {
    const TextEffects legibleOnAnything{.shadowColor = Color::Black()};
    // The clip comes in ImGui's direction and the layout in the opposite one: a clip from y 100 to
    // 130 becomes one from -130 to -100.
    quads.Build(layout, {color, legibleOnAnything, Rect(clip.x, -clip.YMax(), clip.width, clip.height), 1});
    ImDrawList& list = *ImGui::GetWindowDrawList();
    for (const TextQuads::Run& run : quads.Runs()) {
        list.PushTextureID(IdOf(run.texture));
        const std::span<const Vertex> corners = quads.VerticesOf(run);
        for (size_t at = 0; at < corners.size(); at += 4) {
            // Of a quad's four vertices, the first and the third are opposite corners, which is
            // all that an upright rectangle needs.
            const Vertex& low = corners[at];
            const Vertex& high = corners[at + 2];
            list.PrimReserve(6, 4);
            list.PrimRectUV({low.position.x, -low.position.y}, {high.position.x, -high.position.y},
                            {low.uv.x, low.uv.y}, {high.uv.x, high.uv.y}, low.color);
        }
        list.PopTextureID();
    }
}

void GuiBackend::RequireGlyphs(std::string_view text) {
    std::u32string missing = Utf::ToCharacters(text);
    // Leaves only characters that the font can hold and does not have yet, so a text met before
    // costs no more than this check.
    std::erase_if(missing, [this](char32_t character) {
        return IsControl(character) || character > IM_UNICODE_CODEPOINT_MAX ||
               font->FindGlyphNoFallback(static_cast<ImWchar>(character));
    });
    if (missing.empty()) return;
    std::ranges::sort(missing);
    // `AddGlyph` appends without looking for duplicates, so "aab" must add "a" once.
    missing.erase(std::unique(missing.begin(), missing.end()), missing.end());

    const auto faces = Font::Default()->Faces();
    for (const char32_t character : missing) {
        const auto owner = std::ranges::find_if(faces, [&](const auto& face) { return face->Has(character); });
        FontFace* face = owner == faces.end() ? nullptr : owner->get();
        const uint32_t index = face ? face->GlyphOf(character) : 0;
        const AtlasGlyph& glyph = atlas.Find(face, index);
        // The page is full; the next frame starts the font afresh.
        if (fontPage != atlas.OpenPage()) break;
        const Rect area(glyph.area.Min() * kEm, glyph.area.Size() * kEm);
        // The upper edge comes first, as ImGui counts downwards, and is paired with the upper edge
        // in the texture, `uv.YMax()`.
        font->AddGlyph(nullptr, static_cast<ImWchar>(character), area.x, kBaseline - area.YMax(), area.XMax(),
                       kBaseline - area.y, glyph.uv.x, glyph.uv.YMax(), glyph.uv.XMax(), glyph.uv.y,
                       (face ? face->AdvanceOf(index) : GlyphAtlas::kMissingAdvance) * kEm);
    }
    // Added glyphs are not found until the table is rebuilt. This runs after an early `break` too.
    font->BuildLookupTable();
}

void GuiBackend::SetFontSize(float size) {
    ImFont* font = ImGui::GetFont();
    // On the font and not on the window, because a text area is a window of its own.
    font->Scale = (size >= 1 ? size : 1) / kEm;
    // Makes ImGui work out its current size again from the new scale. A size of 14 gives a scale
    // of 0.14 and a line of 120 * 0.14 = 16.8 pixels.
    ImGui::SetCurrentFont(font);
}

void GuiBackend::StartFont() {
    fontPage = atlas.OpenPage();
    ImFontAtlas* owner = font->ContainerAtlas;
    // Also clears the font's link to its atlas and its size, so both are put back before any glyph
    // is added.
    font->ClearOutputData();
    font->ContainerAtlas = owner;
    font->FontSize = kLineHeight;
    font->FallbackChar = '?';
    // The fallback character must itself be a glyph, or there is nothing to show in place of an
    // absent one.
    RequireGlyphs(" .?");
}

void GuiBackend::FeedInput() {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {Screen::Size().x, Screen::Size().y};
    // ImGui demands a time step above 0, which a clock that has not advanced would not give.
    io.DeltaTime = std::max(Clock::UnscaledDeltaTime(), kMinFrameTime);
    io.MousePos = {Input::MousePosition().x, io.DisplaySize.y - Input::MousePosition().y};
    // A press that was released within the same frame is no longer held, but still has to count as
    // a click.
    io.MouseDown[0] = Input::IsMouseHeld(MouseButton::Left) || Input::MouseWentDown(MouseButton::Left);
    io.MouseWheel = Input::Wheel().y;
    io.KeyShift = IsEitherHeld(Key::LeftShift, Key::RightShift);
    io.KeyCtrl = IsEitherHeld(Key::LeftControl, Key::RightControl);
    io.KeyAlt = IsEitherHeld(Key::LeftAlt, Key::RightAlt);

    // The system repeats keys, so each stroke is a fresh press.
    std::ranges::fill(io.KeysDown, false);
    // ImGui sees a press only when a key's duration starts from below 0. Without this, strokes in
    // two successive frames would look like one long hold.
    std::ranges::fill(io.KeysDownDuration, -1.f);
    for (const Keystroke& stroke : Input::Keystrokes()) {
        io.AddInputCharactersUTF8(Utf::Repaired(stroke.text).c_str());
        const auto key = static_cast<size_t>(stroke.key);
        // During a composition, keys such as Enter or Backspace belong to the input method; the
        // text of the stroke has been passed on already.
        if (stroke.key == Key::None || key >= std::size(io.KeysDown) || !Input::Composition().empty()) continue;
        io.KeysDown[key] = true;
        // The modifier may have been released by now, so the one recorded with the stroke counts
        // as well.
        io.KeyShift |= stroke.shift;
        io.KeyCtrl |= stroke.control;
    }
}

void GuiBackend::FollowTextEntry() {
    // The active item is a text field only if it is the one that ImGui keeps its editing state
    // for.
    if (context->ActiveId == 0 || context->ActiveId != context->InputTextState.ID) return StopTextEntry();
    const ImVec2 caret = context->PlatformImePos;
    // The caret's y is its upper end, and a `Rect` starts at the lower one: at y 100 with a font
    // size of 20 on a screen 1080 high, it starts at 960.
    const Rect place(caret.x, Screen::Size().y - caret.y - context->FontSize, 1, context->FontSize);
    if (place != typingPlace) Input::StartTextEntry(place);
    typingPlace = place;
}

void GuiBackend::Draw(const ImDrawList& list) {
    const float height = Screen::Size().y;
    mesh->Clear();
    std::vector<Vertex>& vertices = mesh->EditVertices();
    for (const ImDrawVert& vertex : list.VtxBuffer) {
        vertices.push_back({{vertex.pos.x, height - vertex.pos.y, 0}, {vertex.uv.x, vertex.uv.y}, vertex.col});
    }
    std::vector<uint32_t>& indices = mesh->EditIndices();
    indices.assign(list.IdxBuffer.begin(), list.IdxBuffer.end());
    for (const ImDrawCmd& command : list.CmdBuffer) {
        for (uint32_t& index : std::span(indices).subspan(command.IdxOffset, command.ElemCount)) {
            // Indices count from the command's own first vertex, while the mesh holds the vertices
            // of the whole list. With an offset of 65000, index 3 becomes 65003.
            index += command.VtxOffset;
        }
    }

    for (const ImDrawCmd& command : list.CmdBuffer) {
        if (command.ElemCount == 0) continue;
        const ImVec4 clip = command.ClipRect;
        // Commands are drawn in list order with the depth test always passing, so later items
        // cover earlier ones. `clip` holds left, top, right and bottom: a top of 100 and a bottom
        // of 400 on a height of 1080 become y 680 to 980.
        Graphics::DrawNow({
            .mesh = mesh,
            .material = TextQuads::GlyphMaterial(),
            .range = IndexRange{command.IdxOffset, command.ElemCount},
            .texture = textures.at(reinterpret_cast<uintptr_t>(command.TextureId)),
            .state = {.depthTest = Comparison::Always},
            .scissor = PixelRect::Nearest(Rect::FromMinMax({clip.x, height - clip.w}, {clip.z, height - clip.y})),
        });
    }
}

// Adds a texture at its first use in the frame, so that `Draw` can find it again by the same
// index.
ImTextureID GuiBackend::IdOf(const Ref<Texture>& texture) {
    if (!Contains(textures, texture)) textures.push_back(texture);
    return reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(IndexOf(textures, texture)));
}

}  // namespace engine
