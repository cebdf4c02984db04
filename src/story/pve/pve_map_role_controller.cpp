/*
 * Looks up the avatar's figure and collider once, at creation; a missing figure is logged and
 * leaves `oriPos` unassigned, while the collider is still looked up.
 */
#include "story/pve/pve_map_role_controller.h"

#include "core/log/qv_log.h"
#include "engine/scene/physics/collider.h"
#include "engine/scene/scene_object.h"

namespace ZR {

using QVClient::QVLog;

void PVEMapRoleController::OnCreate() {
    player = GetSceneObject()->FindChild("Player_1");
    if (player) {
        oriPos = player->GetTransform()->LocalPosition();
    } else {
        QVLog::Error("section map avatar : no Player_1 under {0}", GetSceneObject()->Name());
    }
    collider = GetSceneObject()->GetComponent<engine::CapsuleCollider>();
}

}  // namespace ZR
