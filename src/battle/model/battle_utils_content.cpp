#include "battle/model/battle_utils.h"
#include "battle/model/unbuilt.h"

namespace QVClient::Battle {

std::optional<std::string> BattleUtils::GetSkillBuilderBySkillId(int32_t /*skillId*/) {
    BATTLE_UNBUILT();
    return {};
}

std::optional<std::string> BattleUtils::GetPassiveSkillBuilderBySkillId(int32_t /*skillId*/) {
    BATTLE_UNBUILT();
    return {};
}

std::string BattleUtils::GetSkillContinuedBuilder(SkillBuff /*skillBuff*/) {
    BATTLE_UNBUILT();
    return {};
}

std::string BattleUtils::GetControlContinuedBuilder() {
    BATTLE_UNBUILT();
    return {};
}

std::string BattleUtils::GetSkillGroupBuilderBySkillId(int32_t /*skillId*/) {
    BATTLE_UNBUILT();
    return {};
}

Ref<Table::BuffersDefine> BattleUtils::GetBuffersDefine(int32_t /*bufferId*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

Ref<Table::PassiveSkillsDefine> BattleUtils::GetPassiveSkillsDefine(int32_t /*passiveId*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

Table::PassiveEffectType BattleUtils::GetPassiveEffectTypeById(int32_t /*passiveId*/) {
    BATTLE_UNBUILT();
    return {};
}

std::string BattleUtils::GetPassiveEffectTipDesc(int32_t /*passiveId*/) {
    BATTLE_UNBUILT();
    return {};
}

std::string BattleUtils::GetCardName(int32_t /*cardId*/) {
    BATTLE_UNBUILT();
    return {};
}

std::string BattleUtils::GetKoupaiBuilderPath(int32_t /*battleSide*/) {
    BATTLE_UNBUILT();
    return {};
}

Ref<List<int32_t>> BattleUtils::GetGildingIdList(int32_t /*battleSide*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

int32_t BattleUtils::GetGildingId(int32_t /*battleSide*/, int32_t /*cardGroupId*/) {
    BATTLE_UNBUILT();
    return 0;
}

float BattleUtils::GetGlobalConfigFloat(std::string /*key*/) {
    BATTLE_UNBUILT();
    return 0;
}

int32_t BattleUtils::GetGlobalConfigInt(std::string /*key*/) {
    BATTLE_UNBUILT();
    return 0;
}

std::string BattleUtils::GetGlobalConfigString(std::string /*key*/) {
    BATTLE_UNBUILT();
    return {};
}

std::string BattleUtils::GetPreLoadCardPath(bool /*cardBack*/) {
    BATTLE_UNBUILT();
    return {};
}

bool BattleUtils::queryPassiveSkillType(uint32_t /*entityId*/, Table::PassiveEffectType /*type*/) {
    BATTLE_UNBUILT();
    return false;
}

bool BattleUtils::IsSweepCard(uint32_t entityId) {
    return queryPassiveSkillType(entityId, Table::PassiveEffectType::Sweep);
}

bool BattleUtils::IsPenetrateCard(uint32_t entityId) {
    return queryPassiveSkillType(entityId, Table::PassiveEffectType::Penetrate);
}

Ref<ActionSequence> BattleUtils::TryGetActionSequenceByTag(Ref<ActionSeqBuilder> /*builder*/,
                                                           ActionSeqBuilder::E_SEQTAG /*tag*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

float BattleUtils::TryGetScaleFactor(Ref<ActionSequence> /*seqCfg*/, uint32_t /*casterEntityId*/) {
    BATTLE_UNBUILT();
    return 0;
}

std::string BattleUtils::GetModelAseetPath(Ref<ModelUnitCardBuilder> /*modelBuilder*/) {
    BATTLE_UNBUILT();
    return {};
}

Ref<engine::AsyncOperation> BattleUtils::LoadAsync(std::string /*path*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

void BattleUtils::ReleasResourcePath(std::string /*path*/) {
    BATTLE_UNBUILT();
}

Ref<SceneObject> BattleUtils::InstantiateGo(std::string /*goPath*/, Ref<engine::Transform> /*parent*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

Ref<SceneObject> BattleUtils::InstantiateGo(std::string /*prefaPath*/, Vec3 /*pos*/, Quat /*rot*/,
                                            Ref<engine::Transform> /*parent*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

Ref<SceneObject> BattleUtils::InstantiateGo(Ref<SceneObject> /*templateObject*/, Vec3 /*pos*/, Quat /*rot*/,
                                            Ref<engine::Transform> /*parent*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

Ref<SceneObject> BattleUtils::InstantiateGo(Ref<SceneObject> /*templateObject*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

void BattleUtils::DestroyBattleSceneNode(Ref<SceneObject> /*insObj*/, std::string /*goAssetName*/) {
    BATTLE_UNBUILT();
}

bool BattleUtils::SetLayer(int32_t /*layer*/, Ref<SceneObject> /*go*/) {
    BATTLE_UNBUILT();
    return false;
}

}  // namespace QVClient::Battle
