// The bus events that the board sends to the battle HUD's tips, and that the tips send back when their time is up.

#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "battle/model/board/battle_pos_pointer.h"
#include "battle/scene/slot_events.h"
#include "engine/math/vec.h"

namespace QVClient::Battle {

class BattleHUDUITip;
class BattleHUDUI2DTip;

struct EventBattleShowChargeNotice : GameEvent<E_GameEvent::ShowChargeNotice> {
    uint32_t EntityId = 0;
};

struct EventHUDTipReturn : GameEvent<E_GameEvent::Battle_HUD_Return> {
    Ref<BattleHUDUITip> obj;
};

struct EventHUDTipStatusShow : GameEvent<E_GameEvent::Battle_HUDTip_Status> {
    enum class E_TYPE : int32_t {
        CARDINFO = 0,
        ACTIVEINFO = 1,
        PASSIVEINFO = 2,
        LOSINGTARGET = 3,
        INFITREASURE = 4,
        OFFSET = 5,
        SPELLRES = 6,
    };

    uint32_t EntityId = 0;
    /// A buff, skill or card row id; the smallest int when the tip names none.
    int32_t BuffId = std::numeric_limits<int32_t>::min();
    E_TYPE Type = E_TYPE::CARDINFO;
    bool FollowEntity = false;
};

struct EventHUDTipNumberShow : GameEvent<E_GameEvent::Battle_HUDTip_Number> {
    uint32_t EntityId = 0;
    EventBattleHPChange::E_TYPE hpChangeType = EventBattleHPChange::E_TYPE::ADD;
    float NumberChangeValue = 0;
};

/// Only its facade wrapper posts it, and nothing hears it.
struct EventShowTalkBubble : GameEvent<E_GameEvent::BattleHUDTalkBuble> {
    int32_t talkId = 0;
    BattlePosPointer pointer;
};

struct EventHUD2DTipNumberShow : GameEvent<E_GameEvent::Battle_HUD2DTip_Number> {
    std::string prefixStr;
    Vec3 initPos;
    EventBattleHPChange::E_TYPE hpChangeType = EventBattleHPChange::E_TYPE::ADD;
    float NumberChangeValue = 0;
};

struct EventHUD2DTipReturn : GameEvent<E_GameEvent::Battle_HUD2DTip_Return> {
    Ref<BattleHUDUI2DTip> obj;
};

struct EventBossVisible : GameEvent<E_GameEvent::Battle_Boss_Visible> {
    int32_t battleSide = 0;
    bool Visible = false;
};

/// Addresses the giant position (side, 98).
struct EventBossTransparent : GameEvent<E_GameEvent::Battle_Boss_Transparent> {
    BattlePosPointer posPointer;
    bool isTransparent = false;
};

struct EventBossUpdateInfo : GameEvent<E_GameEvent::Battle_Boss_UpdateInfo> {
    int32_t BattleSide = 0;
};

}  // namespace QVClient::Battle
