/*
 * Holds the story's sequence still while a movie plays in its own window, then moves the sequence
 * past the clip. CreateBehaviour hands the behaviour its part and the director that runs the clip.
 * OnClipStart pauses that director and opens the window. EndPlay is the one way out: the window
 * calls it through its callbacks, and OnClipStart calls it directly when there is no path or no
 * window came up. Since it resumes only a director that is not playing, the pause has to come
 * first.
 */
#include "story/clips/scene/story_playable_play_mov.h"

#include "battle/hud/battle_api.h"
#include "core/log/qv_log.h"
#include "engine/render/texture.h"
#include "engine/sequence/director.h"
#include "engine/sequence/sequence_graph.h"
#include "story/clips/story_clip_owner.h"
#include "story/dialog_manager.h"
#include "ui/windows/ui_controller_manager.h"
#include "ui/windows/ui_mov_player.h"

namespace ZR::Framework {

void StoryPlayablePlayMovBehaviour::OnClipStart() {
    duration = ClipDuration();
    if (!isFirst) return;
    // The director is held weakly, so it may be gone by now. Returning here leaves isFirst set,
    // and a later start can still play the movie.
    const Ref<engine::Director> played = director.Lock();
    if (!played) return;
    QVClient::Battle::BattleAPI::FireEventShowMovPlayerBtn();
    // EndPlay does nothing to a director that is still playing, so this pause must come before
    // each path that can reach it, including the two early exits below.
    played->Pause();
    isFirst = false;
    if (!part || part->movPath.empty()) {
        // Nothing would ever finish: the story goes on at once.
        QVClient::QVLog::Warning("The story's video clip has no video");
        EndPlay();
        return;
    }
    // One delegate serves both callbacks of the window. If both fire, the second call finds the
    // director playing again and returns, so the time is not moved on twice.
    const Delegate<void()> ended = Bind(this, &StoryPlayablePlayMovBehaviour::EndPlay);
    UIMovPlayer::Show(part->movPath, true, ended, ended);
    const Ref<UIControllerManager::UIInfo> window = UIControllerManager::Instance()->Find(UIMovPlayer::kWindowName);
    // A window that is still pending counts as opened, because its controller may arrive later.
    // Only an absent entry, or one with neither a controller nor a pending load, ends the clip
    // here.
    if (!window || (!window->uicontroller && !window->isPending)) {
        // Without the movie window nothing would ever finish.
        QVClient::QVLog::Error("The story cannot show the video \"{0}\"", part->movPath);
        EndPlay();
    }
}

void StoryPlayablePlayMovBehaviour::OnProcessFrame(float /*deltaTime*/) {}

// Resumes the sequence behind the clip. The director stood still during the movie, so the clip's
// length is added by hand: paused at 10 with a clip of 4, it goes on from 14 and does not run
// through the clip again.
void StoryPlayablePlayMovBehaviour::EndPlay() {
    // The frame is stored before the director check, so it is kept even when there is nothing to
    // resume. Without a frame, the one stored earlier stays.
    if (const Ref<engine::Texture> frame = UIMovPlayer::GetFrameTexture()) {
        DialogManager::Ins()->lastMovFrameTexture = frame;
    }
    const Ref<engine::Director> played = director.Lock();
    if (!played || played->IsPlaying()) return;
    played->SetTime(played->Time() + duration);
    played->Play();
    QVClient::Battle::BattleAPI::FireEventShowOptionBtn();
}

Ref<engine::ClipBehaviour> StoryPlayablePlayMov::CreateBehaviour(Ref<engine::SequenceGraph> graph,
                                                                 Ref<SceneObject> owner) {
    const Ref<StoryPlayablePlayMovBehaviour> behaviour = Make<StoryPlayablePlayMovBehaviour>();
    behaviour->part = part;
    // A video played from a branch holds the branch, not the main story beneath it.
    behaviour->director = OwnSequenceDirector(graph, owner);
    BindEndHooks(*this, behaviour);
    return behaviour;
}

Ref<TimeLineStep::Part> StoryPlayablePlayMov::GetPart() {
    return part;
}

}  // namespace ZR::Framework
