#include "battle/scene/voice_tasks.h"

#include "battle/model/unbuilt.h"
#include "engine/audio/audio_clip.h"

namespace QVClient::Battle {

bool HeroVoiceImmediatelyTask::CanPlay() {
    return true;
}

std::string VoiceTask::ToString() const {
    BATTLE_UNBUILT();
    return {};
}

void VoiceTask::Play() {
    BATTLE_UNBUILT();
}

void VoiceTask::Stop() {
    BATTLE_UNBUILT();
}

Routine VoiceTask::OnWaitVoiceOver(float) {
    BATTLE_UNBUILT();
    co_return;
}

void VoiceTask::OnReturnToPool() {
    BATTLE_UNBUILT();
    PooledObject::OnReturnToPool();
}

void HeroVoiceImmediatelyTask::Add(Ref<engine::AudioClip>, float, bool) {
    BATTLE_UNBUILT();
}

void HeroVoiceWaitingTask::Add(Ref<engine::AudioClip>, float, bool) {
    BATTLE_UNBUILT();
}

bool HeroVoiceWaitingTask::CanPlay() {
    BATTLE_UNBUILT();
    return false;
}

void HeroVoiceWaitingTask::OnReturnToPool() {
    VoiceTask::OnReturnToPool();
    addTime = 0;
    timeout = 0;
}

}  // namespace QVClient::Battle
