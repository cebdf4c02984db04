/*
 * Builds glTF files in memory, loads them through the content source and checks the resulting
 * pixels, meshes, animations and errors. Most tests start from the same small skinned sign, and
 * some edit its JSON or add data before Load writes it out. The engine's space mirrors the file's
 * x axis, so expected positions and rotations change sign on the way in, while a half turn makes
 * the picture match the file again. Screen units are pixels with y upwards, as set up by the pixel
 * camera.
 */
#include "engine/render/model.h"

#include "engine/object/strings.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_renderer.h"
#include "engine/scene/asset_source.h"
#include "engine/scene/templates/instantiate.h"
#include "shapes.h"
#include "support/engine/gltf_builder.h"

namespace engine {
namespace {

using testing_support::GltfBuilder;

/// A sign of 20 x 40 that stands on the origin, left of it and facing +z. Its upper edge follows the bone "Tip", and
/// its blend shape moves the left edge 20 further.
GltfBuilder Sign() {
    // The JSON refers to data by number, so the order of the Add calls below matters: they make
    // accessors 0 to 9, and the picture becomes buffer view 10. Data that a test adds later comes
    // after these.
    GltfBuilder file(R"({
        "nodes": [{"name": "Board", "mesh": 0, "skin": 0}, {"name": "Base", "children": [2]},
                  {"name": "Tip", "translation": [-10, 20, 0]}],
        "skins": [{"joints": [1, 2], "inverseBindMatrices": 5}],
        "meshes": [{"name": "Face", "extras": {"targetNames": ["Wide"]}, "primitives": [{"indices": 1, "material": 0,
            "attributes": {"POSITION": 0, "TEXCOORD_0": 2, "JOINTS_0": 3, "WEIGHTS_0": 4}, "targets": [{"POSITION": 6}]}]}],
        "materials": [{"name": "Paint", "pbrMetallicRoughness": {"baseColorTexture": {"index": 0}},
                       "extensions": {"KHR_materials_unlit": {}}}],
        "textures": [{"source": 0, "sampler": 0}], "samplers": [{"magFilter": 9728}],
        "images": [{"bufferView": 10, "mimeType": "image/png"}],
        "animations": [{"name": "Nod", "samplers": [{"input": 7, "output": 8}, {"input": 7, "output": 9, "interpolation": "STEP"}],
            "channels": [{"sampler": 0, "target": {"node": 2, "path": "rotation"}},
                         {"sampler": 1, "target": {"node": 0, "path": "weights"}}]}]})");
    file.AddFloats("VEC3", {-20, 0, 0, 0, 0, 0, 0, 40, 0, -20, 40, 0});
    file.AddShorts("SCALAR", {0, 1, 2, 0, 2, 3});
    file.AddFloats("VEC2", {0, 1, 1, 1, 1, 0, 0, 0});
    file.AddShorts("VEC4", {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0});
    // The last vertex has a weight of 2 instead of 1. It stays in its corner only if the weights
    // are scaled to a sum of 1.
    file.AddFloats("VEC4", {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0});
    // Base's matrix is the identity. Tip's moves by (10, -20, 0), which undoes its rest position
    // of (-10, 20, 0), so the unposed sign keeps the shape of its vertices.
    file.AddFloats("MAT4", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0,  0,   0, 1,  //
                            1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, -20, 0, 1});
    file.AddFloats("VEC3", {-20, 0, 0, 0, 0, 0, 0, 0, 0, -20, 0, 0});
    file.AddFloats("SCALAR", {0, 1.5f});
    file.AddFloats("VEC4", {0, 0, 0, 1, 0, 0, 0.6f, 0.8f});
    file.AddFloats("SCALAR", {0, 0.5f});
    file.AddView(Quadrants()->EncodePng());
    return file;
}

class ModelTest : public testing_support::RenderFixture {
protected:
    Ref<Model> Load(const GltfBuilder& file) {
        // The counter starts again with each test, so the first file is models/sign0.glb, a path
        // that some tests load again by name. A refused file gives null.
        const std::string path = Format("models/sign{0}.glb", files++);
        WriteContent(path, file.ToGlb());
        return Content()->Load<Model>(path);
    }

    /// Turned to the camera, so that it shows as in its file, with its origin at (80, 10).
    Ref<SkinnedRenderer> Show(Ref<SceneObject> sign) {
        // The file's x of -20 is 20 in the engine, and the half turn brings it to pixel 80 - 20 =
        // 60. At rest the sign thus covers x from 60 to 80 and y from 10 to 50.
        sign->GetTransform()->SetPosition({80, 10, 0});
        sign->GetTransform()->SetEulerAngles({0, 180, 0});
        return sign->GetComponentInChildren<SkinnedRenderer>();
    }

    Ref<Camera> camera = MakePixelCamera();
    int files = 0;
};

TEST_F(ModelTest, LooksAsItDoesInItsFile) {
    Ref<SkinnedRenderer> sign = Show(Load(Sign())->Instantiate());
    Step();
    EXPECT_TRUE(IsColor(ScreenPixel(65, 20), Color::Red()));
    EXPECT_TRUE(IsColor(ScreenPixel(75, 20), Color::Green()));
    EXPECT_TRUE(IsColor(ScreenPixel(65, 40), Color::Blue()));
    // The file holds no normals, so this one is worked out from the triangles and must still face
    // forward after the mirroring.
    EXPECT_EQ(sign->mesh->Vertices()[0].normal, Vec3::Forward());
    EXPECT_EQ(sign->mesh->BlendShapeIndex("Wide"), 0);
}

TEST_F(ModelTest, CopyOfItsTemplateFollowsItsOwnBonesAndBlendShapes) {
    Load(Sign());
    const Ref<SceneObject> copy = Instantiate(Content()->Load<SceneObject>("models/sign0.glb"));
    const Ref<SkinnedRenderer> sign = Show(copy);
    // Raises the upper edge from 50 to 90. The weight is in percent and may pass 100: 150 moves
    // the left edge by 1.5 * 20 = 30, from 60 to 30.
    copy->FindChild("Base/Tip")->GetTransform()->Translate({0, 40, 0});
    sign->SetBlendShapeWeight(0, 150);
    Step();
    EXPECT_TRUE(IsColor(ScreenPixel(35, 85), Color::Blue()));
    EXPECT_LT(Vec3::Distance(sign->WorldBounds().Min(), {30, 10, 0}), 1e-3);
    EXPECT_LT(Vec3::Distance(sign->WorldBounds().Max(), {80, 90, 0}), 1e-3);

    sign->SetBlendShapeWeight(0, 50);
    // The mesh has only shape 0, so this logs an error and leaves the weight of 50 as it was.
    sign->SetBlendShapeWeight(1, 50);
    EXPECT_TRUE(TakeError("no blend shape 1"));
    // Without its bone the upper edge falls back from 90 to 50, while the blend shape still holds
    // the left edge at 80 - 20 - 10 = 50.
    copy->FindChild("Base/Tip")->DestroyNow();
    Step();
    EXPECT_TRUE(IsColor(ScreenPixel(55, 45), Color::Blue()));
    EXPECT_TRUE(IsColor(ScreenPixel(45, 45), Color::Black()));
    EXPECT_TRUE(IsColor(ScreenPixel(55, 55), Color::Black()));
}

TEST_F(ModelTest, BakedPoseCarriesTheScaleAndDrawsTheSamePicture) {
    const Ref<SceneObject> root = Load(Sign())->Instantiate();
    const Ref<SkinnedRenderer> sign = Show(root);
    root->FindChild("Base/Tip")->GetTransform()->SetLocalEulerAngles({0, 0, 25});
    sign->SetBlendShapeWeight(0, 30);
    const Ref<Mesh> baked = Make<Mesh>();

    for (Vec3 scale : {Vec3(1.5f, 1.5f, 1.5f), Vec3(-1, 2, 1)}) {
        root->GetTransform()->SetLocalScale(scale);
        sign->SetEnabled(true);
        Step();
        const Bitmap skinned = ScreenPixels();
        sign->Bake(baked);
        // Hidden for the second picture, or the skinned sign would cover for a wrong baked one.
        // The next round enables it again.
        sign->SetEnabled(false);
        const Ref<Transform> at = sign->GetTransform();
        // Drawn at scale one, so the pictures match only if the scale is already in the baked
        // vertices. The second scale has a negative x, which also tests that the faces keep their
        // front.
        Graphics::DrawMesh(baked, Mat4::Compose(at->Position(), at->Rotation(), Vec3::One()), sign->SharedMaterial());
        Step();
        const Bitmap rigid = ScreenPixels();

        int lit = 0;
        int different = 0;
        for (int32_t pixel = 0; pixel < 128 * 96; ++pixel) {
            lit += skinned.Pixel(pixel % 128, pixel / 128) != Color::Black();
            different += skinned.Pixel(pixel % 128, pixel / 128) != rigid.Pixel(pixel % 128, pixel / 128);
        }
        // Two black pictures would be equal too, so the sign must really be there. A few pixels
        // along the edges may differ.
        EXPECT_GT(lit, 1000);
        EXPECT_LT(different, 20);
    }
}

TEST_F(ModelTest, AnimationsAreKeptInTheEnginesSpace) {
    GltfBuilder file = Sign();
    // Becomes accessor 10, which the new sampler names as its output. That sampler is number 2,
    // and both channels added below share it.
    file.AddFloats("VEC3", {1, 2, 3, 4, 5, 6});
    Json& animation = file.json.Find("animations")->Items()[0];
    animation.Find("samplers")->Append(Json::Parse(R"({"input": 7, "output": 10})"));
    for (const char* path : {"translation", "scale"}) {
        animation.Find("channels")
            ->Append(Json::Parse(Format(R"({{"sampler": 2, "target": {{"node": 2, "path": "{0}"}}}})", path)));
    }
    const Ref<Model> model = Load(file);
    const ModelAnimation& nod = model->Animations().at(0);
    EXPECT_EQ(nod.name, "Nod");
    EXPECT_EQ(nod.duration, 1.5f);
    EXPECT_EQ(nod.channels.at(0).path, "Base/Tip");
    // Mirroring x turns the sign of a rotation's y and z, so 0.6 becomes -0.6. Below, positions
    // change the sign of x only, scales stay as they are, and the blend weight of 0.5 becomes 50
    // percent.
    EXPECT_EQ(nod.channels.at(0).values, (std::vector<float>{0, 0, 0, 1, 0, 0, -0.6f, 0.8f}));
    EXPECT_EQ(nod.channels.at(1).interpolation, ModelChannel::Interpolation::Step);
    EXPECT_EQ(nod.channels.at(1).values, (std::vector<float>{0, 50}));
    EXPECT_EQ(nod.channels.at(2).property, ModelChannel::Property::Position);
    EXPECT_EQ(nod.channels.at(2).values, (std::vector<float>{-1, 2, 3, -4, 5, 6}));
    EXPECT_EQ(nod.channels.at(3).property, ModelChannel::Property::Scale);
    EXPECT_EQ(nod.channels.at(3).values, (std::vector<float>{1, 2, 3, 4, 5, 6}));
}

TEST_F(ModelTest, ReadsSparseDataMatricesAndPicturesBesideIt) {
    WriteContent("art/four up.png", AsText(Quadrants()->EncodePng()));
    GltfBuilder file = Sign();
    // These two are buffer views 11 and 12: the index of the one vertex to replace, and its value.
    file.AddShorts("SCALAR", {3});
    file.AddFloats("VEC3", {1, 2, 3});
    // With no buffer view of its own, the accessor starts as four zero vectors, and the sparse
    // part fills in only vertex 3.
    file.json.Find("accessors")->Items()[6] = Json::Parse(R"({"type": "VEC3", "componentType": 5126, "count": 4,
        "sparse": {"count": 1, "indices": {"bufferView": 11, "componentType": 5123}, "values": {"bufferView": 12}}})");
    // The path is relative to the model's folder and has its %20 decoded, so it leads to the very
    // texture that loads as "art/four up.png".
    file.json.Set("images", Json::Parse(R"([{"uri": "../art/four%20up.png"}])"));
    file.json.Find("nodes")->Append(
        Json::Parse(R"({"name": "Base", "matrix": [0,0,-2,0, 0,2,0,0, 2,0,0,0, 5,6,7,1]})"));

    const Ref<SceneObject> root = Load(file)->Instantiate();
    const Ref<SkinnedRenderer> sign = Show(root);
    EXPECT_EQ(sign->mesh->BlendShapes()[0].positions, (std::vector<Vec3>{{}, {}, {}, {-1, 2, 3}}));
    EXPECT_EQ(sign->SharedMaterial()->MainTexture(), Content()->Load<Texture>("art/four up.png"));
    const Ref<Transform> twin = root->FindChild("Base_3")->GetTransform();
    EXPECT_EQ(twin->LocalPosition(), Vec3(-5, 6, 7));
    EXPECT_TRUE(Quat::Near(twin->LocalRotation(), Quat::FromEuler(0, -90, 0)));
}

TEST_F(ModelTest, IsUnloadedOnlyOnceNoInstanceUsesIt) {
    Ref<SceneObject> instance = Load(Sign())->Instantiate();
    const Weak<Mesh> mesh = Content()->Load<Mesh>("models/sign0.glb#Face");
    AssetSource::UnloadUnreferenced();
    EXPECT_TRUE(mesh);
    // Clears the variable as well as destroying the object, so that no reference from here keeps
    // the mesh loaded.
    std::exchange(instance, nullptr)->DestroyNow();
    AssetSource::UnloadUnreferenced();
    EXPECT_FALSE(mesh);
}

TEST_F(ModelTest, RigidMeshesCutOutOrBlendAndABrokenPictureShowsAsThePlaceholder) {
    GltfBuilder file(R"({
        "nodes": [{"name": "Cut", "mesh": 0}, {"name": "Half", "mesh": 1}, {"name": "Broken", "mesh": 2}],
        "meshes": [{"primitives": [{"indices": 1, "material": 0, "attributes": {"POSITION": 0, "TEXCOORD_0": 2}}]},
                   {"primitives": [{"indices": 1, "material": 1, "attributes": {"POSITION": 0, "TEXCOORD_0": 2}}]},
                   {"primitives": [{"indices": 1, "material": 2, "attributes": {"POSITION": 0, "TEXCOORD_0": 2}}]}],
        "materials": [
            {"alphaMode": "MASK", "alphaCutoff": 0.5, "pbrMetallicRoughness": {"baseColorFactor": [0, 1, 0, 0.4]},
             "extensions": {"KHR_materials_unlit": {}}},
            {"alphaMode": "BLEND", "pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 0.5]},
             "extensions": {"KHR_materials_unlit": {}}},
            {"pbrMetallicRoughness": {"baseColorTexture": {"index": 0}}, "extensions": {"KHR_materials_unlit": {}}}],
        "textures": [{"source": 0}], "images": [{"name": "Smudge", "bufferView": 3, "mimeType": "image/png"}]})");
    file.AddFloats("VEC3", {-20, 0, 0, 0, 0, 0, 0, 40, 0, -20, 40, 0});
    file.AddShorts("SCALAR", {0, 1, 2, 0, 2, 3});
    file.AddFloats("VEC2", {0, 1, 1, 1, 1, 0, 0, 0});
    // Becomes buffer view 3, which the image names. The model must load all the same, with the
    // error logged and the placeholder in place of the picture.
    file.AddView(std::string_view("not a picture"));
    const Ref<SceneObject> model = Load(file)->Instantiate();
    EXPECT_TRUE(TakeError("\"Smudge\" in \"models/sign0.glb\""));

    camera->backgroundColor = Color::Blue();
    // Each sign reaches 20 to the left of its x, so the pixels below lie in the middle of each.
    // Cut's alpha of 0.4 is under its cutoff of 0.5, so the blue background shows; Half mixes red
    // and blue evenly.
    for (const auto& [name, x] : {std::pair{"Cut", 30.f}, {"Half", 60.f}, {"Broken", 90.f}}) {
        const Ref<Transform> node = model->FindChild(name)->GetTransform();
        ASSERT_TRUE(node->GetComponent<MeshRenderer>()) << name;
        node->SetPosition({x, 10, 0});
        node->SetEulerAngles({0, 180, 0});
    }
    Step();
    EXPECT_TRUE(IsColor(ScreenPixel(20, 30), Color::Blue())) << "cut out";
    EXPECT_TRUE(IsColor(ScreenPixel(50, 30), {0.5f, 0, 0.5f}, 0.02f)) << "blended";
    EXPECT_TRUE(IsColor(ScreenPixel(80, 30), kMagenta)) << "placeholder";
}

TEST_F(ModelTest, BrokenFilesAreRefusedWithTheReason) {
    // Each row gives text to find in the sign's JSON, its replacement and part of the expected
    // error. The text must match the compact output of ToString exactly; if it did not, the file
    // would stay sound, load, and fail the test.
    const std::array<const char*, 3> cases[] = {
        {R"("count":4,"type":"VEC3")", R"("count":400,"type":"VEC3")", "outside buffer view"},
        {R"("count":4,"type":"VEC3")", R"("count":3,"type":"VEC3")", "one value for each vertex"},
        {R"("count":4,"type":"VEC3")", R"("count":4000000000,"type":"VEC3")", "too much data"},
        {R"("byteOffset":48,)", R"("byteOffset":480000,)", "outside its buffer"},
        {R"("POSITION":0)", R"("POSITION":99)", "no accessor 99"},
        {R"("children":[2])", R"("children":[2,2])", "in the tree twice"},
        {R"("joints":[1,2])", R"("joints":[1])", "a bone that its skin lacks"},
        {R"("material":0)", R"("material":1)", "no material 1"},
        {R"("output":8)", R"("output":4)", "a value for each key"},
        {R"("asset")", R"("extensionsRequired":["EXT_other"],"asset")", "EXT_other"}};
    for (const auto& [sound, broken, complaint] : cases) {
        GltfBuilder file = Sign();
        file.json = Json::Parse(Strings::Replace(file.json.ToString(), sound, broken));
        EXPECT_FALSE(Load(file));
        EXPECT_TRUE(TakeError(complaint));
    }
    // Written directly, since Load makes only binary files. The buffer names an absolute path on
    // the disk, which must be refused with null and an error.
    WriteContent("outside.gltf",
                 R"({"asset": {"version": "2.0"}, "buffers": [{"uri": "/etc/passwd", "byteLength": 4}]})");
    EXPECT_FALSE(Content()->Load("outside.gltf"));
    EXPECT_TRUE(TakeError("inside the file"));
}

}  // namespace
}  // namespace engine
