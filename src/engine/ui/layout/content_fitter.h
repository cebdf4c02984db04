#pragma once

#include "engine/ui/layout/layout.h"
#include "engine/ui/ui_component.h"

namespace engine {

enum class FitMode { None, Min, Preferred };

/// Gives its rectangle the size that the label, image or group beside it asks for. It grows away from its pivot.
class ContentFitter : public UiComponent, public LayoutController {
public:
    FitMode HorizontalFit() const { return horizontalFit; }
    void SetHorizontalFit(FitMode value);
    FitMode VerticalFit() const { return verticalFit; }
    void SetVerticalFit(FitMode value);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    bool ArrangesChildren() const override { return false; }

    void OnEnable() override;
    void OnDisable() override;
    void OnFieldsChanged() override;
    void OnRectChanged() override;

private:
    void Fit(int32_t axis, FitMode fit);
    void MarkDirty();

    AUTHORED FitMode horizontalFit = FitMode::None;
    AUTHORED FitMode verticalFit = FitMode::None;

    DrivenRects driven;
};

}  // namespace engine
