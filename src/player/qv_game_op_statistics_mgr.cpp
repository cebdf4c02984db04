/*
 * Keeps no count on this side: each operation fires its event and returns. The event name and the
 * first integer are what the scripts have to go by.
 */
#include "player/qv_game_op_statistics_mgr.h"

#include "engine/object/error.h"
#include "lua/qv_lua_manager.h"
#include "protocol/records/settings.h"

namespace QVClient {

void QVGameOpStatisticsMgr::Init() {
    throw engine::Error("QVGameOpStatisticsMgr.Init is not implemented");
}

void QVGameOpStatisticsMgr::UnInit() {
    throw engine::Error("QVGameOpStatisticsMgr.UnInit is not implemented");
}

void QVGameOpStatisticsMgr::AddOperationCountOnce(Protocol::EClickType clickType) {
    // The click type crosses as a plain number, so renumbering EClickType changes what the scripts
    // receive.
    QVLuaManager::FireEventToLuaInt("RecOperation", static_cast<int32_t>(clickType), 0, 0, 0);
}

void QVGameOpStatisticsMgr::AddGirlOperationCountOnce(int32_t heroId) {
    QVLuaManager::FireEventToLuaInt("RecGirlOperation", heroId, 0, 0, 0);
}

void QVGameOpStatisticsMgr::ResetAllCount() {
    QVLuaManager::FireEventToLua("ResetOperation");
}

}  // namespace QVClient
