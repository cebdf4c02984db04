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

    void StartShowOption();
    void ShowOption(int32_t optionCount);
    /// The end callback of the branch dialogue.
    void OnEnd();
    Routine OnTextrueOutEnd();
    /// A branch that the catalogue lacks is logged and goes on as for target -1.
    Routine DelayShowSubDialog();

    Ref<TimeLineStep::OptionPart> part;
    /// The asset that made it.
    Weak<StoryPlayableOption> showOption;
    /// Not used.
    Ref<SceneObject> optionBlueprint;
    /// The answers' parent "SelectGrid".
    Ref<Transform> grid;
    /// The clip's own director, paused while the question is up.
    Ref<engine::Director> director;
    Ref<engine::Director> parentDirector;
    Ref<Transform> select2BG;
    Ref<Transform> select3BG;
    Ref<SceneObject> selectQuestion;
    Ref<SceneObject> selectGrid;
    /// Not used.
    engine::OrderedMap<int32_t, Ref<SceneObject>> optionObjList;
    bool isFirst = true;
    Ref<engine::Animator> animator;
    /// The story is being skipped.
    bool isSkip = false;
    /// The chosen answer, from 0.
    int32_t selectIndex = -1;
    bool isClick = false;
    /// The pending `DelayShowSubDialog`.
    engine::RoutineHandle enumerator;
    float elaspedTime = 0;
    bool isPause = false;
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
