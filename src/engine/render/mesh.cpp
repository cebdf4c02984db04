/*
 * Holds a mesh's geometry in main memory and derives its bounds, bone boxes, index check and
 * device copy from it only when they are asked for. Every edit raises `version`, and each derived
 * result keeps the version it was last made from, so a query repeats the work only after a change.
 * Code that alters the data without raising `version` would leave stale results in use. Skins and
 * blend shapes are checked against the vertex count, so the vertices have to be in place first.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <utility>

#include "engine/object/error.h"
#include "engine/object/log.h"
#include "engine/render/internal/device.h"
#include "engine/render/internal/shared_asset.h"

namespace engine {
namespace {

Ref<Mesh> MakeQuad() {
    Ref<Mesh> quad = Make<Mesh>();
    quad->SetName("Quad");
    quad->AddRect({-0.5f, -0.5f, 1, 1});
    return quad;
}

Ref<Mesh> MakeCube() {
    Ref<Mesh> cube = Make<Mesh>();
    cube->SetName("Cube");
    for (Vec3 normal : {Vec3::Back(), Vec3::Forward(), Vec3::Left(), Vec3::Right(), Vec3::Up(), Vec3::Down()}) {
        // Up must not be parallel to the normal, or the cross product would be zero. For the
        // normal (0, 0, -1), up is (0, 1, 0) and right is (1, 0, 0), so corner(0, 0) lies at
        // (-0.5, -0.5, -0.5).
        const Vec3 up = normal.y == 0 ? Vec3::Up() : Vec3::Forward();
        const Vec3 right = Vec3::Cross(normal, up);
        const auto corner = [&](float u, float v) {
            return Vertex{
                .position = normal / 2 + right * (u - 0.5f) + up * (v - 0.5f), .uv = {u, v}, .normal = normal};
        };
        cube->AddQuad(corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0));
    }
    return cube;
}

SharedAsset<Mesh> quad{&MakeQuad};
SharedAsset<Mesh> cube{&MakeCube};

}  // namespace

Mesh::Mesh() = default;
Mesh::~Mesh() = default;

Ref<Mesh> Mesh::Quad() {
    return quad.Get();
}

Ref<Mesh> Mesh::Cube() {
    return cube.Get();
}

void Mesh::Clear() {
    EditVertices().clear();
    indices.clear();
    submeshes.clear();
    skin.weights.clear();
    skin.bindPoses.clear();
    blendShapes.clear();
}

std::vector<Vertex>& Mesh::EditVertices() {
    // Raised before the caller writes, so a query such as `GetBounds` that runs in between records
    // the new version and misses whatever is written after it.
    ++version;
    return vertices;
}

std::vector<uint32_t>& Mesh::EditIndices() {
    ++version;
    return indices;
}

void Mesh::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    // Read before the insert, since the new indices count from here: with 4 vertices already
    // present, the triangles are 4, 5, 6 and 4, 6, 7.
    const auto first = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    ++version;
}

void Mesh::AddRect(Rect rect, Rect uv, Color color) {
    const uint32_t packed = color.Packed();
    const auto corner = [&](Vec2 at) { return Vertex{Vec3(rect.PointAt(at)), uv.PointAt(at), packed}; };
    AddQuad(corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0}));
}

Bounds Mesh::GetBounds() const {
    if (std::exchange(boundsVersion, version) == version) return bounds;
    // Starting from zero would pull the origin into the box: x from 2 to 3 would become 0 to 3. An
    // empty mesh gets a box of no size at the origin.
    Vec3 low = vertices.empty() ? Vec3::Zero() : vertices.front().position;
    Vec3 high = low;
    for (const Vertex& vertex : vertices) {
        low = Vec3::Min(low, vertex.position);
        high = Vec3::Max(high, vertex.position);
    }
    return bounds = Bounds::FromMinMax(low, high);
}

void Mesh::AddSubmesh(IndexRange range) {
    submeshes.push_back(range);
    ++version;
}

int32_t Mesh::SubmeshCount() const {
    return std::max(static_cast<int32_t>(submeshes.size()), 1);
}

IndexRange Mesh::Submesh(int32_t index) const {
    if (index < 0 || index >= SubmeshCount()) return {};
    return submeshes.empty() ? IndexRange{0, static_cast<uint32_t>(indices.size())} : submeshes[index];
}

void Mesh::SetSkin(const Skin& newSkin) {
    const size_t boneCount = newSkin.bindPoses.size();
    if (boneCount > Skin::kMaxBones) throw Error(Format("A skin has at most {0} bones", Skin::kMaxBones));
    if (newSkin.weights.size() != vertices.size()) throw Error("A skin needs weights for every vertex");
    for (const BoneWeights& weights : newSkin.weights) {
        // All four slots are checked, even those of zero weight. The skin is assigned after the
        // last check, so a throw leaves the old one in place.
        if (std::ranges::max(weights.bones) >= boneCount) throw Error("A vertex names a bone that its skin lacks");
    }
    skin = newSkin;
    ++version;
}

const Skin& Mesh::GetSkin() const {
    static const Skin none;
    // A skin that no longer fits is hidden, not dropped: it counts again if the vertex count
    // returns to the number of its weights.
    return skin.weights.size() == vertices.size() ? skin : none;
}

const std::vector<std::optional<Bounds>>& Mesh::BoneBounds() const {
    if (std::exchange(boneBoundsVersion, version) == version) return boneBounds;
    const Skin& fitting = GetSkin();
    boneBounds.assign(fitting.bindPoses.size(), std::nullopt);
    for (size_t vertex = 0; vertex < fitting.weights.size(); ++vertex) {
        const auto& [bones, weights] = fitting.weights[vertex];
        for (size_t slot = 0; slot < bones.size(); ++slot) {
            // An unused slot still names a bone, 0 by default, whose box would otherwise grow
            // around vertices it does not move. A bone that moves no vertex keeps an empty
            // optional.
            if (weights[slot] == 0) continue;
            const Vec3 point = fitting.bindPoses[bones[slot]].TransformPoint(vertices[vertex].position);
            std::optional<Bounds>& box = boneBounds[bones[slot]];
            box ? box->Include(point) : void(box.emplace(point, Vec3::Zero()));
        }
    }
    return boneBounds;
}

void Mesh::AddBlendShape(BlendShape shape) {
    for (size_t count : {shape.positions.size(), shape.normals.size()}) {
        if (count != 0 && count != vertices.size()) throw Error("A blend shape needs an offset for every vertex");
    }
    blendShapes.push_back(std::move(shape));
    ++version;
}

int32_t Mesh::BlendShapeIndex(std::string_view name) const {
    const auto found = std::ranges::find(blendShapes, name, &BlendShape::name);
    return found == blendShapes.end() ? -1 : static_cast<int32_t>(found - blendShapes.begin());
}

void Mesh::CopyShape(Ref<Mesh> other) {
    // Copying a mesh onto itself would clear the source first and lose everything.
    if (other == this) return;
    Clear();
    vertices = other->vertices;
    indices = other->indices;
    submeshes = other->submeshes;
}

void Mesh::ComputeNormals() {
    // This also proves that each index has a vertex, which the unchecked lookups below rely on.
    if (!IsDrawable()) return;
    for (Vertex& vertex : EditVertices()) vertex.normal = Vec3::Zero();
    for (size_t at = 0; at + 2 < indices.size(); at += 3) {
        Vertex& a = vertices[indices[at]];
        Vertex& b = vertices[indices[at + 1]];
        Vertex& c = vertices[indices[at + 2]];
        // Its length is twice the area, so larger triangles count for more.
        const Vec3 normal = Vec3::Cross(b.position - a.position, c.position - a.position);
        for (Vertex* corner : {&a, &b, &c}) corner->normal += normal;
    }
    for (Vertex& vertex : vertices) {
        const float length = vertex.normal.Length();
        // A vertex in no triangle, or only in triangles without area, has a sum of zero and gets
        // the default normal instead of a division by zero.
        vertex.normal = length > 0 ? vertex.normal / length : Vertex().normal;
    }
}

bool Mesh::IsDrawable() {
    if (std::exchange(checkedVersion, version) != version) {
        const bool fit = indices.empty() || std::ranges::max(indices) < vertices.size();
        // Logged only on the change from fitting to not fitting, so a broken mesh that is edited
        // every frame does not repeat the error.
        if (!fit && indicesFit) Log::Error("Mesh \"{0}\" has an index without a vertex", Name());
        indicesFit = fit;
    }
    return indicesFit && !indices.empty();
}

gpu::Geometry& Mesh::Resident() {
    if (!gpu::IsUsable(geometry)) {
        geometry = std::make_unique<gpu::Geometry>();
        // A new geometry holds nothing yet, so the versions are made to differ and the upload
        // below runs even if the mesh itself has not changed.
        uploadedVersion = version - 1;
    }
    if (std::exchange(uploadedVersion, version) != version) geometry->Upload(vertices, indices, GetSkin().weights);
    return *geometry;
}

void Mesh::OnUnload() {
    Clear();
    vertices.shrink_to_fit();
    indices.shrink_to_fit();
    skin = {};
    geometry.reset();
}

}  // namespace engine
