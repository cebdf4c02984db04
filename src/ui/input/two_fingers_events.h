// The events of a two-finger gesture. A component receives a kind by deriving from its handler, and the input module
// sends them as it sends the engine's pointer events.
//
//   class Map : public Component, public ITwoFingersMoving {
//       void OnTwoFingersMoving(Ref<TwoFingersPointerData> data) override { Zoom(data->GetGesture()); }
//   };

#pragma once

#include "ui/input/two_fingers_pointer_data.h"

namespace QVClient::CustomInput {

/// At the press, through the hierarchy from the object that both fingers hit.
struct NO_SCRIPT ITwoFingersPointDown {
    virtual void OnTowFingersPointerDown(Ref<TwoFingersPointerData> data) = 0;
    virtual ~ITwoFingersPointDown() = default;
};

/// To the receiver of the press, at the release or when a move of another object takes over.
struct NO_SCRIPT ITwoFingersPointUp {
    virtual void OnTowFingersPointerUp(Ref<TwoFingersPointerData> data) = 0;
    virtual ~ITwoFingersPointUp() = default;
};

struct NO_SCRIPT ITwoFingersPointerClick {
    virtual void OnTowFingersPointerClick(Ref<TwoFingersPointerData> data) = 0;
    virtual ~ITwoFingersPointerClick() = default;
};

/// Once the midpoint has travelled far enough. This and the move's steps and end go to the nearest object with an
/// `ITwoFingersMoving`.
struct NO_SCRIPT ITwoFingersMovingStart {
    virtual void OnTwoFingersMovingStart(Ref<TwoFingersPointerData> data) = 0;
    virtual ~ITwoFingersMovingStart() = default;
};

struct NO_SCRIPT ITwoFingersMoving {
    virtual void OnTwoFingersMoving(Ref<TwoFingersPointerData> data) = 0;
    virtual ~ITwoFingersMoving() = default;
};

/// At the release of a running move, and when the application loses the focus.
struct NO_SCRIPT ITwoFingersMovingEnd {
    virtual void OnTwoFingersMovingEnd(Ref<TwoFingersPointerData> data) = 0;
    virtual ~ITwoFingersMovingEnd() = default;
};

/// The six kinds as the module hands them to `engine::UiEvents`.
class NO_SCRIPT QVExecuteEvents {
public:
    QVExecuteEvents() = delete;

    static constexpr auto TwoFingersPointerDownHandler() { return s_TwoFingersPointerDown; }
    static constexpr auto TwoFingersPointerUpHandler() { return s_TwoFingersPointerUp; }
    static constexpr auto TwoFingersPointerClickHandler() { return s_TwoFingersPointerClick; }
    static constexpr auto TwoFingersMovingStartHandler() { return s_TwoFingersMovingStart; }
    static constexpr auto TwoFingersMovingHandler() { return s_TwoFingersMoving; }
    static constexpr auto TwoFingersMovingEndHandler() { return s_TwoFingersMovingEnd; }

private:
    static constexpr auto s_TwoFingersPointerDown = &ITwoFingersPointDown::OnTowFingersPointerDown;
    static constexpr auto s_TwoFingersPointerUp = &ITwoFingersPointUp::OnTowFingersPointerUp;
    static constexpr auto s_TwoFingersPointerClick = &ITwoFingersPointerClick::OnTowFingersPointerClick;
    static constexpr auto s_TwoFingersMovingStart = &ITwoFingersMovingStart::OnTwoFingersMovingStart;
    static constexpr auto s_TwoFingersMoving = &ITwoFingersMoving::OnTwoFingersMoving;
    static constexpr auto s_TwoFingersMovingEnd = &ITwoFingersMovingEnd::OnTwoFingersMovingEnd;
};

}  // namespace QVClient::CustomInput
