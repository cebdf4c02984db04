/*
 * Polls a playing player in the late update, seeking to the start or pausing when its position
 * leaves the range.
 */
#include "engine/video/video_range.h"

namespace engine {

void VideoRange::OnLateUpdate() {
    if (!player || !player->IsPlaying() || !(start < player->Duration())) return;
    const bool reachedEnd = end > start && player->Time() >= end;
    if (player->Time() < start || (reachedEnd && loop)) {
        player->Seek(start);
    } else if (reachedEnd) {
        player->Pause();
    }
}

}  // namespace engine
