/*
 * Keeps an animator together with a name and a time total that grows by the delta given to each
 * `Update`.
 */
#include "story/clips/animation_manager.h"

#include "core/log/unbuilt.h"
#include "engine/animation/animator.h"

namespace ZR {

// Inside the parentheses the name means the parameter, so the handle is moved into the field.
AnimationManager::AnimationManager(Ref<engine::Animator> animator) : animator(std::move(animator)) {}

void AnimationManager::RegisterAnimationName(std::string /*name*/, std::string /*animName*/) {
    UNBUILT();
}

std::string AnimationManager::GetAnimationNameInternal(std::string /*name*/) {
    UNBUILT();
    return {};
}

void AnimationManager::PlayAnimation(std::string /*name*/) {
    UNBUILT();
}

void AnimationManager::PlayAnimation(std::string /*name*/, float /*scaleTime*/) {
    UNBUILT();
}

float AnimationManager::GetAnimationDuration(std::string /*name*/) {
    UNBUILT();
    return 0;
}

std::optional<std::string> AnimationManager::GetCurrentAnimationName() {
    UNBUILT();
    return {};
}

void AnimationManager::Update(float delta) {
    // Deltas are summed as given: 0.5 and then 0.25 add 0.75.
    elapsedScaleTime += delta;
}

std::string AnimationManager::Name() const {
    return name;
}

void AnimationManager::SetName(std::string value) {
    name = std::move(value);
}

}  // namespace ZR
