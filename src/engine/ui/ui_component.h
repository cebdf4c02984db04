#pragma once

#include "engine/ui/ui_transform.h"

namespace engine {

/// A component that lives in a rectangle.
class UiComponent : public Component {
public:
    /// Its object's transform, which becomes a `UiTransform` if it is none yet.
    Ref<UiTransform> GetUiTransform() const;

    /// Its rectangle has another size or pivot. Called while it is enabled, inside the call that changed it.
    virtual void OnRectChanged() {}

protected:
    /// For setters, which have work to do only when they answer true.
    template <class T>
    static bool Change(T& field, T value) {
        if (field == value) return false;
        field = std::move(value);
        return true;
    }
};

}  // namespace engine
