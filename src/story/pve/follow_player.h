// A partner of the map's avatar: it trails its target, keeping `PVEMapInfo.PartnerDis` behind it, and walks or idles
// with it.
//
//   follower->target = leader;
//   follower->uiPlayer = avatar;
//   follower->ResetPos();

#pragma once

#include "core/runtime/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
}  // namespace engine

namespace ZR {

class UISectionSelectPlayer;

class FollowPlayer : public Component {
public:
    /// Finds its animation controller among its children.
    void OnStart() override;
    /// Moves and turns toward its place behind the target by the frame time times `PartnerSpeed`.
    void OnUpdate() override;

    /// Sets the trigger "move", when it has a controller.
    void Run();
    /// Sets the trigger "idle", when it has a controller.
    void Stop();
    /// Puts the partner at once behind its target, turned as it is.
    void ResetPos();

    /// What it follows: the leader or the partner before it.
    Ref<SceneObject> target;
    Weak<UISectionSelectPlayer> uiPlayer;
    Ref<engine::Animator> anim;
};

}  // namespace ZR
