// What decides the order of drawing before queues and distances do.

#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

/// Named layers, of which one with a higher id is drawn over one with a lower.
class SortingLayers {
public:
    /// The id of "Default" and of the empty name.
    static constexpr int32_t kDefault = 0;

    /// Sets the layers, from the back to the front. If "Default" is not among them, it lies behind them all.
    static void Define(const std::vector<std::string>& names);
    /// A name that is new becomes the frontmost layer.
    static int32_t Id(std::string_view name);
    /// "Default" for an unknown id.
    static std::string NameOf(int32_t id);
};

/// Sorts all renderers below it as one thing, so that nothing else comes between them. Groups may be nested.
class SortingGroup : public Component {
public:
    AUTHORED std::string sortingLayer;
    AUTHORED int32_t sortingOrder = 0;

    int32_t SortingLayerId() const;
    void SetSortingLayerId(int32_t id);

    void OnEnable() override;
    void OnDisable() override;
};

/// Remembers the enabled groups above an object, for `DrawOrder::groups`.
class NO_SCRIPT SortingGroupChain {
public:
    std::span<const Weak<SortingGroup>> Above(const SceneObject& object);
    /// To be called when the object, or one above it, has another parent.
    void Invalidate() { version = 0; }

private:
    std::vector<Weak<SortingGroup>> groups;
    uint64_t version = 0;
};

}  // namespace engine
