/*
 * Plays a film in a window that is found by name, and reports to its opener whether the film ran
 * out or was quit. Show stores the two callbacks on the window before Play picks the file and
 * starts the player. The end of the film and an accepted quit meet in Close, which puts off the
 * callback and the removal of the window until the end of the frame.
 */
#include "ui/windows/ui_mov_player.h"

#include "core/runtime/timing_mgr.h"
#include "core/settings/game_local_data_manager.h"
#include "core/settings/zr_user_info.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/io/path.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/button.h"
#include "engine/video/video_display.h"
#include "lua/facades/ui_interface.h"
#include "tables/table_string.h"
#include "ui/windows/ui_controller_manager.h"

namespace ZR::Framework {

using QVClient::TimingMgr;

namespace {

/// The warning before a film is first skipped.
constexpr int32_t kSkipWarningTitle = 1482;
constexpr int32_t kSkipWarningText = 1483;

}  // namespace

void UIMovPlayer::Show(std::string path, bool showQuitButton, OnPlayerEvent onFinished, OnPlayerEvent onQuit) {
    const Ref<UIMovPlayer> window = engine::Cast<UIMovPlayer>(UIControllerManager::Instance()->ShowUI(kWindowName));
    if (!window) return;
    if (!showQuitButton && window->quitBtn) window->quitBtn->GetSceneObject()->SetActive(false);
    // Both callbacks are in place before Play, so an event raised while the film opens already
    // finds them.
    window->onFinished = std::move(onFinished);
    window->onQuit = std::move(onQuit);
    window->Play(std::move(path));
}

// Goes through Find rather than ShowUI, so asking for the picture never opens the window.
Ref<engine::Texture> UIMovPlayer::GetFrameTexture() {
    const Ref<UIControllerManager::UIInfo> info = UIControllerManager::Instance()->Find(kWindowName);
    const Ref<UIMovPlayer> window = info ? engine::Cast<UIMovPlayer>(info->uicontroller) : nullptr;
    if (!window || !window->displayUGUI || !window->displayUGUI->player) return nullptr;
    return window->displayUGUI->player->FrameTexture();
}

void UIMovPlayer::Play(std::string path) {
    const Ref<engine::VideoPlayer> player = displayUGUI ? displayUGUI->player : nullptr;
    if (!player) return;
    const bool downloaded = engine::File::Exists(engine::Path::Join(engine::DataFolders::Persistent(), path));
    player->location = downloaded ? engine::VideoLocation::Persistent : engine::VideoLocation::Packaged;
    player->volume = ZRUserInfo::LoadBGMVolume();
    player->path = path;
    const Ref<SceneObject> object = player->GetSceneObject();
    // Read before SetActive, which would make an idle player look as if it had been running, and
    // have it opened again on top of its automatic opening.
    const bool wasRunning = player->IsActiveAndEnabled();
    object->SetActive(true);
    // A player that was already running, or does not open by itself, is told to.
    if (wasRunning || !player->openAutomatically) player->Open(player->location, path);
}

void UIMovPlayer::Close(OnPlayerEvent onEvent) {
    TimingMgr::RunProcedureFiber(DelayClose(std::move(onEvent)));
}

Routine UIMovPlayer::DelayClose(OnPlayerEvent onEvent) {
    // The click or video event that led here has finished by then. The callback is held by the
    // routine itself and runs before the window is given up.
    co_yield TimingMgr::WaitEndOfFrame();
    onEvent();
    UIControllerManager::Instance()->HideUI(kWindowName);
}

void UIMovPlayer::OnInitUI() {
    if (quitBtn) quitBtn->onClick += Bind(this, &UIMovPlayer::OnQuitClicked);
    if (displayUGUI && displayUGUI->player) displayUGUI->player->onEvent += Bind(this, &UIMovPlayer::OnVideoEvent);
}

void UIMovPlayer::OnEnableUI() {
    UIController::OnEnableUI();
}

void UIMovPlayer::OnDestroyUI() {
    UIController::OnDestroyUI();
}

void UIMovPlayer::OnQuitClicked() {
    if (GameLocalDataManager::GetInt(kSkipWarnedKey, 0) == 1) {
        Close(onQuit);
        return;
    }
    // Stored before the answer is known: a player who declines is not warned again, and the next
    // click closes at once.
    GameLocalDataManager::SetInt(kSkipWarnedKey, 1);
    // Weak, because the box may outlast the window; a late yes then does nothing.
    const engine::Weak<UIMovPlayer> self(this);
    const auto onYes = [self] {
        if (const Ref<UIMovPlayer> window = self.Lock()) window->Close(window->onQuit);
    };
    QVClient::LuaInterface::UIInterface::ShowConfirmBox(TableString::Get(kSkipWarningTitle),
                                                        TableString::Get(kSkipWarningText), onYes, nullptr, "", "");
}

void UIMovPlayer::OnVideoEvent(Ref<engine::VideoPlayer> /*player*/, engine::VideoEvent event,
                               engine::VideoError /*error*/) {
    if (event == engine::VideoEvent::FinishedPlaying) Close(onFinished);
}

}  // namespace ZR::Framework
