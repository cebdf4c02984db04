// Fits a UI panel's horizontal anchors (and, with `bIfApplyHeight`, its vertical ones) to the screen's safe area.

#pragma once

#include "core/runtime/prelude.h"
#include "engine/math/rect.h"
#include "engine/scene/component.h"

namespace engine {
class UiTransform;
}

namespace QVClient {

class QVUISafeArea : public Component {
public:
    void OnCreate() override;

    /// Applies the safe area when it differs from the one applied last.
    void Refresh();
    void ApplySafeArea(Rect r);

    Ref<engine::UiTransform> Panel;
    Rect LastSafeArea{0, 0, 0, 0};
    AUTHORED bool bIfApplyHeight = false;
};

}  // namespace QVClient
