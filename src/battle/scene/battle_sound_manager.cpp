#include "battle/scene/battle_sound_manager.h"

#include <type_traits>

#include "battle/model/unbuilt.h"
#include "battle/scene/sound_events.h"

namespace QVClient::Battle {

// The service needs no start-up or shut-down of its own; its battle hooks do the work.
void BattleSoundManager::Init() {}

void BattleSoundManager::UnInit() {}

void BattleSoundManager::InitOnBattleStart() {
    BATTLE_UNBUILT();
}

void BattleSoundManager::UnInitOnBattleEnd() {
    BATTLE_UNBUILT();
}

void BattleSoundManager::SetEnvConfig(Ref<EnvSoundConfig>, std::string) {
    BATTLE_UNBUILT();
}

void BattleSoundManager::PlayHitSound(Ref<HitSoundData>) {
    BATTLE_UNBUILT();
}

void BattleSoundManager::PlayInteractionSound(E_BATTLEAUDIO) {
    BATTLE_UNBUILT();
}

void BattleSoundManager::InitEnvSound() {
    BATTLE_UNBUILT();
}

void BattleSoundManager::ClearEnvSound() {
    BATTLE_UNBUILT();
}

void BattleSoundManager::OnPlayEnvSound(EnvSoundPlay&) {
    BATTLE_UNBUILT();
}

void BattleSoundManager::OnPlayNormalSound(NormalSoundPlay&) {
    BATTLE_UNBUILT();
}

}  // namespace QVClient::Battle
