// A piece of behaviour on a scene object.
//
//   class Spinner : public Component {
//   public:
//       AUTHORED float degreesPerSecond = 90;
//       void OnUpdate() override;
//   };
//
//   object->AddComponent<Spinner>();
//
// A frame visits only the components whose class overrides a callback. An exception in a callback is logged and ends
// only that call. Any callback may destroy, reparent, enable or disable anything, its own object included.

#pragma once

#include <array>
#include <concepts>
#include <cstdint>

#include "engine/object/delegate.h"
#include "engine/scene/asset.h"

namespace engine {

class SceneObject;
class Transform;

namespace detail {

/// The callbacks for which the frame keeps a list of components.
enum class Visit : uint8_t { Start, FixedUpdate, Update, LateUpdate, Gui };
inline constexpr size_t kVisitCount = 5;
using VisitMask = uint8_t;

class VisitList;

}  // namespace detail

class Component : public Asset {
public:
    Component();

    /// Runs once, when its object is first active; even if the component is disabled.
    virtual void OnCreate() {}
    /// Runs inside the call that makes it both enabled and active.
    virtual void OnEnable() {}
    /// Runs once, before its first update of any kind.
    virtual void OnStart() {}
    virtual void OnFixedUpdate() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    /// The pass for developer overlays, after the frame is drawn.
    virtual void OnGui() {}
    /// Runs inside the call that disables, deactivates or destroys it.
    virtual void OnDisable() {}
    /// Runs only if `OnCreate` has.
    virtual void OnDestroy() {}

    // These three reach the components of active objects, enabled or not.
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnQuit() {}

    // These three reach every component that has been created, and transforms always.
    /// Its object, or one above it, has another parent.
    virtual void OnParentChanged() {}
    /// Its object, or one above it, was moved to another place among its siblings.
    virtual void OnSiblingOrderChanged() {}
    /// Its object has gained or lost a child, or their order has changed.
    virtual void OnChildrenChanged() {}

    /// For whoever writes `AUTHORED` fields behind a living component's back, as an animation does, to call afterwards.
    virtual void OnFieldsChanged() {}

    Ref<SceneObject> GetSceneObject() const;
    Ref<Transform> GetTransform() const;

    /// A component goes by its object's name.
    const std::string& Name() const override;
    void SetName(std::string name) override;

    bool Enabled() const { return life.enabled; }
    void SetEnabled(bool enabled);
    /// True between `OnEnable` and `OnDisable`.
    bool IsActiveAndEnabled() const { return life.running; }

    // The searches of its scene object; they are defined in scene_object.h.
    template <class T>
    Ref<T> GetComponent() const;
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    Ref<T> GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;

    /// For what must end with the object's activity, such as the component's routines. Called each time the object
    /// stops being active, after `OnDisable`, and a last time when the component is destroyed. Merely disabling the
    /// component does not call it.
    NO_SCRIPT Delegate<void()> onDeactivated;

protected:
    /// True from just before its last callbacks, whether it is destroyed by itself or with its object.
    bool IsUnloading() const { return life.ended; }

    /// Components clean up in `OnDestroy`.
    void OnUnload() final;

private:
    friend class SceneObject;
    friend class detail::VisitList;
    template <class T, class... Args>
    friend Ref<T> MakeComponent(Args&&... args);

    /// Calls whichever of `OnCreate`, `OnEnable` and `OnDisable` its state now asks for. Callbacks change that state at
    /// will, so nobody decides beforehand what a component is due.
    void Reconcile();
    void SetRunning(bool running);
    /// Its last callbacks. It still tests as present until `Release`, so that its neighbours' last callbacks can use
    /// it.
    void EndLife();
    void Release();

    // Kept in one member, so that derived classes are free to use these names.
    struct Life {
        Weak<SceneObject> owner;
        std::array<int32_t, detail::kVisitCount> slots{-1, -1, -1, -1, -1};
        detail::VisitMask visits = 0xff;
        bool enabled = true;
        bool created = false;
        bool creating = false;
        bool started = false;
        bool running = false;
        bool ended = false;
        bool ownerWasActive = false;
    } life;
};

namespace detail {

// A callback that no class overrides is still a member of `Component`. One that is overridden privately cannot be named
// at all, which counts as overridden too.
#define BRINDLEMOOR_VISIT_IF_OVERRIDDEN(visit)                    \
    (requires {                                                   \
        { &T::On##visit } -> std::same_as<void (Component::*)()>; \
    } ? 0 : 1 << static_cast<int>(Visit::visit))

template <class T>
inline constexpr VisitMask kVisitsOf =
    BRINDLEMOOR_VISIT_IF_OVERRIDDEN(Start) | BRINDLEMOOR_VISIT_IF_OVERRIDDEN(FixedUpdate) |
    BRINDLEMOOR_VISIT_IF_OVERRIDDEN(Update) | BRINDLEMOOR_VISIT_IF_OVERRIDDEN(LateUpdate) |
    BRINDLEMOOR_VISIT_IF_OVERRIDDEN(Gui);

#undef BRINDLEMOOR_VISIT_IF_OVERRIDDEN

}  // namespace detail

/// A component that is on no object yet, for `SceneObject::Attach`. Factories use this in place of `Make`, which works
/// too, but leaves the frame to visit the component for every callback.
template <class T, class... Args>
Ref<T> MakeComponent(Args&&... args) {
    Ref<T> made = Make<T>(std::forward<Args>(args)...);
    static_cast<Component&>(*made).life.visits = detail::kVisitsOf<T>;
    return made;
}

}  // namespace engine
