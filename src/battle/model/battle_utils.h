// The battle's static utility operations: turning server actions into client actions and finding runs of them,
// hand-card playability and spell-target checks, deployment actions for the server, presentation helpers, content
// lookups, and the conversions of sides, battle types and reconnect steps between server and client.
// The definitions are split by topic: battle_utils_actions.cpp, _checks, _deploy, _presentation, _content and
// _conversions; the walk that plays an action list act by act is in battle/acts/battle_utils_dispatch.cpp.
//
//   int32_t camp = BattleUtils::TrasferSideNetToLocal(netHit.field->side);

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "assets/qv_asset_mgr.h"
#include "battle/flow/battle_type.h"
#include "battle/flow/qv_battle_state_machine_base.h"
#include "battle/model/actions/battle_action_records.h"
#include "battle/model/board/battle_pos_pointer.h"
#include "battle/model/units/battle_unit_data_model.h"
#include "battle/scene/builders/action_seq_builder.h"
#include "battle/scene/sequences/sequence_events.h"
#include "binding/lua_handle.h"
#include "core/runtime/timing_mgr.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "protocol/records/battle_reconnection.h"
#include "protocol/records/room.h"
#include "tables/rows/skills.h"

namespace Protocol {
class Action;
class DeployActionSimple;
class SkillExpander;
}  // namespace Protocol

namespace Table {
class BuffersDefine;
class PassiveSkillsDefine;
}  // namespace Table

namespace engine {
class AsyncOperation;
class Transform;
}  // namespace engine

namespace ZR {
class HandCard;
}  // namespace ZR

namespace QVClient {
class ModelUnitCardBuilder;
}  // namespace QVClient

namespace QVClient::Battle {

class BattleDeploymentAction;
class BattleFullField;
class BattlePlayerData;
class ClientAction;
class ActionSequence;
class Entity;
class FormationNode;
class QVActionList;
class ZRCard;

class BattleUtils {
public:
    BattleUtils() = delete;

    /// Scratch points of `GetEffectTransOfAllTargets`, emptied at each use.
    static std::vector<Vec3> sortList;
    /// Scratch actions of `IfAttackerCanBack`, emptied again before it returns.
    static Ref<List<Ref<ClientAction>>> nextActions;

    // --- Server actions and runs of them ---

    /// Plays the list from its play cursor to its end, one act at a time, each awaited; then removes the spell cards
    /// kept for later skills and moves the battle history on. Run it on the battle scheduler. Without a list it ends
    /// at once.
    static Routine ExecuteCacheAction(Ref<QVActionList> actionlist);

    /// A pooled client action with client sides, hits, abilities, talk and heroes of the wire action.
    static Ref<ClientAction> ChangeLocalAction(const Protocol::Action& netAction, int32_t Round, int32_t Index);
    static Ref<List<BattleActionSkillExpander>> ChangeLocalSkillExpanders(
        const std::vector<Ref<Protocol::SkillExpander>>& skillExpanders);
    /// Gathers the following skills of the same attacker and builder group.
    static void GetAdjacentSameGroupActionList(Ref<ClientAction> action, std::vector<Ref<ClientAction>>& retList);
    /// Each moves the play position over the directly following actions of one kind, collecting them.
    static void GetAdjacentDeadActionList(std::vector<Ref<ClientAction>>& retList);
    static void GetAdjacentDisappearList(std::vector<Ref<ClientAction>>& retList);
    static void GetAdjacentAppearList(std::vector<Ref<ClientAction>>& retList);
    static void GetAdjacentChangeHandCostList(std::vector<Ref<ClientAction>>& retList);
    static void GetAdjacentDisappearByHugeList(std::vector<Ref<ClientAction>>& retList);
    static void GetAdjacentAppearByHugeList(std::vector<Ref<ClientAction>>& retList);
    /// Whether an action up to the next field warning passes the filter, which must accept none.
    static bool CheckEmergingActionOfThisSlot(Delegate<bool(Ref<ClientAction>)> filterFunc);
    /// Whether an action up to the round's end passes the filter, which must accept none.
    static bool CheckEmergingActionOfThisRound(Delegate<bool(Ref<ClientAction>)> filterFunc);

    // --- Playability and spell targets ---

    /// Tells the scripts that a side's deck and/or graveyard count changed.
    static void SelCardNum(int32_t playerSide, bool updateDeck, bool updateGrave);
    /// Marks one hand card usable or greyed; answers the updated count, also written to `canUsedCount`.
    static int32_t SelHandCardStatus(Ref<ZR::HandCard> handCard, bool isEmbattle, int32_t& canUsedCount);
    /// Marks every own hand card; the number of usable ones.
    static int32_t SelHandCardsStatus(bool isEmbattle);
    static bool ManaEnoughPutCard(bool isEmbattle);
    /// Whether `targetPtr` may be chosen by the pointing skill of the card put at `curPtr`.
    static bool CheckSpellCardSelectingTarget(BattlePosPointer curPtr, BattlePosPointer targetPtr,
                                              Ref<ZRCard> curCardData, binding::LuaFunction pointerShowFilterFunc);
    /// Tests `value` against a limit text of a target row.
    static bool EvalExpress(int32_t value, std::string exp);

    // --- Deployment actions ---

    /// A hero-skill card records its type id and the `SKILL` type.
    static Ref<BattleDeploymentAction> CreateBattleDeployPutAction(Ref<ZRCard> card, BattlePosPointer genericPtr,
                                                                   bool isHeroSkill);
    static Ref<BattleDeploymentAction> CreateBattleDeployPushAction(int32_t curIndex, int32_t curBattleSide,
                                                                    int32_t targetIndex);
    static Ref<BattleDeploymentAction> CreateBattleDeploySkillAction(int32_t cardID);
    static Ref<BattleDeploymentAction> CreateBattleDeployAttackAction(Ref<FormationNode> node);
    static Ref<Protocol::DeployActionSimple> ChangeNetDeployAction(Ref<BattleDeploymentAction> action);

    // --- Presentation ---

    static void PlayHitSound(Ref<Entity> victim, ActionSeqHitEvent* hitEvent = nullptr);
    static void PlayHitEfx(Ref<Entity> victim, ActionSeqHitEvent* hitEvent = nullptr);
    static void AddAOETargetId(const std::vector<Ref<BattleActionHit>>& hits, BattlePosPointer attacker,
                               BattlePosPointer victim, Ref<BattleFullField> root);
    /// Grows `points` when it is too short; `count` is how many are in use.
    static void GetEffectTransOfAllTargets(uint32_t casterEntityId, Vec3 startPoint, std::vector<Vec3>& points,
                                           int32_t& count);
    static int32_t DirectionJudgement(Vec3 a, Vec3 b, Vec3 reference);
    static bool IfWaitForAllSubCo();
    static Wait WaitForSubCoList(std::vector<RoutineHandle> handles);
    static void ShowCard(BattlePosPointer position, bool isBorn, bool showKouPai);
    static void RemoveFromBattleField(BattlePosPointer position);
    static Ref<ZR::HandCard> ToHand(Ref<ZR::HandCard> handCard, Ref<BattlePlayerData> playerData, int32_t index);
    /// `card` may be none.
    static Ref<ZR::HandCard> CreateHandCardOfPullPhase(Ref<BattlePlayerData> playerData, Ref<ZRCard> card,
                                                       bool ifSeenCard);
    static Routine CreateHeroSkillCard(int32_t side, Ref<ZRCard> card, bool playUIInteraction, bool ShowCanUseEffect);
    static bool IfHandCardSceneNode(Ref<SceneObject> node);
    static void RefreshCardDataByAction(Ref<ClientAction> action);
    static void RefreshHandCardCountUI();
    static void RefreshHeroInfoUI();
    static void RefreshBossInfoUI();
    static Ref<engine::Transform> CastArrowTrans(BattlePosPointer& position, bool isPosition);
    static Vec3 TransferClickAngleToDir(Ref<engine::Transform> transform, Vec2 clickPosition);
    static void ShowArrow(int32_t side, int32_t nodeIndex, int32_t appointedDirection);
    /// Whether the side's hero is dead with nothing in the round left to save it.
    static bool HeroRealDead(int32_t playerSide);
    /// An invalid handle when nothing is shown.
    static RoutineHandle TryPlayHeroDeadShow();
    static bool IfAttackerCanBack(BattlePosPointer attacker);

    // --- Content lookups ---

    /// None when the row is missing or its text is empty.
    static std::optional<std::string> GetSkillBuilderBySkillId(int32_t skillId);
    /// None when the row is missing; empty when its text is.
    static std::optional<std::string> GetPassiveSkillBuilderBySkillId(int32_t skillId);
    static std::string GetSkillContinuedBuilder(SkillBuff skillBuff);
    static std::string GetControlContinuedBuilder();
    static std::string GetSkillGroupBuilderBySkillId(int32_t skillId);
    static Ref<Table::BuffersDefine> GetBuffersDefine(int32_t bufferId);
    static Ref<Table::PassiveSkillsDefine> GetPassiveSkillsDefine(int32_t passiveId);
    static Table::PassiveEffectType GetPassiveEffectTypeById(int32_t passiveId);
    static std::string GetPassiveEffectTipDesc(int32_t passiveId);
    static std::string GetCardName(int32_t cardId);
    static std::string GetKoupaiBuilderPath(int32_t battleSide);
    static Ref<List<int32_t>> GetGildingIdList(int32_t battleSide);
    static int32_t GetGildingId(int32_t battleSide, int32_t cardGroupId);
    static float GetGlobalConfigFloat(std::string key);
    static int32_t GetGlobalConfigInt(std::string key);
    static std::string GetGlobalConfigString(std::string key);
    static std::string GetPreLoadCardPath(bool cardBack);
    static bool queryPassiveSkillType(uint32_t entityId, Table::PassiveEffectType type);
    static bool IsSweepCard(uint32_t entityId);
    static bool IsPenetrateCard(uint32_t entityId);
    static Ref<ActionSequence> TryGetActionSequenceByTag(Ref<ActionSeqBuilder> builder, ActionSeqBuilder::E_SEQTAG tag);
    static float TryGetScaleFactor(Ref<ActionSequence> seqCfg, uint32_t casterEntityId);
    /// The model path for the user's quality setting, falling back as the builder allows.
    static std::string GetModelAseetPath(Ref<ModelUnitCardBuilder> modelBuilder);
    /// None for an empty path, or when the load cannot start.
    static Ref<engine::AsyncOperation> LoadAsync(std::string path);
    /// The loaded object of a finished load when it is a `T`, else none.
    template <class T>
    static Ref<T> CastObject(Ref<engine::AsyncOperation> asyncOp) {
        return Cast<T>(QVAssetMgr::CastObject(std::move(asyncOp)));
    }
    /// `CastObject`, remembering where the builder came from.
    template <class T>
    static Ref<T> CastObjectAsBuilder(Ref<engine::AsyncOperation> asyncOp, std::string resPath) {
        Ref<T> builder = CastObject<T>(std::move(asyncOp));
        if (builder) builder->ResPath = std::move(resPath);
        return builder;
    }
    static void ReleasResourcePath(std::string path);
    static Ref<SceneObject> InstantiateGo(std::string goPath, Ref<engine::Transform> parent);
    static Ref<SceneObject> InstantiateGo(std::string prefaPath, Vec3 pos, Quat rot, Ref<engine::Transform> parent);
    static Ref<SceneObject> InstantiateGo(Ref<SceneObject> templateObject, Vec3 pos, Quat rot,
                                          Ref<engine::Transform> parent);
    static Ref<SceneObject> InstantiateGo(Ref<SceneObject> templateObject);
    /// Caches the object instead when its asset is one the battle keeps.
    static void DestroyBattleSceneNode(Ref<SceneObject> insObj, std::string goAssetName);
    /// Sets the layer of every descendant, not of the object itself; false for no object.
    static bool SetLayer(int32_t layer, Ref<SceneObject> go);

    // --- Conversions and tests ---

    static int32_t TrasferSideNetToLocal(int32_t netSendSide);
    static int32_t TransferSideLocalToNet(int32_t localSide);
    static BattleType BattleTypeNetToLocal(Protocol::RoomType roomType);
    static Protocol::RoomType BattleTypeLocalToNet(BattleType bt);
    static bool IsPVPType(BattleType type);
    /// Whether the opening-hand swap is offered.
    static bool IfNeedMulligan(BattleType curType);
    static QVBattleStateMachineBase::E_STATEENUM SwitchStateEnum(
        Protocol::BattleReconnectionResponse::StepType netStep);
    /// The battle end's `quit` value is a bit set of the server sides that gave up.
    static bool CheckIsPlayerSurrender(int32_t playerSide, int32_t quitValue);
};

}  // namespace QVClient::Battle
