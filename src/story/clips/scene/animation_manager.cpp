/*
 * Plays an animator's triggers under alias names and answers questions about its clips. Names
 * given to PlayAnimation and GetAnimationDuration first go through the alias map, and an unmapped
 * name is used as it is. Each successful play remembers its trigger so that the next can reset it.
 */
#include "story/clips/scene/animation_manager.h"

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"

namespace ZR {

AnimationManager::AnimationManager(Ref<engine::Animator> animator) : animator(std::move(animator)) {}

void AnimationManager::RegisterAnimationName(std::string name, std::string animName) {
    // Registering an alias again replaces its trigger.
    animNameIndexs[std::move(name)] = std::move(animName);
}

std::string AnimationManager::GetAnimationNameInternal(std::string name) {
    auto found = animNameIndexs.find(name);
    // One step only: with a mapped to b and b mapped to c, asking for a gives b.
    return found != animNameIndexs.end() ? found->second : name;
}

void AnimationManager::PlayAnimation(std::string name) {
    PlayAnimation(std::move(name), 0);
}

void AnimationManager::PlayAnimation(std::string name, float /*scaleTime*/) {
    if (!animator) return;
    std::string trigger = GetAnimationNameInternal(std::move(name));
    if (animator->GetSceneObject()->IsActiveInHierarchy() && animator->Enabled()) {
        // The previous trigger may still be waiting; left set, it could start the old animation
        // after the new one.
        if (lastname) animator->ResetTrigger(*lastname);
        animator->SetTrigger(trigger);
        lastname = trigger;
    }
    animator->speed = 1;
    elapsedScaleTime = 0;
}

float AnimationManager::GetAnimationDuration(std::string name) {
    std::string resolved = GetAnimationNameInternal(std::move(name));
    if (!animator || !animator->controller) return 0;
    for (const Ref<engine::AnimationClip>& clip : animator->controller->Clips()) {
        // Compares the mapped trigger with clip names, so a length is found only where the two are
        // the same.
        if (clip && clip->Name() == resolved) return clip->Length();
    }
    return 0;
}

std::optional<std::string> AnimationManager::GetCurrentAnimationName() {
    if (!animator) return std::nullopt;
    std::string state = animator->CurrentState(0).name;
    for (const Ref<engine::AnimationClip>& clip : animator->CurrentClips(0)) {
        // A state named differently from its clips gives no name.
        if (clip && clip->Name() == state) return clip->Name();
    }
    return std::nullopt;
}

void AnimationManager::Update(float delta) {
    elapsedScaleTime += delta;
}

std::string AnimationManager::Name() const {
    return name;
}

void AnimationManager::SetName(std::string value) {
    name = std::move(value);
}

}  // namespace ZR
