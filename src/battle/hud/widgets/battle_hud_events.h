// The bus events by which the battle shows and hides a unit's information, its buffs, the push arrows and the slot
// markers. `BattleAPI` posts them; the HUD's widget pools hear them.

#pragma once

#include <cstdint>

#include "battle/model/board/battle_pos_pointer.h"
#include "core/runtime/prelude.h"
#include "engine/math/vec.h"
#include "events/game_event.h"

namespace QVClient::Battle {

class ZRCard;

/// The battle show has begun: the HUD pools put up what they show during it.
struct BattleShowStartEvent : Scope::GameEvent<Scope::E_GameEvent::BattleShowStart> {};

struct BattleEventBattleHUDChessInfoShow : Scope::GameEvent<Scope::E_GameEvent::ShowChessInfo> {
    Ref<ZRCard> card;
    uint32_t entityID = 0;
};

struct BattleEventBattleHUDChessInfoReturn : Scope::GameEvent<Scope::E_GameEvent::RemoveChessInfo> {
    uint32_t entityID = 0;
};

struct BattleEventBattleHUDChessInfoSwitch : Scope::GameEvent<Scope::E_GameEvent::SwitchChessInfo> {
    bool isOpen = false;
};

struct BattleEventShowPushArrow : Scope::GameEvent<Scope::E_GameEvent::ShowPushArrow> {
    BattlePosPointer pointer;
    Vec3 direction;
    bool canPush = false;
};

struct BattleEventHidePushArrow : Scope::GameEvent<Scope::E_GameEvent::HidePushArrow> {
    BattlePosPointer pointer;
};

struct BattleEventShowSlotSelectEffect : Scope::GameEvent<Scope::E_GameEvent::ShowSlotSelectEffect> {
    BattlePosPointer pointer;
};

/// With `isHideAll` every marker goes, and `pointer` is zero.
struct BattleEventHideSlotSelectEffect : Scope::GameEvent<Scope::E_GameEvent::HideSlotSelectEffect> {
    BattlePosPointer pointer;
    bool isHideAll = false;
};

struct BattleEventBattleHUDBuffShow : Scope::GameEvent<Scope::E_GameEvent::BattleHUDBuffShow> {
    Ref<ZRCard> card;
    uint32_t entityID = 0;
};

struct BattleEventBattleHUDBuffReturn : Scope::GameEvent<Scope::E_GameEvent::BattleHUDBuffReturn> {
    uint32_t entityID = 0;
};

/// The recommended pushes from a position: the caller's list of directions, shared, so that posting copies nothing.
struct BattleEventShowRecommendPush : Scope::GameEvent<Scope::E_GameEvent::Battle_HUD_RecommendPushShow> {
    BattlePosPointer pointer;
    Ref<List<int32_t>> showList;
};

}  // namespace QVClient::Battle
