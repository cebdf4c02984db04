// Generic clips that steer the dialogue: its end, an inserted dialogue, a pause, a window or a movie to wait for, and
// the time scale.

#pragma once

#include <cstdint>
#include <string>

#include "core/runtime/prelude.h"
#include "engine/object/map.h"
#include "engine/sequence/clip_asset.h"

namespace engine {
class Director;
class SequenceGraph;
}  // namespace engine

namespace ZR::Framework {

// Works on copies of the asset's values, so a change to the PlayableEnd after creation does not
// reach it.
class PlayableBehaviourEnd : public engine::ClipBehaviour {
public:
    void OnClipStart() override;
    /// The end action.
    void DoEnd();

    Weak<engine::Director> director;
    bool isFirst = true;
    // When false, the director's dialogue is left in place and the rest of the end action still
    // runs.
    bool needDestroy = true;
    // Zero means no talk row; with another value path and sceneName are not read.
    int32_t dialogId = 0;
    // Read when dialogId is 0; empty means that no dialogue follows.
    std::string path;
    std::string rootPath;
    std::string blueprintPath;
    // Read only when dialogId is 0 and path is empty.
    std::string sceneName;
};

class PlayableEnd : public engine::ClipAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;

    AUTHORED bool needDestroy = true;
    AUTHORED int32_t dialogId = 0;
    AUTHORED std::string path;
    AUTHORED std::string rootPath;
    AUTHORED std::string blueprintPath;
    AUTHORED std::string sceneName;
};

// Takes the first source that is set, in the order dialogId, storyDataId, path: with dialogId 5
// and storyDataId 9 only talk 5 is tried.
class PlayableBehaviourInsert : public engine::ClipBehaviour {
public:
    void OnClipStart() override;
    /// The end callback of the inserted dialogue.
    void EndPlay();

    Weak<engine::Director> director;
    bool isFirst = true;
    // Decides whether the option button event is fired. For a story it is also the last argument
    // of ShowMainDialog, where the other two sources pass true.
    bool needSkip = true;
    int32_t dialogId = 0;
    int32_t storyDataId = 0;
    std::string path;
    std::string rootPath;
    std::string blueprintPath;
    /// Nothing sets it.
    bool enableModelrt = false;
    /// Nothing sets it.
    bool enableAVGBlackScreen = false;
};

class PlayableInsert : public engine::ClipAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;

    AUTHORED bool needSkip = true;
    AUTHORED int32_t dialogId = 0;
    AUTHORED int32_t storyDataId = 0;
    AUTHORED std::string path;
    AUTHORED std::string rootPath;
    AUTHORED std::string blueprintPath;
};

// Needs no values of its own beyond the director, which is why PlayablePause has no authored
// fields.
class PlayableBehaviourPause : public engine::ClipBehaviour {
public:
    void OnClipStart() override;

    Weak<engine::Director> director;
    bool isFirst = true;
};

class PlayablePause : public engine::ClipAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;
};

// Holds the sequence from the clip's start until the window closes, or not at all if it cannot
// open.
class PlayableBehaviourShowWindow : public engine::ClipBehaviour {
public:
    void OnClipStart() override;
    /// The close callback of the opened window.
    void OnClose();

    Weak<engine::Director> director;
    // Used twice: to ask for the window, and right after to look up whether it is coming.
    std::string windowName;
    bool isFirst = true;
};

class PlayableShowWindow : public engine::ClipAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;

    AUTHORED std::string windowName;
};

// Keeps no director, so it cannot pause or resume the sequence itself.
class PlayableBehaviourMov : public engine::ClipBehaviour {
public:
    void OnClipStart() override;
    /// The quit callback of the movie window.
    void onQuit();

    std::string movPath;
    bool isFirst = true;
};

class PlayableMov : public engine::ClipAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;

    AUTHORED std::string movPath;
};

// Has no stop hook, so the scale it sets outlasts the clip.
class PlayableBehaviourSpeed : public engine::ClipBehaviour {
public:
    void OnClipStart() override;

    /// Not used afterwards.
    float oldScale = 1;
    float timeScale = 1;
};

class PlayableTimeScale : public engine::ClipAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;

    AUTHORED float timeScale = 1;
};

}  // namespace ZR::Framework
