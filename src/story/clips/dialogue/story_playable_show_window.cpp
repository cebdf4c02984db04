/*
 * Holds the story while a window is open: the clip pauses its sequence's director, opens a Lua
 * panel or a host window, and hands it OnClose, which plays the director again. When ShowUI
 * refuses the window or there are no scripts, the code calls OnClose itself, so the story goes on.
 * The normal start and the early end share isFirst, so whichever comes first opens the window and
 * the other leaves it alone.
 */
#include "story/clips/dialogue/story_playable_show_window.h"

#include "binding/lua_handle.h"
#include "core/log/qv_log.h"
#include "engine/sequence/director.h"
#include "engine/sequence/sequence_graph.h"
#include "lua/qv_lua_manager.h"
#include "net/login/qv_game_account_mgr.h"
#include "story/clips/story_clip_owner.h"
#include "ui/windows/ui_controller_manager.h"

namespace ZR::Framework {
namespace {

using QVClient::QVLog;

/// The naming panel, which a player who has a name already never sees again.
constexpr std::string_view kGenderSelectPanel = "UIPanelGenderSelect";

}  // namespace

void StoryPlayableShowWindowBehaviour::OnClipStart() {
    if (!isFirst) return;
    // The pause has to come before OpenWindow, which may call OnClose before it returns; in the
    // other order that Play would be undone and the story would stand still.
    if (const Ref<engine::Director> played = director.Lock()) played->Pause();
    OpenWindow();
    isFirst = false;
}

void StoryPlayableShowWindowBehaviour::OnProcessFrame(float /*deltaTime*/) {}

void StoryPlayableShowWindowBehaviour::OpenWindow() {
    if (!part) return;
    if (part->isLuaWindow) {
        OpenLuaWindow(part->windowName, Bind(this, &StoryPlayableShowWindowBehaviour::OnClose));
        return;
    }
    if (!UIControllerManager::Instance()->ShowUI(part->windowName,
                                                 Bind(this, &StoryPlayableShowWindowBehaviour::OnClose))) {
        QVLog::Error("The story cannot open the window \"{0}\"", part->windowName);
        OnClose();
    }
}

void StoryPlayableShowWindowBehaviour::OpenLuaWindow(std::string windowName, Delegate<void()> callBack) {
    if (windowName == kGenderSelectPanel && QVClient::QVGameAccountMgr::Ins()->CheckHasPlayerName()) {
        OnClose();
        return;
    }
    binding::LuaTable parameters = QVClient::QVLuaManager::NewLuaTable();
    if (!parameters) {
        // Without scripts nobody would ever call back.
        QVLog::Error("The story cannot open the panel \"{0}\" without scripts", windowName);
        OnClose();
        return;
    }
    // The panel gets OnClose under this key, and after a normal start the director stays paused
    // until it is called.
    parameters.Set("callBack", callBack);
    QVClient::QVLuaManager::OpenLuaUI(windowName, parameters);
}

void StoryPlayableShowWindowBehaviour::OnClose() {
    if (const Ref<engine::Director> played = director.Lock()) played->Play();
}

void StoryPlayableShowWindowBehaviour::DoEnd() {
    StoryPlayableAssetBehaviour::DoEnd();
    // A clip ended before it started still opens its window, here without pausing the director
    // first.
    if (!isFirst) return;
    OpenWindow();
    isFirst = false;
}

Ref<engine::ClipBehaviour> StoryPlayableShowWindow::CreateBehaviour(Ref<engine::SequenceGraph> graph,
                                                                    Ref<SceneObject> owner) {
    const Ref<StoryPlayableShowWindowBehaviour> behaviour = Make<StoryPlayableShowWindowBehaviour>();
    behaviour->part = part;
    // A window opened from a branch holds the branch, not the main story beneath it.
    behaviour->director = OwnSequenceDirector(graph, owner);
    BindEndHooks(*this, behaviour);
    return behaviour;
}

Ref<TimeLineStep::Part> StoryPlayableShowWindow::GetPart() {
    return part;
}

}  // namespace ZR::Framework
