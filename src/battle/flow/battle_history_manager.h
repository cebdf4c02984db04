// Hands the server's battle log of each message to the scripts' history panel, as Lua tables.

#pragma once

#include "binding/lua_handle.h"
#include "core/runtime/battle_lifecycle.h"
#include "core/runtime/singleton.h"

namespace Protocol {
class BattleLogSimple;
class BattleLogParams;
class BattleLogUnit;
}  // namespace Protocol

namespace QVClient::Battle {

class BattleHistoryManager : public QVSingleton<BattleHistoryManager>, public IBattleInitFunc {
public:
    /// Not supported.
    void Init() override;
    /// Not supported.
    void UnInit() override;
    /// Tells the scripts to prepare the history panel's data.
    void InitOnBattleStart() override;
    /// Tells the scripts to clear it.
    void UnInitOnBattleEnd() override;

    /// Fires "BattleHistoryInitData".
    void InitLuaData();
    /// Fires "BattleHistoryClearData".
    void ClearLuaData();
    /// Converts and sends the log that came with message `msgId`.
    void SendDataToLua(int32_t msgId, Ref<List<Ref<Protocol::BattleLogSimple>>> simpleList);

    binding::LuaTable ConvertSimpleDataToLua(Ref<Protocol::BattleLogSimple> simple);
    binding::LuaTable ConvertParamsDataToLua(Ref<Protocol::BattleLogParams> params);
    /// An empty table for a unit of side 0.
    binding::LuaTable ConvertUnitDataToLua(Ref<Protocol::BattleLogUnit> unit);
};

}  // namespace QVClient::Battle
