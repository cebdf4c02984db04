// The root component of every item template of a pooled scroll list (`BetterScrollV2`). The list hands the scripts its
// handle and data index each time it shows the item, and the scripts fill it through the UI object cache.
//
//   item->SetPreferSize(1, 140);   // a taller line, from the next layout on

#pragma once

#include "core/runtime/prelude.h"
#include "engine/math/bounds.h"
#include "engine/ui/ui_component.h"

namespace engine {
class LayoutElement;
}

namespace ZR {

class BetterScrollV2Item : public engine::UiComponent {
public:
    /// Axis 0 sets the preferred width and axis 1 the preferred height; any other axis does nothing.
    void SetPreferSize(int32_t axis, float val);

    float PreferWidth() const;
    float PreferHeight() const;
    /// Centred on its rectangle, with the rectangle's size, in its own space.
    engine::Bounds localBounds() const;
    Ref<engine::UiTransform> rectTrans();
    /// Its handle: the instance id of its object.
    int32_t ItemSceneNodeId() const;

    /// Shows the data index (0-based) and tells the scripts "UpdateBetterScrollV2Item".
    virtual void OnScrollItemUpdate(int32_t csItemIdx, int32_t parentGoId);
    /// Tells the scripts "SnapItemBetterScrollV2Item".
    virtual void OnSnapItemFinished(int32_t parentGoId);
    // Called while a snap marker covers the item or stops covering it; they do nothing here.
    virtual void OnOverlapSnapDesc();
    virtual void OnDeOverlapSnapDesc();

    /// The template type (from 1), stamped on the template by its pool and so copied into every item.
    AUTHORED int32_t BlueprintTypeInt = 0;
    AUTHORED Ref<engine::LayoutElement> layoutElement;
    /// The data index it shows.
    int32_t Index = 0;

private:
    Ref<engine::UiTransform> mrectTran;
};

}  // namespace ZR
