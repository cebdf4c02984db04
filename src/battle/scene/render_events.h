// The bus events that tint a unit's materials for a lasting buff and show the gilding of a face-down card.

#pragma once

#include <cstdint>
#include <vector>

#include "battle/model/board/battle_pos_pointer.h"
#include "battle/scene/builders/effect_builders.h"
#include "engine/math/color.h"
#include "events/game_event.h"

namespace QVClient::Battle {

/// Heard by the render control of the scene object with that instance id.
struct EventSetBuffEffect : Scope::GameEvent<Scope::E_GameEvent::SetBuffEffect> {
    int32_t SceneNodeInsID = 0;
    bool Active = false;
    ContinuedEffectBuilder::E_BUFFEFFECTMODE effectType = ContinuedEffectBuilder::E_BUFFEFFECTMODE::NONE;
    engine::Color buffColor;
    float buffIntensity = 0;
    float buffPower = 0;
};

struct EventCreateGildingEffect : Scope::GameEvent<Scope::E_GameEvent::CreateGildingEffect> {
    BattlePosPointer pointer;
    std::vector<int32_t> gildIdList;
};

struct EventShowGildingEffect : Scope::GameEvent<Scope::E_GameEvent::ShowGildingEffect> {
    BattlePosPointer pointer;
    int32_t cardGroupId = 0;
};

}  // namespace QVClient::Battle
