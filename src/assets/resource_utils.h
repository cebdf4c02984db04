// What every class of the asset layer stands on: the request ids, and the hooks through which each name passes before
// it is used as a key. The hooks change nothing unless a script replaces them.

#pragma once

#include <string_view>

#include "assets/asset_types.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace engine {
class HttpRequest;
}

namespace ZR::Framework {

class ResourceUtils {
public:
    ResourceUtils() = delete;

    // Only scripts use these.
    static int32_t MaxSceneNodePoolCount;
    static bool ShowCacheMissWarning;

    /// 1, 2, 3 and so on, for requests of all kinds.
    SCRIPT_METHOD static int32_t NextRequestID();
    /// The id itself, or the next one for `kNewRequestId`.
    NO_SCRIPT static int32_t RequestIdOrNext(int32_t requestID);

    /// None for the empty name.
    static std::optional<std::string> AdjustAssetName(std::string_view assetName);
    /// Adjusts each name in place; an invalid one becomes empty.
    NO_SCRIPT static void AdjustAssetNames(const ExcludeList& names);
    static BundleName AdjustBundleName(const BundleName& abName);
    static BundleName ShrinkABName(const BundleName& abName);

    /// "Main" of "ui/Main.dat".
    static std::string FromABNameToRaw(std::string_view abName);
    /// Without any ".bytes".
    static std::string AjustFmodName(std::string_view assetName);
    /// "Hit_MQ" of "fx/Hit.dat" and quality 2.
    static std::optional<std::string> AdjustAssetNameInBundle(std::string_view assetName, int32_t fxQuality);

    /// A copy of a loaded template under the asset's name, placed as the flag says (see `SceneNodeCreateRequest`). A
    /// place in the world is (1, 1, 1) and unturned, unless it is given.
    static Ref<SceneObject> InstantiateSceneNode(Ref<engine::Asset> obj, std::string_view assetName, int32_t flag,
                                                 Ref<Transform> parentTrans = nullptr,
                                                 std::optional<Vec3> startPos = std::nullopt,
                                                 std::optional<Quat> startRot = std::nullopt);

    /// The address by which a web request reads a packaged file.
    static std::string GetInnerFileWWWUrl(std::string_view abName);
    /// The request has been sent.
    static Ref<engine::HttpRequest> LoadInnerFileWWW(std::string_view abName);
    // Scripts still call these, but bundles come only from `BundleCreateRequest`: each answers none.
    static Ref<engine::Bundle> LoadInnerAssetBundle(std::string_view abName);
    static Ref<engine::AssetRequest> LoadInnerAssetBundleAsync(std::string_view abName);
};

}  // namespace ZR::Framework
