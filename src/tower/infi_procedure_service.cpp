#include "tower/infi_procedure_service.h"

#include "core/log/unbuilt.h"

namespace ZR {

void InfiProcedureService::BattleCompleteInfo::MarkInvalid() {
    valid = false;
    silver = -1;
    cards = nullptr;
    items = nullptr;
}

InfiProcedureService::InfiProcedureService()
    : MainUIEvt(Make<ZRGE_InfiUIMSG>()),
      SelProcUIEvt(Make<ZRGE_InfiSelMSG>()),
      AvailableClassIdList(Make<List<int32_t>>()),
      AvailableHeroIdList(Make<List<int32_t>>()),
      treasureViewData(Make<TreasureViewFromEvent>()) {}

E_INFIPROCEDURE InfiProcedureService::CurProcedure() const {
    return curProcedure;
}

void InfiProcedureService::SetCurProcedure(E_INFIPROCEDURE value) {
    UNBUILT();
    curProcedure = value;
}

bool InfiProcedureService::SyncProcedureStateFromNet(Protocol::EInfiState) {
    UNBUILT();
    (void)stateMap;
    return false;
}

void InfiProcedureService::UIMSGRefreshProc(Table::LoadingType) {
    UNBUILT();
}

bool InfiProcedureService::IsGuideRound() const {
    return PlayRound == 1;
}

bool InfiProcedureService::InfiBattleFlag() const {
    UNBUILT();
    return false;
}

void InfiProcedureService::OpenInfiEntry() {
    UNBUILT();
}

void InfiProcedureService::ShowResultPanel() {
    UNBUILT();
}

bool InfiProcedureService::IsEnterMap() const {
    return isEnterMap;
}

void InfiProcedureService::SetIsEnterMap(bool value) {
    isEnterMap = value;
}

bool InfiProcedureService::IsPlayEnterAvg() const {
    return isPlayEnterAvg;
}

void InfiProcedureService::SetIsPlayEnterAvg(bool value) {
    isPlayEnterAvg = value;
}

bool InfiProcedureService::InfiRoundOver() const {
    return infiRoundOver;
}

void InfiProcedureService::SetInfiRoundOver(bool value) {
    infiRoundOver = value;
}

void InfiProcedureService::UIMSGOpenTreasureView() {
    UNBUILT();
}

void InfiProcedureService::UIMSGRefreshShop(int32_t) {
    UNBUILT();
}

void InfiProcedureService::UIMSGTreasureDragEnd(int32_t, engine::Vec3) {
    UNBUILT();
}

void InfiProcedureService::UIMSGTreasureReplaced() {
    UNBUILT();
}

void InfiProcedureService::UIMSGPopPreview(int32_t) {
    UNBUILT();
}

void InfiProcedureService::UIMSGClosePreview() {
    UNBUILT();
}

void InfiProcedureService::UIMSGUpgradeCard(int32_t) {
    UNBUILT();
}

bool InfiProcedureService::SendProtection() {
    UNBUILT();
    (void)mLastSendTime;
    (void)mSendLockTime;
    return false;
}

void InfiProcedureService::SendNetSelClass(int32_t) {
    UNBUILT();
}

void InfiProcedureService::SendNetSelStage(int32_t) {
    UNBUILT();
}

void InfiProcedureService::SendNetExitStage() {
    UNBUILT();
}

void InfiProcedureService::SendNetSelEvtWithPreOp(Ref<InfiEventService::InfiEvtOptData>) {
    UNBUILT();
}

bool InfiProcedureService::TryPlayBattleAvg(Delegate<void()>, int32_t, bool) {
    UNBUILT();
    return true;
}

void InfiProcedureService::DoTreasureActionFromEvent(int32_t, int32_t, bool) {
    UNBUILT();
}

void InfiProcedureService::SendNetTakeChest(int32_t) {
    UNBUILT();
}

void InfiProcedureService::RemoveTreasure(int32_t) {
    UNBUILT();
}

void InfiProcedureService::RecordTreasureViewData(TreasureOpenType type, int32_t order, int32_t index, int32_t id) {
    treasureViewData->type = type;
    treasureViewData->treasureID = id;
    treasureViewData->order = order;
    treasureViewData->index = index;
}

int32_t InfiProcedureService::GetEventRecordTreasureID() const {
    return treasureViewData->treasureID;
}

InfiProcedureService::TreasureOpenType InfiProcedureService::CurTreasureOpenType() const {
    return treasureViewData->type;
}

void InfiProcedureService::SetCurTreasureOpenType(TreasureOpenType value) {
    treasureViewData->type = value;
}

void InfiProcedureService::ResetTreasureViewData() {
    RecordTreasureViewData(TreasureOpenType::Normal, -1, -1, 0);
}

bool InfiProcedureService::EnterTreasureFromMap() const {
    return treasureViewData->type == TreasureOpenType::From_MapChest;
}

void InfiProcedureService::SyncLuaAvailableHeroList(binding::LuaTable) {
    UNBUILT();
}

void InfiProcedureService::SyncLuaAvailableClassList(binding::LuaTable) {
    UNBUILT();
}

void InfiProcedureService::PushOSDMsg(std::string) {
    UNBUILT();
}

std::string InfiProcedureService::QueryMsg() const {
    UNBUILT();
    return {};
}

std::string InfiProcedureService::GetOSDMsg() {
    UNBUILT();
    return {};
}

void InfiProcedureService::ClearAllMsg() {
    m_osdMsg.clear();
}

void InfiProcedureService::SyncInfiAssetsNotice(Ref<List<Ref<Protocol::InfiAssets>>>,
                                                Ref<List<Ref<Protocol::InfiAssets>>>, bool) {
    UNBUILT();
}

void InfiProcedureService::SyncInfiAssetsNoticeFromLuaTabel(binding::LuaTable, bool) {
    UNBUILT();
}

int32_t InfiProcedureService::GetDialogIdByType(E_DIALOG) const {
    UNBUILT();
    return -1;
}

bool InfiProcedureService::TryPlayDialog(E_DIALOG, Delegate<void()>) {
    UNBUILT();
    return false;
}

void InfiProcedureService::PlayFirstPassedAvg(binding::LuaFunction, bool) {
    UNBUILT();
}

void InfiProcedureService::ParserBattleSourceFromNet(Ref<Protocol::InfiBattleSource>) {
    UNBUILT();
}

void InfiProcedureService::ParserBattleSourceFromLua(int32_t, int32_t, int32_t) {
    UNBUILT();
}

std::string InfiProcedureService::GetEnemyName(int32_t) const {
    UNBUILT();
    return {};
}

Ref<Table::VSTalkDefine> InfiProcedureService::GetMobOpenTalkId(int32_t) const {
    UNBUILT();
    return nullptr;
}

Ref<Table::VSTalkDefine> InfiProcedureService::GetPlayerOpenTalkId(int32_t) const {
    UNBUILT();
    return nullptr;
}

void InfiProcedureService::_postUIEvt(ZRGE_InfiUIMSG::MSGTYPE) {
    UNBUILT();
}

bool InfiProcedureService::CheckAvg(Ref<InfiEventService::InfiEvtOptData>, Delegate<void()>) {
    UNBUILT();
    return false;
}

void InfiProcedureService::SendSelectEvent(Ref<InfiEventService::InfiEvtOptData>) {
    UNBUILT();
}

Ref<List<int32_t>> InfiProcedureService::GetListIntFromLuaTable(binding::LuaTable) {
    UNBUILT();
    return Make<List<int32_t>>();
}

void InfiProcedureService::setInfiAssetStr(Ref<List<Ref<Protocol::InfiAssets>>>, bool) {
    UNBUILT();
}

std::string InfiProcedureService::formatCardStr(int32_t, bool) const {
    UNBUILT();
    return {};
}

std::string InfiProcedureService::formatSilverStr(int32_t, bool) const {
    UNBUILT();
    return {};
}

std::string InfiProcedureService::formatTreasureStr(int32_t, bool) const {
    UNBUILT();
    return {};
}

void InfiProcedureService::PassedAvgOver() {
    UNBUILT();
}

}  // namespace ZR
