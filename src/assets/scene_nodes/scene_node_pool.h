// The registry of the objects that were made from templates, the cache of those that wait to be used again, and what
// each object holds.
//
//   SceneNodePool::CacheSceneNode("Fx/Spark", spark);   // the next creation that prefers the cache gets it
//   SceneNodePool::DestroySceneNode(unit->InstanceId());
//
// An object stays registered, and keeps its template loaded, until `DestroySceneNode`: while it is cached, and even
// after its scene has destroyed it.

#pragma once

#include <string_view>

#include "assets/asset_types.h"

namespace ZR::Framework {

class SceneNodePool {
public:
    SceneNodePool() = delete;

    /// Makes those of the three persistent roots that are missing.
    static void Initialize();
    static Ref<Transform> GetActorRoot();
    /// It is inactive, which hides what is cached under it.
    static Ref<Transform> GetCacheRoot();
    static Ref<Transform> GetSoundRoot();

    /// The object takes over one reference of the asset. Answers with its instance id, or 0 if it is refused.
    static int32_t AddSceneNode(int32_t containerInstanceID, std::string_view assetName, Ref<SceneObject> sceneNode);
    static Ref<SceneObject> GetSceneNodeByID(int32_t instanceID);
    /// Appends them in the order of their registration.
    static void GetAllSceneNodeIDList(Ref<List<int32_t>> idList);

    /// Destroys the object's own objects first, cancels what it waits for, and gives back all that it holds.
    static void DestroySceneNode(int32_t instanceID);
    /// An object whose asset is listed is spared, unless it goes with its container.
    static void DestroyAllSceneNodes(ExcludeList excludeList = nullptr);

    // The cache of reusable objects.

    /// Moves the object under the given root or the cache root. It keeps its container, and dies with that.
    static void CacheSceneNode(std::string_view assetName, Ref<SceneObject> sceneNode,
                               Ref<Transform> customCacheRoot = nullptr);
    static void AddCachedSceneNode(std::string_view assetName, int32_t instanceID);
    /// Takes out the oldest and links it to the container. Activating and placing it is left to the caller.
    static Ref<SceneObject> GetCachedSceneNode(int32_t containerInstanceID, std::string_view assetName);
    static void DestroyCachedSceneNode(std::string_view assetName, int32_t instanceID);
    // These two keep the oldest objects of an asset.
    static void DestroyCachedSceneNodeByRes(std::string_view assetName, int32_t leftCount);
    static void DestroyAllCachedSceneNodes(int32_t reserveCount);

    // What an object holds for its effects, until it is destroyed.

    /// Deactivates the effect. A container keeps only the first of each asset.
    static void AddCachedAnimEffect(int32_t instanceID, std::string_view assetName, Ref<SceneObject> animEffect);
    /// Takes it out and activates it.
    static Ref<SceneObject> GetCachedAnimEffect(int32_t instanceID, std::string_view assetName);
    /// Caches the effect with its own container. Answers whether it has one.
    static bool CheckCacheAnimEffect(std::string_view assetName, Ref<SceneObject> animEffect);
    /// Takes one reference of a bundle that is loaded.
    static void AddAnimEffectBundle(int32_t instanceID, const BundleName& abName);
    static void AddAnimEffectBundleRequest(int32_t instanceID, int32_t requestID, const BundleName& abName);
    static void RemoveAnimEffectBundleRequest(int32_t instanceID, int32_t requestID);

    // The objects that play sounds without a place. A name matches a loader's clip whole, or up to its first point.

    /// An active object with an `AudioLoader`: one that still holds this clip, or else an idle one, or else a new one.
    static Ref<SceneObject> GetFreeSoundObject(std::string_view clipBundle);
    /// The first whose loader has this clip, or none.
    static Ref<SceneObject> GetSoundObject(std::string_view clipBundle);
};

}  // namespace ZR::Framework
