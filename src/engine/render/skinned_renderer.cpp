/*
 * Poses a mesh in two steps: `Shaped` adds the blend shapes to its vertices and caches the result,
 * and `UpdatePalette` computes a matrix for each bone. `AddItems` passes both on to be drawn,
 * whereas `Bake` applies the matrices to the vertices itself and writes them to another mesh.
 * `WorldBounds` needs no palette and places a box for each bone instead. The palette is a shared
 * member, so it must be updated before each use, as the bones may have moved.
 */
#include "engine/render/skinned_renderer.h"

#include <algorithm>

#include "engine/object/log.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

// Stops at the shorter list, so a shape without offsets for this field changes nothing.
void AddOffsets(std::vector<Vertex>& vertices, Vec3 Vertex::* field, const std::vector<Vec3>& offsets, float amount) {
    const size_t count = std::min(vertices.size(), offsets.size());
    for (size_t at = 0; at < count; ++at) vertices[at].*field += offsets[at] * amount;
}

// The sum of the bones' matrices, each times its weight: 0.75 and 0.25 give three quarters of one
// and a quarter of the other. The bone index of a slot with weight 0 is never used.
Mat4 Blend(const std::vector<Mat4>& palette, const BoneWeights& weights) {
    Mat4 blend{{Vec4::Zero(), Vec4::Zero(), Vec4::Zero(), Vec4::Zero()}};
    for (size_t slot = 0; slot < weights.bones.size(); ++slot) {
        const float weight = weights.weights[slot];
        if (weight == 0) continue;
        const Mat4& bone = palette[weights.bones[slot]];
        for (int column = 0; column < 4; ++column) blend.columns[column] += bone.columns[column] * weight;
    }
    return blend;
}

void Move(Vertex& vertex, const Mat4& matrix) {
    vertex.position = matrix.TransformPoint(vertex.position);
    vertex.normal = matrix.TransformVector(vertex.normal).Normalized();
}

/// How far ahead the bones of a skeleton are asked of the cache: each is an object of its own, and a crowd's do not
/// fit.
constexpr size_t kBonesAhead = 8;

void Prefetch(const Transform* bone) {
    constexpr uintptr_t kLine = 64;
    const auto start = reinterpret_cast<uintptr_t>(bone);
    if (!bone) return;
    // Starts at the beginning of the cache line that holds the object, so that its last line is
    // not missed. For 100 bytes at address 100 it asks for 64, 128 and 192; steps from 100 itself
    // would end at 164 and leave out the line at 192.
    for (uintptr_t line = start & ~(kLine - 1); line < start + sizeof(Transform); line += kLine) {
        __builtin_prefetch(reinterpret_cast<const void*>(line));
    }
}

void TurnInsideOut(std::vector<uint32_t>& indices) {
    // Swapping two corners reverses the winding: (0, 1, 2) becomes (0, 2, 1). Adding to `at`,
    // rather than subtracting from the size, keeps an empty list from wrapping around.
    for (size_t at = 0; at + 2 < indices.size(); at += 3) std::swap(indices[at + 1], indices[at + 2]);
}

}  // namespace

float SkinnedRenderer::GetBlendShapeWeight(int32_t index) const {
    // The list may be shorter than the mesh's shapes, or empty; a weight that was never set reads
    // as 0.
    return index >= 0 && index < std::ssize(blendShapeWeights) ? blendShapeWeights[index] : 0;
}

void SkinnedRenderer::SetBlendShapeWeight(int32_t index, float weight) {
    if (!mesh || index < 0 || index >= mesh->BlendShapeCount()) {
        Log::Error("\"{0}\" has no blend shape {1}", Name(), index);
        return;
    }
    // Grows to the mesh's full number of shapes at once, with zeros for those not yet set.
    if (index >= std::ssize(blendShapeWeights)) blendShapeWeights.resize(mesh->BlendShapeCount());
    blendShapeWeights[index] = weight;
}

void SkinnedRenderer::Bake(Ref<Mesh> target) {
    if (!mesh) return target->Clear();
    if (target == mesh) return Log::Error("\"{0}\" cannot bake its pose into its own mesh", Name());

    const Ref<Transform> own = GetTransform();
    const Skin& skin = mesh->GetSkin();
    const Mat4 scale = Mat4::FromScale(own->WorldScale());
    target->CopyShape(Shaped());
    UpdatePalette(skin);
    std::vector<Vertex>& vertices = target->EditVertices();
    for (size_t at = 0; at < vertices.size(); ++at) {
        // The palette ends in the renderer's own space, which leaves out its scale, so the world
        // scale is multiplied in last. The result fits a transform with the same position and
        // rotation and no scale. A skinned mesh needs weights for each vertex here.
        Move(vertices[at], palette.empty() ? scale : scale * Blend(palette, skin.weights[at]));
    }
    // A scale such as (-1, 1, 1) has a negative determinant and mirrors the mesh, which would
    // leave its triangles facing inwards.
    if (scale.Determinant() < 0) TurnInsideOut(target->EditIndices());
}

Bounds SkinnedRenderer::WorldBounds() {
    const Mat4& toWorld = GetTransform()->LocalToWorld();
    // Matches the cube that `AddPlaceholder` draws when there is no mesh.
    if (!mesh) return Mesh::Cube()->GetBounds().Transformed(toWorld);

    // A vertex lies between the places where each of its bones alone would put it, and so within their boxes.
    const Ref<Mesh>& shaped = Shaped();
    const auto& boxes = shaped->BoneBounds();
    std::optional<Bounds> all;
    for (size_t bone = 0; bone < boxes.size(); ++bone) {
        if (!boxes[bone]) continue;
        // The boxes are in the space of their bones, so the bone's matrix alone takes them to the
        // world, without the bind pose.
        const Bounds box = boxes[bone]->Transformed(BoneToWorld(shaped->GetSkin(), bone));
        all ? all->Include(box) : void(all = box);
    }
    return all ? *all : shaped->GetBounds().Transformed(toWorld);
}

void SkinnedRenderer::AddItems(DrawList& list) {
    if (!mesh) return AddPlaceholder(list);
    UpdatePalette(mesh->GetSkin());
    AddSubmeshes(list, Shaped(), GetTransform()->LocalToWorld(), palette);
}

const Ref<Mesh>& SkinnedRenderer::Shaped() {
    const std::vector<BlendShape>& shapes = mesh->BlendShapes();
    // Also true of an empty list, so a renderer whose weights were never set uses the mesh itself,
    // without a copy.
    if (shapes.empty() || std::ranges::all_of(blendShapeWeights, [](float weight) { return weight == 0; })) return mesh;
    // Bounds and drawing both ask for the shaped mesh; the second call finds it here unless the
    // mesh, its version or a weight has changed.
    if (blendedFrom == mesh && blendedVersion == mesh->Version() && blendedWeights == blendShapeWeights) return blended;

    if (!blended) blended = Make<Mesh>();
    // Starts again from the unshaped mesh each time, or the offsets of earlier weights would add
    // up.
    blended->CopyShape(mesh);
    if (!mesh->GetSkin().bindPoses.empty()) blended->SetSkin(mesh->GetSkin());
    for (size_t shape = 0; shape < std::min(shapes.size(), blendShapeWeights.size()); ++shape) {
        // A weight of `kFullWeight` adds the offsets once, half of it half of them. Nothing is
        // clamped: a larger weight overshoots and a negative one goes the other way.
        const float amount = blendShapeWeights[shape] / kFullWeight;
        if (amount == 0) continue;
        AddOffsets(blended->EditVertices(), &Vertex::position, shapes[shape].positions, amount);
        AddOffsets(blended->EditVertices(), &Vertex::normal, shapes[shape].normals, amount);
    }
    blendedFrom = mesh;
    blendedVersion = mesh->Version();
    blendedWeights = blendShapeWeights;
    return blended;
}

Mat4 SkinnedRenderer::BoneToWorld(const Skin& skin, size_t bone) const {
    if (bone < bones.size() && bones[bone]) return bones[bone]->LocalToWorld();
    // A missing bone is put where the bind pose has it. In `UpdatePalette` the factors then cancel
    // out to the identity, and its vertices stay at rest.
    return GetTransform()->LocalToWorld() * skin.bindPoses[bone].Inverse();
}

void SkinnedRenderer::UpdatePalette(const Skin& skin) {
    const Mat4 worldToOwn = GetTransform()->WorldToLocal();
    // A mesh without bind poses leaves the palette empty, which `Bake` takes as a mesh that only
    // needs scaling.
    palette.resize(skin.bindPoses.size());
    for (size_t bone = 0; bone < palette.size(); ++bone) {
        // With 20 bones, bone 0 asks for bone 8 and bone 11 for bone 19; the last 8 have nothing
        // left to ask for.
        if (bone + kBonesAhead < bones.size()) Prefetch(bones[bone + kBonesAhead].Get());
        // Read from the right: from the mesh at rest to the bone's space, to the world, and back
        // to the renderer's space. The last step is needed because the draw item applies `toWorld`
        // as well.
        palette[bone] = worldToOwn * BoneToWorld(skin, bone) * skin.bindPoses[bone];
    }
}

}  // namespace engine
