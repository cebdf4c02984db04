/*
 * Defines the update hook of `BackGroundMove`, its one method here.
 */
#include "story/clips/back_ground_move.h"

#include "core/log/unbuilt.h"

namespace ZR {

void BackGroundMove::OnUpdate() {
    UNBUILT();
}

}  // namespace ZR
