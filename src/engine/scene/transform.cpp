/*
 * Keeps the local pose as the source and derives the world matrix and rotation from it on demand.
 * Setters that take world values convert them into the parent's space and end in the local
 * setters, which mark this transform and those below it as stale. The next world query recomputes
 * what is stale, parents first. The raw links between transforms serve this cache, while the
 * public tree methods work through the scene object.
 */
#include "engine/scene/transform.h"

#include "engine/object/log.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

/// Zero where the scale is, so that a flattened object never yields infinities.
Vec3 Reciprocal(Vec3 scale) {
    // A scale of (2, 0, 4) becomes (0.5, 0, 0.25).
    for (int axis = 0; axis < 3; ++axis) scale[axis] = scale[axis] == 0 ? 0 : 1 / scale[axis];
    return scale;
}

Ref<Transform> TransformOf(const Ref<SceneObject>& object) {
    return object.Get() ? object->GetTransform() : nullptr;
}

}  // namespace

void Transform::SetLocalPosition(Vec3 position) {
    localPosition = position;
    InvalidateWorld();
}

void Transform::SetLocalRotation(Quat rotation) {
    // Repeated turns multiply rotations and gather rounding errors; normalizing at each store
    // keeps the length at one.
    localRotation = rotation.Normalized();
    InvalidateWorld();
}

Vec3 Transform::LocalEulerAngles() const {
    return localRotation.ToEuler();
}

void Transform::SetLocalEulerAngles(Vec3 degrees) {
    SetLocalRotation(Quat::FromEuler(degrees));
}

void Transform::SetLocalScale(Vec3 scale) {
    localScale = scale;
    InvalidateWorld();
}

Vec3 Transform::Position() const {
    return LocalToWorld().Translation();
}

void Transform::SetPosition(Vec3 position) {
    // Undoes the poses of all those above. On an axis that one of them flattens, the result loses
    // the requested distance, because the reciprocal there is zero.
    const Ref<Transform> parent = Parent();
    SetLocalPosition(parent ? parent->WorldToLocalPoint(position) : position);
}

Quat Transform::Rotation() const {
    UpdateWorld();
    return worldRotation;
}

void Transform::SetRotation(Quat rotation) {
    const Ref<Transform> parent = Parent();
    // The world rotation is the parent's times the local one, so the parent's inverse goes on the
    // left. With a parent turned by 90 degrees and a goal of 120 about the same axis, the local
    // turn is 30.
    SetLocalRotation(parent ? parent->Rotation().Inverse() * rotation : rotation);
}

Vec3 Transform::EulerAngles() const {
    return Rotation().ToEuler();
}

void Transform::SetEulerAngles(Vec3 degrees) {
    SetRotation(Quat::FromEuler(degrees));
}

Vec3 Transform::WorldScale() const {
    return InheritedScale() * localScale;
}

// An axis that the parent flattens keeps its own scale, which it needs again once the parent grows.
void Transform::SetWorldScale(Vec3 scale) {
    // The inherited scale depends on the local rotation, so the rotation must be final before this
    // is called. With an inherited scale of (2, 0, 4) and a local one of (1, 3, 1), asking for (6,
    // 5, 2) stores (3, 3, 0.5).
    const Vec3 inherited = InheritedScale();
    for (int axis = 0; axis < 3; ++axis) {
        scale[axis] = inherited[axis] == 0 ? localScale[axis] : scale[axis] / inherited[axis];
    }
    SetLocalScale(scale);
}

// How much those above stretch each of this object's own axes.
Vec3 Transform::InheritedScale() const {
    // Sends each of the object's unit axes through the parent's matrix and measures the result
    // along that axis's direction in the world. Under an unturned parent scaled by (2, 1, 1), an
    // unturned child gets (2, 1, 1), but one turned by 90 degrees about Z gets (1, 2, 1), since
    // its Y axis lies along the parent's X.
    const Ref<Transform> parent = Parent();
    if (!parent) return Vec3::One();
    Vec3 scale;
    for (int axis = 0; axis < 3; ++axis) {
        Vec3 unit;
        unit[axis] = 1;
        scale[axis] = Vec3::Dot(parent->LocalToWorldVector(localRotation * unit), Rotation() * unit);
    }
    return scale;
}

Vec3 Transform::Right() const {
    return Rotation() * Vec3::Right();
}

Vec3 Transform::Up() const {
    return Rotation() * Vec3::Up();
}

Vec3 Transform::Forward() const {
    return Rotation() * Vec3::Forward();
}

void Transform::SetRight(Vec3 direction) {
    // Replaces the whole rotation by one made from the direction alone, so an earlier roll about
    // that direction is lost.
    SetRotation(Quat::FromTo(Vec3::Right(), direction));
}

void Transform::SetUp(Vec3 direction) {
    SetRotation(Quat::FromTo(Vec3::Up(), direction));
}

void Transform::SetForward(Vec3 direction) {
    SetRotation(Quat::Looking(direction));
}

void Transform::Translate(Vec3 offset, Axes axes) {
    // An offset along the object's own axes is turned but not scaled: (0, 0, 2) moves the object
    // two world units however large it is.
    SetPosition(Position() + (axes == Axes::Own ? LocalToWorldDirection(offset) : offset));
}

void Transform::Rotate(Vec3 eulerDegrees, Axes axes) {
    Turn(Quat::FromEuler(eulerDegrees), axes);
}

void Transform::RotateAbout(Vec3 axis, float degrees, Axes axes) {
    Turn(Quat::FromAxisAngle(axis, degrees), axes);
}

// The side of the multiplication chooses the axes. On the right, the turn happens before the
// object's own rotation and so follows its own axes; on the left of the world rotation, it happens
// last and follows the world's.
void Transform::Turn(Quat turn, Axes axes) {
    if (axes == Axes::Own) {
        SetLocalRotation(localRotation * turn);
    } else {
        SetRotation(turn * Rotation());
    }
}

void Transform::Orbit(Vec3 point, Vec3 axis, float degrees) {
    const Quat turn = Quat::FromAxisAngle(axis, degrees);
    // Moves the object round the point, then turns it by the same amount, so it keeps the same
    // side towards the point. Half a turn about Y round the origin takes (2, 0, 0) to (-2, 0, 0).
    SetPosition(point + turn * (Position() - point));
    Turn(turn, Axes::World);
}

void Transform::LookAt(Vec3 point, Vec3 up) {
    // A point at the object's own position gives no direction to look in, so the rotation stays as
    // it is.
    if (!Vec3::Near(point, Position())) SetRotation(Quat::Looking(point - Position(), up));
}

const Mat4& Transform::LocalToWorld() const {
    // The reference returned is to the cache itself, so a later query after a move overwrites what
    // it shows. Copy the matrix to keep an old pose.
    UpdateWorld();
    return worldMatrix;
}

Mat4 Transform::WorldToLocal() const {
    // Undoes the move, then the turn, then the scale, after the parents' own inverses. Building it
    // from these parts, rather than inverting the world matrix, is what lets a zero scale through.
    // The result is not cached: each call climbs to the root.
    const Mat4 fromParent = Mat4::FromScale(Reciprocal(localScale)) * Mat4::FromRotation(localRotation.Inverse()) *
                            Mat4::FromTranslation(-localPosition);
    const Ref<Transform> parent = Parent();
    return parent ? fromParent * parent->WorldToLocal() : fromParent;
}

Vec3 Transform::LocalToWorldPoint(Vec3 point) const {
    return LocalToWorld().TransformPoint(point);
}

Vec3 Transform::WorldToLocalPoint(Vec3 point) const {
    // The recursion reaches the root first and brings the point down one level at a time. With an
    // unturned parent at x = 10 of scale 2 and a child at x = 1 of scale 1, a world x of 16
    // becomes 3 and then 2.
    if (const Ref<Transform> parent = Parent()) point = parent->WorldToLocalPoint(point);
    return localRotation.Inverse() * (point - localPosition) * Reciprocal(localScale);
}

Vec3 Transform::LocalToWorldVector(Vec3 vector) const {
    return LocalToWorld().TransformVector(vector);
}

Vec3 Transform::WorldToLocalVector(Vec3 vector) const {
    if (const Ref<Transform> parent = Parent()) vector = parent->WorldToLocalVector(vector);
    return localRotation.Inverse() * vector * Reciprocal(localScale);
}

Vec3 Transform::LocalToWorldDirection(Vec3 direction) const {
    return Rotation() * direction;
}

Vec3 Transform::WorldToLocalDirection(Vec3 direction) const {
    return Rotation().Inverse() * direction;
}

uint32_t Transform::WorldVersion() const {
    UpdateWorld();
    return worldVersion;
}

void Transform::InvalidateWorld() {
    // A stale transform has only stale ones below it, so the walk can stop here, and repeated
    // moves between two queries cost little. The rule holds because `UpdateWorld` refreshes the
    // parents before it clears a flag.
    if (std::exchange(worldStale, true)) return;
    for (Transform* child = firstChild; child; child = child->nextSibling) child->InvalidateWorld();
}

void Transform::UpdateWorld() const {
    if (!worldStale) return;
    worldMatrix = Mat4::Compose(localPosition, localRotation, localScale);
    worldRotation = localRotation;
    if (const Transform* parent = parentTransform) {
        // `LocalToWorld` also brings the parent's rotation up to date, so this must come before
        // the next line reads `worldRotation` directly.
        worldMatrix = parent->LocalToWorld() * worldMatrix;
        worldRotation = parent->worldRotation * worldRotation;
    }
    worldStale = false;
    // Counts recomputations rather than moves: several moves between two queries raise it once.
    ++worldVersion;
}

void Transform::LinkTo(Transform* parent) {
    // Without a previous sibling, a linked transform is its parent's first child, so the head of
    // the list has to move on instead. The transform's own children stay attached. Only links
    // change here; cached world values stay until `InvalidateWorld` marks them.
    if (previousSibling) {
        previousSibling->nextSibling = nextSibling;
    } else if (parentTransform) {
        parentTransform->firstChild = nextSibling;
    }
    if (nextSibling) nextSibling->previousSibling = previousSibling;
    parentTransform = parent;
    previousSibling = nullptr;
    // Joins at the front: linking C to a parent with A and B gives C, A, B.
    nextSibling = parent ? std::exchange(parent->firstChild, this) : nullptr;
    if (nextSibling) nextSibling->previousSibling = this;
}

void Transform::TakePlaceOf(Transform& old) {
    // Empties the old transform's links, so unlinking it later cannot disturb the tree, then
    // points the neighbours and children here. This transform's own links are overwritten, so it
    // must not be in a tree yet. The pose is not copied.
    parentTransform = std::exchange(old.parentTransform, nullptr);
    previousSibling = std::exchange(old.previousSibling, nullptr);
    nextSibling = std::exchange(old.nextSibling, nullptr);
    firstChild = std::exchange(old.firstChild, nullptr);
    if (previousSibling) {
        previousSibling->nextSibling = this;
    } else if (parentTransform) {
        parentTransform->firstChild = this;
    }
    if (nextSibling) nextSibling->previousSibling = this;
    for (Transform* child = firstChild; child; child = child->nextSibling) child->parentTransform = this;
}

void Transform::DropChildren() {
    for (Transform* child = std::exchange(firstChild, nullptr); child;) {
        child->parentTransform = child->previousSibling = nullptr;
        // Fetches the next sibling while clearing the link, which could not be followed
        // afterwards.
        child = std::exchange(child->nextSibling, nullptr);
    }
}

// The tree keeps this link beside the objects' own, and drops it when the object is released, so it answers without
// locking either object: widgets ask for it every time they move.
Ref<Transform> Transform::Parent() const {
    return parentTransform;
}

void Transform::SetParent(Ref<Transform> parent, bool keepWorldPose) {
    // A null parent makes the object a root. A parent whose object is gone would also yield a null
    // `above`, so the check below tells the two apart and refuses the second.
    Ref<SceneObject> above = parent.Get() ? parent->GetSceneObject() : nullptr;
    if (parent.Get() && !above.Get()) {
        Log::Error("\"{0}\" cannot go under an object that is destroyed", Name());
    } else if (const Ref<SceneObject> owner = GetSceneObject()) {
        owner->SetParent(std::move(above), keepWorldPose);
    }
}

Ref<Transform> Transform::Root() const {
    return GetSceneObject()->Root()->GetTransform();
}

int32_t Transform::ChildCount() const {
    return GetSceneObject()->ChildCount();
}

Ref<Transform> Transform::Child(int32_t index) const {
    return GetSceneObject()->Child(index)->GetTransform();
}

Ref<Transform> Transform::FindChild(std::string_view path) const {
    return TransformOf(GetSceneObject()->FindChild(path));
}

bool Transform::IsWithin(Ref<Transform> ancestor) const {
    return ancestor && GetSceneObject()->IsWithin(ancestor->GetSceneObject());
}

int32_t Transform::SiblingIndex() const {
    return GetSceneObject()->SiblingIndex();
}

void Transform::SetSiblingIndex(int32_t index) {
    GetSceneObject()->SetSiblingIndex(index);
}

void Transform::SetAsFirstSibling() {
    GetSceneObject()->SetAsFirstSibling();
}

void Transform::SetAsLastSibling() {
    GetSceneObject()->SetAsLastSibling();
}

bool Transform::MayBeDestroyed() const {
    // Only a transform whose object is already gone may go, since an object is never to be without
    // one.
    if (!GetSceneObject()) return true;
    Log::Error("The transform of \"{0}\" cannot be destroyed without its object", Name());
    return false;
}

}  // namespace engine
