// The bus events that start and end the lasting effect of a buff on a unit's main entity.

#pragma once

#include <cstdint>

#include "battle/model/units/battle_unit_data_model.h"
#include "core/runtime/prelude.h"
#include "events/game_event.h"

namespace QVClient::Battle {

/// `CONTROL` is the effect of the control buff, whose builder comes from the global settings.
enum class E_ContinuedEfxType : int32_t {
    NORMAL = 0,
    CONTROL = 1,
};

struct EventEntityAddContinuedEfx : Scope::GameEvent<Scope::E_GameEvent::Battle_Entity_AddContinuedEfx> {
    uint32_t EntityId = 0;
    SkillBuff SkillBuffData;
    E_ContinuedEfxType type = E_ContinuedEfxType::NORMAL;
};

struct EventEntityRemoveContinuedEfx : Scope::GameEvent<Scope::E_GameEvent::Battle_Entity_RemoveContinuedEfx> {
    uint32_t EntityId = 0;
    SkillBuff SkillBuffData;
    E_ContinuedEfxType type = E_ContinuedEfxType::NORMAL;
    Ref<BattleUnitDataModel> dataModel;
};

}  // namespace QVClient::Battle
