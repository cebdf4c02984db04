/*
 * Starts and ends the services of a battle as its phase is entered and left. A fresh battle goes
 * directly to `InitBattle`; one taken up after a new login first waits for the server, and may
 * then have to load another scene, before it gets there too. The waiting is done by listeners in
 * `evtScope` and by the routine held in `movingTo`, and `OnLeave` must be able to end both at any
 * point. `battleScope` and `tesselLogicRoot` belong to the running battle.
 */
#include "core/app/battle_game_phase.h"

#include "assets/qv_asset_mgr.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/hud/battle_api.h"
#include "battle/hud/battle_lifetime_events.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/global_data_define.h"
#include "core/app/scene_loading/scene_procedures.h"
#include "core/app/zr_root.h"
#include "core/log/qv_log.h"
#include "core/runtime/mem_obj_pool.h"
#include "core/runtime/timing_mgr.h"
#include "core/settings/zr_setting.h"
#include "engine/scene/asset_source.h"
#include "engine/scene/scene.h"
#include "events/qv_scope.h"
#include "net/login/login_events.h"
#include "net/login/zr_net_client.h"
#include "player/pve/chapter_data.h"
#include "player/pve/qv_game_pve_data_mgr.h"
#include "tables/card.h"
#include "tables/rows/battles.h"
#include "tables/rows/interface.h"
#include "tables/rows/pve.h"
#include "tables/zr_table.h"
#include "ui/widgets/effects/shadow_component.h"
#include "ui/widgets/setting_events.h"

namespace ZR {

using QVClient::EventBattleReLoginReconnect;
using QVClient::Scope::GameEventService, QVClient::Scope::QVScope;

namespace {

// Only the first battle of a stage counts: a stage with the battles 7 and 9 fights 7 here, but not
// 9. A null stage and a missing or empty list fight nothing.
bool Fights(const Ref<Table::StageDefine>& stage, int32_t battleId) {
    const auto battles = stage ? stage->BattleIds() : nullptr;
    return battles && !battles->empty() && battles->front() == battleId;
}

// The field that a battle's start from the map chose: its stage's. A battle taken up at a login was not started
// here, so its stage is the one chosen on the map when that fights it, else the first that does, a test stage last.
Ref<Table::BattleFieldDefine> FieldOfTheBattle(int32_t battleId) {
    if (battleId == 0) return nullptr;
    const auto pve = QVClient::QVGamePVEDataMgr::Ins();
    Ref<Table::StageDefine> chosen;
    // The chapter and stage selected on the map are only a hint: after a login they may point to
    // nothing, or to a stage with another battle.
    if (const auto selected = pve->GetStage(pve->CurPVESelectChapterId(), pve->CurPVESelectStageID());
        selected && Fights(selected->stageInfo, battleId)) {
        chosen = selected->stageInfo;
    }
    for (const auto& stage : *ZRTable::Instance()->card()->Stage) {
        // An ordinary stage ends the search at once, also when it came from the map. A test stage
        // does not, since an ordinary one may still follow.
        if (chosen && !chosen->isTestStage()) break;
        // If test stages A and B and then ordinary stage C all fight battle 7, A is taken, B is
        // passed over because something is already chosen, and C replaces A.
        if (Fights(stage, battleId) && (!chosen || !stage->isTestStage())) chosen = stage;
    }
    if (!chosen || chosen->sceneId() == 0) return nullptr;
    const auto field = ZRTable::Instance()->card()->GetBattleFieldByID(chosen->sceneId());
    // A field without a name counts as none, so the caller can compare and load by the name
    // without testing it.
    return field && !field->FieldName().empty() ? field : nullptr;
}

}  // namespace

BattleGamePhase::BattleGamePhase(std::string name) : GamePhase(std::move(name)) {}

void BattleGamePhase::OnEnter() {
    GamePhase::OnEnter();
    const auto battles = QVClient::Battle::BattleDataManager::Ins();
    if (battles->IfInBattlePhaseNow() && battles->BattleData()->IfRelogin()) {
        WaitUntilRestored();
        return;
    }
    InitBattle();
}

void BattleGamePhase::WaitUntilRestored() {
    evtScope = QVScope::Create("globe.battle.relogin");
    evtScope->Listen<EventBattleReLoginReconnect>(Bind(this, &BattleGamePhase::onBattleReLoginReconnect));
    evtScope->Listen<EventOnFullBattleStart>(Bind(this, &BattleGamePhase::onBattleEventStart));
    // Asked for only once both listeners are in place, so that neither event can be missed,
    // however soon it comes.
    ZRNetClient::Instance()->BattleReconnect();
}

void BattleGamePhase::onBattleReLoginReconnect(EventBattleReLoginReconnect&) {
    OnRestored();
}

void BattleGamePhase::onBattleEventStart(EventOnFullBattleStart&) {
    OnRestored();
}

void BattleGamePhase::OnRestored() {
    // Either event may come first. Taking the scope out of the member and clearing it ends both
    // subscriptions, so the other event does not start the battle a second time.
    if (Ref<QVScope> scope = std::exchange(evtScope, nullptr).Lock()) scope->Clear(false);
    // The field was chosen before the server named the battle: a stage's battle goes on on its own field.
    const auto battles = QVClient::Battle::BattleDataManager::Ins();
    const auto record = battles->BattleData();
    // Only a PVE battle has a stage to look up, by the enemy id of its record. Any other keeps the
    // scene that is already shown.
    const auto field =
        record && record->BattleType() == QVClient::BattleType::PVE ? FieldOfTheBattle(record->EnemyID()) : nullptr;
    const Ref<engine::Scene> shown = engine::Scenes::Active();
    if (!field || (shown && shown->Name() == field->FieldName())) {
        InitBattle();
        return;
    }
    // `MoveToTheField` waits until the scene of this name is active, which would never happen for
    // one that does not exist. The battle therefore starts where it is.
    if (!engine::Scenes::Exists(field->FieldName())) {
        QVClient::QVLog::Error("The battle {0} is fought on \"{1}\", which is not there", record->EnemyID(),
                               field->FieldName());
        InitBattle();
        return;
    }
    battles->SetBattleInfoIndex(field->ID());
    // The handle is kept so that `OnLeave` can stop the move halfway.
    movingTo = QVClient::TimingMgr::RunProcedureFiber(MoveToTheField(field->FieldName()));
}

// Takes the name by value, because the routine runs on over later frames, when the caller's field
// reference is gone.
engine::Routine BattleGamePhase::MoveToTheField(std::string fieldName) {
    QVClient::QVLog::Info("The battle taken up goes on on its own field, \"{0}\"", fieldName);
    // Untagged, so that the load that brought the battle in, still waiting for its window, does not hold this one back.
    const auto task = QVClient::MemObjPool<QVClient::ProcedureLoadingSceneTask>::GetObj();
    task->Excecute(QVClient::ProcedureLoadingSceneTask::Param{
        {{"globe.sceneLoad." + fieldName}}, fieldName, engine::SceneLoadMode::Single, Table::LoadingType::None});
    // The task only sets the load going, so the routine watches for the active scene to bear the
    // field's name. Starting earlier would put the battle's objects into the scene that is being
    // replaced.
    co_yield QVClient::TimingMgr::WaitUntilTrue([fieldName] {
        const Ref<engine::Scene> active = engine::Scenes::Active();
        return active && active->Name() == fieldName;
    });
    // The routine is about to end by itself, so `OnLeave` must find no handle to stop.
    movingTo = {};
    InitBattle();
}

void BattleGamePhase::InitBattle() {
    const Ref<ZRSetting> setting = ZRRoot::Instance()->setting;
    // Comes before `enableBattleCharShadow` is read further down.
    setting->InitValues();
    battleScope = QVScope::Create("globe.battle.EventBridge");
    // Follows later changes of the setting; the value that holds now is applied once below.
    battleScope->Listen<EventSwitchCharacterEffect>(Bind(this, &BattleGamePhase::OnBattleCharacterEffect));
    // Created only when none is held, and given back in `OnLeave`.
    if (!tesselLogicRoot) tesselLogicRoot = QVClient::QVAssetMgr::CreateSceneNode("UI/Common/Logic", nullptr, Vec3());
    _setCharEffect(setting->enableBattleCharShadow);
    QVClient::Battle::BattleAPI::InitOnBattleStart();
    QVClient::Battle::BattleAPI::FireEventSwitchBattleCamera(false);
}

void BattleGamePhase::OnBattleCharacterEffect(EventSwitchCharacterEffect& evt) {
    _setCharEffect(evt.isOn);
}

void BattleGamePhase::_setCharEffect(bool val) {
    // Looked up anew on each call, so no light of an earlier scene is held on to.
    const Ref<SceneObject> light = SceneObject::Find("RealTimeShadowLight");
    if (!light) return;
    if (const Ref<ShadowComponent> shadow = light->GetComponent<ShadowComponent>()) shadow->SetEnabled(val);
}

Ref<QVClient::Battle::BattlePlayerData> BattleGamePhase::player1() const {
    return QVClient::Battle::BattleDataManager::Ins()->GetBattlePlayerDataByCamp(
        QVClient::Battle::GlobalDataDefine::BATTLECAMP_ME());
}

Ref<QVClient::Battle::BattlePlayerData> BattleGamePhase::player2() const {
    return QVClient::Battle::BattleDataManager::Ins()->GetBattlePlayerDataByCamp(
        QVClient::Battle::GlobalDataDefine::BATTLECAMP_ENEMY());
}

Ref<QVClient::Battle::QVBattleData> BattleGamePhase::CurBattleData() const {
    return QVClient::Battle::BattleDataManager::Ins()->BattleData();
}

void BattleGamePhase::OnLeave() {
    // Comes first: a routine still waiting for its scene would otherwise call `InitBattle` after
    // the battle has been left.
    QVClient::TimingMgr::StopProcedureFiber(std::exchange(movingTo, {}));
    // A speed changed during the battle must not carry over into the next phase.
    QVClient::Battle::BattleDataManager::Ins()->SetGameSpeed(QVClient::Battle::GlobalDataDefine::NORAML_SPPED);
    // Even one that has died with its scene still holds its template.
    if (tesselLogicRoot.Identity()) QVClient::QVAssetMgr::DestroySceneNode(tesselLogicRoot->InstanceId());
    tesselLogicRoot = nullptr;
    // Goes out while the battle's services still stand and `battleScope` is still held, so
    // listeners can react before both are taken down.
    GameEventService::Fire(EventOnFullBattleEnd{});
    QVClient::Battle::BattleAPI::UnInitOnBattleEnd();
    // `evtScope` is still set here when the phase is left before the server has answered.
    battleScope = evtScope = nullptr;
    GamePhase::OnLeave();
    // Comes last, when the scene node and the scopes have been let go, so that what only they used
    // can be unloaded too.
    engine::AssetSource::UnloadUnreferenced();
}

}  // namespace ZR
