// Opens a Lua panel or a host window, and waits for it to close.

#pragma once

#include <cstdint>
#include <string>

#include "core/runtime/prelude.h"
#include "engine/math/vec.h"
#include "engine/object/map.h"
#include "engine/routine/routine_handle.h"
#include "story/clips/story_playable_asset.h"

namespace engine {
class Director;
class SequenceGraph;
}  // namespace engine

namespace ZR::Framework {

class StoryPlayableShowWindowBehaviour : public StoryPlayableAssetBehaviour {
public:
    void OnClipStart() override;
    void OnProcessFrame(float deltaTime) override;
    void OpenLuaWindow(std::string windowName, Delegate<void()> callBack);
    void OnClose();
    void DoEnd() override;

    Ref<TimeLineStep::OpenWindowPart> part;
    /// The director of the clip's own sequence.
    Weak<engine::Director> director;
    bool isFirst = true;

private:
    void OpenWindow();
};

class StoryPlayableShowWindow : public StoryPlayableAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;
    Ref<TimeLineStep::Part> GetPart() override;

    AUTHORED Ref<TimeLineStep::OpenWindowPart> part;
};

}  // namespace ZR::Framework
