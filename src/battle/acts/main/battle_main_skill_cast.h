// The act of an active skill. The caster plays its cast sequence up to the hit point, tips go up, the skill group's
// shared effect plays, and then every skill merged into this cast shows its own spell effect hit by hit, each hit
// carrying out its buff on the board. Every effect entity made on the way is removed at the end.
//
//   Ref<BattleMainSkillCast> cast = BattleAPI::PlayFiber<BattleMainSkillCast>(action, list, false);
//   co_yield TimingMgr::WaitUntilDone(cast->CurrentHandler());

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "battle/acts/battle_co_act_base.h"
#include "battle/scene/builders/effect_builders.h"

namespace QVClient::Battle {

class BattleActionHit;

class BattleMainSkillCast : public BattleCoActBase {
public:
    /// The effect entities one spell effect has made so far; each spell effect that plays has a list of its own.
    using EffectEntities = Ref<List<Ref<Entity>>>;

    BattleMainSkillCast();

    std::string CoTag() const override;
    RoutineHandle DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> bf) override;
    /// Nothing reads it.
    virtual bool IsPassive() const;
    /// Carries out the buff of one hit and answers the routine that shows it, or an invalid handle. Clearing
    /// `playEfxEntity` tells the hit not to play its effect entity itself.
    virtual RoutineHandle ProcessAbility(Ref<Entity> attackEntity, Ref<Entity> efxEntity, Ref<BattleFullField> bf,
                                         Ref<ClientAction> action, int32_t HitIndex, bool bIfPlayHitInfo,
                                         bool& playEfxEntity);

    Routine SkillCast(BattlePosPointer attack, Ref<ClientAction> action, Ref<BattleFullField> bf);

protected:
    void OnReturnToPool() override;

    // Merging the following skills of the group and loading their builders.
    void GetNextSameGroupActionList(Ref<ClientAction> action);
    void runtimeGetSameGroupAndSchduleLoad(Ref<ClientAction> action);
    Routine waitAllListBuilderLoad(Ref<ClientAction> action, int32_t index);

    // The cast sequence.
    bool TryGetCastSeqTag(ActionSeqBuilder::E_SEQTAG& tag);
    bool IfHitInfoValid(Ref<ClientAction> action);
    bool _playCastSeqByType(int32_t buffId);

    // Tips.
    bool ifAbortHitShow();
    bool ifOffsetHitShow(BattlePosPointer attack);
    bool ifSpellResShow(int32_t skillId);
    void TryShowSpellResTip(BattlePosPointer attackPointer, Ref<BattleFullField> bf);

    /// Shows the cut-in for the caster's side and answers its play time; none when the builder has no entry to play
    /// at this speed.
    std::optional<float> PlayUltraCutin(Ref<SpellEffectBuilder> builder, int32_t battleSide);
    Wait waitUltraCutinFinish(float timeOut);
    Wait waitCommonBuilderEfx(float timeOut);

    /// Entry `index` - 1 of the merged actions and of their builders; the builder may be none.
    bool selectBuilderAndActionByIndex(int32_t index, Ref<ClientAction>& action, Ref<SpellEffectBuilder>& efxBuilder);
    void GetCommonEfxHitTimeOut(int32_t hitIndex, float& timeOut);

    // One spell effect and its hits.
    Routine playBuilderWithAction(Ref<ClientAction> action, Ref<SpellEffectBuilder> builder, Ref<Entity> attackEntity,
                                  Ref<BattleFullField> bf);
    Routine DoEffectProcedure(Ref<SpellEffectBuilder> efxBuilder, Ref<Entity> attackEntity, Ref<BattleFullField> bf,
                              Ref<ClientAction> action, int32_t HitIndex, EffectEntities entities);
    Ref<Entity> createEfxEntityConditional(Ref<SpellEffectBuilder> efxBuilder, Ref<Entity> attackEntity,
                                           Ref<Entity> victimEntity, EffectEntities entities);
    Ref<Entity> _doCreateEfxEntity(Ref<SpellEffectBuilder> efxBuilder, Ref<Entity> victim, uint32_t HostId,
                                   uint32_t RootHostId);
    static bool ifAOEBuilder(const Ref<SpellEffectBuilder>& builder);
    static bool ifPopupBuilder(const Ref<SpellEffectBuilder>& builder);
    static bool ifSpurtBuilder(const Ref<SpellEffectBuilder>& builder);
    static bool ifSpurtBuilderAndCnt(const Ref<SpellEffectBuilder>& builder, const EffectEntities& entities,
                                     size_t count);
    static bool IfCreateEfxEntityEveryHit(const Ref<SpellEffectBuilder>& builder);

    /// Keeps the boss of the victim's side see-through until the given routines have ended. It may outlive the act.
    static Routine DoBossTransparent(BattlePosPointer victimPointer, std::vector<RoutineHandle> waitFor);
    void clearEntity(Ref<Entity> attackEntity, BattlePosPointer attackPointer, bool ifEditorSim);

    // What the hits do, by the buff's active effect.
    Routine processDamage(Ref<Entity> hostEntity, Ref<Entity> efxEntity, Ref<BattleFullField> bf,
                          Ref<ClientAction> action, Ref<BattleActionHit> hitInfo, bool bIfPlayHitInfo,
                          int32_t hitIndex);
    RoutineHandle _scheduleVictimProcedure(Ref<Entity> hostEntity, Ref<Entity> efxEntity, Ref<BattleActionHit> hitInfo,
                                           Ref<BattleFullField> bf, bool ifPlayHitShow, int32_t hitIndex,
                                           int32_t actionIdx);
    static Routine processRestoreHP(Ref<BattleActionHit> hitInfo);
    static Routine processGiveAbility(Ref<BattleActionHit> hitInfo);
    static Routine processControl(Ref<Entity> attackEntity, Ref<Entity> efxEntity, Ref<BattleFullField> bf,
                                  Ref<ClientAction> action, Ref<BattleActionHit> hitInfo);
    static Routine processDevour(Ref<Entity> attackEntity, Ref<BattleFullField> bf, Ref<BattleActionHit> hitInfo);
    static RoutineHandle processMove(Ref<Entity> efxEntity, Ref<BattleFullField> bf, Ref<ClientAction> action,
                                     Ref<BattleActionHit> hitInfo);
    static RoutineHandle processSpecialSummon(Ref<Entity> efxEntity, Ref<ClientAction> action, int32_t HitIndex);
    static RoutineHandle processBackHand(Ref<Entity> efxEntity, Ref<BattleActionHit> hitInfo);
    static RoutineHandle processHandThrow(Ref<BattleActionHit> hitInfo);
    static void processSilence(Ref<BattleActionHit> hitInfo);
    static void processChangeLayer(Ref<BattleActionHit> hitInfo);
    /// Not waited for: it may go on after the act has gone back to its pool.
    static Routine processBackDeck(Ref<Entity> attackEntity, Ref<Entity> efxEntity, Ref<BattleFullField> bf,
                                   Ref<ClientAction> action, Ref<BattleActionHit> hitInfo);
    static Routine processRemoveGraCard(Ref<ClientAction> action, Ref<BattleActionHit> hitInfo);
    static Routine processHugeExit(Ref<Entity> attackEntity);
    static Routine processHandChangeFromDeck(Ref<ClientAction> action, Ref<BattleActionHit> hitInfo, int32_t hitIndex);
    static void processDeckAndGraveyard(Ref<BattleActionHit> hitInfo);

    std::vector<Ref<ClientAction>> mSameGroupAction;
    std::vector<Ref<SpellEffectBuilder>> mListEffectBuilder;
    Ref<SpellEffectBuilder> mCommonEffectBuilder;
    Ref<Entity> mCommonEfxEntity;
    uint32_t casterSeqInsId;
    uint32_t commonSeqInsId;
    bool revertIdle = true;
    bool ifCasterIsMagicCard = false;
    /// The ids of every hit effect entity made during the run: an entity object may serve another id by the end.
    std::vector<uint32_t> mListEfxEntity;
    std::vector<RoutineHandle> mParellelHanders;
    std::vector<RoutineHandle> mTempHanders;

private:
    uint32_t commonEfxEntityId;
};

}  // namespace QVClient::Battle
