// A line of dialogue: types its text in the talk frame with the name plate, icon and voice, logs itself, and pauses
// the director until a tap or auto mode goes on. Ending the line early ends the clips of its phase.

#pragma once

#include <cstdint>
#include <string>

#include "core/runtime/framework/game_event.h"
#include "core/runtime/prelude.h"
#include "engine/math/vec.h"
#include "engine/object/map.h"
#include "engine/routine/routine_handle.h"
#include "story/clips/story_playable_asset.h"

namespace engine {
class Animator;
class Button;
class Director;
class Label;
class SequenceGraph;
}  // namespace engine

namespace Table {
class Unit2DDefine;
}

namespace ZR::Framework {
class Timer;
}

namespace ZR::Framework {

class StoryPlayableShowTextBehaviour : public StoryPlayableAssetBehaviour, public GameEventListener {
public:
    void OnClipStart() override;
    void OnProcessFrame(float deltaTime) override;
    /// "TalkNameL" or "TalkNameOutL" and so on; empty for Aside and None.
    static std::string GetTalkNameAnimName(bool isIn, TimeLineStep::TextPartAnimType type);
    /// Whether `outName` is the exit trigger of `inName`.
    static bool CheckSamePartType(std::string inName, std::string outName);
    void PlayAnim(bool showTalkNameFrameOutAnim, TimeLineStep::TextPartAnimType preType);
    void SetIconExpress(Ref<::Table::Unit2DDefine> info, int32_t index, Ref<Transform> trans);
    void GoNext();
    void OnEnd();
    void OnReceive(Ref<GameEvent> ge) override;
    void DoEnd() override;
    void OnDestroy() override;

    NO_SCRIPT void StartShowText();
    NO_SCRIPT std::string GetSpeakerName();
    NO_SCRIPT void ShowIcon();
    NO_SCRIPT void ShowGray();
    NO_SCRIPT void OnTalkFramAnimEnd();
    NO_SCRIPT void OnTalkNameAnimEnd();
    NO_SCRIPT void FinishStep();
    NO_SCRIPT void PlayEnd();
    NO_SCRIPT void OnClick();
    NO_SCRIPT void EndPlayable();
    /// Goes on by itself in auto mode, once the line has been read.
    NO_SCRIPT Routine DelayGoNext();

    Ref<TimeLineStep::TextPart> part;
    /// The director of the clip's own sequence, paused at the end of the line.
    Weak<engine::Director> director;
    /// The main dialogue's director, under whose object the screen's nodes are found.
    Weak<engine::Director> parentDirector;
    /// The line's text after lookup.
    std::string content;
    Ref<engine::Label> text;
    Ref<engine::Label> speakerText;
    std::string speakerName;
    /// The typing time.
    float time = 0;
    Ref<engine::Button> nextBtn;
    Ref<SceneObject> nextObj;
    /// The line waits for a tap at its end.
    bool needClick = true;
    /// The clip's length.
    double duration = 0;
    /// The speaker's name is the text before a full-width colon.
    bool includeName = false;
    Ref<engine::Animator> animator;
    /// The main dialogue object.
    Weak<SceneObject> owner;
    NO_SCRIPT bool isFirst = true;
    NO_SCRIPT bool isShowTextStarted = false;
    NO_SCRIPT Ref<Timer> talkFramAnimEndTimer;
    NO_SCRIPT Ref<Timer> talkNameAnimEndTimer;
    NO_SCRIPT bool isFirstClick = true;
    NO_SCRIPT bool isGoNext = false;
    NO_SCRIPT float elaspedTime = 0;
    /// The line has reached its pause point; apart from the base's `isEnd`.
    NO_SCRIPT bool isEnd = false;
};

class StoryPlayableShowText : public StoryPlayableAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;
    Ref<TimeLineStep::Part> GetPart() override;

    AUTHORED Ref<TimeLineStep::TextPart> part;
};

}  // namespace ZR::Framework
