// Where a scene object is: its position, rotation and scale relative to its parent, and its place in the tree.
//
//   transform->SetParent(board->GetTransform(), false);
//   transform->SetLocalPosition({0, 1, 0});
//   Vec3 tip = transform->LocalToWorldPoint({0, 0, 2});
//
// World matrices are worked out when they are asked for, and kept until something above them moves.

#pragma once

#include <string_view>

#include "engine/math/mat4.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {

/// Whose axes a movement follows.
enum class Axes { Own, World };

/// Every scene object has exactly one. Adding a component that derives from it replaces that one and keeps its pose.
class Transform : public Component {
public:
    Vec3 LocalPosition() const { return localPosition; }
    /// Every way of moving the object ends here, so a derived transform can keep its own notion of place in step.
    virtual void SetLocalPosition(Vec3 position);
    Quat LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quat rotation);
    /// Degrees, each from 0 to 360.
    Vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(Vec3 degrees);
    Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(Vec3 scale);

    Vec3 Position() const;
    void SetPosition(Vec3 position);
    Quat Rotation() const;
    void SetRotation(Quat rotation);
    Vec3 EulerAngles() const;
    void SetEulerAngles(Vec3 degrees);
    /// Only approximate where a turned object lies under an unevenly scaled one.
    Vec3 WorldScale() const;

    Vec3 Right() const;
    Vec3 Up() const;
    Vec3 Forward() const;
    void SetRight(Vec3 direction);
    void SetUp(Vec3 direction);
    void SetForward(Vec3 direction);

    void Translate(Vec3 offset, Axes axes = Axes::Own);
    void Rotate(Vec3 eulerDegrees, Axes axes = Axes::Own);
    void RotateAbout(Vec3 axis, float degrees, Axes axes = Axes::Own);
    /// Swings the object round an axis through a point, both in the world.
    void Orbit(Vec3 point, Vec3 axis, float degrees);
    void LookAt(Vec3 point, Vec3 up = {0, 1, 0});

    const Mat4& LocalToWorld() const;
    /// An axis whose scale is zero maps to zero.
    Mat4 WorldToLocal() const;
    Vec3 LocalToWorldPoint(Vec3 point) const;
    Vec3 WorldToLocalPoint(Vec3 point) const;
    /// Turned and scaled, but not moved.
    Vec3 LocalToWorldVector(Vec3 vector) const;
    Vec3 WorldToLocalVector(Vec3 vector) const;
    /// Only turned.
    Vec3 LocalToWorldDirection(Vec3 direction) const;
    Vec3 WorldToLocalDirection(Vec3 direction) const;
    /// Differs from its last value whenever the world matrix may, for those who cache something made from it.
    NO_SCRIPT uint32_t WorldVersion() const;

    // The tree of scene objects, seen from their transforms; see the methods of `SceneObject`.
    Ref<Transform> Parent() const;
    void SetParent(Ref<Transform> parent, bool keepWorldPose = true);
    Ref<Transform> Root() const;
    int32_t ChildCount() const;
    Ref<Transform> Child(int32_t index) const;
    Ref<Transform> FindChild(std::string_view path) const;
    bool IsWithin(Ref<Transform> ancestor) const;
    int32_t SiblingIndex() const;
    void SetSiblingIndex(int32_t index);
    void SetAsFirstSibling();
    void SetAsLastSibling();

protected:
    bool MayBeDestroyed() const final;

private:
    friend class SceneObject;

    void SetWorldScale(Vec3 scale);
    Vec3 InheritedScale() const;
    void Turn(Quat turn, Axes axes);
    void InvalidateWorld();
    void UpdateWorld() const;
    /// Leaves the list of its parent's children, and joins that of `parent` unless it is none.
    void LinkTo(Transform* parent);
    /// Takes the place in the tree of the transform that it replaces.
    void TakePlaceOf(Transform& old);
    /// Lets go of every child, whose object is going.
    void DropChildren();

    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale{1, 1, 1};

    // The tree again, kept by `SceneObject` as it changes, so that the world matrices are kept without a search and
    // without counting references. Children are in no particular order.
    Transform* parentTransform = nullptr;
    Transform* firstChild = nullptr;
    Transform* nextSibling = nullptr;
    Transform* previousSibling = nullptr;

    // When one of these is stale, so are all below it.
    mutable Mat4 worldMatrix;
    mutable Quat worldRotation;
    mutable uint32_t worldVersion = 0;
    mutable bool worldStale = true;
};

}  // namespace engine
