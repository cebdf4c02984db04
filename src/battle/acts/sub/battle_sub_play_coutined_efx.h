// The sub-procedure that loops a buff's lasting effect on a unit while the buff lasts: it loads the continued-effect
// builder, shows the status tip, places and loops an effect entity, pulses the unit's material along the builder's
// curve, and ends when its owner entity sets `DestroyFlag`.

#pragma once

#include <cstdint>
#include <string>

#include "battle/acts/battle_co_sub_base.h"
#include "battle/model/units/battle_unit_data_model.h"

namespace engine {
class PropertyBlock;
}

namespace QVClient {
class ContinuedEffectBuilder;
}

namespace QVClient::Battle {

class BattleSubPlayCoutinedEfx : public BattleCoSubBase {
public:
    struct Param : ISubCoParam {
        Param(std::string sName, std::string path, uint32_t id, SkillBuff buff);

        std::string builderPath;
        /// The unit's entity.
        uint32_t EntityId = 0;
        SkillBuff buffData;
    };

    BattleSubPlayCoutinedEfx();

    std::string CoTag() const override;
    NO_SCRIPT Routine DoExcecute(Boxed<ISubCoParam> param) override;
    /// Pulses the material effect of the scene object with that instance id.
    Routine UpdateEffectCurve(Ref<ContinuedEffectBuilder> builder, int32_t instanceId);
    /// Fires event 122 with the builder's mode, colour and intensity and the sampled power.
    void FireSetBuffEvent(Ref<ContinuedEffectBuilder> builder, bool active, int32_t instanceId, float powerSampleValue);

    /// The path being played; empty once back in the pool.
    std::string BuilderPath() const;
    void SetBuilderPath(std::string path);

    /// The stop request: set by the owner to end the effect.
    bool DestroyFlag = true;

protected:
    void OnReturnToPool() override;

private:
    bool StopRequested();
    void ShowBuffHUDAgain(uint32_t unitId);

    std::string builderPath;
    Ref<engine::PropertyBlock> mChangeMatProperty;
    RoutineHandle updateCurveHandler;
};

}  // namespace QVClient::Battle
