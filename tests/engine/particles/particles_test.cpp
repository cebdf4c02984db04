/*
 * Builds particle systems and trails from JSON or in code, advances them by hand with Simulate or
 * by whole frames, and compares counts, positions and pixels with values worked out beforehand.
 * MakeSystem hands out effects that have read their fields before they start. Tests of numbers use
 * the plain engine fixture, while tests of pictures draw to a 480 by 320 screen on which one world
 * unit is one pixel.
 */
#include <cmath>
#include <limits>

#include "engine/fields/json_fields.h"
#include "engine/particles/particle_renderer.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/trail_renderer.h"
#include "engine/scene/asset_source.h"
#include "engine/scene/templates/instantiate.h"
#include "engine/scene/transform.h"
#include "support/engine/render_fixture.h"

namespace engine {
namespace {

using namespace testing_support;

/// A system that has yet to start, with a renderer.
Ref<ParticleSystem> MakeSystem(std::string_view fields, Ref<SceneObject> parent = nullptr) {
    const Ref<SceneObject> object = SceneObject::Create("Effect", parent);
    // The object stays inactive while its components are added and filled, so the system first
    // wakes with the fields it was given and not with defaults that a prewarm or a burst at time
    // zero would already have used.
    object->SetActive(false);
    const Ref<ParticleSystem> system = object->AddComponent<ParticleSystem>();
    object->AddComponent<ParticleRenderer>();
    ReadJson(Json::Parse(fields), FieldValue::Of(*system));
    object->SetActive(true);
    return system;
}

using ParticleTest = EngineFixture;

TEST_F(ParticleTest, EmitsTheSameNumberWhateverTheStep) {
    struct Case {
        const char* fields;
        int countAfterTwoSeconds;
    };
    for (const auto& [fields, count] : {
             // A rate of 16 gives 32 in two seconds, 8 after a delay of 1.5, and 64 at double
             // speed; a prewarmed cycle of one second adds 16 to the 32. Bursts read as time,
             // count, cycles and interval: three at the start of each half-second loop fall at 0,
             // 0.5, 1 and 1.5, which makes 12, as the end of the run is not counted. Two at 0.1,
             // 0.35, 0.6 and 0.85 make 8, because the other five cycles lie past the duration.
             Case{R"({"emission": [16]})", 32},
             Case{R"({"emission": [16], "maxParticles": 5})", 5},
             Case{R"({"emission": [16], "delay": 1.5})", 8},
             Case{R"({"emission": [16], "speed": 2})", 64},
             Case{R"({"emission": [16], "duration": 0.5, "loop": false})", 8},
             Case{R"({"emission": [16], "duration": 1, "prewarm": true})", 48},
             Case{R"({"emission": [0, 0, [[0, 3]]], "duration": 0.5})", 12},
             Case{R"({"emission": [0, 0, [[0.1, 2, 9, 0.25]]], "duration": 1, "loop": false})", 8},
             Case{R"({"emission": [0, 0, [[0, 3]]], "duration": 0, "loop": false})", 3},
         }) {
        for (const int steps : {1, 8, 128}) {
            const Ref<ParticleSystem> system = MakeSystem(fields);
            // Longer than the longest run, which is four seconds at double speed, so no particle
            // dies and the count equals the number emitted.
            system->SetStartLifetime(10);
            system->Simulate(0, true);
            // The step counts are powers of two, so the steps add up to two seconds without
            // rounding and a burst on a loop's edge falls on the same side each time.
            for (int step = 0; step < steps; ++step) system->Simulate(2.f / steps);
            EXPECT_EQ(system->ParticleCount(), count) << fields << " in " << steps;
        }
    }
}

TEST_F(ParticleTest, FliesByItsForcesAndDiesOfAge) {
    const Ref<ParticleSystem> system = MakeSystem(R"({"loop": false, "duration": 0.5, "emission": [0, 0, [[0, 1]]],
        "shape": {"angle": 0}, "start": {"lifetime": [1.25], "speed": [3], "spin": [90]},
        "forces": {"gravity": [0, -10, 0], "drift": [2, 0, 0]}})");
    StepSeconds(1);
    ASSERT_EQ(system->ParticleCount(), 1);
    // After one second drift gives x = 2, gravity gives y = -10 / 2 = -5, and the launch speed
    // along forward gives z = 3. The exact parabola is expected, whatever the length of a frame.
    EXPECT_LT(Vec3::Distance(system->Particles()[0].position, {2, -5, 3}), 1e-3f);
    EXPECT_FLOAT_EQ(system->Particles()[0].rotation, 90);
    // Emission ended at 0.5 seconds, yet the system counts as playing while its last particle
    // lives. That one dies at 1.25 seconds, which the next step reaches.
    EXPECT_TRUE(system->IsStopped() && system->IsPlaying());
    StepSeconds(0.25);
    EXPECT_FALSE(system->IsAlive());
}

TEST_F(ParticleTest, ShapesKeepWithinTheirMeasures) {
    using Holds = bool (*)(ParticleLaunch);
    // Each shape comes with a condition that every launch from it must meet. The checks allow a
    // little more than the shape's own limits to absorb rounding: a sphere of radius 2 and
    // thickness 0.25 launches from 1.5 to 2 units out, that is 1.75 give or take 0.25. An arc of
    // 80 degrees keeps x above zero, since the cosine stays positive below 90.
    const std::pair<EmitterShape, Holds> cases[] = {
        {{.kind = EmitterKind::Cone, .radius = 2, .angle = 30},
         [](ParticleLaunch at) {
             return at.position.Length() <= 2 && Vec3::Angle(at.direction, Vec3::Forward()) < 30.1f;
         }},
        {{.kind = EmitterKind::Sphere, .radius = 2, .thickness = 0.25f},
         [](ParticleLaunch at) { return std::abs(Vec3::Dot(at.position, at.direction) - 1.75f) < 0.251f; }},
        {{.kind = EmitterKind::Hemisphere, .radius = 2}, [](ParticleLaunch at) { return at.direction.z >= 0; }},
        {{.kind = EmitterKind::Circle, .radius = 2, .arc = 80},
         [](ParticleLaunch at) { return at.position.x > 0 && at.position.y >= 0 && at.position.z == 0; }},
        {{.kind = EmitterKind::Box, .size = {4, 0, 0}},
         [](ParticleLaunch at) { return std::abs(at.position.x) <= 2 && at.position.y == 0; }},
    };
    for (const auto& [shape, holds] : cases) {
        for (int pick = 0; pick < 100; ++pick) ASSERT_TRUE(holds(shape.Pick(Random::Shared()))) << int(shape.kind);
    }
}

TEST_F(ParticleTest, SeedRepeatsARun) {
    const Ref<ParticleSystem> system = MakeSystem(R"({"seed": 7, "start": {"speed": [1, 5]}})");
    const auto run = [&] {
        // The second argument restarts the system, which is what makes a seeded run begin again
        // from the same random state.
        system->Simulate(0.5f, true);
        return system->Particles().back().position;
    };
    EXPECT_EQ(run(), run());
    // Without a seed each restart draws differently, and the speed range of 1 to 5 turns that into
    // different positions.
    system->seed.reset();
    EXPECT_NE(run(), run());
}

TEST_F(ParticleTest, SimulatedSystemLeavesFramesAndChildrenAlone) {
    constexpr const char* kFields = R"({"playAutomatically": false, "emission": [16]})";
    const Ref<ParticleSystem> parent = MakeSystem(kFields);
    const Ref<ParticleSystem> child = MakeSystem(kFields, parent->GetSceneObject());
    parent->Simulate(0.5f);
    // False leaves the particles already emitted in place. The eight from 16 * 0.5 are still there
    // two seconds later, so frames do not age a system that was advanced by hand; one more
    // simulated second does, and with emission stopped none replace them.
    parent->Stop(false);
    StepSeconds(2);
    EXPECT_EQ(parent->ParticleCount(), 8);
    EXPECT_FALSE(child->IsAlive());
    parent->Simulate(1);
    EXPECT_FALSE(parent->IsAlive());

    // Play, unlike Simulate, takes the child along. Two quarters of a second on either side of the
    // pause make 0.5 seconds, hence 16 * 0.5 = 8 particles in the child; the paused seconds count
    // for nothing.
    parent->Play();
    StepSeconds(0.25);
    parent->Pause();
    StepSeconds(2);
    parent->Play();
    StepSeconds(0.25);
    EXPECT_EQ(child->ParticleCount(), 8);
    EXPECT_FLOAT_EQ(parent->Time(), 0.5f);
    parent->GetSceneObject()->SetActive(false);
    EXPECT_FALSE(child->IsAlive());
}

TEST_F(ParticleTest, WorldParticlesAreSpreadAlongTheWay) {
    const Ref<ParticleSystem> system =
        MakeSystem(R"({"worldSpace": true, "emission": [0, 1], "start": {"speed": [0]}})");
    // The jump to 100 comes before the first step and must not count as a way travelled, or a
    // hundred particles would appear along it.
    system->GetTransform()->SetPosition({100, 0, 0});
    Step();
    // One particle per unit travelled: 4.5 units give four, at 101, 102, 103 and 104. They are
    // spread over the step and not piled up at its end.
    system->GetTransform()->SetPosition({104.5f, 0, 0});
    Step();
    ASSERT_EQ(system->ParticleCount(), 4);
    for (int at = 0; at < 4; ++at) EXPECT_NEAR(system->Particles()[at].position.x, 101 + at, 1e-3f);
}

TEST_F(ParticleTest, SenselessSettingsAndStepsNeitherHangNorSpoilIt) {
    for (const char* fields :
         {R"({"duration": 0, "start": {"lifetime": [0]}})", R"({"emission": [1e30], "maxParticles": 50})",
          R"({"duration": -1, "maxParticles": 50, "emission": [0, 0, [[0, 2000000000, 2000000000, 0]]]})",
          R"({"maxParticles": -1, "forces": {"drag": -5}})"}) {
        const Ref<ParticleSystem> system = MakeSystem(fields);
        // One system takes all the steps in turn, so damage done by the negative, undefined or
        // infinite one would still show in the steps after it.
        for (const float step : {0.f, 0.1f, -1.f, std::numeric_limits<float>::quiet_NaN(), Math::Infinity, 1e20f}) {
            system->Simulate(step);
            EXPECT_LE(system->ParticleCount(), 50);
            // A sum is finite only if both parts are, so one check covers the clock and the
            // bounds.
            EXPECT_TRUE(std::isfinite(system->Time() + system->GetComponent<Renderer>()->WorldBounds().size.x))
                << fields;
        }
    }
}

class ParticlePictureTest : public RenderFixture {
protected:
    ParticlePictureTest() : RenderFixture(480, 320) { MakePixelCamera(); }

    static Ref<Material> MaterialOf(Ref<Texture> texture, BlendMode blend = BlendMode::Alpha) {
        // Works on a copy, because changing the default sprite material itself would leak into
        // whatever else draws with it.
        const Ref<Material> material = Material::DefaultSprite()->Copy();
        material->SetMainTexture(texture);
        material->state.blend = blend;
        return material;
    }
};

TEST_F(ParticlePictureTest, SheetSizeAndColourFollowTheAge) {
    const Ref<PixelTexture> sheet = Make<PixelTexture>(2, 2);
    sheet->filter = TextureFilter::Nearest;
    sheet->Fill(Color::Blue());
    // Rows count from the bottom, so this is the top left cell, which is the first frame of the
    // sheet. The other three are blue.
    sheet->SetPixel(0, 1, Color::Red());
    const Ref<ParticleSystem> system =
        MakeSystem(R"({"emission": [0, 0, [[0, 1]]], "start": {"speed": [0], "size": [20]},
        "overLifetime": {"size": [[0, 1], [0.5, 3]], "color": [[0.25, "#FFF"], [0.5, "#FFFFFF80"]]}, "sheet": [2, 2]})");
    system->GetComponent<Renderer>()->SetSharedMaterial(MaterialOf(sheet));
    system->GetTransform()->SetPosition({-10, 100, 0});
    // The scale counts towards the size: 20 * 2 = 40 wide around x = -10 reaches to 10 and covers
    // pixel 5. Later, at three times the size, it reaches to 50 and covers pixel 40, where a blue
    // frame at half alpha over black gives 0.5.
    system->GetTransform()->SetLocalScale({2, 2, 2});
    Step();
    EXPECT_TRUE(IsColor(ScreenPixel(5, 100), Color::Red()));
    EXPECT_TRUE(IsColor(ScreenPixel(40, 100), Color::Black()));
    StepSeconds(0.6);
    EXPECT_TRUE(IsColor(ScreenPixel(40, 100), {0, 0, 0.5f}));
}

TEST_F(ParticlePictureTest, TrailShrinksFromItsEnd) {
    const Ref<TrailRenderer> trail = Spawn<TrailRenderer>();
    trail->startWidth = trail->endWidth = 10;
    trail->spacing = 30;
    for (int frame = 0; frame <= 128; ++frame) {
        trail->GetTransform()->SetPosition({2.f * frame, 50, 0});
        Step();
    }
    // The trail is about 128 units long at the end. Points 30 units apart need only a handful,
    // where one per frame would make 64.
    EXPECT_LT(trail->PointCount(), 8);
    // The end lies between 124 and 132, far closer than the spacing of points would allow, so the
    // last piece is shortened gradually and does not vanish point by point.
    for (const auto& [x, color] : {std::pair{124, Color::Black()}, {132, Color::White()}, {252, Color::White()}})
        EXPECT_TRUE(IsColor(ScreenPixel(x, 50), color)) << x;
    StepSeconds(1);
    EXPECT_TRUE(IsColor(ScreenPixel(252, 50), Color::Black()));
}

TEST_F(ParticlePictureTest, DrawsAnAuthoredEffect) {
    const Ref<PixelTexture> glow = Make<PixelTexture>(32, 32);
    for (int at = 0; at < 32 * 32; ++at) {
        // Fades from the centre at 15.5 to nothing 16 pixels out. In the corners the distance is
        // about 1.37, which the clamp turns into an alpha of zero.
        const float distance = Vec2(at % 32 - 15.5f, at / 32 - 15.5f).Length() / 16;
        glow->SetPixel(at % 32, at / 32, Color::White().WithAlpha(Math::Clamp01(1 - distance)));
    }
    WriteContent("show.template.json", R"({"children": [
        {"name": "Fire", "position": [90, 40, 0], "rotation": [-90, 0, 0], "components": {"ParticleRenderer": {},
            "ParticleSystem": {"emission": [90], "shape": {"radius": 22, "angle": 8},
                "start": {"lifetime": [0.6, 1.2], "speed": [90, 160], "size": [40, 60]},
                "overLifetime": {"size": [[0, 1], [1, 0.2]], "color": [[0, "#FF902060"], [1, "#C0100020"]]}}}},
        {"name": "Sparks", "position": [250, 40, 0], "rotation": [-90, 0, 0], "components": {
            "ParticleRenderer": {"facing": "Velocity", "stretch": 0.1},
            "ParticleSystem": {"emission": [200], "shape": {"angle": 18}, "forces": {"gravity": [0, -400, 0]},
                "start": {"lifetime": [1.2], "speed": [250, 400], "size": [5], "color": "#60C0FF", "otherColor": "#FFF"}}}},
        {"name": "Comet", "components": {"TrailRenderer": {"time": 0.8, "startWidth": 14, "endWidth": 0,
            "color": [[0, "#C0FF80"], [1, "#00806000"]]}}}]})");
    const Ref<SceneObject> show = Instantiate(Content()->Load<SceneObject>("show.template.json"));
    for (const auto& renderer : show->GetComponentsInChildren<ParticleRenderer>())
        renderer->SetSharedMaterial(MaterialOf(glow, BlendMode::Additive));
    for (int frame = 0; frame < 80; ++frame) {
        show->GetTransform()->FindChild("Comet")->SetPosition({410 + 45 * std::sin(frame / 7.f), 3.5f * frame, 0});
        Step();
    }
    SavePicture("particles");
    EXPECT_GT(ScreenPixel(90, 60).r, 0.8f);
    EXPECT_GT(ScreenPixel(250, 45).b, 0.5f);
    // Nothing gets this high: the fastest flame rises 160 * 1.2 = 192 units from 40, and the
    // fastest spark 400 * 400 / (2 * 400) = 200.
    EXPECT_TRUE(IsColor(ScreenPixel(90, 300), Color::Black()));
}

}  // namespace
}  // namespace engine
