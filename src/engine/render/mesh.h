// Triangles. Their front is the side from which the corners run clockwise.
//
//   mesh->Clear();                        // keeps its memory, so a mesh that is rebuilt each frame allocates nothing
//   mesh->AddQuad(bottomLeft, topLeft, topRight, bottomRight);
//
// What has changed is uploaded when the mesh is next drawn.

#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/mat4.h"
#include "engine/math/rect.h"
#include "engine/scene/asset.h"

namespace engine {

namespace gpu {
class Geometry;
}

struct NO_SCRIPT Vertex {
    Vec3 position;
    Vec2 uv;
    /// See `Color::Packed`.
    uint32_t color = 0xffffffff;
    Vec3 normal{0, 0, -1};
    /// For a shader's own use. A model's second texture coordinates are in x and y.
    Vec4 extra;
};

/// The bones that move one vertex. The weights add up to 1.
struct NO_SCRIPT BoneWeights {
    std::array<uint8_t, 4> bones{};
    std::array<float, 4> weights{1, 0, 0, 0};
};

/// Offsets from the mesh's own shape, one for each vertex. Either list may be empty.
struct NO_SCRIPT BlendShape {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
};

struct NO_SCRIPT IndexRange {
    uint32_t first = 0;
    uint32_t count = 0;
};

/// How a skeleton moves a mesh.
struct NO_SCRIPT Skin {
    static constexpr size_t kMaxBones = 256;

    /// One for each vertex.
    std::vector<BoneWeights> weights;
    /// For each bone, from the mesh's space into the bone's.
    std::vector<Mat4> bindPoses;
};

class Mesh : public Asset {
public:
    Mesh();
    ~Mesh() override;

    /// Shared: one unit wide and high, around the origin, facing -z.
    static Ref<Mesh> Quad();
    /// Shared: one unit each way, around the origin.
    static Ref<Mesh> Cube();

    /// Empties it and keeps its memory.
    void Clear();

    NO_SCRIPT const std::vector<Vertex>& Vertices() const { return vertices; }
    NO_SCRIPT const std::vector<uint32_t>& Indices() const { return indices; }
    // These count as a change, so ask again for each one rather than keeping the reference.
    NO_SCRIPT std::vector<Vertex>& EditVertices();
    NO_SCRIPT std::vector<uint32_t>& EditIndices();

    /// The corners in clockwise order.
    NO_SCRIPT void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    /// In the plane z = 0, facing -z.
    void AddRect(Rect rect, Rect uv = {0, 0, 1, 1}, Color color = Color::White());

    int32_t VertexCount() const { return static_cast<int32_t>(vertices.size()); }
    Bounds GetBounds() const;

    /// The parts that take a material each. Without any, the whole mesh is one.
    NO_SCRIPT void AddSubmesh(IndexRange range);
    int32_t SubmeshCount() const;
    /// Empty if there is no such part.
    NO_SCRIPT IndexRange Submesh(int32_t index) const;

    /// Throws `Error` unless it fits the vertices, as does `AddBlendShape`.
    NO_SCRIPT void SetSkin(const Skin& skin);
    /// Without bones for a rigid mesh, and once the number of vertices has changed.
    NO_SCRIPT const Skin& GetSkin() const;
    /// For each bone, the box in its own space around the vertices that it moves.
    NO_SCRIPT const std::vector<std::optional<Bounds>>& BoneBounds() const;

    NO_SCRIPT void AddBlendShape(BlendShape shape);
    NO_SCRIPT const std::vector<BlendShape>& BlendShapes() const { return blendShapes; }
    int32_t BlendShapeCount() const { return static_cast<int32_t>(blendShapes.size()); }
    /// -1 if there is none of that name.
    int32_t BlendShapeIndex(std::string_view name) const;

    /// Takes another mesh's vertices, triangles and parts, but not its skin or blend shapes.
    void CopyShape(Ref<Mesh> other);
    /// Smooth normals, from the triangles that share each vertex.
    void ComputeNormals();

    /// Differs after every change.
    NO_SCRIPT uint32_t Version() const { return version; }
    /// False for an empty mesh and, with one error, for one with an index that has no vertex.
    NO_SCRIPT bool IsDrawable();
    /// The device's copy, brought up to date. Only while drawing is on.
    NO_SCRIPT gpu::Geometry& Resident();

protected:
    void OnUnload() override;

private:
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<IndexRange> submeshes;
    Skin skin;
    std::vector<BlendShape> blendShapes;
    std::unique_ptr<gpu::Geometry> geometry;

    // Each thing that is derived from the mesh remembers the version that it was derived from.
    uint32_t version = 1;
    uint32_t uploadedVersion = 0;
    uint32_t checkedVersion = 0;
    mutable uint32_t boundsVersion = 0;
    mutable uint32_t boneBoundsVersion = 0;
    mutable Bounds bounds;
    mutable std::vector<std::optional<Bounds>> boneBounds;
    bool indicesFit = true;
};

}  // namespace engine
