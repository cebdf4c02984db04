// The battlefield's environment sounds: the authored layout of sound sources, and one pooled sound per entry, played
// through its own entity's audio sequence.

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/scene/builders/misc_builders.h"
#include "core/runtime/pooled_object.h"
#include "engine/math/vec.h"
#include "engine/scene/asset.h"

namespace QVClient::Battle {

class Entity;

/// One entry of a layout.
struct EnvSoundData {
    Vec3 Pos() const { return pos; }
    Ref<EnvAudioBuilder> Builder() const { return builder; }

    AUTHORED Vec3 pos;
    AUTHORED Ref<EnvAudioBuilder> builder;
};

class EnvSoundConfig : public engine::Asset {
public:
    /// 0 without a list.
    int32_t GetEnvSoundCount();
    /// Throws without a list.
    EnvSoundData GetDataByIndex(int32_t index);

    /// The path it was loaded from, set by the sound service.
    std::string ResPath;
    AUTHORED std::vector<EnvSoundData> posList;
};

class EnvSound : public PooledObject {
public:
    Vec3 Pos() const;
    Ref<EnvAudioBuilder> Builder() const;

    /// Copies the builder and the position.
    void ParserFromData(EnvSoundData data);
    /// The entity made from the builder, silenced; none without a builder.
    Ref<Entity> CreateEntity();
    /// Starts the `AUDIO_PLAY` sequence unless the entity's audio already plays.
    void Play();
    void Stop();
    /// Removes the entity, destroying its object.
    void Destory();

protected:
    void OnReturnToPool() override;

private:
    Vec3 pos;
    Ref<EnvAudioBuilder> builder;
    /// 0 for none.
    uint32_t eid = 0;
};

}  // namespace QVClient::Battle
