/*
 * Tells a two-finger drag from a pinch by comparing directions. InitStartPosition stores the unit
 * directions from the midpoint to the fingers at the press, UpdateSinglePointerDelta stores the
 * frame's movements, and GetGesture sets one against the other; entry 0 belongs to the first
 * finger in these lists.
 */
#include "ui/input/two_fingers_pointer_data.h"

#include "core/log/qv_log.h"

namespace QVClient::CustomInput {
namespace {

constexpr size_t kFingers = 2;

// Reads a missing entry as zero, so GetGesture can run while the lists are still empty.
Vec2 Entry(const std::vector<Vec2>& list, size_t index) {
    return index < list.size() ? list[index] : Vec2::Zero();
}

}  // namespace

TwoFingersPointerData::TwoFingersPointerData(Ref<engine::UiEventSystem> eventSystem)
    : QVPointerEventData(std::move(eventSystem)) {
    mSinglePtrDelta.reserve(kFingers);
    mSinglePtrStartPos.reserve(kFingers);
    mSinglePtrStartVec.reserve(kFingers);
}

void TwoFingersPointerData::UpdateSinglePointerDelta(Ref<QVPointerEventData> a, Ref<QVPointerEventData> b) {
    mPointerId1 = a->pointerId;
    mPointerId2 = b->pointerId;
    mSinglePtrDelta.assign({a->delta, b->delta});
}

void TwoFingersPointerData::InitStartPosition(Ref<QVPointerEventData> a, Ref<QVPointerEventData> b) {
    mSinglePtrStartPos.assign({a->position, b->position});
    const Vec2 middle = (a->position + b->position) * 0.5f;
    mSinglePtrStartVec.assign({(a->position - middle).Normalized(), (b->position - middle).Normalized()});
}

TwoFingersPointerData::E_GESTURE TwoFingersPointerData::GetGesture() const {
    const Vec2 d1 = Entry(mSinglePtrDelta, 0).Normalized();
    const Vec2 d2 = Entry(mSinglePtrDelta, 1).Normalized();
    // Movements less than 90 degrees apart are a drag; at 90 or more the start directions decide.
    if (Vec2::Dot(d1, d2) > 0) return E_GESTURE::DRAG;
    // With start directions (-1, 0) and (1, 0), movements (-2, 0) and (2, 0) give a = b = 1, a
    // pinch out.
    const float a = Vec2::Dot(d1, Entry(mSinglePtrStartVec, 0).Normalized());
    const float b = Vec2::Dot(d2, Entry(mSinglePtrStartVec, 1).Normalized());
    // A finger that moves away from where the pinch began opens it.
    if (a > 0 || b > 0) return E_GESTURE::PINCH_OUT;
    // Neither value is above 0 here, so this test fails only when both are NaN.
    if (a <= 0 || b <= 0) return E_GESTURE::PINCH_IN;
    QVLog::Error("INVALID GESTURE");
    return E_GESTURE::INVALID;
}

void TwoFingersPointerData::OnReturnToPool() {
    mSinglePtrDelta.clear();
    mSinglePtrStartPos.clear();
    mPointerId1 = mPointerId2 = -1;
    QVPointerEventData::OnReturnToPool();
}

}  // namespace QVClient::CustomInput
