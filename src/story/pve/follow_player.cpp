#include "story/pve/follow_player.h"

#include "core/log/unbuilt.h"
#include "engine/animation/animator.h"
#include "story/pve/ui_section_select_player.h"

namespace ZR {

void FollowPlayer::OnStart() {
    UNBUILT();
}

void FollowPlayer::OnUpdate() {
    UNBUILT();
}

void FollowPlayer::Run() {
    UNBUILT();
}

void FollowPlayer::Stop() {
    UNBUILT();
}

void FollowPlayer::ResetPos() {
    UNBUILT();
}

}  // namespace ZR
