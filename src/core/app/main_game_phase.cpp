/*
 * Hides the main scene as soon as its phase is entered and shows it again between `OnBegin` and
 * `OnEnd`. The root's transform, stored on entry, is how those later calls reach the object once
 * it is hidden. `OnEnd` also switches off the board girl cameras, stops the voices and hides the
 * stage window.
 */
#include "core/app/main_game_phase.h"

#include "assets/sound/qv_audio_mgr.h"
#include "core/app/zr_root.h"
#include "core/log/qv_log.h"
#include "core/settings/zr_setting.h"
#include "ui/qv_ui_manager.h"
#include "ui/windows/ui_controller_manager.h"

namespace ZR {

MainGamePhase::MainGamePhase(std::string name) : GamePhase(std::move(name)) {}

void MainGamePhase::OnEnter() {
    GamePhase::OnEnter();
    ZRRoot::Instance()->battleOrder = 0;
    const Ref<SceneObject> root = SceneObject::Find("ScenceRoot");
    if (!root) QVClient::QVLog::Error("The main scene has no active object \"ScenceRoot\"");
    if (root) sceneRoot = root->GetTransform();
    ZRRoot::Instance()->setting->InitValues();
    if (root) root->SetActive(false);
}

void MainGamePhase::OnLeave() {
    GamePhase::OnLeave();
}

void MainGamePhase::OnBegin() {
    if (sceneRoot) sceneRoot->GetSceneObject()->SetActive(true);
    Framework::UIControllerManager::Instance()->ShowUI("TestStageWindow");
}

void MainGamePhase::OnEnd() {
    // With no root, or one already hidden, just this step is skipped; the cameras, voices and
    // window are still dealt with.
    if (sceneRoot && sceneRoot->GetSceneObject()->IsActiveInHierarchy()) sceneRoot->GetSceneObject()->SetActive(false);
    QVClient::QVUIManager::Ins()->SetAllBoardGirlCam(false);
    QVClient::QVAudioMgr::StopAllVoice();
    Framework::UIControllerManager::Instance()->HideUI("TestStageWindow");
}

}  // namespace ZR
