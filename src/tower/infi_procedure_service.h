// The owner of a tower run's flow on the host side. The scripts keep the run's data and most of its traffic; this
// service holds the procedure state that the host panels read, maps the server's state onto it, queues the notices of
// assets spent and gained, plays the tower's dialogues at fixed moments, posts the tower's UI messages and sends the
// requests that host code makes.
//
//   auto proc = InfiProcedureService::Instance();
//   if (proc->SyncProcedureStateFromNet(reply->state)) proc->UIMSGRefreshProc(Table::LoadingType::None);

#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "binding/lua_handle.h"
#include "core/runtime/prelude.h"
#include "core/runtime/singleton.h"
#include "engine/math/vec.h"
#include "engine/object/list.h"
#include "tower/infi_event_service.h"
#include "tower/infi_ui_messages.h"

namespace Protocol {
enum class EInfiState : int32_t;
class InfiAssets;
class InfiBattleSource;
}  // namespace Protocol

namespace Table {
enum class LoadingType : int32_t;
class VSTalkDefine;
}  // namespace Table

namespace ZR {

/// The tower procedure states. Server states 0 to 5 give the states of the same number.
enum class E_INFIPROCEDURE : int32_t {
    BG = -1,
    ENTRY = 0,
    SEL_CLASS = 1,
    SEL_HERO = 2,
    SEL_DIFFICULTY = 3,
    START_SHOP = 4,
    MAP = 5,
    SHOP = 6,
    CAMP = 7,
    EVENT = 8,
    CHEST = 9,
    BATTLE_RESULT = 10,
};

class InfiProcedureService : public Framework::Singleton<InfiProcedureService> {
public:
    /// Where the current treasure view was opened from.
    enum class TreasureOpenType : int32_t {
        Normal = 0,
        From_MapChest = 1,
        From_Event_RemoveBadSoul = 2,
        From_Event_RemoveSoul = 3,
        From_Event_GetTreasure = 4,
        From_Event_GetRandTreasure = 5,
        From_Event_GetSoul = 6,
        From_Battle = 7,
    };

    /// The fixed dialogue moments.
    enum class E_DIALOG : int32_t {
        FIRST = 0,
        SECOND = 1,
        NORMAL = 2,
        FINISH = 3,
        GameOver = 4,
    };

    /// The kinds of the scripts' deck view, passed on to them by the event pre-operations.
    enum class E_DECKVIEWTYPE : int32_t {
        DECKVIEW = 0,
        UPGRADE = 1,
        REMOVE = 2,
        BUY_REPLACE = 3,
        BATTLE_SEL_REPLACE = 4,
        DECKVIEW_SPECLIST = 5,
        EVENT_UP = 6,
        EVENT_REMOVE = 7,
        EVENT_MORPH = 8,
        EVENT_DUPLICATE = 9,
        EVENT_CARDFORHP = 10,
        MAX = 11,
    };

    /// Where the current treasure view came from and, for an event, which choice it completes.
    class TreasureViewFromEvent : public Object {
    public:
        TreasureOpenType type = TreasureOpenType::Normal;
        int32_t treasureID = 0;
        int32_t order = 0;
        int32_t index = 0;
    };

    /// The rewards of a finished tower battle, in the shape of the wire record; only the scripts make and fill one.
    class BattleCompleteInfo : public Object {
    public:
        /// `valid` false, `silver` -1 and both lists none.
        void MarkInvalid();

        int32_t silver = 0;
        Ref<List<int32_t>> cards;
        Ref<List<int32_t>> items;
        bool valid = false;
    };

    InfiProcedureService();

    /// The one object that every tower UI message of this service is posted in.
    const Ref<ZRGE_InfiUIMSG> MainUIEvt;
    /// The one object that every tower selection message is posted in, also by the facade.
    const Ref<ZRGE_InfiSelMSG> SelProcUIEvt;

    E_INFIPROCEDURE CurProcedure() const;
    /// Stores the state and tells the scripts ("Infi_SetState"), also when it does not change.
    void SetCurProcedure(E_INFIPROCEDURE value);
    /// Sets the state that the server's state maps to; false, with a message box and no change, for one that maps to
    /// none. It does not refresh the screen.
    bool SyncProcedureStateFromNet(Protocol::EInfiState state);
    /// Asks the scripts to bring the tower screen to the current state ("Infi_ChangeState").
    void UIMSGRefreshProc(Table::LoadingType lt);
    /// Round 1 is the guide round.
    bool IsGuideRound() const;
    /// The current battle is a tower battle.
    bool InfiBattleFlag() const;
    /// Opens the tower's two entry panels, empties the notice queue and clears the map effect marks.
    void OpenInfiEntry();
    void ShowResultPanel();

    bool IsEnterMap() const;
    void SetIsEnterMap(bool value);
    bool IsPlayEnterAvg() const;
    void SetIsPlayEnterAvg(bool value);
    bool InfiRoundOver() const;
    void SetInfiRoundOver(bool value);

    /// Resets the treasure view data, then posts `OPEN_TREASURE_VIEW`.
    void UIMSGOpenTreasureView();
    void UIMSGRefreshShop(int32_t slotIdx);
    void UIMSGTreasureDragEnd(int32_t treasureIndex, engine::Vec3 screenPoint);
    void UIMSGTreasureReplaced();
    void UIMSGPopPreview(int32_t cardId);
    void UIMSGClosePreview();
    void UIMSGUpgradeCard(int32_t cardId);

    /// The send lock: true, and the time taken, when more than `mSendLockTime` of unscaled real time has passed since
    /// the last send it let through; otherwise false and nothing changes.
    bool SendProtection();
    void SendNetSelClass(int32_t classCfgId);
    /// Asks the scripts to send the selection of a map level, by its `LevelId`.
    void SendNetSelStage(int32_t mapInfoId);
    void SendNetExitStage();
    /// Sends the choice of an event option, after its story when it has one.
    void SendNetSelEvtWithPreOp(Ref<InfiEventService::InfiEvtOptData> data);
    /// Shows the tower background off and switches the scripts to the "AVG" procedure with the story; always true.
    /// `isStart` is not used.
    bool TryPlayBattleAvg(Delegate<void()> cb, int32_t id, bool isStart);
    /// Sends the choice of an event whose pre-operation opened a treasure view, with the recorded option and order.
    void DoTreasureActionFromEvent(int32_t id, int32_t slot, bool isGiveUp);
    void SendNetTakeChest(int32_t slot);
    void RemoveTreasure(int32_t slot);

    void RecordTreasureViewData(TreasureOpenType type, int32_t order, int32_t index, int32_t id);
    int32_t GetEventRecordTreasureID() const;
    TreasureOpenType CurTreasureOpenType() const;
    void SetCurTreasureOpenType(TreasureOpenType value);
    /// `Normal`, treasure 0, order -1, index -1.
    void ResetTreasureViewData();
    bool EnterTreasureFromMap() const;

    /// Replace the list by the integers of an array table, which is released.
    void SyncLuaAvailableHeroList(binding::LuaTable tab);
    void SyncLuaAvailableClassList(binding::LuaTable tab);

    /// Queues a notice, unless it repeats the last one queued since the last take.
    void PushOSDMsg(std::string msg);
    /// The oldest notice without taking it; the empty text when none waits.
    std::string QueryMsg() const;
    /// Takes the oldest notice; the empty text, with nothing changed, when none waits.
    std::string GetOSDMsg();
    /// Empties the queue; the last notice pushed stays remembered.
    void ClearAllMsg();
    /// The spent assets' notices, then the gained ones'; gains also mark map effects. The flag is not used.
    void SyncInfiAssetsNotice(Ref<List<Ref<Protocol::InfiAssets>>> costList,
                              Ref<List<Ref<Protocol::InfiAssets>>> getList, bool treasureTriggerd);
    /// The same for one array table of {id, count} tables, spent when `isCost`.
    void SyncInfiAssetsNoticeFromLuaTabel(binding::LuaTable tab, bool isCost);

    /// The story id of a moment, from the tower's global row; -1 without the row or for an unknown moment.
    int32_t GetDialogIdByType(E_DIALOG dialogType) const;
    /// Plays the moment's story as a main dialogue; false when there is none.
    bool TryPlayDialog(E_DIALOG dialogType, Delegate<void()> dialogFinishCb);
    /// After the tower is passed: in the early rounds plays the finish story and then calls `cb`, else calls it at
    /// once.
    void PlayFirstPassedAvg(binding::LuaFunction cb, bool inMain);

    /// For a battle started by an event, selects the option that the record names.
    void ParserBattleSourceFromNet(Ref<Protocol::InfiBattleSource> source);
    /// The same from the scripts; `enemyID` is not used.
    void ParserBattleSourceFromLua(int32_t type, int32_t enemyID, int32_t param);
    /// The empty text without an enemy row.
    std::string GetEnemyName(int32_t EnemyID) const;
    /// None without an enemy row.
    Ref<Table::VSTalkDefine> GetMobOpenTalkId(int32_t EnemyID) const;
    /// A random opening talk of the hero; none without a row, with an empty list or when the drawn id is 0.
    Ref<Table::VSTalkDefine> GetPlayerOpenTalkId(int32_t playerHeroId) const;

    /// The run's play round as the scripts set it.
    int32_t PlayRound = -1;
    /// The class config ids the player may choose.
    Ref<List<int32_t>> AvailableClassIdList;
    /// The hero ids the player may choose.
    Ref<List<int32_t>> AvailableHeroIdList;
    /// Written and read by the scripts only.
    bool IsInInfiBattle = false;

private:
    void _postUIEvt(ZRGE_InfiUIMSG::MSGTYPE msgType);
    /// True when the option's row has a story before it; the story then starts with `cb` as its end.
    bool CheckAvg(Ref<InfiEventService::InfiEvtOptData> data, Delegate<void()> cb);
    /// Sends the choice unless a pre-operation ran, whose view sends it later.
    void SendSelectEvent(Ref<InfiEventService::InfiEvtOptData> data);
    static Ref<List<int32_t>> GetListIntFromLuaTable(binding::LuaTable tab);
    void setInfiAssetStr(Ref<List<Ref<Protocol::InfiAssets>>> dataList, bool costOrGet);
    std::string formatCardStr(int32_t cardId, bool costOrGet) const;
    std::string formatSilverStr(int32_t count, bool costOrGet) const;
    std::string formatTreasureStr(int32_t tId, bool costOrGet) const;
    void PassedAvgOver();

    E_INFIPROCEDURE curProcedure = E_INFIPROCEDURE::ENTRY;
    Ref<TreasureViewFromEvent> treasureViewData;
    std::deque<std::string> m_osdMsg;
    std::string lastPush;
    E_INFIPROCEDURE stateMap[6] = {E_INFIPROCEDURE::ENTRY,      E_INFIPROCEDURE::SEL_CLASS,
                                   E_INFIPROCEDURE::SEL_HERO,   E_INFIPROCEDURE::SEL_DIFFICULTY,
                                   E_INFIPROCEDURE::START_SHOP, E_INFIPROCEDURE::MAP};
    float mLastSendTime = 0;
    float mSendLockTime = 1.0f;
    bool isEnterMap = false;
    bool isPlayEnterAvg = false;
    bool infiRoundOver = false;
};

}  // namespace ZR
