#include "lua/facades/infi_interface.h"

#include "core/log/unbuilt.h"

namespace QVClient::LuaInterface {

ZR::E_INFIPROCEDURE InfiInterface::GetCurProcedure() {
    UNBUILT();
    return {};
}

bool InfiInterface::IsInBattleFinish() {
    UNBUILT();
    return false;
}

int32_t InfiInterface::GetInfiCurrentHP() {
    UNBUILT();
    return 0;
}

int32_t InfiInterface::GetInfiMaxHp() {
    UNBUILT();
    return 0;
}

int32_t InfiInterface::GetInfiCurrency() {
    UNBUILT();
    return 0;
}

bool InfiInterface::InfiIsGuideRound() {
    UNBUILT();
    return false;
}

bool InfiInterface::InfiEnterTreasureFromMap() {
    UNBUILT();
    return false;
}

ZR::InfiProcedureService::TreasureOpenType InfiInterface::GetTreasureEnterTypeFromEvent() {
    UNBUILT();
    return {};
}

int32_t InfiInterface::GetEventRecordTreasureID() {
    UNBUILT();
    return 0;
}

bool InfiInterface::IsInfiRoundOver() {
    UNBUILT();
    return false;
}

int32_t InfiInterface::GetInfiRound() {
    UNBUILT();
    return 0;
}

bool InfiInterface::GetIsInInfiBattle() {
    UNBUILT();
    return false;
}

bool InfiInterface::IsEnterMap() {
    UNBUILT();
    return false;
}

bool InfiInterface::IfInfiTotalWin() {
    UNBUILT();
    return false;
}

bool InfiInterface::StageIsInBattle() {
    UNBUILT();
    return false;
}

int32_t InfiInterface::GetInfiCurFloor() {
    UNBUILT();
    return 0;
}

bool InfiInterface::GetCurLevelAvailable() {
    UNBUILT();
    return false;
}

int32_t InfiInterface::GetCurLevelId() {
    UNBUILT();
    return 0;
}

int32_t InfiInterface::GetInfiCardRemoveCount() {
    UNBUILT();
    return 0;
}

std::string InfiInterface::GetInfiOSD() {
    UNBUILT();
    return {};
}

void InfiInterface::OpenInfiEntry() {
    UNBUILT();
}

void InfiInterface::RefreshProcedure() {
    UNBUILT();
}

void InfiInterface::SetCurProcedure(ZR::E_INFIPROCEDURE) {
    UNBUILT();
}

bool InfiInterface::SyncProcedureStateFromNet(Protocol::EInfiState) {
    UNBUILT();
    return false;
}

void InfiInterface::SetTreasureEnterType(ZR::InfiProcedureService::TreasureOpenType) {
    UNBUILT();
}

void InfiInterface::ResetTreasureViewData() {
    UNBUILT();
}

void InfiInterface::SetInfiRoundOver(bool) {
    UNBUILT();
}

void InfiInterface::SetPlayRound(int32_t) {
    UNBUILT();
}

void InfiInterface::SetIsInInfiBattle(bool) {
    UNBUILT();
}

void InfiInterface::SyncLuaAvailableHeroList(binding::LuaTable) {
    UNBUILT();
}

void InfiInterface::SyncLuaAvailableClassList(binding::LuaTable) {
    UNBUILT();
}

void InfiInterface::SyncInfiAssetsNoticeFromLuaTabel(binding::LuaTable, bool) {
    UNBUILT();
}

void InfiInterface::SyncBattleSourceFromLua(int32_t, int32_t, int32_t) {
    UNBUILT();
}

void InfiInterface::ParserEventInfoFromLua(binding::LuaTable) {
    UNBUILT();
}

void InfiInterface::ParserCampInfoFromLua(int32_t, bool) {
    UNBUILT();
}

void InfiInterface::SetCardRemoveCount(int32_t) {
    UNBUILT();
}

void InfiInterface::UpdateInfiEventSelIndexByLuaNet(int32_t) {
    UNBUILT();
}

void InfiInterface::InfiProcessSelStage(int32_t) {
    UNBUILT();
}

void InfiInterface::RequestEnterInfiStage(int32_t) {
    UNBUILT();
}

void InfiInterface::SendNetTakeChest(int32_t) {
    UNBUILT();
}

void InfiInterface::DoTreasureActionFromEvent(int32_t, int32_t, bool) {
    UNBUILT();
}

void InfiInterface::RemoveTreasure(int32_t) {
    UNBUILT();
}

void InfiInterface::SendNetExitStage() {
    UNBUILT();
}

void InfiInterface::PlayFirstPassedAvg(binding::LuaFunction, bool) {
    UNBUILT();
}

bool InfiInterface::TryPlayAVG(int32_t, binding::LuaFunction) {
    UNBUILT();
    return false;
}

void InfiInterface::PlayInfiHpAdd() {
    UNBUILT();
}

}  // namespace QVClient::LuaInterface
