// The record of the running battle: what the server has said of it, both players, the rounds with their action
// lists, and where in a round the flow is. The message handlers and the message cache fill it; the phases wait on it.
//
//   co_yield state->BattleWaitUntilDone(record->WaitNormalRoundActingServerValid());
//   if (record->HasBattleResult()) ...

#pragma once

#include <map>
#include <string>
#include <string_view>

#include "battle/flow/battle_type.h"
#include "battle/flow/qv_operation_data.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/board/battle_pos_pointer.h"
#include "core/runtime/pooled_object.h"
#include "core/runtime/state_machine.h"
#include "core/runtime/timing_mgr.h"
#include "protocol/records/battle_action.h"
#include "protocol/records/battle_reconnection.h"

namespace Protocol {
class BattlerSimple;
class BattlerInfoSimple;
}  // namespace Protocol

namespace QVClient::Battle {

class BattlePlayerData;
class BattleDeploymentAction;
class ClientAction;
class QVBattleRoundBase;
class QVStartBattleRound;
class QVNormalBattleRound;
class QVActionList;

class QVBattleData : public PooledObject {
public:
    /// Which part of the battle the flow is in; it chooses the action list that the list queries use.
    enum class BattleDataPhase : int32_t {
        NONE = 0,
        E_STARTROUND = 1,
        E_STARTROUND_SWAP = 2,
        E_NORMALROUND_DEAL = 3,
        E_NORMALROUND_ACT = 4,
        E_NORMALROUND_EMBATTLE = 5
    };

    /// From the local player's view.
    enum class E_BATTLERESULT : int32_t { None = 0, Win = 1, Lose = 2, Draw = 3 };

    using ActionList = Ref<List<Ref<ClientAction>>>;
    /// Each call gives the next player of a lazy walk; none at the end.
    using PlayerDataSequence = Delegate<Ref<BattlePlayerData>()>;
    using AttackType = Protocol::Action::AttackType;

    // Identity
    /// Sets the tokens, the battle type and the re-login flag, in that order.
    void SaveBattleTokenInfo(std::string battleToken, std::string roomToken, QVClient::BattleType battleType,
                             bool ifRelogin);
    void SaveBattleEnemyIDByNet(int32_t eid);
    /// The only way to set the kind of sync agent of this battle.
    void SaveBattleProtoSyncType(BattleDataManager::E_PROTOSYNCTYPE syncType);
    BattleDataManager::E_PROTOSYNCTYPE BattleSyncType() const { return battleSyncType; }
    QVClient::BattleType BattleType() const { return battleType; }
    const std::string& BattleToken() const { return battleToken; }
    const std::string& BattleRoomToken() const { return battleRoomToken; }
    E_BATTLERESULT BattleResult() const { return battleResult; }
    int32_t SyncEndRound() const { return syncEndRound; }
    int32_t EnemyID() const { return enemyID; }
    bool IsAutoFight() const { return isAutoFight; }
    void SetIsAutoFight(bool value) { isAutoFight = value; }
    bool IfRelogin() const { return ifRelogin; }
    int32_t ReLoginTransition() const { return reLoginTransition; }
    int32_t ReconnectLocalRoundNum() const { return reconnectLocalRoundNum; }
    int32_t CurrentNormalRoundNum() const { return mCurrentNormalRndNum; }
    void SetCurrentNormalRoundNum(int32_t value) { mCurrentNormalRndNum = value; }
    /// A re-login transition is stored.
    bool NeedReLoginTransition() const;

    // Players
    /// None, with a logged error, for a camp outside 1 to the player count.
    Ref<BattlePlayerData> GetBattlePlayerDataByCamp(int32_t camp) const;
    /// None, with a logged error, outside the list.
    Ref<BattlePlayerData> GetBattlePlayerByIndex(int32_t index) const;
    Ref<BattlePlayerData> MySelf() const;
    Ref<BattlePlayerData> Opponent() const;
    int32_t PlayerCount() const;
    /// The players in index order, own first. The walk reads the list again at each step, so that what a step does to
    /// the list is seen by the next one.
    PlayerDataSequence ForEachBattlePlayerData() const;
    void SyncAllPlayerWhenBattleStart(Ref<List<Ref<Protocol::BattlerSimple>>> battlers);
    void SyncAllPlayerWhenFightStart(Ref<List<Ref<Protocol::BattlerSimple>>> battlers);
    /// The player's moves of the round that the fight start's board shows the server did not take: a put card goes
    /// back to where it lay in the hand, and the scripts hear "Battle_MovesRefused" with the names of what was
    /// refused. Called with a live fight start, before the players take it.
    void TakeBackRefusedMoves(Ref<List<Ref<Protocol::BattlerSimple>>> battlers);
    void SyncAllPlayerWhenDeploymentStart(Ref<List<Ref<Protocol::BattlerSimple>>> battlers);
    void SyncAllPlayerBaseWhenBattleStart(Ref<List<Ref<Protocol::BattlerInfoSimple>>> infos);

    // Rounds
    /// Round 0, the opening hand and its swap.
    Ref<QVStartBattleRound> StartRound() const;
    /// Never creates one.
    Ref<QVNormalBattleRound> CurrentNormalRound() const;
    Ref<QVNormalBattleRound> nextNormalRound() const;
    /// The current normal round, created when missing.
    Ref<QVNormalBattleRound> GetCurRound();
    /// The normal round with this server number, created when missing.
    Ref<QVNormalBattleRound> safeGetNormalRoundDataByServerRoundNum(int32_t serverRoundNum);
    /// 0 during the opening phases, else the current normal round's number.
    int32_t RoundNumber() const;
    void GotoNextRound();
    bool RoundNotBegin() const;
    bool IsNextRoundValid() const;
    bool IsRoundEnd() const;

    // The action list of the current data phase, and queries that forward to it. Lists passed in are the caller's,
    // and are appended to.
    Ref<QVActionList> GetActionListByType() const;
    void GetNextActions(AttackType attackType, ActionList list);
    void GetSameBuilderGroupAction(int32_t startIndex, BattlePosPointer b1, AttackType attackType,
                                   int32_t builderGroupId, bool isPassive, ActionList list);
    Ref<ClientAction> GetNextDeadActionWithPointer(BattlePosPointer pointer) const;
    bool CheckEmergingActionUntilTargetType(AttackType targetType, Delegate<bool(Ref<ClientAction>)> filter) const;
    Ref<ClientAction> GetNextAction() const;
    void GetRemainActions(ActionList list) const;

    // Server actions, converted and merged into the round's lists.
    void CacheStartRoundActions(Ref<List<Ref<Protocol::Action>>> list);
    void CacheStartRoundActActions(Ref<List<Ref<Protocol::Action>>> list);
    void CacheNormalRoundDealActions(Ref<List<Ref<Protocol::Action>>> list, int32_t netRoundNum);
    void CacheNormalRoundActActions(Ref<List<Ref<Protocol::Action>>> list, int32_t netRoundNum);

    // The local player's deployment actions of the current normal round
    void AddPlayerAction(Ref<BattleDeploymentAction> action);
    Ref<BattleDeploymentAction> GetLatesteAction() const;
    void AddPlayerPushCardAction(BattlePosPointer pointer, int32_t targetIndex);
    /// Removes every push of that unit to that slot, returning each to its pool.
    void RemovePushCardAction(QVOperationData::CardPushInfo dragCardInfo);
    Ref<List<Ref<BattleDeploymentAction>>> GetPlayerActions() const;
    bool HasPlayerAction() const;
    /// Drops the actions without returning them to their pool.
    void ClearPlayerActions();
    /// After a reconnect, replays the server's record of this round's deployment on the own player.
    void SyncPlayerAction(Ref<List<Ref<Protocol::DeployActionSimple>>> deployActions);

    // Waits; each but the last also ends once a result is known.
    Routine WaitStartRoundActingLocalValid();
    Routine WaitStartRoundActingServerValid();
    Routine WaitNormalRoundDealValid();
    Routine WaitNormalRoundActingLocalValid();
    Routine WaitNormalRoundActingServerValid();
    Routine WaitNextNormalRoundValid();
    Routine WaitProcessBattleEndMsg();

    // Result
    bool HasBattleResult() const;
    /// A result is known and the current normal round is the one in which the battle ended.
    bool IsBattleEnd() const;
    void SyncBattleResult(E_BATTLERESULT result, int32_t endRoundNum);
    /// Records a loss in the current round; sends nothing.
    void Surrender();
    bool TryProcessBattleEndMsg();
    /// The watchdog that waits for the battle-end message.
    void TryStartWaitResultCo();
    Routine WaitBattleResultMsgTimeout(float timeout);
    void TryStopWaitResultCo();

    // Time limits
    /// The start round's deadline: now on the real-time stamp clock plus `seconds`.
    void SyncChangeCardTimeout(int32_t seconds);
    /// The deployment deadline with the time-out penalty; false when it was not taken.
    bool SyncEmbattleTimeout(int32_t timeLeft, int32_t timeoutOffset, int32_t penaltyTimes, bool fromReconnect);

    // Reconnection
    /// Takes the server's reconnection reply, unless the battle under way is played here (a replay, a scripted
    /// stage) and the reply came from the server and not from the record: then it only ends the reconnect, and false
    /// is answered.
    bool SyncFromReconnectData(Ref<Protocol::BattleReconnectionResponse> response);
    /// Takes the server's reconnection reply into the battle under way; with none, the reply only ends the reconnect,
    /// and false is answered.
    static bool SyncReconnectReply(Ref<Protocol::BattleReconnectionResponse> response);
    void setDataWhenRelogin(Ref<Protocol::BattleReconnectionResponse> response);
    void setDataWhenReconnect(Ref<Protocol::BattleReconnectionResponse> response);

    BattleDataPhase CurrentDataPhase = BattleDataPhase::NONE;
    const int32_t MAX_PLAYER_CNT = 2;
    /// The round records by round number; element 0 is the start round, elements between may be empty.
    const Ref<List<Ref<QVBattleRoundBase>>> RoundDataList = MakeList<Ref<QVBattleRoundBase>>();
    /// Index = camp - 1.
    const Ref<List<Ref<BattlePlayerData>>> mListPlayerData = MakeList<Ref<BattlePlayerData>>();
    RoutineHandle waitResultCo;
    /// The show of a hero's fall that this battle has begun; none until one has. The result waits for it.
    RoutineHandle HeroDeadShow;
    /// What this battle's opening has put on the screen so far, for a result that cuts it: whether the opening has
    /// begun, whether its versus show is still up, and whether it has asked for the battle screen.
    struct OpeningScreens {
        bool begun = false;
        bool versusUp = false;
        bool battleScreenAsked = false;
    } Opening;

    /// Reconnection step to the phase-machine event that the Pre phase fires after a re-login.
    static const std::map<Protocol::BattleReconnectionResponse::StepType, int32_t> mDictReLoginState;

protected:
    void OnGetFromPool() override;
    void OnReturnToPool() override;

private:
    /// Ends the reconnect as a step that changed nothing would, leaving the battle data alone.
    static void endReconnectWithoutBattle(std::string_view why);

    /// Far beyond any real battle; a larger round number from the wire is refused.
    static constexpr int32_t MAX_ROUND_NUM = 10000;
    static constexpr int32_t BATTLE_END_MSG_ID = 25008;

    int32_t mCurrentNormalRndNum = 1;
    BattleDataManager::E_PROTOSYNCTYPE battleSyncType = BattleDataManager::E_PROTOSYNCTYPE::SERVER;
    bool ifRelogin = false;
    int32_t reLoginTransition = FSMDefine::INIT_EVT_ID;
    int32_t reconnectLocalRoundNum = 0;
    std::string battleToken;
    std::string battleRoomToken;
    QVClient::BattleType battleType = QVClient::BattleType::None;
    E_BATTLERESULT battleResult = E_BATTLERESULT::None;
    int32_t syncEndRound = std::numeric_limits<int32_t>::min();
    int32_t enemyID = 0;
    bool isAutoFight = false;
};

}  // namespace QVClient::Battle
