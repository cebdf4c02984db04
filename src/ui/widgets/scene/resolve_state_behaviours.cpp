/*
 * Passes the exit from an animator state on to Lua as a bare event name, without saying which
 * animator, state or layer it came from.
 */
#include "ui/widgets/scene/resolve_state_behaviours.h"

#include "lua/qv_lua_manager.h"

namespace ZR {

void ResolveIconStateBehaviour::OnStateExit(Ref<engine::Animator> /*animator*/, engine::AnimatorStateInfo /*state*/,
                                            int32_t /*layer*/) {
    QVClient::QVLuaManager::FireEventToLua("CardDetailRefreshBtnState");
}

void ResolveStateBehaviour::OnStateExit(Ref<engine::Animator> /*animator*/, engine::AnimatorStateInfo /*state*/,
                                        int32_t /*layer*/) {}

}  // namespace ZR
