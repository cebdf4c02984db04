// A content rectangle that is dragged, flung and wheeled about behind a viewport.
//
//   view->SetViewport(viewport);   // usually with a `RectMask`
//   view->SetContent(content);     // a child of the viewport
//   view->SetVerticalNormalizedPosition(1);
//
// It moves on unscaled time. A derived class that overrides a component callback calls this one's.

#pragma once

#include "engine/ui/events/handlers.h"
#include "engine/ui/ui_component.h"

namespace engine {

class ScrollBar;

/// What happens at the content's edges.
enum class ScrollMovement { Unrestricted, Elastic, Clamped };

class ScrollView : public UiComponent,
                   public PotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    AUTHORED bool horizontal = true;
    AUTHORED bool vertical = true;
    AUTHORED ScrollMovement movement = ScrollMovement::Elastic;
    /// About how many seconds it takes to spring back.
    AUTHORED float elasticity = 0.1f;
    AUTHORED bool inertia = true;
    /// The share of its speed that is left after a second.
    AUTHORED float decelerationRate = 0.135f;
    /// Units for each notch of the wheel.
    AUTHORED float scrollSensitivity = 30;
    /// Whether a bar's object is switched off while all of the content is in view along its axis.
    AUTHORED bool autoHideBars = false;

    /// In units a second.
    Vec2 velocity;
    /// Called with the normalized position, once in each frame in which the content has moved or a size has changed.
    Delegate<void(Vec2)> onValueChanged;

    Ref<UiTransform> Content() const { return content; }
    void SetContent(Ref<UiTransform> rect);
    /// Its own rectangle, unless another is set.
    Ref<UiTransform> Viewport() const;
    void SetViewport(Ref<UiTransform> rect);
    Ref<ScrollBar> HorizontalBar() const;
    void SetHorizontalBar(Ref<ScrollBar> bar);
    /// Its direction should be from the bottom to the top.
    Ref<ScrollBar> VerticalBar() const;
    void SetVerticalBar(Ref<ScrollBar> bar);

    // (0, 0) shows the content's bottom left corner, and (1, 1) its top right one.
    Vec2 NormalizedPosition();
    void SetNormalizedPosition(Vec2 position);
    float HorizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float position);
    float VerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float position);

    bool IsDragging() const { return dragging; }
    virtual void StopMovement();

    void OnInitializePotentialDrag(Ref<PointerEvent> event) override;
    void OnBeginDrag(Ref<PointerEvent> event) override;
    void OnDrag(Ref<PointerEvent> event) override;
    void OnEndDrag(Ref<PointerEvent> event) override;
    void OnScroll(Ref<PointerEvent> event) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnLateUpdate() override;

protected:
    /// Moves the content along the axes that scroll.
    virtual void SetContentAnchoredPosition(Vec2 position);

private:
    /// The viewport and the content in the viewport's space, the content grown to at least the viewport's size.
    struct Extents {
        Rect view;
        Rect content;

        bool operator==(const Extents& other) const = default;
    };

    bool CanScroll() const;
    bool Scrolls(int32_t axis) const { return axis == 0 ? horizontal : vertical; }
    Extents Measure() const;
    /// How far the content would have to move back to cover the view, were it first moved by `shift`.
    Vec2 Overshoot(const Extents& extents, Vec2 shift) const;
    void Coast(float seconds);
    void ScrollTo(int32_t axis, float position);
    void ListenToBars(bool listen);
    void UpdateBars(const Extents& extents);

    AUTHORED Ref<UiTransform> content;
    AUTHORED Ref<UiTransform> viewport;
    AUTHORED Ref<ScrollBar> horizontalBar;
    AUTHORED Ref<ScrollBar> verticalBar;

    Vec2 dragStartPointer;
    Vec2 dragStartContent;
    Vec2 previousPosition;
    Extents previousExtents;
    /// The latest finger to begin a drag leads.
    int32_t dragPointerId = 0;
    bool dragging = false;
    bool updatingBars = false;
};

}  // namespace engine
