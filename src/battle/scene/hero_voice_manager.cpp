#include "battle/scene/hero_voice_manager.h"

#include <type_traits>

#include "assets/paths/use_records.h"
#include "battle/model/unbuilt.h"

namespace QVClient::Battle {

// The service needs no start-up or shut-down of its own; its battle hooks do the work.
void HeroVoiceManager::Init() {}

void HeroVoiceManager::UnInit() {}

void HeroVoiceManager::InitOnBattleStart() {
    BATTLE_UNBUILT();
}

void HeroVoiceManager::UnInitOnBattleEnd() {
    BATTLE_UNBUILT();
}

std::optional<AudioClipSetting> HeroVoiceManager::GetHeroVoice(int32_t, int32_t, int32_t) {
    BATTLE_UNBUILT();
    return {};
}

void HeroVoiceManager::OnAddHeroVoice(HeroVoiceEvent&) {
    BATTLE_UNBUILT();
}

void HeroVoiceManager::PlayNext() {
    BATTLE_UNBUILT();
}

void HeroVoiceManager::OnTaskComplete(Ref<VoiceTask>) {
    BATTLE_UNBUILT();
}

}  // namespace QVClient::Battle
