#pragma once

#include "engine/ui/layout/layout.h"
#include "engine/ui/ui_component.h"

namespace engine {

/// Sizes that go before those of the graphic or group beside it. A negative one leaves theirs in force.
class LayoutElement : public UiComponent, public LayoutSource {
public:
    /// Whether the group above passes over its object.
    bool IgnoreLayout() const { return ignoreLayout; }
    void SetIgnoreLayout(bool value);

    float MinWidth() override { return minWidth; }
    void SetMinWidth(float value);
    float PreferredWidth() override { return preferredWidth; }
    void SetPreferredWidth(float value);
    float FlexibleWidth() override { return flexibleWidth; }
    void SetFlexibleWidth(float value);
    float MinHeight() override { return minHeight; }
    void SetMinHeight(float value);
    float PreferredHeight() override { return preferredHeight; }
    void SetPreferredHeight(float value);
    float FlexibleHeight() override { return flexibleHeight; }
    void SetFlexibleHeight(float value);
    int32_t LayoutPriority() override { return 1; }

    void OnEnable() override;
    void OnDisable() override;
    void OnFieldsChanged() override;

private:
    void MarkDirty();

    AUTHORED bool ignoreLayout = false;
    AUTHORED float minWidth = -1;
    AUTHORED float preferredWidth = -1;
    AUTHORED float flexibleWidth = -1;
    AUTHORED float minHeight = -1;
    AUTHORED float preferredHeight = -1;
    AUTHORED float flexibleHeight = -1;
};

}  // namespace engine
