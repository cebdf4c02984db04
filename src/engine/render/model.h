// A glTF file: a tree of nodes with meshes, materials, skins and animations.
//
//   Ref<SceneObject> wolf = source->Load<Model>("models/wolf.glb")->Instantiate(board);
//   Ref<Mesh> body = source->Load<Mesh>("models/wolf.glb#Body");
//
// Asked for as a `SceneObject`, the file is a template like any other. Everything is converted to the engine's
// left-handed space by mirroring x, so a model that faces +z in its file does so here too.

#pragma once

#include <string>
#include <vector>

#include "engine/math/quat.h"
#include "engine/scene/asset.h"

namespace engine {

class Material;
class Mesh;
class SceneObject;

/// The keys of one property of one node.
struct NO_SCRIPT ModelChannel {
    enum class Property { Position, Rotation, Scale, BlendShapeWeights };
    enum class Interpolation { Step, Linear, Cubic };

    /// The node's path below the model's root, for `SceneObject::FindChild`.
    std::string path;
    Property property = Property::Position;
    Interpolation interpolation = Interpolation::Linear;
    /// The numbers in one value: 3, 4 for a rotation (x, y, z, w), or one for each blend shape (100 is full weight).
    int32_t width = 3;
    /// In seconds, never falling, and at least one.
    std::vector<float> times;
    /// One value for each key; for `Cubic` three: the slope on arriving, the value, and the slope on leaving.
    std::vector<float> values;
};

struct NO_SCRIPT ModelAnimation {
    std::string name;
    float duration = 0;
    std::vector<ModelChannel> channels;
};

struct NO_SCRIPT ModelNode {
    /// No sibling has the same, and it holds no "/".
    std::string name;
    /// An earlier node, or -1 for a child of the model's root.
    int32_t parent = -1;
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::One();
    /// An index into the model's meshes, or -1.
    int32_t mesh = -1;
    /// For each part of the mesh, an index into the model's materials.
    std::vector<int32_t> materials;
    /// For each bone of the mesh's skin, its node, or -1.
    std::vector<int32_t> bones;
    std::vector<float> blendShapeWeights;
};

class Model : public Asset {
public:
    using ClipMaker = Ref<Asset> (*)(const ModelAnimation& animation);

    /// For the animation module, before `main`: what turns a model's animations into the clips among its parts.
    NO_SCRIPT static void SetClipMaker(ClipMaker maker);

    NO_SCRIPT Model(std::vector<ModelNode> nodes, std::vector<Ref<Mesh>> meshes, std::vector<Ref<Material>> materials,
                    std::vector<ModelAnimation> animations);

    /// A new tree named after the model, under the parent or as a root of the active scene.
    Ref<SceneObject> Instantiate(Ref<SceneObject> parent = nullptr) const;

    NO_SCRIPT const std::vector<ModelAnimation>& Animations() const { return animations; }

    /// Its template, meshes, materials and clips.
    NO_SCRIPT std::vector<Ref<Asset>> Parts() override;

protected:
    void OnUnload() override;

private:
    Ref<SceneObject> BuildTree() const;
    void AddRenderer(const ModelNode& node, SceneObject& object, const std::vector<Ref<SceneObject>>& objects) const;

    std::vector<ModelNode> nodes;
    std::vector<Ref<Mesh>> meshes;
    std::vector<Ref<Material>> materials;
    std::vector<ModelAnimation> animations;
    Ref<SceneObject> tree;
    std::vector<Ref<Asset>> clips;
};

}  // namespace engine
