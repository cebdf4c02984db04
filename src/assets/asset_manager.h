// The front of the asset layer. Most operations pass on to the class that is named above them, which explains them.
//
//   AssetManager::LoadObjectAsync(0, "UI/Coin", 0, Bind(this, &Purse::ShowCoin), false);
//   ...
//   AssetManager::ReleaseObject("UI/Coin");
//
// Whoever is given an asset or a bundle holds one reference of it, and gives that back by name. No callback runs inside
// the request that it answers: all run in `Update`, at the start of the logic tick. Main thread only.

#pragma once

#include <string_view>

#include "assets/asset_types.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace ZR::Framework {

class AssetManager {
public:
    AssetManager() = delete;

    /// The kinds of the bundle list. A scene or a text cannot be loaded as an asset.
    enum class AssetType : int32_t {
        Object = 0,
        SceneNode = 1,
        AudioClip = 2,
        AnimationClip = 3,
        Material = 4,
        Texture = 5,
        AnimatorController = 6,
        Font = 7,
        SceneAsset = 8,
        AnimatorOverrideController = 9,
        TextAsset = 10,
        Shader = 11,
        Sprite = 12,
        Texture2D = 13,
        RenderTexture = 14,
        SpriteAtlas = 15,
    };

    /// The persistent folder.
    static std::string fileRootPath();
    /// Where downloaded bundles are.
    static std::string datPath();
    /// Creates that folder in the persistent one, and answers with its path.
    static std::string MakeDirValidUnderFileRootPath(std::string_view prefix);

    static void Initialize();
    /// Advances every queue, in a fixed order.
    static void Update();
    static void OnLowMemory();
    /// Cancels what is under way and drops what is only cached, before a scene replaces the open ones.
    static void ClearBeforeLoading(ExcludeList excludeList = nullptr);
    /// The list's names are adjusted in place.
    static void CancelAllAsyncRequest(ExcludeList excludeList = nullptr);

    /// Whether the scene can be loaded: with bundles, whether the bundle list names it; without, whether an open
    /// source has it.
    static bool HasScene(std::string_view sceneName);
    /// Opens the scene's bundle for good, and loads the scene in place of the open ones.
    static void LoadSingleScene(std::string_view sceneName);
    /// Opens the bundle for good. Without a collection it loads all shaders and counts them; with one it compiles the
    /// variants and counts those. -1 without the bundle, -2 without the collection.
    static int32_t LoadAllShaders(const BundleName& abName, std::string_view shaderVariantCollectionName);

    /// By the exact type: a class that derives from a kind's is `Object`.
    static AssetType GetAssetType(const engine::Type& t);
    /// Always false: assets come only from bundles.
    static bool CanLoadAssetAtPath(std::string_view assetName);

    // `BundleCreateRequest` and `BundleReference`, always with the dependencies (asset_manager_bundles.cpp).
    static Ref<engine::Bundle> GetAssetBundle(const BundleName& abName);
    static Ref<engine::Bundle> CreateAssetBundle(const BundleName& abName);
    static int32_t CreateAssetBundleAsync(int32_t instanceID, const BundleName& abName,
                                          OnCreateAssetBundle onCreateAssetBundle);
    static Ref<engine::AssetRequest> GetAssetBundleCreateRequest(int32_t requestID);
    static bool IsAssetBundleCreateInQueue(int32_t requestID);
    static bool CancelAssetBundleCreateRequest(int32_t requestID, const BundleName& abName);
    static bool IsBundleCreating(const BundleName& abName);
    static bool IsAssetBundleCreated(const BundleName& abName);
    static bool IsBundleCreatingOrCreated(const BundleName& abName);
    static bool ReleaseAssetBundle(const BundleName& abName, bool releaseImmediately = false, int32_t refCount = 1);
    static bool ReleaseAssetBundleUnloadFalse(const BundleName& abName, bool releaseImmediately = false,
                                              int32_t refCount = 1);
    static void ReleaseAllAssetBundles();
    static void StartTagAssetsBundles();
    static void ClearTagAssetsBundles(ExcludeList excludeLst = nullptr);
    static void AddUnLoadABForClearTag(const std::string& name);
    static void RemoveUnLoadABForClearTag(const std::string& name);
    SCRIPT_METHOD static std::string DumpBundleReferenceCount();
    static void SaveSnapshotReferenceCount();
    SCRIPT_METHOD static std::string DumpSnapshotReferenceCountDiff();

    // `AssetLoadRequest`, `ObjectReference1` and `SceneLoadRequest` (asset_manager_loading.cpp).
    static Ref<engine::Asset> LoadObject(std::string_view assetName, int32_t fxQuality = 0);
    static int32_t LoadObjectAsync(int32_t instanceID, std::string_view assetName, int32_t fxQuality,
                                   OnLoadAsset onLoadAsset, bool unloadBundleWhenLoaded = false);
    static int32_t LoadObjectAsyncSpec(int32_t instanceID, std::string_view assetName, int32_t fxQuality,
                                       OnLoadAsset onLoadAsset, AssetType assetType,
                                       bool unloadBundleWhenLoaded = false);
    static bool IsObjectLoading(std::string_view assetName);
    static Ref<engine::AssetRequest> GetObjectLoadRequest(int32_t requestID);
    static bool CancelLoadObjectRequest(int32_t requestID, std::string_view assetName);
    static bool IsObjectLoadInQueue(int32_t requestID);
    static bool IsObjectLoaded(std::string_view assetName);
    static bool IsObjectLoadingOrLoaded(std::string_view assetName);
    static Ref<engine::Asset> GetObject(std::string_view assetName);
    static bool ReleaseObject(std::string_view assetName);
    static bool ReleaseObjectDelay(std::string_view assetName, float delaySec);
    static void ReleaseAllDelayedObjects();
    SCRIPT_METHOD static std::string DumpObjectReferenceCount();
    static void SaveSnapshotObjectReferenceCount();
    SCRIPT_METHOD static std::string DumpSnapshotObjectReferenceCountDiff();
    static Ref<engine::SceneLoad> LoadSceneAsync(std::string_view abName, std::string_view fxName, int32_t fxQuality,
                                                 engine::SceneLoadMode mode, OnLoadScene onLoadScene);

    // `SceneNodeCreateRequest`, `SceneNodePool` and `SceneNodeRelationship` (asset_manager_scene_nodes.cpp).
    static int32_t CreateSceneNodeAsync(int32_t containerInstanceID, std::string_view assetName, int32_t flag,
                                        int32_t fxQuality, bool preferCache, OnCreateSceneNode onCreateSceneNode,
                                        Ref<Transform> parentTrans = nullptr);
    static Ref<SceneObject> CloneSceneNode(int32_t containerInstanceID, std::string_view assetName, int32_t flag,
                                           int32_t fxQuality, bool preferCache, Ref<Transform> parentTrans = nullptr,
                                           std::optional<Vec3> startPos = std::nullopt,
                                           std::optional<Quat> startRot = std::nullopt);
    static Ref<SceneObject> GetSharedSceneNode(std::string_view assetName);
    static bool ReleaseSharedSceneNode(std::string_view assetName);
    static bool CancelCreateSceneNodeRequest(int32_t requestID, std::string_view assetName);
    static Ref<SceneObject> GetCachedSceneNode(int32_t containerInstanceID, std::string_view assetName);
    static void CacheSceneNode(std::string_view assetName, Ref<SceneObject> sceneNode,
                               Ref<Transform> customCacheRoot = nullptr);
    static void DestroyCachedSceneNode(std::string_view assetName, int32_t instanceID);
    static void DestroyCachedSceneNodeByRes(std::string_view assetName, int32_t leftCount);
    static void DestroyAllCachedSceneNodes(int32_t reserveCount);
    static void DestroySceneNode(int32_t instanceID);
    static void DestroyAllSceneNodes(ExcludeList excludeList = nullptr);
    static Ref<SceneObject> GetSceneNodeByID(int32_t instanceID);
    static void AddCachedAnimEffect(int32_t instanceID, std::string_view assetName, Ref<SceneObject> animEffect);
    static void AddAnimEffectBundle(int32_t instanceID, const BundleName& abName);
    static void AddAnimEffectBundleRequest(int32_t instanceID, int32_t requestID, const BundleName& abName);
    static void RemoveAnimEffectBundleRequest(int32_t instanceID, int32_t requestID);
    static void AddSubAsyncLoading(int32_t containerInstanceID, int32_t requestID, std::string_view subAssetName);
    static void RemoveSubAsyncLoading(int32_t containerInstanceID, int32_t requestID, std::string_view subAssetName);

    // `AudioLoadRequest` (asset_manager_sounds.cpp).
    static bool PlaySound(std::string_view assetName, int32_t group, bool loop, float fadeInTime, float fadeOutTime,
                          float releaseDelay);
    static bool PlaySoundAsync(std::string_view assetName, int32_t group, bool loop, float fadeInTime,
                               float fadeOutTime, float releaseDelay, OnLoadSound onLoadSound = nullptr);
    static bool PlaySoundAsync(std::string_view assetName);
    static void StopSoundOnAssetName(std::string_view assetName);
    static bool PlaySoundOnTarget(Ref<Object> targetObject, std::string_view assetName, int32_t group, bool loop,
                                  float fadeInTime, float fadeOutTime, float releaseDelay);
    static bool PlaySoundOnTargetAsync(Ref<Object> targetObject, std::string_view assetName, int32_t group, bool loop,
                                       float fadeInTime, float fadeOutTime, float releaseDelay,
                                       OnLoadSound onLoadSound = nullptr);
    static void StopSoundOnTarget(Ref<Object> targetObject);
    static int32_t SetSoundParam(Ref<Object> target, std::string_view paramName, float paramValue);
    static Ref<AudioLoader> GetAudioLoaderOnTarget(Ref<Object> targetObject);
    static Ref<engine::AudioClip> GetNextAudioClipOnTarget(Ref<Object> targetObject);
    static float GetAudioGroupVolume(int32_t groupID);
    static void SetAudioGroupVolume(int32_t groupID, float volume);
    static bool GetAudioGroupMute(int32_t groupID);
    static void SetAudioGroupMute(int32_t groupID, bool mute);
    static int32_t GetAudioActiveLimit(std::string_view assetName);
    static void SetAudioActiveLimit(std::string_view assetName, int32_t maxActiveCount);
};

}  // namespace ZR::Framework
