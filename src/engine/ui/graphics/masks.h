// Two ways to show only a part of what lies below an object. Outside the mask's rectangle, the pointer hits none of it
// either. Neither reaches into a canvas that overrides sorting.

#pragma once

#include "engine/ui/ui_component.h"

namespace engine {

class Mask : public UiComponent {
public:
    void OnEnable() override;
    void OnDisable() override;

protected:
    Mask() = default;
};

/// Cuts the graphics below it to its rectangle, or to the upright one around it if it is turned. It adds no draw call,
/// and what lies wholly outside is not drawn at all.
class RectMask : public Mask {};

/// Shows the graphics below it only where the graphic beside it is not transparent. It costs two draw calls.
class ShapeMask : public Mask {
public:
    /// Whether that graphic is itself seen.
    bool ShowGraphic() const { return showGraphic; }
    void SetShowGraphic(bool value);

    void OnFieldsChanged() override;

private:
    AUTHORED bool showGraphic = true;
};

}  // namespace engine
