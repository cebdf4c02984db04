/*
 * Holds the state of a pooled sub-procedure tied to an entity and a buff: the launch values travel
 * in `Param`, while the object has its own builder path and property block.
 */
#include "battle/acts/battle_sub_play_coutined_efx.h"

#include "battle/model/unbuilt.h"
#include "battle/scene/effect_builders.h"
#include "engine/render/shader_values.h"

namespace QVClient::Battle {

// The inner braces initialize `ICoParamBase`, the base of `ISubCoParam`, where the scope name
// lives.
BattleSubPlayCoutinedEfx::Param::Param(std::string sName, std::string path, uint32_t id, SkillBuff buff)
    : ISubCoParam{{std::move(sName)}}, builderPath(std::move(path)), EntityId(id), buffData(buff) {}

// The block is made once per object, not per run, so runs that reuse a pooled object share it.
BattleSubPlayCoutinedEfx::BattleSubPlayCoutinedEfx() : mChangeMatProperty(Make<engine::PropertyBlock>()) {}

std::string BattleSubPlayCoutinedEfx::CoTag() const {
    return "BattleSubPlayCoutinedEfx";
}

Routine BattleSubPlayCoutinedEfx::DoExcecute(Boxed<ISubCoParam>) {
    BATTLE_UNBUILT();
    co_return;
}

Routine BattleSubPlayCoutinedEfx::UpdateEffectCurve(Ref<ContinuedEffectBuilder>, int32_t) {
    BATTLE_UNBUILT();
    co_return;
}

void BattleSubPlayCoutinedEfx::FireSetBuffEvent(Ref<ContinuedEffectBuilder>, bool, int32_t, float) {
    BATTLE_UNBUILT();
}

std::string BattleSubPlayCoutinedEfx::BuilderPath() const {
    return builderPath;
}
void BattleSubPlayCoutinedEfx::SetBuilderPath(std::string path) {
    builderPath = std::move(path);
}

void BattleSubPlayCoutinedEfx::OnReturnToPool() {
    BATTLE_UNBUILT();
    BattleCoSubBase::OnReturnToPool();
}

}  // namespace QVClient::Battle
