// The components that the frame visits for one callback. Private to the scene.

#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine::detail {

/// Keeps the order in which components joined. Joining and leaving cost the same however long the list is, and are
/// safe during a walk: a leaver's slot stays empty until the walk is over.
class VisitList {
public:
    /// Puts a component that has begun to run on the lists of the callbacks that it overrides; on the list for
    /// `OnStart` alone while that is still to come.
    static void Join(Component& component);
    static void Leave(Component& component);

    /// Starts every component that waits for it, also those that these make.
    static void StartNewcomers();
    /// Components that join meanwhile wait for the next walk.
    static void Walk(Visit visit, void (Component::*callback)());

private:
    void Add(Component& component, size_t slot);
    void CloseGaps(size_t slot);

    std::vector<Ref<Component>> members;
    bool hasGaps = false;
};

}  // namespace engine::detail
