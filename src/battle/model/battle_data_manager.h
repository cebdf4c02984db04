// The battle data singleton. It owns everything of one battle (the sync agent, the record, the board, the phase and
// input machines), decides how a battle is run, and is the battle's lookup point for unit models, cards, board
// indexes and presentation settings.
//
//   auto data = BattleDataManager::Ins();
//   if (data->IfEmbattleState()) data->BattleFullField()->GetSlot(pointer);

#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "battle/flow/battle_type.h"
#include "battle/flow/qv_battle_op_sm_base.h"
#include "battle/flow/qv_battle_state_machine_base.h"
#include "battle/model/board/battle_pos_pointer.h"
#include "battle/scene/builders/action_seq_builder.h"
#include "battle/scene/slot_events.h"
#include "core/runtime/battle_lifecycle.h"
#include "core/runtime/singleton.h"
#include "core/runtime/timing_mgr.h"
#include "engine/object/map.h"

namespace Table {
enum class StageLogicType : int32_t;
enum class PassiveEffectType : int32_t;
enum class ActiveEffect : int32_t;
}  // namespace Table

namespace Protocol {
class Action;
class BattleRecord;
}  // namespace Protocol

namespace QVClient {
enum class E_BATTLEAUDIO : int32_t;
class GlobalBuilder;
class SpellEffectBuilder;
class SpellSelectionBuilder;
class StageData;
struct LuaGameEvent;
namespace Scope {
class QVScope;
}  // namespace Scope
}  // namespace QVClient

namespace QVClient::Battle {

class BattleFullField;
class BattlePlayerData;
class BattleProtoSyncBase;
class BattleRecordInfo;
class BattleUnitDataModel;
class Entity;
class QVBattleData;
class HitEffectInfo;
class HitSoundConfig;
class QVOperationData;
class ZRCard;
class ActionSequence;
class BattleActionAbilities;
struct EventBattleStepStart;

/// The list of battle assets kept cached, from "Config/BattleGoCache.json".
class BattleResCacheList : public Object {
public:
    std::vector<std::string> cacheList;
};

/// The skill groups whose members never merge, from "Config/BattleFixedSkillGroupList.json".
class BattleFixedSkillGroupList : public Object {
public:
    std::vector<int32_t> idList;
};

class BattleDataManager : public QVSingleton<BattleDataManager>, public IBattleInitFunc, public IBattleUpdate {
public:
    /// The kind of sync agent that carries the battle's requests.
    enum class E_PROTOSYNCTYPE : int32_t { SERVER = 0, RECORD = 1, SCRIPT = 2, LOCAL = 3 };
    /// The flavour of the phase machine.
    enum class E_BATTLESYNCTYPE : int32_t { NONE = 0, ASYNC = 1, SYNC = 2, RECORD = 3 };

    /// How many finished records the cache keeps.
    static constexpr int32_t CACHE_MAXCNT = 2;

    BattleDataManager();

    // --- Lifecycle ---

    /// The first call reads the three node indexes from the global settings; later calls do nothing.
    void Init() override;
    void UnInit() override;
    void InitOnBattleStart() override;
    void UnInitOnBattleEnd() override;
    /// Steps the phase machine, then the current input machine, with the unscaled logic time.
    void Update(float fDelta) override;

    // --- Battle record ---

    /// Creates the record when there is none.
    Ref<QVBattleData> BattleData();
    void SetBattleData(Ref<QVBattleData> value);
    /// A record exists; never creates one.
    bool IfInBattlePhaseNow() const;
    /// Moves the current record into the cache of past records, giving the oldest back when the cache is full.
    void CacheCurrentBattleData();
    /// The newest cached record, or none.
    Ref<QVBattleData> GetLastBattleDataCache() const;
    void CacheBattleStartActions(const std::vector<Ref<Protocol::Action>>& list);
    void CacheStartActActions(const std::vector<Ref<Protocol::Action>>& list);
    void CacheNormalRoundDealActions(const std::vector<Ref<Protocol::Action>>& list, int32_t netRoundNum);
    void CacheNormalRoundActActions(const std::vector<Ref<Protocol::Action>>& list, int32_t netRoundNum);
    Ref<BattlePlayerData> GetBattlePlayerDataByCamp(int32_t camp);
    Ref<BattlePlayerData> GetBattlePlayerByIndex(int32_t index);
    /// Hears "Battle_UpdateAutoFightState": the boolean at index 1 becomes the record's auto-fight flag.
    void OnUpdateAutoFightState(LuaGameEvent& evt);

    // --- Sync agent ---

    Ref<BattleProtoSyncBase> SyncAgent() const;
    void SetSyncAgent(Ref<BattleProtoSyncBase> value);
    /// False, leaving the current agent, for a kind that has no agent class.
    bool CreateSyncAgent(E_PROTOSYNCTYPE syncType);
    static E_PROTOSYNCTYPE SwitchTableType(Table::StageLogicType type);
    bool createPVESyncAgent(Ref<StageData> stage);
    /// Without a table row it still leaves a `SERVER` agent in place, and answers false.
    bool createInfiSyncAgent(int32_t infiEnemyId);
    bool createTestSyncAgent(std::string tag1, std::string tag2);
    bool createRecordSyncAgent(std::string tag1);
    bool IfRecordProtoType() const;
    /// A record or script agent: no live server behind the battle.
    bool IfLocalMode() const;
    bool IfPlayMyFormationAction() const;
    bool IfNeedRequestBattleResult() const;

    // --- Phase machine ---

    /// `RECORD` with a record agent, whatever the battle type.
    E_BATTLESYNCTYPE GetBattleSyncType() const;
    Ref<QVBattleStateMachineBase> BattleProcStateMachine() const;
    void SetBattleProcStateMachine(Ref<QVBattleStateMachineBase> value);
    /// Builds the board, then the phase and input machines of the battle's flavour.
    void InitBattleField();
    /// The current phase, `MAX` (7) without one.
    QVBattleStateMachineBase::E_STATEENUM getCurProcedureStateId() const;
    bool IfChangeCardState() const;
    bool IfEmbattleState() const;
    bool IfActingState() const;
    /// Pre, ChangeCard or Embattle.
    bool IfEmbattleCameraState() const;
    void PostBattleStateEvent(QVBattleStateMachineBase::E_TRANSITIONEVT evt);
    /// True without a phase machine: a reconnect reply then counts as a re-login.
    bool ReconnectDataFlag() const;

    // --- Input machines ---

    Ref<QVOperationData> OperationData() const;
    /// None when the current index is past the machines.
    Ref<QVBattleOpSMBase> CurrentOperationSM() const;
    RoutineHandle OperationSMSwitchCo() const;
    void SetOperationSMSwitchCo(RoutineHandle value);
    void InitOperationSM();
    void UnInitOperationSM();
    /// Switches to the next machine; an invalid handle, and no switch, when `targetType` is already current.
    RoutineHandle StartOperationSM(QVBattleOpSMBase::E_MACHINETYPE targetType);
    Routine CoStartSwitchOp();
    int32_t GetNextOpIndex() const;
    void UpdateCurrentOperationSM(float fDelta);

    // --- Battle-start time-out ---

    /// Asks for a reconnect when no battle step arrives in time after a timed-out deployment.
    void StartBattleStartTimeOut();
    /// Waits in real time, unscaled by the battle speed.
    Routine DoBattleStartTimeOut(float timeOut);
    void StopBattleStartTimeOutHandler(EventBattleStepStart& evt);

    // --- Entering and leaving battles ---

    /// Each answers true when the request was sent; false, sending nothing, when no agent could be made or the
    /// packaged record could not be loaded.
    bool RequestEnterPVEStage(int32_t chapterId, int32_t sectionID, int32_t stageId, int32_t deckId, int32_t heroId);
    bool RequestEnterInfiStage(int32_t infiEnemyId);
    bool RequestEnterTestStage(std::string tag1, std::string tag2);
    bool RequestEnterPlayRecordState(Ref<Protocol::BattleRecord> br, int32_t index);
    bool RequestEnterRecordStage(std::string tag1);
    /// Re-enters a battle the server still knows after login; false, keeping a positive result, when a token is empty.
    bool HandleLastBattleWhenEnter(std::string battleToken, std::string roomToken, BattleType battleType,
                                   int32_t battleResult);
    void RequestSurrender();
    int32_t LastResult() const;
    void SetLastResult(int32_t value);
    BattleType LastType() const;
    void SetLastType(BattleType value);
    void ClearLastBattleResult();
    std::string MatchWaitingToken() const;
    void SetMatchWaitingToken(std::string value);
    int32_t BattleInfoIndex() const;
    void SetBattleInfoIndex(int32_t value);

    // --- Speeds ---

    /// Also the battle clock's and the action-sequence player's speed factor.
    void SetGameSpeed(float speed);
    void SetGamePlayableSpeed(float val);
    /// The engine's time scale becomes the game speed times the playable speed.
    void UpdateSpeed();
    float GamePlayableSpeed() const;
    /// The game speed is exactly `BATTLE_SPEEDUP_SPEED`.
    bool IsGameSpeedUp() const;

    // --- Registries of unit models and cards ---

    void RegisterZRCard(uint32_t EntityId, Ref<BattleUnitDataModel> dataModel);
    /// Registers the model even when none was there, logging that.
    void ReplaceZRCard(uint32_t EntityId, Ref<BattleUnitDataModel> dataModel);
    void UnRegisterZRCard(uint32_t EntityId);
    Ref<BattleUnitDataModel> QueryCardDataModel(uint32_t entityId);
    /// None, without a log, for a model that is not a card.
    Ref<ZRCard> GetZRCard(uint32_t entityId);
    void AddHP(uint32_t EntityId, float value);
    void SubHP(uint32_t EntityId, float value);
    void ChangeBuff(uint32_t EntityId, BattleActionAbilities& ability, EventBattleChangeBuff::E_TYPE buffChangeType,
                    BattlePosPointer battlePosPointer);
    /// `GlobalDataDefine::INVALID_ID` when no model has that sid.
    uint32_t GetEntityIDBySid(int32_t sid);
    void RegisterZRCardByCardUID(int32_t CardUID, Ref<ZRCard> zrCard);
    /// Silent for unique ids of 0 or below.
    Ref<ZRCard> GetZRCardByCardUID(int32_t CardUID);

    // --- Unit abilities (false without a card) ---

    bool hasTargetAbility(uint32_t entityId, Table::PassiveEffectType type);
    bool IsPenetrate(uint32_t entityId);
    bool IsSweep(uint32_t entityId);
    bool IsFlyUnit(uint32_t entityId);
    bool CanAttack(uint32_t entityId);

    // --- Board indexes and camps ---

    static int32_t BATTLE_MAXCAMP();
    static int32_t MAX_ROW();
    static int32_t MAX_COL();
    static int32_t BATTLE_MAXUNITNODE();
    static bool IsNormalUnitIndex(int32_t index);
    static bool IsHeroIndex(int32_t index);
    static bool IsHeroSkillIndex(int32_t index);
    static bool IsHeroOrHeroSkillIndex(int32_t index);
    static bool IsBossIndex(int32_t index);
    static bool IsTotalUnitIndex(int32_t index);
    static bool IsPlayerSide(int32_t side);
    static bool IsAlly(int32_t side);
    /// -1 for a side that is neither own nor enemy.
    int32_t GetOpponentSide(int32_t side) const;
    bool CheckHasBoss(int32_t side);
    bool CheckHasHero(int32_t side);
    /// 0 with bosses on both sides, the side of the only boss, or -1.
    int32_t GetBossSide();
    bool IsHeroCardWithFormation(BattlePosPointer& pointer);

    // --- The local player's server side ---

    int32_t MyRealSide() const;
    void SetMyRealSide(int32_t value);
    void InitMyRealSide(int32_t mySide);
    int32_t MyEnemyRealSide() const;

    // --- Hero-skill cards ---

    void initHeroSkillCardData();
    void unInitHeroSkillCardData();
    bool IsHeroSkillCard(int32_t cardTypeId) const;
    /// `GlobalDataDefine::INVALID_INT` when the card is no hero-skill card.
    int32_t GetHeroSkillIdBySkillCardId(int32_t cardTypeId) const;
    bool IsHeroSkilId(int32_t skillId) const;

    // --- Cut-in caches ---

    /// The first entry under a path stays.
    void CacheCutinBuilder(std::string path, Ref<SpellEffectBuilder> builder);
    void CacheCutinSceneNode(std::string path, Ref<SceneObject> cutinBlueprint);
    bool IfContaisCutinBuilder(const std::string& path) const;
    bool IfContaisCutinSceneNode(const std::string& path) const;
    Ref<SceneObject> GetCutinSceneNode(const std::string& path) const;
    void ReleaseAllCutinInfo();

    // --- Global presentation settings (defaults while no global builder is loaded) ---

    Ref<HitEffectInfo> GlobalHitEfxInfo() const;
    Ref<HitSoundConfig> GlobalHitSoundConfig() const;
    /// Logs an error and gives none without a global builder or a sequence for the tag.
    Ref<ActionSequence> GetGlobalActionSequence(ActionSeqBuilder::E_SEQTAG state) const;
    /// 1 without a global builder or a speed for the tag.
    float GetGlobalSeqTagSpeedScale(ActionSeqBuilder::E_SEQTAG tag) const;
    bool IfNeedPlayCastSeq(Table::ActiveEffect activeType) const;
    float GetHeroDieTimeScale() const;
    float GetHeroDieLasting() const;
    float GetBattleHandCardTweenTime() const;
    float GetBattleHandCardFlybackTime() const;
    /// Nothing when the global builder has no clip for the type.
    void PlayGlobalInteractionAudio(E_BATTLEAUDIO type);

    // --- Other queries ---

    Ref<SpellSelectionBuilder> SpellSectionBD() const;
    void SetSpellSectionBD(Ref<SpellSelectionBuilder> value);
    /// None while no selection builder is loaded.
    Ref<Entity> GetOrCreateSelectionEntity(uint32_t hostId, uint32_t rootHostId);
    bool PreferCache(const std::string& path) const;
    bool CheckIsFixedSkillGroup(int32_t groupId) const;
    /// The scene node shared by all battles, under which things that need the board's scale go; made again when
    /// destroyed.
    static Ref<SceneObject> scaleNode();

    /// The board root of the running battle, or none.
    Ref<Battle::BattleFullField> BattleFullField() const;
    Ref<GlobalBuilder> globalBuilder() const;

    int32_t HERO_NODE_INDEX = 100;
    int32_t HERO_SKILL_NODE_INDEX = 99;
    int32_t GIANT_NODE_INDEX = 98;

private:
    void onEntityChangeLayer(EventCardChangeFlyLayer& evt);
    /// The registered model, without a log when there is none.
    Ref<BattleUnitDataModel> FindModel(uint32_t entityId) const;
    BattleType CurrentBattleType() const;
    /// The record being played when an enter request begins.
    static Lease<BattleRecordInfo> PlayingRecord();
    /// False when the agent plays stored records and none began to play since `before`: it could not be loaded.
    bool RecordStarted(const Lease<BattleRecordInfo>& before) const;

    static Ref<SceneObject>& _nd();

protected:
    engine::OrderedMap<int32_t, int32_t> mDictCard2SkillId;
    std::set<int32_t> mHashCutinSkillId;
    engine::OrderedMap<std::string, Ref<SpellEffectBuilder>> mCutinCachedBuilder;
    engine::OrderedMap<std::string, Ref<SceneObject>> mCutinCachedSceneNode;
    Ref<Battle::BattleFullField> battleFullField;
    float playableSpeed = 1.0f;
    float gameSpeed = 1.5f;
    int32_t battleInfoIndex = 0;
    std::string matchWaitingToken;
    Ref<QVBattleData> mBattleData;
    std::vector<Ref<QVBattleData>> mQBattleDataCache;
    int32_t myRealdSide = 1;
    engine::OrderedMap<uint32_t, Ref<BattleUnitDataModel>> mDictCardDataModel;
    engine::OrderedMap<int32_t, Ref<ZRCard>> mDictZRCard;
    bool editorGlobalInit = false;
    Ref<GlobalBuilder> globalBuilder_;
    Ref<SpellSelectionBuilder> spellSectionBD;
    int32_t lastResult = 0;
    BattleType lastType = BattleType::None;
    Ref<BattleResCacheList> resCacheInfo;
    Ref<BattleFixedSkillGroupList> fixedSkillGroupInfo;
    bool shaderVariantsLoaded = false;
    Ref<Scope::QVScope> mScope;
    Ref<QVOperationData> mOpData;
    RoutineHandle operationSMSwitchCo;
    std::vector<Ref<QVBattleOpSMBase>> mListOpSM;
    int32_t mCurOpSmIndex = 0;
    RoutineHandle timeOutHandler;
    Ref<QVBattleStateMachineBase> battleProcStateMachine;
    Ref<BattleProtoSyncBase> syncAgent;
};

}  // namespace QVClient::Battle
