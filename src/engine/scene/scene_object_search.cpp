// Finding scene objects and components. No callback runs during a search, so the living lists are walked.

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// Each walk ends as soon as its visitor answers true, and answers whether one did.

template <class Visitor>
bool WalkDown(SceneObject& object, bool includeInactive, const Visitor& visit) {
    // The starting object is visited whatever its own switch says, so a caller that cares must
    // test it first, as WalkScenes does.
    if (visit(object)) return true;
    for (const auto& child : object.Children()) {
        // A child's own switch is enough here, because the walk has already come down through the
        // objects above it. A child that is switched off hides its whole subtree, including
        // objects in it that are switched on themselves.
        if ((includeInactive || child->IsActive()) && WalkDown(*child, includeInactive, visit)) return true;
    }
    return false;
}

template <class Visitor>
bool WalkUp(SceneObject& object, bool includeInactive, const Visitor& visit) {
    if (visit(object)) return true;
    for (Ref<SceneObject> above = object.Parent(); above; above = above->Parent()) {
        // An inactive ancestor is passed over but does not end the walk. With A above B above C
        // and only B switched off, a walk from C visits C and then A.
        if ((includeInactive || above->IsActive()) && visit(*above)) return true;
    }
    return false;
}

template <class Visitor>
bool WalkRoots(const Visitor& visit) {
    std::vector<Ref<Scene>> scenes = Scenes::All();
    // The persistent scene goes last, so a search for the first match prefers an object in the
    // other scenes.
    scenes.push_back(Scenes::Persistent());
    for (const auto& scene : scenes) {
        for (const auto& root : scene->Roots()) {
            if (visit(*root)) return true;
        }
    }
    return false;
}

template <class Visitor>
bool WalkScenes(bool includeInactive, const Visitor& visit) {
    return WalkRoots([&](SceneObject& root) {
        // WalkDown does not test the object it starts from, so the root's activity has to be
        // settled here.
        return (includeInactive || root.IsActiveInHierarchy()) && WalkDown(root, includeInactive, visit);
    });
}

// The visitor stores its result and answers with it, so the walk ends at the first object that has
// such a component. It keeps references to both arguments, which must therefore outlive the walk.
auto KeepFirst(const Type& type, Ref<Component>& found) {
    return [&](const SceneObject& object) { return static_cast<bool>(found = object.GetComponent(type)); };
}

// Answering false even after a match keeps the walk going to its end, so the matches are gathered
// in the order of the visit.
auto KeepAll(const Type& type, std::vector<Ref<Component>>& found) {
    return [&](const SceneObject& object) {
        for (const auto& component : object.Components()) {
            if (component && component->GetType().IsA(type)) found.push_back(component);
        }
        return false;
    };
}

/// The object at a path whose first name is that of `object`. Siblings may share a name, so each of them is tried.
SceneObject* Follow(SceneObject& object, std::string_view path, bool includeInactive) {
    const size_t slash = path.find('/');
    if (object.Name() != path.substr(0, slash) || !(includeInactive || object.IsActiveInHierarchy())) return nullptr;
    // A slash at the very end is ignored: "Arm/Hand/" leads to the same object as "Arm/Hand".
    if (slash == std::string_view::npos || slash + 1 == path.size()) return &object;
    for (const auto& child : object.Children()) {
        // With two children called "Arm" of which only the second has a "Hand", the first answers
        // null for "Arm/Hand" and the loop goes on to the second.
        if (SceneObject* found = Follow(*child, path.substr(slash + 1), includeInactive)) return found;
    }
    return nullptr;
}

SceneObject& Mutable(const SceneObject* object) {
    return *const_cast<SceneObject*>(object);
}

}  // namespace

// Finds active objects only. With a leading slash the first name must be that of a root; without
// one the path may begin at an object of any depth.
Ref<SceneObject> SceneObject::Find(std::string_view path) {
    const bool fromRoot = path.starts_with('/');
    if (fromRoot) path.remove_prefix(1);
    if (path.empty()) return nullptr;
    Ref<SceneObject> found;
    const auto follow = [&](SceneObject& start) { return static_cast<bool>(found = Follow(start, path, false)); };
    // The roots are tried on their own first, so for "Lamp" a root of that name wins over a deeper
    // one, even if the deeper one is in an earlier scene.
    if (!WalkRoots(follow) && !fromRoot) WalkScenes(false, follow);
    return found;
}

// The path starts with the name of a child, not of this object, and an empty path answers with the
// object itself. Unlike Find, it also reaches inactive objects.
Ref<SceneObject> SceneObject::FindChild(std::string_view path) const {
    if (path.empty()) return &Mutable(this);
    for (const auto& child : children) {
        if (SceneObject* found = Follow(*child, path, true)) return found;
    }
    return nullptr;
}

Ref<SceneObject> SceneObject::FindWithTag(std::string_view tag) {
    Ref<SceneObject> found;
    WalkScenes(false, [&](SceneObject& object) {
        if (object.tag == tag) found = &object;
        return static_cast<bool>(found);
    });
    return found;
}

std::vector<Ref<SceneObject>> SceneObject::FindAllWithTag(std::string_view tag) {
    std::vector<Ref<SceneObject>> found;
    WalkScenes(false, [&](SceneObject& object) {
        if (object.tag == tag) found.emplace_back(&object);
        return false;
    });
    return found;
}

std::vector<Ref<Component>> SceneObject::FindComponents(const Type& type, bool includeInactive) {
    std::vector<Ref<Component>> found;
    WalkScenes(includeInactive, KeepAll(type, found));
    return found;
}

// Accepts components of derived types too and answers with the first in the object's order. The
// searches through children and parents rely on this for each object they visit.
Ref<Component> SceneObject::GetComponent(const Type& type) const {
    for (const auto& component : components) {
        if (component && component->GetType().IsA(type)) return component;
    }
    return nullptr;
}

Ref<Component> SceneObject::GetComponentOfExactType(const Type& type) const {
    for (const auto& component : components) {
        if (component && component->GetType() == type) return component;
    }
    return nullptr;
}

// The search begins with this object itself, which counts even while it is inactive; the argument
// governs the objects below it.
Ref<Component> SceneObject::GetComponentInChildren(const Type& type, bool includeInactive) const {
    Ref<Component> found;
    WalkDown(Mutable(this), includeInactive, KeepFirst(type, found));
    return found;
}

Ref<Component> SceneObject::GetComponentInParent(const Type& type, bool includeInactive) const {
    Ref<Component> found;
    WalkUp(Mutable(this), includeInactive, KeepFirst(type, found));
    return found;
}

std::vector<Ref<Component>> SceneObject::GetComponents(const Type& type) const {
    std::vector<Ref<Component>> found;
    // The collecting visitor is applied to this one object without a walk, so its answer is of no
    // interest.
    KeepAll(type, found)(*this);
    return found;
}

std::vector<Ref<Component>> SceneObject::GetComponentsInChildren(const Type& type, bool includeInactive) const {
    std::vector<Ref<Component>> found;
    WalkDown(Mutable(this), includeInactive, KeepAll(type, found));
    return found;
}

std::vector<Ref<Component>> SceneObject::GetComponentsInParent(const Type& type, bool includeInactive) const {
    std::vector<Ref<Component>> found;
    WalkUp(Mutable(this), includeInactive, KeepAll(type, found));
    return found;
}

}  // namespace engine
