#include "battle/flow/battle_history_manager.h"

#include "battle/model/unbuilt.h"
#include "protocol/records/battle_log.h"

namespace QVClient::Battle {

void BattleHistoryManager::Init() {}

void BattleHistoryManager::UnInit() {}

void BattleHistoryManager::InitOnBattleStart() {
    BATTLE_UNBUILT();
}

void BattleHistoryManager::UnInitOnBattleEnd() {
    BATTLE_UNBUILT();
}

void BattleHistoryManager::SendDataToLua(int32_t, Ref<List<Ref<Protocol::BattleLogSimple>>>) {
    BATTLE_UNBUILT();
}

binding::LuaTable BattleHistoryManager::ConvertSimpleDataToLua(Ref<Protocol::BattleLogSimple>) {
    BATTLE_UNBUILT();
    return nullptr;
}

binding::LuaTable BattleHistoryManager::ConvertParamsDataToLua(Ref<Protocol::BattleLogParams>) {
    BATTLE_UNBUILT();
    return nullptr;
}

binding::LuaTable BattleHistoryManager::ConvertUnitDataToLua(Ref<Protocol::BattleLogUnit>) {
    BATTLE_UNBUILT();
    return nullptr;
}

}  // namespace QVClient::Battle
