// A scene object's life and its place in the tree. The searches are in scene_object_search.cpp.

#include "engine/scene/scene_object.h"

#include <algorithm>
#include <optional>
#include <span>

#include "engine/object/error.h"
#include "engine/object/list.h"
#include "engine/object/log.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"

namespace engine {

// Keeps a tree of objects in which a parent's or a scene's list holds the strong references, while
// the links upward are weak. Each move runs through `Relocate`, which changes the links first,
// then recomputes the activity flags, and only then lets components react. Destruction marks the
// object, switches it off, ends its components from the top down, unlinks it and drops what it
// holds. The transform sits at index 0 of the component list from construction on, and
// `GetTransform` relies on that.
SceneObject::SceneObject(std::string name) : Asset(std::move(name)) {
    components.emplace_back(MakeComponent<Transform>())->life.owner = this;
}

SceneObject::~SceneObject() {
    Release();
}

// A parent that `SetParent` refuses leaves `parent` empty, so the new object then becomes a root
// of the active scene instead of staying detached.
Ref<SceneObject> SceneObject::Create(std::string name, Ref<SceneObject> parent) {
    Ref<SceneObject> made = CreateDetached(std::move(name));
    if (parent) made->SetParent(parent, false);
    if (!made->parent) made->MoveToScene();
    return made;
}

Ref<SceneObject> SceneObject::CreateDetached(std::string name) {
    return Make<SceneObject>(std::move(name));
}

void SceneObject::SetLayer(int32_t number) {
    if (number < 0 || number >= Layers::kCount) {
        Log::Error("\"{0}\" cannot go on layer {1}: there is no such layer", Path(), number);
        return;
    }
    layer = number;
}

void SceneObject::SetActive(bool active) {
    activeSelf = active;
    RefreshActivity();
}

// Every flag is set before the first callback, which therefore sees the whole subtree as it will be.
void SceneObject::RefreshActivity() {
    std::vector<Ref<Component>> affected;
    UpdateActivityFlags(affected);
    Reconcile(affected);
}

void SceneObject::Reconcile(const std::vector<Ref<Component>>& affected) {
    for (const auto& component : affected) component->Reconcile();
}

void SceneObject::UpdateActivityFlags(std::vector<Ref<Component>>& affected) {
    const bool active = activeSelf && !doomed && (parent ? parent->activeInHierarchy : static_cast<bool>(scene));
    // An unchanged flag ends the walk, because the flags below depend on nothing else that
    // changed. Switching on a child of an inactive parent, for example, gives false as before, so
    // no component is affected.
    if (std::exchange(activeInHierarchy, active) == active) return;
    for (const auto& component : components) {
        // Only ever turned on here: a component that was once on an active object keeps this mark
        // after the object is switched off.
        component->life.ownerWasActive |= active;
        affected.push_back(component);
    }
    for (const auto& child : children) child->UpdateActivityFlags(affected);
}

Ref<Scene> SceneObject::GetScene() const {
    return Root()->scene.Lock();
}

void SceneObject::MoveToScene(Ref<Scene> target) {
    if (!target) target = Scenes::Active();
    if (!target->IsLoaded()) {
        Log::Error("\"{0}\" cannot move to the scene \"{1}\", which is not loaded", Path(), target->Name());
    } else if (!doomed && scene != target) {
        Relocate(nullptr, target, true);
    }
}

void SceneObject::MakePersistent() {
    // Moves the root, since moving this object alone would tear it from its parent. A detached
    // tree has no scene and is left as it is.
    if (GetScene()) Root()->MoveToScene(Scenes::Persistent());
}

void SceneObject::SetParent(Ref<SceneObject> newParent, bool keepWorldPose) {
    if (doomed || newParent == parent) return;
    if (!newParent.Get()) {
        // The scene is looked up through the root, so it must be read before the object is
        // unlinked. In a detached tree it is null, and the object becomes the root of a detached
        // tree of its own.
        Relocate(nullptr, GetScene(), keepWorldPose);
        return;
    }
    const char* objection = newParent->doomed                      ? "is destroyed"
                            : newParent->IsWithin(this)            ? "is within it"
                            : GetScene() && !newParent->GetScene() ? "is in no scene"
                                                                   : nullptr;
    if (objection) {
        Log::Error("\"{0}\" cannot go under \"{1}\", which {2}", Path(), newParent->Path(), objection);
        return;
    }
    Relocate(newParent, nullptr, keepWorldPose);
}

// At most one of `newParent` and `newScene` may be set, as `Siblings` looks at the parent first
// and `scene` belongs to roots only. With neither, the tree ends up detached.
void SceneObject::Relocate(const Ref<SceneObject>& newParent, const Ref<Scene>& newScene, bool keepWorldPose) {
    // The sibling list may hold the last strong reference, which `Unlink` erases.
    const Ref<SceneObject> keep = this;
    const Ref<SceneObject> oldParent = Parent();
    const Ref<Transform> transform = GetTransform();
    const bool parentChanges = oldParent != newParent;

    struct Pose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    std::optional<Pose> pose;
    // Must be read while the old parent is still linked. With unrotated, unscaled parents, a child
    // at local x = 2 under x = 10 is at world x = 12; under a new parent at x = 4 it needs local x
    // = 8.
    if (keepWorldPose && parentChanges) pose = {transform->Position(), transform->Rotation(), transform->WorldScale()};

    Unlink();
    parent = newParent;
    scene = newScene;
    if (auto* siblings = Siblings()) siblings->push_back(keep);
    transform->LinkTo(newParent ? newParent->GetTransform().Get() : nullptr);
    transform->InvalidateWorld();
    std::vector<Ref<Component>> affected;
    UpdateActivityFlags(affected);

    if (pose) {
        transform->SetRotation(pose->rotation);
        transform->SetWorldScale(pose->scale);
        transform->SetPosition(pose->position);
    }
    // Comes before `Reconcile`, so components that this move brings to life do not hear of a
    // change that preceded them. A root that only changes scenes has no parent on either side and
    // notifies nobody.
    if (parentChanges) Notify(&Component::OnParentChanged, true);
    for (const auto& changed : {oldParent, newParent}) {
        if (changed) changed->Notify(&Component::OnChildrenChanged, false);
    }
    Reconcile(affected);
}

std::vector<Ref<SceneObject>>* SceneObject::Siblings() const {
    if (parent) return &parent->children;
    return scene ? &scene->roots : nullptr;
}

// Searches from the back, where the short-lived objects are.
void SceneObject::Unlink() {
    if (auto* siblings = Siblings()) {
        const auto place = std::find(siblings->rbegin(), siblings->rend(), this);
        // `base()` of a reverse iterator points one past its element, hence the step back: for B
        // in A, B, C it points at C. An object with a parent or scene must be in that list for
        // this to hold.
        siblings->erase(std::prev(place.base()));
    }
    parent = nullptr;
    scene = nullptr;
    GetTransform()->LinkTo(nullptr);
}

Ref<SceneObject> SceneObject::Root() const {
    Ref<SceneObject> top = const_cast<SceneObject*>(this);
    while (top->parent) top = top->Parent();
    return top;
}

Ref<SceneObject> SceneObject::Child(int32_t index) const {
    if (index < 0 || index >= ChildCount()) {
        throw Error(Format("\"{0}\" has no child {1}: it has {2}", Path(), index, ChildCount()));
    }
    return children[index];
}

bool SceneObject::IsWithin(Ref<SceneObject> ancestor) const {
    return ancestor == this || (parent && parent->IsWithin(std::move(ancestor)));
}

std::string SceneObject::Path() const {
    return parent ? parent->Path() + '/' + Name() : Name();
}

int32_t SceneObject::SiblingIndex() const {
    const auto* siblings = Siblings();
    return siblings ? IndexOf(*siblings, this) : 0;
}

void SceneObject::SetSiblingIndex(int32_t index) {
    auto* siblings = Siblings();
    if (!siblings) return;
    const auto from = siblings->begin() + SiblingIndex();
    // Any index outside the list, such as -1, means the last place. The list holds at least this
    // object, so `end() - 1` is valid.
    const auto to = index >= 0 && index < std::ssize(*siblings) ? siblings->begin() + index : siblings->end() - 1;
    if (from == to) return;
    // Shifts only the stretch between the two places. In A, B, C, D, moving A to 2 gives B, C, A,
    // D, and moving D to 1 gives A, D, B, C.
    if (from < to) {
        std::rotate(from, from + 1, to + 1);
    } else {
        std::rotate(to, from, from + 1);
    }
    // Fetched before the callbacks, which may move the object elsewhere.
    const Ref<SceneObject> above = Parent();
    Notify(&Component::OnSiblingOrderChanged, true);
    if (above) above->Notify(&Component::OnChildrenChanged, false);
}

// Gathers the listeners first, so that callbacks may change the tree, and checks each one again
// just before its turn, since an earlier callback may have ended it.
void SceneObject::Notify(void (Component::*callback)(), bool wholeSubtree) {
    std::vector<Ref<Component>> listeners;
    CollectListeners(listeners, wholeSubtree);
    for (const auto& listener : listeners) {
        if (!listener->life.ended) Guarded([&] { (listener.Get()->*callback)(); });
    }
}

void SceneObject::CollectListeners(std::vector<Ref<Component>>& listeners, bool wholeSubtree) const {
    // A plain transform has nothing to do, and most objects have little else.
    if (components.front()->GetType() != TypeOf<Transform>()) listeners.push_back(components.front());
    for (const auto& component : std::span(components).subspan(1)) {
        if (component->life.created) listeners.push_back(component);
    }
    if (!wholeSubtree) return;
    for (const auto& child : children) child->CollectListeners(listeners, true);
}

// A component gets one owner in its life, and a second attempt throws. A destroyed object merely
// logs and releases the newcomer.
void SceneObject::Attach(Ref<Component> component) {
    if (component->life.owner.Identity() || component->life.ended) {
        throw Error(Format("{0} has been on an object already", component->GetType().Name()));
    }
    if (doomed) {
        Log::Error("{0} cannot be added to \"{1}\", which is destroyed", component->GetType().Name(), Path());
        component->Release();
        return;
    }
    component->life.owner = this;
    component->life.ownerWasActive = activeInHierarchy;
    // A transform takes the place of the present one instead of being appended, which keeps index
    // 0 the only place for it.
    if (Ref<Transform> transform = Cast<Transform>(component)) {
        ReplaceTransform(std::move(transform));
    } else {
        components.push_back(component);
    }
    component->Reconcile();
}

void SceneObject::ReplaceTransform(Ref<Transform> replacement) {
    const Ref<SceneObject> keep = this;
    // Held here because the assignment to the front of the list drops the list's own reference.
    const Ref<Transform> old = GetTransform();
    old->InvalidateWorld();
    components.front() = replacement;
    replacement->TakePlaceOf(*old);
    replacement->worldVersion = old->worldVersion;
    replacement->SetLocalRotation(old->LocalRotation());
    replacement->SetLocalScale(old->LocalScale());
    replacement->SetLocalPosition(old->LocalPosition());
    // Ended only after the replacement is in place and has the local pose, so `GetTransform`
    // already returns the new one.
    old->EndLife();
    old->Release();
}

std::vector<Ref<Asset>> SceneObject::Parts() {
    return {components.begin(), components.end()};
}

// The tree stays whole until every last callback has run, so each of them can still reach its neighbours.
void SceneObject::OnUnload() {
    // Must precede the refresh, which reads it to turn this object's flag off; the children follow
    // through their parent's flag.
    doomed = true;
    RefreshActivity();
    EndComponents();
    const Ref<SceneObject> above = Parent();
    Unlink();
    Release();
    if (above) above->Notify(&Component::OnChildrenChanged, false);
}

void SceneObject::EndComponents() {
    // Children get here without an `OnUnload` of their own. From now on `SetParent` and
    // `MoveToScene` ignore the object, so a child can be rescued only before its turn comes.
    doomed = true;
    // Both loops walk copies, as a last callback may add to or remove from the living lists.
    for (const auto& component : std::vector(components)) component->EndLife();
    for (const auto& child : std::vector(children)) {
        // A callback may have rescued it, by returning it to a pool for example.
        if (child->parent == this) child->EndComponents();
    }
}

// Keeps the transform, so that code which still holds the object can go on using it harmlessly.
void SceneObject::Release() {
    doomed = true;
    activeInHierarchy = false;
    MarkDestroyed();
    parent = nullptr;
    scene = nullptr;
    const Ref<Transform> transform = GetTransform();
    transform->LinkTo(nullptr);
    transform->DropChildren();
    for (const auto& child : std::exchange(children, {})) child->Release();
    // The new list with just the transform is built before the old one is moved out, so the front
    // element is never missing.
    for (const auto& component : std::exchange(components, {components.front()})) component->Release();
}

}  // namespace engine
