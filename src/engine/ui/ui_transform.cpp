/*
 * Keeps a rectangle in step with its parent's. Anchors, pivot, anchored position and size delta
 * are the inputs, and `Follow` derives the local position and `rect` from them, so code that
 * writes an input has to end in `Follow`. When `rect` changes, `TellOfNewRect` makes the children
 * follow in turn, then marks the parent's layout and notifies the object's components. The
 * remaining code converts between screen, world and local space, and records which component
 * drives a rectangle.
 */
#include "engine/ui/ui_transform.h"

#include "engine/object/log.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/ui_component.h"

namespace engine {
namespace {

std::array<Vec3, 4> Corners(Rect rect, const Mat4& matrix) {
    return {matrix.TransformPoint({rect.x, rect.y, 0}), matrix.TransformPoint({rect.x, rect.YMax(), 0}),
            matrix.TransformPoint({rect.XMax(), rect.YMax(), 0}), matrix.TransformPoint({rect.XMax(), rect.y, 0})};
}

/// Goes straight up to a space that lies above. That stays exact however that space is moved, shrunk or flattened.
Mat4 MatrixInto(const Transform& from, const Ref<Transform>& space) {
    Mat4 matrix;
    // Each step multiplies from the left, because a point passes through the child's matrix before
    // the parent's. If the walk runs out of parents, the matrix already leads to world space, and
    // the inverse of the space completes it.
    for (Ref<Transform> step = const_cast<Transform*>(&from); step != space; step = step->Parent()) {
        if (!step) return space->WorldToLocal() * matrix;
        matrix = Mat4::Compose(step->LocalPosition(), step->LocalRotation(), step->LocalScale()) * matrix;
    }
    return matrix;
}

/// The parent when it is a rect transform. Most are exactly that, which a type comparison settles without the
/// search of a cast; this runs whenever a rect is placed.
const UiTransform* UiParent(const Transform& transform) {
    const Transform* parent = transform.Parent().Get();
    if (!parent || parent->IsDestroyed()) return nullptr;
    if (typeid(*parent) == typeid(UiTransform)) return static_cast<const UiTransform*>(parent);
    return dynamic_cast<const UiTransform*>(parent);
}

}  // namespace

Ref<UiTransform> UiTransform::Of(Ref<SceneObject> object) {
    if (Ref<UiTransform> own = Cast<UiTransform>(object->GetTransform()); own.Identity()) return own;
    return object->AddComponent<UiTransform>();
}

void UiTransform::SetAnchorMin(Vec2 anchor) {
    SetAnchors(anchor, anchorMax);
}

void UiTransform::SetAnchorMax(Vec2 anchor) {
    SetAnchors(anchorMin, anchor);
}

void UiTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
    Follow();
}

void UiTransform::SetPivot(Vec2 fraction) {
    pivot = fraction;
    Follow();
}

void UiTransform::SetSizeDelta(Vec2 delta) {
    sizeDelta = delta;
    Follow();
}

void UiTransform::SetSize(Vec2 size) {
    // With anchors that span 200, a size of 180 is stored as a delta of -20.
    SetSizeDelta(size - AnchorSpan().Size());
}

void UiTransform::SetSizeAlong(int32_t axis, float size) {
    sizeDelta[axis] = size - AnchorSpan().Size()[axis];
    Follow();
}

void UiTransform::SetAnchoredPosition(Vec2 position) {
    anchoredPosition = position;
    Follow();
}

Vec3 UiTransform::AnchoredPosition3D() const {
    return Vec3(anchoredPosition, LocalPosition().z);
}

void UiTransform::SetAnchoredPosition3D(Vec3 position) {
    // The base setter stores z without touching the anchored position. `Follow` then keeps that z
    // while it works out x and y.
    Transform::SetLocalPosition(Vec3(LocalPosition().XY(), position.z));
    SetAnchoredPosition(position.XY());
}

Vec2 UiTransform::OffsetMin() const {
    return anchoredPosition - sizeDelta * pivot;
}

// Moves one corner and leaves the opposite one. With size delta 100, pivot 0.5 and position 0, the
// offset is -50. Setting -30 shifts by 20, which gives delta 80 and position 10, so the upper
// offset is still 10 + 40 = 50.
void UiTransform::SetOffsetMin(Vec2 offset) {
    const Vec2 shift = offset - OffsetMin();
    sizeDelta -= shift;
    anchoredPosition += shift * (Vec2::One() - pivot);
    Follow();
}

Vec2 UiTransform::OffsetMax() const {
    return anchoredPosition + sizeDelta * (Vec2::One() - pivot);
}

// The mirror image of `SetOffsetMin`: the position moves by the pivot's fraction of the shift,
// which holds the lower corner still.
void UiTransform::SetOffsetMax(Vec2 offset) {
    const Vec2 shift = offset - OffsetMax();
    sizeDelta += shift;
    anchoredPosition += shift * pivot;
    Follow();
}

void UiTransform::Stretch() {
    // Set before the anchors, so that the one `Follow` inside `SetAnchors` sees all the new values
    // and nobody is told of a rectangle in between.
    anchoredPosition = sizeDelta = Vec2::Zero();
    SetAnchors(Vec2::Zero(), Vec2::One());
}

void UiTransform::PlaceFromEdge(int32_t axis, float inset, float size) {
    anchorMin[axis] = anchorMax[axis] = axis == 0 ? 0 : 1;
    sizeDelta[axis] = size;
    // Y points up, so the distance from the top is negative. An inset of 10, size 40 and pivot 0.5
    // put the pivot at -10 - 20 = -30, and the top edge 10 below the parent's.
    anchoredPosition[axis] = axis == 0 ? inset + size * pivot.x : -inset - size * (1 - pivot.y);
    Follow();
}

std::array<Vec3, 4> UiTransform::WorldCorners() const {
    return Corners(rect, LocalToWorld());
}

Rect UiTransform::RectIn(Ref<Transform> space) const {
    const std::array<Vec3, 4> corners = Corners(rect, MatrixInto(*this, space));
    Vec2 min = corners[0].XY();
    Vec2 max = min;
    // Under a rotation any corner may be the outermost, so all four are compared.
    for (Vec3 corner : corners) {
        min = Vec2::Min(min, corner.XY());
        max = Vec2::Max(max, corner.XY());
    }
    return Rect::FromMinMax(min, max);
}

std::optional<Vec3> UiTransform::ScreenToWorld(Vec2 screenPoint, Ref<Camera> camera) const {
    // An overlay is seen straight on, from in front of anything that it may hold.
    constexpr float kOverlayEyeZ = -10'000;
    // Without a camera, the screen point's x and y are used directly as world coordinates.
    const Ray ray = camera ? camera->ScreenToRay(screenPoint) : Ray(Vec3(screenPoint, kOverlayEyeZ), Vec3::Forward());
    const std::optional<float> distance = ray.HitPlane(Position(), Forward());
    return distance ? std::optional(ray.PointAt(*distance)) : std::nullopt;
}

std::optional<Vec2> UiTransform::ScreenToLocal(Vec2 screenPoint, Ref<Camera> camera) const {
    const std::optional<Vec3> point = ScreenToWorld(screenPoint, std::move(camera));
    return point ? std::optional(WorldToLocalPoint(*point).XY()) : std::nullopt;
}

bool UiTransform::ContainsScreenPoint(Vec2 screenPoint, Ref<Camera> camera) const {
    const std::optional<Vec2> point = ScreenToLocal(screenPoint, std::move(camera));
    if (!point || !rect.Contains(*point)) return false;
    // Every point maps into a flattened rectangle, which covers none.
    const Mat4& toWorld = LocalToWorld();
    // The first two columns are where the x and y axes end up. A scale of 0 on either makes its
    // column zero.
    return toWorld.columns[0] != Vec4::Zero() && toWorld.columns[1] != Vec4::Zero();
}

Vec2 UiTransform::WorldToScreen(Vec3 worldPoint, Ref<Camera> camera) {
    return (camera ? camera->WorldToScreen(worldPoint) : worldPoint).XY();
}

// A disabled driver counts as none, although the field still refers to it until
// `DrivenRects::Clear` or another driver changes that.
Ref<Component> UiTransform::Driver() const {
    return driver && driver->IsActiveAndEnabled() ? driver.Lock() : nullptr;
}

void UiTransform::SetLocalPosition(Vec3 position) {
    Transform::SetLocalPosition(position);
    // The first call hands over the pose of the transform that this one replaces. An object that was never moved
    // starts at its anchors.
    const bool first = !std::exchange(placed, true);
    // The inverse of what `Follow` does. If the pivot's place in the anchors' span is (50, 0), a
    // position of (80, 10) is stored as (30, 10), and a later `Follow` arrives at the same spot.
    // The size does not depend on the position, so later calls need no `Follow`.
    if (!first || position.XY() != Vec2::Zero()) anchoredPosition = position.XY() - AnchorSpan().PointAt(pivot);
    if (first) Follow();
}

void UiTransform::OnEnable() {
    // Enabling need not change the rectangle, so `Follow` would not bring the parent's layout up
    // to date.
    MarkParentLayoutDirty();
}

void UiTransform::OnDisable() {
    MarkParentLayoutDirty();
}

void UiTransform::OnParentChanged() {
    Follow();
}

void UiTransform::OnFieldsChanged() {
    Follow();
}

Rect UiTransform::AnchorSpan() const {
    const UiTransform* parent = UiParent(*this);
    return parent ? Rect::FromMinMax(parent->rect.PointAt(anchorMin), parent->rect.PointAt(anchorMax)) : Rect();
}

// For a span from -100 to 100, pivot 0.5, size delta -20 and anchored position 5, the position
// becomes 5 and the rectangle runs from -90 to 90.
void UiTransform::Follow() {
    const Rect span = AnchorSpan();
    const Vec3 position(span.PointAt(pivot) + anchoredPosition, LocalPosition().z);
    // Goes to the base class, since the override would rewrite the anchored position from which
    // this was computed.
    if (position != LocalPosition()) Transform::SetLocalPosition(position);

    const Vec2 size = span.Size() + sizeDelta;
    const Rect now(-size * pivot, size);
    // The new rectangle is stored before anyone is told, because the children read it in
    // `AnchorSpan`. An unchanged one ends the recursion here.
    if (std::exchange(rect, now) != now) TellOfNewRect();
}

// Whoever is told may change the tree, so both lists are walked by index.
void UiTransform::TellOfNewRect() {
    const Ref<SceneObject> object = GetSceneObject();
    if (!object) return;
    // Children come first, so that components hear of the change when the rectangles below are
    // already up to date. This also happens in an inactive object, which tells nobody else.
    for (size_t i = 0; i < object->Children().size(); ++i) {
        if (const Ref<UiTransform> child = Cast<UiTransform>(object->Children()[i]->GetTransform())) child->Follow();
    }
    if (!object->IsActiveInHierarchy()) return;
    MarkParentLayoutDirty();
    for (size_t i = 1; i < object->Components().size(); ++i) {
        const Ref<UiComponent> component = Cast<UiComponent>(object->Components()[i]);
        if (component && component->IsActiveAndEnabled()) Guarded([&] { component->OnRectChanged(); });
    }
}

void UiTransform::MarkParentLayoutDirty() {
    const Ref<UiTransform> parent = Cast<UiTransform>(Parent());
    if (parent && Layout::ArrangesChildren(*parent)) Layout::MarkDirty(parent);
}

void DrivenRects::Add(Ref<Component> component, Ref<UiTransform> rect) {
    // `Clear` compares with the component stored last, so one `DrivenRects` should serve a single
    // component.
    driver = component;
    if (rect->driver == component) return;
    rect->driver = component;
    rects.emplace_back(rect);
}

void DrivenRects::Clear() {
    for (const Weak<UiTransform>& rect : rects) {
        // Another component may have taken the rectangle over since. If A adds it and then B does,
        // clearing A's list leaves B as the driver.
        if (rect && rect->driver == driver) rect->driver = nullptr;
    }
    rects.clear();
}

}  // namespace engine
