/*
 * Turns a server action's places and hits into client records and keeps its play and merge state,
 * then splits the hits by side for display. InitAction has to run before AddBattleHits, because a
 * hit's abilities are converted with the action's Round and Index. Merging shares hero lists
 * between actions by reference, and OnReturnToPool undoes that sharing so that a pooled action
 * starts its next use with a list of its own.
 */
#include "battle/flow/client_action.h"

#include "battle/model/actions/battle_action_records.h"
#include "battle/model/battle_utils.h"
#include "battle/model/units/action_index_ptr.h"
#include "core/runtime/mem_obj_pool.h"
#include "protocol/records/battle_board.h"

namespace QVClient::Battle {

ClientAction::ClientAction() {
    // Room for attacker and victim. OnReturnToPool clears the vector but keeps its capacity, so a
    // reused action need not allocate for them again.
    mListPtrs.reserve(2);
}

void ClientAction::InitAction(int32_t r, int32_t i) {
    Index = i;
    Round = r;
}

// Position carries the meaning: entry 0 is read as the attacker and entry 1 as the victim. A
// missing place is therefore still appended: with no attacker but a valid victim the list is
// [invalid, victim], and VictimPointer still finds its entry.
void ClientAction::AddBattlePointer(Ref<Protocol::Battlefield> netPos) {
    BattlePosPointer pointer = BattlePosPointer::INVALID_POINTER;
    if (netPos) ChangeBattlePointerNetToLocal(netPos, pointer);
    mListPtrs.push_back(pointer);
}

void ClientAction::ChangeBattlePointerNetToLocal(Ref<Protocol::Battlefield> bfPos, BattlePosPointer& pointer) {
    if (!bfPos || bfPos->side < 1) {
        pointer = BattlePosPointer::INVALID_POINTER;
        return;
    }
    pointer = BattlePosPointer(BattleUtils::TrasferSideNetToLocal(bfPos->side), bfPos->index);
}

void ClientAction::AddBattleHits(Ref<Protocol::Hit> netHit) {
    if (!netHit) return;
    Ref<BattleActionHit> hit = MemObjPool<BattleActionHit>::GetObj();
    hit->attackerPointer = BattlePosPointer::INVALID_POINTER;
    if (netHit->attacker) ChangeBattlePointerNetToLocal(netHit->attacker, hit->attackerPointer);
    hit->fieldPointer = BattlePosPointer::INVALID_POINTER;
    if (netHit->field) ChangeBattlePointerNetToLocal(netHit->field, hit->fieldPointer);
    hit->bufferId = netHit->bufferId;
    hit->HitValue = netHit->hurt;
    // A pooled hit may still hold an earlier use's card and abilities.
    hit->card.reset();
    if (netHit->card) hit->card = BattleActionCard(*netHit->card);
    // The old abilities go back to the pool before the reference is dropped, since this hit is
    // their last known holder here.
    if (hit->abilitie) hit->abilitie->ReturnToPool();
    hit->abilitie = nullptr;
    if (netHit->abilitie) hit->abilitie = BattleActionAbilities::ChangeNetToLocal(*netHit->abilitie, {Round, Index});
    mListHitInfos->push_back(std::move(hit));
}

void ClientAction::AddBattleActionHero(const BattleActionHero& hero) {
    mListHeros->push_back(hero);
}

BattlePosPointer ClientAction::AttackerPointer() const {
    return mListPtrs.empty() ? BattlePosPointer::INVALID_POINTER : mListPtrs[0];
}

BattlePosPointer ClientAction::VictimPointer() const {
    return mListPtrs.size() < 2 ? BattlePosPointer::INVALID_POINTER : mListPtrs[1];
}

void ClientAction::MarkState(E_CLIENTACTIONSTATE state) {
    ActionState = state;
}

void ClientAction::MarkAsPlayed() {
    ActionState = E_CLIENTACTIONSTATE::PLAYED;
}

void ClientAction::MarkAsSameUnitMerge() {
    ActionState = E_CLIENTACTIONSTATE::MERGE_SAMEUNIT;
}

void ClientAction::MarkAsSameTypeMerge() {
    ActionState = E_CLIENTACTIONSTATE::MERGE_SAMETYPE;
}

bool ClientAction::IfActionNeedPlay() const {
    return ActionState == E_CLIENTACTIONSTATE::NOTPLAYED;
}

bool ClientAction::IfNeedProcessAbilityExtra() const {
    return ActionState == E_CLIENTACTIONSTATE::MERGE_SAMEUNIT;
}

// Wider than IfActionNeedPlay: an action already merged into its unit's earlier one no longer
// plays by itself but still counts as part of the group.
bool ClientAction::IfSelectedAsSameGroup() const {
    return ActionState == E_CLIENTACTIONSTATE::NOTPLAYED || ActionState == E_CLIENTACTIONSTATE::MERGE_SAMEUNIT;
}

bool ClientAction::IfNeedUpdateActionIndex() const {
    return parllelPlayedAction != nullptr;
}

// Only sets the link. The state of `action` stays as it is until MarkAsSameTypeMerge or MarkState
// is called on it.
void ClientAction::MergeSameTypeAction(Ref<ClientAction> action) {
    parllelPlayedAction = std::move(action);
}

// Unlike MergeSameUnitAction, this leaves the contents of the replaced list alone, so another
// holder of that list keeps its heroes.
void ClientAction::SetHeroActionInfos(Ref<List<BattleActionHero>> value) {
    if (value == mListHeros) return;
    mListHeros = std::move(value);
    borrowedHeroList = true;
}

void ClientAction::MergeSameUnitAction(Ref<List<BattleActionHero>> heroList) {
    // Without the identity check, the clear below would empty the very list being taken over.
    if (!heroList || heroList == mListHeros) return;
    mListHeros->clear();
    mListHeros = std::move(heroList);
    borrowedHeroList = true;
}

std::string ClientAction::MakeActionLog(std::string typeMsg) const {
    return Format("【{6}】 序号: {0} | 回合: {1} | 动作类型: {2} | 攻方: {3} | 守方: {4} | 异能ID: {5} | 打点数:{7}",
                  Index, Round, actionType, AttackerPointer().MakeLog(), VictimPointer().MakeLog(), SkillId, typeMsg,
                  mListHitInfos->size());
}

void ClientAction::OnReturnToPool() {
    actionType = Protocol::Action::AttackType::Born;
    mListPtrs.clear();
    IsPassive = false;
    IsSkipCutin = false;
    // The hits are copied out and the list emptied first, so a holder of the same list from
    // HitInfos cannot reach a hit that is already back in the pool.
    const std::vector<Ref<BattleActionHit>> hits = *mListHitInfos;
    mListHitInfos->clear();
    for (const Ref<BattleActionHit>& hit : hits) {
        if (hit) hit->ReturnToPool();
    }
    if (talk) talk->ReturnToPool();
    talk = nullptr;
    // A list shared by MergeSameUnitAction empties for both actions, as the scripts expect; but the heroes of this
    // action's next use must not show in the other one.
    if (mListHeros) mListHeros->clear();
    // Only the taker carries the flag. If A took B's list, A gets a new list here, while B keeps
    // the shared one for its next use.
    if (borrowedHeroList || !mListHeros) mListHeros = MakeList<BattleActionHero>();
    borrowedHeroList = false;
    ActionState = E_CLIENTACTIONSTATE::NOTPLAYED;
    parllelPlayedAction = nullptr;
    PooledObject::OnReturnToPool();
}

Ref<SortedHitInfo> SortedHitInfo::CreateHitInfoBySide(int32_t side) {
    Ref<SortedHitInfo> info = MemObjPool<SortedHitInfo>::GetObj();
    info->Side = side;
    return info;
}

// The position in `list` is the side's data index, not the order of arrival. If the first valid
// hit has index 1, the list grows to [null, group], and slot 0 stays null unless a hit for it
// follows, so readers must expect null entries. Within a group the hits keep their incoming order.
void SortedHitInfo::SortByActionHitInfo(Ref<List<Ref<SortedHitInfo>>> list, Ref<List<Ref<BattleActionHit>>> hits) {
    list->clear();
    if (!hits) return;
    for (const Ref<BattleActionHit>& hit : *hits) {
        if (!hit || !hit->fieldPointer.IsValid()) continue;
        const int32_t index = hit->fieldPointer.SideDataIndex();
        if (index < 0) continue;
        while (static_cast<int32_t>(list->size()) <= index) list->push_back(nullptr);
        // A reference into the list, so that a newly created group is stored in its slot.
        Ref<SortedHitInfo>& group = list->at(static_cast<size_t>(index));
        if (!group) group = CreateHitInfoBySide(hit->fieldPointer.ClientSide());
        group->AddInfo(hit);
    }
}

void SortedHitInfo::Init(int32_t side) {
    Side = side;
}

void SortedHitInfo::AddInfo(Ref<BattleActionHit> hit) {
    hitInfo->push_back(std::move(hit));
}

// Only the references are dropped. The owning ClientAction returns the hits, and doing it here too
// would return them twice.
void SortedHitInfo::OnReturnToPool() {
    hitInfo->clear();
    PooledObject::OnReturnToPool();
}

}  // namespace QVClient::Battle
