/*
 * Keeps one record per asset name, with its user count, an optional hold on its bundle and a
 * countdown for a delayed release. Adding creates a record with a count of one, getting raises the
 * count, and a release that leaves it below one ends the record at once or starts the countdown.
 * Each tick lowers the running countdowns and passes the ended ones through the same release as a
 * direct call. Lookups go through `Find`, which drops records of destroyed assets.
 */
#include "assets/loading/object_reference1.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "assets/bundles/bundle_assets.h"
#include "assets/bundles/bundle_hold.h"
#include "assets/internal/checked_names.h"
#include "assets/internal/reference_counts.h"
#include "assets/paths/atlas_sprites.h"
#include "engine/bundle/bundle.h"
#include "engine/object/reset.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"

namespace ZR::Framework {
namespace {

using engine::Asset;

// A countdown of 0 means that none is running, so a delay of 0 or less is raised to this.
// Otherwise the record would stay at a count of 0 and no tick would release it.
constexpr float kShortestDelay = 0.00001f;

struct ObjectRef {
    Ref<Asset> obj;
    int32_t refCount = 1;
    /// Above 0 while a delayed release is running.
    float releaseCountdown = 0;
    /// None if it was added without a load.
    std::optional<BundleHold> hold;
};

struct State {
    engine::OrderedMap<std::string, ObjectRef> _objectReferences;
    ReferenceCounts _snapshotObjectReferenceCount;
    /// The names whose countdowns have ended at one tick. Its strings keep their memory for the next tick.
    std::vector<std::string> _objectToRelease;
};

engine::Resettable<State> state{engine::ResetStage::Game};

/// Drops a record whose asset is gone. Valid until a record is added or dropped.
ObjectRef* Find(const std::optional<std::string>& name) {
    auto& records = state->_objectReferences;
    auto found = name ? records.find(*name) : records.end();
    if (found == records.end()) return nullptr;
    if (found->second.obj) return &found.value();
    records.erase(found);
    return nullptr;
}

bool IsRecorded(const Ref<Asset>& asset) {
    return std::ranges::any_of(state->_objectReferences, [&](const auto& entry) { return entry.second.obj == asset; });
}

// Expects the asset's own record to be erased already, since `IsRecorded` would otherwise find it
// and the asset would stay in memory.
void UnloadFromMemory(const Ref<Asset>& asset, const Ref<engine::Bundle>& bundle) {
    // One asset may be loaded under two names, as a quality variant is.
    if (Cast<SceneObject>(asset) || Cast<Component>(asset) || IsRecorded(asset)) return;
    if (bundle) {
        bundle->UnloadAsset(asset);
    } else {
        asset->DestroyNow();
    }
}

// Takes the record by value, so that the asset and the hold stay usable after the erase. The hold
// is released last because the unloading still goes through its bundle.
void Unload(const std::string& name, const ObjectRef record) {
    const BundleHold hold = record.hold ? *record.hold : BundleHold::Of(BundleAssets::GetAssetBundleName(name));
    if (Cast<engine::SpriteAtlas>(record.obj)) AtlasSprites::ClearAtlasSpriteRefs(name);
    state->_objectReferences.erase(name);
    UnloadFromMemory(record.obj, hold.GetBundle());
    hold.Release();
}

void AdvanceCountdowns(float seconds) {
    // Taken out while the releases run, so that nothing they set off can change it under them.
    std::vector<std::string> ended = std::move(state->_objectToRelease);
    size_t count = 0;
    auto& records = state->_objectReferences;
    for (auto it = records.begin(); it != records.end(); ++it) {
        float& countdown = it.value().releaseCountdown;
        if (countdown <= 0) continue;
        // With 0.05 left and ticks of 0.02 it falls to 0.03, then 0.01, and the third tick ends
        // it, as 0.01 is not above 0.02. An infinite step ends it at once.
        countdown = countdown > seconds ? countdown - seconds : 0;
        if (countdown > 0) continue;
        if (count < ended.size()) {
            ended[count].assign(it->first);
        } else {
            ended.push_back(it->first);
        }
        ++count;
    }
    // Only the first `count` strings belong to this tick; those behind them are left over from
    // earlier ones. The releases wait until the loop is over because they erase from the map it
    // walks.
    for (size_t i = 0; i < count; ++i) ObjectReference1::ReleaseObject(ended[i]);
    state->_objectToRelease = std::move(ended);
}

}  // namespace

bool ObjectReference1::AddObject(std::string_view assetName, Ref<Asset> obj) {
    if (!obj) return false;
    const auto name = CheckedAssetName(assetName, "[AddObject]: assetName invalid.");
    if (!name || Find(name)) return false;
    state->_objectReferences.emplace(*name, ObjectRef{.obj = obj});
    Trace::Warn("[AddObject]: asset refCount {0}{1}", name, 1);
    return true;
}

bool ObjectReference1::AddLoadedObject(std::string_view assetName, Ref<Asset> obj, const BundleHold& hold) {
    if (!AddObject(assetName, obj)) return false;
    if (ObjectRef* record = Find(ResourceUtils::AdjustAssetName(assetName))) record->hold = hold;
    return true;
}

// Two delayed releases of a single reference leave -1. The next get lifts that to 0 and adds one,
// so the new user's own release brings it to 0 again.
Ref<Asset> ObjectReference1::GetObject(std::string_view assetName) {
    const auto name = CheckedAssetName(assetName, "[GetObject]: assetName invalid.");
    ObjectRef* record = Find(name);
    if (!record) return nullptr;
    // A release too many, while a delay ran, must not be charged to the new user.
    record->refCount = std::max(record->refCount, 0) + 1;
    record->releaseCountdown = 0;
    const Ref<Asset> asset = record->obj;
    Trace::Warn("[GetObject]: asset refCount {0}{1}", name, record->refCount);
    return asset;
}

Ref<Asset> ObjectReference1::GetObjectDirect(std::string_view assetName) {
    const ObjectRef* record = Find(CheckedAssetName(assetName, "[GetObjectDirect]: assetName invalid."));
    return record ? record->obj : nullptr;
}

int32_t ObjectReference1::GetObjectRefCount(std::string_view assetName) {
    const ObjectRef* record = Find(CheckedAssetName(assetName, "[GetObjectRefCount]: assetName invalid."));
    return record ? record->refCount : 0;
}

bool ObjectReference1::IsObjectLoaded(std::string_view assetName) {
    return GetObjectDirect(assetName) != nullptr;
}

bool ObjectReference1::ReleaseObject(std::string_view assetName) {
    const auto name = CheckedAssetName(assetName, "[ReleaseObject]: assetName invalid.");
    ObjectRef* record = Find(name);
    if (!record) return false;
    const int32_t left = --record->refCount;
    Trace::Warn("[ReleaseObject]: asset refCount {0}{1}", name, left);
    // Looked up anew after the trace call, so a record that has gone by then is not unloaded. The
    // count may have been 0 before: an ended countdown, or a plain release during the delay, takes
    // it to -1 and unloads.
    if (const ObjectRef* unused = left < 1 ? Find(name) : nullptr) Unload(*name, *unused);
    return true;
}

bool ObjectReference1::ReleaseObjectDelay(std::string_view assetName, float delaySec) {
    const auto name = CheckedAssetName(assetName, "[ReleaseObjectDelay]: assetName invalid.");
    ObjectRef* record = Find(name);
    if (!record) return false;
    // The count drops now but the record stays, so a get within the delay still finds the asset. A
    // further delayed release starts the countdown afresh.
    if (--record->refCount < 1) record->releaseCountdown = std::max(kShortestDelay, delaySec);
    Trace::Warn("[ReleaseObjectDelay]: asset refCount {0}{1}", name, record->refCount);
    return true;
}

void ObjectReference1::CheckReleaseObjects() {
    AdvanceCountdowns(engine::Clock::DeltaTime());
}

void ObjectReference1::ReleaseAllDelayedObjects() {
    AdvanceCountdowns(std::numeric_limits<float>::infinity());
}

int32_t ObjectReference1::GetObjectReferencesCount() {
    // Includes records that wait out a delay, and those of destroyed assets that no lookup has
    // dropped yet.
    return static_cast<int32_t>(state->_objectReferences.size());
}

std::string ObjectReference1::DumpObjectReferenceCount() {
    std::string text;
    for (const auto& [name, record] : state->_objectReferences) text += Format("{0}\t{1}\n", record.refCount, name);
    return text;
}

void ObjectReference1::SaveSnapshotObjectReferenceCount() {
    state->_snapshotObjectReferenceCount = CountsOf(state->_objectReferences);
}

std::string ObjectReference1::DumpSnapshotObjectReferenceCountDiff() {
    // Copied first, because the save below overwrites the stored counts.
    const ReferenceCounts before = state->_snapshotObjectReferenceCount;
    SaveSnapshotObjectReferenceCount();
    return DescribeChanges(before, state->_snapshotObjectReferenceCount);
}

}  // namespace ZR::Framework
