/*
 * Checks that a Lua panel template holds its saved record and source object, then passes the
 * record and the caller's canvas, layer and order to the UI object cache and returns its result.
 */
#include "ui/qv_ui_panel_info_reg.h"

#include "core/log/qv_log.h"
#include "engine/scene/scene_object.h"
#include "ui/qv_ui_go_cache_mgr.h"

namespace QVClient {

bool QVUIPanelInfoReg::Register(std::string blueprintName, bool cacheUI, E_UICanvasType canvasType,
                                std::string layerName, int32_t layerOrder) {
    // A panel saved without its record or its object is refused like a control.
    if (!panelRegInfo) {
        QVLog::Error("Register UIControl Info Failed!!! {0}", GetSceneObject()->Name());
        return false;
    }
    if (!panelRegInfo->sourceGo) {
        QVLog::Error("注册UI信息失败，sourceGo为空。请重新保存Blueprint: {0}", GetSceneObject()->Name());
        return false;
    }
    // The cache takes `canvasType` before `cacheUI`, the reverse of this method's own parameters.
    return QVUIGoCacheMgr::Ins()->RegisterPanelLuaUIInfo(std::move(blueprintName), *panelRegInfo, canvasType, cacheUI,
                                                         std::move(layerName), layerOrder);
}

}  // namespace QVClient
