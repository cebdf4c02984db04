#include "story/pve/pve_map_role_controller.h"

#include "core/log/unbuilt.h"
#include "engine/scene/physics/collider.h"

namespace ZR {

void PVEMapRoleController::OnCreate() {
    UNBUILT();
}

}  // namespace ZR
