#pragma once

#include <optional>

#include "engine/ui/controls/control.h"

namespace engine {

/// The way in which the value grows.
enum class TrackDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// What sliders and scroll bars share: a handle that is dragged along its parent's rectangle, or moved by the keys.
class TrackControl : public Control, public PotentialDragHandler, public DragHandler {
public:
    Ref<UiTransform> Handle() const { return handle; }
    void SetHandle(Ref<UiTransform> rect);
    TrackDirection Direction() const { return direction; }
    void SetDirection(TrackDirection way);

    /// Called inside whatever changes the value, code included.
    Delegate<void(float)> onValueChanged;

    void OnInitializePotentialDrag(Ref<PointerEvent> event) override;
    void OnMove(Ref<MoveEvent> event) override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnFieldsChanged() override;

protected:
    /// Places the handle, and whatever else shows the value.
    virtual void ShowValue() = 0;
    /// One press of a key: +1 or -1.
    virtual void Step(float sign) = 0;

    int32_t Axis() const;
    /// Where the pointer is along the part's parent: 0 at the start of the track and 1 at its end.
    std::optional<float> FractionAt(const PointerEvent& event, const Ref<UiTransform>& part) const;
    /// Anchors a part to that stretch of the track.
    void Span(const Ref<UiTransform>& part, float from, float to);
    bool IsOnHandle(const PointerEvent& event) const;

private:
    bool IsReversed() const;

    AUTHORED Ref<UiTransform> handle;
    AUTHORED TrackDirection direction = TrackDirection::LeftToRight;
};

}  // namespace engine
