// Any bytes as a clip, a controller, a sequence and a 2D skeleton: each either fails to load with a logged error, or
// can be played.

#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/asset_source.h"
#include "engine/scene/scene_object.h"
#include "engine/sequence/director.h"
#include "engine/skeleton2d/skeleton_player.h"

namespace {

using namespace engine;

constexpr std::string_view kValidClip =
    R"({"wrap": "Loop", "curves": [{"path": "a", "property": "position.x", "keys": [[0, 0], [1, 1]]}]})";

/// Every file called "a" holds the bytes; "b.clip.json" is a valid clip.
class Files : public AssetSource {
public:
    explicit Files(Bytes fuzzed) : fuzzed(std::move(fuzzed)) {}

    std::vector<std::string> Paths() const override { return {}; }
    Reader Open(std::string_view path) const override {
        // The reader holds its own copy of the bytes, so it does not depend on this object. The
        // same bytes answer for all four kinds of file that PlayAll loads.
        if (path.starts_with("a.")) return [bytes = fuzzed] { return bytes; };
        if (path == "b.clip.json") return [] { return Bytes(kValidClip.begin(), kValidClip.end()); };
        return nullptr;
    }

private:
    Bytes fuzzed;
};

// No load is checked. An input is rarely valid as more than one kind, so most players here run
// with a file that failed to load, and must bear it.
void PlayAll(AssetSource& files) {
    const Ref<SceneObject> root = SceneObject::Create();
    // The child is named "a" so that paths in a clip, such as the one in kValidClip, have
    // something to find.
    SceneObject::Create("a", root)->AddComponent<SpriteRenderer>();

    const auto player = root->AddComponent<ClipPlayer>();
    player->clip = files.Load<AnimationClip>("a.clip.json");
    player->Play();
    const auto animator = root->AddComponent<Animator>();
    animator->controller = files.Load<AnimatorController>("a.controller.json");
    const auto director = root->AddComponent<Director>();
    director->SetBinding("a", root);
    director->Play(files.Load<ClipSequence>("a.sequence.json"), SequenceWrap::Loop);
    const auto puppet = Make<SkeletonPlayer>(files.Load<Skeleton>("a.skeleton.json"));
    puppet->QueueAnimation(0, "a", true);
    puppet->QueueAnimation(0, "b", false);

    // A step of no time, ordinary ones, then one of 10000 seconds that passes many loops at once.
    // The small step after it shows whether the state is still usable.
    for (const float step : {0.f, 0.02f, 0.5f, 1.f, 1e4f, 0.02f}) {
        animator->SetTrigger("a");
        animator->Advance(step);
        player->Advance(step);
        director->Advance(step);
        puppet->Advance(step);
        puppet->Quads(Color::White());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Log::SetConsoleEnabled(false);
    // Nothing is caught here: a loader that throws instead of logging its error counts as a crash.
    PlayAll(*Make<Files>(Bytes(data, data + size)));
    // Clears the engine's state, so that one input cannot affect the next and a finding can be
    // repeated alone.
    ResetAll();
    return 0;
}
