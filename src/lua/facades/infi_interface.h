// The static interface by which the tower scripts reach the tower's host services: they push what the services need
// (the server's state, the event, the camp counters, the available classes and heroes, the asset notices, the battle
// source) and read back the host's view. A few operations start host work: a tower battle, tower requests, dialogues
// and map effects. It keeps no state of its own.
//
//   local Infi = QVClient.LuaInterface.InfiInterface
//   if Infi.SyncProcedureStateFromNet(msg.state) then Infi.RefreshProcedure() end

#pragma once

#include <cstdint>
#include <string>

#include "binding/lua_handle.h"
#include "tower/infi_procedure_service.h"

namespace QVClient::LuaInterface {

class InfiInterface {
public:
    InfiInterface() = delete;

    static ZR::E_INFIPROCEDURE GetCurProcedure();
    /// The state is `BATTLE_RESULT`.
    static bool IsInBattleFinish();
    static int32_t GetInfiCurrentHP();
    static int32_t GetInfiMaxHp();
    /// The run's silver.
    static int32_t GetInfiCurrency();
    /// The first play round, the tutorial round.
    static bool InfiIsGuideRound();
    /// The treasure view was opened from a map chest.
    static bool InfiEnterTreasureFromMap();
    static ZR::InfiProcedureService::TreasureOpenType GetTreasureEnterTypeFromEvent();
    static int32_t GetEventRecordTreasureID();
    static bool IsInfiRoundOver();
    /// `PlayRound`.
    static int32_t GetInfiRound();
    static bool GetIsInInfiBattle();
    static bool IsEnterMap();
    /// The current floor has reached the tower's floor count.
    static bool IfInfiTotalWin();
    static bool StageIsInBattle();
    /// 1 when there is no level.
    static int32_t GetInfiCurFloor();
    static bool GetCurLevelAvailable();
    static int32_t GetCurLevelId();
    /// The camp's `CurRemoveCnt`.
    static int32_t GetInfiCardRemoveCount();
    /// Takes the next queued notice; the empty text when none waits.
    static std::string GetInfiOSD();

    /// Clears the notices and effect marks and opens the tower's entry panels.
    static void OpenInfiEntry();
    /// Asks the scripts to show the current state's screen without a loading window.
    static void RefreshProcedure();
    static void SetCurProcedure(ZR::E_INFIPROCEDURE type);
    /// False, with the error box, for a state outside 0..5.
    static bool SyncProcedureStateFromNet(Protocol::EInfiState state);
    static void SetTreasureEnterType(ZR::InfiProcedureService::TreasureOpenType type);
    static void ResetTreasureViewData();
    /// True also goes back to `ENTRY`, clears the entry story flag and the selected event option.
    static void SetInfiRoundOver(bool isOver);
    static void SetPlayRound(int32_t round);
    static void SetIsInInfiBattle(bool inBattle);
    static void SyncLuaAvailableHeroList(binding::LuaTable tab);
    static void SyncLuaAvailableClassList(binding::LuaTable tab);
    /// An array of {id, count} tables; spent when `isCost`.
    static void SyncInfiAssetsNoticeFromLuaTabel(binding::LuaTable tab, bool isCost);
    /// For a battle that came from an event (type 4), selects the option `param` names.
    static void SyncBattleSourceFromLua(int32_t type, int32_t enemyID, int32_t param);
    static void ParserEventInfoFromLua(binding::LuaTable tab);
    static void ParserCampInfoFromLua(int32_t delCardCount, bool canRecover);
    static void SetCardRemoveCount(int32_t count);
    /// After the server accepted an event choice: a battle, the option's story, or the outcome on the event panel.
    static void UpdateInfiEventSelIndexByLuaNet(int32_t index);
    /// By the chosen level's id.
    static void InfiProcessSelStage(int32_t index);
    /// Ignored while the battle data has a sync agent.
    static void RequestEnterInfiStage(int32_t enemyID);
    static void SendNetTakeChest(int32_t offSlot);
    static void DoTreasureActionFromEvent(int32_t onID, int32_t offSlot, bool isGiveUp);
    static void RemoveTreasure(int32_t index);
    static void SendNetExitStage();
    static void PlayFirstPassedAvg(binding::LuaFunction cb, bool isLobby);
    /// Plays the moment's story; false, and `cb` never called, without one.
    static bool TryPlayAVG(int32_t type, binding::LuaFunction cb);
    /// Schedules the hit-point bar's flight.
    static void PlayInfiHpAdd();
};

}  // namespace QVClient::LuaInterface
