#include "story/clips/fade_picture.h"

#include "core/log/unbuilt.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/raw_image.h"

namespace ZR {

void FadePicture::OnUpdate() {
    UNBUILT();
}

void FadePicture::StartFade(Ref<engine::Image> /*image*/, float /*fadeInTime*/, float /*duration*/,
                            float /*fadeOutTime*/, FadeType /*fadeType*/) {
    UNBUILT();
}

void FadePicture::StartFade(Ref<engine::RawImage> /*rawImage*/, float /*fadeInTime*/, float /*duration*/,
                            float /*fadeOutTime*/, FadeType /*fadeType*/) {
    UNBUILT();
}

void FadePicture::Stop() {
    UNBUILT();
}

}  // namespace ZR
