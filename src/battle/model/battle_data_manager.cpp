#include "battle/model/battle_data_manager.h"

#include <algorithm>

#include "battle/flow/qv_battle_data.h"
#include "battle/model/global_data_define.h"
#include "battle/model/unbuilt.h"
#include "battle/scene/action_sequence.h"
#include "engine/object/reset.h"
#include "tables/rows/common.h"
#include "tables/rows/skills.h"

namespace QVClient::Battle {

BattleDataManager::BattleDataManager() {}

void BattleDataManager::Init() {
    BATTLE_UNBUILT();
}

void BattleDataManager::UnInit() {}

void BattleDataManager::InitOnBattleStart() {
    BATTLE_UNBUILT();
}

void BattleDataManager::UnInitOnBattleEnd() {
    BATTLE_UNBUILT();
}

void BattleDataManager::Update(float /*fDelta*/) {
    BATTLE_UNBUILT();
}

Ref<QVBattleData> BattleDataManager::BattleData() {
    BATTLE_UNBUILT();
    return nullptr;
}

void BattleDataManager::SetBattleData(Ref<QVBattleData> value) {
    mBattleData = std::move(value);
}

bool BattleDataManager::IfInBattlePhaseNow() const {
    return mBattleData != nullptr;
}

void BattleDataManager::CacheCurrentBattleData() {
    BATTLE_UNBUILT();
}

Ref<QVBattleData> BattleDataManager::GetLastBattleDataCache() const {
    return mQBattleDataCache.empty() ? nullptr : mQBattleDataCache.back();
}

void BattleDataManager::CacheBattleStartActions(const std::vector<Ref<Protocol::Action>>& /*list*/) {
    BATTLE_UNBUILT();
}

void BattleDataManager::CacheStartActActions(const std::vector<Ref<Protocol::Action>>& /*list*/) {
    BATTLE_UNBUILT();
}

void BattleDataManager::CacheNormalRoundDealActions(const std::vector<Ref<Protocol::Action>>& /*list*/,
                                                    int32_t /*netRoundNum*/) {
    BATTLE_UNBUILT();
}

void BattleDataManager::CacheNormalRoundActActions(const std::vector<Ref<Protocol::Action>>& /*list*/,
                                                   int32_t /*netRoundNum*/) {
    BATTLE_UNBUILT();
}

Ref<BattlePlayerData> BattleDataManager::GetBattlePlayerDataByCamp(int32_t /*camp*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

Ref<BattlePlayerData> BattleDataManager::GetBattlePlayerByIndex(int32_t /*index*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

void BattleDataManager::OnUpdateAutoFightState(LuaGameEvent& /*evt*/) {
    BATTLE_UNBUILT();
}

Ref<BattleProtoSyncBase> BattleDataManager::SyncAgent() const {
    return syncAgent;
}

void BattleDataManager::SetSyncAgent(Ref<BattleProtoSyncBase> value) {
    syncAgent = std::move(value);
}

bool BattleDataManager::CreateSyncAgent(E_PROTOSYNCTYPE /*syncType*/) {
    BATTLE_UNBUILT();
    return false;
}

BattleDataManager::E_PROTOSYNCTYPE BattleDataManager::SwitchTableType(Table::StageLogicType type) {
    switch (type) {
        case Table::StageLogicType::Server: return E_PROTOSYNCTYPE::SERVER;
        case Table::StageLogicType::Script: return E_PROTOSYNCTYPE::SCRIPT;
        case Table::StageLogicType::Record: return E_PROTOSYNCTYPE::RECORD;
        case Table::StageLogicType::Client: return E_PROTOSYNCTYPE::LOCAL;
    }
    return E_PROTOSYNCTYPE::SERVER;
}

bool BattleDataManager::createPVESyncAgent(Ref<StageData> /*stage*/) {
    BATTLE_UNBUILT();
    return false;
}

bool BattleDataManager::createInfiSyncAgent(int32_t /*infiEnemyId*/) {
    BATTLE_UNBUILT();
    return false;
}

bool BattleDataManager::createTestSyncAgent(std::string /*tag1*/, std::string /*tag2*/) {
    BATTLE_UNBUILT();
    return false;
}

bool BattleDataManager::createRecordSyncAgent(std::string /*tag1*/) {
    BATTLE_UNBUILT();
    return false;
}

bool BattleDataManager::IfRecordProtoType() const {
    BATTLE_UNBUILT();
    return false;
}

bool BattleDataManager::IfLocalMode() const {
    BATTLE_UNBUILT();
    return false;
}

bool BattleDataManager::IfPlayMyFormationAction() const {
    BATTLE_UNBUILT();
    return false;
}

bool BattleDataManager::IfNeedRequestBattleResult() const {
    BATTLE_UNBUILT();
    return false;
}

BattleDataManager::E_BATTLESYNCTYPE BattleDataManager::GetBattleSyncType() const {
    BATTLE_UNBUILT();
    return {};
}

Ref<QVBattleStateMachineBase> BattleDataManager::BattleProcStateMachine() const {
    return battleProcStateMachine;
}

void BattleDataManager::SetBattleProcStateMachine(Ref<QVBattleStateMachineBase> value) {
    battleProcStateMachine = std::move(value);
}

void BattleDataManager::InitBattleField() {
    BATTLE_UNBUILT();
}

QVBattleStateMachineBase::E_STATEENUM BattleDataManager::getCurProcedureStateId() const {
    BATTLE_UNBUILT();
    return {};
}

bool BattleDataManager::IfChangeCardState() const {
    BATTLE_UNBUILT();
    return false;
}

bool BattleDataManager::IfEmbattleState() const {
    BATTLE_UNBUILT();
    return false;
}

bool BattleDataManager::IfActingState() const {
    BATTLE_UNBUILT();
    return false;
}

bool BattleDataManager::IfEmbattleCameraState() const {
    BATTLE_UNBUILT();
    return false;
}

void BattleDataManager::PostBattleStateEvent(QVBattleStateMachineBase::E_TRANSITIONEVT /*evt*/) {
    BATTLE_UNBUILT();
}

bool BattleDataManager::ReconnectDataFlag() const {
    BATTLE_UNBUILT();
    return false;
}

Ref<QVOperationData> BattleDataManager::OperationData() const {
    return mOpData;
}

Ref<QVBattleOpSMBase> BattleDataManager::CurrentOperationSM() const {
    if (mCurOpSmIndex < 0 || mCurOpSmIndex >= static_cast<int32_t>(mListOpSM.size())) return nullptr;
    return mListOpSM[mCurOpSmIndex];
}

RoutineHandle BattleDataManager::OperationSMSwitchCo() const {
    return operationSMSwitchCo;
}

void BattleDataManager::SetOperationSMSwitchCo(RoutineHandle value) {
    operationSMSwitchCo = value;
}

void BattleDataManager::InitOperationSM() {
    BATTLE_UNBUILT();
}

void BattleDataManager::UnInitOperationSM() {
    BATTLE_UNBUILT();
}

RoutineHandle BattleDataManager::StartOperationSM(QVBattleOpSMBase::E_MACHINETYPE /*targetType*/) {
    BATTLE_UNBUILT();
    return {};
}

Routine BattleDataManager::CoStartSwitchOp() {
    BATTLE_UNBUILT();
    co_return;
}

int32_t BattleDataManager::GetNextOpIndex() const {
    if (mListOpSM.empty()) return mCurOpSmIndex + 1;
    return (mCurOpSmIndex + 1) % static_cast<int32_t>(mListOpSM.size());
}

void BattleDataManager::UpdateCurrentOperationSM(float /*fDelta*/) {
    BATTLE_UNBUILT();
}

void BattleDataManager::StartBattleStartTimeOut() {
    BATTLE_UNBUILT();
}

Routine BattleDataManager::DoBattleStartTimeOut(float /*timeOut*/) {
    BATTLE_UNBUILT();
    co_return;
}

void BattleDataManager::StopBattleStartTimeOutHandler(EventBattleStepStart& /*evt*/) {
    BATTLE_UNBUILT();
}

bool BattleDataManager::RequestEnterPVEStage(int32_t /*chapterId*/, int32_t /*sectionID*/, int32_t /*stageId*/,
                                             int32_t /*deckId*/, int32_t /*heroId*/) {
    BATTLE_UNBUILT();
    return false;
}

bool BattleDataManager::RequestEnterInfiStage(int32_t /*infiEnemyId*/) {
    BATTLE_UNBUILT();
    return false;
}

bool BattleDataManager::RequestEnterTestStage(std::string /*tag1*/, std::string /*tag2*/) {
    BATTLE_UNBUILT();
    return false;
}

bool BattleDataManager::RequestEnterPlayRecordState(Ref<Protocol::BattleRecord> /*br*/, int32_t /*index*/) {
    BATTLE_UNBUILT();
    return false;
}

bool BattleDataManager::RequestEnterRecordStage(std::string /*tag1*/) {
    BATTLE_UNBUILT();
    return false;
}

bool BattleDataManager::HandleLastBattleWhenEnter(std::string /*battleToken*/, std::string /*roomToken*/,
                                                  BattleType /*battleType*/, int32_t /*battleResult*/) {
    BATTLE_UNBUILT();
    return false;
}

void BattleDataManager::RequestSurrender() {
    BATTLE_UNBUILT();
}

int32_t BattleDataManager::LastResult() const {
    return lastResult;
}

void BattleDataManager::SetLastResult(int32_t value) {
    lastResult = value;
}

BattleType BattleDataManager::LastType() const {
    return lastType;
}

void BattleDataManager::SetLastType(BattleType value) {
    lastType = value;
}

void BattleDataManager::ClearLastBattleResult() {
    lastResult = 0;
    lastType = BattleType::None;
}

std::string BattleDataManager::MatchWaitingToken() const {
    return matchWaitingToken;
}

void BattleDataManager::SetMatchWaitingToken(std::string value) {
    matchWaitingToken = std::move(value);
}

int32_t BattleDataManager::BattleInfoIndex() const {
    return battleInfoIndex;
}

void BattleDataManager::SetBattleInfoIndex(int32_t value) {
    battleInfoIndex = value;
}

void BattleDataManager::SetGameSpeed(float /*speed*/) {
    BATTLE_UNBUILT();
}

void BattleDataManager::SetGamePlayableSpeed(float /*val*/) {
    BATTLE_UNBUILT();
}

void BattleDataManager::UpdateSpeed() {
    BATTLE_UNBUILT();
}

float BattleDataManager::GamePlayableSpeed() const {
    return playableSpeed;
}

bool BattleDataManager::IsGameSpeedUp() const {
    return gameSpeed == GlobalDataDefine::BATTLE_SPEEDUP_SPEED;
}

void BattleDataManager::RegisterZRCard(uint32_t /*EntityId*/, Ref<BattleUnitDataModel> /*dataModel*/) {
    BATTLE_UNBUILT();
}

void BattleDataManager::ReplaceZRCard(uint32_t /*EntityId*/, Ref<BattleUnitDataModel> /*dataModel*/) {
    BATTLE_UNBUILT();
}

void BattleDataManager::UnRegisterZRCard(uint32_t /*EntityId*/) {
    BATTLE_UNBUILT();
}

Ref<BattleUnitDataModel> BattleDataManager::QueryCardDataModel(uint32_t /*entityId*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

Ref<ZRCard> BattleDataManager::GetZRCard(uint32_t /*entityId*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

void BattleDataManager::AddHP(uint32_t /*EntityId*/, float /*value*/) {
    BATTLE_UNBUILT();
}

void BattleDataManager::SubHP(uint32_t /*EntityId*/, float /*value*/) {
    BATTLE_UNBUILT();
}

void BattleDataManager::ChangeBuff(uint32_t /*EntityId*/, BattleActionAbilities& /*ability*/,
                                   EventBattleChangeBuff::E_CHANGETYPE /*buffChangeType*/,
                                   BattlePosPointer /*battlePosPointer*/) {
    BATTLE_UNBUILT();
}

uint32_t BattleDataManager::GetEntityIDBySid(int32_t /*sid*/) {
    BATTLE_UNBUILT();
    return 0;
}

void BattleDataManager::RegisterZRCardByCardUID(int32_t /*CardUID*/, Ref<ZRCard> /*zrCard*/) {
    BATTLE_UNBUILT();
}

Ref<ZRCard> BattleDataManager::GetZRCardByCardUID(int32_t /*CardUID*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

bool BattleDataManager::hasTargetAbility(uint32_t /*entityId*/, Table::PassiveEffectType /*type*/) {
    BATTLE_UNBUILT();
    return false;
}

bool BattleDataManager::IsPenetrate(uint32_t /*entityId*/) {
    BATTLE_UNBUILT();
    return false;
}

bool BattleDataManager::IsSweep(uint32_t /*entityId*/) {
    BATTLE_UNBUILT();
    return false;
}

bool BattleDataManager::IsFlyUnit(uint32_t /*entityId*/) {
    BATTLE_UNBUILT();
    return false;
}

bool BattleDataManager::CanAttack(uint32_t /*entityId*/) {
    BATTLE_UNBUILT();
    return false;
}

int32_t BattleDataManager::BATTLE_MAXCAMP() {
    return GlobalDataDefine::BATTLE_MAX_CAMP;
}

int32_t BattleDataManager::MAX_ROW() {
    return GlobalDataDefine::BATTLE_MAX_ROW;
}

int32_t BattleDataManager::MAX_COL() {
    return GlobalDataDefine::BATTLE_MAX_COL;
}

int32_t BattleDataManager::BATTLE_MAXUNITNODE() {
    return MAX_COL() * MAX_ROW();
}

bool BattleDataManager::IsNormalUnitIndex(int32_t index) {
    return index >= 0 && index < BATTLE_MAXUNITNODE();
}

bool BattleDataManager::IsHeroIndex(int32_t index) {
    return index == Ins()->HERO_NODE_INDEX;
}

bool BattleDataManager::IsHeroSkillIndex(int32_t index) {
    return index == Ins()->HERO_SKILL_NODE_INDEX;
}

bool BattleDataManager::IsHeroOrHeroSkillIndex(int32_t index) {
    return IsHeroIndex(index) || IsHeroSkillIndex(index);
}

bool BattleDataManager::IsBossIndex(int32_t index) {
    return index == Ins()->GIANT_NODE_INDEX;
}

bool BattleDataManager::IsTotalUnitIndex(int32_t index) {
    return IsNormalUnitIndex(index) || IsBossIndex(index);
}

bool BattleDataManager::IsPlayerSide(int32_t side) {
    return side == GlobalDataDefine::BATTLECAMP_ME();
}

bool BattleDataManager::IsAlly(int32_t side) {
    return side == GlobalDataDefine::BATTLECAMP_ME() || side == GlobalDataDefine::BATTLECAMP_ALLY();
}

int32_t BattleDataManager::GetOpponentSide(int32_t side) const {
    if (side == GlobalDataDefine::BATTLECAMP_ME()) return GlobalDataDefine::BATTLECAMP_ENEMY();
    if (side == GlobalDataDefine::BATTLECAMP_ENEMY()) return GlobalDataDefine::BATTLECAMP_ME();
    return GlobalDataDefine::BATTLE_CAMP_INVALID;
}

bool BattleDataManager::CheckHasBoss(int32_t /*side*/) {
    BATTLE_UNBUILT();
    return false;
}

bool BattleDataManager::CheckHasHero(int32_t /*side*/) {
    BATTLE_UNBUILT();
    return false;
}

int32_t BattleDataManager::GetBossSide() {
    BATTLE_UNBUILT();
    return 0;
}

bool BattleDataManager::IsHeroCardWithFormation(BattlePosPointer& /*pointer*/) {
    BATTLE_UNBUILT();
    return false;
}

int32_t BattleDataManager::MyRealSide() const {
    return myRealdSide;
}

void BattleDataManager::SetMyRealSide(int32_t value) {
    myRealdSide = value;
}

void BattleDataManager::InitMyRealSide(int32_t mySide) {
    myRealdSide = mySide;
}

int32_t BattleDataManager::MyEnemyRealSide() const {
    return myRealdSide != 1 ? GlobalDataDefine::BATTLECAMP_ME() : GlobalDataDefine::BATTLECAMP_ENEMY();
}

void BattleDataManager::initHeroSkillCardData() {
    BATTLE_UNBUILT();
}

void BattleDataManager::unInitHeroSkillCardData() {
    BATTLE_UNBUILT();
}

bool BattleDataManager::IsHeroSkillCard(int32_t cardTypeId) const {
    return mDictCard2SkillId.contains(cardTypeId);
}

int32_t BattleDataManager::GetHeroSkillIdBySkillCardId(int32_t cardTypeId) const {
    auto found = mDictCard2SkillId.find(cardTypeId);
    return found == mDictCard2SkillId.end() ? GlobalDataDefine::INVALID_INT : found->second;
}

bool BattleDataManager::IsHeroSkilId(int32_t skillId) const {
    return mHashCutinSkillId.contains(skillId);
}

void BattleDataManager::CacheCutinBuilder(std::string /*path*/, Ref<SpellEffectBuilder> /*builder*/) {
    BATTLE_UNBUILT();
}

void BattleDataManager::CacheCutinSceneNode(std::string /*path*/, Ref<SceneObject> /*cutinBlueprint*/) {
    BATTLE_UNBUILT();
}

bool BattleDataManager::IfContaisCutinBuilder(const std::string& path) const {
    return mCutinCachedBuilder.contains(path);
}

bool BattleDataManager::IfContaisCutinSceneNode(const std::string& path) const {
    return mCutinCachedSceneNode.contains(path);
}

Ref<SceneObject> BattleDataManager::GetCutinSceneNode(const std::string& path) const {
    auto found = mCutinCachedSceneNode.find(path);
    return found == mCutinCachedSceneNode.end() ? nullptr : found->second;
}

void BattleDataManager::ReleaseAllCutinInfo() {
    BATTLE_UNBUILT();
}

Ref<HitEffectInfo> BattleDataManager::GlobalHitEfxInfo() const {
    BATTLE_UNBUILT();
    return nullptr;
}

Ref<Object> BattleDataManager::GlobalHitSoundConfig() const {
    BATTLE_UNBUILT();
    return nullptr;
}

Ref<ActionSequence> BattleDataManager::GetGlobalActionSequence(ActionSeqBuilder::E_SEQTAG /*state*/) const {
    BATTLE_UNBUILT();
    return nullptr;
}

float BattleDataManager::GetGlobalSeqTagSpeedScale(ActionSeqBuilder::E_SEQTAG /*tag*/) const {
    BATTLE_UNBUILT();
    return 0;
}

bool BattleDataManager::IfNeedPlayCastSeq(Table::ActiveEffect /*activeType*/) const {
    BATTLE_UNBUILT();
    return false;
}

float BattleDataManager::GetHeroDieTimeScale() const {
    BATTLE_UNBUILT();
    return 0;
}

float BattleDataManager::GetHeroDieLasting() const {
    BATTLE_UNBUILT();
    return 0;
}

float BattleDataManager::GetBattleHandCardTweenTime() const {
    BATTLE_UNBUILT();
    return 0;
}

float BattleDataManager::GetBattleHandCardFlybackTime() const {
    BATTLE_UNBUILT();
    return 0;
}

void BattleDataManager::PlayGlobalInteractionAudio(int32_t /*type*/) {
    BATTLE_UNBUILT();
}

Ref<SpellSelectionBuilder> BattleDataManager::SpellSectionBD() const {
    return spellSectionBD;
}

void BattleDataManager::SetSpellSectionBD(Ref<SpellSelectionBuilder> value) {
    spellSectionBD = std::move(value);
}

Ref<Entity> BattleDataManager::GetOrCreateSelectionEntity(uint32_t /*hostId*/, uint32_t /*rootHostId*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

bool BattleDataManager::PreferCache(const std::string& path) const {
    if (path.empty()) return false;
    if (path == GlobalDataDefine::BATTLE_PLACEHOLDER_ASSETNAME) return true;
    if (!resCacheInfo) return false;
    return std::ranges::find(resCacheInfo->cacheList, path) != resCacheInfo->cacheList.end();
}

bool BattleDataManager::CheckIsFixedSkillGroup(int32_t groupId) const {
    if (!fixedSkillGroupInfo) return false;
    return std::ranges::find(fixedSkillGroupInfo->idList, groupId) != fixedSkillGroupInfo->idList.end();
}

Ref<SceneObject> BattleDataManager::scaleNode() {
    BATTLE_UNBUILT();
    return nullptr;
}

Ref<Battle::BattleFullField> BattleDataManager::BattleFullField() const {
    return battleFullField;
}

Ref<GlobalBuilder> BattleDataManager::globalBuilder() const {
    return globalBuilder_;
}

void BattleDataManager::onEntityChangeLayer(EventCardChangeFlyLayer& /*evt*/) {
    BATTLE_UNBUILT();
}

Ref<SceneObject>& BattleDataManager::_nd() {
    static constinit engine::Resettable<Ref<SceneObject>> node{engine::ResetStage::Game};
    return *node;
}

}  // namespace QVClient::Battle
