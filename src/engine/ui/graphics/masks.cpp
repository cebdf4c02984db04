/*
 * Tells the canvas tree when a mask is enabled, disabled or altered; the masks hold settings and
 * do no cutting here.
 */
#include "engine/ui/graphics/masks.h"

#include "engine/ui/canvas/canvas.h"

namespace engine {

void Mask::OnEnable() {
    GetUiTransform();
    Canvas::MarkTreeChanged(*this);
}

void Mask::OnDisable() {
    Canvas::MarkTreeChanged(*this);
}

void ShapeMask::SetShowGraphic(bool value) {
    if (Change(showGraphic, value)) Canvas::MarkTreeChanged(*this);
}

void ShapeMask::OnFieldsChanged() {
    Canvas::MarkTreeChanged(*this);
}

}  // namespace engine
