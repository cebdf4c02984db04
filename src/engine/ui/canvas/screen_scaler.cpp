#include "engine/ui/canvas/screen_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas/canvas.h"

namespace engine {

void ScreenScaler::SetReferenceResolution(Vec2 size) {
    if (Change(referenceResolution, size)) Apply();
}

void ScreenScaler::SetMatch(float value) {
    if (Change(match, value)) Apply();
}

void ScreenScaler::SetExpand(bool value) {
    if (Change(expand, value)) Apply();
}

// The blend is geometric, so that half as wide and twice as high cancel out.
float ScreenScaler::ScaleFor(Vec2 screenSize) const {
    const Vec2 reference = Vec2::Max(referenceResolution, Vec2::One());
    if (expand) return std::min(screenSize.x / reference.x, screenSize.y / reference.y);
    const float weight = Math::Clamp01(match);
    return std::pow(screenSize.x / reference.x, 1 - weight) * std::pow(screenSize.y / reference.y, weight);
}

void ScreenScaler::OnEnable() {
    Apply();
}

void ScreenScaler::OnDisable() {
    // When the whole object goes, the scale stays, and nothing below it is laid out anew.
    if (!GetSceneObject()->IsActiveInHierarchy()) return;
    if (const Ref<Canvas> canvas = GetComponent<Canvas>()) canvas->SetScaleFactor(1);
}

void ScreenScaler::Apply() {
    if (!IsActiveAndEnabled()) return;
    if (const Ref<Canvas> canvas = GetComponent<Canvas>()) canvas->Refit();
}

}  // namespace engine
