#pragma once

#include "engine/ui/graphics/graphic.h"
#include "engine/video/video_player.h"

namespace engine {

enum class VideoFit {
    Inside,   ///< all of the picture, as large as fits
    Cover,    ///< all of the rectangle, with the picture's edges cut off
    Stretch,  ///< both, out of shape
};

/// Shows a player's picture on a canvas, and nothing while that has none. Several may share one player.
class VideoDisplay final : public Graphic {
public:
    AUTHORED Ref<VideoPlayer> player;

    VideoFit Fit() const { return fit; }
    void SetFit(VideoFit value);

    void OnLateUpdate() override;

protected:
    NO_SCRIPT void BuildMesh(UiMesh& mesh) override;

private:
    Ref<Texture> PlayersPicture() const { return player ? player->FrameTexture() : nullptr; }

    AUTHORED VideoFit fit = VideoFit::Inside;

    Ref<Texture> shown;
};

}  // namespace engine
