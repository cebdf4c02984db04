/*
 * Plays a particle effect and an animation clip on a skill-card frame when a skill-used event
 * arrives for the frame's side. OnStart opens an event scope and listens; the handler runs
 * PlayEffect and then PlayAnim, which each make their component on first use, keep it and restart
 * it afterwards. OnDestroy clears the scope.
 */
#include "battle/hud/hand/hero_skill_card.h"

#include "battle/hud/panel/battle_screen_events.h"
#include "core/log/qv_log.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/templates/instantiate.h"
#include "engine/scene/transform.h"
#include "events/qv_scope.h"
#include "ui/qv_ui_go_cache_mgr.h"

namespace ZR {
namespace {

constexpr const char* SKILL_USE_CLIP = "skillUse";

}  // namespace

void HeroSkillCard::ClearAnima() {
    if (!skillUsedAnim) return;
    skillUsedAnim->Destroy();
    // The card is looked up by its handle; if it is not found, just the player is destroyed.
    if (const Ref<Transform> trans = QVClient::QVUIGoCacheMgr::Ins()->GetTransform(commoncardId)) {
        if (const Ref<engine::Animator> animator = trans->GetSceneObject()->GetComponent<engine::Animator>())
            animator->Destroy();
    }
    // With the reference cleared, the next PlayAnim gets a player again and adds the clip to it.
    skillUsedAnim = nullptr;
}

void HeroSkillCard::PlayEffect() {
    if (!skillUsedEffect) {
        if (!skillUsedEffectBlueprint) return;
        const Ref<SceneObject> effect =
            engine::Instantiate(skillUsedEffectBlueprint, effTag ? effTag->GetSceneObject() : GetSceneObject());
        if (!effect) return;
        skillUsedEffect = effect->GetComponent<engine::ParticleSystem>();
        if (!skillUsedEffect) {
            QVClient::QVLog::Warning("skill card used effect has not ParticleSystem !");
            return;
        }
    }
    // Stopping first makes a use during a running effect start over.
    skillUsedEffect->Stop(true);
    skillUsedEffect->Play(true);
}

void HeroSkillCard::PlayAnim() {
    if (!skillUsedAnim) {
        skillUsedAnim = QVClient::QVUIGoCacheMgr::Ins()->GetOrCreateComponent<engine::StatePlayer>(commoncardId);
        if (!skillUsedAnim) return;
        skillUsedAnim->AddClip(anim, SKILL_USE_CLIP);
    }
    skillUsedAnim->Stop();
    skillUsedAnim->Rewind();
    skillUsedAnim->Play(SKILL_USE_CLIP);
}

void HeroSkillCard::OnStart() {
    goID = InstanceId();
    // The instance id keeps the scopes of two frames apart.
    evtScope = QVClient::Scope::QVScope::Create(Format("globe.battle.UI.HeroSkillCard{0}", goID));
    if (evtScope) evtScope->Listen<EventUIBattleSkillCardUsed>(Bind(this, &HeroSkillCard::OnSkillCardUsed));
}

void HeroSkillCard::OnDestroy() {
    if (evtScope) evtScope->Clear(false);
    evtScope = nullptr;
}

void HeroSkillCard::OnSkillCardUsed(EventUIBattleSkillCardUsed& evt) {
    // Frames of either side can hear the event, so the other side's use is dropped here.
    if (evt.side != side) return;
    PlayEffect();
    PlayAnim();
}

}  // namespace ZR
