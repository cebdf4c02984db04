// The one record of a two-finger gesture: the midpoint of the fingers acts as a single pointer, and each move is told
// apart as a drag, a pinch in or a pinch out.

#pragma once

#include <vector>

#include "ui/input/qv_pointer_event_data.h"

namespace QVClient::CustomInput {

class TwoFingersPointerData : public QVPointerEventData {
public:
    enum class E_GESTURE { DRAG = 0, PINCH_IN = 1, PINCH_OUT = 2, INVALID = 3 };

    explicit TwoFingersPointerData(Ref<engine::UiEventSystem> eventSystem = nullptr);

    /// Takes the fingers' ids and their movement in this frame.
    void UpdateSinglePointerDelta(Ref<QVPointerEventData> a, Ref<QVPointerEventData> b);
    /// Takes the fingers' positions at the press, and the directions from their midpoint to each.
    void InitStartPosition(Ref<QVPointerEventData> a, Ref<QVPointerEventData> b);
    /// What this frame's movement of the fingers is.
    E_GESTURE GetGesture() const;

    int32_t mPointerId1 = -1;
    int32_t mPointerId2 = -1;
    std::vector<Vec2> mSinglePtrDelta;
    std::vector<Vec2> mSinglePtrStartPos;
    /// Kept until the next press writes it again.
    std::vector<Vec2> mSinglePtrStartVec;

protected:
    void OnReturnToPool() override;
};

}  // namespace QVClient::CustomInput
