/*
 * Gathers triangles in shared vertex and index lists, split into parts by paint. `Use` notes where
 * a part starts, the Add methods append after it, and `RangeOf` turns the starts back into index
 * ranges.
 */
#include "engine/ui/graphics/ui_mesh.h"

namespace engine {

void UiMesh::Clear() {
    vertices.clear();
    indices.clear();
    parts.clear();
    snapToPixels = false;
}

void UiMesh::Use(UiPaint paint) {
    const auto next = static_cast<uint32_t>(indices.size());
    // A part that got no triangles is dropped, so the one before it can carry on: triangles with
    // A, then B, then A again leave a single part.
    if (!parts.empty() && parts.back().firstIndex == next) parts.pop_back();
    if (parts.empty() || parts.back().paint != paint) parts.push_back({std::move(paint), next});
}

void UiMesh::Use(Ref<Texture> texture, Ref<Material> material) {
    Use(UiPaint{std::move(texture), std::move(material)});
}

void UiMesh::AddRect(Rect rect, Rect uv, Color color) {
    const uint32_t packed = color.Packed();
    const auto corner = [&](Vec2 at) { return Vertex{Vec3(rect.PointAt(at)), uv.PointAt(at), packed}; };
    AddQuad(corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0}));
}

void UiMesh::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    const auto first = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    // The triangles share the diagonal from a to c; after 4 earlier vertices the indices are 4, 5,
    // 6, 6, 7, 4.
    indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
}

void UiMesh::AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    const auto first = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {first, first + 1, first + 2});
}

// `part` must be a valid index. The last part runs to the end of the indices.
IndexRange UiMesh::RangeOf(size_t part) const {
    const auto end = part + 1 < parts.size() ? parts[part + 1].firstIndex : static_cast<uint32_t>(indices.size());
    return {parts[part].firstIndex, end - parts[part].firstIndex};
}

}  // namespace engine
