// Which object belongs to which container, and which creations a container still waits for, all by instance id.
// `SceneNodePool::DestroySceneNode` follows both. The id 0 stands for no object, and is ignored.

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/runtime/prelude.h"

namespace ZR::Framework {

class SceneNodeRelationship {
public:
    SceneNodeRelationship() = delete;

    struct SubAsyncLoading {
        int32_t requestID = 0;
        std::string assetName;

        bool operator==(const SubAsyncLoading& other) const = default;
    };

    /// Takes the object out of the container that it had.
    static void AddRelationship(int32_t containerInstanceID, int32_t subInstanceID);
    static void RemoveRelationship(int32_t containerInstanceID, int32_t subInstanceID);
    /// Unlinks the object from its container, and its own objects from it.
    static void ClearRelationships(int32_t instanceID);
    /// In the order in which they were linked; none if there are none.
    static std::optional<std::vector<int32_t>> GetSubSceneNodesCopy(int32_t containerInstanceID);
    static int32_t GetContainerInstanceID(int32_t subInstanceID);

    static void AddSubAsyncLoading(int32_t containerInstanceID, int32_t requestID, std::string_view subAssetName);
    /// Once a container waits for nothing more, the request that created it can no longer be cancelled.
    static void RemoveSubAsyncLoading(int32_t containerInstanceID, int32_t requestID, std::string_view subAssetName);
    /// The living list; none if the container waits for nothing.
    static Ref<List<SubAsyncLoading>> GetSubAsyncLoadings(int32_t containerInstanceID);
    static void ClearSubAsyncLoadings(int32_t containerInstanceID);
};

}  // namespace ZR::Framework
