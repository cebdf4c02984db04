// Components that UI templates carry. None of them makes a sound: the scripts play the screens' sounds.

#pragma once

#include "core/runtime/prelude.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace engine {
class AudioSource;
}

namespace ZR {

class SoundPlayer : public Component {
public:
    /// Only looks the sound up, so that an unknown one reaches the tables' log.
    void Play();

    /// Of the SoundRes table.
    AUTHORED std::string soundID;
};

class SoundPlayerClip : public Component {
public:
    void OnEnable() override;
    void OnStart() override;
    void DoEnable();
    void Play();

    AUTHORED bool onEnable = false;
    AUTHORED bool loop = false;
    AUTHORED Ref<engine::AudioClip> clip;
    bool started = false;
};

/// Switches its object's source off.
class SoundVolume : public Component {
public:
    void OnEnable() override;

    Ref<engine::AudioSource> audioSource;
    AUTHORED float initVolume = 1;
};

}  // namespace ZR
