/*
 * Searches the nodes of a log entry by side and keeps the list of entries that scripts fill
 * through GetInfos.
 */
#include "battle/hud/panel/zr_battle_info.h"

#include "battle/flow/client_action.h"

namespace ZR {

Ref<ZRBattleInfoNode> ZRBattleInfo::GetCastNodeBySide(int32_t side) {
    for (const Ref<ZRBattleInfoNode>& node : *castNodes) {
        if (node && node->side == side) return node;
    }
    return nullptr;
}

// The result is an empty list, not null, when no target is on that side; null nodes are skipped.
Ref<List<Ref<ZRBattleInfoNode>>> ZRBattleInfo::GetTargetNodeBySide(int32_t side) {
    Ref<List<Ref<ZRBattleInfoNode>>> found = MakeList<Ref<ZRBattleInfoNode>>();
    for (const Ref<ZRBattleInfoNode>& node : *targetNodes) {
        if (node && node->side == side) found->push_back(node);
    }
    return found;
}

void ZRBattleInfoManager::Init(binding::LuaValue battleLogic) {
    this->battleLogic = std::move(battleLogic);
}

void ZRBattleInfoManager::AddInfo(Ref<QVClient::Battle::ClientAction> action) {
    (void)action;
}

void ZRBattleInfoManager::ClearInfos() {
    // Empties the shared list in place, so a list fetched earlier through GetInfos becomes empty
    // too.
    infos->clear();
}

Ref<List<Ref<ZRBattleInfo>>> ZRBattleInfoManager::GetInfos() {
    return infos;
}

}  // namespace ZR
