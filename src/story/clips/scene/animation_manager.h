// Plays an animator's triggers by alias names and tells their lengths.

#pragma once

#include <optional>
#include <string>

#include "core/runtime/prelude.h"
#include "engine/object/map.h"

namespace engine {
class Animator;
}

namespace ZR {

class AnimationManager : public Object {
public:
    explicit AnimationManager(Ref<engine::Animator> animator);

    /// Maps the alias `name` to the trigger `animName`.
    void RegisterAnimationName(std::string name, std::string animName);
    /// The mapped trigger, or `name` itself.
    std::string GetAnimationNameInternal(std::string name);
    virtual void PlayAnimation(std::string name);
    /// `scaleTime` does not change the play: the animator's speed is 1.
    virtual void PlayAnimation(std::string name, float scaleTime);
    /// The length of the controller's first clip of that name; 0 without one.
    virtual float GetAnimationDuration(std::string name);
    /// The clip playing on layer 0 under its present state's name, or none.
    std::optional<std::string> GetCurrentAnimationName();
    /// For the owner to call; the engine does not.
    void Update(float delta);

    std::string Name() const;
    void SetName(std::string value);

    Ref<engine::Animator> animator;
    float elapsedScaleTime = 0;
    engine::OrderedMap<std::string, std::string> animNameIndexs;
    /// The trigger set by the last play.
    std::optional<std::string> lastname;

private:
    std::string name;
};

}  // namespace ZR
