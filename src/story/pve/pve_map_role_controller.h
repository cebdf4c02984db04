// The avatar's leader on a chapter map, added to the map's "PlayerRoot/Player": the avatar's position is its position.
// It keeps its figure, that figure's first local position and its collider for the scripts.

#pragma once

#include "core/runtime/prelude.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {
class CapsuleCollider;
}  // namespace engine

namespace ZR {

class PVEMapRoleController : public Component {
public:
    /// Takes the child "Player_1", its local position and the object's own capsule collider.
    void OnCreate() override;

    Ref<SceneObject> player;
    Vec3 oriPos;
    Ref<engine::CapsuleCollider> collider;
    /// Left empty by the host.
    Ref<SceneObject> model;
};

}  // namespace ZR
