#pragma once

#include "engine/video/video_player.h"

namespace engine {

/// Keeps a player between two points of its video, in seconds.
class VideoRange final : public Component {
public:
    AUTHORED Ref<VideoPlayer> player;
    AUTHORED double start = 0;
    /// One that is not after the start leaves the end to the video.
    AUTHORED double end = 0;
    /// At the end it goes back to the start; otherwise it pauses there.
    AUTHORED bool loop = false;

    void OnLateUpdate() override;
};

}  // namespace engine
