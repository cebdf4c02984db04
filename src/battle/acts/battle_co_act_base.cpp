/*
 * Carries an act from its launch back to its pool. A launch sets the scope and, for a listed act,
 * the round and list; `Excecute` then starts the derived class's routine and leaves a second
 * routine to wait for its end and return the object. Helpers put the routines they start into
 * `mListSubCo`, which `WaitForSubCo` watches. `AllPlaySameSeq` fills the id and time-out lists
 * that `WaitPlaySameSeqFinish` reads, so it is called first. Since the objects are reused, what
 * one run leaves in these lists must be cleared before the next.
 */
#include "battle/acts/battle_co_act_base.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "battle/flow/client_action.h"
#include "battle/flow/qv_action_list.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/hud/battle_api.h"
#include "battle/model/actions/battle_action_records.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/global_data_define.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/sequences/action_sequence_service.h"
#include "battle/scene/sequences/sequence_events.h"
#include "core/log/qv_log.h"
#include "engine/time/clock.h"

namespace QVClient::Battle {

BattleCoActBase::BattleCoActBase() : belongRound(GlobalDataDefine::INVALID_INT) {}

std::string BattleCoActBase::ToString() const {
    // The placeholders are numbered: the frame number is passed last but printed first.
    return Format("【TimeFrameCnt : {3}】 ScopeName : {0} | Type : {1} | Round : {2}", scopeName, CoTag(), belongRound,
                  engine::Clock::FrameNumber());
}

float BattleCoActBase::GetTime() const {
    return TimingMgr::Ins()->BattleTime();
}

std::string BattleCoActBase::ScopeName() const {
    return scopeName;
}
void BattleCoActBase::SetScopeName(std::string name) {
    scopeName = std::move(name);
}
int32_t BattleCoActBase::BelongRound() const {
    return belongRound;
}
void BattleCoActBase::SetBelongRound(int32_t round) {
    belongRound = round;
}
RoutineHandle BattleCoActBase::CurrentHandler() const {
    return currentHandler;
}
void BattleCoActBase::SetCurrentHandler(RoutineHandle handle) {
    currentHandler = handle;
}
bool BattleCoActBase::_mbIfMainAction() const {
    return ifMainAction;
}
void BattleCoActBase::Set_mbIfMainAction(bool value) {
    ifMainAction = value;
}
Ref<QVActionList> BattleCoActBase::mActionList() const {
    return actionList;
}
void BattleCoActBase::SetmActionList(Ref<QVActionList> list) {
    actionList = std::move(list);
}

void BattleCoActBase::LaunchInList(Ref<ClientAction> action, Ref<QVActionList> list, bool asSubCo) {
    // The flag is inverted: an act launched as a sub-routine is not a main action.
    InitBattleProcedure(action->Round, action->Index, std::move(list), !asSubCo);
    Excecute(std::move(action), BattleDataManager::Ins()->BattleFullField());
}

void BattleCoActBase::LaunchInScope(Ref<ClientAction> action, std::string scope) {
    // Sets neither round nor list, so an act from the pool keeps the invalid round and has no
    // list, which `tryDestroySpellCard` allows for.
    InitBattleProcedure(std::move(scope), false);
    Excecute(std::move(action), BattleDataManager::Ins()->BattleFullField());
}

void BattleCoActBase::InitBattleProcedure(int32_t round, int32_t actionCnt, Ref<QVActionList> list, bool ifMainAction) {
    belongRound = round;
    actionList = std::move(list);
    // Action 7 gets the scope "globe.battle.MainProcedure.Action_7"; the round is not part of it.
    // The parameter `ifMainAction` hides the field of that name, which the overload called here
    // sets.
    InitBattleProcedure(Format("globe.battle.MainProcedure.Action_{0}", actionCnt), ifMainAction);
}

void BattleCoActBase::InitBattleProcedure(std::string name, bool mainAction) {
    ifMainAction = mainAction;
    scopeName = std::move(name);
    InitScope(scopeName);
}

void BattleCoActBase::Excecute(Ref<ClientAction> action, Ref<BattleFullField> bf) {
    // Drops the handle of the object's previous run, so that a start that throws does not leave
    // `CurrentHandler` naming an old routine.
    currentHandler = {};
    try {
        currentHandler = DoExcecute(std::move(action), std::move(bf));
    } catch (...) {
        // An act that could not start has nothing to show, but must still go back.
        TimingMgr::RunBattleFiber(delayOnExcecuteFinish({}));
        // The launcher still learns of the failure; in the action walk, `LaunchAct` contains it
        // and the list plays on.
        throw;
    }
    if (BattleUtils::IfWaitForAllSubCo()) TimingMgr::WaitForOtherHandles(currentHandler, mOtherHandleCollection);
    // Because a separate routine does the return, a derived routine may simply end at any point,
    // as the early exits of `BattleMainTalk` do.
    TimingMgr::RunBattleFiber(delayOnExcecuteFinish(currentHandler));
}

Routine BattleCoActBase::delayOnExcecuteFinish(RoutineHandle main) {
    co_yield TimingMgr::WaitUntilDone(main);
    // Must stay the last step: from here on the object may be handed out for another act.
    ReturnToPool();
}

Wait BattleCoActBase::WaitForSubCo() {
    return waitForSubCoList(mListSubCo);
}

Wait BattleCoActBase::waitForSubCoList(std::vector<RoutineHandle>& list) {
    // The act's own list is read at every test, so that what is added to it meanwhile is waited for too. Any other
    // list is the caller's, which must not be held across the wait.
    if (&list == &mListSubCo) return TimingMgr::WaitUntilTrue(BindStrong(this, &BattleCoActBase::ForgetSubCoOnceEnded));
    // Takes the handles at once, so the caller's list is already empty when this returns. Whatever
    // is added to it later belongs to the next wait.
    return BattleUtils::WaitForSubCoList(std::exchange(list, {}));
}

// The test behind `WaitForSubCo`, with a side effect on success. With one of three routines still
// running it answers false and keeps all three handles; once none runs it empties the list, so the
// next wait starts afresh. An empty list passes at once.
bool BattleCoActBase::ForgetSubCoOnceEnded() {
    if (std::ranges::any_of(mListSubCo, &RoutineHandle::IsRunning)) return false;
    mListSubCo.clear();
    return true;
}

Wait BattleCoActBase::WaitTargetSeqFinished(uint32_t insId) {
    // Bounds the wait by the sequence's own longest play time, in case its exit event does not
    // come.
    const float timeOut = ActionSequenceService::Ins()->GetPlayMaxTimeAsTimeout(insId, true);
    return WaitEvent<ActionSeqPlayEvent>(
        timeOut, [insId](ActionSeqPlayEvent& evt) { return evt.state == E_DURATIONSTATE::EXIT && evt.InsId == insId; });
}

float BattleCoActBase::AllPlaySameSeq(ActionSeqBuilder::E_SEQTAG targetTag,
                                      std::optional<std::vector<Vec3>> targetPos) {
    timeOutList.clear();
    playingSeqIdList.clear();
    // Walks a copy, so a change to `InteractingEntity` while sequences start cannot upset the
    // loop.
    const std::vector<Ref<Entity>> entities = InteractingEntity;
    for (size_t i = 0; i < entities.size(); ++i) {
        const Ref<Entity>& entity = entities[i];
        if (!entity) continue;
        // Positions are matched by index, and an empty entry still uses up its own: for {A, none,
        // C}, C gets position 2. A list too short for an entity makes `at` throw. Without a list,
        // each entity targets the place where it stands.
        entity->SetTargetWorldPosition(targetPos ? targetPos->at(i) : entity->Position());
        const uint32_t insId = entity->StartBattleSequnce(targetTag, 1.0f, true, ActionSeqBuilder::E_SEQTAG::MAX);
        playingSeqIdList.insert(insId);
        timeOutList.push_back(ActionSequenceService::Ins()->GetPlayMaxTimeAsTimeout(insId, true));
    }
    // Time-outs of 1.5, 3 and 2 become 3, 2, 1.5, so the front is the longest.
    // `WaitPlaySameSeqFinish` relies on this order too.
    std::ranges::sort(timeOutList, std::greater<>());
    return timeOutList.empty() ? 0 : timeOutList.front();
}

Wait BattleCoActBase::WaitPlaySameSeqFinish() {
    // Nothing was started, so there is nothing to wait for.
    if (playingSeqIdList.empty()) return TimingMgr::WaitEndOfFrame();
    // The listener outlives the wait until the next one begins, so it counts off a set of its own: the ends of
    // sequences that a later `AllPlaySameSeq` starts are not its to take.
    auto pending = std::make_shared<std::set<uint32_t>>(playingSeqIdList);
    // `front` is valid here because `AllPlaySameSeq` adds an id and a time-out together. The weak
    // reference keeps the listener from holding the act alive.
    return WaitEvent<ActionSeqPlayEvent>(timeOutList.front(), [self = Weak(this), pending](ActionSeqPlayEvent& evt) {
        if (!self || evt.state == E_DURATIONSTATE::START || pending->empty()) return false;
        if (pending->erase(evt.InsId)) self->playingSeqIdList.erase(evt.InsId);
        // With {4, 9} pending, the end of 4 leaves {9} and the wait goes on, an unrelated 7
        // removes nothing, and the end of 9 completes it.
        return pending->empty();
    });
}

void BattleCoActBase::scheduleAOETarget(int32_t index, Ref<Entity> attackEntity, float timeout,
                                        Ref<BattleActionHit> hitInfo, int32_t hitIndex) {
    if (!attackEntity || !attackEntity->AOETargetIdList()) return;
    // The victims' procedures may change the set while it is being walked.
    const std::vector<uint32_t> targets = *attackEntity->AOETargetIdList();
    const uint32_t attackerId = attackEntity->EntityId();
    const BattlePosPointer attackerPointer(attackEntity->BattleSide(), attackEntity->BattleIndex());
    // An area hit lands on the unit standing at its own field alone, numbered by its place in the set: staged on the
    // whole set, every unit of it would take the sum of all the area hits. One that names no field lands nowhere.
    const bool pinned = static_cast<bool>(hitInfo);
    // Stays invalid when nobody stands on the field, so that no unit is staged for the hit.
    uint32_t pinnedId = GlobalDataDefine::INVALID_ID;
    if (pinned && hitInfo->fieldPointer.IsValid()) {
        BattlePosPointer field = hitInfo->fieldPointer;
        const Ref<BattleFullField> board = BattleDataManager::Ins()->BattleFullField();
        if (const Ref<Entity> there = board ? board->GetEntity(field) : nullptr) pinnedId = there->EntityId();
    } else if (pinned) {
        QVLog::Error("The area hit {0} of {1} names no position", hitIndex, attackerPointer.MakeLog());
        return;
    }
    // Counts the targets that still have an entity, staged or not. For the set 5, 8, 9 with the
    // hit pinned to 8, unit 5 raises it to 1 and 8 is staged as number 1; if 5 had no entity, 8
    // would be number 0.
    int32_t aoeIndex = 0;
    for (const uint32_t id : targets) {
        const Ref<Entity> victim = EntityManager::Ins()->GetEntity(id);
        if (!victim) continue;
        if (pinned && id != pinnedId) {
            ++aoeIndex;
            continue;
        }
        // The victim's procedure and the hit effect join the list that `WaitForSubCo` watches; the
        // hit sound below does not, so the act can end before it.
        mListSubCo.push_back(victim->StartVictimProcedure(attackerId, timeout, true));
        mListSubCo.push_back(BattleAPI::StartPlayHitEfxSubCo(index, hitIndex, attackerId, attackerPointer, victim,
                                                             hitInfo, timeout, aoeIndex));
        BattleAPI::StartPlayHitSoundCo(index, hitIndex, attackerId, victim, timeout);
        ++aoeIndex;
    }
}

Ref<ClientAction> BattleCoActBase::TryGetDeadActionByPointer(BattlePosPointer targetPointer) {
    const Ref<QVBattleData> record = BattleDataManager::Ins()->BattleData();
    return record ? record->GetNextDeadActionWithPointer(targetPointer) : nullptr;
}

void BattleCoActBase::StartReadyCo(Ref<Entity> e) {
    if (e) mListSubCo.push_back(e->StartReady(false));
}

bool BattleCoActBase::checkEmerginAction(BattlePosPointer attackPointer) {
    return BattleUtils::CheckEmergingActionOfThisSlot([attackPointer](Ref<ClientAction> action) {
        return action && action->actionType == Protocol::Action::AttackType::Skill &&
               action->AttackerPointer().IsEqualTo(attackPointer);
    });
}

// Removes a used spell or hero skill card, unless another skill of the same position is still to
// come. In that case the card stays and its id is noted on the action list, if the act has one.
void BattleCoActBase::tryDestroySpellCard(Ref<Entity> attackEntity, BattlePosPointer attackPointer) {
    if (!attackEntity || !(attackEntity->IfMagicCardForBuilder() || attackEntity->IfHeroSkillCardForBuilder())) return;
    const uint32_t entityId = attackEntity->EntityId();
    if (!checkEmerginAction(attackPointer)) {
        // The card is looked up by entity id and announced before the entity is declared dead.
        BattleAPI::FireEventMagicCardDead(attackPointer, BattleDataManager::Ins()->GetZRCard(entityId));
        BattleAPI::DoEntityDead(entityId, true);
    } else if (actionList) {
        actionList->PendingSpellCardEntityId(entityId);
    }
}

void BattleCoActBase::OnReturnToPool() {
    QVCoRountine::OnReturnToPool();
    timeOutList.clear();
    playingSeqIdList.clear();
    conflictPosList.clear();
    backPosList.clear();
    InteractingEntity.clear();
    findSeqTimeList.clear();
    mListSubCo.clear();
    mOtherHandleCollection.clear();
    scopeName.clear();
    // An idle act in the pool must not keep the list alive, nor pass it to a later launch by
    // scope. `currentHandler` is not cleared here but at the next `Excecute`.
    actionList = nullptr;
    belongRound = GlobalDataDefine::INVALID_INT;
}

}  // namespace QVClient::Battle
