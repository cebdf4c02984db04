/*
 * Keeps the queue of layouts that are due and runs them. `MarkDirty` climbs to the topmost layout
 * affected and queues it once; `RebuildDirty` later calls the enlisted listeners pass by pass and
 * works through the queue, while `RebuildNow` does one rectangle at once. Both end in
 * `RebuildFrom`, which measures from the leaves up and arranges from the top down, first for
 * widths and then for heights. The queue and the running roots are shared state, and `layoutDue`
 * on a rectangle tells whether its entry still counts.
 */
#include "engine/ui/layout/layout.h"

#include <algorithm>

#include "engine/object/list.h"
#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas/canvas.h"

namespace engine {
namespace {

/// A layout can make others due. Those that keep doing so to each other go on in the next frame.
constexpr int kMostRounds = 16;

// A weak reference, so a rectangle that is destroyed while it waits just drops out. The depth is
// that at the time of marking.
struct DueLayout {
    Weak<UiTransform> root;
    int32_t depth;
};

struct Queue {
    std::vector<DueLayout> due;
    std::vector<Weak<Component>> listeners;
    /// The roots that are being rebuilt, the innermost last. What their own work changes does not make them due again.
    std::vector<Ref<UiTransform>> running;
    // Covers the time in `RebuildDirty` when listeners are called and no root is running.
    bool rebuildingDirty = false;
};

Resettable<Queue> queue{ResetStage::Engine};

/// Visits the enabled components of that kind. It may change the object.
template <class Kind, class Visit>
void ForEach(const SceneObject& object, const Visit& visit) {
    // Goes by index, reads the count anew and holds a reference, because a visit may add or remove
    // components, which would break an iterator.
    for (size_t i = 1; i < object.Components().size(); ++i) {
        const Ref<Component> component = object.Components()[i];
        if (!component->IsActiveAndEnabled() || !component->GetType().IsA(TypeOf<Kind>())) continue;
        visit(dynamic_cast<Kind&>(*component));
    }
}

template <class Visit>
void ForEachActiveChild(const SceneObject& object, const Visit& visit) {
    for (size_t i = 0; i < object.Children().size(); ++i) {
        const Ref<SceneObject> child = object.Children()[i];
        if (child->IsActiveInHierarchy()) visit(*child);
    }
}

bool HasController(const SceneObject& object, bool ofChildren) {
    bool found = false;
    ForEach<LayoutController>(object, [&](auto& controller) { found |= controller.ArrangesChildren() == ofChildren; });
    return found;
}

void RunControllers(const SceneObject& object, int32_t axis, bool ofChildren) {
    ForEach<LayoutController>(object, [&](LayoutController& controller) {
        if (controller.ArrangesChildren() != ofChildren) return;
        Guarded([&] { axis == 0 ? controller.SetLayoutHorizontal() : controller.SetLayoutVertical(); });
    });
}

void Measure(const SceneObject& object, int32_t axis) {
    // Children come first, since the sources of this object may sum up their sizes. Without a
    // controller of children the descent stops, as in `Arrange`.
    if (HasController(object, true)) ForEachActiveChild(object, [=](auto& child) { Measure(child, axis); });
    ForEach<LayoutSource>(object, [=](LayoutSource& source) {
        Guarded([&] { axis == 0 ? source.CalculateLayoutInputHorizontal() : source.CalculateLayoutInputVertical(); });
    });
    // A group above that leaves sizes alone must find this one fitted already.
    RunControllers(object, axis, false);
}

void Arrange(const SceneObject& object, int32_t axis) {
    // The object above may have resized this rectangle since it was measured, so those that size
    // themselves run again before the children are arranged inside it.
    RunControllers(object, axis, false);
    if (!HasController(object, true)) return;
    RunControllers(object, axis, true);
    ForEachActiveChild(object, [=](auto& child) { Arrange(child, axis); });
}

int32_t DepthOf(Ref<SceneObject> object) {
    int32_t depth = 0;
    while ((object = object->Parent())) ++depth;
    return depth;
}

/// The size that wins among those that the sources name.
class Vote {
public:
    // Sizes of 50 at priority 0, then 30 and 40 at priority 1, end at 40: the higher priority
    // replaces, an equal one keeps the larger. The order of the votes makes no difference, and
    // without any opinion the result stays 0.
    void Cast(float size, int32_t priority) {
        if (size < 0 || priority < bestPriority) return;
        best = priority > bestPriority ? size : std::max(best, size);
        bestPriority = priority;
    }

    float Result() const { return best; }

private:
    float best = 0;
    int32_t bestPriority = INT32_MIN;
};

template <class Call>
void Tell(const std::vector<Weak<Component>>& listeners, const Call& call) {
    for (const Weak<Component>& listener : listeners) {
        // Looked up just before the call, as an earlier listener may have destroyed or disabled
        // this one.
        const Ref<Component> component = listener.Lock();
        if (!component || !component->IsActiveAndEnabled()) continue;
        Guarded([&] { call(dynamic_cast<RebuildListener&>(*component)); });
    }
}

}  // namespace

bool Layout::ArrangesChildren(const UiTransform& rect) {
    const Ref<SceneObject> object = rect.GetSceneObject();
    return object && HasController(*object, true);
}

void Layout::MarkDirty(Ref<UiTransform> rect) {
    if (!rect || !rect->GetSceneObject()) return;
    Ref<UiTransform> root = rect;
    // Climbs as long as the parent arranges its children, because a changed size in there can
    // shift all that lies above. A label in a row in a column queues the column.
    for (Ref<UiTransform> above; (above = Cast<UiTransform>(root->Parent())) && ArrangesChildren(*above);) root = above;
    if (root->layoutDue || Contains(queue->running, root)) return;

    const Ref<SceneObject> object = root->GetSceneObject();
    // Only a rectangle that did not climb can lack a controller; then there is nothing to rebuild.
    if (root == rect && !HasController(*object, true) && !HasController(*object, false)) return;
    root->layoutDue = true;
    queue->due.push_back({root, DepthOf(object)});
}

void Layout::RebuildNow(Ref<UiTransform> rect) {
    if (!rect) return;
    // Runs even if the rectangle was not marked; afterwards come the marked layouts inside it,
    // including those that this run made due.
    RebuildFrom(rect);
    RebuildDueWithin(rect);
}

void Layout::RebuildFrom(const Ref<UiTransform>& root) {
    // Cleared before the early return, so that an inactive rectangle can be queued again later,
    // and before the work, so that its old queue entry is dropped.
    root->layoutDue = false;
    const Ref<SceneObject> object = root->GetSceneObject();
    if (!object || !object->IsActiveInHierarchy() || Contains(queue->running, root)) return;
    ++Canvas::Statistics().layouts;
    queue->running.push_back(root);
    Guarded([&] {
        for (int32_t axis : {0, 1}) {
            Measure(*object, axis);
            Arrange(*object, axis);
        }
    });
    queue->running.pop_back();
}

// Outer layouts go first, since they may resize the inner ones.
void Layout::RebuildDueWithin(const Ref<UiTransform>& top) {
    for (int round = 0; round < kMostRounds; ++round) {
        std::vector<DueLayout> taken;
        std::erase_if(queue->due, [&](const DueLayout& layout) {
            // The root is gone, or was rebuilt by another way since it was queued.
            if (!layout.root || !layout.root->layoutDue) return true;
            // Entries outside `top` stay queued for a later call. A null `top` takes them all.
            if (top.Identity() && !layout.root->IsWithin(top)) return false;
            taken.push_back(layout);
            return true;
        });
        if (taken.empty()) return;
        std::ranges::stable_sort(taken, {}, &DueLayout::depth);
        for (const DueLayout& layout : taken) {
            // Asked again, since a layout earlier in this round may have destroyed this root or
            // had it rebuilt.
            if (layout.root && layout.root->layoutDue) RebuildFrom(layout.root.Lock());
        }
    }
}

void Layout::RebuildDirty() {
    if (IsRebuilding() || (queue->due.empty() && queue->listeners.empty())) return;
    queue->rebuildingDirty = true;
    // Taken out before the calls, so a listener that enlists during a pass is kept for the next
    // rebuild.
    const std::vector<Weak<Component>> listeners = std::exchange(queue->listeners, {});
    for (RebuildPass pass : {RebuildPass::PreLayout, RebuildPass::Layout, RebuildPass::PostLayout}) {
        Tell(listeners, [=](RebuildListener& listener) { listener.Rebuild(pass); });
        // What the listeners mark in the first pass waits until they have had the second; the
        // layouts run after that, and again after the last pass.
        if (pass != RebuildPass::PreLayout) RebuildDueWithin(nullptr);
    }
    Tell(listeners, [](RebuildListener& listener) { listener.LayoutComplete(); });
    queue->rebuildingDirty = false;
}

bool Layout::IsRebuilding() {
    return queue->rebuildingDirty || !queue->running.empty();
}

void Layout::Enlist(Ref<RebuildListener> listener) {
    const Ref<Component> component = Cast<Component>(listener);
    // A listener enlisted twice is still called once per pass. One that is no component is passed
    // over.
    if (component && !Contains(queue->listeners, component)) queue->listeners.emplace_back(component);
}

LayoutSizes Layout::SizesOf(Ref<UiTransform> rect, int32_t axis) {
    const Ref<SceneObject> object = rect ? rect->GetSceneObject() : nullptr;
    if (!object) return {};
    // Three separate votes, so one source can decide the minimum while another decides the
    // preferred size.
    Vote min, preferred, flexible;
    ForEach<LayoutSource>(*object, [&](LayoutSource& source) {
        const int32_t priority = source.LayoutPriority();
        min.Cast(axis == 0 ? source.MinWidth() : source.MinHeight(), priority);
        preferred.Cast(axis == 0 ? source.PreferredWidth() : source.PreferredHeight(), priority);
        flexible.Cast(axis == 0 ? source.FlexibleWidth() : source.FlexibleHeight(), priority);
    });
    // A minimum of 80 lifts a preferred size of 50 to 80.
    return {min.Result(), std::max(min.Result(), preferred.Result()), flexible.Result()};
}

}  // namespace engine
