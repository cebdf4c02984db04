/*
 * Subscribes to the shared player at start, drops events not in `eventList` and forwards the rest
 * to Lua as integers.
 */
#include "ui/widgets/scene/mov_player_event_callback.h"

#include <algorithm>

#include "assets/video/qv_media_player_mgr.h"
#include "lua/qv_lua_manager.h"

void MovPlayerEventCallback::OnStart() {
    const engine::Ref<engine::VideoPlayer> shared = QVClient::QVMediaPlayerMgr::GMediaPlayer();
    // With no player at start there is no later attempt, and `OnDestroy` finds nothing to undo.
    if (!shared) return;
    player = shared;
    shared->onEvent += engine::Bind(this, &MovPlayerEventCallback::Event);
}

void MovPlayerEventCallback::OnDestroy() {
    // Uses the remembered player, since the shared one may be another by now.
    if (const engine::Ref<engine::VideoPlayer> shared = player.Lock()) {
        shared->onEvent -= engine::Bind(this, &MovPlayerEventCallback::Event);
    }
}

void MovPlayerEventCallback::Event(engine::Ref<engine::VideoPlayer> /*mp*/, engine::VideoEvent e,
                                   engine::VideoError /*e2*/) {
    // An empty list forwards nothing.
    if (std::find(eventList.begin(), eventList.end(), e) == eventList.end()) return;
    QVClient::QVLuaManager::FireEventToLuaInt("MediaPlayerEvent", static_cast<int32_t>(e), 0, 0, 0);
}
