// A sound placed on a story background, played at the player's sound-effect volume.

#pragma once

#include "core/runtime/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace ZR::Framework {

class AVGSoundPlayer : public Component {
public:
    /// Takes the object's own source when none is set, and switches its play-on-awake off.
    void OnCreate() override;
    /// Without a clip, nothing.
    void Play();

    AUTHORED bool loop = false;
    AUTHORED Ref<engine::AudioClip> clip;
    AUTHORED Ref<engine::AudioSource> audioSource;
};

}  // namespace ZR::Framework
