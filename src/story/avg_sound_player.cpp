#include "story/avg_sound_player.h"

#include "core/log/unbuilt.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"

namespace ZR::Framework {

void AVGSoundPlayer::OnCreate() {
    UNBUILT();
}

void AVGSoundPlayer::Play() {
    UNBUILT();
}

}  // namespace ZR::Framework
