// Turns templates into living scene objects: at once, on a later logic tick, or as one instance that all share.
//
//   Ref<SceneObject> lamp = SceneNodeCreateRequest::CloneSceneNode(0, "Props/Lamp", 0, 0, true, table);
//   SceneNodePool::DestroySceneNode(lamp->InstanceId());
//
// Each object holds one reference of its template, and belongs to a container: the instance id of another object, or 0.
// The flag says how a new object is placed. With `preferCache`, a cached object is taken if there is one.

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "assets/asset_types.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace ZR::Framework {

class SceneNodeCreateRequest {
public:
    SceneNodeCreateRequest() = delete;

    using OnCreateSceneNode = Framework::OnCreateSceneNode;

    // The creation flags. Every value but the first three places the object in the world.
    /// The template is loaded and stays so; no object is made.
    static constexpr int32_t kLoadOnly = -1;
    /// The template's own pose, under the parent.
    static constexpr int32_t kLocalPose = 0;
    /// The same, but a cached object that is delivered later stays under the parent that it has.
    static constexpr int32_t kUiObject = 1;
    static constexpr int32_t kWorldPose = 2;

    /// Always loads with quality 0. A cached object is put under the parent, but not placed.
    static Ref<SceneObject> CloneSceneNode(int32_t containerInstanceID, std::string_view assetName, int32_t flag,
                                           int32_t fxQuality, bool preferCache, Ref<Transform> parentTrans = nullptr,
                                           std::optional<Vec3> startPos = std::nullopt,
                                           std::optional<Quat> startRot = std::nullopt);

    /// Answers with the request's id, or 0 without a name or a callback. The callback never runs inside this call.
    static int32_t CreateSceneNodeAsync(int32_t containerInstanceID, std::string_view assetName, int32_t flag,
                                        int32_t fxQuality, bool preferCache, OnCreateSceneNode onCreateSceneNode,
                                        Ref<Transform> parentTrans = nullptr);

    /// Queues an object for the next check. A request id of -1 draws a new one.
    static int32_t PushLoadedSceneNode(int32_t containerInstanceID, int32_t requestID, std::string_view assetName,
                                       Ref<SceneObject> go, OnCreateSceneNode onCreateSceneNode);
    /// Delivers the queued objects, also those that the callbacks queue meanwhile.
    static void CheckSceneNodeCreateRequests();

    /// Works after delivery too, by destroying the object. Answers whether there was anything to cancel.
    static bool CancelCreateSceneNodeRequest(int32_t requestID, std::string_view assetName);
    /// From now on, cancelling the request that delivered this object leaves it alone.
    static void RemovePendingSceneNode(int32_t instanceID);

    /// The one instance of the template, set far apart from the others. Each call takes a reference of the template.
    static Ref<SceneObject> GetSharedSceneNode(std::string_view assetName);
    /// Answers whether that was the template's last reference, which destroys the instance.
    static bool ReleaseSharedSceneNode(std::string_view assetName);
};

}  // namespace ZR::Framework
