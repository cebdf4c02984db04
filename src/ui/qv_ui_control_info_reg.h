// The registration component that a UI template carries on its top object: a tree of records naming the objects that
// get handles, the keys that Lua finds them by, and the components that the UI object cache keeps ready for each.
//
//   Ref<SceneObject> go = QVAssetMgr::CreateUIGo("UI/Shop/ShopItem", parent, true);
//   go->GetComponent<QVUIControlInfoReg>()->Register("UI/Shop/ShopItem", false, E_UICanvasType::Noraml, "", 0);
//   int32_t handle = go->InstanceId();

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/runtime/prelude.h"
#include "engine/scene/component.h"
#include "ui/qv_ui_manager.h"

namespace QVClient {

class QVUIGoCache;

/// One registered object of a UI template; records nest to any depth.
struct RegCtlInfo {
    /// The name by which the parent's entry finds this child, or the panel key for a panel's top record.
    std::string key;
    Ref<SceneObject> sourceGo;
    /// The components to keep in the entry; the first of each exact type counts.
    std::vector<Ref<Component>> m_comRegInfo;
    std::vector<RegCtlInfo> m_childCtlRegInfo;
    /// Read and written by the scripts only.
    bool IgnoreMatchWidthLogic = false;
};

class QVUIControlInfoReg : public Component {
public:
    using RegCtlInfo = QVClient::RegCtlInfo;

    /// Hands the tree of `controlRegInfo` to the UI object cache.
    virtual bool Register(std::string blueprintName, bool disableCacheBlueprint, E_UICanvasType canvasType,
                          std::string layerName, int32_t layerOrder);

    /// The cache's entry for the object that carries this component, or none.
    Ref<QVUIGoCache> TryGetGoCache();
    /// The number of child entries of that entry; 0 when it is not registered.
    int32_t TryGetRuntimeSceneNodeChildrenCount();

    /// None stands for a template that was saved without its top record.
    AUTHORED std::optional<RegCtlInfo> controlRegInfo;
};

}  // namespace QVClient
