/*
 * Looks up a sound's table entry, marks a component as started and switches a source off, all
 * without playing anything.
 */
#include "assets/sound/sound_players.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"
#include "tables/card.h"
#include "tables/zr_table.h"

namespace ZR {

void SoundPlayer::Play() {
    // An empty ID is skipped, so it never reaches the table.
    if (!soundID.empty()) ZRTable::Instance()->card()->GetSoundResByID(soundID);
}

void SoundPlayerClip::OnEnable() {
    DoEnable();
}

void SoundPlayerClip::OnStart() {
    started = true;
}

void SoundPlayerClip::DoEnable() {
    if (onEnable) Play();
}

void SoundPlayerClip::Play() {}

void SoundVolume::OnEnable() {
    audioSource = GetComponent<engine::AudioSource>();
    if (audioSource) audioSource->SetEnabled(false);
}

}  // namespace ZR
