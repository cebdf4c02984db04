/*
 * Turns wire records into the client's action records and resets the pooled ones for reuse. Hero
 * and talk sides pass through BattleUtils::TrasferSideNetToLocal as they are stored, so readers of
 * those records deal in client camps. Ability blocks come from a pool and are filled by appending,
 * which relies on the clearing done when a block goes back. A hit holds its ability block and
 * hands it back together with itself.
 */
#include "battle/model/actions/battle_action_records.h"

#include "battle/model/battle_utils.h"
#include "core/runtime/mem_obj_pool.h"
#include "protocol/records/battle_board.h"

namespace QVClient::Battle {

BattleActionSkillExpander::BattleActionSkillExpander(const Protocol::SkillExpander& net)
    : skillID(net.skillID), expander(net.expander) {}

BattleActionCard::BattleActionCard(const Protocol::CardRelated& net)
    : uid(net.uid),
      cid(net.cid),
      Cost(net.cost),
      isMaterialized(net.isMaterialized),
      locationStatus(net.locationStatus),
      skillExpanderList(MakeList<BattleActionSkillExpander>()) {}

BattleActionCard::BattleActionCard(int32_t uid, int32_t cid, int32_t cost, bool isMaterialized,
                                   Ref<List<BattleActionSkillExpander>> skillExpanderList)
    : uid(uid), cid(cid), Cost(cost), isMaterialized(isMaterialized), skillExpanderList(std::move(skillExpanderList)) {}

std::string BattleActionCard::ToString() const {
    return Format("BattleCard uid: {0} | cid: {1} | Cost: {2} | IsBorn: {3} | Locatioin: {4}", uid, cid, Cost,
                  isMaterialized, locationStatus);
}

Ref<BattleActionAbilities> BattleActionAbilities::ChangeNetToLocal(const Protocol::Abilitie& abilitie,
                                                                   ActionIndexPtr indexPtr) {
    Ref<BattleActionAbilities> local = MemObjPool<BattleActionAbilities>::GetObj();
    // Appends instead of assigning, so the lists must already be empty. The wire's skillId,
    // passiveSkillId, auraSkillId and skillExpander lists are dereferenced directly and must be
    // present, even if they hold nothing.
    local->mListSkillIds.insert(local->mListSkillIds.end(), abilitie.skillId->begin(), abilitie.skillId->end());
    local->mListPassiveIds.insert(local->mListPassiveIds.end(), abilitie.passiveSkillId->begin(),
                                  abilitie.passiveSkillId->end());
    local->mListAruaIds.insert(local->mListAruaIds.end(), abilitie.auraSkillId->begin(), abilitie.auraSkillId->end());
    for (const auto& expander : *abilitie.skillExpander) {
        // A null entry is skipped, so the local list can be shorter than the wire's: three entries
        // with one null give two.
        if (expander) local->skillExpanders.emplace_back(*expander);
    }
    local->atk = abilitie.atk;
    local->curDef = abilitie.curDef;
    local->flyLayer = abilitie.flyLayer;
    local->isPrepare = abilitie.isPrepare;
    local->maxDef = abilitie.maxDef;
    local->IndexPtr = indexPtr;
    return local;
}

void BattleActionAbilities::OnReturnToPool() {
    PooledObject::OnReturnToPool();
    // Clearing a vector keeps its capacity, so a reused block can often fill its lists without
    // allocating again.
    mListSkillIds.clear();
    mListPassiveIds.clear();
    mListAruaIds.clear();
    skillExpanders.clear();
    atk = 0;
    curDef = 0;
    maxDef = 0;
    isPrepare = false;
    flyLayer = 0;
    IndexPtr = ActionIndexPtr::AlwaysValid;
}

std::string BattleActionHit::ToString() const {
    return Format("HitInfo: b1: {0} | b2: {1} | BufferId: {2} | HitVal: {3} | Card: {4}", attackerPointer.MakeLog(),
                  fieldPointer.MakeLog(), bufferId, HitValue, card ? card->ToString() : std::string("CardIsNull"));
}

void BattleActionHit::OnReturnToPool() {
    PooledObject::OnReturnToPool();
    // The block goes back before the reference is dropped; setting it to null keeps a second
    // return of this hit from handing back the same block twice.
    if (abilitie) abilitie->ReturnToPool();
    abilitie = nullptr;
    card.reset();
    HitValue = 0;
    bufferId = 0;
}

void BattleActionHero::SetHeroSide(int32_t netSide) {
    heroSide = BattleUtils::TrasferSideNetToLocal(netSide);
}

// Replaces the earlier speaker. The index is carried over unchanged and just the side is
// converted; a wire side of 0 gives the invalid pointer whatever the index is.
void BattleActionTalk::AddBattleActionPointer(const Protocol::Battlefield& netField) {
    // As a client action converts its places: a side below 1 is no place.
    field = netField.side < 1 ? BattlePosPointer::INVALID_POINTER
                              : BattlePosPointer(BattleUtils::TrasferSideNetToLocal(netField.side), netField.index);
}

void BattleActionTalk::OnReturnToPool() {
    PooledObject::OnReturnToPool();
    talkIDs.clear();
}

}  // namespace QVClient::Battle
