// The bookkeeping of objects made from templates, and of delayed releases, reuses its records: once warm, it allocates
// nothing beyond what the engine's objects cost.

#include "assets/loading/object_reference1.h"
#include "assets/scene_nodes/scene_node_pool.h"
#include "bench/support/figures.h"
#include "engine/object/reset.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_object.h"

using namespace ZR::Framework;
using engine::Make, engine::Ref, engine::SceneObject;

namespace {

constexpr int kTurns = 1000;
// Short enough to fit a string's own room: a longer name is copied as it is checked, which is not the records' cost.
constexpr std::string_view kAssetName = "Spark";
const BundleName kBundleName = "fx.dat";

double Beyond(const bench::Work& engineAlone, const bench::Work& withBookkeeping) {
    const size_t alone = bench::CountAllocations(engineAlone);
    return static_cast<double>(bench::CountAllocations(withBookkeeping)) - static_cast<double>(alone);
}

}  // namespace

int main() {
    const auto objects = [](bool registered) {
        return [registered] {
            for (int i = 0; i < kTurns; ++i) {
                const Ref<SceneObject> effect = SceneObject::Create("Spark");
                if (registered) {
                    const int32_t id = SceneNodePool::AddSceneNode(0, kAssetName, effect);
                    SceneNodePool::AddAnimEffectBundleRequest(id, 2 * i + 1, kBundleName);
                    SceneNodePool::AddAnimEffectBundleRequest(id, 2 * i + 2, kBundleName);
                    SceneNodePool::RemoveAnimEffectBundleRequest(id, 2 * i + 1);
                    SceneNodePool::DestroySceneNode(id);
                } else {
                    effect->Destroy();
                }
                engine::Frame::Run();
            }
        };
    };
    bench::Report("scene nodes: allocations in 1,000 warm registered objects, beyond the engine's own",
                  Beyond(objects(false), objects(true)), 0);

    const auto assets = [](bool delayed) {
        return [delayed] {
            for (int i = 0; i < kTurns; ++i) {
                const Ref<engine::Asset> asset = Make<engine::Asset>();
                if (delayed) {
                    ObjectReference1::AddObject(kAssetName, asset);
                    ObjectReference1::ReleaseObjectDelay(kAssetName, 0);
                    ObjectReference1::ReleaseAllDelayedObjects();
                } else {
                    asset->DestroyNow();
                }
            }
        };
    };
    bench::Report("scene nodes: allocations in 1,000 warm delayed releases, beyond the engine's own",
                  Beyond(assets(false), assets(true)), 0);
    engine::ResetAll();
    return bench::Finish();
}
