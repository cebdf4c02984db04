/*
 * Loads assets by name and hands them out as counted references. A name has at most one pending
 * load, and later requests join its callers. A result known when it is asked for, even a failure,
 * waits in a queue, so `LoadObjectAsync` itself runs no callback. `CheckAssetLoadRequests`
 * completes the finished loads and then delivers that queue. Every path has to balance two counts:
 * the asset's in `ObjectReference1`, and the bundle's, which a `BundleHold` gives back.
 */
#include "assets/loading/asset_load_request.h"

#include <algorithm>

#include "assets/bundles/bundle_hold.h"
#include "assets/bundles/bundle_reference.h"
#include "assets/internal/bundle_load.h"
#include "assets/internal/checked_names.h"
#include "assets/internal/delivery_queue.h"
#include "assets/loading/object_reference1.h"
#include "boot/data/game_consts.h"
#include "core/settings/static_config.h"
#include "engine/bundle/bundle.h"
#include "engine/object/reset.h"

namespace ZR::Framework {
namespace {

using AssetType = AssetManager::AssetType;
using engine::Asset;

/// One caller. It has no callback once it has cancelled.
struct AssetLoadCallback {
    int32_t requestID;
    int32_t instanceID;
    std::string assetName;
    OnLoadAsset onLoadAsset;

    void Answer(const Ref<Asset>& obj) const { onLoadAsset(assetName, obj, requestID, instanceID); }
};

/// A result that was known when it was asked for. It holds a reference of its asset.
struct PostLoadedAsset : AssetLoadCallback {
    Ref<Asset> obj;
};

/// A pending load.
struct AssetBundleRequestInfo {
    BundleLoad load;
    BundleHold hold;
    // Needed again on completion, to look up the listing and to decide whether a failure is
    // logged.
    int32_t fxQuality;
    bool unloadBundleWhenLoaded;
    std::vector<AssetLoadCallback> onLoadAssetList;
};

struct State {
    // Keyed by the adjusted name alone, so a request with another quality joins the load that is
    // already pending.
    engine::OrderedMap<std::string, AssetBundleRequestInfo> _loadRequest;
    DeliveryQueue<PostLoadedAsset> _postLoadedAsset;
    /// The callers of the load that is being completed. An earlier one's callback may still cancel a later one.
    DeliveryQueue<AssetLoadCallback> answering;
    bool isChecking = false;
    /// The loads that an update found done, gathered before any callback runs, since callbacks start loads.
    std::vector<std::string> _loadDoneList;
    /// Emptied lists of callers, kept with their room, so that a steady stream of loads allocates none.
    std::vector<std::vector<AssetLoadCallback>> _freeAssetLoadCallback;
};

engine::Resettable<State> state{engine::ResetStage::Game};

/// Valid until a load starts or ends.
AssetBundleRequestInfo* FindPending(const std::string& name) {
    auto found = state->_loadRequest.find(name);
    return found != state->_loadRequest.end() ? &found.value() : nullptr;
}

const BundleLoad* LoadAwaitedBy(int32_t requestID) {
    for (const auto& [name, pending] : state->_loadRequest) {
        const auto& callers = pending.onLoadAssetList;
        if (std::ranges::count(callers, requestID, &AssetLoadCallback::requestID) > 0) return &pending.load;
    }
    return nullptr;
}

void ReportUnlisted(const std::string& name, int32_t fxQuality) {
    GameLogger::Error(Format("assetInfo not exists. {0} {1}", name, fxQuality));
}

/// Takes one reference of the asset. Should a script have recorded another under the name meanwhile, that one stays.
Ref<Asset> Record(const std::string& name, const Ref<Asset>& asset, const BundleHold& hold) {
    if (ObjectReference1::AddLoadedObject(name, asset, hold)) return asset;
    // A new record would have taken over the hold. As there is none, the bundle's references go
    // back here.
    hold.Release();
    return ObjectReference1::GetObject(name);
}

std::optional<AssetBundleRequestInfo> StartLoad(const std::string& name, int32_t fxQuality, AssetType kind) {
    const auto info = BundleAssets::GetBundleAssetInfo(name, fxQuality);
    if (!info) {
        ReportUnlisted(name, fxQuality);
        return std::nullopt;
    }
    const Ref<engine::Bundle> bundle = AssetManager::CreateAssetBundle(info->abName);
    if (!bundle) return std::nullopt;

    const BundleHold hold = BundleHold::Of(info->abName);
    // A load made by `Now` is finished at once, but it still goes into `_loadRequest`, so its
    // callers wait for the update like the others.
    const auto start = StaticConfig::isAsyncLoad ? &BundleLoad::InBackground : &BundleLoad::Now;
    // `Object` means that the caller names no kind, so the listed one applies.
    const BundleLoad load = start(*bundle, *info, kind == AssetType::Object ? info->assetType : kind);
    if (!load.HasStarted()) {
        // No pending load will exist to give the hold back later.
        hold.Release();
        return std::nullopt;
    }
    Trace::Info("[LoadObjectAsync]: Load asset from assetbundle async.{0}", name);
    return AssetBundleRequestInfo{.load = load, .hold = hold, .fxQuality = fxQuality};
}

std::vector<AssetLoadCallback> TakeCallerList() {
    auto& free = state->_freeAssetLoadCallback;
    if (free.empty()) return {};
    std::vector<AssetLoadCallback> callers = std::move(free.back());
    free.pop_back();
    return callers;
}

/// Hands the callers over to the answering queue, and keeps the emptied list for the next load.
template <class Answer>
void AnswerEach(std::vector<AssetLoadCallback>& callers, const Answer& answer) {
    for (AssetLoadCallback& caller : callers) state->answering.Post(std::move(caller));
    callers.clear();
    // Returned before the callbacks run, so a load that one of them starts can already reuse the
    // list.
    state->_freeAssetLoadCallback.push_back(std::move(callers));
    state->answering.DeliverAll([&](const AssetLoadCallback& caller) {
        // A cancelled caller is skipped before `answer`, so no reference is taken for it.
        if (caller.onLoadAsset) answer(caller);
    });
}

// The record's first reference belongs to the load itself and keeps the asset while the callers
// are answered. With three callers, one of them cancelled, the count goes from 1 to 2 and 3, and
// the last release leaves 2, one for each caller answered, if the callbacks release nothing.
// Without callers, it falls from 1 to 0.
void Succeed(const std::string& name, AssetBundleRequestInfo pending, const Ref<Asset>& asset) {
    // If the bundle is to go after the load, the record gets a hold without references, because
    // the load's own hold is given back at the end. Otherwise the record takes the hold over.
    Record(name, asset, pending.unloadBundleWhenLoaded ? pending.hold.WithoutReferences() : pending.hold);
    if (!pending.onLoadAssetList.empty()) {
        Trace::Info("[CheckAssetLoadRequests]: on load request. assetName: {0}", name);
    }
    AnswerEach(pending.onLoadAssetList, [&](const AssetLoadCallback& caller) {
        const Ref<Asset> taken = ObjectReference1::GetObject(name);
        Trace::Info("[CheckAssetLoadRequests]: onLoadAsset. assetName: {0}", name);
        caller.Answer(taken);
    });
    ObjectReference1::ReleaseObject(name);
    if (pending.unloadBundleWhenLoaded) pending.hold.ReleaseKeepingAssets();
}

// The callers still get their answer, a null that carries no reference.
void Fail(AssetBundleRequestInfo pending) {
    AnswerEach(pending.onLoadAssetList, [](const AssetLoadCallback& caller) { caller.Answer(nullptr); });
    pending.hold.Release();
}

void Complete(const std::string& name) {
    AssetBundleRequestInfo pending = std::move(state->_loadRequest.at(name));
    // Taken out before any callback runs, so one that asks for the same name again does not join a
    // load whose callers are already being answered.
    state->_loadRequest.erase(name);

    // The list may have changed while the load ran. An asset that is no longer listed counts as
    // failed, even if it was loaded.
    if (!BundleAssets::GetBundleAssetInfo(name, pending.fxQuality)) {
        ReportUnlisted(name, pending.fxQuality);
    } else if (const Ref<Asset> asset = pending.load.Result()) {
        return Succeed(name, std::move(pending), asset);
    } else if (pending.fxQuality == 0) {
        // Logged only for quality 0. At any other, the callers learn of the failure by the null
        // alone.
        GameLogger::Error(Format("Failed to load asset: {0}", name));
    }
    Fail(std::move(pending));
}

void CompleteFinishedLoads() {
    std::vector<std::string>& done = state->_loadDoneList;
    done.clear();
    for (const auto& [name, pending] : state->_loadRequest) {
        if (pending.load.IsDone()) done.push_back(name);
    }
    // `done` holds copies of the names, so they stay valid when `Complete` erases the load, and
    // `isChecking` keeps a nested update from refilling the list. An exception ends only its own
    // load's completion.
    for (const std::string& name : done) engine::Guarded([&] { Complete(name); });
    done.clear();
}

template <class Callers>
bool CancelFirst(Callers callers, int32_t requestID, const std::string& name) {
    for (AssetLoadCallback& caller : callers) {
        if (caller.requestID != requestID || caller.assetName != name) continue;
        // Blanked, not removed, because the queue goes by positions. The delivery then skips the
        // entry, or gives back the reference it holds.
        caller.onLoadAsset = nullptr;
        return true;
    }
    return false;
}

template <class Callers>
void CancelAll(Callers callers, const ExcludeList& excludeList) {
    for (AssetLoadCallback& caller : callers) {
        if (!IsExcluded(excludeList, caller.assetName)) caller.onLoadAsset = nullptr;
    }
}

}  // namespace

Ref<Asset> AssetLoadRequest::LoadObject(std::string_view assetName, int32_t fxQuality) {
    Trace::Info("[LoadObject]: {0}{1}", assetName, fxQuality);
    const auto name = CheckedAssetName(assetName, "[LoadObject]: assetName invalid.");
    if (!name) return nullptr;
    // A recorded asset is returned whatever quality is asked for.
    if (Ref<Asset> loaded = ObjectReference1::GetObject(*name)) return loaded;
    if (!StaticConfig::RUN_VIA_BUNDLES) return nullptr;

    const auto info = BundleAssets::GetBundleAssetInfo(*name, fxQuality);
    if (!info) {
        if (!engine::Contains(GameConsts::CustomAssetTag, *name)) ReportUnlisted(*name, fxQuality);
        return nullptr;
    }
    // Takes a reference if the bundle is loaded; otherwise `CreateAssetBundle` opens it below. In
    // both cases the hold stands for what was taken.
    Ref<engine::Bundle> bundle = BundleReference::GetAssetBundle(info->abName, true);
    if (!bundle) {
        Trace::Info("[LoadObject]: assetbundle not exists.{0}", info->abName);
        bundle = AssetManager::CreateAssetBundle(info->abName);
    }
    if (!bundle) return nullptr;

    const BundleHold hold = BundleHold::Of(info->abName);
    // While the same asset is pending in `_loadRequest`, it is not loaded a second time: the
    // caller gets null, and the hold goes back.
    if (!FindPending(*name)) {
        const Ref<Asset> asset = BundleLoad::Now(*bundle, *info, info->assetType).Result();
        Trace::Info("[LoadObject]: Load asset from assetbundle.{0}", name);
        if (asset) return Record(*name, asset, hold);
    }
    hold.Release();
    return nullptr;
}

// Returns 0, and never calls back, for an invalid name, a missing callback, or an asset that is
// not loaded while bundles are off. Otherwise the answer comes in an update, unless it is
// cancelled.
int32_t AssetLoadRequest::LoadObjectAsync(int32_t requestID, int32_t instanceID, std::string_view assetName,
                                          int32_t fxQuality, OnLoadAsset onLoadAsset, AssetType assetType,
                                          bool unloadBundleWhenLoaded) {
    Trace::Info("[LoadObjectAsync]: {0} {1}", assetName, fxQuality);
    const auto name = CheckedAssetName(assetName, "[LoadObjectAsync]: assetName invalid.");
    if (!name || !onLoadAsset) return 0;
    requestID = ResourceUtils::RequestIdOrNext(requestID);

    if (AssetBundleRequestInfo* pending = FindPending(*name)) {
        // The first caller has settled the quality, the kind and whether the bundle is unloaded;
        // those of later callers are not looked at.
        pending->onLoadAssetList.push_back({requestID, instanceID, *name, onLoadAsset});
        Trace::Info("[LoadObjectAsync]: Add to load request. assetName: {0}", name);
        return requestID;
    }
    if (const Ref<Asset> loaded = ObjectReference1::GetObject(*name)) {
        // The reference just taken passes to the queue's entry, and from there to the caller.
        return PushLoadedAsset(requestID, instanceID, *name, loaded, onLoadAsset);
    }
    if (!StaticConfig::RUN_VIA_BUNDLES) return 0;

    std::optional<AssetBundleRequestInfo> started = StartLoad(*name, fxQuality, assetType);
    // A failed start goes through the queue too, so the caller has its request number before the
    // null arrives.
    if (!started) return PushLoadedAsset(requestID, instanceID, *name, nullptr, onLoadAsset);
    started->unloadBundleWhenLoaded = unloadBundleWhenLoaded;
    started->onLoadAssetList = TakeCallerList();
    started->onLoadAssetList.push_back({requestID, instanceID, *name, onLoadAsset});
    state->_loadRequest.emplace(*name, std::move(*started));
    return requestID;
}

// Takes over the caller's reference of `obj`. A null stands for a failure and holds none.
int32_t AssetLoadRequest::PushLoadedAsset(int32_t requestID, int32_t instanceID, std::string assetName, Ref<Asset> obj,
                                          OnLoadAsset onLoadAsset) {
    requestID = ResourceUtils::RequestIdOrNext(requestID);
    Trace::Info("[PushLoadedAsset]: {0}{1}", requestID, assetName);
    state->_postLoadedAsset.Post({{requestID, instanceID, std::move(assetName), onLoadAsset}, obj});
    return requestID;
}

void AssetLoadRequest::CheckAssetLoadRequests() {
    // A callback that runs the update itself would be handed the callers of another load.
    if (std::exchange(state->isChecking, true)) return;
    // Runs before the queue is delivered, so results that these callbacks post still go out in the
    // same update.
    CompleteFinishedLoads();
    state->_postLoadedAsset.DeliverAll([](const PostLoadedAsset& result) {
        if (result.onLoadAsset) {
            result.Answer(result.obj);
        } else if (result.obj) {
            // The caller has cancelled, so nobody else would give back the reference that the
            // entry holds.
            ObjectReference1::ReleaseObject(result.assetName);
        }
    });
    state->isChecking = false;
}

bool AssetLoadRequest::IsObjectLoading(std::string_view assetName) {
    const auto name = CheckedAssetName(assetName, "[IsObjectLoading]: assetName invalid.");
    if (!name) return false;
    // A result that waits for its delivery counts as loading, even one that has failed or been
    // cancelled.
    return FindPending(*name) ||
           std::ranges::count(state->_postLoadedAsset.Waiting(), *name, &PostLoadedAsset::assetName) > 0;
}

Ref<engine::AssetRequest> AssetLoadRequest::GetObjectLoadRequest(int32_t requestID) {
    const BundleLoad* load = LoadAwaitedBy(requestID);
    return load ? load->Request() : nullptr;
}

Ref<Asset> AssetLoadRequest::GetPostLoadedObject(int32_t requestID) {
    const auto posted = state->_postLoadedAsset.Waiting();
    const auto found = std::ranges::find(posted, requestID, &PostLoadedAsset::requestID);
    // Takes no reference; the one of the entry still goes to the callback on delivery.
    return found != posted.end() ? found->obj : nullptr;
}

Ref<Asset> AssetLoadRequest::GetSyncLoadedObject(int32_t requestID) {
    const BundleLoad* load = LoadAwaitedBy(requestID);
    // Only for a load that was made at once and still waits for its update. One in the background
    // gives null, even when it is done.
    return load && !load->Request() ? load->Result() : nullptr;
}

bool AssetLoadRequest::IsObjectLoadInQueue(int32_t) {
    // `LoadObjectAsync` starts each load itself, so none waits to be started.
    return false;
}

bool AssetLoadRequest::CancelLoadObjectRequest(int32_t requestID, std::string_view assetName) {
    const auto name = CheckedAssetName(assetName, "[CancelLoadObjectRequest]: assetName invalid.");
    if (!name) return false;
    if (AssetBundleRequestInfo* pending = FindPending(*name)) {
        auto& callers = pending->onLoadAssetList;
        const auto caller = std::ranges::find(callers, requestID, &AssetLoadCallback::requestID);
        if (caller != callers.end()) {
            // Only the caller goes. The load runs on, and if nobody is left, its completion lets
            // the asset's reference go again.
            callers.erase(caller);
            Trace::Info("[CancelLoadObjectRequest]: canceled.{0}", name);
            return true;
        }
    }
    // A load that is being completed has left `_loadRequest`, so its remaining callers are found
    // only in `answering`.
    return CancelFirst(state->answering.Waiting(), requestID, *name) ||
           CancelFirst(state->_postLoadedAsset.Waiting(), requestID, *name);
}

void AssetLoadRequest::CancelAllLoadObjectRequest(ExcludeList excludeList) {
    auto& loads = state->_loadRequest;
    for (auto it = loads.begin(); it != loads.end(); ++it) {
        // The loads themselves run on without callers, and their bundles are given back on
        // completion.
        if (!IsExcluded(excludeList, it->first)) it.value().onLoadAssetList.clear();
    }
    CancelAll(state->answering.Waiting(), excludeList);
    CancelAll(state->_postLoadedAsset.Waiting(), excludeList);
}

}  // namespace ZR::Framework
