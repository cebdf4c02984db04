/*
 * Plays strikes between units by starting entity procedures, hit effects and sounds side by side
 * and then waiting for them together. The routines collect handles in the shared sub-routine list,
 * which WaitForSubCo waits on, and keep strike points in a shared position list. A time-out taken
 * from the striker's sequences is passed to the effects and the struck side, which ties them to
 * the same strike. Where a routine waits in the middle, it keeps entity ids and looks the entities
 * up again afterwards. A flying run starts one ordinary attack act per action.
 */
#include "battle/acts/main/battle_main_attack_acts.h"

#include "battle/flow/client_action.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/hud/battle_api.h"
#include "battle/model/actions/battle_action_records.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/board/battle_camp.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/global_data_define.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "core/log/qv_log.h"

namespace QVClient::Battle {
namespace {

using Tag = ActionSeqBuilder::E_SEQTAG;

/// The hits of an action, copied: the action may go back to its pool while the act still runs.
std::vector<Ref<BattleActionHit>> HitsOf(const Ref<ClientAction>& action) {
    // A missing list gives an empty vector, so callers can loop without a null check. The copied
    // references also keep the hit records themselves alive.
    const Ref<List<Ref<BattleActionHit>>> hits = action->HitInfos();
    return hits ? std::vector<Ref<BattleActionHit>>(hits->begin(), hits->end()) : std::vector<Ref<BattleActionHit>>{};
}

BattlePosPointer PointerOf(const Ref<Entity>& entity) {
    return BattlePosPointer(entity->BattleSide(), entity->BattleIndex());
}

/// The entity still serving the id it had, or none once it has gone back to its pool.
Ref<Entity> StillThere(uint32_t id) {
    return EntityManager::Ins()->GetEntity(id);
}

/// Starts the hit effect, which the act waits for, and the hit sound, which it does not.
void StartHit(std::vector<RoutineHandle>& waited, int32_t actionIndex, int32_t hitIndex, const Ref<Entity>& striker,
              const Ref<Entity>& victim, const Ref<BattleActionHit>& hit, float timeOut) {
    // The striker must not be null, as its id and position are read here. The hit may be null: two
    // of the callers pass none when the action has no matching record.
    waited.push_back(BattleAPI::StartPlayHitEfxSubCo(actionIndex, hitIndex, striker->EntityId(), PointerOf(striker),
                                                     victim, hit, timeOut, GlobalDataDefine::INVALID_INT));
    BattleAPI::StartPlayHitSoundCo(actionIndex, hitIndex, striker->EntityId(), victim, timeOut);
}

}  // namespace

// Attack.

std::string BattleMainAttack::CoTag() const {
    return "BattleMainAttack";
}

RoutineHandle BattleMainAttack::DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> bf) {
    return TimingMgr::RunBattleFiber(Attack(std::move(action), std::move(bf)));
}

// The strike runs in two stages: both units get ready, then the rush, the blows and their effects
// start together. It ends early if a unit is missing at the start, has gone after the ready stage,
// or has no strike point.
Routine BattleMainAttack::Attack(Ref<ClientAction> action, Ref<BattleFullField> board) {
    if (!action || !board) co_return;
    // Positions, index and hits are read before the first wait, so that nothing has to be asked of
    // the action after it.
    BattlePosPointer attackerPos = action->AttackerPointer();
    BattlePosPointer victimPos = action->VictimPointer();
    const int32_t actionIndex = action->Index;
    const std::vector<Ref<BattleActionHit>> hits = HitsOf(action);
    InteractingEntity.clear();
    Ref<Entity> attacker = board->GetEntity(attackerPos);
    Ref<Entity> victim = board->GetEntity(victimPos);
    InteractingEntity.push_back(attacker);
    InteractingEntity.push_back(victim);
    if (!attacker) {
        QVLog::Error("BattleMainAttack Attacker Is Null : {0}", attackerPos.MakeLog());
        co_return;
    }
    if (!victim) {
        QVLog::Error("BattleMainAttack Victim Is Null : {0}", victimPos.MakeLog());
        co_return;
    }
    // The ids are taken now because a pooled entity may serve another unit after the wait; only
    // the id tells whether it is still the same one.
    const uint32_t attackerId = attacker->EntityId();
    const uint32_t victimId = victim->EntityId();
    // Both units get ready at the same time, and the single wait below covers the two of them.
    StartReadyCo(attacker);
    StartReadyCo(victim);
    co_yield WaitForSubCo();
    // Either may have died while getting ready; then there is no strike to show.
    attacker = StillThere(attackerId);
    victim = StillThere(victimId);
    if (!attacker || !victim) co_return;

    // The list is a member that the board fills, so it is emptied first; the check for an empty
    // result and the use of its front depend on that.
    conflictPosList.clear();
    board->GetAttackPositionList(attackerPos, victimPos, conflictPosList);
    if (conflictPosList.empty()) {
        QVLog::Error("BattleMainAttack has no strike point : {0}", attackerPos.MakeLog());
        co_return;
    }
    // The attacker's own place on the board, handed to the rush as the position to go back to.
    const Vec3 backPos = board->GetRefPosition(attackerPos);
    mListSubCo.push_back(attacker->StartRushAttackProcedure(conflictPosList.front(), backPos, victimId,
                                                            TryGetDeadActionByPointer(attackerPos)));
    // The length of the attack type this attacker will use. The same value goes to the victim
    // procedures and to the hit effects and sounds, so they all work against one time.
    const float timeOut = attacker->GetSingleSequenceMaxTime(attacker->DecideAttackType());
    // The target ids added here are cleared from the attacker at the end of the routine, once the
    // started procedures are done.
    BattleUtils::AddAOETargetId(hits, attackerPos, victimPos, board);

    // The index counts skipped entries too, so a hit keeps its place in the action's list: if
    // entry 0 is null, the next one is still played as hit 1.
    for (size_t i = 0; i < hits.size(); ++i) {
        const Ref<BattleActionHit>& hit = hits[i];
        if (!hit) continue;
        BattlePosPointer field = hit->fieldPointer;
        // A hit whose position holds no entity is skipped, as there is nobody to show it on.
        const Ref<Entity> hitEntity = board->GetEntity(field);
        if (!hitEntity) continue;
        Ref<Entity> striker = attacker;
        if (field.IsEqualTo(attackerPos)) {
            // A blow dealt back: it comes from the victim, and the attacker has no victim procedure of its own.
            striker = victim;
        } else {
            // True when the hit names the attacker's position as its source. The main target's
            // procedure is started by the same call with false if its hit does not.
            const bool asAOETarget = hit->attackerPointer.IsEqualTo(attackerPos);
            mListSubCo.push_back(hitEntity->StartVictimProcedure(attackerId, timeOut, asAOETarget));
        }
        StartHit(mListSubCo, actionIndex, static_cast<int32_t>(i), striker, hitEntity, hit, timeOut);
    }
    co_yield WaitForSubCo();
    // The attacker may have died in the strike, so it is looked up by id once more before being
    // touched.
    if (const Ref<Entity> still = StillThere(attackerId)) still->ClearAOETargetId();
}

// Collide.

std::string BattleMainCollide::CoTag() const {
    return "BattleMainCollide";
}

RoutineHandle BattleMainCollide::DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> bf) {
    return TimingMgr::RunBattleFiber(CollideSimutaneously(std::move(action), std::move(bf)));
}

// Both units are strikers and targets at once. Unlike a plain attack, a missing unit does not end
// the routine: it gets INVALID_ID, and the loop below checks for both units before a main strike.
Routine BattleMainCollide::CollideSimutaneously(Ref<ClientAction> action, Ref<BattleFullField> board) {
    if (!action || !board) co_return;
    BattlePosPointer posA = action->AttackerPointer();
    BattlePosPointer posB = action->VictimPointer();
    const int32_t nodeIndex = posA.Index();
    const int32_t actionIndex = action->Index;
    const std::vector<Ref<BattleActionHit>> hits = HitsOf(action);
    Ref<Entity> unitA = board->GetEntity(posA);
    Ref<Entity> unitB = board->GetEntity(posB);
    const uint32_t idA = unitA ? unitA->EntityId() : GlobalDataDefine::INVALID_ID;
    const uint32_t idB = unitB ? unitB->EntityId() : GlobalDataDefine::INVALID_ID;
    StartReadyCo(unitA);
    StartReadyCo(unitB);
    co_yield WaitForSubCo();
    unitA = StillThere(idA);
    unitB = StillThere(idB);

    // Equal indexes mean the units face each other on one node, and the board's lists for that
    // node serve both. Either branch must leave the two lists indexed by side, because the strikes
    // read them that way.
    if (posA.Index() == posB.Index()) {
        conflictPosList.clear();
        backPosList.clear();
        board->GetConfilctPositionList(nodeIndex, conflictPosList);
        board->GetBackPositoinList(nodeIndex, backPosList);
    } else {
        MeetBetween(*board, posA, posB);
    }
    // Called once in each direction, since either unit may have area targets of its own.
    BattleUtils::AddAOETargetId(hits, posA, posB, board);
    BattleUtils::AddAOETargetId(hits, posB, posA, board);

    // A unit's area hits listed before its main hit keep the time-out 0: they wait until its hit point comes.
    float timeOutA = 0;
    float timeOutB = 0;
    for (size_t i = 0; i < hits.size(); ++i) {
        const Ref<BattleActionHit>& hit = hits[i];
        if (!hit) continue;
        const auto hitIndex = static_cast<int32_t>(i);
        // A valid attacker pointer marks an area hit. It is scheduled with the time-out of the
        // unit it comes from and never reaches the main strikes below.
        if (hit->attackerPointer.IsValid()) {
            if (hit->attackerPointer.IsEqualTo(posA)) {
                scheduleAOETarget(actionIndex, unitA, timeOutA, hit, hitIndex);
            } else if (hit->attackerPointer.IsEqualTo(posB)) {
                scheduleAOETarget(actionIndex, unitB, timeOutB, hit, hitIndex);
            }
            continue;
        }
        // A strike needs both units: with one of them missing there is nobody to strike or to be struck.
        if (!unitA || !unitB) continue;
        // The struck position tells the striker: a hit on A is B's blow and sets B's time-out, and
        // the reverse. With the hits "on B, area from A, on A", the first sets timeOutA, the
        // second uses it and the third sets timeOutB.
        if (hit->fieldPointer.IsEqualTo(posA))
            timeOutB = ArrangeCollideProc(unitB, unitA, posB, posA, action, hitIndex);
        if (hit->fieldPointer.IsEqualTo(posB))
            timeOutA = ArrangeCollideProc(unitA, unitB, posA, posB, action, hitIndex);
    }
    co_yield WaitForSubCo();
    if (const Ref<Entity> still = StillThere(idA)) still->ClearAOETargetId();
    if (const Ref<Entity> still = StillThere(idB)) still->ClearAOETargetId();
}

// Fills the same two lists that the board fills for units on one node, so the strikes need not
// know which way was taken.
void BattleMainCollide::MeetBetween(BattleFullField& board, BattlePosPointer posA, BattlePosPointer posB) {
    // Both lists get one entry per camp up front, so that they can be written by side index in any
    // order and hold nothing from an earlier collision.
    conflictPosList.assign(GlobalDataDefine::BATTLE_MAX_CAMP, Vec3{});
    backPosList.assign(GlobalDataDefine::BATTLE_MAX_CAMP, Vec3{});
    // Halfway between the two places: units standing at x = 2 and x = 6 meet at x = 4.
    const Vec3 meeting = (board.GetRefPosition(posA) + board.GetRefPosition(posB)) / 2.f;
    for (BattlePosPointer unit : {posA, posB}) {
        const auto side = static_cast<size_t>(unit.SideDataIndex());
        const Ref<BattleCamp> camp = board.GetBattleCamp(unit.ClientSide());
        if (side >= conflictPosList.size() || !camp) continue;
        // The camp's offset for this index is taken off the meeting point, so the two units get
        // different targets. With the meeting point at x = 4 and an offset of 1, this unit runs to
        // x = 3.
        conflictPosList[side] = meeting - camp->GetEnityBoundingOffset(unit.Index());
        backPosList[side] = board.GetRefPosition(unit);
    }
}

float BattleMainCollide::ArrangeCollideProc(Ref<Entity> attackEntity, Ref<Entity> targetEntity,
                                            BattlePosPointer attackPtr, BattlePosPointer, Ref<ClientAction> action,
                                            int32_t hitIndex) {
    // A strike that cannot be started answers 0, the same value as the time-out of a unit whose
    // main hit has not come yet.
    if (!attackEntity || !targetEntity || !action) return 0;
    const auto side = static_cast<size_t>(attackPtr.SideDataIndex());
    // Both lists are read at this index, so both sizes are checked. A negative side turns into a
    // huge number in the cast and is caught here as well.
    if (side >= conflictPosList.size() || side >= backPosList.size()) {
        QVLog::Error("BattleMainCollide has no meeting point for {0}", attackPtr.MakeLog());
        return 0;
    }
    mListSubCo.push_back(attackEntity->StartRushAttackProcedure(
        conflictPosList[side], backPosList[side], targetEntity->EntityId(), TryGetDeadActionByPointer(attackPtr)));
    const float timeOut = attackEntity->GetSingleSequenceMaxTime(attackEntity->DecideAttackType());
    const std::vector<Ref<BattleActionHit>> hits = HitsOf(action);
    // An index outside the hits gives a null hit; the rush and the effects are still started with
    // it.
    const Ref<BattleActionHit> hit =
        hitIndex >= 0 && static_cast<size_t>(hitIndex) < hits.size() ? hits[static_cast<size_t>(hitIndex)] : nullptr;
    // The target gets no victim procedure: it is busy with its own strike.
    StartHit(mListSubCo, action->Index, hitIndex, attackEntity, targetEntity, hit, timeOut);
    return timeOut;
}

// Face attack.

std::string BattleMainAttackFace::CoTag() const {
    return "BattleMainAttackFace";
}

RoutineHandle BattleMainAttackFace::DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> bf) {
    return TimingMgr::RunBattleFiber(AttackFace(std::move(action), std::move(bf)));
}

// One stage only: there is no separate wait for getting ready, and the attacker, the hero and the
// hit effects are started together.
Routine BattleMainAttackFace::AttackFace(Ref<ClientAction> action, Ref<BattleFullField> board) {
    if (!action || !board) co_return;
    BattlePosPointer attackerPos = action->AttackerPointer();
    BattlePosPointer victimPos = action->VictimPointer();
    const std::vector<Ref<BattleActionHit>> hits = HitsOf(action);
    InteractingEntity.clear();
    const Ref<Entity> attacker = board->GetEntity(attackerPos);
    const Ref<Entity> victim = board->GetEntity(victimPos);
    InteractingEntity.push_back(attacker);
    InteractingEntity.push_back(victim);
    conflictPosList.clear();
    board->GetAttackPositionList(attackerPos, victimPos, conflictPosList);
    const Vec3 backPos = board->GetRefPosition(attackerPos);
    // With a unit or the strike point missing nothing is started, and the routine goes straight to
    // its final wait.
    if (attacker && victim && !conflictPosList.empty()) {
        findSeqTimeList.push_back(Tag::READY);
        findSeqTimeList.push_back(Tag::ATTACK);
        // The time-out is asked for READY and ATTACK together, because the ready part belongs to
        // this procedure and is not waited for beforehand.
        const float timeOut = attacker->GetSequenceTotalTime(findSeqTimeList);
        // Just the first hit is shown, as hit index 0; without hits the effects and the hero's
        // procedure get null.
        const Ref<BattleActionHit> hit = hits.empty() ? nullptr : hits.front();
        StartHit(mListSubCo, action->Index, 0, attacker, victim, hit, timeOut);
        mListSubCo.push_back(attacker->StartAttackFaceAttackerProcedure(
            conflictPosList.front(), backPos, victim->EntityId(), TryGetDeadActionByPointer(attackerPos)));
        // This must come after the attacker's procedure has been started, as it passes on the
        // sequence the attacker is working on at that moment.
        mListSubCo.push_back(victim->StartAttackFaceVictimProcedure(attacker->CurWorkingSeq(), attacker->EntityId(),
                                                                    timeOut, hit, attackerPos));
    }
    co_yield WaitForSubCo();
}

// Flying attack run.

std::string BattleMainFlyAttack::CoTag() const {
    return "BattleMainFlyAttack";
}

RoutineHandle BattleMainFlyAttack::DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> bf) {
    return TimingMgr::RunBattleFiber(FlyAttack(std::move(action), std::move(bf)));
}

// Turns a run of strikes into separate attack acts that overlap in time. The own action comes
// first, followed by the next flying strikes from the battle record.
Routine BattleMainFlyAttack::FlyAttack(Ref<ClientAction> action, Ref<BattleFullField>) {
    flyAttackList->clear();
    if (action) flyAttackList->push_back(action);
    if (const Ref<QVBattleData> record = BattleDataManager::Ins()->BattleData())
        record->GetNextActions(Protocol::Action::AttackType::FlyAttack, flyAttackList);
    // The loop walks a copy, so starting the attacks cannot disturb it through the member list.
    const std::vector<Ref<ClientAction>> run(flyAttackList->begin(), flyAttackList->end());
    for (size_t i = 0; i < run.size(); ++i) {
        // The position in the run is added to the scope name, so that three strikes end in .0, .1
        // and .2 and can be told apart.
        const Ref<BattleMainAttack> attack =
            BattleAPI::PlayActFiberAsSubCo<BattleMainAttack>(run[i], Format("{0}.{1}", ScopeName(), i));
        // The handle joins the waited list, which keeps this act running until the last of the
        // attacks is done.
        mListSubCo.push_back(attack->CurrentHandler());
    }
    if (!mListSubCo.empty()) co_yield WaitForSubCo();
}

// The member list holds references to the actions, so it is emptied before the act is put away.
void BattleMainFlyAttack::OnReturnToPool() {
    flyAttackList->clear();
    BattleCoActBase::OnReturnToPool();
}

}  // namespace QVClient::Battle
