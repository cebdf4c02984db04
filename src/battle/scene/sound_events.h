// The bus events that start the battlefield's environment sounds, play a one-off sound and change the sound volume.

#pragma once

#include <cstdint>

#include "core/runtime/prelude.h"
#include "events/game_event.h"

namespace engine {
class AudioClip;
}

namespace QVClient {

/// The player changed the sound volume; the battle's sound sources follow it.
struct SoundVolumeChange : Scope::GameEvent<Scope::E_GameEvent::SoundVolumeChange> {
    float volume = 0;
};

}  // namespace QVClient

namespace QVClient::Battle {

enum class E_SOUNDTYPE : int32_t {
    Sound = 0,
    /// Dropped while a clip of the same name plays.
    OneSound = 1,
};

struct EnvSoundPlay : Scope::GameEvent<Scope::E_GameEvent::SoundEnvPlay> {};

struct NormalSoundPlay : Scope::GameEvent<Scope::E_GameEvent::SoundNormalPlay> {
    E_SOUNDTYPE type = E_SOUNDTYPE::Sound;
    Ref<engine::AudioClip> clip;
};

}  // namespace QVClient::Battle
