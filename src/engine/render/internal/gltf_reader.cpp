// From glTF's conventions to the engine's: x is mirrored, which also turns the triangles' corners clockwise once two
// are swapped; texture coordinates count from the bottom; colours are as they are shown rather than linear.

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <set>

#include "engine/object/strings.h"
#include "engine/render/internal/gltf_file.h"
#include "engine/render/internal/model_data.h"
#include "engine/render/skinned_renderer.h"

namespace engine {
namespace {

using Geometry = ModelData::Geometry;
using Attributes = std::map<std::string, int>;

// Bounds the recursion of AddNodes, and with it that of PathOf. The roots are at depth 0, so a
// chain of 201 nodes still loads and one of 202 throws.
constexpr int kMaxDepth = 200;
// A limit for the pictures of one model together. Eight pictures of 4096 by 4096 come to exactly
// 2^27 pixels and still pass.
constexpr size_t kMaxPixels = size_t{1} << 27;

/// Numbers of the file's JSON; the fallback unless there are as many as it has.
template <size_t N>
std::array<float, N> Numbers(const std::vector<double>& given, std::array<float, N> fallback) {
    // A list of the wrong length leaves the fallback whole rather than partly overwritten.
    // Clamping comes before the cast because a double beyond float's range has no defined
    // conversion.
    for (size_t at = 0; given.size() == N && at < N; ++at) fallback[at] = float(Math::Clamp(given[at], -1e30, 1e30));
    return fallback;
}

Vec3 MirroredVector(const float* v) {
    return {-v[0], v[1], v[2]};
}

// Mirrors the space on both sides of a column-major matrix, so an entry changes sign when it lies
// in the first column or the first row but not in both. Entry 0 keeps its sign, while entry 1 and
// entry 12, the x of the translation, are negated.
Mat4 MirroredMatrix(const float* m) {
    Mat4 matrix;
    for (int at = 0; at < 16; ++at) matrix.columns[at / 4][at % 4] = (at / 4 == 0) != (at % 4 == 0) ? -m[at] : m[at];
    return matrix;
}

// Encodes linear light with the sRGB curve, so 0.5 becomes about 0.735. Alpha is no light and
// passes unchanged. The straight part near zero also takes negative input, which pow could not.
Color Shown(const float* linear, float alpha) {
    const auto encode = [](float c) { return c <= 0.0031308f ? 12.92f * c : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f; };
    return {encode(linear[0]), encode(linear[1]), encode(linear[2]), alpha};
}

// The index keeps made-up names apart: the nameless node 3 becomes "Node3".
std::string NameOr(const std::string& name, std::string_view kind, size_t index) {
    return name.empty() ? Format("{0}{1}", kind, index) : name;
}

/// Joins the primitives of one mesh, each as a part.
class GeometryReader {
public:
    GeometryReader(GltfFile& file, Geometry& geometry) : file(file), geometry(geometry) {}

    // The order matters: the vertices must exist before the other readers index them, and
    // ReadTriangles adds the submesh that ReadBlendShapes counts. Earlier parts stay untouched, as
    // the new vertices start at the old end of the list.
    void Add(const tinygltf::Primitive& primitive) {
        if (primitive.mode != TINYGLTF_MODE_TRIANGLES) throw Error("it has shapes other than lists of triangles");
        const auto position = primitive.attributes.find("POSITION");
        if (position == primitive.attributes.end()) throw Error("it has a shape without positions");
        first = geometry.vertices.size();
        const std::vector<float> positions = file.Floats(position->second, 3);
        count = positions.size() / 3;
        // Accounts for the finished vertices, measured in floats, before the list grows by them.
        file.Spend(count * sizeof(Vertex) / sizeof(float));
        for (size_t at = 0; at < count; ++at) geometry.vertices.push_back({MirroredVector(&positions[at * 3])});

        ReadSurface(primitive.attributes);
        ReadTriangles(primitive.indices);
        // MeshFor fills the bind poses before the first part is added. A mesh used without a skin
        // thus ignores whatever joints and weights its vertices carry.
        if (!geometry.skin.bindPoses.empty()) ReadWeights(primitive.attributes);
        ReadBlendShapes(primitive.targets);
    }

private:
    /// Calls back with each new vertex's index and numbers. Answers false if there is no such attribute.
    template <class Visit>
    bool Each(const Attributes& attributes, const char* name, int width, Visit visit) {
        const auto found = attributes.find(name);
        if (found == attributes.end()) return false;
        const std::vector<float> numbers = file.Floats(found->second, width);
        // This is what lets callbacks read width numbers from their pointer. With 20 new vertices
        // after 100 earlier ones, a width of 3 needs 60 numbers, and the callback sees the indices
        // 100 to 119.
        if (numbers.size() != count * width) throw Error(Format("{0} does not have one value for each vertex", name));
        for (size_t at = 0; at < count; ++at) visit(first + at, &numbers[at * width]);
        return true;
    }

    void ReadSurface(const Attributes& attributes) {
        std::vector<Vertex>& vertices = geometry.vertices;
        // One part without normals marks the whole mesh. The operator does not short-circuit, so
        // later parts still have their normals read once the flag is set.
        geometry.lacksNormals |=
            !Each(attributes, "NORMAL", 3, [&](size_t at, const float* v) { vertices[at].normal = MirroredVector(v); });
        // Turns v over to count from the bottom: 0.25 becomes 0.75.
        Each(attributes, "TEXCOORD_0", 2, [&](size_t at, const float* v) { vertices[at].uv = {v[0], 1 - v[1]}; });
        Each(attributes, "TEXCOORD_1", 2,
             [&](size_t at, const float* v) { vertices[at].extra = {v[0], 1 - v[1], 0, 0}; });

        // Colours may come with three numbers or four, and Each has to be asked for the width that
        // is there. The fourth is read only when it exists; otherwise alpha is 1.
        const bool hasAlpha = attributes.contains("COLOR_0") && file.WidthOf(attributes.at("COLOR_0")) == 4;
        Each(attributes, "COLOR_0", hasAlpha ? 4 : 3,
             [&](size_t at, const float* v) { vertices[at].color = Shown(v, hasAlpha ? v[3] : 1).Packed(); });
    }

    // A negative accessor means that the part has no index list, and its vertices are then taken
    // in order, three to a triangle.
    void ReadTriangles(int accessor) {
        std::vector<uint32_t> corners = accessor < 0 ? std::vector<uint32_t>(count) : file.Integers(accessor, 1);
        if (accessor < 0) std::iota(corners.begin(), corners.end(), 0);
        // The part's own indices count from its first vertex, so they are held against its count
        // and not the mesh's. An empty list has no maximum and must be ruled out first.
        if (!corners.empty() && std::ranges::max(corners) >= count) throw Error("it has an index without a vertex");

        const auto start = static_cast<uint32_t>(geometry.indices.size());
        // Corners left over after the last whole triangle are dropped, so 7 corners give two
        // triangles. With 100 earlier vertices, the corners 0, 1, 2 are stored as 100, 102, 101:
        // the swap makes up for the mirrored x.
        for (size_t at = 0; at + 2 < corners.size(); at += 3) {
            for (size_t corner : {at, at + 2, at + 1}) geometry.indices.push_back(uint32_t(first + corners[corner]));
        }
        // Added even when the part has no triangles, because a node's materials are matched to the
        // submeshes by position.
        geometry.submeshes.push_back({start, static_cast<uint32_t>(geometry.indices.size()) - start});
    }

    void ReadWeights(const Attributes& attributes) {
        Skin& skin = geometry.skin;
        // Grows to the same length as the vertices, whether or not this part has joints of its
        // own.
        skin.weights.resize(first + count);
        Each(attributes, "JOINTS_0", 4, [&](size_t at, const float* bones) {
            for (int slot = 0; slot < 4; ++slot) {
                // Has to come before the cast, which would turn a number out of range into some
                // other bone.
                if (bones[slot] < 0 || bones[slot] >= float(skin.bindPoses.size())) {
                    throw Error("a vertex names a bone that its skin lacks");
                }
                skin.weights[at].bones[slot] = static_cast<uint8_t>(bones[slot]);
            }
        });
        Each(attributes, "WEIGHTS_0", 4, [&](size_t at, const float* weights) {
            // Scales the weights to a sum of 1: 2, 1, 1, 0 become 0.5, 0.25, 0.25, 0. If the sum
            // is not above zero, nothing is written, which also avoids dividing by zero.
            const float sum = weights[0] + weights[1] + weights[2] + weights[3];
            for (int slot = 0; sum > 0 && slot < 4; ++slot) skin.weights[at].weights[slot] = weights[slot] / sum;
        });
    }

    void ReadBlendShapes(const std::vector<Attributes>& targets) {
        std::vector<BlendShape>& shapes = geometry.blendShapes;
        // ReadTriangles has just added this part's submesh, so a size of 1 means the first part,
        // which sets the number of shapes. Later parts must have as many, since a shape spans the
        // vertices of the whole mesh.
        if (geometry.submeshes.size() == 1) shapes.resize(targets.size());
        if (shapes.size() != targets.size()) throw Error("the parts of a mesh differ in their blend shapes");
        for (size_t index = 0; index < shapes.size(); ++index) {
            BlendShape& shape = shapes[index];
            // Six floats for each vertex: three of position and three of normal. Both lists take
            // their full length even if the target lacks one of the attributes, so that they stay
            // in step with the vertices.
            file.Spend(count * 6);
            shape.positions.resize(first + count);
            shape.normals.resize(first + count);
            Each(targets[index], "POSITION", 3,
                 [&](size_t at, const float* v) { shape.positions[at] = MirroredVector(v); });
            Each(targets[index], "NORMAL", 3,
                 [&](size_t at, const float* v) { shape.normals[at] = MirroredVector(v); });
        }
    }

    GltfFile& file;
    Geometry& geometry;
    // The vertices of the primitive that is being added.
    size_t first = 0;
    size_t count = 0;
};

// Builds the model in stages that lean on each other: pictures, materials, the node tree, the
// meshes and bones of nodes, then animations. File indices are translated through `places` and
// `meshesRead`, because nodes and meshes are numbered anew.
class ModelReader {
public:
    explicit ModelReader(ByteView bytes) : file(bytes), places(file->nodes.size(), -1) {}

    // Materials check their textures against the pictures, and MaterialFor needs the file's
    // materials complete. Animations need paths and blend shape counts, so they come last. The
    // result is moved out of the reader, which therefore serves for one run.
    ModelData Run() {
        for (size_t index = 0; index < file->textures.size(); ++index) model.pictures.push_back(ReadPicture(index));
        for (size_t index = 0; index < file->materials.size(); ++index) model.materials.push_back(ReadMaterial(index));
        AddNodes(RootNodes(), -1, 0);
        // A separate pass after the tree is complete, since a skin may name a joint that comes
        // later in it.
        for (size_t index = 0; index < file->nodes.size(); ++index) {
            if (places[index] >= 0 && file->nodes[index].mesh >= 0)
                Dress(file->nodes[index], model.nodes[places[index]]);
        }
        // A file may be a mere collection of meshes.
        for (int mesh = 0; mesh < std::ssize(file->meshes); ++mesh) {
            // Keys sort by mesh and then by skin, with -1 as the lowest skin, so this finds the
            // mesh's first entry if it has one. With the entries (0, 2) and (3, -1), the search
            // for mesh 1 ends at mesh 3, and mesh 1 is read without a skin.
            const auto next = meshesRead.lower_bound({mesh, -1});
            if (next == meshesRead.end() || next->first.first != mesh) MeshFor(mesh, -1);
        }
        for (size_t index = 0; index < file->animations.size(); ++index)
            model.animations.push_back(ReadAnimation(index));
        return std::move(model);
    }

private:
    // Makes one picture for each texture, not for each image, because filter and wrap belong to
    // the texture's sampler. Two textures of one image give two pictures.
    ModelData::Picture ReadPicture(size_t index) {
        const tinygltf::Texture& texture = file->textures[index];
        const tinygltf::Image& image = GltfFile::At(file->images, texture.source, "image");
        ModelData::Picture picture{.name = NameOr(image.name, "Image", texture.source)};
        if (texture.sampler >= 0) {
            const tinygltf::Sampler& sampler = GltfFile::At(file->samplers, texture.sampler, "sampler");
            if (sampler.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST) picture.filter = TextureFilter::Nearest;
            if (sampler.wrapS == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE) picture.wrap = TextureWrap::Clamp;
            if (sampler.wrapS == TINYGLTF_TEXTURE_WRAP_MIRRORED_REPEAT) picture.wrap = TextureWrap::Mirror;
        }
        const ByteView encoded = file.ImageBytes(image);
        // Without bytes at hand, just the path is kept, as "my wood.png" for "my%20wood.png". Such
        // a picture adds nothing to the pixel total.
        if (encoded.empty() && !image.uri.empty()) {
            picture.path = Strings::Replace(image.uri, "%20", " ");
            return picture;
        }
        // A picture that cannot be decoded does not fail the model; the reason is stored with it.
        // The limit below is checked outside the try, so exceeding it does end the load.
        try {
            picture.pixels = Bitmap::Decode(encoded);
            picture.pixels.BleedEdges();
        } catch (const Error& error) {
            picture.problem = error.what();
        }
        // Widened before multiplying, so that the product of two large sides does not overflow an
        // int.
        pixelsRead += static_cast<size_t>(picture.pixels.Width()) * picture.pixels.Height();
        if (pixelsRead > kMaxPixels) throw Error("its pictures are too large");
        return picture;
    }

    // A texture's index serves as its picture's index, as Run adds them one for one. Any negative
    // number becomes -1.
    int32_t PictureIndex(int texture) const {
        if (texture >= 0) GltfFile::At(model.pictures, texture, "texture");
        return std::max(texture, -1);
    }

    ModelData::Surface ReadMaterial(size_t index) const {
        using Alpha = ModelData::Surface::Alpha;
        const tinygltf::Material& material = file->materials[index];
        const tinygltf::PbrMetallicRoughness& base = material.pbrMetallicRoughness;
        const auto color = Numbers<4>(base.baseColorFactor, {1, 1, 1, 1});
        // Smoothness is the reverse of roughness, so 0.3 gives 0.7. An unknown alpha mode counts
        // as Ignored, and a cutoff may go above 1, up to 2.
        return {.name = NameOr(material.name, "Material", index),
                .color = Shown(color.data(), color[3]),
                .emission = Shown(Numbers<3>(material.emissiveFactor, {}).data(), 1),
                .colorPicture = PictureIndex(base.baseColorTexture.index),
                .emissionPicture = PictureIndex(material.emissiveTexture.index),
                .smoothness = static_cast<float>(Math::Clamp(1 - base.roughnessFactor, 0.0, 1.0)),
                .alpha = material.alphaMode == "BLEND"  ? Alpha::Blend
                         : material.alphaMode == "MASK" ? Alpha::Cutout
                                                        : Alpha::Ignored,
                .cutoff = static_cast<float>(Math::Clamp(material.alphaCutoff, 0.0, 2.0)),
                .doubleSided = material.doubleSided,
                .unlit = material.extensions.contains("KHR_materials_unlit")};
    }

    // Takes the default scene, or the first if none is named. A file without scenes has as its
    // roots the nodes that are no other node's child.
    std::vector<int> RootNodes() const {
        if (!file->scenes.empty()) return GltfFile::At(file->scenes, std::max(file->defaultScene, 0), "scene").nodes;
        std::set<int> children;
        for (const tinygltf::Node& node : file->nodes) children.insert(node.children.begin(), node.children.end());
        std::vector<int> roots;
        for (int node = 0; node < std::ssize(file->nodes); ++node) {
            if (!children.contains(node)) roots.push_back(node);
        }
        return roots;
    }

    // Goes depth first, so a parent stands before its children in the model's list.
    void AddNodes(const std::vector<int>& siblings, int32_t parent, int depth) {
        if (depth > kMaxDepth) throw Error("its nodes are nested too deeply");
        std::set<std::string> names;
        for (int index : siblings) {
            const tinygltf::Node& node = GltfFile::At(file->nodes, index, "node");
            // Catches both a child shared by two parents and a loop, because a node's place is set
            // before its children are visited.
            if (places[index] >= 0) throw Error(Format("node {0} is in the tree twice", index));
            // Channels name their target by a path of names, so siblings must differ and a name
            // may not contain the separator. A second "Arm" with index 7 becomes "Arm_7", and
            // "L/R" becomes "L_R".
            std::string name = Strings::Replace(NameOr(node.name, "Node", index), "/", "_");
            while (!names.insert(name).second) name += Format("_{0}", index);

            places[index] = static_cast<int32_t>(model.nodes.size());
            // The reference to the new node is used for this call alone, since adding the children
            // may move the list's memory.
            ReadPose(node, model.nodes.emplace_back(ModelNode{.name = std::move(name), .parent = parent}));
            AddNodes(node.children, places[index], depth + 1);
        }
    }

    // A full matrix takes precedence over separate position, rotation and scale.
    static void ReadPose(const tinygltf::Node& from, ModelNode& node) {
        if (from.matrix.size() == 16) {
            const Mat4 matrix = MirroredMatrix(Numbers<16>(from.matrix, {}).data());
            node.position = matrix.Translation();
            node.rotation = matrix.Rotation();
            node.scale = matrix.Scale();
            return;
        }
        const auto rotation = Numbers<4>(from.rotation, {0, 0, 0, 1});
        const auto scale = Numbers<3>(from.scale, {1, 1, 1});
        node.position = MirroredVector(Numbers<3>(from.translation, {}).data());
        // Mirroring x keeps a rotation's x and w and reverses y and z: a quarter turn about y, (0,
        // 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707). Scale has no side and stays as it is.
        node.rotation = Quat(rotation[0], -rotation[1], -rotation[2], rotation[3]).Normalized();
        node.scale = {scale[0], scale[1], scale[2]};
    }

    /// Gives the node its mesh and what goes with that.
    void Dress(const tinygltf::Node& from, ModelNode& node) {
        const tinygltf::Mesh& mesh = GltfFile::At(file->meshes, from.mesh, "mesh");
        // Every negative skin is folded into -1, the key that Run's search for unread meshes
        // relies on.
        node.mesh = MeshFor(from.mesh, std::max(from.skin, -1));
        for (const tinygltf::Primitive& primitive : mesh.primitives) node.materials.push_back(MaterialFor(primitive));
        // The node's own weights replace the mesh's as a whole; the two are not mixed.
        for (double weight : from.weights.empty() ? mesh.weights : from.weights) {
            node.blendShapeWeights.push_back(Numbers<1>({weight}, {})[0] * SkinnedRenderer::kFullWeight);
        }
        // The skin's index needs no check here, because MeshFor made it when it first read this
        // pair. A joint outside the scene gives -1 as its bone.
        if (from.skin >= 0) {
            for (int joint : file->skins[from.skin].joints) node.bones.push_back(GltfFile::At(places, joint, "node"));
        }
        file.Spend(node.materials.size() + node.blendShapeWeights.size() + node.bones.size());
    }

    int32_t MaterialFor(const tinygltf::Primitive& primitive) {
        if (primitive.material >= 0) {
            GltfFile::At(file->materials, primitive.material, "material");
            return primitive.material;
        }
        // Parts without a material share one default, placed after the file's own. With 3
        // materials in the file it gets index 3, and the size of 4 then shows that it is there.
        if (model.materials.size() == file->materials.size()) model.materials.emplace_back();
        return static_cast<int32_t>(file->materials.size());
    }

    /// The engine keeps a skin with its mesh, so a mesh is read once for each skin that it is used with.
    int32_t MeshFor(int meshIndex, int skinIndex) {
        // The index is noted before the mesh is added, so it must be the list's current size. The
        // reference taken below stays valid because no other mesh is added until this one is done.
        const auto [known, isNew] = meshesRead.emplace(std::pair(meshIndex, skinIndex), model.meshes.size());
        if (!isNew) return known->second;

        const tinygltf::Mesh& mesh = file->meshes[meshIndex];
        Geometry& geometry = model.meshes.emplace_back(Geometry{.name = NameOr(mesh.name, "Mesh", meshIndex)});
        if (skinIndex >= 0) geometry.skin.bindPoses = ReadBindPoses(GltfFile::At(file->skins, skinIndex, "skin"));
        GeometryReader reader(file, geometry);
        for (const tinygltf::Primitive& primitive : mesh.primitives) reader.Add(primitive);

        const bool named = mesh.extras.Has("targetNames");
        for (size_t at = 0; at < geometry.blendShapes.size(); ++at) {
            // Names are optional extras, so presence, length and type are tested one by one. A
            // third shape without a usable name is called "Shape2".
            const tinygltf::Value* names = named ? &mesh.extras.Get("targetNames") : nullptr;
            const bool given = names && at < names->ArrayLen() && names->Get(int(at)).IsString();
            geometry.blendShapes[at].name = NameOr(given ? names->Get(int(at)).Get<std::string>() : "", "Shape", at);
        }
        return known->second;
    }

    std::vector<Mat4> ReadBindPoses(const tinygltf::Skin& skin) {
        if (skin.joints.empty() || skin.joints.size() > Skin::kMaxBones) {
            throw Error(Format("a skin has {0} bones, and may have 1 to {1}", skin.joints.size(), Skin::kMaxBones));
        }
        std::vector<Mat4> poses(skin.joints.size());
        if (skin.inverseBindMatrices < 0) return poses;
        const std::vector<float> numbers = file.Floats(skin.inverseBindMatrices, 16);
        // Surplus matrices are ignored, but each bone needs its 16 numbers: 3 bones take at least
        // 48.
        if (numbers.size() < poses.size() * 16) throw Error("a skin has fewer bind poses than bones");
        for (size_t bone = 0; bone < poses.size(); ++bone) poses[bone] = MirroredMatrix(&numbers[bone * 16]);
        return poses;
    }

    std::string PathOf(int32_t place) const {
        const ModelNode& node = model.nodes[place];
        return node.parent < 0 ? node.name : PathOf(node.parent) + "/" + node.name;
    }

    ModelAnimation ReadAnimation(size_t index) {
        const tinygltf::Animation& from = file->animations[index];
        ModelAnimation animation{.name = NameOr(from.name, "Animation", index)};
        for (const tinygltf::AnimationChannel& channel : from.channels) {
            // A channel whose node is not in the scene is left out, as there is no path to give
            // it.
            if (channel.target_node < 0 || GltfFile::At(places, channel.target_node, "node") < 0) continue;
            const ModelChannel& added = animation.channels.emplace_back(
                ReadChannel(channel, GltfFile::At(from.samplers, channel.sampler, "animation sampler")));
            // ReadChannel lets no channel through without keys or with keys out of order, so the
            // last time exists and is the greatest.
            animation.duration = std::max(animation.duration, added.times.back());
        }
        return animation;
    }

    ModelChannel ReadChannel(const tinygltf::AnimationChannel& from, const tinygltf::AnimationSampler& sampler) {
        using enum ModelChannel::Property;
        using enum ModelChannel::Interpolation;
        const int32_t place = places[from.target_node];
        ModelChannel channel{.path = PathOf(place), .times = file.Floats(sampler.input, 1)};
        // Equal times in a row pass, as the order need not be strict.
        if (channel.times.empty() || !std::ranges::is_sorted(channel.times)) throw Error("it has keys out of order");
        channel.interpolation = sampler.interpolation == "STEP"          ? Step
                                : sampler.interpolation == "CUBICSPLINE" ? Cubic
                                                                         : Linear;

        // What each number of a value is multiplied by.
        std::vector<float> factors;
        // The factors carry the same signs as ReadPose, so that animated and resting poses agree.
        // Their number is also the width of one value.
        if (from.target_path == "translation") {
            channel.property = Position;
            factors = {-1, 1, 1};
        } else if (from.target_path == "rotation") {
            channel.property = Rotation;
            factors = {1, -1, -1, 1};
        } else if (from.target_path == "scale") {
            channel.property = Scale;
            factors = {1, 1, 1};
        } else if (const int32_t mesh = model.nodes[place].mesh; from.target_path == "weights" && mesh >= 0) {
            channel.property = BlendShapeWeights;
            // One factor for each shape, which is why the node must have its mesh by now. A mesh
            // without shapes leaves the list empty and ends in the error below, as does an unknown
            // target.
            factors.assign(model.meshes[mesh].blendShapes.size(), SkinnedRenderer::kFullWeight);
        }
        if (factors.empty()) throw Error(Format("\"{0}\" has no {1} to animate", channel.path, from.target_path));

        channel.width = static_cast<int32_t>(factors.size());
        // Weights are stored as single numbers, however many shapes there are: 2 keys for 3 shapes
        // make 6 values of width 1.
        channel.values = file.Floats(sampler.output, channel.property == BlendShapeWeights ? 1 : channel.width);
        // A cubic key holds three values, the incoming tangent, the value and the outgoing
        // tangent. A rotation with 4 keys then needs 4 * 4 * 3 = 48 numbers.
        if (channel.values.size() != channel.times.size() * factors.size() * (channel.interpolation == Cubic ? 3 : 1)) {
            throw Error(
                Format("the {0} of \"{1}\" does not have a value for each key", from.target_path, channel.path));
        }
        // Tangents are mirrored and scaled along with the values, since each fills a whole group
        // of factors.
        for (size_t at = 0; at < channel.values.size(); ++at) channel.values[at] *= factors[at % factors.size()];
        return channel;
    }

    // Stands before `places`, since members are initialised in the order of their declaration and
    // the constructor sizes that list by the file's nodes.
    GltfFile file;
    ModelData model;
    /// For each of the file's nodes, its index among the model's; -1 if it is not in the scene.
    std::vector<int32_t> places;
    /// By the file's mesh and skin.
    std::map<std::pair<int, int>, int32_t> meshesRead;
    size_t pixelsRead = 0;
};

}  // namespace

// The reader gets a view of the bytes, which this call's parameter keeps alive until the model is
// complete.
ModelData ModelData::FromGltf(Bytes bytes) {
    return ModelReader(bytes).Run();
}

}  // namespace engine
