/*
 * Keeps a phase's name and, on leaving, gives back the recorded resources before it empties the
 * caches and pools of C++ and Lua.
 */
#include "assets/game_phase.h"

#include "assets/paths/resource_manager.h"
#include "binding/lua_vm.h"
#include "core/log/qv_log.h"
#include "core/runtime/mem_obj_pool.h"
#include "lua/qv_lua_manager.h"
#include "tables/string_local.h"

namespace ZR::Framework {

using QVClient::QVLog;

GamePhase::GamePhase(std::string name) : phaseName(std::move(name)) {}

std::string GamePhase::Name() const {
    return phaseName.empty() ? GetType().Name() : phaseName;
}

void GamePhase::SetName(std::string name) {
    phaseName = std::move(name);
}

void GamePhase::OnEnter() {}

void GamePhase::OnLeave() {
    QVLog::Info("Leaving GamePhase: {0}", Name());
    // The size is read anew in each round and the name is copied, so the loop copes with a list
    // that grows during a release.
    for (size_t i = 0; i < loadedResources->size(); ++i) ResourceManager::Release(std::string(loadedResources->at(i)));
    loadedResources->clear();
    loadedAsssetBundles->clear();
    QVLog::Info("Leave GamePhase OK: {0}", Name());

    ResourceManager::ClearCachedSceneNodes();
    QVClient::MemObjPoolIns::ClearPool();
    // Skipped when there is no Lua state.
    if (const auto vm = QVClient::QVLuaManager::Ins()->LuaEnv()) vm->Get<Delegate<void()>>("PooledObj.ClearPool")();
    QVClient::LuaInterface::StringLocal::ClearCacheString();
}

}  // namespace ZR::Framework
