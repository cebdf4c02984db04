/*
 * Takes a model with a skin, a blend shape and two animations from file to screen. The model is
 * built in memory as glTF and written to content; its clips are loaded by file name and animation
 * name and played by a ClipPlayer on an instance of the model. One test compares pixels of stalks
 * at different times, the other loops a model's clip through a clip file that refers to it.
 */
#include <cmath>

#include "engine/animation/clip_player.h"
#include "engine/render/model.h"
#include "engine/render/skinned_renderer.h"
#include "engine/scene/asset_source.h"
#include "support/engine/gltf_builder.h"
#include "support/engine/render_fixture.h"

namespace engine {
namespace {

using testing_support::GltfBuilder;
using testing_support::IsColor;

/// A tapering stalk, 120 high, on bones at the heights 0, 40 and 80. "Bend" turns the upper two by 45 degrees each,
/// towards -x in the file, and "Swell" doubles its width.
GltfBuilder Stalk() {
    // Accessors are named here by number, in the order of the Add calls below: 0 is the positions
    // and 8 the blend weights. Adding, dropping or moving a call means renumbering them. The
    // joints in the vertices count within the skin's list, so 0 is node 1, the foot.
    GltfBuilder file(R"({
        "nodes": [{"name": "Skin", "mesh": 0, "skin": 0}, {"name": "Foot", "children": [2]},
                  {"name": "Waist", "translation": [0, 40, 0], "children": [3]}, {"name": "Neck", "translation": [0, 40, 0]}],
        "skins": [{"joints": [1, 2, 3], "inverseBindMatrices": 5}],
        "meshes": [{"primitives": [{"indices": 1, "material": 0, "targets": [{"POSITION": 4}],
                                    "attributes": {"POSITION": 0, "JOINTS_0": 2, "WEIGHTS_0": 3}}]}],
        "materials": [{"doubleSided": true, "pbrMetallicRoughness": {"baseColorFactor": [0, 1, 0, 1]},
                       "extensions": {"KHR_materials_unlit": {}}}],
        "animations": [
            {"name": "Bend", "samplers": [{"input": 6, "output": 7}], "channels": [
                {"sampler": 0, "target": {"node": 2, "path": "rotation"}},
                {"sampler": 0, "target": {"node": 3, "path": "rotation"}}]},
            {"name": "Swell", "samplers": [{"input": 6, "output": 8, "interpolation": "CUBICSPLINE"}],
             "channels": [{"sampler": 0, "target": {"node": 0, "path": "weights"}}]}]})");

    constexpr uint16_t kRows = 25;
    std::vector<float> positions, weights, swelling;
    std::vector<uint16_t> indices, joints;
    for (uint16_t row = 0; row < kRows; ++row) {
        const float y = 5.f * row;
        // Each bone takes over around its own height, from 25 to 55 for the waist at 40. The two
        // ranges don't overlap, so at most two bones share a vertex and the weights add up to 1:
        // at height 40 they are 0.5, 0.5 and 0.
        const float waist = Math::InverseLerp(25, 55, y);
        const float neck = Math::InverseLerp(65, 95, y);
        // Half the width is 12 at the foot and 12 - 120 / 15 = 4 at the tip. The left corner comes
        // first, which the indices rely on.
        for (const float x : {y / 15 - 12, 12 - y / 15}) {
            positions.insert(positions.end(), {x, y, 0});
            swelling.insert(swelling.end(), {x, 0, 0});
            joints.insert(joints.end(), {0, 1, 2, 0});
            weights.insert(weights.end(), {1 - waist, waist - neck, neck, 0});
        }
        if (row == 0) continue;
        // Two triangles join this row to the one below, counted from this row's left corner. Row 1
        // gives 0, 1, 3 and 0, 3, 2.
        for (const int corner : {-2, -1, 1, -2, 1, 0}) indices.push_back(2 * row + corner);
    }
    file.AddFloats("VEC3", positions);
    file.AddShorts("SCALAR", indices);
    file.AddShorts("VEC4", joints);
    file.AddFloats("VEC4", weights);
    file.AddFloats("VEC3", swelling);
    std::vector<float> bindPoses;
    for (const float y : {0, 40, 80}) {
        // An inverse bind matrix takes a vertex from the model into its bone's space, here
        // straight down by the bone's height.
        const Mat4 toBone = Mat4::FromTranslation({0, -y, 0});
        bindPoses.insert(bindPoses.end(), toBone.Data(), toBone.Data() + 16);
    }
    file.AddFloats("MAT4", bindPoses);
    file.AddFloats("SCALAR", {0, 1});
    // A quaternion holds half the angle, so an eighth of Pi turns by 45 degrees about z.
    file.AddFloats("VEC4", {0, 0, 0, 1, 0, 0, std::sin(Math::Pi / 8), std::cos(Math::Pi / 8)});
    // A cubic spline stores slope in, value and slope out for each key, so this runs from 0 to 1
    // with flat ends.
    file.AddFloats("SCALAR", {0, 0, 0, 0, 1, 0});
    return file;
}

class ModelClipTest : public testing_support::RenderFixture {
protected:
    ModelClipTest() : RenderFixture(480, 160) { WriteContent("stalk.glb", Stalk().ToGlb()); }

    Ref<ClipPlayer> Plant(float x, std::string_view clip) {
        const Ref<SceneObject> stalk = Content()->Load<Model>("stalk.glb")->Instantiate();
        stalk->GetTransform()->SetPosition({x, 10, 0});
        const Ref<ClipPlayer> player = stalk->AddComponent<ClipPlayer>();
        player->clip = Content()->Load<AnimationClip>(clip);
        player->Play();
        return player;
    }
};

TEST_F(ModelClipTest, AModelsClipsBendItsSkinAndWeighItsShapes) {
    // With four frames to a second, the order of planting sets the ages at the picture: the stalk
    // at 260 has played for 1 second, the one at 140 for 0.5 and the swelling one for 0.25. The
    // one at 40 is stopped and stays upright.
    SetFrameTime(0.25);
    MakePixelCamera();
    Plant(260, "stalk.glb#Bend");
    Step(2);
    Plant(140, "stalk.glb#Bend");
    Step();
    const Ref<ClipPlayer> swelling = Plant(420, "stalk.glb#Swell");
    Plant(40, "stalk.glb#Bend")->Stop();
    Step();
    SavePicture("animated_model");

    EXPECT_TRUE(IsColor(ScreenPixel(40, 120), Color::Green()));
    EXPECT_TRUE(IsColor(ScreenPixel(260, 120), Color::Black()));
    // The neck is 40 along a 45 degree slope from the waist, at about x 28 and y 78, and the last
    // 40 run level from there. The bend goes to +x on screen because loading mirrors the file's x.
    EXPECT_TRUE(IsColor(ScreenPixel(260 + 60, 78), Color::Green())) << "its tip lies level";
    EXPECT_TRUE(IsColor(ScreenPixel(140 + 36, 108), Color::Green())) << "half way there";
    // A quarter of the way along the flat-ended curve is 3/16 - 2/64 = 0.15625, held as a
    // percentage.
    EXPECT_FLOAT_EQ(swelling->GetComponentInChildren<SkinnedRenderer>()->GetBlendShapeWeight(0), 15.625f);
}

TEST_F(ModelClipTest, AClipFileMakesAModelsClipLoop) {
    WriteContent("sway.clip.json", R"({"from": "stalk.glb#Bend", "wrap": "Loop"})");
    const Ref<ClipPlayer> player = Plant(0, "sway.clip.json");
    // 2.5 is the middle of the third round, so half of 45 degrees, with the sign turned by the
    // mirrored x. Without the loop the clip would have ended at 1.
    player->Advance(2.5f);
    EXPECT_TRUE(player->IsPlaying("sway"));
    EXPECT_TRUE(
        Quat::Near(player->GetTransform()->FindChild("Foot/Waist")->LocalRotation(), Quat::FromEuler(0, 0, -22.5f)));
}

}  // namespace
}  // namespace engine
