#include "battle/scene/battle_camera_manager.h"

#include "battle/model/unbuilt.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_noise.h"
#include "engine/camera/target_group.h"
#include "engine/camera/virtual_camera.h"
#include "engine/render/camera.h"
#include "engine/render/command_buffer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/events/raycasters.h"

namespace QVClient::Battle {

Ref<engine::Raycaster> BattleCameraManager::mainCamRayCaster() const {
    return rayCaster;
}
void BattleCameraManager::SetmainCamRayCaster(Ref<engine::Raycaster> caster) {
    rayCaster = std::move(caster);
}

void BattleCameraManager::CloseAllStateCamera() {
    BATTLE_UNBUILT();
}

void BattleCameraManager::SwitchBattleCameraAnimation(bool) {
    BATTLE_UNBUILT();
}

void BattleCameraManager::InitBloomCamera(bool) {
    BATTLE_UNBUILT();
}

void BattleCameraManager::modifyLensSetting(Ref<engine::VirtualCamera>) {
    BATTLE_UNBUILT();
}

void BattleCameraManager::Shake(float, float, float, bool) {
    BATTLE_UNBUILT();
}

bool BattleCameraManager::CheckHasDefaultBlendSetting() {
    BATTLE_UNBUILT();
    return false;
}

void BattleCameraManager::SetBlendSetting(engine::CameraBlend) {
    BATTLE_UNBUILT();
}

Routine BattleCameraManager::ResetBlendSetting(float) {
    BATTLE_UNBUILT();
    co_return;
}

void BattleCameraManager::OnShakeCamera(BattleEventShakeCamera&) {
    BATTLE_UNBUILT();
}

void BattleCameraManager::OnSwitchEmbattleCamera(BattleEventSwitchEmbattleCamera&) {
    BATTLE_UNBUILT();
}

void BattleCameraManager::OnSwitchBattleShowCamera(BattleEventSwitchBattleShowCamera&) {
    BATTLE_UNBUILT();
}

void BattleCameraManager::OnSwitchHeroDeadCamera(BattleEventSwitchHeroDeadCamera&) {
    BATTLE_UNBUILT();
}

void BattleCameraManager::OnSwitchEmbattleBossCamera(BattleEventSwitchEmbattleBossCamera&) {
    BATTLE_UNBUILT();
}

void BattleCameraManager::OnSwitchBattleShowBossCamera(BattleEventSwitchBattleShowBossCamera&) {
    BATTLE_UNBUILT();
}

void BattleCameraManager::OnSwitchBattleCamera(BattleEventSwitchBattleCamera&) {
    BATTLE_UNBUILT();
}

void BattleCameraManager::OnSwitchCutinCamera(BattleEventSwitchCutinCamera&) {
    BATTLE_UNBUILT();
}

void BattleCameraManager::OnSwitchBlackMask(BattleEventSwitchBlackMask&) {
    BATTLE_UNBUILT();
}

void BattleCameraManager::OnCreateTempCamera(BattleEventCreateTempCamera&) {
    BATTLE_UNBUILT();
}

void BattleCameraManager::OnDestoryTempCamera(BattleEventDestoryTempCamera&) {
    BATTLE_UNBUILT();
}

void BattleCameraManager::OnSwitchEnterBattleCamera(BattleEventSwitchEnterBattleCamera&) {
    BATTLE_UNBUILT();
}

void BattleCameraManager::OnSwitchBattleCameraAnimation(BattleEventSwitchBattleCameraAnimation&) {
    BATTLE_UNBUILT();
}

void BattleCameraManager::OnCreate() {
    BATTLE_UNBUILT();
}

void BattleCameraManager::OnFixedUpdate() {
    BATTLE_UNBUILT();
}

void BattleCameraManager::OnDestroy() {
    BATTLE_UNBUILT();
}

}  // namespace QVClient::Battle
