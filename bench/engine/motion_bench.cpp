// What moving things cost a frame.

#include <functional>
#include <vector>

#include "bench/support/figures.h"
#include "engine/animation/animator.h"
#include "engine/fields/json_fields.h"
#include "engine/object/format.h"
#include "engine/object/reset.h"
#include "engine/particles/particle_renderer.h"
#include "engine/particles/particle_system.h"
#include "engine/render/skinned_renderer.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

constexpr float kFrameTime = 1 / 60.f;

// Both sides ease 10,000 floats from 0 towards 1 and write them through a std::function, so that
// the ratio shows what the tween engine adds to the bare arithmetic.
void MeasureTweens() {
    constexpr size_t kCount = 10'000;
    // At 60 frames a second, a million seconds is 60 million frames, so no tween ends while it is
    // being measured.
    constexpr float kLongerThanTheRun = 1e6f;
    // Both sides hold references to these elements, so the vector must not be resized while they
    // live.
    std::vector<float> values(kCount);

    struct PlainTween {
        std::function<void(float)> set;
        float start = 0;
        float end = 1;
        float elapsed = 0;
        float duration = kLongerThanTheRun;
    };
    std::vector<PlainTween> plain;
    plain.reserve(values.size());
    // Only the setter is given; the start, end, elapsed time and duration keep the defaults above.
    for (float& value : values) plain.push_back({[&value](float eased) { value = eased; }});
    const auto plainLoop = [&] {
        for (PlainTween& tween : plain) {
            tween.elapsed += kFrameTime;
            tween.set(
                Math::LerpUnclamped(tween.start, tween.end, Eased(Ease::Default, tween.elapsed / tween.duration)));
        }
    };

    Clock::SetFixedFrameTime(kFrameTime);
    const Ref<SceneObject> target = SceneObject::Create();
    for (float& value : values) {
        Tweens::To<float>({target, [&value] { return value; }, [&value](float eased) { value = eased; }}, 1,
                          kLongerThanTheRun);
    }
    bench::CompareTimes("motion: 10,000 running tweens / a plain easing loop", 3.0, Frame::Run, plainLoop);
    bench::Report("motion: allocations in a frame of tweens", bench::CountAllocations(Frame::Run), 0);
    // Comes while `values` still exists, as the getters and setters of the tweens refer into it,
    // and keeps them out of the next measurement's frames.
    ResetAll();
}

constexpr int kBonesOfCharacter = 60;
// Sixty bones in chains of ten make six limbs.
constexpr int kBonesOfLimb = 10;

// The clips' paths and the crowd's objects both take their names from here; the channels find
// their bones only as long as the two agree.
std::string BoneName(int bone) {
    return Format("Bone{0}", bone);
}

/// A second of keys for the position, rotation and scale of every bone.
Ref<AnimationClip> MakeFullBodyClip(float swing) {
    constexpr int kKeys = 31;
    ClipContent content{.length = 1, .wrap = ClipWrap::Loop};
    std::string path;
    for (int bone = 0; bone < kBonesOfCharacter; ++bone) {
        // Each path holds the whole chain down to its bone: bone 0 is "Bone0", bone 1
        // "Bone0/Bone1", and bone 10 starts again with "Bone10". The Crowd constructor parents its
        // joints by the same rule, and the two must change together.
        if (bone % kBonesOfLimb == 0) {
            path = BoneName(bone);
        } else {
            path += '/';
            path += BoneName(bone);
        }
        std::vector<float> times, vectors, rotations;
        for (int key = 0; key < kKeys; ++key) {
            // The 31 keys span 30 intervals: key 15 falls at 0.5 and key 30 at 1, the clip's
            // length. The divisor is a float because whole-number division would put every key but
            // the last at 0.
            const float time = times.emplace_back(key / (kKeys - 1.f));
            const Quat turn = Quat::FromEuler(swing * time, bone * time, 0);
            // Each key adds three numbers here and four to the rotations, which must match the
            // widths 3 and 4 given to the channels below. Position and scale share these values.
            vectors.insert(vectors.end(), {1, 1 + time / 10, 1});
            rotations.insert(rotations.end(), {turn.x, turn.y, turn.z, turn.w});
        }
        content.channels.push_back({path, AnimatedProperty::Position, {Interpolation::Linear, 3, times, vectors}});
        content.channels.push_back({path, AnimatedProperty::Rotation, {Interpolation::Linear, 4, times, rotations}});
        content.channels.push_back({path, AnimatedProperty::Scale, {Interpolation::Linear, 3, times, vectors}});
    }
    return Make<AnimationClip>("Clip", std::make_shared<ClipContent>(std::move(content)));
}

/// One state that is half of each of two clips.
Ref<AnimatorController> MakeBlendingController() {
    // Pace starts at 0.5, midway between walk at 0 and run at 1, so that neither clip drops out of
    // the blend.
    const Json plan = Json::Parse(R"({"parameters": [["Pace", "Float", 0.5]],
        "layers": [{"states": [{"name": "Move", "blendX": "Pace", "blend": [["walk", 0], ["run", 1]]}]}]})");
    // The plan names its clips, and this makes one for each name: "run" swings by 90, any other
    // name by 30.
    const auto clipFor = [](const std::string& name, const Type&) { return MakeFullBodyClip(name == "run" ? 90 : 30); };
    return FromJson<AnimatorController>(plan, {.resolve = clipFor});
}

/// Characters that are animated, and whose skinning matrices are made, as for drawing.
class Crowd {
public:
    // All characters share one mesh and one controller, but each has a skeleton of its own, so the
    // work of posing and skinning grows with their number.
    Crowd(int size, const Ref<AnimatorController>& controller) {
        const Ref<Mesh> mesh = Make<Mesh>();
        mesh->CopyShape(Mesh::Cube());
        // There is one matrix for each bone, as many as each renderer's list of bones gets below.
        mesh->SetSkin({std::vector<BoneWeights>(mesh->VertexCount()), std::vector<Mat4>(kBonesOfCharacter)});
        for (int character = 0; character < size; ++character) {
            const Ref<SceneObject> body = SceneObject::Create("Character", root);
            const Ref<SkinnedRenderer> skin = skins.emplace_back(body->AddComponent<SkinnedRenderer>());
            skin->mesh = mesh;
            Ref<SceneObject> joint;
            for (int bone = 0; bone < kBonesOfCharacter; ++bone) {
                // On the right, `joint` is still the bone before, which becomes the parent; each
                // tenth bone hangs from the body and starts a new limb.
                joint = SceneObject::Create(BoneName(bone), bone % kBonesOfLimb == 0 ? body : joint);
                skin->bones.push_back(joint->GetTransform());
            }
            animators.emplace_back(body->AddComponent<Animator>())->controller = controller;
        }
    }

    /// Without the frame loop, which would move the other crowd too.
    void Step() {
        for (const Ref<Animator>& animator : animators) animator->Advance(kFrameTime);
        Skin();
    }

    // Apart from Step, so that a caller whose frame has already advanced the animators can make
    // the matrices alone.
    void Skin() {
        list.Begin(nullptr);
        for (const Ref<SkinnedRenderer>& skin : skins) skin->AddItems(list);
    }

private:
    Ref<SceneObject> root = SceneObject::Create("Crowd");
    std::vector<Ref<Animator>> animators;
    std::vector<Ref<SkinnedRenderer>> skins;
    DrawList list;
};

/// Fountains that have reached their steady number of particles, and whose meshes are made, as for drawing.
class Fountains {
public:
    // Every 500 particles get a system of their own: 5,000 make 10 fountains and 50,000 make 100.
    // A number between is rounded up to a whole fountain.
    explicit Fountains(int particles) {
        constexpr int kParticlesOfEach = 500;
        for (int made = 0; made < particles; made += kParticlesOfEach) {
            const Ref<SceneObject> object = SceneObject::Create("Fountain");
            const Ref<ParticleSystem> system = systems.emplace_back(object->AddComponent<ParticleSystem>());
            system->maxParticles = kParticlesOfEach;
            // At 1,000 a second and lives of half a second to a second, some 750 would be alive at
            // once, so the limit of 500 is what holds the number steady.
            system->emission.perSecond = 2 * kParticlesOfEach;
            system->start = {.lifetime = {0.5f, 1}, .speed = {2, 4}, .spin = {-90, 90}};
            system->forces.gravity = {0, -9.8f, 0};
            system->overLifetime.size = Curve::Smooth(0, 1, 1, 0);
            system->overLifetime.color = Gradient::Between(Color::White(), Color::Clear());
            system->sheet = {.columns = 4, .rows = 4};
            // Two seconds outlast the longest life of one second, so the measurements begin with
            // full fountains, not with filling ones.
            system->Advance(2);
            renderers.push_back(object->AddComponent<ParticleRenderer>());
        }
    }

    void Step() {
        for (const Ref<ParticleSystem>& system : systems) system->Advance(kFrameTime);
        BuildMeshes();
    }

    void BuildMeshes() {
        list.Begin(nullptr);
        for (const Ref<ParticleRenderer>& renderer : renderers) {
            // Nothing here uses the bounds, and without this the compiler might drop the work of
            // finding them.
            benchmark::DoNotOptimize(renderer->WorldBounds());
            renderer->AddItems(list);
        }
    }

private:
    std::vector<Ref<ParticleSystem>> systems;
    std::vector<Ref<ParticleRenderer>> renderers;
    DrawList list;
};

void MeasureCharactersAndParticles() {
    Clock::SetFixedFrameTime(kFrameTime);
    {
        // This block ends the lives of the crowds, the fountains and the controller before
        // ResetAll runs.
        const Ref<AnimatorController> controller = MakeBlendingController();
        Crowd few(20, controller);
        Fountains fewParticles(5'000);
        // Frame::Run already advances the animators and the particle systems, so only the skinning
        // and the meshes are added; calling Step here would move everything twice.
        const auto wholeFrame = [&] {
            Frame::Run();
            few.Skin();
            fewParticles.BuildMeshes();
        };
        bench::Report("motion: allocations in a frame of 20 characters and 5,000 particles",
                      bench::CountAllocations(wholeFrame), 0);

        // The larger crowd is made only after the allocations are counted, as Frame::Run would
        // otherwise animate it in that frame too.
        Crowd many(200, controller);
        // Ten times the characters may take at most eleven times as long, which leaves a tenth
        // over for growth that is not quite linear. The particles below are held to the same
        // ratio.
        bench::CompareTimes("motion: 200 skinned characters / 20", 11.0, [&] { many.Step(); }, [&] { few.Step(); });
        Fountains manyParticles(50'000);
        bench::CompareTimes(
            "motion: 50,000 particles / 5,000", 11.0, [&] { manyParticles.Step(); }, [&] { fewParticles.Step(); });
    }
    ResetAll();
}

}  // namespace
}  // namespace engine

int main() {
    engine::MeasureTweens();
    engine::MeasureCharactersAndParticles();
    return bench::Finish();
}
