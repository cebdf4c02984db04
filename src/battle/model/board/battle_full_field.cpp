/*
 * Holds the camps of the battlefield and routes requests to them by side: a board pointer is
 * resolved to a camp, then to a slot, entity or position. It also keeps the Lua functions that
 * tutorial events install; some are asked here, others are handed to the camps when an area is
 * shown. Init creates the root scope, then the camps, then the listeners, and OnReturnToPool lets
 * the functions go. A push carried out by a camp arrives here as an event, on which the unit
 * changes slot.
 */
#include "battle/model/board/battle_full_field.h"

#include "battle/hud/battle_api.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/board/battle_camp.h"
#include "battle/model/global_data_define.h"
#include "battle/scene/base_unit_slot.h"
#include "battle/scene/unit_slots.h"
#include "binding/lua_error.h"
#include "core/log/qv_log.h"
#include "core/runtime/mem_obj_pool.h"
#include "events/qv_scope.h"
#include "lua/lua_event_extesion.h"
#include "lua/qv_lua_manager.h"

namespace QVClient::Battle {
namespace {

// The camps' scopes hang under this one, since BattleCamp::Init adds a child named after the side
// to its parent's scope.
constexpr std::string_view kRootScope = "globe.battle.battleFieldPos";

// A tutorial filter's numeric answer; a failing script answers 0 and so refuses nothing.
template <class... Args>
int32_t AskFilter(const binding::LuaFunction& filter, std::string_view name, const Args&... args) {
    try {
        return filter.Call<int32_t>(args...);
    } catch (const binding::LuaError& error) {
        QVLog::Error("The tutorial hook {0} failed: {1}", name, error.what());
        return 0;
    }
}

// Disposes what the hook held and takes element 1 of the event's table, if any, as the new function.
void ReplaceHook(binding::LuaFunction& hook, const LuaGameEvent& evt) {
    // The old function is released before its handle is dropped. An event without a table installs
    // nothing, so it simply removes the hook and the matching check allows everything again.
    if (hook) hook.Release();
    hook = nullptr;
    if (evt.luaParam) hook = evt.luaParam.Get<binding::LuaFunction>(1);
}

void ReleaseHook(binding::LuaFunction& hook) {
    if (hook) hook.Release();
    hook = nullptr;
}

}  // namespace

// The field is the root of the board, so both arguments are ignored and it makes its own scope.
void BattleFullField::Init(Ref<BattlePosBase> /*parent*/, int32_t /*index*/) {
    ChildrenPos.clear();
    // Must come before the camps: BattleCamp::Init gives up on a parent without a scope and would
    // leave the camp without slots.
    battlePosScope = Scope::QVScope::Create(kRootScope);
    for (int32_t i = 0; i < GlobalDataDefine::BATTLE_MAX_CAMP; ++i) {
        Ref<BattleCamp> camp = MemObjPool<BattleCamp>::GetObj();
        // The camp at element i takes the side value for i. GetBattleCamp reads element side - 1,
        // so these values have to run 1, 2 and so on in this order.
        camp->Init(Ref<BattlePosBase>(this), GlobalDataDefine::GetCampValueByIndex(i));
        ChildrenPos.push_back(camp);
    }
    battlePosScope->Listen<EventCampPushSlot>(Bind(this, &BattleFullField::onMoveToAnotherSlot));
    // The five Lua events below work alike: the function in the event's table replaces the one
    // held for that hook, so the latest event wins.
    LuaEventExtesion::ListenLua(battlePosScope, "Guide_SetHitFilterFunc",
                                Bind(this, &BattleFullField::onSetHitFilterFunc));
    LuaEventExtesion::ListenLua(battlePosScope, "Guide_SetShowPointerFilterFunc",
                                Bind(this, &BattleFullField::onSetShowPointerFilterFunc));
    LuaEventExtesion::ListenLua(battlePosScope, "Guide_SetPushFilterFunc",
                                Bind(this, &BattleFullField::onSetPushFilterFunc));
    LuaEventExtesion::ListenLua(battlePosScope, "Guide_ShowPushArrowFunc",
                                Bind(this, &BattleFullField::onShowPushArrowFunc));
    LuaEventExtesion::ListenLua(battlePosScope, "Guide_BanHandcardExcludeFirst",
                                Bind(this, &BattleFullField::onBanHandcardExcludeFirst));
}

// Sides count from 1, so side 1 is element 0. Zero, negative and too large sides give none, which
// the other methods rely on for their null checks.
Ref<BattleCamp> BattleFullField::GetBattleCamp(int32_t side) {
    if (side < 1 || side > static_cast<int32_t>(ChildrenPos.size())) return nullptr;
    return Cast<BattleCamp>(ChildrenPos[side - 1]);
}

Ref<BaseUnitSlot> BattleFullField::GetSlot(BattlePosPointer& pointer) {
    Ref<BattleCamp> camp = GetBattleCamp(pointer.ClientSide());
    return camp ? camp->GetSlot(pointer.Index()) : nullptr;
}

Ref<Entity> BattleFullField::GetEntity(BattlePosPointer& pointer) {
    Ref<BattleCamp> camp = GetBattleCamp(pointer.ClientSide());
    return camp ? camp->GetMainEntityByIndex(pointer.Index()) : nullptr;
}

Ref<Entity> BattleFullField::GetFanbanEntity(BattlePosPointer& pointer) {
    Ref<BattleCamp> camp = GetBattleCamp(pointer.ClientSide());
    return camp ? camp->GetFanbanEntityByIndex(pointer.Index()) : nullptr;
}

Ref<Entity> BattleFullField::GetSelectionEntity(BattlePosPointer& pointer) {
    Ref<BattleCamp> camp = GetBattleCamp(pointer.ClientSide());
    return camp ? camp->GetSelectionEntityByIndex(pointer.Index()) : nullptr;
}

// Gives the node's anchor whether or not a unit stands there; a missing camp gives the zero
// vector.
Vec3 BattleFullField::GetRefPosition(BattlePosPointer& pointer) {
    Ref<BattleCamp> camp = GetBattleCamp(pointer.ClientSide());
    return camp ? camp->GetMainEntityInitPosition(pointer.Index()) : Vec3{};
}

// Joins the camps' lists in side order. The result is a new vector, so changing it does not touch
// the list that a camp caches.
std::vector<Ref<BaseUnitSlot>> BattleFullField::GetSlots() {
    std::vector<Ref<BaseUnitSlot>> slots;
    for (int32_t side = 1; side <= static_cast<int32_t>(ChildrenPos.size()); ++side) {
        if (Ref<BattleCamp> camp = GetBattleCamp(side)) {
            const std::vector<Ref<BaseUnitSlot>>& own = camp->GetSlots();
            slots.insert(slots.end(), own.begin(), own.end());
        }
    }
    return slots;
}

std::vector<Ref<BaseUnitSlot>> BattleFullField::GeetSlotsByCamp(int32_t campIndex) {
    Ref<BattleCamp> camp = GetBattleCamp(campIndex);
    if (!camp) return {};
    return camp->GetSlots();
}

bool BattleFullField::CreateMainEntity(int32_t side, int32_t index, ActionSeqBuilder& builder) {
    Ref<BattleCamp> camp = GetBattleCamp(side);
    if (!camp) return false;
    camp->CreateEntity(index, builder);
    return true;
}

// Gives one anchor per camp in side order, so with two camps ret[0] belongs to side 1 and ret[1]
// to side 2.
void BattleFullField::GetBackPositoinList(int32_t index, std::vector<Vec3>& ret) {
    ret.clear();
    for (int32_t side = 1; side <= static_cast<int32_t>(ChildrenPos.size()); ++side) {
        if (Ref<BattleCamp> camp = GetBattleCamp(side)) ret.push_back(camp->GetMainEntityInitPosition(index));
    }
}

void BattleFullField::GetConfilctPositionList(int32_t index, std::vector<Vec3>& ret) {
    ret.clear();
    std::vector<Ref<BattleCamp>> camps;
    Vec3 sum{};
    for (int32_t side = 1; side <= static_cast<int32_t>(ChildrenPos.size()); ++side) {
        if (Ref<BattleCamp> camp = GetBattleCamp(side)) {
            camps.push_back(camp);
            sum += camp->GetMainEntityInitPosition(index);
        }
    }
    // Keeps the average below from dividing by zero.
    if (camps.empty()) return;
    const Vec3 meeting = sum / static_cast<float>(camps.size());
    for (const Ref<BattleCamp>& camp : camps) ret.push_back(meeting - camp->GetEnityBoundingOffset(index));
}

// Fills ret with two points in a fixed order: where the attacker should stand to touch the victim,
// then the victim's own anchor. For a collide point at x = 5 and an attacker offset of 1, the
// first is x = 4. An unknown victim side leaves ret empty; an unknown attacker side counts as
// offset zero.
void BattleFullField::GetAttackPositionList(BattlePosPointer& attack, BattlePosPointer& victim,
                                            std::vector<Vec3>& ret) {
    ret.clear();
    Ref<BattleCamp> victimCamp = GetBattleCamp(victim.ClientSide());
    if (!victimCamp) return;
    const Vec3 collide = victimCamp->GetEntityVictimCollidePos(victim.Index());
    const Vec3 anchor = victimCamp->GetMainEntityInitPosition(victim.Index());
    Ref<BattleCamp> attackerCamp = GetBattleCamp(attack.ClientSide());
    const Vec3 offset = attackerCamp ? attackerCamp->GetEnityBoundingOffset(attack.Index()) : Vec3{};
    ret.push_back(collide - offset);
    ret.push_back(anchor);
}

bool BattleFullField::IsBattleFieldFull(int32_t BattleSide) {
    Ref<BattleCamp> camp = GetBattleCamp(BattleSide);
    return camp && camp->IsFieldFull();
}

bool BattleFullField::IsMyFieldFull() {
    return IsBattleFieldFull(GlobalDataDefine::BATTLECAMP_ME());
}

void BattleFullField::ShowAvailablePutArea(int32_t BattleSide) {
    Ref<BattleCamp> camp = GetBattleCamp(BattleSide);
    if (!camp) {
        QVLog::Error("ShowAvailablePutArea Failed !!! Side : {0}", BattleSide);
        return;
    }
    // Both hooks may be empty; the camp then treats the nodes as unfiltered or shows arrows with
    // direction 0.
    camp->ShowAvailablePutArea(filterFunc, showPushArrowFunc);
}

void BattleFullField::HideAvailablePutArea(int32_t BattleSide) {
    Ref<BattleCamp> camp = GetBattleCamp(BattleSide);
    if (!camp) {
        QVLog::Error("HideAvailablePutArea Failed !!! Side : {0}", BattleSide);
        return;
    }
    camp->HideAvailablePutArea();
}

void BattleFullField::ShowAvailableSpellSelecting(BattlePosPointer spellCardPtr, Ref<ZRCard> spellCardData,
                                                  Ref<List<BattlePosPointer>> spellCardSelectingCheckResult) {
    // The camps only append to this list, so targets of the previous card have to be removed
    // first.
    if (spellCardSelectingCheckResult) spellCardSelectingCheckResult->clear();
    for (int32_t i = 0; i < GlobalDataDefine::BATTLE_MAX_CAMP; ++i) {
        if (Ref<BattleCamp> camp = GetBattleCamp(GlobalDataDefine::GetCampValueByIndex(i))) {
            camp->ShowAvailableSpellSelectingArea(spellCardPtr, spellCardData, pointerShowFilterFunc,
                                                  spellCardSelectingCheckResult);
        }
    }
    // Tells Lua whether at least one target was found. Without a list this is 0, whatever the
    // camps have lit. The native mask event is sent in either case.
    const bool any = spellCardSelectingCheckResult && !spellCardSelectingCheckResult->empty();
    QVLuaManager::FireEventToLuaInt("Battle_SwitchBlackMask", 1, any ? 1 : 0, 0, 0);
    BattleAPI::FireEventSwitchBlackMask(true);
}

// Highlights are taken back from the list that ShowAvailableSpellSelecting filled, so the same
// list must be passed and is emptied only at the end. With no list, just the two mask events are
// sent.
void BattleFullField::HideAvailableSpellSelecting(Ref<List<BattlePosPointer>> spellCardSelectingCheckResult) {
    if (spellCardSelectingCheckResult) {
        // A copy: the highlight's listeners may reach the list.
        const std::vector<BattlePosPointer> shown(spellCardSelectingCheckResult->begin(),
                                                  spellCardSelectingCheckResult->end());
        for (const BattlePosPointer& pointer : shown) BattleAPI::FireEventFanbanSpellSelection(pointer, false);
    }
    QVLuaManager::FireEventToLuaInt("Battle_SwitchBlackMask", 0, 0, 0, 0);
    BattleAPI::FireEventSwitchBlackMask(false);
    if (spellCardSelectingCheckResult) spellCardSelectingCheckResult->clear();
}

bool BattleFullField::CanPush(int32_t BattleSide, int32_t index, Vec3 direction, int32_t& targetNodeIndex) {
    Ref<BattleCamp> camp = GetBattleCamp(BattleSide);
    if (!camp) {
        // Written here because no camp will do it, so the caller gets a defined target on this
        // path as well.
        targetNodeIndex = GlobalDataDefine::INVALID_INDEX;
        return false;
    }
    return camp->CanPush(index, direction, targetNodeIndex);
}

int32_t BattleFullField::DoPushCardByDirection(BattlePosPointer& pointer, Vec3 direction) {
    Ref<BattleCamp> camp = GetBattleCamp(pointer.ClientSide());
    return camp ? camp->DoPushCardByDirection(pointer.Index(), direction) : GlobalDataDefine::INVALID_INDEX;
}

// Reads the filter as the put area does, with 0 or no filter meaning allowed, so for the local
// player's side a lit node and a permitted drop follow the same script.
bool BattleFullField::CheckCanPutCard(int32_t side, int32_t index) {
    return !filterFunc || AskFilter(filterFunc, "Guide_SetHitFilterFunc", side, index) == 0;
}

// Asks the tutorial alone. CanPush does not consult this hook, and this method does not look at
// the board, so a caller needing both answers has to ask for both.
bool BattleFullField::CheckCanPush(int32_t push2index) {
    return !pushFilterFunc || AskFilter(pushFilterFunc, "Guide_SetPushFilterFunc", push2index) == 0;
}

// The answer has the opposite sense to the other filters: true allows the card. That is why
// AskFilter is not used, as its 0 after a script error would read as a refusal here.
bool BattleFullField::CheckCardCanSelect(int32_t cardIndex, bool isFree) {
    if (!banHandcardExcludeFirstFunc) return true;
    try {
        return banHandcardExcludeFirstFunc.Call<bool>(cardIndex, isFree);
    } catch (const binding::LuaError& error) {
        QVLog::Error("The tutorial hook Guide_BanHandcardExcludeFirst failed: {0}", error.what());
        return true;
    }
}

// The object goes back to a pool, so hooks left in place would still filter when it is used for
// another battle.
void BattleFullField::OnReturnToPool() {
    BattlePosBase::OnReturnToPool();
    ReleaseHook(filterFunc);
    ReleaseHook(pointerShowFilterFunc);
    ReleaseHook(pushFilterFunc);
    ReleaseHook(showPushArrowFunc);
    ReleaseHook(banHandcardExcludeFirstFunc);
}

void BattleFullField::onMoveToAnotherSlot(EventCampPushSlot& evt) {
    doMoveToAnotherSlot(evt);
}

void BattleFullField::doMoveToAnotherSlot(EventCampPushSlot& evt) {
    // Hero and giant nodes are turned away by index, before the slots are looked up and cast to
    // UnitSlot.
    if (!BattleDataManager::IsNormalUnitIndex(evt.sourcePointer.Index()) ||
        !BattleDataManager::IsNormalUnitIndex(evt.targetPointer.Index())) {
        return;
    }
    Ref<UnitSlot> source = Cast<UnitSlot>(GetSlot(evt.sourcePointer));
    Ref<UnitSlot> target = Cast<UnitSlot>(GetSlot(evt.targetPointer));
    if (!source || !target) return;
    // The camp has already started the glides in DoPush; this step passes the move, with its push
    // type, to the slots themselves.
    source->MoveToAnotherUnitSlot(target, evt.pushType);
}

void BattleFullField::onSetHitFilterFunc(LuaGameEvent& evt) {
    ReplaceHook(filterFunc, evt);
}

void BattleFullField::onSetShowPointerFilterFunc(LuaGameEvent& evt) {
    ReplaceHook(pointerShowFilterFunc, evt);
}

void BattleFullField::onSetPushFilterFunc(LuaGameEvent& evt) {
    ReplaceHook(pushFilterFunc, evt);
}

void BattleFullField::onShowPushArrowFunc(LuaGameEvent& evt) {
    ReplaceHook(showPushArrowFunc, evt);
}

void BattleFullField::onBanHandcardExcludeFirst(LuaGameEvent& evt) {
    ReplaceHook(banHandcardExcludeFirstFunc, evt);
}

}  // namespace QVClient::Battle
