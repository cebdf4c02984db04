// One lit, skinned and textured scene, saved as build/<preset>/pictures/scene.png and, at twice the size,
// scene_double.png, for a person to look at.

#include <cmath>

#include "engine/os/screen.h"
#include "engine/render/lighting.h"
#include "engine/render/line_renderer.h"
#include "engine/render/model.h"
#include "engine/scene/asset_source.h"
#include "shapes.h"
#include "support/engine/gltf_builder.h"

namespace engine {
namespace {

// The skin in Tendril lists its joints as nodes 1 to 6 by hand, so a change here needs that list
// changed too.
constexpr int kBones = 6;
constexpr float kBoneLength = 0.7f;

// Hands colorAt the centre of a pixel in the range 0 to 1: with 128 pixels a side, the first one
// is asked at 0.5 / 128.
Bitmap Paint(int32_t side, const std::function<Color(Vec2)>& colorAt) {
    Bitmap picture(side, side);
    for (int32_t y = 0; y < side; ++y) {
        for (int32_t x = 0; x < side; ++x) picture.SetPixel(x, y, colorAt(Vec2(x + 0.5f, y + 0.5f) / side));
    }
    return picture;
}

/// A striped, tapering tube on a chain of bones.
std::string Tendril() {
    // 37 rings make 36 bands, six to a bone. The 25th side lies where the first does but has u = 1
    // instead of 0, so the texture closes without running backwards. The 925 vertices fit 16-bit
    // indices.
    constexpr int kRings = 37;
    constexpr int kSides = 25;
    std::vector<float> positions, normals, uvs, weights, bindPoses;
    std::vector<uint16_t> joints, indices;
    for (int at = 0; at < kRings * kSides; ++at) {
        // The integer division gives the ring and the remainder gives the side, so vertices lie
        // ring after ring from the bottom up.
        const float along = float(at / kSides) / (kRings - 1);
        const float around = float(at % kSides) / (kSides - 1);
        const Vec3 outward(std::sin(around * 2 * Math::Pi), 0.12f, std::cos(around * 2 * Math::Pi));
        // Falls from 0.5 at the bottom to 0 at the tip; halfway up it is about 0.27.
        const float radius = 0.5f * std::sqrt(1 - along) * (1 - along / 2);
        // Puts the full weight of a bone at the middle of its stretch and blends between middles:
        // along 0.25 gives 1.0, all bone 1, and along 0.5 gives 2.5, half bone 2 and half bone 3.
        // The upper limit of 4.999 keeps bone + 1 at 5, the last joint.
        const float bone = Math::Clamp(along * kBones - 0.5f, 0.f, kBones - 1.001f);
        const float share = bone - std::floor(bone);
        positions.insert(positions.end(), {outward.x * radius, along * kBones * kBoneLength, outward.z * radius});
        normals.insert(normals.end(), {outward.x, outward.y, outward.z});
        uvs.insert(uvs.end(), {around, along * 3});
        joints.insert(joints.end(), {uint16_t(bone), uint16_t(bone + 1), 0, 0});
        weights.insert(weights.end(), {1 - share, share, 0, 0});
        // The last ring has no ring above it and the last side no neighbour, so neither starts a
        // quad.
        if (at / kSides + 1 == kRings || at % kSides + 1 == kSides) continue;
        for (int corner : {0, 1, kSides + 1, 0, kSides + 1, kSides}) indices.push_back(uint16_t(at + corner));
    }

    // The numbers for attributes, indices, bind matrices and image follow the order of the Add
    // calls below: positions are 0, the bind matrices 6 and the picture 7. Moving one of those
    // calls means renumbering here.
    testing_support::GltfBuilder file(R"({
        "nodes": [{"mesh": 0, "skin": 0}], "skins": [{"joints": [1, 2, 3, 4, 5, 6], "inverseBindMatrices": 6}],
        "meshes": [{"primitives": [{"indices": 5, "material": 0,
            "attributes": {"POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2, "JOINTS_0": 3, "WEIGHTS_0": 4}}]}],
        "materials": [{"pbrMetallicRoughness": {"baseColorTexture": {"index": 0}, "roughnessFactor": 0.4}}],
        "textures": [{"source": 0}], "images": [{"bufferView": 7, "mimeType": "image/png"}]})");
    for (int bone = 0; bone < kBones; ++bone) {
        Json& node = file.json.Find("nodes")->Append(
            Json::Object({{"name", "Bone"}, {"translation", Json::Array({0, bone == 0 ? 0 : kBoneLength, 0})}}));
        // The mesh is node 0, so a bone is node bone + 1 and its child node bone + 2.
        if (bone + 1 < kBones) node.Set("children", Json::Array({bone + 2}));
        // Column by column, with the translation last. It undoes the resting height of the bone:
        // bone 3 stands at 2.1 and gets -2.1, so an unbent chain leaves the mesh as modelled.
        bindPoses.insert(bindPoses.end(), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -bone * kBoneLength, 0, 1});
    }
    file.AddFloats("VEC3", positions);
    file.AddFloats("VEC3", normals);
    file.AddFloats("VEC2", uvs);
    file.AddShorts("VEC4", joints);
    file.AddFloats("VEC4", weights);
    file.AddShorts("SCALAR", indices);
    file.AddFloats("MAT4", bindPoses);
    // A whole number of stripes in both directions lets the pattern join at the seam and where v,
    // which runs to 3, starts over.
    file.AddView(Paint(128, [](Vec2 at) {
                     return Math::Wrap(at.x * 2 + at.y * 2, 1) < 0.5f ? Color(0.85f, 0.2f, 0.15f)
                                                                      : Color(1, 0.95f, 0.8f);
                 }).EncodePng());
    return file.ToGlb();
}

class ShowcaseTest : public testing_support::RenderFixture {
protected:
    ShowcaseTest() : RenderFixture(1136, 640) {}

    void AddSurroundings() {
        Spawn<Light>()->GetTransform()->SetEulerAngles({40, 45, 0});
        const Ref<Atmosphere> air = Spawn<Atmosphere>();
        air->ambientLight = {0.3f, 0.33f, 0.42f};
        air->fog = true;
        // Fog, horizon and ground share one colour, so the far edge of the lawn melts into the
        // sky.
        air->fogColor = kHaze;
        air->fogStart = 10;
        air->fogEnd = 45;
        air->skyBox = Make<Material>(Shader::Find("Sky/Panorama"));
        air->skyBox->SetColor("_Zenith", {0.1f, 0.3f, 0.75f});
        air->skyBox->SetColor("_Horizon", kHaze);
        air->skyBox->SetColor("_Ground", kHaze);

        const auto check = [](Vec2 at) {
            return (at.x < 0.5f) == (at.y < 0.5f) ? Color::White() : Color(0.8f, 0.8f, 0.8f);
        };
        const Ref<Material> lawn = Plain({0.4f, 0.65f, 0.3f}, "Lit/Basic");
        lawn->SetMainTexture(Make<PixelTexture>(Paint(128, check), true));
        lawn->MainTexture()->wrap = TextureWrap::Repeat;
        // The lawn is 100 units wide, so a repeat covers 2 units and a square of the check 1 unit.
        // This relies on the Repeat wrap set above.
        lawn->SetTextureScale("_MainTex", {50, 50});
        Panel({-50, -50, 100, 100}, lawn)->GetTransform()->SetEulerAngles({90, 0, 0});

        const Ref<MeshRenderer> crate = Panel({3.4f, 0, 1.4f, 1.4f}, Plain({0.8f, 0.55f, 0.3f}, "Lit/Basic"), -1);
        crate->mesh = Mesh::Cube();
        // Panel leaves a depth of 1, so all three sides are set again. The centre lies at height
        // 0.7, which stands the crate on the lawn.
        crate->GetTransform()->SetLocalScale(Vec3::One() * 1.4f);
        crate->GetTransform()->SetEulerAngles({0, 50, 0});
    }

    /// Answers with its last bone.
    Ref<Transform> AddTendril(Vec3 position, float bend) {
        // The file must have been written to the content before this call.
        const Ref<SceneObject> root = Content()->Load<Model>("tendril.glb")->Instantiate();
        root->GetTransform()->SetPosition(position);
        Ref<Transform> bone = root->GetTransform()->FindChild("Bone");
        // A child turns relative to its parent, so the bend adds up along the five joints: 30
        // degrees leaves the last bone turned by 150.
        for (; bone->ChildCount() > 0; bone = bone->Child(0)) bone->Child(0)->SetLocalEulerAngles({0, 0, bend});
        return bone;
    }

    void AddRingAndArc() {
        WriteContent("ring.png", AsText(Paint(64, [](Vec2 at) {
                                            const float off = std::abs(Vec2::Distance(at, {0.5f, 0.5f}) - 0.36f);
                                            // Opaque up to 0.064 from the circle and gone at 0.08.
                                            // That fall takes 1/64, one pixel of this picture,
                                            // which gives a soft edge.
                                            const float alpha = Math::Clamp01((0.08f - off) * 64);
                                            return alpha > 0 ? Color(1, 0.85f, 0.2f, alpha) : Color::Clear();
                                        }).EncodePng()));
        const Ref<SpriteRenderer> ring = Spawn<SpriteRenderer>();
        ring->sprite = Content()->Load<Sprite>("ring.png");
        ring->GetTransform()->SetPosition({4.1f, 2.6f, -1});
        ring->GetTransform()->SetLocalScale(Vec3::One() * 2.4f);

        const Ref<LineRenderer> arc = Spawn<LineRenderer>();
        // 1/32 has an exact binary form, so t lands on 1 and the arc gets 33 points, the last at
        // the centre of the ring in x and y.
        for (float t = 0; t <= 1; t += 1 / 32.f)
            arc->points.emplace_back(-5 + 9.1f * t, 2.6f * t + 10 * t * (1 - t), -1.5f);
        arc->startWidth = 0.02f;
        arc->endWidth = 0.16f;
        arc->startColor = {1, 1, 1, 0};
        arc->endColor = {0.4f, 1, 1};
    }

    static constexpr Color kHaze{0.78f, 0.85f, 0.93f};
};

TEST_F(ShowcaseTest, LitSkinnedTexturedScene) {
    const Ref<Camera> camera = Spawn<Camera>();
    camera->fieldOfView = 45;
    camera->GetTransform()->SetPosition({0, 3, -9.5f});
    camera->GetTransform()->LookAt({0, 2, 0});
    Graphics::SetMultisampling(4);
    WriteContent("tendril.glb", Tendril());
    AddSurroundings();
    AddRingAndArc();
    const Ref<Transform> curled = AddTendril({-2, 0, -1}, 30);
    AddTendril({0.6f, 0, 0}, -14);
    AddTendril({-1.5f, 0, 18}, 8);
    for (const int32_t scale : {1, 2}) {
        SCOPED_TRACE(scale);
        Screen::SetResolution(1136 * scale, 640 * scale, false);
        Step();
        SavePicture(scale == 1 ? "scene" : "scene_double");

        const Bitmap picture = ScreenPixels();
        ASSERT_EQ(picture.Width(), 1136 * scale);
        // Already in pixels of the present resolution, so it is not multiplied by the scale as the
        // fixed points below are.
        const Vec3 tip = camera->WorldToScreen(curled->Position());
        const Color stripe = picture.Pixel(int32_t(tip.x), int32_t(tip.y));
        // Both stripe colours have more red than green, while haze and lawn have more green than
        // red. A mesh left in its resting pose would show the background here.
        EXPECT_GT(stripe.r, stripe.g - 0.02f) << "the mesh has followed its bones";
        // Rows count from the bottom: 630 of 640 is sky and 10 is lawn.
        const Color sky = picture.Pixel(568 * scale, 630 * scale), lawn = picture.Pixel(568 * scale, 10 * scale);
        EXPECT_GT(sky.b, sky.r + 0.2f) << "sky";
        EXPECT_GT(lawn.g, lawn.b + 0.2f) << "lawn";
        // The same count is expected at both sizes, as the scale changes the pixels and not what
        // is drawn.
        EXPECT_EQ(Graphics::Statistics().drawCalls, 9);
    }
}

}  // namespace
}  // namespace engine
