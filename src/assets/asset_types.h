// The names and callbacks that the asset layer's classes share.

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/runtime/prelude.h"

namespace engine {
class Asset;
class AssetRequest;
class AudioClip;
class Bundle;
class SceneLoad;
enum class SceneLoadMode;
}  // namespace engine

namespace ZR::Framework {

class AudioLoader;

/// A bundle's path below the bundle folders, such as "font/body.dat". Only none is invalid; the empty name is tried.
using BundleName = std::optional<std::string>;

/// The names that a mass cancel or release spares; none spares nothing.
using ExcludeList = Ref<List<std::string>>;

/// In place of a request id, asks for a new one.
inline constexpr int32_t kNewRequestId = -1;

/// With a bundle comes one reference of it and of each dependency.
using OnCreateAssetBundle =
    Delegate<void(const std::string& abName, Ref<engine::Bundle> assetBundle, int32_t abRequestID, int32_t instanceID)>;

/// With an asset comes one reference of it, which `ReleaseObject` gives back.
using OnLoadAsset =
    Delegate<void(const std::string& assetName, Ref<engine::Asset> obj, int32_t loadRequestID, int32_t instanceID)>;

/// The clip is loaded, and that loader is about to play it.
using OnLoadSound =
    Delegate<void(const std::string& assetName, Ref<AudioLoader> loader, int32_t loadRequestID, int32_t instanceID)>;

/// The object is none if it could not be made.
using OnCreateSceneNode = Delegate<void(const std::string& assetName, Ref<SceneObject> go, int32_t requestID)>;

/// The code is `SceneLoadRequest::kLoaded` or `kNotLoaded`.
using OnLoadScene = Delegate<void(const std::string& sceneName, int32_t errorCode)>;

NO_SCRIPT inline bool IsExcluded(const ExcludeList& excludeList, const std::string& name) {
    return excludeList && engine::Contains(*excludeList, name);
}

}  // namespace ZR::Framework
