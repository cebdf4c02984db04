/*
 * Plays the deaths of units and heroes. The act gathers a run of death actions and starts one
 * procedure per unit without waiting for it. That procedure settles the data first (graveyard,
 * card count, slot), then plays the death, and destroys the entity last. A hero's death runs two
 * linked coroutines side by side and then starts the wait for the battle's result. Since entities
 * are pooled, the procedures carry an entity's id across their waits and look it up again before
 * they play anything more on it.
 */
#include "battle/acts/main/battle_main_dead.h"

#include "battle/flow/client_action.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/hud/battle_api.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/board/battle_camp.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/sequences/action_sequence_service.h"
#include "core/log/qv_log.h"
#include "tables/zr_table.h"

namespace QVClient::Battle {
namespace {

using E_SEQTAG = ActionSeqBuilder::E_SEQTAG;

/// The part of its death sequence's length after which a unit begins to dissolve.
constexpr float kDissolveAfter = 0.6f;
/// The pause before a hero's death begins, in unscaled battle time.
constexpr float kHeroDeadDelay = 0.1f;
constexpr float kPlaySpeed = 1;

}  // namespace

std::string BattleMainDead::CoTag() const {
    return "BattleMainDead";
}

RoutineHandle BattleMainDead::DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> board) {
    return TimingMgr::RunBattleFiber(Dead(std::move(action), std::move(board)));
}

Routine BattleMainDead::Dead(Ref<ClientAction> action, Ref<BattleFullField> board) {
    // As the main action, the act puts its own death into the list before the adjacent ones are
    // gathered.
    if (_mbIfMainAction()) mListMergerDeadActions.push_back(action);
    BattleUtils::GetAdjacentDeadActionList(mListMergerDeadActions);
    const int32_t hugeExitSkill = ZRTable::Instance()->GetGlobalIntValue("HugeExitSkillID");
    // Counts only the deaths that are started: if the second of three actions names an empty slot,
    // the first and third get the indices 0 and 1.
    int32_t deadIndex = 0;
    for (size_t i = 0; i < mListMergerDeadActions.size(); ++i) {
        const Ref<ClientAction> dead = mListMergerDeadActions[i];
        if (!dead || !dead->IfActionNeedPlay()) continue;
        BattlePosPointer pointer = dead->AttackerPointer();
        // An empty slot is passed over quietly; a place that the board lacks is a fault of the action.
        if (!board || !pointer.IsValid() || !board->GetSlot(pointer)) {
            QVLog::Error("BattleMainDead: the board has no place {0}, and the death there is skipped",
                         pointer.MakeLog());
            continue;
        }
        const Ref<Entity> unit = board->GetEntity(pointer);
        if (!unit) continue;
        // The deaths play on while the walk goes on: their handles are not waited for.
        BattleAPI::StartEntityDead(dead->Index, deadIndex++, unit->EntityId(), dead->SkillId == hugeExitSkill);
    }
    co_yield WaitForSubCo();
    action->MarkAsPlayed();
}

void BattleMainDead::OnReturnToPool() {
    // The act is pooled, so a list left filled would bring old deaths into its next run.
    mListMergerDeadActions.clear();
    BattleCoActBase::OnReturnToPool();
}

std::string BattleSubEntityDead::CoTag() const {
    return "BattleSubEntityDead";
}

Routine BattleSubEntityDead::DoExcecute(Boxed<ISubCoParam> param) {
    const Param own = param.As<Param>();
    const Ref<Entity> unit = EntityManager::Ins()->GetEntity(own.EntityId);
    if (!unit) co_return;
    // Side and index are read now, because the boss bar needs them at the end, when the entity is
    // already destroyed.
    const int32_t side = unit->BattleSide();
    const int32_t index = unit->BattleIndex();
    const Ref<BattleDataManager> data = BattleDataManager::Ins();
    // Without the side's player there is no deck or graveyard to update.
    if (const Ref<BattlePlayerData> player = data->GetBattlePlayerDataByCamp(side)) {
        // The cast yields null for a unit whose data is not a ZRCard, and such a unit adds nothing
        // to the graveyard.
        if (const Ref<ZRCard> card = Cast<ZRCard>(unit->GetUnitZRCard())) player->CardToGraveyard(card);
        BattleAPI::FireEventSelCardNum(side, true, true);
    }
    // The slot lets the unit go before the death is shown. The entity itself lives on in the
    // manager until RemoveEntity, so it can still play its sequences.
    BattleAPI::DoEntityDead(own.EntityId, false);
    if (!own.isHideEffect) {
        const uint32_t dying = unit->StartBattleSequnce(E_SEQTAG::DEAD, kPlaySpeed, true, E_SEQTAG::MAX);
        if (dying != GlobalDataDefine::INVALID_ID) {
            // The dissolve overlaps the end of the death: with a length of 2 seconds it begins
            // after 0.6 * 2 = 1.2. If no death sequence started, it begins at once.
            const float length = ActionSequenceService::Ins()->GetPlayMaxTimeAsTimeout(dying, false);
            co_yield TimingMgr::BattleWaitTime(kDissolveAfter * length, false);
        }
        // The unit may have been taken off the board meanwhile.
        const Ref<Entity> still = EntityManager::Ins()->GetEntity(own.EntityId);
        if (const Ref<ActionSequence> dissolve = data->GetGlobalActionSequence(E_SEQTAG::GLOBAL_DISSOLVE);
            still && dissolve) {
            // Started in parallel, so that it does not cut off the part of the death sequence
            // still playing.
            const uint32_t dissolving = still->StartBattleSequenceParellel(dissolve, kPlaySpeed);
            if (dissolving != GlobalDataDefine::INVALID_ID) co_yield waitCurSeqInsIdFinished(dissolving);
        }
    }
    // Reached with or without a presentation, even when a sequence could not start, so a failed
    // effect does not leave the entity behind.
    EntityManager::Ins()->RemoveEntity(own.EntityId, true);
    if (BattleDataManager::IsBossIndex(index)) BattleAPI::FireEventBossVisible(side, false);
}

std::string BattleSubHeroDead::CoTag() const {
    return "BattleSubHeroDead";
}

Routine BattleSubHeroDead::DoExcecute(Boxed<ISubCoParam> param) {
    BattlePosPointer pointer = param.As<Param>().pointer;
    const Ref<BattleFullField> board = BattleDataManager::Ins()->BattleFullField();
    // A missing board or an invalid pointer ends in a null hero, as an empty node does; the id
    // then becomes invalid too.
    heroEntity = board && pointer.IsValid() ? board->GetEntity(pointer) : nullptr;
    heroEntityId = heroEntity ? heroEntity->EntityId() : GlobalDataDefine::INVALID_ID;
    if (!heroEntity) QVLog::Error("hero entity is null");
    co_yield TimingMgr::BattleWaitTime(kHeroDeadDelay, true);
    // Without a hero there is nothing to show, but the battle must still wait for its result.
    if (LiveHero()) {
        // Linked to this run, so that stopping the hero's death stops them too.
        mListSubCo.push_back(TimingMgr::RunBattleFiberLink(BaseDead(), curHandler()));
        mListSubCo.push_back(TimingMgr::RunBattleFiberLink(GlobalDead(), curHandler()));
        // Waits for both coroutines, so the wait for the result starts only after the longer one
        // has ended.
        co_yield WaitForSubCo();
    }
    if (const Ref<QVBattleData> record = BattleDataManager::Ins()->BattleData()) record->TryStartWaitResultCo();
}

Ref<Entity> BattleSubHeroDead::LiveHero() const {
    // Both the object and its id must agree. If the hero had id 7 and its pooled object now serves
    // another unit as id 12, looking up 7 no longer yields that object and the answer is null.
    if (!heroEntity || EntityManager::Ins()->GetEntity(heroEntityId) != heroEntity) return nullptr;
    return heroEntity;
}

Routine BattleSubHeroDead::BaseDead() {
    const Ref<Entity> hero = LiveHero();
    if (!hero) co_return;
    const uint32_t heroId = heroEntityId;
    const int32_t side = hero->BattleSide();
    const uint32_t dying = hero->StartBattleSequnce(E_SEQTAG::DEAD, kPlaySpeed, true, E_SEQTAG::MAX);
    // Without a death of the hero's own, the result deaths of its camp are not played either.
    if (dying == GlobalDataDefine::INVALID_ID) co_return;
    co_yield waitCurSeqInsIdFinished(dying);
    const Ref<BattleFullField> board = BattleDataManager::Ins()->BattleFullField();
    const Ref<BattleCamp> camp = board ? board->GetBattleCamp(side) : nullptr;
    if (!camp) co_return;
    uint32_t lastShown = GlobalDataDefine::INVALID_ID;
    const auto count = static_cast<int32_t>(camp->ChildrenPos.size());
    for (int32_t index = 0; index < count; ++index) {
        const Ref<Entity> unit = camp->GetMainEntityByIndex(index);
        // The hero is left out by its id, since it has just played its own death; hidden units
        // have nothing to show.
        if (!unit || unit->EntityId() == heroId || !unit->Visible()) continue;
        const uint32_t shown = unit->StartBattleSequnce(E_SEQTAG::RESULT_DEAD, kPlaySpeed, true, E_SEQTAG::MAX);
        if (shown == GlobalDataDefine::INVALID_ID) {
            const Ref<ActionSeqBuilder> builder = unit->BuilderCfg();
            QVLog::Info("Entity Play Result Dead Fail!!! entityId: {0} side: {1} index: {2} builder: {3}",
                        unit->EntityId(), unit->BattleSide(), unit->BattleIndex(),
                        builder ? builder->Name() : std::string());
        } else {
            lastShown = shown;
        }
    }
    // The units start together in one pass, and the wait is for the last sequence started: with
    // starts at indices 1, 2 and 4, the one at 4.
    if (lastShown != GlobalDataDefine::INVALID_ID) co_yield waitCurSeqInsIdFinished(lastShown);
}

Routine BattleSubHeroDead::GlobalDead() {
    const Ref<Entity> hero = LiveHero();
    const Ref<ActionSequence> heroDead =
        BattleDataManager::Ins()->GetGlobalActionSequence(ActionSeqBuilder::E_SEQTAG::GLOBAL_HERO_DEAD);
    // A missing global sequence ends only this coroutine; BaseDead plays on regardless.
    if (!hero || !heroDead) co_return;
    const uint32_t shown = hero->StartBattleSequenceParellel(heroDead, kPlaySpeed);
    if (shown != GlobalDataDefine::INVALID_ID) co_yield waitCurSeqInsIdFinished(shown);
}

void BattleSubHeroDead::OnReturnToPool() {
    // Cleared so that the pooled object neither holds on to the old hero nor takes it for the next
    // run's.
    heroEntity = nullptr;
    heroEntityId = GlobalDataDefine::INVALID_ID;
    BattleCoSubBase::OnReturnToPool();
}

}  // namespace QVClient::Battle
