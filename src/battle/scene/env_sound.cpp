/*
 * Gives each battlefield sound an entity of its own and drives that entity's audio. ParserFromData
 * has to come before CreateEntity, which needs the builder; Play and Stop then find the entity
 * again through its id. Holding the id and not a reference means that an entity already gone from
 * the registry turns both calls into no-ops.
 */
#include "battle/scene/env_sound.h"

#include <stdexcept>

#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"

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

EnvSoundData EnvSoundConfig::GetDataByIndex(int32_t index) {
    if (posList.empty()) throw std::runtime_error("战斗环境音效列表为空");
    // With three entries, indices 0 to 2 pass, while -1 and 3 throw.
    if (index < 0 || index >= static_cast<int32_t>(posList.size()))
        throw std::out_of_range(Format("environment sound index {0} is outside the list of {1}", index,
                                       static_cast<int32_t>(posList.size())));
    return posList[index];
}

void EnvSound::ParserFromData(EnvSoundData data) {
    builder = data.builder;
    pos = data.pos;
}

// Overwrites eid without removing an earlier entity, so call Destory before making a second one.
Ref<Entity> EnvSound::CreateEntity() {
    if (!builder) {
        eid = 0;
        return nullptr;
    }
    Ref<Entity> entity = EntityManager::Ins()->CreateEntity(builder, nullptr);
    if (!entity) {
        eid = 0;
        return nullptr;
    }
    eid = entity->EntityId();
    // Keeps the new entity silent until Play is called.
    entity->StopAudio();
    return entity;
}

void EnvSound::Play() {
    if (eid == 0) return;
    Ref<Entity> entity = EntityManager::Ins()->GetEntity(eid);
    // Leaves a sound that is already playing to run on instead of restarting it.
    if (!entity || entity->IsAudioPlay()) return;
    entity->StartBattleSequnce(ActionSeqBuilder::E_SEQTAG::AUDIO_PLAY, 1, true, ActionSeqBuilder::E_SEQTAG::MAX);
}

void EnvSound::Stop() {
    if (eid == 0) return;
    if (Ref<Entity> entity = EntityManager::Ins()->GetEntity(eid)) entity->StopAudio();
}

void EnvSound::Destory() {
    if (eid != 0) EntityManager::Ins()->RemoveEntity(eid, true);
    eid = 0;
}

void EnvSound::OnReturnToPool() {
    // Must come before eid is cleared, because the removal needs the id.
    Destory();
    builder = nullptr;
    eid = 0;
    pos = Vec3{};
    PooledObject::OnReturnToPool();
}

}  // namespace QVClient::Battle
