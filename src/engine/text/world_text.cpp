/*
 * Draws a text as a mesh in the scene, rebuilt only when needed. Each question about the text
 * first calls Arrange, which hands the public fields to the layout and notes whether anything
 * moved. AddItems then rebuilds the mesh if that note is set or the paint differs, and adds one
 * item for each run.
 */
#include "engine/text/world_text.h"

#include "engine/scene/transform.h"

namespace engine {

Rect WorldText::TextBounds() {
    Arrange();
    return layout.Bounds();
}

Bounds WorldText::WorldBounds() {
    const Rect lines = TextBounds();
    // Accents, slants and effects reach beyond the lines.
    const Vec2 margin = Vec2::One() * (layout.FittedSize() + 2 * effects.shadowOffset.Length());
    // The margin is split between two sides, so each gets half the font size and the full length
    // of the shadow's offset.
    return Bounds(Vec3(lines.Center()), Vec3(lines.Size() + margin)).Transformed(GetTransform()->LocalToWorld());
}

void WorldText::AddItems(DrawList& list) {
    Arrange();
    if (meshIsStale || builtPaint != TextPaint{color, effects}) Rebuild();

    int32_t part = 0;
    for (const TextQuads::Run& run : quads.Runs()) {
        DrawItem item = NewItem();
        DrawOrder order = Order();
        order.queue = item.material->Queue();
        item.material = TextQuads::MaterialFor(run, item.material);
        item.mesh = mesh;
        // Rebuild adds one submesh for each run in the same order, so counting along finds the
        // right one.
        item.range = mesh->Submesh(part++);
        item.texture = run.texture;
        item.toWorld = GetTransform()->LocalToWorld();
        list.Add(item, order);
    }
}

Ref<Material> WorldText::DefaultMaterial() const {
    return TextQuads::GlyphMaterial();
}

void WorldText::Arrange() {
    layout.Set(text, style);
    // Gathers the answer instead of replacing it: a call from WorldBounds may use up the news of a
    // move before AddItems asks.
    meshIsStale |= layout.Arrange(box);
}

void WorldText::Rebuild() {
    meshIsStale = false;
    builtPaint = {color, effects};
    quads.Build(layout, builtPaint);

    if (!mesh) mesh = Make<Mesh>();
    mesh->Clear();
    for (const TextQuads::Run& run : quads.Runs()) {
        const auto first = static_cast<uint32_t>(mesh->Indices().size());
        const std::span<const Vertex> corners = quads.VerticesOf(run);
        for (size_t at = 0; at < corners.size(); at += 4) {
            mesh->AddQuad(corners[at], corners[at + 1], corners[at + 2], corners[at + 3]);
        }
        mesh->AddSubmesh({first, static_cast<uint32_t>(mesh->Indices().size()) - first});
    }
}

}  // namespace engine
