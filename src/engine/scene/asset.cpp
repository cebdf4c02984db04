#include "engine/scene/asset.h"

#include <algorithm>
#include <atomic>

#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/scene/frame.h"
#include "engine/time/clock.h"

namespace engine {
namespace {

struct Doomed {
    Weak<Asset> asset;
    double due;
};

std::atomic<int32_t> lastInstanceId;
Resettable<std::vector<Doomed>> doomed{ResetStage::Engine};

void DestroyWhatIsDue() {
    std::vector<Doomed>& list = *doomed;
    // The list grows while it is walked, so that what a last callback dooms goes in the same frame.
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].due > Clock::PreciseTime()) continue;
        if (Ref<Asset> asset = std::exchange(list[i].asset, nullptr).Lock()) asset->DestroyNow();
    }
    std::erase_if(list, [](const Doomed& entry) { return !entry.asset; });
}

const FrameHook destruction{FramePhase::Destruction, &DestroyWhatIsDue, FrameHook::kComponents};

}  // namespace

Asset::Asset(std::string name) : assetName(std::move(name)), instanceId(++lastInstanceId) {}

void Asset::SetName(std::string name) {
    assetName = std::move(name);
}

void Asset::Destroy(float delay) {
    if (IsDestroyed() || !MayBeDestroyed()) return;
    doomed->push_back({this, delay > 0 ? Clock::PreciseTime() + delay : 0});
}

void Asset::DestroyNow() {
    if (unloading || IsDestroyed() || !MayBeDestroyed()) return;
    const Ref<Asset> keep = this;
    unloading = true;
    Guarded([this] { OnUnload(); });
    MarkDestroyed();
}

std::string Asset::ToString() const {
    return Format("{0} ({1})", Name(), GetType().Name());
}

}  // namespace engine
