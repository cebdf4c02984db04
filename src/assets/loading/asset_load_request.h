// Loads assets from bundles by name. Each caller that is given an asset holds one reference of it (see
// `ObjectReference1`).
//
// The name alone is the key: callers of one name share one load and one asset, whatever quality or kind they ask for.

#pragma once

#include "assets/asset_manager.h"

namespace ZR::Framework {

class AssetLoadRequest {
public:
    AssetLoadRequest() = delete;

    using OnLoadAsset = Framework::OnLoadAsset;

    /// Loads inside the call. None if that fails, and while a queued load of the name is pending.
    static Ref<engine::Asset> LoadObject(std::string_view assetName, int32_t fxQuality = 0);

    /// Answers with the request's id, and then calls back once in a later update, with the asset or none. 0 means that
    /// nothing was queued and nobody is called. The kind `Object` stands for the listed one. With
    /// `unloadBundleWhenLoaded` the asset does not keep its bundle loaded.
    static int32_t LoadObjectAsync(int32_t requestID, int32_t instanceID, std::string_view assetName, int32_t fxQuality,
                                   OnLoadAsset onLoadAsset,
                                   AssetManager::AssetType assetType = AssetManager::AssetType::Object,
                                   bool unloadBundleWhenLoaded = false);
    /// Posts a result, with its reference, for the next update.
    static int32_t PushLoadedAsset(int32_t requestID, int32_t instanceID, std::string assetName, Ref<engine::Asset> obj,
                                   OnLoadAsset onLoadAsset);
    /// Completes the loads that are done, and then delivers the posted results.
    static void CheckAssetLoadRequests();

    /// Whether a load of it is pending, or a result posted.
    static bool IsObjectLoading(std::string_view assetName);
    /// The engine's request that this caller waits for, if there is one. It may be done some frames before the update
    /// records the asset.
    static Ref<engine::AssetRequest> GetObjectLoadRequest(int32_t requestID);
    /// The asset of a posted result.
    static Ref<engine::Asset> GetPostLoadedObject(int32_t requestID);
    /// The asset of a pending load that ran inside its request, as all do while `StaticConfig::isAsyncLoad` is off.
    static Ref<engine::Asset> GetSyncLoadedObject(int32_t requestID);
    /// Always false: no load waits for its turn.
    static bool IsObjectLoadInQueue(int32_t requestID);

    /// The caller is not called, and holds nothing. The load goes on; an asset that nobody wants is released at once.
    static bool CancelLoadObjectRequest(int32_t requestID, std::string_view assetName);
    static void CancelAllLoadObjectRequest(ExcludeList excludeList = nullptr);
};

}  // namespace ZR::Framework
