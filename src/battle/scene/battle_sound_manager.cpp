/*
 * Plays the battle's sounds, some on direct calls and some on events heard through a scope that
 * lives from battle start to battle end. SetEnvConfig turns a layout into pooled environment
 * sounds, which stay silent here until an EnvSoundPlay event starts them all. ClearEnvSound undoes
 * that: it stops the sounds, returns them to the pool and releases the layout's resource path.
 */
#include "battle/scene/battle_sound_manager.h"

#include "assets/sound/qv_audio_mgr.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/scene/entity.h"
#include "battle/scene/env_sound.h"
#include "battle/scene/sound_events.h"
#include "core/log/qv_log.h"
#include "core/runtime/mem_obj_pool.h"

namespace QVClient::Battle {

namespace {
constexpr const char* kScopePath = "globe.battle.soundManager";
}

// The service needs no start-up or shut-down of its own; its battle hooks do the work.
void BattleSoundManager::Init() {}

void BattleSoundManager::UnInit() {}

void BattleSoundManager::InitOnBattleStart() {
    mScope = Scope::QVScope::Create(kScopePath);
    mScope->Listen<EnvSoundPlay>(Bind(this, &BattleSoundManager::OnPlayEnvSound));
    mScope->Listen<NormalSoundPlay>(Bind(this, &BattleSoundManager::OnPlayNormalSound));
}

void BattleSoundManager::UnInitOnBattleEnd() {
    ClearEnvSound();
    // The check makes a repeated call harmless: the path is cleared once for each scope taken.
    if (mScope) {
        mScope = nullptr;
        Scope::QVScope::Clear(kScopePath);
    }
}

void BattleSoundManager::SetEnvConfig(Ref<EnvSoundConfig> cfg, std::string resPath) {
    envConfig = std::move(cfg);
    if (!envConfig) return;
    // Set before the build, because InitEnvSound quotes the path in its error and ClearEnvSound
    // later releases it.
    envConfig->ResPath = std::move(resPath);
    InitEnvSound();
}

// The null checks let a HitSoundConfig lookup, which returns null for an empty cell, be passed
// straight in.
void BattleSoundManager::PlayHitSound(Ref<HitSoundData> sound) {
    if (!sound || !sound->clip) return;
    QVAudioMgr::PlayAudioClip(sound->clip, true);
}

void BattleSoundManager::PlayInteractionSound(E_BATTLEAUDIO audioType) {
    BattleDataManager::Ins()->PlayGlobalInteractionAudio(audioType);
}

void BattleSoundManager::InitEnvSound() {
    if (!envConfig) return;
    const int32_t count = envConfig->GetEnvSoundCount();
    for (int32_t i = 0; i < count; ++i) {
        Ref<EnvSound> sound = MemObjPool<EnvSound>::GetObj();
        sound->ParserFromData(envConfig->GetDataByIndex(i));
        if (Ref<Entity> entity = sound->CreateEntity()) {
            entity->InitPosition(sound->Pos(), std::nullopt);
            entity->InitSoundEvent();
        } else if (sound->Builder()) {
            QVLog::Error("Create Env Sound Entity Failed!!! Index : {0} , Config : {1}", i, envConfig->ResPath);
        }
        // Kept even when no entity was made, so that ClearEnvSound still returns the pooled
        // object.
        envSounds.push_back(sound);
    }
}

void BattleSoundManager::ClearEnvSound() {
    std::vector<Ref<EnvSound>> sounds;
    // Empties the member list first, so a nested call finds nothing to return twice.
    sounds.swap(envSounds);
    for (const Ref<EnvSound>& sound : sounds) {
        sound->Stop();
        sound->ReturnToPool();
    }
    if (envConfig) {
        BattleUtils::ReleasResourcePath(envConfig->ResPath);
        envConfig = nullptr;
    }
}

void BattleSoundManager::OnPlayEnvSound(EnvSoundPlay&) {
    // Copied, since a sequence's listeners may end the battle's sounds while they start.
    std::vector<Ref<EnvSound>> sounds = envSounds;
    for (const Ref<EnvSound>& sound : sounds) sound->Play();
}

void BattleSoundManager::OnPlayNormalSound(NormalSoundPlay& evt) {
    if (!evt.clip) return;
    switch (evt.type) {
        case E_SOUNDTYPE::Sound: QVAudioMgr::PlayAudioClip(evt.clip, false); break;
        case E_SOUNDTYPE::OneSound: QVAudioMgr::PlayAudioClip(evt.clip, true); break;
        // Any other type is ignored without a log entry.
        default: break;
    }
}

}  // namespace QVClient::Battle
