// The transform of a widget: a rectangle that hangs on its parent's by two anchors.
//
//   Ref<UiTransform> bar = UiTransform::Of(object);
//   bar->SetAnchors({0, 1}, {1, 1});   // along the parent's top edge
//   bar->SetPivot({0.5f, 1});
//   bar->SetSizeDelta({-20, 48});      // 20 narrower than the parent, and 48 high
//
// Every change holds at once, for this rectangle and all that hang on it.

#pragma once

#include <array>
#include <optional>

#include "engine/math/rect.h"
#include "engine/scene/transform.h"

namespace engine {

class Camera;

/// Wherever a method takes an axis, 0 is horizontal and 1 is vertical.
class UiTransform : public Transform {
public:
    /// The object's own. A plain transform is replaced by one of 100 by 100.
    static Ref<UiTransform> Of(Ref<SceneObject> object);

    /// In its own space, whose origin is the pivot.
    Rect GetRect() const { return rect; }
    Vec2 Size() const { return rect.Size(); }

    // Fractions of the parent's rectangle, from its bottom left corner.
    Vec2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(Vec2 anchor);
    Vec2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(Vec2 anchor);
    void SetAnchors(Vec2 min, Vec2 max);

    /// The fraction of its own rectangle about which it turns and scales.
    Vec2 Pivot() const { return pivot; }
    void SetPivot(Vec2 fraction);

    /// How much larger it is than the span of its anchors; so simply its size, where they coincide.
    Vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vec2 delta);
    // These leave the anchors as they are.
    void SetSize(Vec2 size);
    void SetSizeAlong(int32_t axis, float size);

    /// Where the pivot is, from the same fraction of the anchors' span.
    Vec2 AnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(Vec2 position);
    /// With the local z.
    Vec3 AnchoredPosition3D() const;
    void SetAnchoredPosition3D(Vec3 position);

    // The bottom left corner from the lower anchor, and the top right corner from the upper one.
    Vec2 OffsetMin() const;
    void SetOffsetMin(Vec2 offset);
    Vec2 OffsetMax() const;
    void SetOffsetMax(Vec2 offset);

    /// Covers the parent, whatever its size.
    void Stretch();
    /// Anchors it to the parent's left (axis 0) or top (axis 1) edge, at that distance from it and with that size.
    void PlaceFromEdge(int32_t axis, float inset, float size);

    /// Bottom left, top left, top right, bottom right.
    NO_SCRIPT std::array<Vec3, 4> WorldCorners() const;
    /// The upright rectangle around it in another transform's space.
    Rect RectIn(Ref<Transform> space) const;

    // The camera is the one that shows it, and none on an overlay canvas. There is no answer where the view through the
    // screen point misses the rectangle's plane.
    std::optional<Vec3> ScreenToWorld(Vec2 screenPoint, Ref<Camera> camera) const;
    std::optional<Vec2> ScreenToLocal(Vec2 screenPoint, Ref<Camera> camera) const;
    bool ContainsScreenPoint(Vec2 screenPoint, Ref<Camera> camera) const;
    static Vec2 WorldToScreen(Vec3 worldPoint, Ref<Camera> camera);

    /// The enabled component that places or sizes it, and so will overwrite what others set; see `DrivenRects`.
    Ref<Component> Driver() const;

    void SetLocalPosition(Vec3 position) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;
    void OnFieldsChanged() override;

private:
    friend class DrivenRects;
    friend class Layout;

    Rect AnchorSpan() const;
    void Follow();
    void TellOfNewRect();
    void MarkParentLayoutDirty();

    AUTHORED Vec2 anchorMin{0.5f, 0.5f};
    AUTHORED Vec2 anchorMax{0.5f, 0.5f};
    AUTHORED Vec2 pivot{0.5f, 0.5f};
    AUTHORED Vec2 anchoredPosition;
    AUTHORED Vec2 sizeDelta{100, 100};

    Rect rect;
    Weak<Component> driver;
    bool placed = false;
    bool layoutDue = false;
};

/// The rectangles that one layout component is in charge of.
class NO_SCRIPT DrivenRects {
public:
    void Add(Ref<Component> driver, Ref<UiTransform> rect);
    /// Lets go of them all.
    void Clear();

private:
    Weak<Component> driver;
    std::vector<Weak<UiTransform>> rects;
};

}  // namespace engine
