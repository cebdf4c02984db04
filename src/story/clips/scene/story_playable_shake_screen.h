// Shakes the background, the roles, one role or the interface, and vibrates the device.

#pragma once

#include <cstdint>
#include <string>

#include "core/runtime/prelude.h"
#include "engine/math/vec.h"
#include "engine/object/map.h"
#include "engine/routine/routine_handle.h"
#include "story/clips/story_playable_asset.h"

namespace engine {
class SequenceGraph;
}  // namespace engine

namespace ZR {
class ShakeScreen;
}

namespace ZR::Framework {

class StoryPlayableShakeScreenBehaviour : public StoryPlayableAssetBehaviour {
public:
    void OnClipStart() override;
    void OnProcessFrame(float deltaTime) override;
    bool IsBgShake();
    bool IsModelShake();
    bool IsUIShake();
    void DoEnd() override;

    Ref<TimeLineStep::ShakeScreenPart> part;
    Ref<SceneObject> bgRoot;
    Ref<SceneObject> modelRoot;
    Ref<SceneObject> model2dRoot;
    Ref<SceneObject> uiRoot;
    Ref<SceneObject> optionUIRoot;
    Ref<::ZR::ShakeScreen> bgShake;
    Ref<::ZR::ShakeScreen> modelShake;
    Ref<::ZR::ShakeScreen> model2dShake;
    Ref<::ZR::ShakeScreen> chooseShake;
    Ref<::ZR::ShakeScreen> uiShake;
    Ref<::ZR::ShakeScreen> optionUIShake;
    /// The main dialogue object in a branch, else the object that plays the sequence.
    Weak<SceneObject> owner;
    /// Vibrations left.
    int32_t VibrateTimes = 0;
    bool isFirst = true;
    /// Not used.
    float elaspedTime = 0;
    /// Not used.
    bool startShake = false;
    bool startVibration = false;
    float vibrationElaspedTime = 0;
};

class StoryPlayableShakeScreen : public StoryPlayableAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;
    Ref<TimeLineStep::Part> GetPart() override;

    AUTHORED Ref<TimeLineStep::ShakeScreenPart> part;
};

}  // namespace ZR::Framework
