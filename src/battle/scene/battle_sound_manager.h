// The battle's sounds: the battlefield's environment sounds, hit sounds and the global interaction sounds.

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/scene/builders/global_builder.h"
#include "core/runtime/battle_lifecycle.h"
#include "core/runtime/singleton.h"
#include "events/qv_scope.h"

namespace QVClient::Battle {

class EnvSound;
class EnvSoundConfig;
class HitSoundData;
struct EnvSoundPlay;
struct NormalSoundPlay;

class BattleSoundManager : public QVSingleton<BattleSoundManager>, public IBattleInitFunc {
public:
    void Init() override;
    void UnInit() override;
    /// Takes "globe.battle.soundManager" and hears events 118 and 120.
    void InitOnBattleStart() override;
    /// Stops and returns the environment sounds and clears the scope.
    void UnInitOnBattleEnd() override;

    /// Stores the layout, writes the path into its `ResPath` and builds the environment sounds.
    void SetEnvConfig(Ref<EnvSoundConfig> cfg, std::string resPath);
    /// Nothing without a sound.
    void PlayHitSound(Ref<HitSoundData> sound);
    void PlayInteractionSound(E_BATTLEAUDIO audioType);
    void InitEnvSound();
    void ClearEnvSound();
    void OnPlayEnvSound(EnvSoundPlay& evt);
    void OnPlayNormalSound(NormalSoundPlay& evt);

private:
    Ref<Scope::QVScope> mScope;
    Ref<EnvSoundConfig> envConfig;
    std::vector<Ref<EnvSound>> envSounds;
};

}  // namespace QVClient::Battle
