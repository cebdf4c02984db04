/*
 * Turns decoded glTF data into a `Model` and a model into trees of scene objects. The decoder
 * parses a file into `ModelData`, from which `MakeModel` makes textures, then materials, then
 * meshes. The parts refer to each other by index, so each list keeps the order of its source.
 * `Instantiate` builds a new tree on each call, while `Parts` builds one and keeps it as the
 * template; all these trees share the model's meshes and materials.
 */
#include "engine/render/model.h"

#include "engine/io/path.h"
#include "engine/object/log.h"
#include "engine/render/internal/model_data.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/skinned_renderer.h"
#include "engine/scene/asset_decoder.h"
#include "engine/scene/asset_stand_in.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// Initialized with a constant, so a maker that is set during another file's static initialization
// is not overwritten here.
Model::ClipMaker clipMaker = nullptr;

/// A path relative to a file's folder, from the content's root.
std::string Beside(std::string_view file, std::string_view relative) {
    std::string_view folder = Path::Parent(file);
    if (relative.starts_with("./")) relative.remove_prefix(2);
    // Each "../" takes one folder off: "../fur.png" beside "a/b/wolf.glb" gives "a/fur.png". At
    // the root the loop stops and any further "../" stays in the path.
    for (; relative.starts_with("../") && !folder.empty(); relative.remove_prefix(3)) folder = Path::Parent(folder);
    return Path::Join(folder, relative);
}

Ref<Texture> MakeTexture(ModelData::Picture picture, const AssetOrigin& origin) {
    if (!picture.path.empty()) return AssetStandIn::Require<Texture>(origin.source, Beside(origin.path, picture.path));
    if (!picture.problem.empty()) {
        Log::Error("The picture \"{0}\" in \"{1}\" cannot be read: {2}", picture.name, origin.path, picture.problem);
        // A placeholder rather than a failure lets the rest of the model load, and keeps the later
        // pictures at their indices.
        return Texture::Placeholder();
    }
    Ref<PixelTexture> texture = Make<PixelTexture>(std::move(picture.pixels), true);
    texture->SetName(std::move(picture.name));
    texture->filter = picture.filter;
    texture->wrap = picture.wrap;
    texture->MakeUnreadable();
    return texture;
}

Ref<Material> MakeMaterial(const ModelData::Surface& surface, const std::vector<Ref<Texture>>& textures) {
    using Alpha = ModelData::Surface::Alpha;
    Ref<Material> material = Make<Material>(Shader::Find("Lit/Basic"));
    material->SetName(surface.name);
    material->SetMainColor(surface.color);
    material->SetColor("_Emission", surface.emission);
    material->SetFloat("_Smoothness", surface.smoothness);
    material->SetKeyword("UNLIT", surface.unlit);
    // A negative index means no picture. One past the end makes `at` throw.
    if (surface.colorPicture >= 0) material->SetMainTexture(textures.at(surface.colorPicture));
    if (surface.emissionPicture >= 0) material->SetTexture("_EmissionTex", textures.at(surface.emissionPicture));
    if (surface.doubleSided) material->state.cull = CullMode::Off;

    if (surface.alpha == Alpha::Cutout) {
        material->EnableKeyword("ALPHA_CUTOUT");
        material->SetFloat("_Cutoff", surface.cutoff);
        material->SetQueue(RenderQueue::kCutout);
    } else if (surface.alpha == Alpha::Blend) {
        material->EnableKeyword("ALPHA_BLEND");
        material->state.blend = BlendMode::Alpha;
        // A see-through surface that wrote depth would hide things behind it that are drawn later.
        // Its queue, 3000, lies beyond `kLastOpaque`, so such surfaces are drawn from far to near.
        material->state.depthWrite = false;
        material->SetQueue(RenderQueue::kTransparent);
    }
    return material;
}

Ref<Mesh> MakeMesh(ModelData::Geometry geometry) {
    Ref<Mesh> mesh = Make<Mesh>();
    mesh->SetName(std::move(geometry.name));
    // The vertices go in first because `AddBlendShape` and `SetSkin` compare their counts with
    // them and throw on a mismatch.
    mesh->EditVertices() = std::move(geometry.vertices);
    mesh->EditIndices() = std::move(geometry.indices);
    for (IndexRange part : geometry.submeshes) mesh->AddSubmesh(part);
    for (BlendShape& shape : geometry.blendShapes) mesh->AddBlendShape(std::move(shape));
    // Geometry without bind poses stays rigid; `SetSkin` would reject weights that name bones when
    // there are none.
    if (!geometry.skin.bindPoses.empty()) mesh->SetSkin(geometry.skin);
    // Needs both vertices and indices. It leaves the vertex count alone, so the skin still fits
    // afterwards.
    if (geometry.lacksNormals) mesh->ComputeNormals();
    return mesh;
}

Ref<Model> MakeModel(ModelData data, const AssetOrigin& origin) {
    std::vector<Ref<Texture>> textures;
    textures.reserve(data.pictures.size());
    for (ModelData::Picture& picture : data.pictures) textures.push_back(MakeTexture(std::move(picture), origin));
    std::vector<Ref<Material>> materials;
    materials.reserve(data.materials.size());
    for (const ModelData::Surface& surface : data.materials) materials.push_back(MakeMaterial(surface, textures));
    std::vector<Ref<Mesh>> meshes;
    meshes.reserve(data.meshes.size());
    for (ModelData::Geometry& geometry : data.meshes) meshes.push_back(MakeMesh(std::move(geometry)));
    return Make<Model>(std::move(data.nodes), std::move(meshes), std::move(materials), std::move(data.animations));
}

const AssetDecoder models{{".glb", ".gltf"}, &ModelData::FromGltf, &MakeModel};

Ref<Asset> PlaceholderMesh(std::string_view) {
    return Mesh::Cube();
}

/// A renderer without a mesh draws a box.
Ref<Asset> PlaceholderTree(std::string_view path) {
    // Other kinds of file get no tree from here.
    if (AssetDecoder::For(path) != &models) return nullptr;
    Ref<SceneObject> root = SceneObject::CreateDetached(std::string(models.Stem(path)));
    root->AddComponent<MeshRenderer>();
    return root;
}

const AssetStandIn standIns[] = {{TypeOf<Mesh>(), &PlaceholderMesh}, {TypeOf<SceneObject>(), &PlaceholderTree}};

}  // namespace

void Model::SetClipMaker(ClipMaker maker) {
    clipMaker = maker;
}

Model::Model(std::vector<ModelNode> nodes, std::vector<Ref<Mesh>> meshes, std::vector<Ref<Material>> materials,
             std::vector<ModelAnimation> animations)
    : nodes(std::move(nodes)),
      meshes(std::move(meshes)),
      materials(std::move(materials)),
      animations(std::move(animations)) {}

Ref<SceneObject> Model::Instantiate(Ref<SceneObject> parent) const {
    // The tree is complete, renderers included, before it joins the parent or the scene.
    Ref<SceneObject> root = BuildTree();
    parent ? root->SetParent(std::move(parent), false) : root->MoveToScene();
    return root;
}

std::vector<Ref<Asset>> Model::Parts() {
    // Once destroyed, the lists are no longer a source for a template, so none is built from them.
    if (IsDestroyed()) return {};
    // Built on the first call and kept, so later calls return the same template. Clips are made
    // likewise, continuing at `clips.size()`: with 3 animations and 1 clip, the next is made from
    // animation 1. Without a maker none are added, but a later call can still make them.
    if (!tree) tree = BuildTree();
    while (clipMaker && clips.size() < animations.size()) clips.push_back(clipMaker(animations[clips.size()]));

    std::vector<Ref<Asset>> parts{tree};
    parts.insert(parts.end(), meshes.begin(), meshes.end());
    parts.insert(parts.end(), materials.begin(), materials.end());
    parts.insert(parts.end(), clips.begin(), clips.end());
    return parts;
}

void Model::OnUnload() {
    nodes.clear();
    meshes.clear();
    materials.clear();
    animations.clear();
    clips.clear();
    // Dropped along with the lists, as the template's renderers hold references to the meshes and
    // materials.
    tree = nullptr;
}

Ref<SceneObject> Model::BuildTree() const {
    Ref<SceneObject> root = SceneObject::CreateDetached(Name());
    std::vector<Ref<SceneObject>> objects;
    for (const ModelNode& node : nodes) {
        // Objects are added in node order, so `objects[i]` belongs to `nodes[i]`. A parent must
        // therefore come before its children, or `at` throws.
        Ref<SceneObject> object = SceneObject::Create(node.name, node.parent < 0 ? root : objects.at(node.parent));
        const Ref<Transform> pose = object->GetTransform();
        pose->SetLocalPosition(node.position);
        pose->SetLocalRotation(node.rotation);
        pose->SetLocalScale(node.scale);
        objects.push_back(std::move(object));
    }
    // A skin's bones may come after its node.
    for (size_t at = 0; at < nodes.size(); ++at) {
        if (nodes[at].mesh >= 0) AddRenderer(nodes[at], *objects[at], objects);
    }
    return root;
}

void Model::AddRenderer(const ModelNode& node, SceneObject& object,
                        const std::vector<Ref<SceneObject>>& objects) const {
    const Ref<Mesh>& mesh = meshes.at(node.mesh);
    Ref<Renderer> renderer;
    // Blend shapes need the skinned renderer even when the node has no bones.
    if (node.bones.empty() && mesh->BlendShapeCount() == 0) {
        const Ref<MeshRenderer> rigid = object.AddComponent<MeshRenderer>();
        rigid->mesh = mesh;
        renderer = rigid;
    } else {
        const Ref<SkinnedRenderer> skinned = object.AddComponent<SkinnedRenderer>();
        skinned->mesh = mesh;
        skinned->blendShapeWeights = node.blendShapeWeights;
        // Gives exactly one weight for each shape: {50} on a mesh with 3 shapes becomes {50, 0,
        // 0}, and surplus weights are cut off.
        skinned->blendShapeWeights.resize(mesh->BlendShapeCount());
        // A missing bone is kept as null, since leaving it out would shift the later bones away
        // from the indices in the skin's weights.
        for (int32_t bone : node.bones) skinned->bones.push_back(bone < 0 ? nullptr : objects.at(bone)->GetTransform());
        renderer = skinned;
    }
    // Unlike a bone, a material may not be -1: `at` would throw.
    for (int32_t material : node.materials) renderer->materials.push_back(materials.at(material));
}

}  // namespace engine
