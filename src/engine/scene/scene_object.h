// A named node of a scene's tree, which does what its components do.
//
//   Ref<SceneObject> lamp = SceneObject::Create("Lamp", table);
//   lamp->AddComponent<Flicker>();   // created and enabled inside the call
//   table->FindChild("Lamp")->SetActive(false);
//   lamp->Destroy();
//
// Its parent or its scene keeps an object alive until it is destroyed. A detached tree is in no scene: it is never
// active, so none of its components is created, and it lives only while its root is referenced. Templates are detached
// trees, and so is an instance until all its fields are set.

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

class Scene;

class SceneObject final : public Asset {
public:
    /// An active object at its parent's origin; without a parent, a root of the active scene.
    static Ref<SceneObject> Create(std::string name = {}, Ref<SceneObject> parent = nullptr);
    /// The root of a detached tree, which comes to life through `MoveToScene`, or `SetParent` with a parent in a scene.
    NO_SCRIPT static Ref<SceneObject> CreateDetached(std::string name = {});
    ~SceneObject() override;

    /// The first active object with this name, or at this path ("Canvas/Panel"). A path that starts with "/" starts at
    /// a root; any other may start anywhere.
    static Ref<SceneObject> Find(std::string_view path);
    static Ref<SceneObject> FindWithTag(std::string_view tag);
    static std::vector<Ref<SceneObject>> FindAllWithTag(std::string_view tag);
    /// The components of that type on the active objects of all scenes.
    static std::vector<Ref<Component>> FindComponents(const Type& type, bool includeInactive = false);
    template <class T>
    static std::vector<Ref<T>> FindComponents(bool includeInactive = false) {
        return As<T>(FindComponents(TypeOf<T>(), includeInactive));
    }
    template <class T>
    static Ref<T> FindComponent(bool includeInactive = false) {
        const auto found = FindComponents(TypeOf<T>(), includeInactive);
        return found.empty() ? nullptr : As<T>(found.front());
    }

    /// Its own switch.
    bool IsActive() const { return activeSelf; }
    /// Whether it and all above it are switched on, and in a scene.
    bool IsActiveInHierarchy() const { return activeInHierarchy; }
    /// The components of the whole subtree hear of it inside the call, parents first.
    void SetActive(bool active);

    /// From 0 to 31; see layers.h.
    int32_t Layer() const { return layer; }
    void SetLayer(int32_t number);
    const std::string& Tag() const { return tag; }
    void SetTag(std::string text) { tag = std::move(text); }

    /// None for a detached or destroyed object.
    Ref<Scene> GetScene() const;
    /// Makes it a root of that scene, or of the active one.
    void MoveToScene(Ref<Scene> scene = nullptr);
    /// Lets the tree that it is in survive scene loads.
    void MakePersistent();

    Ref<Transform> GetTransform() const { return static_cast<Transform*>(components.front().Get()); }

    Ref<SceneObject> Parent() const { return parent.Lock(); }
    /// Makes it the parent's last child; without a parent, a root of the scene that it is in. A parent that is
    /// destroyed, lies below it, or would take it out of its scene into a detached tree, is logged and refused.
    void SetParent(Ref<SceneObject> parent, bool keepWorldPose = true);
    Ref<SceneObject> Root() const;
    int32_t ChildCount() const { return static_cast<int32_t>(children.size()); }
    /// Throws if there is no such child.
    Ref<SceneObject> Child(int32_t index) const;
    /// The living list: copy it before calling anything that may run a callback.
    const std::vector<Ref<SceneObject>>& Children() const { return children; }
    /// The object at a path below this one ("Arm/Hand"), active or not. The empty path is this object.
    Ref<SceneObject> FindChild(std::string_view path) const;
    /// Whether it is `ancestor` or lies below it.
    bool IsWithin(Ref<SceneObject> ancestor) const;
    /// The names from its root down to it, joined by "/".
    std::string Path() const;

    int32_t SiblingIndex() const;
    /// An index that is out of range means the last place.
    void SetSiblingIndex(int32_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }

    /// On an active object, the component is created and enabled inside the call.
    template <class T, class... Args>
    Ref<T> AddComponent(Args&&... args) {
        Ref<T> component = MakeComponent<T>(std::forward<Args>(args)...);
        Attach(component);
        return component;
    }
    template <class T>
    Ref<T> GetOrAddComponent() {
        Ref<T> found = GetComponent<T>();
        return found ? found : AddComponent<T>();
    }
    /// Adds a component from `MakeComponent`, whose fields may have been set meanwhile.
    void Attach(Ref<Component> component);

    /// The living list, which starts with the transform.
    const std::vector<Ref<Component>>& Components() const { return components; }

    // A type matches itself, its derived classes and, for an interface, whatever implements it. Searches of several
    // objects begin with this one, whatever its state, and go depth first. They pass over objects that are switched
    // off.
    Ref<Component> GetComponent(const Type& type) const;
    Ref<Component> GetComponentOfExactType(const Type& type) const;
    Ref<Component> GetComponentInChildren(const Type& type, bool includeInactive = false) const;
    Ref<Component> GetComponentInParent(const Type& type, bool includeInactive = false) const;
    std::vector<Ref<Component>> GetComponents(const Type& type) const;
    std::vector<Ref<Component>> GetComponentsInChildren(const Type& type, bool includeInactive = false) const;
    std::vector<Ref<Component>> GetComponentsInParent(const Type& type, bool includeInactive = false) const;

    template <class T>
    Ref<T> GetComponent() const {
        return As<T>(GetComponent(TypeOf<T>()));
    }
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        return As<T>(GetComponentInChildren(TypeOf<T>(), includeInactive));
    }
    template <class T>
    Ref<T> GetComponentInParent(bool includeInactive = false) const {
        return As<T>(GetComponentInParent(TypeOf<T>(), includeInactive));
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        return As<T>(GetComponents(TypeOf<T>()));
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        return As<T>(GetComponentsInChildren(TypeOf<T>(), includeInactive));
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInParent(bool includeInactive = false) const {
        return As<T>(GetComponentsInParent(TypeOf<T>(), includeInactive));
    }

    /// Its components.
    NO_SCRIPT std::vector<Ref<Asset>> Parts() override;

protected:
    void OnUnload() override;

private:
    friend class Component;
    friend class Scene;
    friend class Transform;
    template <class T, class... Args>
    friend Ref<T> Make(Args&&... args);

    explicit SceneObject(std::string name);

    template <class T>
    static Ref<T> As(const Ref<Component>& component) {
        return detail::FromObject<T>(component.Identity());
    }
    template <class T>
    static std::vector<Ref<T>> As(const std::vector<Ref<Component>>& found) {
        std::vector<Ref<T>> typed;
        typed.reserve(found.size());
        for (const auto& component : found) typed.push_back(As<T>(component));
        return typed;
    }

    std::vector<Ref<SceneObject>>* Siblings() const;
    void Unlink();
    void Relocate(const Ref<SceneObject>& newParent, const Ref<Scene>& newScene, bool keepWorldPose);
    void ReplaceTransform(Ref<Transform> replacement);
    void RefreshActivity();
    void UpdateActivityFlags(std::vector<Ref<Component>>& affected);
    static void Reconcile(const std::vector<Ref<Component>>& affected);
    void EndComponents();
    void Release();
    void Notify(void (Component::*callback)(), bool wholeSubtree);
    void CollectListeners(std::vector<Ref<Component>>& listeners, bool wholeSubtree) const;

    Weak<SceneObject> parent;
    Weak<Scene> scene;  // of roots only
    std::vector<Ref<SceneObject>> children;
    std::vector<Ref<Component>> components;
    std::string tag;
    int32_t layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool doomed = false;  // its destruction has begun
};

template <class T>
Ref<T> Component::GetComponent() const {
    return GetSceneObject()->GetComponent<T>();
}

template <class T>
Ref<T> Component::GetComponentInChildren(bool includeInactive) const {
    return GetSceneObject()->GetComponentInChildren<T>(includeInactive);
}

template <class T>
Ref<T> Component::GetComponentInParent(bool includeInactive) const {
    return GetSceneObject()->GetComponentInParent<T>(includeInactive);
}

template <class T>
std::vector<Ref<T>> Component::GetComponentsInChildren(bool includeInactive) const {
    return GetSceneObject()->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
