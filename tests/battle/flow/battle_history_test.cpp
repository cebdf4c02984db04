/*
 * Checks what the battle history manager sends to the scripts. The boot script defines an Eventer
 * that writes each event as text into the global table heard, and the tests compare that text
 * after sending log entries or starting and ending the history. Reading the text also empties the
 * table, so each expectation covers only the events since the previous read.
 */
#include "battle/flow/battle_history_manager.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/model/battle_data_manager.h"
#include "core/runtime/mem_obj_pool.h"
#include "protocol/records/battle_log.h"
#include "support/game/script_fixture.h"

namespace QVClient::Battle {
namespace {

// Notes each event with its parameters written out, tables with their keys sorted.
constexpr std::string_view kBoot = R"lua(
    heard = {}
    local function dump(value)
        if type(value) ~= "table" then return tostring(value) end
        local keys, parts = {}, {}
        for key in pairs(value) do keys[#keys + 1] = key end
        table.sort(keys, function(a, b) return tostring(a) < tostring(b) end)
        for _, key in ipairs(keys) do
            parts[#parts + 1] = (type(key) == "number" and "" or key .. "=") .. dump(value[key])
        end
        return "{" .. table.concat(parts, ",") .. "}"
    end
    Eventer = {}
    function Eventer.CSFireEvent(name, params)
        heard[#heard + 1] = name .. (params and dump(params) or "")
    end
    function Eventer.CSFireEventWithParam(name, a, b, c, d) heard[#heard + 1] = name end
)lua";

class BattleHistoryTest : public testing_support::ScriptFixture {
protected:
    BattleHistoryTest() {
        BootScript({}, kBoot);
        BattleDataManager::Ins()->SetBattleData(record);
    }
    // The manager lets go of the record before it returns to the pool; otherwise the singleton
    // would still point at a pooled object when the next test starts.
    ~BattleHistoryTest() override {
        BattleDataManager::Ins()->SetBattleData(nullptr);
        record->ReturnToPool();
    }

    static std::string Events() {
        // The text is joined before heard is replaced. Eventer looks the global up on each call,
        // so later events go into the new table.
        return Lua<std::string>("local text = table.concat(heard, ' ') heard = {} return text");
    }

    // Members are initialized before the constructor body runs, so the record already exists when
    // it is handed to the manager.
    const Ref<QVBattleData> record = MemObjPool<QVBattleData>::GetObj();
};

TEST_F(BattleHistoryTest, LogEntriesReachTheScriptsAsTables) {
    // An untouched unit comes out as an empty table.
    auto none = Make<Protocol::BattleLogUnit>();
    auto unit = Make<Protocol::BattleLogUnit>();
    unit->side = 2;
    unit->field = 4;
    unit->cid = 7;
    unit->atk = 1;
    unit->def = 2;
    unit->maxDef = 3;
    unit->isMaterialized = true;
    unit->activeSkills->push_back(5);
    auto withUnits = Make<Protocol::BattleLogParams>();
    withUnits->units->push_back(none);
    withUnits->units->push_back(unit);
    withUnits->intParams->push_back(9);
    auto entry = Make<Protocol::BattleLogSimple>();
    entry->type = static_cast<Protocol::BattleLogType>(3);
    entry->side = Protocol::BattleLogSide::SideA;
    entry->battleParams->push_back(withUnits);
    entry->battleParams->push_back(Make<Protocol::BattleLogParams>());
    // Unlike a unit, an untouched entry still writes its fields: battleParams={}, side=0 and
    // type=0.
    auto bare = Make<Protocol::BattleLogSimple>();

    BattleHistoryManager::Ins()->SendDataToLua(25010, MakeList<Ref<Protocol::BattleLogSimple>>({entry, bare}));
    EXPECT_EQ(Events(),
              "BattleHistoryUpdateData{25010,{{battleParams={{intParams={9},units={{},{activeSkills={5},atk=1,cid=7,"
              "def=2,field=4,isMaterialized=true,maxDef=3,side=2}}},{}},side=1,type=3},{battleParams={},side=0,"
              "type=0}}}");
}

TEST_F(BattleHistoryTest, AnEmptyLogIsNotSentAndTheHistoryOpensAndClearsOncePerBattle) {
    BattleHistoryManager::Ins()->SendDataToLua(25011, MakeList<Ref<Protocol::BattleLogSimple>>());
    // No event at all is fired for an empty list, not even one with an empty table; the only trace
    // is a single log line.
    EXPECT_EQ(Events(), "");
    EXPECT_EQ(TimesLogged("Send Battle History Data To Lua Fail!! Simple List Is Null!! Round Num: 1, Msg Id: "
                          "FIGHT_STEP_REP"),
              1);
    BattleHistoryManager::Ins()->InitOnBattleStart();
    BattleHistoryManager::Ins()->UnInitOnBattleEnd();
    EXPECT_EQ(Events(), "BattleHistoryInitData BattleHistoryClearData");
}

}  // namespace
}  // namespace QVClient::Battle
