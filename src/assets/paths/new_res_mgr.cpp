/*
 * Loads assets by path through `AssetLoadRequest` and leaves the counting to `ObjectReference1`.
 * An asynchronous load is tracked by a `PathLoad`, which the request's callback owns and the list
 * of loads only watches. That lets a release arrive after the engine has finished the load but
 * before its reference is counted: it is noted on the `PathLoad` and carried out when the load
 * completes.
 */
#include "assets/paths/new_res_mgr.h"

#include <utility>
#include <vector>

#include "assets/loading/asset_load_request.h"
#include "assets/loading/object_reference1.h"
#include "engine/object/reset.h"
#include "engine/scene/asset_source.h"

namespace ZR::Framework {

using engine::Asset, engine::AsyncOperation;

namespace {

/// One asynchronous load, up to the tick that completes it. Only its request's callback keeps it alive, so it goes,
/// and the operation's asset with it, however the request ends.
class PathLoad : public Object {
public:
    PathLoad(std::string_view path, NewResMgr::AsyncLoadCallback callback)
        : path(path), callback(std::move(callback)) {}

    /// Accepts one release, once its caller can have the asset.
    bool TakeEarlyRelease(std::string_view released) {
        // With a callback, the caller has no asset before `Complete`, so there is nothing it could
        // release early.
        if (callback || releasedEarly || path != released || !operation || !operation->IsDone()) return false;
        return releasedEarly = true;
    }

    void Complete(bool loaded) {
        // Clearing `operation` ends early releases, since from here the reference is counted in
        // the usual way.
        const Ref<AsyncOperation> finished = std::exchange(operation, nullptr);
        if (loaded && releasedEarly) ObjectReference1::ReleaseObject(path);
        callback(finished);
    }

    Ref<AsyncOperation> operation;

private:
    std::string path;
    NewResMgr::AsyncLoadCallback callback;
    bool releasedEarly = false;
};

engine::Resettable<std::vector<Weak<PathLoad>>> asyncOps{engine::ResetStage::Game};

}  // namespace

NewResMgr::SimulateResourceRequest::SimulateResourceRequest(Ref<Asset> asset) : asset(std::move(asset)) {
    Complete();
}

Ref<Asset> NewResMgr::Load(std::string_view path, UserCallback userCallback) {
    Ref<Asset> asset = AssetLoadRequest::LoadObject(path, 0);
    if (userCallback) userCallback(std::string(path));
    return asset;
}

Ref<Asset> NewResMgr::LoadAs(std::string_view path, const engine::Type& kind, UserCallback userCallback) {
    Ref<Asset> asset = Load(path, std::move(userCallback));
    // An asset of a kind derived from the asked one passes.
    if (!asset || asset->GetType().IsA(kind)) return asset;
    ObjectReference1::ReleaseObject(path);
    return nullptr;
}

Ref<AsyncOperation> NewResMgr::LoadAsync(std::string_view path, AsyncLoadCallback callback, UserCallback userCallback) {
    // This caller has the asset at once and may release it at once, so no later cancel may give it back again.
    if (!callback && ObjectReference1::IsObjectLoaded(path)) {
        return Make<SimulateResourceRequest>(Load(path, std::move(userCallback)));
    }

    const Ref<PathLoad> load = Make<PathLoad>(path, callback);
    const auto complete = [load](std::string_view, const Ref<Asset>& asset, int32_t, int32_t) {
        load->Complete(static_cast<bool>(asset));
    };
    // The result is delivered in a later update, not inside this call, so `operation` is set below
    // before `Complete` can run.
    const int32_t requestID = AssetLoadRequest::LoadObjectAsync(kNewRequestId, 0, path, 0, complete);
    if (userCallback) userCallback(std::string(path));

    load->operation = GetRequestingAsyncOperation(requestID);
    // Ended loads leave empty weak references, which are swept here so that the list does not grow
    // with each load.
    std::erase_if(*asyncOps, [](const Weak<PathLoad>& earlier) { return !earlier; });
    asyncOps->emplace_back(load);
    return callback ? nullptr : load->operation;
}

Ref<AsyncOperation> NewResMgr::GetRequestingAsyncOperation(int32_t requestID) {
    if (Ref<AsyncOperation> running = AssetLoadRequest::GetObjectLoadRequest(requestID)) return running;
    const Ref<Asset> posted = AssetLoadRequest::GetPostLoadedObject(requestID);
    return Make<SimulateResourceRequest>(posted ? posted : AssetLoadRequest::GetSyncLoadedObject(requestID));
}

bool NewResMgr::Release(std::string_view path) {
    // If a load is done in frame 10 and recorded in frame 12, a release in frame 11 finds no
    // record and is noted by the load; frame 12 then records the reference and drops it at once.
    if (ObjectReference1::ReleaseObject(path)) return true;
    for (const Weak<PathLoad>& load : *asyncOps) {
        if (load && load->TakeEarlyRelease(path)) return true;
    }
    return false;
}

}  // namespace ZR::Framework
