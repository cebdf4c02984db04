// A request for a hero's voice, and the authored setting that it comes from.

#pragma once

#include "core/runtime/prelude.h"
#include "engine/audio/audio_clip.h"
#include "events/game_event.h"

namespace QVClient {

enum class E_VOICETYPE : int32_t { Immediately, Waiting };

struct HeroVoiceEvent : Scope::GameEvent<Scope::E_GameEvent::AddHeroVoice> {
    E_VOICETYPE type = E_VOICETYPE::Immediately;
    Ref<engine::AudioClip> clip;
    float timeout = 0;
    bool killAll = false;
};

struct AudioClipSetting {
    HeroVoiceEvent GetEvent() const;

    AUTHORED Ref<engine::AudioClip> clip;
    AUTHORED E_VOICETYPE type = E_VOICETYPE::Immediately;
    // In seconds.
    AUTHORED float timeout = 0;
    AUTHORED float waitTime = 0;
};

}  // namespace QVClient
