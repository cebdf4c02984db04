#include "boot/update/updater/login_entry.h"

#include "lua/qv_lua_manager.h"

namespace ZR::Framework {

void LoginEntry::OnStart() {
    QVClient::QVLuaManager::ChangeProcedure("Login", 0);
}

}  // namespace ZR::Framework
