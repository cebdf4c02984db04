/*
 * Passes the battle log on to the Lua scripts, which are told by events to set up their history at
 * the start of a battle and to clear it at the end. In between, SendDataToLua turns a list of log
 * records into nested tables, from record to parameter block to unit, and fires one update event
 * for the whole list. Nothing is kept on this side between calls.
 */
#include "battle/flow/battle_history_manager.h"

#include "battle/flow/qv_battle_data.h"
#include "battle/model/battle_data_manager.h"
#include "core/log/qv_log.h"
#include "lua/qv_lua_manager.h"
#include "protocol/message_identifiers.h"
#include "protocol/records/battle_log.h"

namespace QVClient::Battle {

namespace {

/// An emptied table from the scripts' pool of that record, or a new one when the scripts keep no such pool.
binding::LuaTable PooledTable(const char* recordName) {
    binding::LuaTable table = QVLuaManager::Ins()->GetMsgPooledObj(recordName);
    return table ? table : QVLuaManager::NewLuaTable();
}

/// A Lua array of the numbers, from index 1 in order.
binding::LuaTable IntArray(const List<int32_t>& values) {
    binding::LuaTable array = QVLuaManager::NewLuaTable();
    // Lua's ipairs starts at 1, so a value stored under 0 would be passed over.
    for (size_t i = 0; i < values.size(); ++i) array.Set(static_cast<int64_t>(i + 1), values[i]);
    return array;
}

}  // namespace

void BattleHistoryManager::Init() {}

void BattleHistoryManager::UnInit() {}

void BattleHistoryManager::InitOnBattleStart() {
    InitLuaData();
}

void BattleHistoryManager::UnInitOnBattleEnd() {
    ClearLuaData();
}

void BattleHistoryManager::InitLuaData() {
    QVLuaManager::FireEventToLua("BattleHistoryInitData");
}

void BattleHistoryManager::ClearLuaData() {
    QVLuaManager::FireEventToLua("BattleHistoryClearData");
}

void BattleHistoryManager::SendDataToLua(int32_t msgId, Ref<List<Ref<Protocol::BattleLogSimple>>> simpleList) {
    // A null or empty list is only logged, and the scripts get no event.
    if (!simpleList || simpleList->empty()) {
        QVLog::Info("Send Battle History Data To Lua Fail!! Simple List Is Null!! Round Num: {0}, Msg Id: {1}",
                    BattleDataManager::Ins()->BattleData()->CurrentNormalRoundNum(),
                    static_cast<MessageIdentifiers::ID>(static_cast<uint16_t>(msgId)));
        return;
    }
    binding::LuaTable entries = QVLuaManager::NewLuaTable();
    if (!entries) return;  // no scripts run
    // The key advances only for records that exist, so a list of a, null, b becomes 1 = a, 2 = b.
    // A hole would end an ipairs loop early.
    int64_t key = 1;
    for (const Ref<Protocol::BattleLogSimple>& simple : *simpleList) {
        if (simple) entries.Set(key++, ConvertSimpleDataToLua(simple));
    }
    // The scripts get the arguments by position: the message id at 1 and the records at 2.
    binding::LuaTable param = QVLuaManager::NewLuaTable();
    param.Set(1, msgId);
    param.Set(2, entries);
    QVLuaManager::FireEventToLua("BattleHistoryUpdateData", param, true);
    // Released only after the event has been fired, since the parameter table refers to it.
    entries.Release();
}

// The record and its battleParams list must not be null; SendDataToLua leaves out null records.
// The battleParams table is set even when it is empty.
binding::LuaTable BattleHistoryManager::ConvertSimpleDataToLua(Ref<Protocol::BattleLogSimple> simple) {
    binding::LuaTable table = PooledTable("Protocol.BattleLogSimple");
    table.Set("type", static_cast<int32_t>(simple->type));
    table.Set("side", static_cast<int32_t>(simple->side));
    binding::LuaTable params = QVLuaManager::NewLuaTable();
    int64_t key = 1;
    for (const Ref<Protocol::BattleLogParams>& block : *simple->battleParams) {
        if (block) params.Set(key++, ConvertParamsDataToLua(block));
    }
    table.Set("battleParams", params);
    return table;
}

// Unlike battleParams one level up, units and intParams are set only when they hold something, so
// scripts must expect nil for either.
binding::LuaTable BattleHistoryManager::ConvertParamsDataToLua(Ref<Protocol::BattleLogParams> params) {
    binding::LuaTable table = PooledTable("Protocol.BattleLogParams");
    if (!params->units->empty()) {
        binding::LuaTable units = QVLuaManager::NewLuaTable();
        int64_t key = 1;
        for (const Ref<Protocol::BattleLogUnit>& unit : *params->units) {
            if (unit) units.Set(key++, ConvertUnitDataToLua(unit));
        }
        table.Set("units", units);
    }
    if (!params->intParams->empty()) table.Set("intParams", IntArray(*params->intParams));
    return table;
}

binding::LuaTable BattleHistoryManager::ConvertUnitDataToLua(Ref<Protocol::BattleLogUnit> unit) {
    binding::LuaTable table = PooledTable("Protocol.BattleLogUnit");
    // A unit with side 0 yields a table without fields. The caller still stores it under the next
    // key, so the units after it keep their places.
    if (unit->side == 0) return table;
    table.Set("side", unit->side);
    table.Set("field", unit->field);
    table.Set("cid", unit->cid);
    table.Set("atk", unit->atk);
    table.Set("def", unit->def);
    table.Set("maxDef", unit->maxDef);
    table.Set("isMaterialized", unit->isMaterialized);
    // Empty skill lists are left out, so a unit without skills has nil here and not an empty
    // table.
    if (!unit->activeSkills->empty()) table.Set("activeSkills", IntArray(*unit->activeSkills));
    if (!unit->passiveSkills->empty()) table.Set("passiveSkills", IntArray(*unit->passiveSkills));
    return table;
}

}  // namespace QVClient::Battle
