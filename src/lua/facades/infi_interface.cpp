/*
 * Connects the tower scripts to the host services for procedure, stages, events, camp, character,
 * assets and map effects. Most calls go straight to one service, looked up anew each time, so the
 * state that a setter writes and a getter reads lives in the services. The event choice is the
 * exception: it joins several services and picks one of three ways onward. Both ways into a tower
 * fight pass through one guard.
 */
#include "lua/facades/infi_interface.h"

#include "battle/model/battle_data_manager.h"
#include "core/app/zr_root.h"
#include "core/runtime/framework/game_event_system.h"
#include "lua/qv_lua_manager.h"
#include "tables/rows/interface.h"
#include "tower/infi_asset_service.h"
#include "tower/infi_camp_service.h"
#include "tower/infi_char_service.h"
#include "tower/infi_event_service.h"
#include "tower/infi_map_show_service.h"
#include "tower/infi_stage_service.h"

namespace QVClient::LuaInterface {
namespace {

using ZR::E_INFIPROCEDURE;

Ref<ZR::InfiProcedureService> Procedure() {
    return ZR::InfiProcedureService::Instance();
}

Ref<ZR::InfiStageService> Stages() {
    return ZR::InfiStageService::Instance();
}

Ref<ZR::InfiEventService> Events() {
    return ZR::InfiEventService::Instance();
}

/// Enters the tower fight unless a battle is already being set up.
void EnterInfiFight(int32_t enemyID) {
    const Ref<Battle::BattleDataManager> battle = Battle::BattleDataManager::Ins();
    // An existing sync agent turns the call into a silent no-op, so a repeated request cannot
    // start a second battle setup. The caller is not told which case occurred.
    if (!battle->SyncAgent()) battle->RequestEnterInfiStage(enemyID);
}

}  // namespace

ZR::E_INFIPROCEDURE InfiInterface::GetCurProcedure() {
    return Procedure()->CurProcedure();
}

bool InfiInterface::IsInBattleFinish() {
    return Procedure()->CurProcedure() == E_INFIPROCEDURE::BATTLE_RESULT;
}

int32_t InfiInterface::GetInfiCurrentHP() {
    return ZR::InfiCharService::Instance()->CurHP();
}

int32_t InfiInterface::GetInfiMaxHp() {
    return ZR::InfiCharService::Instance()->MaxHP();
}

int32_t InfiInterface::GetInfiCurrency() {
    return ZR::InfiAssetService::Instance()->Silver();
}

bool InfiInterface::InfiIsGuideRound() {
    return Procedure()->IsGuideRound();
}

bool InfiInterface::InfiEnterTreasureFromMap() {
    return Procedure()->EnterTreasureFromMap();
}

ZR::InfiProcedureService::TreasureOpenType InfiInterface::GetTreasureEnterTypeFromEvent() {
    return Procedure()->CurTreasureOpenType();
}

int32_t InfiInterface::GetEventRecordTreasureID() {
    return Procedure()->GetEventRecordTreasureID();
}

bool InfiInterface::IsInfiRoundOver() {
    return Procedure()->InfiRoundOver();
}

int32_t InfiInterface::GetInfiRound() {
    return Procedure()->PlayRound;
}

bool InfiInterface::GetIsInInfiBattle() {
    return Procedure()->IsInInfiBattle;
}

bool InfiInterface::IsEnterMap() {
    return Procedure()->IsEnterMap();
}

bool InfiInterface::IfInfiTotalWin() {
    return Stages()->IfInfiTotalWin();
}

bool InfiInterface::StageIsInBattle() {
    return Stages()->IsInBattle();
}

int32_t InfiInterface::GetInfiCurFloor() {
    return Stages()->CurFloor();
}

bool InfiInterface::GetCurLevelAvailable() {
    return Stages()->CurLevelAvailable();
}

int32_t InfiInterface::GetCurLevelId() {
    return Stages()->GetCurLevelId();
}

int32_t InfiInterface::GetInfiCardRemoveCount() {
    return ZR::InfiCampService::Instance()->CurRemoveCnt;
}

std::string InfiInterface::GetInfiOSD() {
    const Ref<ZR::InfiProcedureService> procedure = Procedure();
    // The queue is checked first, so polling with nothing waiting never reaches GetOSDMsg. Each
    // call yields one notice: with two waiting, a script needs two calls to get both, and a third
    // returns the empty text if none was added meanwhile.
    return procedure->QueryMsg().empty() ? std::string() : procedure->GetOSDMsg();
}

void InfiInterface::OpenInfiEntry() {
    Procedure()->OpenInfiEntry();
}

void InfiInterface::RefreshProcedure() {
    Procedure()->UIMSGRefreshProc(Table::LoadingType::None);
}

void InfiInterface::SetCurProcedure(ZR::E_INFIPROCEDURE type) {
    Procedure()->SetCurProcedure(type);
}

bool InfiInterface::SyncProcedureStateFromNet(Protocol::EInfiState state) {
    return Procedure()->SyncProcedureStateFromNet(state);
}

void InfiInterface::SetTreasureEnterType(ZR::InfiProcedureService::TreasureOpenType type) {
    Procedure()->SetCurTreasureOpenType(type);
}

void InfiInterface::ResetTreasureViewData() {
    Procedure()->ResetTreasureViewData();
}

void InfiInterface::SetInfiRoundOver(bool isOver) {
    const Ref<ZR::InfiProcedureService> procedure = Procedure();
    procedure->SetInfiRoundOver(isOver);
    // False changes just the flag. The resets below belong to the end of a round and would
    // otherwise throw away the state of a running one.
    if (!isOver) return;
    procedure->SetCurProcedure(E_INFIPROCEDURE::ENTRY);
    procedure->SetIsPlayEnterAvg(false);
    // -1 stands for no selected option, since 0 is a possible index.
    Events()->SetCurSelectedIndex(-1);
}

void InfiInterface::SetPlayRound(int32_t round) {
    Procedure()->PlayRound = round;
}

void InfiInterface::SetIsInInfiBattle(bool inBattle) {
    Procedure()->IsInInfiBattle = inBattle;
}

void InfiInterface::SyncLuaAvailableHeroList(binding::LuaTable tab) {
    Procedure()->SyncLuaAvailableHeroList(std::move(tab));
}

void InfiInterface::SyncLuaAvailableClassList(binding::LuaTable tab) {
    Procedure()->SyncLuaAvailableClassList(std::move(tab));
}

void InfiInterface::SyncInfiAssetsNoticeFromLuaTabel(binding::LuaTable tab, bool isCost) {
    Procedure()->SyncInfiAssetsNoticeFromLuaTabel(std::move(tab), isCost);
}

void InfiInterface::SyncBattleSourceFromLua(int32_t type, int32_t enemyID, int32_t param) {
    Procedure()->ParserBattleSourceFromLua(type, enemyID, param);
}

void InfiInterface::ParserEventInfoFromLua(binding::LuaTable tab) {
    Events()->SyncFromLuaNet(std::move(tab));
}

void InfiInterface::ParserCampInfoFromLua(int32_t delCardCount, bool canRecover) {
    const Ref<ZR::InfiCampService> camp = ZR::InfiCampService::Instance();
    // Both camp values are replaced together here, whereas SetCardRemoveCount changes the counter
    // alone and leaves the recover permission as it was.
    camp->CurRemoveCnt = delCardCount;
    camp->RecoverItemPermission = canRecover;
}

void InfiInterface::SetCardRemoveCount(int32_t count) {
    ZR::InfiCampService::Instance()->CurRemoveCnt = count;
}

// Tries the outcomes in a fixed order: a battle first, then a story, then the plain result. An
// option that has both a battle and a story therefore starts the battle, and the story branch is
// not reached.
void InfiInterface::UpdateInfiEventSelIndexByLuaNet(int32_t index) {
    const Ref<ZR::InfiEventService> events = Events();
    // The index is stored before the Lua event fires, so that handlers which ask for the selection
    // find the new one.
    events->SetCurSelectedIndex(index);
    QVLuaManager::FireEventToLua("Infi_EventSelected");
    if (events->CheckEnterBattle(index)) {
        EnterInfiFight(events->GetEventEnemyIDByIndex(index));
        // The event panel closes whether or not the guard let the fight request through.
        QVLuaManager::CloseLuaUI("UIPanelInfiEvent", false);
        return;
    }
    const Ref<ZR::InfiProcedureService> procedure = Procedure();
    if (events->HasAvg(index)) {
        // The state must be set before the refresh, because the refresh shows the screen of
        // whatever state is current.
        procedure->SetCurProcedure(E_INFIPROCEDURE::EVENT);
        procedure->UIMSGRefreshProc(Table::LoadingType::None);
        return;
    }
    QVLuaManager::CloseLuaUI("UIPanelInfiMap", false);
    // The message object belongs to the procedure service and is reused for each selection. Both
    // fields are filled before posting, or listeners would see the values left from an earlier
    // use.
    procedure->SelProcUIEvt->type = ZR::ZRGE_InfiSelMSG::MSGTYPE::SEL_EVT;
    procedure->SelProcUIEvt->selectEvt = index;
    ZR::ZRRoot::Instance()->gameEventSystem->PostMessage(procedure->SelProcUIEvt);
}

void InfiInterface::InfiProcessSelStage(int32_t index) {
    Stages()->ProcessSelStage(index);
}

void InfiInterface::RequestEnterInfiStage(int32_t enemyID) {
    // Shares the guard with the event path, so a fight asked for by a script and one started by an
    // event option cannot both be set up.
    EnterInfiFight(enemyID);
}

void InfiInterface::SendNetTakeChest(int32_t offSlot) {
    Procedure()->SendNetTakeChest(offSlot);
}

void InfiInterface::DoTreasureActionFromEvent(int32_t onID, int32_t offSlot, bool isGiveUp) {
    Procedure()->DoTreasureActionFromEvent(onID, offSlot, isGiveUp);
}

void InfiInterface::RemoveTreasure(int32_t index) {
    Procedure()->RemoveTreasure(index);
}

void InfiInterface::SendNetExitStage() {
    Procedure()->SendNetExitStage();
}

void InfiInterface::PlayFirstPassedAvg(binding::LuaFunction cb, bool isLobby) {
    Procedure()->PlayFirstPassedAvg(std::move(cb), isLobby);
}

bool InfiInterface::TryPlayAVG(int32_t type, binding::LuaFunction cb) {
    // The delegate holds its own copy of the callback, which keeps the Lua function reachable
    // until the dialogue ends. The test inside lets a script pass no function at all.
    const Delegate<void()> onEnd([cb] {
        if (cb) cb.Call();
    });
    // The cast does not check the range: the script's number reaches the service as it is, and the
    // service's answer tells whether a story started.
    return Procedure()->TryPlayDialog(static_cast<ZR::InfiProcedureService::E_DIALOG>(type), onEnd);
}

void InfiInterface::PlayInfiHpAdd() {
    // This only queues the effect, so the call returns without waiting for it to play.
    ZR::InfiMapShowService::Instance()->PushEFXTask(ZR::InfiMapShowService::E_EFXTYPE::HPBAR);
}

}  // namespace QVClient::LuaInterface
