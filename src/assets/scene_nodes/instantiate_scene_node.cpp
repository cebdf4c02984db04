/*
 * Makes a scene object from a loaded template, poses and names it, and answers with null if none
 * was made. It leaves the template's reference count alone, so settling that is up to the caller.
 */
#include "assets/internal/trace.h"
#include "assets/resource_utils.h"
#include "assets/scene_nodes/scene_node_create_request.h"
#include "core/settings/static_config.h"
#include "engine/scene/templates/instantiate.h"

namespace ZR::Framework {
namespace {

constexpr Vec3 kDefaultStartPosition{1, 1, 1};

}  // namespace

Ref<SceneObject> ResourceUtils::InstantiateSceneNode(Ref<engine::Asset> obj, std::string_view assetName, int32_t flag,
                                                     Ref<Transform> parentTrans, std::optional<Vec3> startPos,
                                                     std::optional<Quat> startRot) {
    if (!obj) {
        Trace::Error("[InstantiateSceneNode]: obj is null. asset {0}", assetName);
        return nullptr;
    }
    const Ref<SceneObject> original = Cast<SceneObject>(obj);
    if (!original) {
        Trace::Error("[InstantiateSceneNode]: obj cast SceneNode Failed. asset {0}", assetName);
        return nullptr;
    }
    // Comes after the checks, so that a load-only request still reports a bad asset. This null is
    // no failure; `InstantiateLoaded` tells the two apart by the flag.
    if (flag == SceneNodeCreateRequest::kLoadOnly) return nullptr;

    const Ref<SceneObject> parent = parentTrans ? parentTrans->GetSceneObject() : nullptr;
    // With these two flags `startPos` and `startRot` are ignored. Otherwise a missing position
    // becomes (1, 1, 1) and a missing rotation `Quat()`.
    const bool ownPose = flag == SceneNodeCreateRequest::kLocalPose || flag == SceneNodeCreateRequest::kUiObject;
    Ref<SceneObject> go = ownPose ? engine::Instantiate(original, parent)
                                  : engine::Instantiate(original, startPos.value_or(kDefaultStartPosition),
                                                        startRot.value_or(Quat()), parent);
    if (!go) return nullptr;

    go->SetName(StaticConfig::DEVELOP_MODE ? Format("{0}#{1}", assetName, go->InstanceId()) : std::string(assetName));
    Trace::Info("[InstantiateSceneNode]: {0}", go->Name());
    return go;
}

}  // namespace ZR::Framework
