/*
 * Runs a timed fade on an image or raw image: alpha rises, holds at 1 and falls. StartFade stores
 * the times, resets the clock and sets the first look; OnUpdate then derives the alpha from the
 * time passed and ends the fade itself. The phases follow from the three times alone, while the
 * fade type sets the starting alpha and the final state.
 */
#include "story/clips/scene/fade_picture.h"

#include <utility>

#include "engine/math/scalar.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/raw_image.h"

namespace ZR {

namespace {

// A value outside the enum gets no starting look from StartFade.
bool IsKnown(FadePicture::FadeType type) {
    return type == FadePicture::FadeType::InToOut || type == FadePicture::FadeType::In ||
           type == FadePicture::FadeType::Out;
}

void Show(engine::Graphic& widget, bool visible, float alpha) {
    widget.GetSceneObject()->SetActive(visible);
    widget.SetAlpha(alpha);
}

}  // namespace

void FadePicture::OnUpdate() {
    if (!startFade) return;
    elaspedTime += engine::Clock::DeltaTime();
    Ref<engine::Graphic> widget = image ? Ref<engine::Graphic>(image) : Ref<engine::Graphic>(rawImage);
    if (!widget) return;
    float t = elaspedTime;
    float total = fadeInTime + duration + fadeOutTime;
    // With times 1, 2 and 1, alpha is 0.5 at 0.5, 1 at 2, and 0.75 at 3.25. A phase of zero length
    // is passed over, so its division is never reached.
    if (t < fadeInTime) {
        widget->SetAlpha(engine::Math::Lerp(0, 1, t / fadeInTime));
    } else if (t < fadeInTime + duration) {
        widget->SetAlpha(1);
    } else if (t < total) {
        widget->SetAlpha(engine::Math::Lerp(1, 0, (t - fadeInTime - duration) / fadeOutTime));
    } else if (t > total) {
        startFade = false;
        elaspedTime = 0;
        // The last blended frame may stop short of the end, so the final alpha and visibility are
        // set outright.
        if (fadeType == FadeType::InToOut || fadeType == FadeType::Out) {
            Show(*widget, false, 0);
        } else if (fadeType == FadeType::In) {
            Show(*widget, true, 1);
        }
    }
}

void FadePicture::StartFade(Ref<engine::Image> image, float fadeInTime, float duration, float fadeOutTime,
                            FadeType fadeType) {
    this->image = std::move(image);
    this->fadeInTime = fadeInTime;
    this->duration = duration;
    this->fadeOutTime = fadeOutTime;
    this->fadeType = fadeType;
    elaspedTime = 0;
    startFade = true;
    // Applied at once, so the widget does not show its old alpha before the first update.
    if (this->image && IsKnown(fadeType)) Show(*this->image, true, fadeType == FadeType::Out ? 1.f : 0.f);
}

// Shares the timer, times and type with the image overload, so one component cannot run two fades
// side by side.
void FadePicture::StartFade(Ref<engine::RawImage> rawImage, float fadeInTime, float duration, float fadeOutTime,
                            FadeType fadeType) {
    this->rawImage = std::move(rawImage);
    this->fadeInTime = fadeInTime;
    this->duration = duration;
    this->fadeOutTime = fadeOutTime;
    this->fadeType = fadeType;
    elaspedTime = 0;
    startFade = true;
    if (this->rawImage && IsKnown(fadeType)) Show(*this->rawImage, true, fadeType == FadeType::Out ? 1.f : 0.f);
}

void FadePicture::Stop() {
    startFade = false;
    elaspedTime = 0;
}

}  // namespace ZR
