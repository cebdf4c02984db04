/*
 * Plays one authored clip through an audio source that is settled at creation and set up afresh
 * for each play.
 */
#include "story/avg_sound_player.h"

#include "core/settings/zr_user_info.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"

namespace ZR::Framework {

void AVGSoundPlayer::OnCreate() {
    if (!audioSource) audioSource = GetSceneObject()->GetComponent<engine::AudioSource>();
    if (audioSource) audioSource->playAutomatically = false;
}

void AVGSoundPlayer::Play() {
    if (!clip || !audioSource) return;
    // Read at each play, so a changed volume setting counts from the next play.
    audioSource->SetVolume(ZRUserInfo::LoadSEVolume());
    audioSource->SetLoop(loop);
    audioSource->SetClip(clip);
    audioSource->Play();
}

}  // namespace ZR::Framework
