/*
 * Turns the safe area from pixels into fractions of the screen and sets them as the panel's
 * anchors. `OnCreate` does this once; a later change takes effect only when `Refresh` is called.
 */
#include "ui/widgets/qv_ui_safe_area.h"

#include "engine/os/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_transform.h"
#include "ui/qv_game_utils.h"

namespace QVClient {

void QVUISafeArea::OnCreate() {
    Panel = Cast<engine::UiTransform>(GetSceneObject()->GetTransform());
    Refresh();
}

void QVUISafeArea::Refresh() {
    const Rect r = QVGameUtils::GetSafeArea();
    if (r != LastSafeArea) ApplySafeArea(r);
}

void QVUISafeArea::ApplySafeArea(Rect r) {
    LastSafeArea = r;
    if (!Panel) return;
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    if (width <= 0 || height <= 0) return;
    // On a screen 2000 wide, an area from 100 with width 1800 gives anchors 0.05 and 0.95.
    Panel->SetAnchorMin({r.x / width, bIfApplyHeight ? r.y / height : 0});
    Panel->SetAnchorMax({(r.x + r.width) / width, bIfApplyHeight ? (r.y + r.height) / height : 1});
}

}  // namespace QVClient
