// The entity's choreography: the short routines that present its share of one battle action, and the waits by which
// attacker and victim keep in step through the bus events of the sequences they play.

#include <typeinfo>
#include <vector>

#include "battle/hud/battle_api.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/global_data_define.h"
#include "battle/scene/builders/card_builders.h"
#include "battle/scene/builders/effect_builders.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/sequences/action_sequence_service.h"
#include "battle/scene/sequences/sequence_events.h"

namespace QVClient::Battle {

namespace {

using Tag = ActionSeqBuilder::E_SEQTAG;

// It has three uses here: the id of an entity that is not in service, the result of Play when no
// sequence started, and, passed to waitCurPlayingSeqFinished, a request to wait for whatever
// sequence is the working one at that moment.
constexpr uint32_t kNoId = GlobalDataDefine::INVALID_ID;
constexpr float kNormalSpeed = 1.0f;

/// The routine ends at its next step once the object has gone back to its pool or serves another entity.
Routine WhileSameEntity(const Ref<Entity>& self, Routine co) {
    // The id is taken when the routine is made, not at its first step, and compared again later. A
    // pooled object that left as 12 and came back as 40 therefore no longer matches. The predicate
    // holds only a weak reference, so it adds no owner of its own. An entity whose id is already
    // kNoId gets a routine that fails the check from the start.
    return co.OnlyWhile([entity = Weak<Entity>(self), id = self->EntityId()] {
        return id != kNoId && entity && entity->EntityId() == id;
    });
}

/// Of that very class, not one derived from it.
template <class T>
bool IsExactly(const Ref<ActionSeqBuilder>& builder) {
    if (!builder) return false;
    // typeid reports the dynamic class only when applied to an object, so the Ref is dereferenced
    // first; applied to the Ref itself it would name the smart pointer type.
    const ActionSeqBuilder& held = *builder;
    return typeid(held) == typeid(T);
}

// Callers that must know whether anything started compare the result with kNoId. Those that wait
// straight afterwards rely on the new sequence having become the working one.
uint32_t Play(Entity& self, Tag tag) {
    return self.StartBattleSequnce(tag, kNormalSpeed, true, Tag::MAX);
}

BattlePosPointer PointerOf(const Entity& self) {
    return BattlePosPointer(self.BattleSide(), self.BattleIndex());
}

// READY is waited out before READY_IDLE starts. The wait is limited by the length of READY,
// because its tag is passed along.
Routine CoReady(Ref<Entity> self) {
    Play(*self, Tag::READY);
    co_yield self->waitCurPlayingSeqFinished(kNoId, Tag::READY);
    Play(*self, Tag::READY_IDLE);
}

// One strike and what follows it. There are three endings: a dying attacker stays where it is, one
// that may go back moves to backPos, and any other goes into the ready routine with its attack
// count kept for the next strike.
Routine CoRushAttackProcedure(Ref<Entity> self, Vec3 attackPos, Vec3 backPos, uint32_t targetEntityId,
                              Ref<ClientAction> myDeadAction) {
    // Position and target are set before the attack is played, so that the sequence finds them in
    // place when it starts.
    self->SetTargetWorldPosition(attackPos);
    self->SetTargetId(targetEntityId);
    // Read before the count goes up, so that a combo alternates its two attacks.
    const Tag attack = self->DecideAttackType();
    Play(*self, attack);
    self->SetAttackCnter(self->AttackCnter() + 1);
    co_yield self->waitCurPlayingSeqFinished(kNoId, attack);

    // Either sign of death is enough: a death action handed in by the caller or the entity's own
    // state. The way back is skipped, and the attack count is not reset on this path.
    if (myDeadAction || self->IsDeadState()) {
        self->RevertIdleIfNotPlayingDead(Tag::MAX);
        co_return;
    }
    if (BattleUtils::IfAttackerCanBack(PointerOf(*self))) {
        // The same field that held attackPos now receives backPos, and it must do so before BACK
        // is played, or BACK would start with the place of the attack as its goal.
        self->SetTargetWorldPosition(backPos);
        const uint32_t back = Play(*self, Tag::BACK);
        // Going back ends the combo, so the next attack counts from 0 and does not pick ATTACK2.
        self->SetAttackCnter(0);
        co_yield self->waitMyMoveEventEnd();
        // Only the movement is over here; BACK itself may still be playing. The follow-up routine
        // gets the id of BACK and waits for the rest of it before going idle.
        self->StartBackToIdle(back);
        co_return;
    }
    // It strikes again from where it stands. This ends the very routine that runs here.
    self->StartReady(true);
}

Routine CoBackMoveEndToIdle(Ref<Entity> self, uint32_t seqId) {
    // BACK may have ended together with its movement. Its exit event would then already be past,
    // and a wait begun now could only run into its time limit, so the wait is made only for a
    // sequence that is still active.
    if (ActionSequenceService::Ins()->QueryDataIsActived(seqId))
        co_yield self->waitCurPlayingSeqFinished(seqId, Tag::INVALID);
    // Only if `BACK` is still what it plays.
    self->RevertIdleIfNotPlayingDead(Tag::BACK);
}

// Puts a READY phase before the rush when IfStartHit allows it and READY really starts; otherwise
// it goes straight to the rush. The rush is yielded as a nested routine, so its endings are also
// the endings of this one.
Routine CoAttackFaceAttackerProcedure(Ref<Entity> self, Vec3 attackPos, Vec3 backPos, uint32_t targetEntityId,
                                      Ref<ClientAction> myDeadAction) {
    if (self->IfStartHit() && Play(*self, Tag::READY) != kNoId)
        co_yield self->waitCurPlayingSeqFinished(kNoId, Tag::INVALID);
    co_yield CoRushAttackProcedure(self, attackPos, backPos, targetEntityId, std::move(myDeadAction));
}

// Waits for the given cast instance, not for the working sequence, unless the id is kNoId. The
// time limit comes from that instance, since no tag is passed.
Routine CoWaitPlayCastFinished(Ref<Entity> self, uint32_t casterSeqInsId, bool revertIdle) {
    co_yield self->waitCurPlayingSeqFinished(casterSeqInsId, Tag::INVALID);
    if (revertIdle) self->RevertIdleIfNotPlayingDead(Tag::MAX);
}

Routine CoVictimProcedure(Ref<Entity> self, uint32_t attackEntityId, float timeout, bool asAOETarget) {
    // Set on both paths, before the first wait, so the attacker is already the target when COUNTER
    // or the hit reaction begins.
    self->SetTargetId(attackEntityId);
    if (!self->CanAttack() || asAOETarget) {
        co_yield self->waitAttackerFireEvent(attackEntityId, timeout);
        co_yield self->DoBeHit();
        co_return;
    }
    // A main target that can strike back meets the attacker as it arrives.
    co_yield self->waitAttackerMoveEnd(attackEntityId);
    // The counter starts on the end of the attacker's movement and not on its hit event, so this
    // path neither uses the timeout argument nor plays the hit reaction.
    Play(*self, Tag::COUNTER);
    co_yield self->waitCurPlayingSeqFinished(kNoId, Tag::COUNTER);
    self->RevertIdleIfNotPlayingDead(Tag::MAX);
}

// Waits for the attacker's hit and then reacts. Unlike CoVictimProcedure it never strikes back and
// leaves the target id as it was.
Routine CoAttackFaceVictimProcedure(Ref<Entity> self, uint32_t attackEntityId, float timeOut) {
    co_yield self->waitAttackerFireEvent(attackEntityId, timeOut);
    co_yield self->DoBeHit();
}

Routine CoSkillVictimProcedure(Ref<Entity> self, uint32_t attackEntityId, float timeOut) {
    // Without an attacker no hit event could match, so the reaction starts at once.
    if (attackEntityId != kNoId) co_yield self->waitAttackerFireEvent(attackEntityId, timeOut);
    co_yield self->DoBeHit();
}

// No attacker takes part: the entity's own position is passed for both sides of the HP event, and
// the event goes out before the hit reaction starts, without any wait between them.
Routine CoVictimPullCardBeHit(Ref<Entity> self, int32_t hurtValue) {
    const BattlePosPointer own = PointerOf(*self);
    BattleAPI::FireEventSubHP(own, own, static_cast<float>(hurtValue));
    co_yield self->DoBeHit();
}

Routine CoBorn(Ref<Entity> self) {
    // Made visible before CALL starts, so the sequence does not begin on a hidden entity.
    self->SetVisible(true);
    Play(*self, Tag::CALL);
    BattleAPI::FireEventShowBornHUDTip(self->EntityId());
    co_yield self->waitCurPlayingSeqFinished(kNoId, Tag::CALL);
    self->RevertIdleIfNotPlayingDead(Tag::MAX);
}

// Unlike the other routines that play a single action, it does not go back to idle afterwards.
Routine CoHugeExit(Ref<Entity> self) {
    Play(*self, Tag::HUGE_EXIT);
    co_yield self->waitCurPlayingSeqFinished(kNoId, Tag::HUGE_EXIT);
}

Routine CoEfxPlayEffective(Ref<Entity> self) {
    // Waiting is tied to a successful start: if nothing started, kNoId in the wait would pick up
    // whatever older sequence is still the working one.
    if (Play(*self, Tag::SPELL_EFFECTIVE) != kNoId) co_yield self->waitCurPlayingSeqFinished(kNoId, Tag::INVALID);
}

// The second stage of an effect: it waits for the first stage through its handle, then starts the
// shared sequences on the victims, and only then its own SPELL_HIT. The victims' sequences are not
// waited for.
Routine CoEfxPlayHit(Ref<Entity> self, RoutineHandle effectCo) {
    co_yield TimingMgr::WaitUntilDone(effectCo);
    self->tryPlayGlobalParrellelOnVictim();
    if (Play(*self, Tag::SPELL_HIT) != kNoId) co_yield self->waitCurPlayingSeqFinished(kNoId, Tag::INVALID);
}

Routine CoEfxEntityPlay(Ref<Entity> self) {
    // Linked to this routine, so that ending it ends the first stage as well.
    const RoutineHandle effective =
        TimingMgr::RunBattleFiberLink(WhileSameEntity(self, CoEfxPlayEffective(self)), RoutineHandle::Current());
    // The first stage already runs as a fiber of its own, and its handle makes the hit stage wait
    // for it. Yielding the hit stage keeps this routine alive until both are done.
    co_yield CoEfxPlayHit(self, effective);
}

}  // namespace

// Starting operations: each runs its routine as the entity's single battle routine.

RoutineHandle Entity::StartReady(bool ignoreCnter) {
    // When the check refuses, the caller gets an empty handle, and battleProcHandler as well as a
    // routine already running stay untouched. CoRushAttackProcedure passes true to pass over this
    // check.
    if (!ignoreCnter && !IfStartHit()) return {};
    battleProcHandler = RunBattleCorountineSingleton(WhileSameEntity(this, CoReady(this)), TagRule::Overwrite);
    return battleProcHandler;
}

RoutineHandle Entity::StartRushAttackProcedure(Vec3 attackPos, Vec3 backPos, uint32_t targetEntityId,
                                               Ref<ClientAction> myDeadAction) {
    Routine co = CoRushAttackProcedure(this, attackPos, backPos, targetEntityId, std::move(myDeadAction));
    battleProcHandler = RunBattleCorountineSingleton(WhileSameEntity(this, std::move(co)), TagRule::Overwrite);
    return battleProcHandler;
}

RoutineHandle Entity::StartWaitPlayCastFinished(uint32_t casterSeqInsId, bool revertIdle) {
    Routine co = CoWaitPlayCastFinished(this, casterSeqInsId, revertIdle);
    battleProcHandler = RunBattleCorountineSingleton(WhileSameEntity(this, std::move(co)), TagRule::Overwrite);
    return battleProcHandler;
}

RoutineHandle Entity::StartAttackFaceAttackerProcedure(Vec3 attackPos, Vec3 backPos, uint32_t targetEntityId,
                                                       Ref<ClientAction> myDeadAction) {
    Routine co = CoAttackFaceAttackerProcedure(this, attackPos, backPos, targetEntityId, std::move(myDeadAction));
    battleProcHandler = RunBattleCorountineSingleton(WhileSameEntity(this, std::move(co)), TagRule::Overwrite);
    return battleProcHandler;
}

RoutineHandle Entity::StartBackToIdle(uint32_t seqInsId) {
    Routine co = CoBackMoveEndToIdle(this, seqInsId);
    // Called from inside the running rush routine, and therefore started with Wait where most
    // starting operations use Overwrite.
    battleProcHandler = RunBattleCorountineSingleton(WhileSameEntity(this, std::move(co)), TagRule::Wait);
    return battleProcHandler;
}

RoutineHandle Entity::StartBorn() {
    battleProcHandler = RunBattleCorountineSingleton(WhileSameEntity(this, CoBorn(this)), TagRule::Overwrite);
    return battleProcHandler;
}

RoutineHandle Entity::StartEfxPlayEffective() {
    battleProcHandler =
        RunBattleCorountineSingleton(WhileSameEntity(this, CoEfxPlayEffective(this)), TagRule::Overwrite);
    return battleProcHandler;
}

RoutineHandle Entity::StartEfxPlayHit(RoutineHandle effectCo) {
    battleProcHandler =
        RunBattleCorountineSingleton(WhileSameEntity(this, CoEfxPlayHit(this, effectCo)), TagRule::Wait);
    return battleProcHandler;
}

RoutineHandle Entity::StartEfxEntityPlay() {
    battleProcHandler = RunBattleCorountineSingleton(WhileSameEntity(this, CoEfxEntityPlay(this)), TagRule::Overwrite);
    return battleProcHandler;
}

RoutineHandle Entity::StartVictimPullCardBeHit(int32_t hurtValue) {
    Routine co = CoVictimPullCardBeHit(this, hurtValue);
    battleProcHandler = RunBattleCorountineSingleton(WhileSameEntity(this, std::move(co)), TagRule::Overwrite);
    return battleProcHandler;
}

RoutineHandle Entity::StartVictimProcedure(uint32_t attackEntityId, float timeout, bool asAOETarget) {
    Routine co = CoVictimProcedure(this, attackEntityId, timeout, asAOETarget);
    battleProcHandler = RunBattleCorountineSingleton(WhileSameEntity(this, std::move(co)), TagRule::Overwrite);
    return battleProcHandler;
}

RoutineHandle Entity::StartAttackFaceVictimProcedure(uint32_t, uint32_t attackEntityId, float timeOut,
                                                     Ref<BattleActionHit>, BattlePosPointer) {
    Routine co = CoAttackFaceVictimProcedure(this, attackEntityId, timeOut);
    battleProcHandler = RunBattleCorountineSingleton(WhileSameEntity(this, std::move(co)), TagRule::Overwrite);
    return battleProcHandler;
}

RoutineHandle Entity::StartSkillVictimProcedure(uint32_t attackEntityId, float timeOut) {
    // Struck by its own effect, it lets a routine it already runs finish.
    const TagRule rule = attackEntityId != entityId ? TagRule::Overwrite : TagRule::Abort;
    Routine co = CoSkillVictimProcedure(this, attackEntityId, timeOut);
    battleProcHandler = RunBattleCorountineSingleton(WhileSameEntity(this, std::move(co)), rule);
    return battleProcHandler;
}

RoutineHandle Entity::StartHugeExitProcedure() {
    battleProcHandler = RunBattleCorountineSingleton(WhileSameEntity(this, CoHugeExit(this)), TagRule::Wait);
    return battleProcHandler;
}

// Routines that callers run themselves. Each ends at its next step once its entity has gone back to the pool, so
// that a tile or card handed to another owner meanwhile is never driven by it.

namespace {

// Plays the light-up once, then leaves FAN_IDLE running. The routine ends as soon as FAN_IDLE has
// been started and does not wait for it.
Routine FanbanAppear(Ref<Entity> self) {
    Play(*self, Tag::FAN_LIGHT);
    co_yield self->waitCurPlayingSeqFinished(kNoId, Tag::INVALID);
    Play(*self, Tag::FAN_IDLE);
}

Routine BackHand(Ref<Entity> self) {
    const Ref<ActionSequence> backHand = BattleDataManager::Ins()->GetGlobalActionSequence(Tag::GLOBAL_BACKHAND);
    // Without it there is nothing to wait for; the lookup has said why.
    if (!backHand) co_return;
    const uint32_t playing = self->StartBattleSequenceParellel(backHand, kNormalSpeed);
    // The id of the parallel sequence is passed explicitly, so the wait follows this one whatever
    // curWorkingSeq holds.
    if (playing != kNoId) co_yield self->waitCurPlayingSeqFinished(playing, Tag::INVALID);
}

Routine BeHit(Ref<Entity> self) {
    // An entity already in its hit reaction does not restart it: with two hits close together, the
    // second routine ends at once and its caller carries on without waiting for the first
    // reaction.
    if (self->IsBeHitState()) co_return;
    if (!self->HasSeqBuilder(Tag::BEHIT) || Play(*self, Tag::BEHIT) == kNoId) co_return;
    co_yield self->waitCurPlayingSeqFinished(kNoId, Tag::BEHIT);
    self->RevertIdleIfNotPlayingDead(Tag::MAX);
}

}  // namespace

Routine Entity::CoFanbanAppear() {
    return WhileSameEntity(this, FanbanAppear(this));
}

Routine Entity::CoBackHand() {
    return WhileSameEntity(this, BackHand(this));
}

Routine Entity::DoBeHit() {
    return WhileSameEntity(this, BeHit(this));
}

// Decisions.

bool Entity::CanAttack() {
    return BattleDataManager::Ins()->CanAttack(entityId);
}

bool Entity::IsSweep() {
    return BattleDataManager::Ins()->IsSweep(entityId);
}

bool Entity::IsPenetrate() {
    return BattleDataManager::Ins()->IsPenetrate(entityId);
}

// An area attack comes first, then the flying attack, then the two ordinary ones. With a filled
// target list but neither sweep nor penetrate, the choice falls through to the later cases.
ActionSeqBuilder::E_SEQTAG Entity::DecideAttackType() {
    if (aoeTargetIdList && !aoeTargetIdList->empty()) {
        const bool sweep = IsSweep();
        const bool penetrate = IsPenetrate();
        if (sweep && penetrate) return Tag::SWEEP_PENETRATE;
        if (sweep) return Tag::SWEEP;
        if (penetrate) return Tag::PENETRATE;
    }
    if (BattleDataManager::Ins()->IsFlyUnit(entityId)) return Tag::FLYATTACK;
    // Where ATTACK2 exists, counts 0, 1, 2, 3 give ATTACK, ATTACK2, ATTACK, ATTACK2. The remainder
    // must be 1, so the first strike of a combo is ATTACK.
    if (HasSeqBuilder(Tag::ATTACK2) && attackCnter % 2 == 1) return Tag::ATTACK2;
    return Tag::ATTACK;
}

bool Entity::IfMagicCardForBuilder() {
    return IsExactly<SpellBuilder>(builderCfg);
}

bool Entity::IfHeroSkillCardForBuilder() {
    return IsExactly<UltraBuilder>(builderCfg);
}

// MAX is the answer for an entity whose builder is not a spell, so callers have to treat it as no
// effect type.
SpellBuilder::E_SPELLEFFECTTYPE Entity::GetSpellCardEffectiveCastType() {
    if (const Ref<SpellBuilder> spell = Cast<SpellBuilder>(builderCfg)) return spell->spellCardEffectType;
    return SpellBuilder::E_SPELLEFFECTTYPE::MAX;
}

void Entity::PlayVictimSequence(uint32_t id, ActionSeqBuilder::E_SEQTAG globalTag) {
    const Ref<Entity> victim = EntityManager::Ins()->GetEntity(id);
    if (!victim) return;
    const Ref<ActionSequence> sequence = BattleDataManager::Ins()->GetGlobalActionSequence(globalTag);
    if (!sequence) return;
    // The victim's target position becomes this entity's place, shifted by its bounding offset. It
    // is set before the start so that the victim's sequence can refer back to where the effect
    // stands.
    victim->SetTargetWorldPosition(Position() + GetBoundingOffset());
    victim->StartBattleSequenceParellel(sequence, kNormalSpeed);
}

void Entity::tryPlayGlobalParrellelOnVictim() {
    const Ref<SpellEffectBuilder> spellEffect = Cast<SpellEffectBuilder>(builderCfg);
    if (!spellEffect || spellEffect->GlobalPlayOnVictim == Tag::INVALID) return;
    const Tag tag = spellEffect->GlobalPlayOnVictim;
    PlayVictimSequence(targetId, tag);
    // A copy: a victim's sequence may change the set.
    if (aoeTargetIdList)
        for (uint32_t id : std::vector<uint32_t>(*aoeTargetIdList)) PlayVictimSequence(id, tag);
}

// Waits, each on the entity's one event wait and the battle clock.

Wait Entity::waitCurPlayingSeqFinished(uint32_t targetId, ActionSeqBuilder::E_SEQTAG tag) {
    // The id is fixed when the wait is made, so a later change of curWorkingSeq does not move it
    // to another sequence. Play therefore has to come before this call.
    const uint32_t awaited = targetId == kNoId ? curWorkingSeq : targetId;
    // With a tag, the limit is the length of that tag's sequence; with INVALID it is asked for the
    // awaited instance itself.
    const float timeOut = tag == Tag::INVALID ? ActionSequenceService::Ins()->GetPlayMaxTimeAsTimeout(awaited, true)
                                              : GetSingleSequenceMaxTime(tag);
    return WaitEvent<ActionSeqPlayEvent>(timeOut, [awaited](ActionSeqPlayEvent& played) {
        return played.state == E_DURATIONSTATE::EXIT && played.InsId == awaited;
    });
}

Wait Entity::waitMyMoveEventEnd() {
    // The limit is taken from the sequence working now, so the one that moves the entity must
    // already have been started.
    const float timeOut = ActionSequenceService::Ins()->GetPlayMaxTimeAsTimeout(curWorkingSeq, true);
    return WaitEvent<ActionSeqMoveEvent>(timeOut, [self = entityId](ActionSeqMoveEvent& moved) {
        return moved.state == E_DURATIONSTATE::EXIT && moved.CasterEntityID == self;
    });
}

Wait Entity::waitAttackerMoveEnd(uint32_t attackEntityId) {
    // Bounded by the attacker's working sequence; a loop or no attacker would give no limit, so half a second serves.
    const Ref<Entity> attacker = EntityManager::Ins()->GetEntity(attackEntityId);
    float timeOut = attacker ? ActionSequenceService::Ins()->GetPlayMaxTimeAsTimeout(attacker->CurWorkingSeq(), true)
                             : ActionSequenceService::DEFAULT_PLAY_TIMEOUT;
    if (timeOut <= 0) timeOut = ActionSequenceService::DEFAULT_PLAY_TIMEOUT;
    return WaitEvent<ActionSeqMoveEvent>(timeOut, [attackEntityId](ActionSeqMoveEvent& moved) {
        return moved.state == E_DURATIONSTATE::EXIT && moved.CasterEntityID == attackEntityId;
    });
}

Wait Entity::waitAttackerFireEvent(uint32_t attackEntityId, float timeOut) {
    return WaitEvent<ActionSeqHitEvent>(timeOut, [attackEntityId, self = entityId](ActionSeqHitEvent& hit) {
        // A hit concerns this entity if it is the main victim or is in the event's area list. With
        // attacker 5, main victim 8 and area list 9 and 10, entities 8, 9 and 10 wake while 11
        // goes on waiting.
        return hit.AttackerId == attackEntityId && (hit.VictimId == self || hit.AOETargetContains(self));
    });
}

}  // namespace QVClient::Battle
