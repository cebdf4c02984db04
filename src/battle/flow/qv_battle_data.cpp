#include "battle/flow/qv_battle_data.h"

#include "battle/flow/client_action.h"
#include "battle/flow/qv_battle_round.h"
#include "battle/model/unbuilt.h"

namespace QVClient::Battle {

const std::map<Protocol::BattleReconnectionResponse::StepType, int32_t> QVBattleData::mDictReLoginState = {
    {Protocol::BattleReconnectionResponse::StepType::BEFORE_CHANGE_CARD, 12},
    {Protocol::BattleReconnectionResponse::StepType::AFTER_CHANGE_CARD, 12},
    {Protocol::BattleReconnectionResponse::StepType::BEFORE_DEPLOYMENT, 13},
    {Protocol::BattleReconnectionResponse::StepType::AFTER_DEPLOYMENT, 13},
    {Protocol::BattleReconnectionResponse::StepType::SHOW, 14},
    {Protocol::BattleReconnectionResponse::StepType::END, 15},
};

void QVBattleData::SaveBattleTokenInfo(std::string token, std::string roomToken, QVClient::BattleType type,
                                       bool relogin) {
    battleToken = std::move(token);
    battleRoomToken = std::move(roomToken);
    battleType = type;
    ifRelogin = relogin;
}

void QVBattleData::SaveBattleEnemyIDByNet(int32_t eid) {
    enemyID = eid;
}

void QVBattleData::SaveBattleProtoSyncType(BattleDataManager::E_PROTOSYNCTYPE syncType) {
    battleSyncType = syncType;
}

bool QVBattleData::NeedReLoginTransition() const {
    return reLoginTransition != FSMDefine::INIT_EVT_ID;
}

Ref<BattlePlayerData> QVBattleData::GetBattlePlayerDataByCamp(int32_t) const {
    BATTLE_UNBUILT();
    return nullptr;
}

Ref<BattlePlayerData> QVBattleData::GetBattlePlayerByIndex(int32_t) const {
    BATTLE_UNBUILT();
    return nullptr;
}

Ref<BattlePlayerData> QVBattleData::MySelf() const {
    BATTLE_UNBUILT();
    return nullptr;
}

Ref<BattlePlayerData> QVBattleData::Opponent() const {
    BATTLE_UNBUILT();
    return nullptr;
}

int32_t QVBattleData::PlayerCount() const {
    return static_cast<int32_t>(mListPlayerData->size());
}

std::vector<Ref<BattlePlayerData>> QVBattleData::ForEachBattlePlayerData() const {
    BATTLE_UNBUILT();
    return {};
}

void QVBattleData::SyncAllPlayerWhenBattleStart(Ref<List<Ref<Protocol::BattlerSimple>>>) {
    BATTLE_UNBUILT();
}

void QVBattleData::SyncAllPlayerWhenFightStart(Ref<List<Ref<Protocol::BattlerSimple>>>) {
    BATTLE_UNBUILT();
}

void QVBattleData::SyncAllPlayerWhenDeploymentStart(Ref<List<Ref<Protocol::BattlerSimple>>>) {
    BATTLE_UNBUILT();
}

void QVBattleData::SyncAllPlayerBaseWhenBattleStart(Ref<List<Ref<Protocol::BattlerInfoSimple>>>) {
    BATTLE_UNBUILT();
}

Ref<QVStartBattleRound> QVBattleData::StartRound() const {
    BATTLE_UNBUILT();
    return nullptr;
}

Ref<QVNormalBattleRound> QVBattleData::CurrentNormalRound() const {
    BATTLE_UNBUILT();
    return nullptr;
}

Ref<QVNormalBattleRound> QVBattleData::nextNormalRound() const {
    BATTLE_UNBUILT();
    return nullptr;
}

Ref<QVNormalBattleRound> QVBattleData::GetCurRound() {
    BATTLE_UNBUILT();
    return nullptr;
}

Ref<QVNormalBattleRound> QVBattleData::safeGetNormalRoundDataByServerRoundNum(int32_t) {
    BATTLE_UNBUILT();
    return nullptr;
}

int32_t QVBattleData::RoundNumber() const {
    BATTLE_UNBUILT();
    return 0;
}

void QVBattleData::GotoNextRound() {
    BATTLE_UNBUILT();
}

bool QVBattleData::RoundNotBegin() const {
    BATTLE_UNBUILT();
    return true;
}

bool QVBattleData::IsNextRoundValid() const {
    BATTLE_UNBUILT();
    return false;
}

bool QVBattleData::IsRoundEnd() const {
    BATTLE_UNBUILT();
    return false;
}

Ref<QVActionList> QVBattleData::GetActionListByType() const {
    BATTLE_UNBUILT();
    return nullptr;
}

void QVBattleData::GetNextActions(AttackType, ActionList) {
    BATTLE_UNBUILT();
}

void QVBattleData::GetSameBuilderGroupAction(int32_t, BattlePosPointer, AttackType, int32_t, bool, ActionList) {
    BATTLE_UNBUILT();
}

Ref<ClientAction> QVBattleData::GetNextDeadActionWithPointer(BattlePosPointer) const {
    BATTLE_UNBUILT();
    return nullptr;
}

bool QVBattleData::CheckEmergingActionUntilTargetType(AttackType, Delegate<bool(Ref<ClientAction>)>) const {
    BATTLE_UNBUILT();
    return false;
}

Ref<ClientAction> QVBattleData::GetNextAction() const {
    BATTLE_UNBUILT();
    return nullptr;
}

void QVBattleData::GetRemainActions(ActionList) const {
    BATTLE_UNBUILT();
}

void QVBattleData::CacheStartRoundActions(Ref<List<Ref<Protocol::Action>>>) {
    BATTLE_UNBUILT();
}

void QVBattleData::CacheStartRoundActActions(Ref<List<Ref<Protocol::Action>>>) {
    BATTLE_UNBUILT();
}

void QVBattleData::CacheNormalRoundDealActions(Ref<List<Ref<Protocol::Action>>>, int32_t) {
    BATTLE_UNBUILT();
}

void QVBattleData::CacheNormalRoundActActions(Ref<List<Ref<Protocol::Action>>>, int32_t) {
    BATTLE_UNBUILT();
}

void QVBattleData::AddPlayerAction(Ref<BattleDeploymentAction>) {
    BATTLE_UNBUILT();
}

Ref<BattleDeploymentAction> QVBattleData::GetLatesteAction() const {
    BATTLE_UNBUILT();
    return nullptr;
}

void QVBattleData::AddPlayerPushCardAction(BattlePosPointer, int32_t) {
    BATTLE_UNBUILT();
}

void QVBattleData::RemovePushCardAction(QVOperationData::CardPushInfo) {
    BATTLE_UNBUILT();
}

Ref<List<Ref<BattleDeploymentAction>>> QVBattleData::GetPlayerActions() const {
    BATTLE_UNBUILT();
    return nullptr;
}

bool QVBattleData::HasPlayerAction() const {
    BATTLE_UNBUILT();
    return false;
}

void QVBattleData::ClearPlayerActions() {
    BATTLE_UNBUILT();
}

void QVBattleData::SyncPlayerAction(Ref<List<Ref<Protocol::DeployActionSimple>>>) {
    BATTLE_UNBUILT();
}

Routine QVBattleData::WaitStartRoundActingLocalValid() {
    BATTLE_UNBUILT();
    co_return;
}

Routine QVBattleData::WaitStartRoundActingServerValid() {
    BATTLE_UNBUILT();
    co_return;
}

Routine QVBattleData::WaitNormalRoundDealValid() {
    BATTLE_UNBUILT();
    co_return;
}

Routine QVBattleData::WaitNormalRoundActingLocalValid() {
    BATTLE_UNBUILT();
    co_return;
}

Routine QVBattleData::WaitNormalRoundActingServerValid() {
    BATTLE_UNBUILT();
    co_return;
}

Routine QVBattleData::WaitNextNormalRoundValid() {
    BATTLE_UNBUILT();
    co_return;
}

Routine QVBattleData::WaitProcessBattleEndMsg() {
    BATTLE_UNBUILT();
    co_return;
}

bool QVBattleData::HasBattleResult() const {
    return battleResult != E_BATTLERESULT::None;
}

bool QVBattleData::IsBattleEnd() const {
    return HasBattleResult() && mCurrentNormalRndNum == syncEndRound;
}

void QVBattleData::SyncBattleResult(E_BATTLERESULT, int32_t) {
    BATTLE_UNBUILT();
}

void QVBattleData::Surrender() {
    BATTLE_UNBUILT();
}

bool QVBattleData::TryProcessBattleEndMsg() {
    BATTLE_UNBUILT();
    return false;
}

void QVBattleData::TryStartWaitResultCo() {
    BATTLE_UNBUILT();
}

Routine QVBattleData::WaitBattleResultMsgTimeout(float) {
    BATTLE_UNBUILT();
    co_return;
}

void QVBattleData::TryStopWaitResultCo() {
    BATTLE_UNBUILT();
}

void QVBattleData::SyncChangeCardTimeout(int32_t) {
    BATTLE_UNBUILT();
}

bool QVBattleData::SyncEmbattleTimeout(int32_t, int32_t, int32_t, bool) {
    BATTLE_UNBUILT();
    return false;
}

void QVBattleData::SyncFromReconnectData(Ref<Protocol::BattleReconnectionResponse>) {
    BATTLE_UNBUILT();
}

void QVBattleData::setDataWhenRelogin(Ref<Protocol::BattleReconnectionResponse>) {
    BATTLE_UNBUILT();
}

void QVBattleData::setDataWhenReconnect(Ref<Protocol::BattleReconnectionResponse>) {
    BATTLE_UNBUILT();
}

void QVBattleData::OnGetFromPool() {
    PooledObject::OnGetFromPool();
    BATTLE_UNBUILT();
}

void QVBattleData::OnReturnToPool() {
    BATTLE_UNBUILT();
    PooledObject::OnReturnToPool();
}

}  // namespace QVClient::Battle
