// Generic clips of hand-made sequences that talk to the player: a typed line that waits for a click, options that
// branch into other dialogues, a click to go on, and a line shown while the clip plays.

#pragma once

#include <cstdint>
#include <string>

#include "core/runtime/prelude.h"
#include "engine/object/map.h"
#include "engine/sequence/clip_asset.h"
#include "engine/sequence/sequence_graph.h"

namespace engine {
class Button;
class Director;
class Label;
class LayoutGroup;
class SequenceGraph;
}  // namespace engine

namespace ZR {
class TypeTextEffect;
}  // namespace ZR

namespace ZR::Framework {

class TalkOptionInfo;

class PlayableTypeText;
class PlayableShowOption;

class PlayableBehaviourTypeText : public engine::ClipBehaviour {
public:
    void OnClipStart() override;
    void OnProcessFrame(float deltaTime) override;
    void OnDestroy() override;
    /// The click on the next button.
    void OnNext();
    /// The typewriter has finished.
    void OnEnd();

    Weak<PlayableTypeText> typeText;
    Weak<engine::Director> director;
    /// The looked-up text.
    std::string content;
    Ref<::ZR::TypeTextEffect> tt;
    Ref<engine::Label> text;
    Ref<engine::Label> speakerText;
    std::string speakerName;
    float time = 0;
    Ref<engine::Button> nextBtn;
    Ref<SceneObject> nextObj;
    bool needClick = true;
    /// The clip's length.
    double duration = 0;
    bool includeName = true;
    bool isFirst = true;
    bool isFirstClick = true;
    /// Since the first start.
    float elaspedTime = 0;
    bool isPause = false;
};

class PlayableTypeText : public engine::ClipAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;

    AUTHORED engine::ExposedReference dialog;
    Ref<engine::Label> _dialog;
    AUTHORED engine::ExposedReference speaker;
    Ref<engine::Label> _speaker;
    AUTHORED engine::ExposedReference nextBtn;
    Ref<engine::Button> _nextBtn;
    /// The marker that a click goes on.
    AUTHORED Ref<SceneObject> nextObj;
    /// A text key.
    AUTHORED std::string dialogContent;
    AUTHORED bool includeName = true;
    /// A text key.
    AUTHORED std::string speakerName;
    AUTHORED bool needClick = true;
    /// Seconds of typing.
    AUTHORED float time = 0;
};

class PlayableBehaviourShowOption : public engine::ClipBehaviour {
public:
    void OnClipStart() override;
    void OnProcessFrame(float deltaTime) override;
    void OnDestroy() override;
    void CreateOption(int32_t index);
    void OnClick(Ref<TalkOptionInfo> option);
    /// The end callback of the dialogue that an option starts.
    void OnEnd();

    Ref<List<Ref<TalkOptionInfo>>> optionInfos;
    Weak<PlayableShowOption> showOption;
    /// The loaded template.
    Ref<SceneObject> optionBlueprint;
    engine::OrderedMap<Ref<TalkOptionInfo>, Ref<SceneObject>> optionObjList;
    Ref<engine::LayoutGroup> grid;
    Weak<engine::Director> director;
    /// Seconds between buttons.
    float createOptionDelayTime = 0;
    bool isFirst = true;
    /// The next option to create.
    int32_t optionIndex = 0;
    /// Since the last button.
    float elaspedTime = 0;
    bool isPause = false;
};

class PlayableShowOption : public engine::ClipAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;
    PlayableShowOption();
    void DestoryOption(Ref<SceneObject> obj);

    AUTHORED Ref<List<Ref<TalkOptionInfo>>> optionInfos;
    /// Not used.
    AUTHORED Ref<SceneObject> optionBlueprint;
    /// The option button's template.
    AUTHORED std::string optionBlueprintPath;
    AUTHORED std::string rootPath;
    AUTHORED engine::ExposedReference rootTrans;
    Ref<Transform> _rootTrans;
};

class PlayableBehaviourClickNext : public engine::ClipBehaviour {
public:
    void OnClipStart() override;
    void OnDestroy() override;
    void OnClick(Ref<engine::Button> playable);

    Ref<engine::Button> button;
    Weak<engine::Director> director;
    bool isFirst = true;
    bool isFirstClick = true;

private:
    /// What was added to the button, so that it can be taken off again.
    Delegate<void()> listener;
};

class PlayableClickNext : public engine::ClipAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;

    AUTHORED engine::ExposedReference button;
    Ref<engine::Button> _button;
};

}  // namespace ZR::Framework
