/*
 * Runs one side of the board: it builds the slots, answers lookups by node index and carries out
 * pushes. Lookups go through GetSlot, which maps unit nodes to ChildrenPos and the hero and giant
 * indexes to two slots held apart from it. A push by direction is judged by CanPush, then DoPush
 * records it, starts the glides and fires an event; a push heard from the bus enters at DoPush.
 * The put and spell areas test nodes one by one and fire highlight events. Init needs a parent
 * with a scope, and OnReturnToPool gives the slots back.
 */
#include "battle/model/board/battle_camp.h"

#include <string>

#include "battle/flow/qv_battle_data.h"
#include "battle/hud/battle_api.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/scene/entity.h"
#include "battle/scene/unit_slots.h"
#include "binding/lua_error.h"
#include "core/log/qv_log.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/scene/transform.h"
#include "events/qv_scope.h"

namespace QVClient::Battle {
namespace {

// The four directions CanPush accepts. Up and down step along one line of nodes, left and right
// cross between the two lines.
const Vec3 kUp{0, 1, 0};
const Vec3 kDown{0, -1, 0};
const Vec3 kLeft{-1, 0, 0};
const Vec3 kRight{1, 0, 0};
// How long a pushed unit, and one it trades places with, takes to glide between the two anchors.
constexpr float kPushMoveSeconds = 0.2f;

// The main entity standing on the slot, or none.
Ref<Entity> MainEntityOf(const Ref<BaseUnitSlot>& slot) {
    if (!slot) return nullptr;
    return slot->MainEntity();
}

// The tutorial's put filter for (side, node): a non-zero answer refuses. A failing script refuses nothing.
bool FilterRefuses(const binding::LuaFunction& filter, int32_t side, int32_t node) {
    try {
        return filter.Call<int32_t>(side, node) != 0;
    } catch (const binding::LuaError& error) {
        QVLog::Error("The put filter failed for side {0}, node {1}: {2}", side, node, error.what());
        return false;
    }
}

// A failing hook gives 0, the same direction ShowAvailablePutArea passes when no hook is set, so a
// script error leaves the node as it would be without the hook.
int32_t AppointedArrow(const binding::LuaFunction& showPushArrowFunc, int32_t node) {
    try {
        return showPushArrowFunc.Call<int32_t>(node);
    } catch (const binding::LuaError& error) {
        QVLog::Error("The push arrow hook failed for node {0}: {1}", node, error.what());
        return 0;
    }
}

}  // namespace

void BattleCamp::Init(Ref<BattlePosBase> parent, int32_t index) {
    ChildrenPos.clear();
    Index = index;
    // Without a parent scope there is nothing to listen on, so the camp gets neither slots nor
    // listeners.
    if (!parent || !parent->battlePosScope) {
        QVLog::Error("A board camp needs a parent with a scope. Side : {0}", index);
        return;
    }
    battlePosScope = parent->battlePosScope->AddChild(std::to_string(index));

    // The position in ChildrenPos is the node index: GetSlot and NodeIndexOf both rely on slot i
    // being element i.
    for (int32_t i = 0; i < BattleDataManager::BATTLE_MAXUNITNODE(); ++i) {
        Ref<UnitSlot> slot = MemObjPool<UnitSlot>::GetObj();
        slot->Init(Ref<BattlePosBase>(this), i);
        ChildrenPos.push_back(slot);
    }
    heroPos = MemObjPool<HeroSlot>::GetObj();
    heroPos->Init(Ref<BattlePosBase>(this), BattleDataManager::Ins()->HERO_NODE_INDEX);
    bossPos = MemObjPool<BossSlot>::GetObj();
    bossPos->Init(Ref<BattlePosBase>(this), BattleDataManager::Ins()->GIANT_NODE_INDEX);

    battlePosScope->Listen<EventBattleFanbanReady>(Bind(this, &BattleCamp::onFanbanReady));
    battlePosScope->Listen<BattleEventSwitchOpCollider>(Bind(this, &BattleCamp::onSwitchOperationCollider));
    battlePosScope->Listen<BattleEventPushCard>(Bind(this, &BattleCamp::onPushCard));
}

int32_t BattleCamp::BattleSide() const {
    return Index;
}

// Unit nodes are tried first, so a special index is reached only if it lies outside the range of
// ChildrenPos. The hero and hero-skill indexes share one slot.
Ref<BaseUnitSlot> BattleCamp::GetSlot(int32_t index) {
    if (index >= 0 && index < static_cast<int32_t>(ChildrenPos.size())) return Cast<BaseUnitSlot>(ChildrenPos[index]);
    Ref<BattleDataManager> data = BattleDataManager::Ins();
    if (index == data->HERO_NODE_INDEX || index == data->HERO_SKILL_NODE_INDEX) return heroPos;
    if (index == data->GIANT_NODE_INDEX) return bossPos;
    return nullptr;
}

Ref<Entity> BattleCamp::GetMainEntityByIndex(int32_t index) {
    return MainEntityOf(GetSlot(index));
}

Ref<Entity> BattleCamp::GetSelectionEntityByIndex(int32_t index) {
    Ref<BaseUnitSlot> slot = GetSlot(index);
    return slot ? slot->SelectionMainEntity : nullptr;
}

// The index is checked before the cast because GetSlot also answers for the hero and giant
// indexes, which have no tile.
Ref<Entity> BattleCamp::GetFanbanEntityByIndex(int32_t index) {
    if (!BattleDataManager::IsNormalUnitIndex(index)) return nullptr;
    Ref<UnitSlot> slot = Cast<UnitSlot>(GetSlot(index));
    return slot ? slot->FanbanEntity() : nullptr;
}

// Reads the slot's anchor, not the unit, so it also answers for an empty node. DoPush takes both
// ends of a glide from here.
Vec3 BattleCamp::GetMainEntityInitPosition(int32_t index) {
    Ref<BaseUnitSlot> slot = GetSlot(index);
    if (!slot) return {};
    const Ref<Transform> anchor = slot->EntityInitTrans();
    return anchor ? anchor->Position() : Vec3{};
}

// An empty node gives zero, which the position methods of BattleFullField can subtract without a
// check of their own.
Vec3 BattleCamp::GetEnityBoundingOffset(int32_t index) {
    Ref<Entity> entity = GetMainEntityByIndex(index);
    if (!entity) return {};
    return entity->GetBoundingOffset();
}

Vec3 BattleCamp::GetEntityVictimCollidePos(int32_t index) {
    Ref<Entity> entity = GetMainEntityByIndex(index);
    if (!entity) return {};
    return entity->GetVictimiCollidePosWithOffset();
}

// Built on the first call and kept until OnReturnToPool clears it, so that call must come after
// Init has made the slots. The reference is to the camp's own list: a caller that edits it changes
// what later calls return.
std::vector<Ref<BaseUnitSlot>>& BattleCamp::GetSlots() {
    if (!allPos.empty()) return allPos;
    for (const Ref<BattlePosBase>& child : ChildrenPos) allPos.push_back(Cast<BaseUnitSlot>(child));
    allPos.push_back(heroPos);
    allPos.push_back(bossPos);
    return allPos;
}

// True means that the index has a slot; the outcome of the creation is not looked at. The Ref is
// made from the caller's own builder, not from a copy.
bool BattleCamp::CreateEntity(int32_t index, ActionSeqBuilder& builderCfg) {
    Ref<BaseUnitSlot> slot = GetSlot(index);
    if (!slot) return false;
    slot->CreateMainEntity(Ref<ActionSeqBuilder>(&builderCfg), nullptr);
    return true;
}

bool BattleCamp::IsFieldFull() {
    for (int32_t node = 0; node < BattleDataManager::BATTLE_MAXUNITNODE(); ++node) {
        if (!GetMainEntityByIndex(node)) return false;
    }
    return true;
}

// The unit nodes form two lines of nodes / 2. With six nodes these are 0 to 2 and 3 to 5: from
// node 1, up reaches 0, down 2 and left 4, while right is refused; from node 4, right reaches 1.
// Whether a unit stands on index is not asked here.
bool BattleCamp::CanPush(int32_t index, Vec3 direction, int32_t& targetNodeIndex) {
    // Set before the first exit, since DoPushCardByDirection returns this value when the push is
    // refused.
    targetNodeIndex = GlobalDataDefine::INVALID_INDEX;
    const int32_t nodes = BattleDataManager::BATTLE_MAXUNITNODE();
    const int32_t line = nodes / 2;
    if (index < 0 || index >= nodes) return false;
    int32_t reached;
    if (direction == kUp) {
        // Nodes 0 and 3 head their lines. Without the second test, up from 3 would give 2, a node
        // of the other line.
        if (index == 0 || index == line) return false;
        reached = index - 1;
    } else if (direction == kDown) {
        // Nodes 5 and 2 end their lines: one step further leaves the board from 5 and enters the
        // other line from 2.
        if (index + 1 == nodes || index + 1 == line) return false;
        reached = index + 1;
    } else if (direction == kLeft) {
        if (index >= line) return false;
        reached = index + line;
    } else if (direction == kRight) {
        if (index < line) return false;
        reached = index - line;
    } else {
        return false;
    }
    // By the rule a push needs an empty node. Trading places can happen when DoPush is called
    // without this check.
    if (GetMainEntityByIndex(reached)) return false;
    targetNodeIndex = reached;
    return true;
}

int32_t BattleCamp::DoPushCardByDirection(int32_t curIndex, Vec3 direction) {
    int32_t target;
    if (!CanPush(curIndex, direction, target)) return target;
    BattleAPI::FireEventHidePushArrow(BattlePosPointer(GlobalDataDefine::BATTLECAMP_ME(), curIndex));
    DoPush(curIndex, target, EventCampPushSlot::E_PUSHTYPE::FORWARD);
    return target;
}

void BattleCamp::DoPush(int32_t curNodeIndex, int32_t targetNodeIndex, EventCampPushSlot::E_PUSHTYPE pushType) {
    Ref<BaseUnitSlot> curSlot = GetSlot(curNodeIndex);
    Ref<BaseUnitSlot> targetSlot = GetSlot(targetNodeIndex);
    Ref<Entity> moving = MainEntityOf(curSlot);
    if (!moving) return;
    Ref<BattleDataManager> data = BattleDataManager::Ins();
    Ref<BattlePlayerData> player = data->GetBattlePlayerDataByCamp(BattleSide());

    Ref<QVBattleData> battle = data->BattleData();
    // The push is recorded in the player data for a player's side outside auto fight. Missing
    // battle data counts as not auto fighting, so the record is still made.
    if (BattleDataManager::IsPlayerSide(BattleSide()) && !(battle && battle->IsAutoFight()) && player) {
        player->PushCard(curNodeIndex, targetNodeIndex);
    }
    const Vec3 from = GetMainEntityInitPosition(curNodeIndex);
    const Vec3 to = GetMainEntityInitPosition(targetNodeIndex);
    // The glides start, and the target slot is read, before the event is fired: the field answers
    // EventCampPushSlot by moving the unit between slots, and a later lookup could find another
    // occupant.
    moving->GlideMove(from, to, kPushMoveSeconds);
    if (Ref<Entity> standing = MainEntityOf(targetSlot)) standing->GlideMove(to, from, kPushMoveSeconds);
    BattleAPI::FireEventCampPushSlot(BattlePosPointer(BattleSide(), targetNodeIndex),
                                     BattlePosPointer(BattleSide(), curNodeIndex), pushType);
}

// A free node passes at once; for an occupied one, a single open direction is enough. With units
// on 0, 1 and 3, node 0 fails: right and up are refused at the edge, left meets 3 and down meets
// 1.
bool BattleCamp::IfCanShowHighlight(int32_t Index) {
    if (!GetMainEntityByIndex(Index)) return true;
    int32_t target;
    for (const Vec3& direction : {kRight, kLeft, kUp, kDown}) {
        if (CanPush(Index, direction, target)) return true;
    }
    return false;
}

// The put area and the spell area both light nodes through this one event, and BattleFullField
// takes spell highlights back with it too.
void BattleCamp::SetActiveHandCardHighlight(int32_t Index, bool isShow) {
    BattleAPI::FireEventFanbanSpellSelection(BattlePosPointer(BattleSide(), Index), isShow);
}

void BattleCamp::ShowArrow(int32_t Index, int32_t appointedDirection) {
    BattleUtils::ShowArrow(BattleSide(), Index, appointedDirection);
}

void BattleCamp::ShowAvailablePutArea(binding::LuaFunction filterFunc, binding::LuaFunction showPushArrowFunc) {
    const bool filtered = static_cast<bool>(filterFunc);
    for (int32_t node = 0; node < BattleDataManager::BATTLE_MAXUNITNODE(); ++node) {
        // Only the local player's camp shows a put area, so the filter is asked for side 1.
        const bool allowed = !filtered || !FilterRefuses(filterFunc, GlobalDataDefine::BATTLECAMP_ME(), node);
        // Sent with false as well as true, so a node lit by an earlier call is turned off once it
        // no longer qualifies.
        SetActiveHandCardHighlight(node, allowed && IfCanShowHighlight(node));
        if (!GetMainEntityByIndex(node)) continue;
        // A refused node may still carry an arrow from an earlier call, so the arrow is hidden and
        // not merely left unshown.
        if (filtered && !allowed) {
            BattleAPI::FireEventHidePushArrow(BattlePosPointer(BattleSide(), node));
            continue;
        }
        // The arrow hook is asked only when a put filter is set too; otherwise an occupied node
        // gets direction 0.
        if (filtered && showPushArrowFunc) {
            ShowArrow(node, AppointedArrow(showPushArrowFunc, node));
        } else {
            ShowArrow(node, 0);
        }
    }
}

// Covers empty nodes too, so an arrow is also cleared from a node whose unit has left since the
// area was shown.
void BattleCamp::HideAvailablePutArea() {
    for (int32_t node = 0; node < BattleDataManager::BATTLE_MAXUNITNODE(); ++node) {
        SetActiveHandCardHighlight(node, false);
        BattleAPI::FireEventHidePushArrow(BattlePosPointer(BattleSide(), node));
    }
}

void BattleCamp::ShowAvailableSpellSelectingArea(BattlePosPointer spellCardPtr, Ref<ZRCard> spellCardData,
                                                 binding::LuaFunction pointerShowFilterFunc,
                                                 Ref<List<BattlePosPointer>> spellCardSelectingCheckResult) {
    Ref<BattleDataManager> data = BattleDataManager::Ins();
    // With a boss on this side, the boss slot is tested in place of the unit nodes. Results are
    // added to the list without clearing it, because the field gathers its camps into one list.
    if (data->CheckHasBoss(BattleSide())) {
        validSpellCardSelectingArea(spellCardPtr, spellCardData, pointerShowFilterFunc, bossPos,
                                    spellCardSelectingCheckResult);
    } else {
        for (int32_t node = 0; node < BattleDataManager::BATTLE_MAXUNITNODE(); ++node) {
            validSpellCardSelectingArea(spellCardPtr, spellCardData, pointerShowFilterFunc, GetSlot(node),
                                        spellCardSelectingCheckResult);
        }
    }
    Ref<BattlePlayerData> player = data->GetBattlePlayerDataByCamp(BattleSide());
    // Only the dummy hero id skips the hero slot; with no player data the slot is still tested.
    if (player && player->HeroTypeID() == GlobalDataDefine::NO_HERO_DUMMYID) return;
    validSpellCardSelectingArea(spellCardPtr, spellCardData, pointerShowFilterFunc, heroPos,
                                spellCardSelectingCheckResult);
}

void BattleCamp::validSpellCardSelectingArea(BattlePosPointer spellCardPtr, Ref<ZRCard> spellCardData,
                                             binding::LuaFunction pointerShowFilterFunc, Ref<BaseUnitSlot> slot,
                                             Ref<List<BattlePosPointer>> spellCardSelectingCheckResult) {
    // NodeIndexOf compares against heroPos and bossPos, which may themselves be empty, so a null
    // slot has to stop here.
    if (!slot) return;
    const int32_t index = NodeIndexOf(slot);
    if (index == GlobalDataDefine::INVALID_INDEX) return;
    const BattlePosPointer target(BattleSide(), index);
    // The filter came in by value, so moving it on uses up this call's own handle and leaves the
    // caller's for the next node.
    const bool ok = BattleUtils::CheckSpellCardSelectingTarget(spellCardPtr, target, spellCardData,
                                                               std::move(pointerShowFilterFunc));
    SetActiveHandCardHighlight(index, ok);
    if (!ok || !spellCardSelectingCheckResult) return;
    // A target already listed is not added again, so testing the same slot twice leaves one entry.
    for (const BattlePosPointer& chosen : *spellCardSelectingCheckResult) {
        if (chosen.IsEqualTo(target)) return;
    }
    spellCardSelectingCheckResult->push_back(target);
}

// Goes from slot to index by identity. The hero slot gives HERO_NODE_INDEX even if it was found
// through the hero-skill index.
int32_t BattleCamp::NodeIndexOf(const Ref<BaseUnitSlot>& slot) const {
    Ref<BattleDataManager> data = BattleDataManager::Ins();
    if (slot == Ref<BaseUnitSlot>(heroPos)) return data->HERO_NODE_INDEX;
    if (slot == Ref<BaseUnitSlot>(bossPos)) return data->GIANT_NODE_INDEX;
    for (size_t i = 0; i < ChildrenPos.size(); ++i) {
        if (Cast<BaseUnitSlot>(ChildrenPos[i]) == slot) return static_cast<int32_t>(i);
    }
    return GlobalDataDefine::INVALID_INDEX;
}

void BattleCamp::OnReturnToPool() {
    // The base returns the unit slots; the hero and giant slots are not among the children.
    BattlePosBase::OnReturnToPool();
    // The members and the cached list are emptied before the slots go back, so the camp no longer
    // refers to them once the pool can hand them out again.
    const Ref<BossSlot> boss = std::move(bossPos);
    const Ref<HeroSlot> hero = std::move(heroPos);
    bossPos = nullptr;
    heroPos = nullptr;
    allPos.clear();
    if (boss) boss->ReturnToPool();
    if (hero) hero->ReturnToPool();
}

void BattleCamp::onFanbanReady(EventBattleFanbanReady& evt) {
    if (!evt.posPointer.IsSameSide(BattleSide())) return;
    // While a boss stands on this side, the unit tiles do not play their ready sequence.
    if (MainEntityOf(bossPos)) return;
    Ref<UnitSlot> slot = Cast<UnitSlot>(GetSlot(evt.posPointer.Index()));
    if (!slot) return;
    Ref<Entity> tile = slot->FanbanEntity();
    if (!tile) return;
    tile->StartBattleSequnce(ActionSeqBuilder::E_SEQTAG::FAN_READY, 1.0f, true, ActionSeqBuilder::E_SEQTAG::MAX);
}

// The boss and unit colliders are opposites: bossShow true turns the boss slot on and the unit
// slots off, false does the reverse. The hero collider depends on hasHero in both cases.
void BattleCamp::onSwitchOperationCollider(BattleEventSwitchOpCollider& evt) {
    if (evt.battleSide != BattleSide()) return;
    Ref<BattlePlayerData> player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(BattleSide());
    const bool hasHero = player && player->HeroTypeID() != GlobalDataDefine::NO_HERO_DUMMYID;
    // Through the base: the boss slot's own switch only posts this very event.
    if (bossPos) Ref<BaseUnitSlot>(bossPos)->switchOperationCollider(evt.bossShow);
    if (heroPos) Ref<BaseUnitSlot>(heroPos)->switchOperationCollider(hasHero);
    for (const Ref<BattlePosBase>& child : ChildrenPos) {
        if (const Ref<BaseUnitSlot> slot = Cast<BaseUnitSlot>(child)) slot->switchOperationCollider(!evt.bossShow);
    }
}

// Skips CanPush, so a REVERT may name a node that is taken; DoPush then makes both units glide.
void BattleCamp::onPushCard(BattleEventPushCard& evt) {
    if (evt.side != BattleSide()) return;
    DoPush(evt.index, evt.targetNodeIndex, evt.pushType);
}

}  // namespace QVClient::Battle
