// The hero-skill card frame of the battle panel, which plays an effect and an animation when its side uses the hero
// skill. Its other fields are held for the panel script.

#pragma once

#include <cstdint>
#include <vector>

#include "core/runtime/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class AnimationClip;
class ParticleSystem;
class StatePlayer;
}  // namespace engine

namespace QVClient::Scope {
class QVScope;
}

namespace ZR {

struct EventUIBattleSkillCardUsed;

class HeroSkillCard : public Component {
public:
    /// Removes the skill-use animation.
    void ClearAnima();
    /// Plays the skill-use effect from its start, making it on first use.
    void PlayEffect();
    /// Plays the skill-use animation on the frame's common card from its start.
    void PlayAnim();

    void OnStart() override;
    void OnDestroy() override;

    AUTHORED Ref<SceneObject> cdRoot;
    AUTHORED Ref<SceneObject> cdCount;
    AUTHORED Ref<SceneObject> skillCardBack;
    AUTHORED Ref<SceneObject> skillIcon;
    AUTHORED std::vector<Ref<SceneObject>> cdItemList;
    AUTHORED int32_t side = 0;
    /// The handle of the common card shown in the frame.
    AUTHORED int32_t commoncardId = 0;
    AUTHORED Ref<Transform> effTag;
    /// May be missing.
    AUTHORED Ref<SceneObject> skillUsedEffectBlueprint;
    AUTHORED Ref<engine::AnimationClip> anim;
    Ref<engine::ParticleSystem> skillUsedEffect;
    /// The component that plays `anim`.
    Ref<engine::StatePlayer> skillUsedAnim;
    Ref<QVClient::Scope::QVScope> evtScope;
    int32_t goID = 0;

private:
    void OnSkillCardUsed(EventUIBattleSkillCardUsed& evt);
};

}  // namespace ZR
