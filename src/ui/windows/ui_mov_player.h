// The full-screen video window, "MovPlayer". It plays a file from the writable data folder when a copy lies there, and
// from the packaged files otherwise; it closes when the video ends or the player quits.
//
//   UIMovPlayer::Show("Video/Opening.mp4", true, onFinished, onQuit);

#pragma once

#include <string>

#include "core/runtime/prelude.h"
#include "engine/video/video_player.h"
#include "ui/windows/ui_controller.h"

namespace engine {
class Button;
class Texture;
class VideoDisplay;
}  // namespace engine

namespace ZR::Framework {

class UIMovPlayer : public UIController {
public:
    using OnPlayerEvent = Delegate<void()>;

    static constexpr std::string_view kWindowName = "MovPlayer";
    /// Per account: the warning before quitting has been shown.
    static constexpr std::string_view kSkipWarnedKey = "GUIDE_SKIPAVG";

    static void Show(std::string path, bool showQuitButton, OnPlayerEvent onFinished, OnPlayerEvent onQuit);
    /// The picture of the live window's player, or none.
    static Ref<engine::Texture> GetFrameTexture();
    void Play(std::string path);
    /// In a frame's time: the callback, then the window is hidden and destroyed.
    void Close(OnPlayerEvent onEvent);

    /// Listens to the quit button and the player; the base's init event is not raised.
    void OnInitUI() override;
    // The window's own, so that they can be replaced for it alone; each runs the base hook.
    void OnEnableUI() override;
    void OnDestroyUI() override;

    OnPlayerEvent onQuit;
    OnPlayerEvent onFinished;
    AUTHORED Ref<engine::Button> quitBtn;
    AUTHORED Ref<engine::VideoDisplay> displayUGUI;

private:
    NO_SCRIPT Routine DelayClose(OnPlayerEvent onEvent);
    void OnQuitClicked();
    void OnVideoEvent(Ref<engine::VideoPlayer> player, engine::VideoEvent event, engine::VideoError error);
};

}  // namespace ZR::Framework
