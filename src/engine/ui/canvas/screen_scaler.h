#pragma once

#include "engine/ui/ui_component.h"

namespace engine {

/// Sets the scale of the root canvas beside it, so that a screen designed at one size fills any other.
class ScreenScaler : public UiComponent {
public:
    Vec2 ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(Vec2 size);
    /// At 0 the canvas is always as wide as the reference, at 1 always as high; in between, a blend of both scales.
    float Match() const { return match; }
    void SetMatch(float value);

    /// When set, the canvas is never smaller than the reference either way, whatever `Match` says: it is as wide as the
    /// reference on a screen of a narrower shape, and as high on a wider one.
    bool Expand() const { return expand; }
    void SetExpand(bool value);

    float ScaleFor(Vec2 screenSize) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();

    AUTHORED Vec2 referenceResolution{800, 600};
    AUTHORED float match = 0;
    AUTHORED bool expand = false;
};

}  // namespace engine
