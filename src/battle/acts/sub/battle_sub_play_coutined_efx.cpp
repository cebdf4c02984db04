/*
 * One coroutine covers the whole life of the effect: load, start, a wait for the stop request, and
 * teardown. A second fiber samples the material curve each frame beside it. They share
 * `DestroyFlag`, which is true in a new object and again after a return to the pool, and which
 * nothing in this class clears. Whoever starts a run must therefore set it to false first, or the
 * run ends as soon as its builder has loaded and its unit is found.
 */
#include "battle/acts/sub/battle_sub_play_coutined_efx.h"

#include <cmath>
#include <optional>

#include "battle/hud/battle_api.h"
#include "battle/model/battle_utils.h"
#include "battle/model/global_data_define.h"
#include "battle/scene/builders/effect_builders.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/render_events.h"
#include "battle/scene/sequences/action_sequence_service.h"
#include "engine/render/shader_values.h"
#include "engine/scene/async_operation.h"
#include "engine/scene/scene_object.h"
#include "events/game_event_service.h"

namespace QVClient::Battle {
namespace {

using Tag = ActionSeqBuilder::E_SEQTAG;

}  // namespace

BattleSubPlayCoutinedEfx::Param::Param(std::string sName, std::string path, uint32_t id, SkillBuff buff)
    : ISubCoParam{{std::move(sName)}}, builderPath(std::move(path)), EntityId(id), buffData(buff) {}

BattleSubPlayCoutinedEfx::BattleSubPlayCoutinedEfx() : mChangeMatProperty(Make<engine::PropertyBlock>()) {}

std::string BattleSubPlayCoutinedEfx::CoTag() const {
    return "BattleSubPlayCoutinedEfx";
}

// Everything begun before the long wait is undone after it in a fixed order: loop sequence, end
// sequence, curve fiber, material effect, buff HUD, effect entity. The unit and the effect entity
// are looked up again by id after each wait, since either may have gone.
Routine BattleSubPlayCoutinedEfx::DoExcecute(Boxed<ISubCoParam> param) {
    const Param own = param.As<Param>();
    const Ref<engine::AsyncOperation> load = BattleUtils::LoadAsync(own.builderPath);
    if (!load) co_return;
    // The path is recorded once the load has started and before the wait, so the owner can read
    // which effect this run stands for while it is still loading.
    builderPath = own.builderPath;
    co_yield TimingMgr::WaitUntilDone(load);
    const Ref<ContinuedEffectBuilder> builder =
        BattleUtils::CastObjectAsBuilder<ContinuedEffectBuilder>(load, own.builderPath);
    if (!builder) co_return;
    // The unit may have gone while its builder loaded; then there is nothing to show the effect on.
    Ref<Entity> unit = EntityManager::Ins()->GetEntity(own.EntityId);
    if (!unit) co_return;
    // A stop that came while the builder loaded: the buff is gone already, so only its HUD comes back.
    if (DestroyFlag) {
        if (!unit->IsDeadState()) ShowBuffHUDAgain(own.EntityId);
        co_return;
    }

    BattleAPI::FireEventShowBuffHUDTip(own.EntityId, own.buffData);
    const Ref<Entity> created = EntityManager::Ins()->CreateEntity(builder, nullptr);
    // The effect entity is optional. If none is created, the id stays invalid, no sequence is
    // started, and the material effect and the stop request work as usual.
    const uint32_t efxId = created ? created->EntityId() : GlobalDataDefine::INVALID_ID;
    const Ref<SceneObject> unitGo = unit->EntityGo();
    if (builder->buffMatMode != ContinuedEffectBuilder::E_BUFFEFFECTMODE::NONE && unitGo) {
        // The material effect is switched on with power 0, and the curve fiber then supplies the
        // real values. With an empty curve that fiber ends at once and the power stays 0.
        FireSetBuffEvent(builder, true, unitGo->InstanceId(), 0);
        // Linked to this run, so that it never outlives it.
        updateCurveHandler =
            TimingMgr::RunBattleFiberLink(UpdateEffectCurve(builder, unitGo->InstanceId()), curHandler());
    }
    uint32_t loopId = GlobalDataDefine::INVALID_ID;
    if (created) {
        created->SetTargetId(own.EntityId);
        created->InitPosition(std::nullopt, std::nullopt);
        loopId = created->StartBattleSequnce(Tag::PASSIVE_SPELL_LOOP, 1.0f, false, Tag::MAX);
    }

    co_yield TimingMgr::WaitUntilTrue(BindStrong(this, &BattleSubPlayCoutinedEfx::StopRequested));

    // The loop has no end of its own to wait for, so it is stopped before the end sequence starts
    // on the same entity.
    if (loopId != GlobalDataDefine::INVALID_ID) ActionSequenceService::Ins()->Stop(loopId);
    if (const Ref<Entity> efx = EntityManager::Ins()->GetEntity(efxId)) {
        const uint32_t endId = efx->StartBattleSequnce(Tag::PASSIVE_SPELL_END, 1.0f, true, Tag::MAX);
        // The end sequence is waited for because the entity is destroyed below. The curve fiber is
        // still running meanwhile, so the material keeps pulsing until the end sequence is over.
        if (endId != GlobalDataDefine::INVALID_ID) co_yield waitCurSeqInsIdFinished(endId);
    }
    // The fiber must stop before the switch-off event below. Each of its frames fires an active
    // event, so a later one would turn the material effect on again.
    if (updateCurveHandler.IsRunning()) TimingMgr::StopBattleFiber(updateCurveHandler);
    updateCurveHandler = {};
    // The unit may have died and gone back to its pool meanwhile; its object may serve another unit by now.
    unit = EntityManager::Ins()->GetEntity(own.EntityId);
    if (unit && unit->EntityGo()) FireSetBuffEvent(builder, false, unit->EntityGo()->InstanceId(), 0);
    if (unit && !unit->IsDeadState()) ShowBuffHUDAgain(own.EntityId);
    if (EntityManager::Ins()->GetEntity(efxId)) BattleAPI::DoEntityDead(efxId, true);
}

bool BattleSubPlayCoutinedEfx::StopRequested() {
    return DestroyFlag;
}

void BattleSubPlayCoutinedEfx::ShowBuffHUDAgain(uint32_t unitId) {
    if (const Ref<Entity> unit = EntityManager::Ins()->GetEntity(unitId))
        BattleAPI::FireEventBattleHUDBuffShow(unit->GetUnitZRCard(), unitId);
}

// The curve is played back and forth without end, so this fiber runs until it is stopped or the
// run it is linked to ends. With a period of 2, an elapsed 2.5 gives 1 full period and a rest of
// 0.5. That count is odd, so the curve is read at 1.5, on its way back. At 4.5 the count is 2 and
// it is read at 0.5, going forwards.
Routine BattleSubPlayCoutinedEfx::UpdateEffectCurve(Ref<ContinuedEffectBuilder> builder, int32_t instanceId) {
    if (!builder || builder->buffEffectCurve.IsEmpty()) co_return;
    const engine::Curve curve = builder->buffEffectCurve;
    const float period = curve.EndTime();
    // A curve whose only time is 0 has no period: it holds its value there.
    if (period <= 0) {
        FireSetBuffEvent(builder, true, instanceId, curve.Evaluate(0));
        co_return;
    }
    // Time counts from the start of this fiber, so the first sample is at the beginning of the
    // curve whatever the battle clock says.
    const float startTime = TimingMgr::Ins()->BattleTime();
    while (true) {
        const float elapsed = TimingMgr::Ins()->BattleTime() - startTime;
        const float periods = std::floor(elapsed / period);
        float t = std::fmod(elapsed, period);
        // Forwards, then backwards, and so on.
        if (std::fmod(periods, 2.0f) != 0) t = period - t;
        FireSetBuffEvent(builder, true, instanceId, curve.Evaluate(t));
        co_yield TimingMgr::WaitEndOfFrame();
    }
}

void BattleSubPlayCoutinedEfx::FireSetBuffEvent(Ref<ContinuedEffectBuilder> builder, bool active, int32_t instanceId,
                                                float powerSampleValue) {
    if (!builder) return;
    EventSetBuffEffect evt;
    evt.SceneNodeInsID = instanceId;
    evt.Active = active;
    evt.effectType = builder->buffMatMode;
    evt.buffColor = builder->buffColor;
    evt.buffIntensity = builder->buffIntensity;
    evt.buffPower = powerSampleValue;
    Scope::GameEventService::Fire(evt);
}

std::string BattleSubPlayCoutinedEfx::BuilderPath() const {
    return builderPath;
}
void BattleSubPlayCoutinedEfx::SetBuilderPath(std::string path) {
    builderPath = std::move(path);
}

// A run cut off before its own teardown leaves the curve fiber to be stopped here. The flag goes
// back to true, so a waiting run would also see a stop request.
void BattleSubPlayCoutinedEfx::OnReturnToPool() {
    BattleCoSubBase::OnReturnToPool();
    if (updateCurveHandler.IsRunning()) TimingMgr::StopBattleFiber(updateCurveHandler);
    updateCurveHandler = {};
    DestroyFlag = true;
    builderPath.clear();
    mChangeMatProperty->Clear();
}

}  // namespace QVClient::Battle
