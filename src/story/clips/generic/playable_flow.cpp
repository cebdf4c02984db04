/*
 * Lets clips steer the sequence they lie on: end it, hold it for another dialogue or a window,
 * start a movie or set a time scale. A clip asset's CreateBehaviour copies the authored values
 * into a new behaviour, whose OnClipStart does the work. The behaviours that act on a director
 * hold it weakly, so a late callback finds nothing to play once it has gone. Where there is an
 * isFirst flag, it is cleared before the action, so a second start does nothing. An inserted
 * dialogue or a window resumes the sequence from its callback, or at once when it could not be
 * shown.
 */
#include "story/clips/generic/playable_flow.h"

#include "battle/hud/battle_api.h"
#include "battle/model/battle_data_manager.h"
#include "core/app/scene_loading/qv_scene_load_manager.h"
#include "core/app/zr_loader.h"
#include "core/log/qv_log.h"
#include "engine/scene/scene.h"
#include "engine/sequence/director.h"
#include "engine/sequence/sequence_graph.h"
#include "engine/time/clock.h"
#include "lua/facades/ui_interface.h"
#include "story/dialog_manager.h"
#include "story/story_time_line.h"
#include "tables/card.h"
#include "tables/rows/battles.h"
#include "tables/zr_table.h"
#include "ui/windows/ui_controller_manager.h"
#include "ui/windows/ui_mov_player.h"

namespace ZR::Framework {
namespace {

using QVClient::QVLog;

// May give null for an id without a row; both callers test for that before they use the talk.
Ref<Table::NormalTalkDefine> TalkRow(int32_t dialogId) {
    return ZRTable::Instance()->card()->GetNormalTalkByID(dialogId);
}

/// Starts the dialogue of a talk row; false when it could not be shown.
bool ShowTalk(const Ref<Table::NormalTalkDefine>& talk, DialogManager::EndPlay onEnd) {
    // The row supplies only the sequence, its position and its blueprint; the other arguments are
    // the same for an end clip and an insert clip.
    return static_cast<bool>(DialogManager::Ins()->ShowMainDialog(talk->TimeLine(), talk->Position(),
                                                                  talk->TimeLineBlueprint(), true, true,
                                                                  std::move(onEnd), ZRStoryType::Story3D, true));
}

// With no active scene there is nothing to name, and the call does nothing.
void UnloadActiveScene() {
    const Ref<engine::Scene> active = engine::Scenes::Active();
    if (active) QVClient::QVSceneLoadManager::UnloadScene(active->Name());
}

// An insert can get here from the dialogue's callback or straight from OnClipStart. A director
// already playing is left alone, so arriving twice does no harm, and one that has gone is skipped.
void Resume(const Weak<engine::Director>& director) {
    const Ref<engine::Director> played = director.Lock();
    if (played && !played->IsPlaying()) played->Play();
}

// Without a graph the reference is empty and Lock gives null later, which the behaviours treat
// like a director that has gone.
Weak<engine::Director> DirectorOf(const Ref<engine::SequenceGraph>& graph) {
    return graph ? graph->GetDirector() : nullptr;
}

}  // namespace

void PlayableBehaviourEnd::OnClipStart() {
    // The director is tested before the flag is cleared, so a start without a live director does
    // not use up the clip.
    if (!isFirst || !director.Lock()) return;
    isFirst = false;
    DoEnd();
}

void PlayableBehaviourEnd::DoEnd() {
    // The old dialogue goes first, before a following one is shown or a scene is unloaded.
    if (needDestroy) DialogManager::Ins()->DestoryDialog(director.Lock());
    if (dialogId != 0) {
        const Ref<Table::NormalTalkDefine> talk = TalkRow(dialogId);
        // A missing row ends the action here: path and sceneName are not tried in its place, and
        // the option button event is not fired.
        if (!talk) {
            QVLog::Warning("can not find dialog");
            return;
        }
        ShowTalk(talk, nullptr);
        return;
    }
    // No dialogue follows, so a scene is unloaded instead. An empty sceneName stands for the
    // active scene, and only in that case is the previous dialogue continued; a named scene is
    // unloaded and nothing more.
    if (path.empty()) {
        if (sceneName.empty()) {
            UnloadActiveScene();
            DialogManager::Ins()->ContinuePreDialog();
        } else {
            QVClient::QVSceneLoadManager::UnloadScene(sceneName);
        }
        // Fired only when no dialogue follows; the branches that show one do not reach it.
        QVClient::Battle::BattleAPI::FireEventHideOptionBtn();
        return;
    }
    DialogManager::Ins()->ShowMainDialog(path, rootPath, blueprintPath, true, true, nullptr, ZRStoryType::Story3D,
                                         true);
}

Ref<engine::ClipBehaviour> PlayableEnd::CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> /*owner*/) {
    const Ref<PlayableBehaviourEnd> behaviour = Make<PlayableBehaviourEnd>();
    // OnClipStart does nothing unless this reference is alive, so a behaviour made without a graph
    // never runs its end action.
    behaviour->director = DirectorOf(graph);
    behaviour->needDestroy = needDestroy;
    behaviour->dialogId = dialogId;
    behaviour->path = path;
    behaviour->rootPath = rootPath;
    behaviour->blueprintPath = blueprintPath;
    behaviour->sceneName = sceneName;
    return behaviour;
}

void PlayableBehaviourInsert::OnClipStart() {
    const Ref<engine::Director> played = director.Lock();
    if (!isFirst || !played) return;
    isFirst = false;
    // The pause has to come before the dialogue is asked for. If the end callback came during that
    // call, Resume would find a director still playing and skip it, and a later pause would then
    // hold the sequence with no callback left to free it.
    played->Pause();
    const DialogManager::EndPlay onEnd = Bind(this, &PlayableBehaviourInsert::EndPlay);
    bool inserted = false;
    // The sources exclude each other by which value is set, not by which one works: an id whose
    // row is missing leaves inserted false and does not fall through to the next source.
    if (dialogId != 0) {
        if (const Ref<Table::NormalTalkDefine> talk = TalkRow(dialogId)) {
            inserted = ShowTalk(talk, onEnd);
        } else {
            QVLog::Warning("can not find dialog");
        }
    } else if (storyDataId != 0) {
        const Ref<StoryTimeLine> catalogue = ZRLoader::Instance()->storyData;
        // A catalogue that is not there is handled like a story that is not in it: a warning, and
        // the sequence goes on.
        const Ref<ZRStoryInfo> story = catalogue ? catalogue->GetStoryInfo(storyDataId, true) : nullptr;
        if (story) {
            // Camera, light and story type come from the catalogue entry, while the root path is
            // the clip's own and the blueprint path is left empty.
            inserted = static_cast<bool>(
                DialogManager::Ins()->ShowMainDialog(StoryTimeLine::GetPathWithoutAsset(story->path), rootPath, "",
                                                     story->useCamera, story->useLight, onEnd, story->type, needSkip));
        } else {
            QVLog::Warning("can not find story {0}", storyDataId);
        }
    } else if (!path.empty()) {
        inserted = static_cast<bool>(DialogManager::Ins()->ShowMainDialog(path, rootPath, blueprintPath, true, true,
                                                                          onEnd, ZRStoryType::Story3D, true));
    }
    // Done whether or not a dialogue was inserted, so a failed insert does not leave the sequence
    // going on behind a black screen.
    QVClient::LuaInterface::UIInterface::CloseBlackScreen();
    if (needSkip) QVClient::Battle::BattleAPI::FireEventShowOptionBtn();
    // Nothing was inserted, or it could not be shown, so nothing would ever call back: the sequence goes on at once.
    if (!inserted) EndPlay();
}

// Relies on the weak director alone, so it may run long after the clip started.
void PlayableBehaviourInsert::EndPlay() {
    Resume(director);
}

Ref<engine::ClipBehaviour> PlayableInsert::CreateBehaviour(Ref<engine::SequenceGraph> graph,
                                                           Ref<SceneObject> /*owner*/) {
    const Ref<PlayableBehaviourInsert> behaviour = Make<PlayableBehaviourInsert>();
    behaviour->director = DirectorOf(graph);
    behaviour->needSkip = needSkip;
    behaviour->dialogId = dialogId;
    behaviour->storyDataId = storyDataId;
    behaviour->path = path;
    behaviour->rootPath = rootPath;
    behaviour->blueprintPath = blueprintPath;
    return behaviour;
}

void PlayableBehaviourPause::OnClipStart() {
    if (!isFirst) return;
    isFirst = false;
    // The clip only pauses. It registers no callback, so something else has to play the director
    // again.
    if (const Ref<engine::Director> played = director.Lock()) played->Pause();
}

Ref<engine::ClipBehaviour> PlayablePause::CreateBehaviour(Ref<engine::SequenceGraph> graph,
                                                          Ref<SceneObject> /*owner*/) {
    const Ref<PlayableBehaviourPause> behaviour = Make<PlayableBehaviourPause>();
    behaviour->director = DirectorOf(graph);
    return behaviour;
}

void PlayableBehaviourShowWindow::OnClipStart() {
    if (!isFirst) return;
    isFirst = false;
    if (const Ref<engine::Director> played = director.Lock()) played->Pause();
    const Ref<UIControllerManager> windows = UIControllerManager::Instance();
    // The second argument is the callback that resumes the sequence, which has been paused just
    // above.
    windows->ShowUIAsync(windowName, Bind(this, &PlayableBehaviourShowWindow::OnClose), nullptr);
    // The window may still be loading when the call returns, so an entry with isPending set counts
    // as opening. No entry at all, or one with neither a controller nor a pending load, counts as
    // failed.
    const Ref<UIControllerManager::UIInfo> window = windows->Find(windowName);
    if (!window || (!window->uicontroller && !window->isPending)) {
        // A window that will never open never closes either.
        QVLog::Error("The sequence cannot open the window \"{0}\"", windowName);
        OnClose();
    }
}

void PlayableBehaviourShowWindow::OnClose() {
    // Also called directly when the window failed to open, so it must not assume that a window was
    // ever shown.
    if (const Ref<engine::Director> played = director.Lock()) played->Play();
}

Ref<engine::ClipBehaviour> PlayableShowWindow::CreateBehaviour(Ref<engine::SequenceGraph> graph,
                                                               Ref<SceneObject> /*owner*/) {
    const Ref<PlayableBehaviourShowWindow> behaviour = Make<PlayableBehaviourShowWindow>();
    behaviour->director = DirectorOf(graph);
    behaviour->windowName = windowName;
    return behaviour;
}

void PlayableBehaviourMov::OnClipStart() {
    if (!isFirst) return;
    isFirst = false;
    // Without a path no movie starts and onQuit is never bound, so the active scene stays loaded.
    if (movPath.empty()) return;
    UIMovPlayer::Show(movPath, true, nullptr, Bind(this, &PlayableBehaviourMov::onQuit));
}

void PlayableBehaviourMov::onQuit() {
    UnloadActiveScene();
}

Ref<engine::ClipBehaviour> PlayableMov::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                        Ref<SceneObject> /*owner*/) {
    const Ref<PlayableBehaviourMov> behaviour = Make<PlayableBehaviourMov>();
    behaviour->movPath = movPath;
    return behaviour;
}

// There is no first-start flag, so each start applies the scale again. In a battle phase the scale
// goes to the battle data and the engine clock is left untouched; otherwise it goes to the clock.
void PlayableBehaviourSpeed::OnClipStart() {
    if (QVClient::Battle::BattleDataManager::Ins()->IfInBattlePhaseNow()) {
        QVClient::Battle::BattleDataManager::Ins()->SetGamePlayableSpeed(timeScale);
    } else {
        engine::Clock::SetTimeScale(timeScale);
    }
}

Ref<engine::ClipBehaviour> PlayableTimeScale::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                              Ref<SceneObject> /*owner*/) {
    const Ref<PlayableBehaviourSpeed> behaviour = Make<PlayableBehaviourSpeed>();
    behaviour->oldScale = engine::Clock::TimeScale();
    behaviour->timeScale = timeScale;
    return behaviour;
}

}  // namespace ZR::Framework
