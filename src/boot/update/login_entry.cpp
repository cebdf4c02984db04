#include "boot/update/login_entry.h"

namespace ZR::Framework {

void LoginEntry::OnStart() {
    // TODO(wire): QVLuaManager::ChangeProcedure, switch to "Login" with the parameter 0 and no callback
}

}  // namespace ZR::Framework
