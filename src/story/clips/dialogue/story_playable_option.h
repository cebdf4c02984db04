// A question with up to three answers: pauses the director until one is chosen, logs it, and goes on or plays the
// chosen branch story as a sub-dialogue on top.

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
class Director;
class SequenceGraph;
}  // namespace engine

namespace ZR::Framework {

class StoryPlayableOption;

class StoryPlayableOptionBehaviour : public StoryPlayableAssetBehaviour, public GameEventListener {
public:
    void OnClipStart() override;
    void OnProcessFrame(float deltaTime) override;
    void SwitchSelectObj(bool open);
    void OnReceive(Ref<GameEvent> ge) override;
    /// The tap on answer `selectIndex`.
    void OnClick();
    void DoEnd() override;
    void OnDestroy() override;

    NO_SCRIPT void StartShowOption();
    NO_SCRIPT void ShowOption(int32_t optionCount);
    /// The end callback of the branch dialogue.
    NO_SCRIPT void OnEnd();
    NO_SCRIPT Routine OnTextrueOutEnd();
    /// A branch that the catalogue lacks is logged and goes on as for target -1.
    NO_SCRIPT Routine DelayShowSubDialog();

    Ref<TimeLineStep::OptionPart> part;
    /// The asset that made it.
    Weak<StoryPlayableOption> showOption;
    /// Not used.
    Ref<SceneObject> optionBlueprint;
    /// The answers' parent "SelectGrid".
    Ref<Transform> grid;
    /// The clip's own director, paused while the question is up.
    Weak<engine::Director> director;
    Weak<engine::Director> parentDirector;
    Ref<Transform> select2BG;
    Ref<Transform> select3BG;
    Ref<SceneObject> selectQuestion;
    Ref<SceneObject> selectGrid;
    /// Not used.
    NO_SCRIPT engine::OrderedMap<int32_t, Ref<SceneObject>> optionObjList;
    NO_SCRIPT bool isFirst = true;
    NO_SCRIPT Ref<engine::Animator> animator;
    /// The story is being skipped.
    NO_SCRIPT bool isSkip = false;
    /// The chosen answer, from 0.
    NO_SCRIPT int32_t selectIndex = -1;
    NO_SCRIPT bool isClick = false;
    /// The pending `DelayShowSubDialog`.
    NO_SCRIPT engine::RoutineHandle enumerator;
    /// The pending `OnTextrueOutEnd`.
    NO_SCRIPT engine::RoutineHandle textureOut;
    NO_SCRIPT float elaspedTime = 0;
    NO_SCRIPT bool isPause = false;
};

class StoryPlayableOption : public StoryPlayableAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;
    Ref<TimeLineStep::Part> GetPart() override;

    AUTHORED Ref<TimeLineStep::OptionPart> part;
    /// "SelectGrid" of the main dialogue object, found at instantiation.
    Ref<Transform> _rootTrans;
};

}  // namespace ZR::Framework
