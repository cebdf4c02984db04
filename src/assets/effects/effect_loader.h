// Components with which an authored object brings in an effect by its asset name.

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/runtime/prelude.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace ZR::Framework {

/// Shows one effect as a child of its object, until it is released, disabled or destroyed.
class EffectLoader : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Replaces the effect. Without an asset name, it does nothing.
    void Load();
    /// Destroys the effect, or cancels its creation.
    void Release();

    void OnCreateSceneNode(const std::string& assetName, Ref<SceneObject> sceneNode, int32_t requestID);
    /// Places the effect and takes it as its own.
    void OnLoadSceneNode(Ref<SceneObject> sceneNode);

    AUTHORED std::string m_AssetName;
    AUTHORED bool m_AsyncLoad = true;
    AUTHORED bool m_AutoLoadOnEnable = false;
    // The effect's local position and scale.
    AUTHORED Vec3 posOffset;
    AUTHORED Vec3 scale{1, 1, 1};

private:
    int32_t _asyncRequestID = 0;
    std::string requestedName;  // scripts may change `m_AssetName` while the request runs
    Ref<SceneObject> _loadedSceneNode;
};

/// While it is enabled, the raw image on its object shows what the camera of a shared effect draws.
class EffectRT : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    AUTHORED std::string blueprintPath;

private:
    std::optional<std::string> heldPath;
};

/// Tells the scripts which objects of an effect belong to which level of detail.
class EffectLOD : public Component {
public:
    AUTHORED std::vector<Ref<SceneObject>> highLevelList;
    AUTHORED std::vector<Ref<SceneObject>> mediumLevelList;
};

}  // namespace ZR::Framework
