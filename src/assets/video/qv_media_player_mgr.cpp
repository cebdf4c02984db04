/*
 * Shares one persistent video player among displays. `Init` builds it on its own scene object, a
 * play call attaches it to the display and opens the file, and a stop call reaches it again
 * through that display. `CurPlayingMovPath` ties the calls together: it is set once an open has
 * succeeded, and a stop is checked against it.
 */
#include "assets/video/qv_media_player_mgr.h"

#include "assets/asset_manager.h"
#include "core/log/qv_log.h"
#include "engine/io/file.h"
#include "engine/scene/scene_object.h"
#include "engine/video/video_display.h"

namespace QVClient {

using engine::VideoDisplay, engine::VideoLocation, engine::VideoPlayer;

void QVMediaPlayerMgr::Init() {
    if (mMediaPlayer) return;
    const Ref<SceneObject> object = SceneObject::Create("_MediaPlayer");
    mMediaPlayer = object->AddComponent<VideoPlayer>();
    // Stays disabled until `PlayOnCanvo` first enables it.
    mMediaPlayer->SetEnabled(false);
    mMediaPlayer->location = VideoLocation::Persistent;
    object->MakePersistent();
}

void QVMediaPlayerMgr::UnInit() {
    throw engine::Error("QVMediaPlayerMgr::UnInit is not implemented");
}

Ref<VideoPlayer> QVMediaPlayerMgr::GMediaPlayer() {
    return Ins()->mMediaPlayer;
}

bool QVMediaPlayerMgr::PlayOnCanvo(Ref<VideoDisplay> canvoCom, MovPlayerParam p) {
    const Ref<VideoPlayer> player = GMediaPlayer();
    canvoCom->player = player;
    const bool isDownloaded =
        engine::File::Exists(Format("{0}/{1}", ZR::Framework::AssetManager::fileRootPath(), p.movPath));
    player->loop = p.loop;
    player->SetEnabled(true);
    // `movPath` is moved away only after this call, which still needs it.
    if (!player->Open(isDownloaded ? VideoLocation::Persistent : VideoLocation::Packaged, p.movPath)) return false;
    Ins()->CurPlayingMovPath = std::move(p.movPath);
    return true;
}

bool QVMediaPlayerMgr::PlayOnUGUI(Ref<VideoDisplay> display, std::string movPath, bool loop) {
    return PlayOnCanvo(std::move(display), {std::move(movPath), loop});
}

void QVMediaPlayerMgr::StopOnGUI(Ref<VideoDisplay> canvoCom, std::string_view movPath) {
    std::string& playing = Ins()->CurPlayingMovPath;
    QVLog::Info("StopOnGUI  MovPath : {0} CurPlayingPath ; {1}", movPath, playing);
    const Ref<VideoPlayer> player = canvoCom->player;
    // While "a.mp4" plays, a stop for "b.mp4" does nothing, so a late stop for a replaced video
    // cannot end its successor.
    if ((!movPath.empty() && movPath != playing) || !player) return;
    // Before the player tells its listeners, one of which may start the next video.
    playing.clear();
    player->Stop();
    player->Close();
}

}  // namespace QVClient
