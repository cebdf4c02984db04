/*
 * Copies an authored setting into an event; killAll keeps its default.
 */
#include "assets/sound/hero_voice.h"

namespace QVClient {

HeroVoiceEvent AudioClipSetting::GetEvent() const {
    return {.type = type, .clip = clip, .timeout = timeout};
}

}  // namespace QVClient
