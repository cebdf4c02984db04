// The bus events by which the battle speaks to its panel: mana spent, the touch layer, the selection and result
// screens, the start button, the hero-skill card and the cut-ins.

#pragma once

#include <cstdint>

#include "battle/model/board/battle_pos_pointer.h"
#include "battle/scene/builders/effect_builders.h"
#include "core/runtime/framework/game_event.h"
#include "core/runtime/prelude.h"
#include "events/game_event.h"

namespace QVClient::Battle {

class ZRCard;

/// A spell card has done its work at `pointer`.
struct BattleEventMagicCardDead : Scope::GameEvent<Scope::E_GameEvent::MagicCardDead> {
    BattlePosPointer pointer;
    Ref<ZRCard> card;
};

}  // namespace QVClient::Battle

namespace QVClient::Battle {
class BattlePlayerData;
}

namespace ZR {

struct EventUIBattleSubSP : QVClient::Scope::GameEvent<QVClient::Scope::E_GameEvent::UIBattleSubSP> {
    Ref<QVClient::Battle::BattlePlayerData> player;
    int32_t cost = 0;
};

/// Switches the layer that passes a touch through to the board.
struct EventUIBattleSwitchTouchForward
    : QVClient::Scope::GameEvent<QVClient::Scope::E_GameEvent::UIBattleSwitchTouchForward> {
    bool active = false;
};

struct EventUIBattleSwitchTouchForwardSibling
    : QVClient::Scope::GameEvent<QVClient::Scope::E_GameEvent::UIBattleSwitchTouchForwardSibling> {
    bool isFirst = false;
};

/// Nothing posts or hears it.
struct EventUIBattleSwitchTalkNoNeedObj
    : QVClient::Scope::GameEvent<QVClient::Scope::E_GameEvent::UIBattleSwitchTalkNoNeedObj> {
    bool open = false;
};

struct EventUIBattleSwitchAVGBlackScreenObj
    : QVClient::Scope::GameEvent<QVClient::Scope::E_GameEvent::UIBattleSwitchAVGBlackScreenObj> {
    bool open = false;
};

struct EventUIBattleSel : QVClient::Scope::GameEvent<QVClient::Scope::E_GameEvent::UIBattleSel> {};

struct EventUIBattleShowBattleResult
    : QVClient::Scope::GameEvent<QVClient::Scope::E_GameEvent::UIBattleShowBattleResult> {};

struct EventUIBattleSelStartBtnShine
    : QVClient::Scope::GameEvent<QVClient::Scope::E_GameEvent::UIBattleSelStartBtnShine> {
    int32_t count = 0;
};

struct EventUIBattleSelPlayerInfo : QVClient::Scope::GameEvent<QVClient::Scope::E_GameEvent::UIBattleSelPlayerInfo> {
    Ref<QVClient::Battle::BattlePlayerData> player;
};

struct EventUIBattleSkillCardUsed : QVClient::Scope::GameEvent<QVClient::Scope::E_GameEvent::UIBattleSkillCardUsed> {
    int32_t side = 0;
};

/// The app has lost focus during a battle.
struct EventnUIBattleSwitchBackstage
    : QVClient::Scope::GameEvent<QVClient::Scope::E_GameEvent::UIBattleSwitchBackstage> {};

/// Shows a hero's cut-in over the battle.
struct EventPlayUltraCutin : QVClient::Scope::GameEvent<QVClient::Scope::E_GameEvent::UltraCutinPlay> {
    int32_t battleSide = 0;
    QVClient::SpellEffectBuilder::UltraCutin config;
};

/// Sent by name, through `GameEventSystem`, once the battle's player data is filled and before the battle procedure
/// starts.
class ZRGE_EnterBattle : public ZR::Framework::GameEvent {};

}  // namespace ZR
