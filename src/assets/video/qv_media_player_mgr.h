// The game's one video player, lent to whichever display is to show a video. A new video replaces the last.
//
//   QVMediaPlayerMgr::PlayOnCanvo(display, {.movPath = "Video/Opening.mp4"});

#pragma once

#include "core/runtime/singleton.h"

namespace engine {
class VideoDisplay;
class VideoPlayer;
}  // namespace engine

namespace QVClient {

struct MovPlayerParam {
    /// Below the persistent folder, or the packaged one.
    std::string movPath;
    bool loop = false;
};

class QVMediaPlayerMgr : public QVSingleton<QVMediaPlayerMgr> {
public:
    /// Makes the player, unless it exists.
    void Init() override;
    /// Throws: the player lasts for the whole run.
    void UnInit() override;

    /// None before `Init`.
    static Ref<engine::VideoPlayer> GMediaPlayer();

    /// Plays the downloaded copy if there is one, and else the packaged file. Answers whether it could be opened.
    static bool PlayOnCanvo(Ref<engine::VideoDisplay> canvoCom, MovPlayerParam p);
    static bool PlayOnUGUI(Ref<engine::VideoDisplay> display, std::string movPath, bool loop);
    /// Only if that video is the one that plays; the empty path stands for any.
    static void StopOnGUI(Ref<engine::VideoDisplay> canvoCom, std::string_view movPath);

    std::string CurPlayingMovPath;

private:
    Ref<engine::VideoPlayer> mMediaPlayer;
};

}  // namespace QVClient
