/*
 * Bakes one part of a mesh by copying its vertices to the end of an array, moving them into the
 * root's space, tinting them, and adding indices that count from that array's start. With a clip,
 * each triangle is kept, dropped or cut into a fan of smaller ones. Appending writes straight into
 * the batch's mesh, while replacing bakes into spare arrays first and splices the result over the
 * old piece. The offsets in `ends` are running totals, so a piece starts where the one before it
 * ends, and they must change together with the mesh.
 */
#include "engine/ui/canvas/internal/baking.h"

#include <algorithm>
#include <array>
#include <span>

namespace engine::detail {
namespace {

// Takes the bytes from the lowest up, so 0x80ffffff is read as 255, 255, 255, 128.
Color Unpacked(uint32_t color) {
    return Color::FromBytes(color & 0xff, color >> 8 & 0xff, color >> 16 & 0xff, color >> 24);
}

// Whatever is not blended here is taken from `from`. Equal colours skip the costly unpacking and
// packing.
Vertex Between(const Vertex& from, const Vertex& to, float t) {
    Vertex vertex = from;
    vertex.position = Vec3::LerpUnclamped(from.position, to.position, t);
    vertex.uv = Vec2::LerpUnclamped(from.uv, to.uv, t);
    vertex.extra = Vec4::LerpUnclamped(from.extra, to.extra, t);
    if (from.color != to.color) vertex.color = Color::Lerp(Unpacked(from.color), Unpacked(to.color), t).Packed();
    return vertex;
}

/// A triangle with its corners cut off.
struct Polygon {
    /// Each of four cuts adds at most one corner, rounding aside.
    static constexpr size_t kMostCorners = 8;

    std::array<Vertex, kMostCorners> corners;
    size_t count = 0;

    // A corner too many, which only rounding can bring about, is dropped rather than written past
    // the array.
    void Add(const Vertex& corner) {
        if (count < kMostCorners) corners[count++] = corner;
    }

    /// Keeps what lies above the limit on the axis if `side` is 1, and what lies below it if that is -1.
    void Cut(int axis, float limit, float side) {
        Polygon kept;
        for (size_t i = 0; i < count; ++i) {
            const Vertex& from = corners[i];
            const Vertex& to = corners[(i + 1) % count];
            // Depth is positive on the side that is kept. With a limit of 10 and a side of -1, x =
            // 4 has depth 6 and x = 14 has depth -4, so the cut lies at t = 6 / (6 + 4) = 0.6,
            // which is x = 10. The division happens only if exactly one depth is negative, so the
            // divisor is never zero.
            const float fromDepth = (from.position[axis] - limit) * side;
            const float toDepth = (to.position[axis] - limit) * side;
            if (fromDepth >= 0) kept.Add(from);
            if ((fromDepth >= 0) != (toDepth >= 0)) kept.Add(Between(from, to, fromDepth / (fromDepth - toDepth)));
        }
        *this = kept;
    }
};

/// One bit for each edge of the rectangle that the point lies beyond.
int EdgesPassed(Vec3 point, Rect clip) {
    return (point.x < clip.x) | (point.x > clip.XMax()) << 1 | (point.y < clip.y) << 2 | (point.y > clip.YMax()) << 3;
}

void AddClipped(const std::array<uint32_t, 3>& triangle, Rect clip, std::vector<Vertex>& vertices,
                std::vector<uint32_t>& indices) {
    int passedByAny = 0;
    int passedByAll = ~0;
    for (uint32_t index : triangle) {
        const int passed = EdgesPassed(vertices[index].position, clip);
        passedByAny |= passed;
        passedByAll &= passed;
    }
    // All three corners lie beyond the same edge, so nothing can show. Corners beyond different
    // edges prove nothing, since the triangle may still cross the rectangle.
    if (passedByAll) return;
    if (!passedByAny) {
        indices.insert(indices.end(), triangle.begin(), triangle.end());
        return;
    }

    Polygon polygon;
    for (uint32_t index : triangle) polygon.Add(vertices[index]);
    for (int axis : {0, 1}) {
        polygon.Cut(axis, clip.Min()[axis], 1);
        polygon.Cut(axis, clip.Max()[axis], -1);
    }
    // The cut shape gets vertices of its own, as neighbouring triangles may share the uncut ones.
    // Five corners make the fan 0 1 2, 0 2 3, 0 3 4, and fewer than three make no triangle.
    const auto first = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), polygon.corners.begin(), polygon.corners.begin() + polygon.count);
    for (uint32_t i = 2; i < polygon.count; ++i) indices.insert(indices.end(), {first, first + i - 1, first + i});
}

void Tint(std::span<Vertex> vertices, Color tint) {
    if (tint == Color::White()) return;
    // Most meshes have one colour throughout.
    uint32_t from = 0;
    // Remembers the last conversion. Starting with 0 for 0 is right, as a colour of all zeros
    // stays so under a tint.
    uint32_t to = 0;
    for (Vertex& vertex : vertices) {
        if (vertex.color != from) {
            from = vertex.color;
            to = (Unpacked(from) * tint).Packed();
        }
        vertex.color = to;
    }
}

void BakePart(const UiMesh& source, size_t part, const Appearance& appearance, std::vector<Vertex>& vertices,
              std::vector<uint32_t>& indices) {
    // The part must have at least one index, since the lowest and highest of nothing are
    // undefined.
    const IndexRange range = source.RangeOf(part);
    const std::span<const uint32_t> used = std::span(source.indices).subspan(range.first, range.count);
    const auto [lowest, highest] = std::ranges::minmax(used);

    // May wrap around, which the later addition undoes: with 10 vertices present and a lowest
    // index of 30, index 30 becomes 10.
    const auto shift = static_cast<uint32_t>(vertices.size()) - lowest;
    vertices.insert(vertices.end(), source.vertices.begin() + lowest, source.vertices.begin() + highest + 1);
    const std::span<Vertex> added = std::span(vertices).last(highest + 1 - lowest);
    for (Vertex& vertex : added) vertex.position = appearance.toRoot.TransformPoint(vertex.position);
    const Color tint = appearance.tint;
    // Premultiplied colours must fade along with their alpha: a tint of (1, 0.5, 0) with alpha 0.5
    // becomes (0.5, 0.25, 0), still with alpha 0.5.
    Tint(added, source.parts[part].paint.premultiplied ? (tint * tint.a).WithAlpha(tint.a) : tint);

    if (!appearance.clip) {
        const size_t first = indices.size();
        indices.insert(indices.end(), used.begin(), used.end());
        for (uint32_t& index : std::span(indices).subspan(first)) index += shift;
        return;
    }
    for (size_t i = 0; i + 2 < used.size(); i += 3) {
        AddClipped({used[i] + shift, used[i + 1] + shift, used[i + 2] + shift}, *appearance.clip, vertices, indices);
    }
}

/// Puts the items in place of those from `first` up to `end`.
template <class T>
void Splice(std::vector<T>& all, size_t first, size_t end, const std::vector<T>& items) {
    // Either the erasing or the inserting below has nothing to do: putting 4 items in place of 6
    // copies 4 and erases 2.
    const size_t overwritten = std::min(end - first, items.size());
    const auto rest = std::copy_n(items.begin(), overwritten, all.begin() + first);
    all.insert(all.erase(rest, all.begin() + end), items.begin() + overwritten, items.end());
}

}  // namespace

void BatchMesh::Clear() {
    mesh->Clear();
    ends.clear();
}

void BatchMesh::Append(const UiMesh& source, size_t part, const Appearance& appearance) {
    BakePart(source, part, appearance, mesh->EditVertices(), mesh->EditIndices());
    // Recorded even if clipping left no triangles, so that places here keep matching the batch's
    // list of pieces.
    ends.push_back({static_cast<uint32_t>(mesh->Vertices().size()), static_cast<uint32_t>(mesh->Indices().size())});
}

void BatchMesh::Replace(size_t place, const UiMesh& source, size_t part, const Appearance& appearance) {
    const Offsets start = place > 0 ? ends[place - 1] : Offsets();
    const Offsets end = ends[place];
    newVertices.clear();
    newIndices.clear();
    BakePart(source, part, appearance, newVertices, newIndices);
    // The spare arrays start at vertex 0, but the piece starts further back in the mesh.
    for (uint32_t& index : newIndices) index += start.vertex;

    // These wrap around for a piece that shrinks, and so does adding them.
    const uint32_t moreVertices = static_cast<uint32_t>(newVertices.size()) - (end.vertex - start.vertex);
    const uint32_t moreIndices = static_cast<uint32_t>(newIndices.size()) - (end.index - start.index);
    std::vector<uint32_t>& indices = mesh->EditIndices();
    if (moreVertices != 0) {
        // Only indices behind the piece point at vertices that move. This must come before the
        // splice, while `end.index` still marks where they begin.
        for (uint32_t& index : std::span(indices).subspan(end.index)) index += moreVertices;
    }
    // Starts with the piece itself, because its own end moves too.
    for (Offsets& later : std::span(ends).subspan(place))
        later = {later.vertex + moreVertices, later.index + moreIndices};
    Splice(indices, start.index, end.index, newIndices);
    Splice(mesh->EditVertices(), start.vertex, end.vertex, newVertices);
}

}  // namespace engine::detail
