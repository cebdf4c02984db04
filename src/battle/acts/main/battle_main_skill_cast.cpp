/*
 * Plays a skill from the caster's gesture to the last hit, together with the neighbouring actions
 * of its group. SkillCast loads one effect builder per action, plays the cast sequence, tips and
 * cut-in, then starts a routine for each action, which walks its hits in order through
 * DoEffectProcedure and ProcessAbility. Whatever may overlap is pushed to mListSubCo, and the act
 * waits for that list before it removes the effect entities. Entities are remembered by id across
 * waits, since their objects may be reused.
 */
#include "battle/acts/main/battle_main_skill_cast.h"

#include <algorithm>
#include <limits>

#include "battle/flow/client_action.h"
#include "battle/flow/qv_action_list.h"
#include "battle/hud/battle_api.h"
#include "battle/model/actions/battle_action_records.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/global_data_define.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/base_unit_slot.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/sequences/action_sequence.h"
#include "battle/scene/sequences/action_sequence_service.h"
#include "battle/scene/sequences/action_working_data.h"
#include "battle/scene/sequences/presentation_events.h"
#include "battle/scene/sequences/sequence_events.h"
#include "core/log/qv_log.h"
#include "engine/time/clock.h"
#include "lua/qv_lua_manager.h"
#include "tables/card.h"
#include "tables/rows/cards.h"
#include "tables/rows/skills.h"
#include "tables/zr_table.h"

namespace QVClient::Battle {
namespace {

using Tag = ActionSeqBuilder::E_SEQTAG;
using EffectType = SpellEffectBuilder::E_EffectType;
constexpr uint32_t kNoId = GlobalDataDefine::INVALID_ID;
// A marker, not a time: a hit interval equal to it means waiting for the ability's routine itself.
// It is below zero, so it can never pass for a real delay.
constexpr float kWaitForRoutine = std::numeric_limits<float>::lowest();

// Gives null for the "no entity" id without asking the manager, so callers may pass an id that was
// never set.
Ref<Entity> EntityById(uint32_t id) {
    return id == kNoId ? nullptr : EntityManager::Ins()->GetEntity(id);
}

// The returned instance id ties later hit events and working data to this one playing.
uint32_t PlaySequence(const Ref<Entity>& entity, Tag tag) {
    return entity->StartBattleSequnce(tag, 1.0f, true, Tag::MAX);
}

// False as well when the instance no longer exists, so a finished sequence matches no mode.
bool IsWrapMode(uint32_t insId, ActionSequence::WrapMode mode) {
    const Ref<ActionWorkingData> data = ActionSequenceService::Ins()->GetIns(insId);
    return data && data->PlayingWrapMode == mode;
}

}  // namespace

BattleMainSkillCast::BattleMainSkillCast() : casterSeqInsId(kNoId), commonSeqInsId(kNoId), commonEfxEntityId(kNoId) {}

std::string BattleMainSkillCast::CoTag() const {
    return "BattleMainSkillCast";
}

RoutineHandle BattleMainSkillCast::DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> bf) {
    // Read before the action is moved: the arguments of one call are evaluated in no fixed order,
    // and a moved-from reference could be read otherwise.
    const BattlePosPointer attack = action->AttackerPointer();
    return TimingMgr::RunBattleFiber(SkillCast(attack, std::move(action), std::move(bf)));
}

bool BattleMainSkillCast::IsPassive() const {
    return false;
}

// Acts are reused, so the groups, builders, entities and handles of one cast must be gone before
// the next one starts; leftover actions would be played again with it.
void BattleMainSkillCast::OnReturnToPool() {
    BattleCoActBase::OnReturnToPool();
    ifCasterIsMagicCard = false;
    mSameGroupAction.clear();
    mListEffectBuilder.clear();
    mListEfxEntity.clear();
    mParellelHanders.clear();
    mTempHanders.clear();
    mCommonEffectBuilder = nullptr;
    mCommonEfxEntity = nullptr;
    commonEfxEntityId = kNoId;
}

// The steps are loading, casting, tips, cut-in, effects, waiting and clean-up, in that order. A
// missing caster skips everything from the cast to the effects, but the waiting, the parallel act
// and the card refresh at the end still happen.
Routine BattleMainSkillCast::SkillCast(BattlePosPointer attack, Ref<ClientAction> action, Ref<BattleFullField> bf) {
    if (!_mbIfMainAction()) co_yield TimingMgr::WaitEndOfFrame();
    // The parallel action gets an act of its own that starts now. Its handle stays out of
    // mListSubCo, so that the effects of this act do not wait for it; it is waited for near the
    // end.
    if (action->parllelPlayedAction) {
        const Ref<BattleMainSkillCast> parallel =
            BattleAPI::PlayFiber<BattleMainSkillCast>(action->parllelPlayedAction, mActionList(), true);
        mParellelHanders.push_back(parallel->CurrentHandler());
    }
    // The action itself comes first in its group. The cast tag and the tips below read entry 0 and
    // rely on this.
    mSameGroupAction.push_back(action);
    GetNextSameGroupActionList(action);
    // The sub-routines so far include the builder loads. The cast tag depends on the first
    // builder, so nothing may be played before they are done.
    co_yield WaitForSubCo();

    // An effect shared by the whole group is optional; without one the actions are started with no
    // hit events between them.
    const std::string groupPath = BattleUtils::GetSkillGroupBuilderBySkillId(action->SkillId);
    if (!groupPath.empty()) {
        const Ref<engine::AsyncOperation> loading = BattleUtils::LoadAsync(groupPath);
        co_yield TimingMgr::WaitUntilDone(loading);
        mCommonEffectBuilder = BattleUtils::CastObjectAsBuilder<SpellEffectBuilder>(loading, groupPath);
    }
    const Ref<BattleDataManager> data = BattleDataManager::Ins();
    if (attack.Index() == data->HERO_SKILL_NODE_INDEX) QVLuaManager::UIBattleShowAutoSkillEffect(attack.ClientSide());

    const Ref<Entity> casterAtStart = bf ? bf->GetEntity(attack) : nullptr;
    // The caster may die and its object serve another entity while the act waits, so it is looked up again by id.
    const uint32_t casterId = casterAtStart ? casterAtStart->EntityId() : kNoId;
    if (!casterAtStart) {
        QVLog::Error("BattleMainSkillCast ScopeName : {0} Failed! AttackEntity on Pointer : {1} is null", ToString(),
                     attack.MakeLog());
    } else {
        const Ref<Entity> caster = casterAtStart;
        ifCasterIsMagicCard = caster->IfMagicCardForBuilder();
        casterSeqInsId = kNoId;
        Tag castTag = Tag::CAST;
        // A magic card has its own using sequence. Other casters play a cast sequence only if they
        // are not casting already, the hits allow it and the builder does not skip it.
        if (ifCasterIsMagicCard) {
            casterSeqInsId = PlaySequence(caster, Tag::SPELL_USING);
        } else if (!caster->IsCastingState() && IfHitInfoValid(action) && TryGetCastSeqTag(castTag)) {
            casterSeqInsId = PlaySequence(caster, castTag);
            // True only for a sequence that is really playing and does not hold its last pose; a
            // held pose must not be replaced by the idle one.
            revertIdle = ActionSequenceService::Ins()->GetIns(casterSeqInsId) &&
                         !IsWrapMode(casterSeqInsId, ActionSequence::WrapMode::Hold);
            const auto& hits = *action->HitInfos();
            // A single hit on the caster itself lets one frame pass first.
            if (hits.size() == 1 && hits[0] && hits[0]->fieldPointer.IsEqualTo(attack)) {
                co_yield TimingMgr::WaitEndOfFrame();
            }
            // Looked up again because the frame above may have removed the caster.
            if (const Ref<Entity> still = EntityById(casterId)) {
                still->StartWaitPlayCastFinished(casterSeqInsId, revertIdle);
            }
        }
        BattleAPI::FireEventShowInfiTreasureHUDTip(casterId, action->SkillId);
        QVLuaManager::OnShowBattleInfiTreasureEffect(action->SkillId);
        // Effects begin at the hit moment of the gesture. The id check ignores hits of other
        // sequences, and the timeout, taken from the sequence's length, lets the act go on if no
        // hit event comes.
        if (casterSeqInsId != kNoId) {
            const uint32_t insId = casterSeqInsId;
            co_yield WaitEvent<ActionSeqHitEvent>(ActionSequenceService::Ins()->GetPlayMaxTimeAsTimeout(insId, true),
                                                  [insId](ActionSeqHitEvent& evt) { return evt.InsId == insId; });
        }

        // At most one tip is shown, and the order matters: a group without hits has lost its
        // target, which must be ruled out before the first hit is looked at.
        if (ifAbortHitShow()) {
            BattleAPI::FireEventShowLosingTarget(casterId);
        } else if (ifOffsetHitShow(attack)) {
            BattleAPI::FireEventShowOffset(casterId);
        } else if (ifSpellResShow(action->SkillId)) {
            TryShowSpellResTip(attack, bf);
        }
        if (mCommonEffectBuilder) {
            // The deployment comes back after the effects, under the same flag, so the two calls
            // must stay paired.
            if (mCommonEffectBuilder->disappearDeploy) {
                co_yield TimingMgr::WaitUntilDone(BattleAPI::StartSubDisappearDeploy(attack.ClientSide()));
            }
            if (!action->IsSkipCutin && !mCommonEffectBuilder->ultraCutin.empty()) {
                const Ref<Entity> now = EntityById(casterId);
                // If the caster has left the board, the side of its pointer is used instead.
                const int32_t side = now ? now->BattleSide() : attack.ClientSide();
                // No value means that no cut-in was started. Waiting for its finish event would
                // then only run into the timeout.
                if (const std::optional<float> playTime = PlayUltraCutin(mCommonEffectBuilder, side)) {
                    co_yield waitUltraCutinFinish(*playTime);
                }
            }
            // The shared effect targets the caster but hangs on the caster's own host, not on the
            // caster.
            if (const Ref<Entity> now = EntityById(casterId)) {
                mCommonEfxEntity =
                    _doCreateEfxEntity(mCommonEffectBuilder, now, now->HostEntityId(), now->RootHostEntityId());
                commonEfxEntityId = mCommonEfxEntity ? mCommonEfxEntity->EntityId() : kNoId;
            }
        }

        float timeOut = 0;
        if (mCommonEfxEntity) {
            commonSeqInsId = PlaySequence(mCommonEfxEntity, Tag::SPELL_EFFECTIVE);
            timeOut = ActionSequenceService::Ins()->GetPlayMaxTimeAsTimeout(commonSeqInsId, true);
        }
        // The first action waits for the shared effect's first hit. Later ones wait only if the
        // builder before them asks for it; otherwise they start at once and overlap.
        bool waitForHit = true;
        size_t p = 1;
        do {
            if (waitForHit && mCommonEfxEntity) co_yield waitCommonBuilderEfx(timeOut);
            waitForHit = false;
            Ref<ClientAction> effectAction;
            Ref<SpellEffectBuilder> builder;
            // A caster that has left the board meanwhile casts no more, but what its skills do is still shown.
            const Ref<Entity> now = EntityById(casterId);
            if (selectBuilderAndActionByIndex(static_cast<int32_t>(p), effectAction, builder)) {
                // Started but not waited for, so the effects of one group can run side by side.
                mListSubCo.push_back(TimingMgr::RunBattleFiber(playBuilderWithAction(effectAction, builder, now, bf)));
                if (mCommonEfxEntity && builder) {
                    waitForHit = builder->waitForHitEvent;
                    GetCommonEfxHitTimeOut(static_cast<int32_t>(p + 1), timeOut);
                }
            }
            ++p;
        } while (p <= mListEffectBuilder.size() && p <= mSameGroupAction.size());
    }

    // This must come before the clean-up, because these routines still use the effect entities
    // removed there.
    if (!mListSubCo.empty()) co_yield WaitForSubCo();
    if (mCommonEffectBuilder && mCommonEffectBuilder->disappearDeploy) {
        co_yield TimingMgr::WaitUntilDone(BattleAPI::StartSubAppearDeploy(attack.ClientSide()));
    }
    if (casterId != kNoId) {
        // A looping sequence does not end by itself and would go on after the skill.
        if (IsWrapMode(casterSeqInsId, ActionSequence::WrapMode::Loop)) {
            ActionSequenceService::Ins()->Stop(casterSeqInsId);
        }
        // The caster may be null by now; the effect entities are removed all the same.
        clearEntity(EntityById(casterId), attack, false);
    }
    if (!mParellelHanders.empty()) co_yield waitForSubCoList(mParellelHanders);
    // Comes last, after the effects and the parallel act have been shown.
    BattleUtils::RefreshCardDataByAction(action);
}

void BattleMainSkillCast::GetNextSameGroupActionList(Ref<ClientAction> action) {
    runtimeGetSameGroupAndSchduleLoad(std::move(action));
}

void BattleMainSkillCast::runtimeGetSameGroupAndSchduleLoad(Ref<ClientAction> action) {
    BattleUtils::GetAdjacentSameGroupActionList(action, mSameGroupAction);
    // The actions are copied: a load that ends at once may not change the list being walked.
    const std::vector<Ref<ClientAction>> group = mSameGroupAction;
    // Sized before the first load starts, since each load writes into its own place and drops its
    // result if that place does not exist.
    mListEffectBuilder.assign(group.size(), nullptr);
    for (size_t i = 0; i < group.size(); ++i) {
        mListSubCo.push_back(TimingMgr::RunBattleFiber(waitAllListBuilderLoad(group[i], static_cast<int32_t>(i))));
    }
}

// Loads the builder for one action of the group. A missing path or a load that cannot start leaves
// a null entry, and the action is then played without an effect entity.
Routine BattleMainSkillCast::waitAllListBuilderLoad(Ref<ClientAction> action, int32_t index) {
    const std::optional<std::string> path = action->IsPassive
                                                ? BattleUtils::GetPassiveSkillBuilderBySkillId(action->SkillId)
                                                : BattleUtils::GetSkillBuilderBySkillId(action->SkillId);
    if (!path || path->empty()) co_return;
    const Ref<engine::AsyncOperation> loading = BattleUtils::LoadAsync(*path);
    if (!loading) co_return;
    co_yield TimingMgr::WaitUntilDone(loading);
    // Tested after the wait: the list may have been cleared or resized while the load was running.
    if (index < 0 || static_cast<size_t>(index) >= mListEffectBuilder.size()) co_return;
    mListEffectBuilder[index] = BattleUtils::CastObjectAsBuilder<SpellEffectBuilder>(loading, *path);
}

// Chooses the caster's gesture from the first builder of the group. False means no gesture at all,
// which also spares the wait for its hit event; a null builder keeps the normal cast tag.
bool BattleMainSkillCast::TryGetCastSeqTag(Tag& tag) {
    tag = Tag::CAST;
    if (mListEffectBuilder.empty()) return true;
    const Ref<SpellEffectBuilder>& first = mListEffectBuilder[0];
    const int32_t skillId = mSameGroupAction.empty() ? 0 : mSameGroupAction[0]->SkillId;
    // Tested before the builder, so the huge exit skill plays no cast sequence whatever its
    // builder says.
    if (skillId == ZRTable::Instance()->GetGlobalIntValue("HugeExitSkillID")) return false;
    if (first && first->skipCastSeq) return false;
    if (first && first->hugeCastSeqTag != Tag::INVALID) tag = first->hugeCastSeqTag;
    return true;
}

// Only casts from the hero node are checked. There each hit must have a buff that calls for a
// gesture and at least one valid pointer; an empty hit list passes, as all_of is true for it.
bool BattleMainSkillCast::IfHitInfoValid(Ref<ClientAction> action) {
    if (action->AttackerPointer().Index() != BattleDataManager::Ins()->HERO_NODE_INDEX) return true;
    const auto& hits = *action->HitInfos();
    return std::ranges::all_of(hits, [this](const Ref<BattleActionHit>& hit) {
        return hit && _playCastSeqByType(hit->bufferId) &&
               (hit->attackerPointer.IsValid() || hit->fieldPointer.IsValid());
    });
}

bool BattleMainSkillCast::_playCastSeqByType(int32_t buffId) {
    const Ref<Table::BuffersDefine> row = BattleUtils::GetBuffersDefine(buffId);
    // An unknown buff does not suppress the gesture.
    return !row || BattleDataManager::Ins()->IfNeedPlayCastSeq(row->ActiveEffect());
}

bool BattleMainSkillCast::ifAbortHitShow() {
    return mSameGroupAction.size() == 1 && mSameGroupAction[0]->HitInfos()->empty();
}

// True for a lone action whose first hit names the caster as attacker but has no valid field
// pointer. With several actions in the group no such tip is shown.
bool BattleMainSkillCast::ifOffsetHitShow(BattlePosPointer attack) {
    if (mSameGroupAction.size() != 1 || mSameGroupAction[0]->HitInfos()->empty()) return false;
    const Ref<BattleActionHit>& first = mSameGroupAction[0]->HitInfos()->front();
    return first && !first->fieldPointer.IsValid() && first->attackerPointer.IsEqualTo(attack);
}

bool BattleMainSkillCast::ifSpellResShow(int32_t skillId) {
    const Ref<Table::SkillsDefine> row = ZRTable::Instance()->card()->GetSkillsByID(skillId);
    // A skill without a table row counts as one that shows the tip.
    return !row || row->ShowImmune() == 1;
}

// Marks the units on the side opposite the caster that the skill did not strike and that carry
// spell resistance. If slots 1, 2 and 3 are occupied and the group hits slot 2 twice, slot 2 is
// noted once, and only the units in 1 and 3 are examined.
void BattleMainSkillCast::TryShowSpellResTip(BattlePosPointer attackPointer, Ref<BattleFullField> bf) {
    if (!bf) return;
    const int32_t own = GlobalDataDefine::BATTLECAMP_ME();
    const int32_t enemy = GlobalDataDefine::BATTLECAMP_ENEMY();
    const int32_t targetSide = attackPointer.ClientSide() == own ? enemy : own;
    std::vector<BattlePosPointer> struck;
    for (const Ref<ClientAction>& action : mSameGroupAction) {
        for (const Ref<BattleActionHit>& hit : *action->HitInfos()) {
            if (!hit || hit->fieldPointer.ClientSide() != targetSide) continue;
            // Several actions may strike the same slot; one entry is enough for the search below.
            const bool known = std::ranges::any_of(
                struck, [&hit](const BattlePosPointer& pointer) { return pointer.IsEqualTo(hit->fieldPointer); });
            if (!known) struck.push_back(hit->fieldPointer);
        }
    }
    for (const Ref<BaseUnitSlot>& slot : bf->GeetSlotsByCamp(targetSide)) {
        if (!slot) continue;
        const bool hit = std::ranges::any_of(
            struck, [&slot](const BattlePosPointer& pointer) { return pointer.IsEqualTo(slot->slotPointer); });
        if (hit) continue;
        const Ref<Entity> unit = slot->MainEntity();
        if (!unit) continue;
        const Ref<ZRCard> card = BattleDataManager::Ins()->GetZRCard(unit->EntityId());
        if (!card) continue;
        const Ref<Table::CardsDefine> row = card->info();
        // Magic cards, cards not yet born and cards without the buff get no tip. A missing table
        // row alone does not rule a unit out.
        if ((row && row->IsMagic()) || !card->isBorned || !card->HasSpellResBuff()) continue;
        BattleAPI::FireEventShowSpellRes(unit->EntityId());
    }
}

// Returns the play time of the cut-in that was started, which the caller uses as its limit for
// waiting. A game at higher speed prefers the sped-up entry and falls back to the default one.
std::optional<float> BattleMainSkillCast::PlayUltraCutin(Ref<SpellEffectBuilder> builder, int32_t battleSide) {
    using CutinType = SpellEffectBuilder::E_UltraCutinType;
    const auto& cutins = builder->ultraCutin;
    auto entry = cutins.end();
    if (BattleDataManager::Ins()->IsGameSpeedUp()) entry = cutins.find(CutinType::SPEEDUP);
    if (entry == cutins.end()) entry = cutins.find(CutinType::DEFAULT);
    // Only a sped-up cut-in, and the game at its normal speed: there is nothing to show.
    if (entry == cutins.end()) return std::nullopt;
    BattleAPI::FireEventPlayUltraCutin(battleSide, entry->second);
    return entry->second.playTime;
}

Wait BattleMainSkillCast::waitUltraCutinFinish(float timeOut) {
    // Ends with the finish event or after the play time, whichever comes first, so a lost event
    // cannot hold up the skill.
    return WaitEvent<UltraCutinFinishEvent>(timeOut);
}

Wait BattleMainSkillCast::waitCommonBuilderEfx(float timeOut) {
    // Copied into the filter, so a later change of the field does not alter what this wait listens
    // for.
    const uint32_t insId = commonSeqInsId;
    return WaitEvent<ActionSeqHitEvent>(timeOut, [insId](ActionSeqHitEvent& evt) { return evt.InsId == insId; });
}

bool BattleMainSkillCast::selectBuilderAndActionByIndex(int32_t index, Ref<ClientAction>& action,
                                                        Ref<SpellEffectBuilder>& efxBuilder) {
    // The index counts from 1: index 1 reads entry 0, while 0 gives -1 and is refused. True
    // promises an entry in both lists, but the builder in it may still be null.
    const int32_t i = index - 1;
    if (i < 0 || static_cast<size_t>(i) >= mSameGroupAction.size() ||
        static_cast<size_t>(i) >= mListEffectBuilder.size()) {
        action = nullptr;
        efxBuilder = nullptr;
        return false;
    }
    action = mSameGroupAction[i];
    efxBuilder = mListEffectBuilder[i];
    return true;
}

void BattleMainSkillCast::GetCommonEfxHitTimeOut(int32_t hitIndex, float& timeOut) {
    if (!mCommonEffectBuilder || hitIndex < 0) return;
    const auto found = mCommonEffectBuilder->SeqDefine.find(Tag::SPELL_EFFECTIVE);
    if (found == mCommonEffectBuilder->SeqDefine.end() || !found->second) return;
    const Ref<ActionSequence>& sequence = found->second;
    // Too short a list leaves the timeout as it was: with two intervals and hitIndex 2, 2 is less
    // than 3 and the method returns.
    if (sequence->hitEventInterval.size() < static_cast<size_t>(hitIndex) + 1) return;
    const float interval = sequence->hitEventInterval[hitIndex];
    // A limit of zero or less would leave no time for the hit, so the fault in the data is logged
    // and the default is used.
    if (interval > 0) {
        timeOut = interval;
        return;
    }
    QVLog::Error("ActionSequence HitInterval is 0 CommonEffectBuilder : {0} Sequence : {1} HitIndex : {2}",
                 mCommonEffectBuilder->Name(), sequence->Name(), hitIndex);
    timeOut = ActionSequenceService::DEFAULT_PLAY_TIMEOUT;
}

// Plays the hits of one action one after another. Each step is over when DoEffectProcedure lets
// the next hit begin, which may be well before the ability or the effect has finished.
Routine BattleMainSkillCast::playBuilderWithAction(Ref<ClientAction> action, Ref<SpellEffectBuilder> builder,
                                                   Ref<Entity> attackEntity, Ref<BattleFullField> bf) {
    const size_t count = action->HitInfos()->size();
    if (count == 0) co_return;
    // Spell effects overlap, so each keeps the entities that it has made itself.
    const EffectEntities mListEntityCheckForOneBuilder = MakeList<Ref<Entity>>();
    // The caster may leave the board between two hits; a later hit then has none.
    const uint32_t attackerId = attackEntity ? attackEntity->EntityId() : kNoId;
    for (size_t i = 0; i < count; ++i) {
        const Ref<Entity> attacker = i == 0 ? attackEntity : EntityById(attackerId);
        co_yield TimingMgr::WaitUntilDone(TimingMgr::RunBattleFiber(
            DoEffectProcedure(builder, attacker, bf, action, static_cast<int32_t>(i), mListEntityCheckForOneBuilder)));
    }
    // Only this routine's references go; the entities live on until clearEntity removes them by
    // the ids in mListEfxEntity.
    mListEntityCheckForOneBuilder->clear();
}

// Shows one hit: it picks or makes the effect entity, starts the ability, plays the effect if it
// is due, and then waits as long as the builder wants before the next hit. Long-running parts go
// to mListSubCo.
Routine BattleMainSkillCast::DoEffectProcedure(Ref<SpellEffectBuilder> efxBuilder, Ref<Entity> attackEntity,
                                               Ref<BattleFullField> bf, Ref<ClientAction> action, int32_t HitIndex,
                                               EffectEntities entities) {
    const auto hits = action->HitInfos();
    if (HitIndex < 0 || static_cast<size_t>(HitIndex) >= hits->size() || !hits->at(HitIndex)) {
        QVLog::Error("BattleMainSkillCast {0}: no hit {1} in {2}", ToString(), HitIndex, action->MakeActionLog(""));
        co_return;
    }
    const Ref<BattleActionHit> hit = hits->at(HitIndex);
    const bool lastHit = static_cast<size_t>(HitIndex) + 1 == hits->size();
    Ref<Entity> efxEntity;
    bool bossCase = false;
    BattlePosPointer target = hit->fieldPointer;
    // A hit without a valid target gets no effect entity of its own; its ability is still
    // processed.
    if (target.IsValid()) {
        const Ref<BattleDataManager> data = BattleDataManager::Ins();
        const Ref<Entity> victim = bf ? bf->GetEntity(target) : nullptr;
        // A boss on the hero node is made transparent while it is struck.
        bossCase = target.Index() == data->HERO_NODE_INDEX && data->CheckHasBoss(target.ClientSide());
        efxEntity = createEfxEntityConditional(efxBuilder, attackEntity, victim, entities);
    }
    // An area effect starts with the flag off, since it waits for the last hit. ProcessAbility may
    // only switch the flag off for the others.
    bool playEfxEntity = !ifAOEBuilder(efxBuilder);
    const bool bIfPlayHitInfo = efxBuilder && efxBuilder->playHitEfx == E_COMMONBOOL::YES;
    const RoutineHandle ability =
        ProcessAbility(attackEntity, efxEntity, bf, action, HitIndex, bIfPlayHitInfo, playEfxEntity);
    // An area effect plays once, with its last hit, on the one entity that all its hits share: a last hit that names
    // no unit must not leave it unplayed.
    if (!efxEntity && lastHit && ifAOEBuilder(efxBuilder) && !entities->empty()) efxEntity = entities->front();

    // Other effects play with each hit, if they have a target and the ability has not taken them
    // over. An area effect with three hits gathers its targets on hits 0 and 1 and plays on hit 2.
    if (efxEntity && ((playEfxEntity && efxEntity->IfEntityHasTarget()) || (lastHit && ifAOEBuilder(efxBuilder)))) {
        const RoutineHandle effective = efxEntity->StartEfxPlayEffective();
        mListSubCo.push_back(effective);
        const RoutineHandle hitting = efxEntity->StartEfxPlayHit(effective);
        mListSubCo.push_back(hitting);
        if (bossCase) {
            mTempHanders.clear();
            mTempHanders = {ability, effective, hitting};
            // Runs beside the hit and gets its own copy of the handles, so refilling mTempHanders
            // for a later hit does not disturb it.
            TimingMgr::RunBattleFiber(DoBossTransparent(target, mTempHanders));
        }
        // A popup reuses one entity, so its effective phase must end before the next hit gives it
        // a new target. A spurt waits only while it has a single entity, that is, for its first
        // one.
        if (ifPopupBuilder(efxBuilder) || ifSpurtBuilderAndCnt(efxBuilder, entities, 1)) {
            co_yield TimingMgr::WaitUntilDone(effective);
        }
    }
    // Without an ability routine there is no pause, and the next hit follows directly.
    if (!ability.IsValid()) co_return;
    mListSubCo.push_back(ability);
    // Without a builder the default interval applies.
    const float interval =
        (efxBuilder ? efxBuilder->hitWaitInterval : SpellEffectBuilder::MinMaxFloat::WaitEventInterval).GenInterval();
    if (interval == kWaitForRoutine) {
        // The next hit then starts only after this ability has ended, and the last hit is waited
        // for as well.
        co_yield TimingMgr::WaitUntilDone(ability);
    } else if (interval > 0 && !lastHit) {
        co_yield TimingMgr::BattleWaitTime(interval, false);
    }
}

// Decides whether a hit gets a new effect entity or shares the first one. Area and popup effects
// share it; the others, spurts included, get one for each hit.
Ref<Entity> BattleMainSkillCast::createEfxEntityConditional(Ref<SpellEffectBuilder> efxBuilder,
                                                            Ref<Entity> attackEntity, Ref<Entity> victimEntity,
                                                            EffectEntities entities) {
    if (!efxBuilder) return nullptr;
    const Ref<Entity> first = entities->empty() ? nullptr : entities->front();
    const auto makeNew = [&] {
        const uint32_t host = attackEntity ? attackEntity->EntityId() : kNoId;
        const uint32_t root = attackEntity ? attackEntity->RootHostEntityId() : kNoId;
        Ref<Entity> made = _doCreateEfxEntity(efxBuilder, victimEntity, host, root);
        if (made) {
            // Recorded twice for different needs: in the list of this builder for reuse by later
            // hits, and by id in the act's list for removal at the end.
            entities->push_back(made);
            mListEfxEntity.push_back(made->EntityId());
        }
        return made;
    };
    if (!first || IfCreateEfxEntityEveryHit(efxBuilder)) {
        const bool moveToFirst = first && ifSpurtBuilder(efxBuilder);
        // A later spurt entity starts from where the first one is now, not from the position that
        // its creation gives it.
        const Vec3 firstPosition = first ? first->Position() : Vec3{};
        Ref<Entity> made = makeNew();
        if (made && moveToFirst) made->SetPosition(firstPosition);
        return made;
    }
    if (victimEntity) {
        // The shared popup is moved on to the new victim, whereas an area effect adds the victim
        // to those it has.
        if (ifPopupBuilder(efxBuilder)) first->SetTargetId(victimEntity->EntityId());
        if (ifAOEBuilder(efxBuilder)) first->AddAOETargetID(victimEntity->EntityId());
    }
    return first;
}

Ref<Entity> BattleMainSkillCast::_doCreateEfxEntity(Ref<SpellEffectBuilder> efxBuilder, Ref<Entity> victim,
                                                    uint32_t HostId, uint32_t RootHostId) {
    const Ref<Entity> made = EntityManager::Ins()->CreateEntity(efxBuilder, HostId, RootHostId, nullptr);
    // Without a victim the entity has neither a target nor a starting position set here.
    // IfEntityHasTarget decides later whether it is played.
    if (victim && made) {
        made->SetTargetId(victim->EntityId());
        made->InitPosition(victim->Position(), std::nullopt);
    }
    return made;
}

bool BattleMainSkillCast::ifAOEBuilder(const Ref<SpellEffectBuilder>& builder) {
    return builder && builder->effectType == EffectType::AOE;
}
bool BattleMainSkillCast::ifPopupBuilder(const Ref<SpellEffectBuilder>& builder) {
    return builder && builder->effectType == EffectType::POPUP;
}
bool BattleMainSkillCast::ifSpurtBuilder(const Ref<SpellEffectBuilder>& builder) {
    return builder && builder->effectType == EffectType::FIRSTHIT_SPURT;
}
// True while exactly that many entities have been made, which lets the caller single out the first
// spurt.
bool BattleMainSkillCast::ifSpurtBuilderAndCnt(const Ref<SpellEffectBuilder>& builder, const EffectEntities& entities,
                                               size_t count) {
    return ifSpurtBuilder(builder) && entities && entities->size() == count;
}
// Follows from the two sharing types, so a new effect type gets an entity for each hit unless it
// is added here.
bool BattleMainSkillCast::IfCreateEfxEntityEveryHit(const Ref<SpellEffectBuilder>& builder) {
    return !ifAOEBuilder(builder) && !ifPopupBuilder(builder);
}

// Keeps the boss transparent until the given routines are done. The handles come by value because
// the caller reuses its list while this routine waits.
Routine BattleMainSkillCast::DoBossTransparent(BattlePosPointer victimPointer, std::vector<RoutineHandle> waitFor) {
    // Unscaled time, so the logged duration does not depend on the game's speed.
    const float began = engine::Clock::UnscaledTime();
    BattleAPI::FireEventBossTransparent(victimPointer.ClientSide(), true);
    if (!waitFor.empty()) co_yield BattleUtils::WaitForSubCoList(waitFor);
    QVLog::Warning("++++++++++++++++++++++FireEventBossTransparent: {0}", engine::Clock::UnscaledTime() - began);
    // Must follow each switch to transparent, or the boss would stay that way.
    BattleAPI::FireEventBossTransparent(victimPointer.ClientSide(), false);
}

void BattleMainSkillCast::clearEntity(Ref<Entity> attackEntity, BattlePosPointer attackPointer, bool ifEditorSim) {
    // The list is emptied before the removals, so a second call finds nothing left to remove.
    const std::vector<uint32_t> made = std::exchange(mListEfxEntity, {});
    for (const uint32_t id : made) EntityManager::Ins()->RemoveEntity(id, true);
    // The shared effect is not in the list above and is removed by its own id, which is then
    // reset.
    if (commonEfxEntityId != kNoId) EntityManager::Ins()->RemoveEntity(commonEfxEntityId, true);
    mCommonEfxEntity = nullptr;
    commonEfxEntityId = kNoId;
    // A simulation in the editor keeps the spell card.
    if (!ifEditorSim) tryDestroySpellCard(attackEntity, attackPointer);
}

}  // namespace QVClient::Battle
