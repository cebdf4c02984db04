#include "core/app/battle_game_phase.h"

#include "assets/qv_asset_mgr.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/hud/battle_api.h"
#include "battle/hud/battle_lifetime_events.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/global_data_define.h"
#include "core/app/zr_root.h"
#include "core/settings/zr_setting.h"
#include "engine/scene/asset_source.h"
#include "events/qv_scope.h"
#include "net/login/login_events.h"
#include "net/login/zr_net_client.h"
#include "ui/widgets/effects/shadow_component.h"
#include "ui/widgets/setting_events.h"

namespace ZR {

using QVClient::EventBattleReLoginReconnect;
using QVClient::Scope::GameEventService, QVClient::Scope::QVScope;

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
    ZRNetClient::Instance()->BattleReconnect();
}

void BattleGamePhase::onBattleReLoginReconnect(EventBattleReLoginReconnect&) {
    OnRestored();
}

void BattleGamePhase::onBattleEventStart(EventOnFullBattleStart&) {
    OnRestored();
}

void BattleGamePhase::OnRestored() {
    InitBattle();
    if (Ref<QVScope> scope = std::exchange(evtScope, nullptr).Lock()) scope->Clear(false);
}

void BattleGamePhase::InitBattle() {
    const Ref<ZRSetting> setting = ZRRoot::Instance()->setting;
    setting->InitValues();
    battleScope = QVScope::Create("globe.battle.EventBridge");
    battleScope->Listen<EventSwitchCharacterEffect>(Bind(this, &BattleGamePhase::OnBattleCharacterEffect));
    if (!tesselLogicRoot) tesselLogicRoot = QVClient::QVAssetMgr::CreateSceneNode("UI/Common/Logic", nullptr, Vec3());
    _setCharEffect(setting->enableBattleCharShadow);
    QVClient::Battle::BattleAPI::InitOnBattleStart();
    QVClient::Battle::BattleAPI::FireEventSwitchBattleCamera(false);
}

void BattleGamePhase::OnBattleCharacterEffect(EventSwitchCharacterEffect& evt) {
    _setCharEffect(evt.isOn);
}

void BattleGamePhase::_setCharEffect(bool val) {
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
    QVClient::Battle::BattleDataManager::Ins()->SetGameSpeed(QVClient::Battle::GlobalDataDefine::NORAML_SPPED);
    // Even one that has died with its scene still holds its template.
    if (tesselLogicRoot.Identity()) QVClient::QVAssetMgr::DestroySceneNode(tesselLogicRoot->InstanceId());
    tesselLogicRoot = nullptr;
    GameEventService::Fire(EventOnFullBattleEnd{});
    QVClient::Battle::BattleAPI::UnInitOnBattleEnd();
    battleScope = evtScope = nullptr;
    GamePhase::OnLeave();
    engine::AssetSource::UnloadUnreferenced();
}

}  // namespace ZR
