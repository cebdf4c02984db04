/*
 * Counts the holders of each open bundle and unloads it some updates after the last one lets go.
 * AddAssetBundle enters a bundle and GetAssetBundle adds references; Release lowers the count and
 * at zero schedules the unload, which CheckUnloadBundles carries out. Until then the bundle stays
 * in the table with count 0, so that GetAssetBundle can take it up again. Tags and snapshots are
 * copies of the counts, for releasing or reporting what was added since.
 */
#include "assets/bundles/bundle_reference.h"

#include "assets/bundles/bundle_dependencies.h"
#include "assets/internal/checked_names.h"
#include "assets/internal/reference_counts.h"
#include "engine/bundle/bundle.h"
#include "engine/object/reset.h"

namespace ZR::Framework {
namespace {

constexpr int32_t kDefaultCountdown = 5;

struct AssetBundleRef {
    Ref<engine::Bundle> assetBundle;
    int32_t refCount;
};

// The flag is handed to the bundle's Unload and decides whether its loaded assets are destroyed
// with it.
struct BundleUnloadInfo {
    int32_t frameCountdown;
    bool isUnloadTrue;
};

struct State {
    int32_t UNLOAD_COUNTDOWN = kDefaultCountdown;
    engine::OrderedMap<std::string, AssetBundleRef> _references;
    engine::OrderedMap<std::string, BundleUnloadInfo> _bundlesToUnload;
    ReferenceCounts _tagBundlesToUnload;
    ReferenceCounts _snapshotReferenceCount;
    // Bundles that ClearTagAssetsBundles leaves alone; ordinary releases do not look at this list.
    std::vector<std::string> _excludeUnReleaseLst;
};

engine::Resettable<State> state{engine::ResetStage::Game};

/// What the two ways to release differ in.
struct ReleaseMode {
    bool destroysAssets;
    // The public function of the same mode, through which Release treats the dependencies like the
    // bundle itself.
    bool (*release)(const BundleName&, bool, int32_t, bool);
    std::string_view invalidName;
    std::string_view newCount;
    std::string_view changedMode;
};

constexpr ReleaseMode kWithAssets{true, &BundleReference::ReleaseAssetBundle, "[ReleaseAssetBundle]: abName invalid.",
                                  "[ReleaseAssetBundle] AssetBundle refCount ",
                                  "[ReleaseAssetBundle] isUnloadTrue diff."};
constexpr ReleaseMode kKeepingAssets{
    false, &BundleReference::ReleaseAssetBundleUnloadFalse, "[ReleaseAssetBundleUnloadFalse]: abName invalid.",
    "[ReleaseAssetBundleUnloadFalse] AssetBundle refCount ", "[ReleaseAssetBundleUnloadFalse] isUnloadTrue diff."};

/// Valid until a bundle is added or dropped.
AssetBundleRef* Find(const BundleName& name) {
    auto found = name ? state->_references.find(*name) : state->_references.end();
    return found != state->_references.end() ? &found.value() : nullptr;
}

Ref<engine::Bundle> Loaded(const BundleName& name) {
    const AssetBundleRef* entry = Find(name);
    return entry && entry->assetBundle ? entry->assetBundle : nullptr;
}

void Unload(const std::string& name, bool destroyAssets) {
    // This reference keeps the bundle alive after its entry is erased, until Unload has run.
    const Ref<engine::Bundle> bundle = Loaded(name);
    state->_references.erase(name);
    if (bundle) bundle->Unload(destroyAssets);
}

void ScheduleUnload(const std::string& name, const ReleaseMode& mode) {
    const auto pending = state->_bundlesToUnload.find(name);
    if (pending != state->_bundlesToUnload.end() && pending->second.isUnloadTrue != mode.destroysAssets) {
        Trace::Error("{0}", mode.changedMode);
    }
    // The latest release decides the mode and restarts the countdown, even if an unload was
    // already pending.
    state->_bundlesToUnload[name] = {state->UNLOAD_COUNTDOWN, mode.destroysAssets};
}

bool Release(const ReleaseMode& mode, const BundleName& abName, bool immediately, int32_t count,
             bool withDependencies) {
    const BundleName name = CheckedBundleName(abName, mode.invalidName);
    // False means that the name is invalid or has no entry.
    if (!Find(name)) return false;
    // A count below 1 stands for all references: with 3 held, 3 are taken from the bundle and, if
    // asked for, 3 from each dependency.
    if (count < 1) count = Find(name)->refCount;
    // To pass on a count of 0 would take from the dependencies all that other holders have.
    if (withDependencies && count > 0) {
        BundleDependencies::ForEach(*name,
                                    [&](const BundleName& needed) { mode.release(needed, false, count, false); });
    }

    AssetBundleRef* entry = Find(name);
    if (!entry) return true;
    // A bundle that lists itself was already lowered by the loop above: a release of 1 takes it
    // from 2 to 1 there and to 0 here.
    entry->refCount -= count;
    if (entry->refCount < 0) {
        entry->refCount = 0;
        return true;
    }
    const int32_t left = entry->refCount;
    Trace::Info("{0}{1}{2}", mode.newCount, name, left);
    if (left > 0) return true;
    // Immediate unloading applies to this bundle alone, as the dependencies were released with
    // false and wait for their countdown.
    if (immediately) {
        Unload(*name, mode.destroysAssets);
    } else {
        ScheduleUnload(*name, mode);
    }
    return true;
}

}  // namespace

Ref<engine::Bundle> BundleReference::GetAssetBundle(const BundleName& abName, bool getDependsBundle) {
    const BundleName name = CheckedBundleName(abName, "[GetAssetBundle]: abName invalid.");
    const Ref<engine::Bundle> bundle = Loaded(name);
    // Leaving before the dependencies are visited means that a miss takes no references at all.
    if (!bundle) return nullptr;
    if (getDependsBundle) {
        BundleDependencies::ForEach(*name, [](const BundleName& needed) { GetAssetBundle(needed, false); });
    }

    const int32_t count = ++state->_references.at(*name).refCount;
    // A count of 1 means that it was 0 before, so an unload may be pending. If it were left there,
    // CheckUnloadBundles would later unload a bundle that is in use again.
    if (count == 1 && state->_bundlesToUnload.erase(*name) > 0) {
        Trace::Info("[GetAssetBundle] Cancel unload bundle {0}", name);
    }
    Trace::Info("[GetAssetBundle] AssetBundle refCount {0}{1}", name, count);
    return bundle;
}

// Takes no reference, and also finds a bundle that is waiting to be unloaded.
Ref<engine::Bundle> BundleReference::GetAssetBundleDirect(const BundleName& abName) {
    return Loaded(CheckedBundleName(abName, "[GetAssetBundleDirect]: abName invalid."));
}

bool BundleReference::IsAssetBundleCreated(const BundleName& abName) {
    return GetAssetBundleDirect(abName) != nullptr;
}

bool BundleReference::IsAssetBundleExist(const BundleName& abName) {
    // Unlike IsAssetBundleCreated, this supplies no error text for an invalid name.
    return Loaded(ResourceUtils::AdjustBundleName(abName)) != nullptr;
}

bool BundleReference::AddAssetBundle(const BundleName& abName, Ref<engine::Bundle> assetBundle, int32_t refCount) {
    if (!assetBundle) {
        Trace::Error("[AddAssetBundle]: assetBundle is null.");
        return false;
    }
    const BundleName name = CheckedBundleName(abName, "[AddAssetBundle]: abName invalid.");
    if (!name) return false;

    // A bundle that is waiting to be unloaded gives way to the new one. It is unloaded now, in the
    // mode of its last release, because its entry would otherwise block the new one below.
    if (const auto pending = state->_bundlesToUnload.find(*name); pending != state->_bundlesToUnload.end()) {
        const bool destroyAssets = pending->second.isUnloadTrue;
        state->_bundlesToUnload.erase(pending);
        Trace::Info("[AddAssetBundle] Cancel unload bundle {0}", name);
        Unload(*name, destroyAssets);
    }
    // The bundle already in the table stays with its count unchanged; the given count is not added
    // to it.
    if (Loaded(name)) return false;
    state->_references[*name] = {assetBundle, refCount};
    Trace::Info("[AddAssetBundle] AssetBundle refCount {0}{1}", name, refCount);
    return true;
}

bool BundleReference::ReleaseAssetBundle(const BundleName& abName, bool releaseImmediately, int32_t refCount,
                                         bool releaseDepends) {
    return Release(kWithAssets, abName, releaseImmediately, refCount, releaseDepends);
}

bool BundleReference::ReleaseAssetBundleUnloadFalse(const BundleName& abName, bool releaseImmediately, int32_t refCount,
                                                    bool releaseDepends) {
    return Release(kKeepingAssets, abName, releaseImmediately, refCount, releaseDepends);
}

void BundleReference::ReleaseUselessBundles() {}

void BundleReference::CheckUnloadBundles() {
    auto& pending = state->_bundlesToUnload;
    // A bundle scheduled with 5 goes through 4, 3, 2 and 1, and is unloaded in the fifth call.
    for (auto it = pending.begin(); it != pending.end(); ++it) --it.value().frameCountdown;

    for (size_t i = 0; i < pending.size();) {
        if (pending.nth(i)->second.frameCountdown > 0) {
            ++i;
            continue;
        }
        // This is a copy, since the name is still needed after the entry is erased. The index
        // stays put, because another entry moves into the freed place.
        const auto [name, unload] = *pending.nth(i);
        pending.erase(name);
        // An immediate release can drop a bundle while its countdown is still pending.
        if (!Find(name)) continue;
        Trace::Info("[CheckUnloadBundles] unload bundle {0}", name);
        Unload(name, unload.isUnloadTrue);
    }
}

void BundleReference::SetReleaseBundleDelay(int32_t frames) {
    // Applies to unloads scheduled from now on; those already pending keep their countdown. A
    // value of 0 brings back the default of 5.
    state->UNLOAD_COUNTDOWN = frames < 1 ? kDefaultCountdown : frames;
}

void BundleReference::StartTagAssetsBundles() {
    state->_tagBundlesToUnload = CountsOf(state->_references);
}

void BundleReference::ClearTagAssetsBundles(ExcludeList excludeList) {
    // Taking the tag out empties it, so one tag serves for one clearing.
    ReferenceCounts tagged = std::exchange(state->_tagBundlesToUnload, {});
    if (tagged.empty()) return;
    // Walks a copy of the counts, as the releases below change the originals.
    for (const auto& loaded : CountsOf(state->_references)) {
        const std::string& name = loaded.first;
        if (engine::Contains(state->_excludeUnReleaseLst, name) || IsExcluded(excludeList, name)) continue;
        // Its count is read only now, since an earlier bundle's release may have lowered it.
        const AssetBundleRef* entry = Find(name);
        // Tagged with 2 and now at 5, a bundle loses 3. One that was opened after the tag has a
        // tagged count of 0 and loses all its references.
        const int32_t surplus = entry ? entry->refCount - tagged[name] : 0;
        if (surplus > 0) ReleaseAssetBundle(name, false, surplus, true);
    }
}

void BundleReference::AddUnLoadABForClearTag(const std::string& name) {
    // Each name is entered once, so a single removal lifts the exemption however often it was
    // added.
    if (!engine::Contains(state->_excludeUnReleaseLst, name)) state->_excludeUnReleaseLst.push_back(name);
}

void BundleReference::RemoveUnLoadABForClearTag(const std::string& name) {
    engine::RemoveFirst(state->_excludeUnReleaseLst, name);
}

// Includes the bundles with count 0 that are waiting to be unloaded.
int32_t BundleReference::GetBundleReferencesCount() {
    return static_cast<int32_t>(state->_references.size());
}

std::string BundleReference::DumpBundleReferenceCount() {
    std::string text;
    for (const auto& [name, entry] : state->_references) {
        text += Format("{0}\t{1}\t{2}\n", entry.refCount, name, entry.assetBundle ? "" : "null");
    }
    return text;
}

void BundleReference::SaveSnapshotReferenceCount() {
    state->_snapshotReferenceCount = CountsOf(state->_references);
}

std::string BundleReference::DumpSnapshotReferenceCountDiff() {
    // The copy must come first, because saving overwrites the old snapshot. The new one becomes
    // the baseline, so each call reports the changes since the previous one.
    const ReferenceCounts before = state->_snapshotReferenceCount;
    SaveSnapshotReferenceCount();
    return DescribeChanges(before, state->_snapshotReferenceCount);
}

}  // namespace ZR::Framework
