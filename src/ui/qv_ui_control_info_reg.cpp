/*
 * Checks a template's authored record tree, passes it to QVUIGoCacheMgr, and later finds the
 * resulting entry by the instance id of the object carrying the component.
 */
#include "ui/qv_ui_control_info_reg.h"

#include "core/log/qv_log.h"
#include "engine/scene/scene_object.h"
#include "ui/qv_ui_go_cache_mgr.h"

namespace QVClient {

bool QVUIControlInfoReg::Register(std::string blueprintName, bool disableCacheBlueprint, E_UICanvasType canvasType,
                                  std::string layerName, int32_t layerOrder) {
    if (!controlRegInfo) {
        QVLog::Error("Register UIControl Info Failed!!! {0}", GetSceneObject()->Name());
        return false;
    }
    // The record can exist while its object reference is empty; without the object there is
    // nothing to register, so the log asks for the template to be saved again.
    if (!controlRegInfo->sourceGo) {
        QVLog::Error("注册UI信息失败，sourceGo为空。请重新保存Blueprint: {0}", GetSceneObject()->Name());
        return false;
    }
    return QVUIGoCacheMgr::Ins()->RegisterNormalLuaUIInfo(std::move(blueprintName), *controlRegInfo, canvasType,
                                                          disableCacheBlueprint, std::move(layerName), layerOrder);
}

Ref<QVUIGoCache> QVUIControlInfoReg::TryGetGoCache() {
    return QVUIGoCacheMgr::Ins()->GetGoCacheByInsId(GetSceneObject()->InstanceId());
}

int32_t QVUIControlInfoReg::TryGetRuntimeSceneNodeChildrenCount() {
    const Ref<QVUIGoCache> entry = TryGetGoCache();
    // 0 can therefore mean no entry as well as an entry without children.
    return entry ? entry->GetChildrenGoCount() : 0;
}

}  // namespace QVClient
