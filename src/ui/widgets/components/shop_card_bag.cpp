#include "ui/widgets/components/shop_card_bag.h"

#include "core/log/qv_log.h"
#include "engine/scene/scene_object.h"
#include "lua/qv_lua_manager.h"
#include "ui/qv_ui_control_info_reg.h"

void ShopCardBag::OnStart() {
    // A failed registration is logged by the cache and does not keep the scripts from building the bag.
    if (const auto registration = GetSceneObject()->GetComponent<QVClient::QVUIControlInfoReg>()) {
        registration->Register(path, false, QVClient::E_UICanvasType::Noraml, "", 0);
    } else {
        QVClient::QVLog::Error("Register UIControl Info Failed!!! {0}", GetSceneObject()->Name());
    }
    QVClient::QVLuaManager::CreateDynamicShopCardBagControl(GetSceneObject()->InstanceId());
}
