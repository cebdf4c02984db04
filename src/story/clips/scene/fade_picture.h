// Fades an image or raw image in, holds it and fades it out.

#pragma once

#include <cstdint>

#include "core/runtime/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class RawImage;
}  // namespace engine

namespace ZR {

class FadePicture : public Component {
public:
    /// The alpha at the start and the state left at the end.
    enum class FadeType : int32_t { InToOut = 0, In = 1, Out = 2 };

    void OnUpdate() override;

    void StartFade(Ref<engine::Image> image, float fadeInTime, float duration, float fadeOutTime, FadeType fadeType);
    void StartFade(Ref<engine::RawImage> rawImage, float fadeInTime, float duration, float fadeOutTime,
                   FadeType fadeType);
    /// The widget keeps its alpha and visibility.
    void Stop();

    bool startFade = false;
    float elaspedTime = 0;
    Ref<engine::Image> image;
    Ref<engine::RawImage> rawImage;
    float fadeInTime = 0;
    float duration = 0;
    float fadeOutTime = 0;
    FadeType fadeType = FadeType::InToOut;
};

}  // namespace ZR
