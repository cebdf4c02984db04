#include "battle/scene/env_sound.h"

#include "battle/model/unbuilt.h"
#include "battle/scene/entity.h"

namespace QVClient::Battle {

Vec3 EnvSound::Pos() const {
    return pos;
}
Ref<EnvAudioBuilder> EnvSound::Builder() const {
    return builder;
}

int32_t EnvSoundConfig::GetEnvSoundCount() {
    return static_cast<int32_t>(posList.size());
}

EnvSoundData EnvSoundConfig::GetDataByIndex(int32_t) {
    BATTLE_UNBUILT();
    return {};
}

void EnvSound::ParserFromData(EnvSoundData) {
    BATTLE_UNBUILT();
}

Ref<Entity> EnvSound::CreateEntity() {
    BATTLE_UNBUILT();
    return {};
}

void EnvSound::Play() {
    BATTLE_UNBUILT();
}

void EnvSound::Stop() {
    BATTLE_UNBUILT();
}

void EnvSound::Destory() {
    BATTLE_UNBUILT();
}

void EnvSound::OnReturnToPool() {
    BATTLE_UNBUILT();
    PooledObject::OnReturnToPool();
}

}  // namespace QVClient::Battle
