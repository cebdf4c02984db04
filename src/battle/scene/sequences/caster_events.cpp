/*
 * Applies sequence events to the caster: a driven material, a turn that adds up, and the creation
 * of another entity. The event objects hold authored settings, while what belongs to one play sits
 * in a context fetched from the working data by event id. Hooks look the caster up by its id on
 * each call and skip their work on it when it is gone.
 */
#include "battle/scene/sequences/caster_events.h"

#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/sequences/action_working_data.h"
#include "engine/math/quat.h"
#include "engine/render/material.h"
#include "engine/render/shader_values.h"

namespace QVClient::Battle {

namespace {

Ref<Entity> CasterOf(const ActionWorkingData& wd) {
    return EntityManager::Ins()->GetEntity(wd.CasterEntityID);
}

}  // namespace

// --- Material change ---

ChangeMatEvent::Context::Context()
    : renderChangeBlock(Make<engine::PropertyBlock>()), targetMatInsList(Make<List<Ref<engine::Material>>>()) {}

// The copies are destroyed here and not in OnExit, because an exit that does not revert leaves one
// on the renderers. The list and the property block themselves are kept for the next use.
void ChangeMatEvent::Context::OnReturnToPool() {
    if (targetMatInsList) {
        for (const Ref<engine::Material>& copy : *targetMatInsList)
            if (copy) copy->Destroy();
        targetMatInsList->clear();
    }
    SequenceContext::OnReturnToPool();
}

void ChangeMatEvent::OnEnter(ActionWorkingData& wd, int32_t evtId) {
    const Ref<Context> context = wd.GetContext<Context>(evtId);
    if (!context || !targetTemplate) return;
    context->targetMatInsList->push_back(targetTemplate->Copy());
    // The block is reused, so values left from an earlier entry or play have to go.
    context->renderChangeBlock->Clear();
    // The first copy of the play is the one shown, however often the event is entered.
    const Ref<engine::Material> applied = context->targetMatInsList->front();
    if (!applied) return;
    for (const std::string& keyword : KeywordsList)
        if (!applied->IsKeywordEnabled(keyword)) applied->EnableKeyword(keyword);
    if (const Ref<Entity> caster = CasterOf(wd))
        caster->ChangeMaterialOfAllRenderer(applied, excludeEfxRenderer, context->targetMatInsList, gameObjTag);
}

// Curves are read at the share of the event that has passed: 0.5 of a scaled length of 2 reads
// them at 0.25. The check on the length prevents a division by zero.
void ChangeMatEvent::OnUpdate(ActionWorkingData& wd, int32_t evtId, float fCurTime, float, float scaledLength) {
    if (scaledLength <= 0) return;
    const Ref<Context> context = wd.GetContext<Context>(evtId);
    if (!context) return;
    const float t = fCurTime / scaledLength;
    for (const FloatMatModifier& modifier : floatList)
        context->renderChangeBlock->SetFloat(modifier.ValueName, modifier.lerpCurve.Evaluate(t));
    if (const Ref<Entity> caster = CasterOf(wd)) caster->ChangeMaterialProperty(context->renderChangeBlock);
}

// The two flags are independent; with neither set, the caster stays visible and keeps the changed
// material.
void ChangeMatEvent::OnExit(ActionWorkingData& wd, int32_t) {
    const Ref<Entity> caster = CasterOf(wd);
    if (!caster) return;
    if (ExitInvisible) caster->SetVisible(false);
    if (ExitRevert) caster->RevertMaterialsOfAllRenderer(gameObjTag);
}

// --- Extra rotation ---

void ExtraRotateEvent::OnUpdate(ActionWorkingData& wd, int32_t, float fCurTime, float, float scaledLength) {
    // An event without length has no share to compute, so it takes the curves' end value.
    Sample(wd, scaledLength <= 0 ? 1.0f : fCurTime / scaledLength);
}

void ExtraRotateEvent::OnExit(ActionWorkingData& wd, int32_t) {
    Sample(wd, 1);
}

// Each sample turns the caster on from where it is now.
void ExtraRotateEvent::Sample(ActionWorkingData& wd, float t) {
    const Ref<Entity> caster = CasterOf(wd);
    if (!caster) return;
    const float z = movingCurve.IsEmpty() ? 0 : movingCurve.Evaluate(t);
    const float y = yAxisCurve.IsEmpty() ? 0 : yAxisCurve.Evaluate(t);
    const float x = xAxisCurve.IsEmpty() ? 0 : xAxisCurve.Evaluate(t);
    // The angles add up over the samples: with only movingCurve set, at a constant 10, three
    // updates and the exit turn the caster by 40 degrees about z. The total therefore depends on
    // how often the event is sampled.
    caster->SetRotation(caster->Rotation() * Quat::FromEuler(x, y, z));
}

// --- Generated entity ---

void GenEntityEvent::Context::OnReturnToPool() {
    // Drops the reference only; nothing here ends the entity together with the play.
    GenEntity = nullptr;
    SequenceContext::OnReturnToPool();
}

void GenEntityEvent::OnEnter(ActionWorkingData& wd, int32_t evtId) {
    const Ref<Entity> caster = CasterOf(wd);
    if (!caster) return;
    const Ref<Context> context = wd.GetContext<Context>(evtId);
    const Ref<Entity> made =
        EntityManager::Ins()->CreateEntity(builderCfg, caster->EntityId(), caster->RootHostEntityId(), nullptr);
    // A missing context does not prevent the creation, it only means that the entity is not
    // remembered for this play.
    if (context) context->GenEntity = made;
    if (!made) return;
    // The position is set up before the sequence starts, so the first sample does not run on an
    // entity that has not been placed.
    made->InitPosition(std::nullopt, std::nullopt);
    made->StartBattleSequnce(defaultPlay, 1, true, ActionSeqBuilder::E_SEQTAG::MAX);
}

}  // namespace QVClient::Battle
