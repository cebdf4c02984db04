#include "ui/widgets/components/shop_card_bag.h"

#include "engine/scene/scene_object.h"
#include "lua/qv_lua_manager.h"

void ShopCardBag::OnStart() {
    // A failed registration is logged by the cache and does not keep the scripts from building the bag.
    // TODO(wire): QVUIControlInfoReg::Register, register this object's tree under path on the Noraml canvas, layer "" 0
    QVClient::QVLuaManager::CreateDynamicShopCardBagControl(GetSceneObject()->InstanceId());
}
