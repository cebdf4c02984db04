#include "battle/scene/camera_events.h"

#include "battle/model/unbuilt.h"

namespace QVClient::Battle {

void CameraPositionEvent::Context::OnReturnToPool() {
    isInited = false;
    SequenceContext::OnReturnToPool();
}

void CameraPositionEvent::OnEnter(ActionWorkingData&, int32_t) {
    BATTLE_UNBUILT();
}

void CameraPositionEvent::OnExit(ActionWorkingData&, int32_t) {
    BATTLE_UNBUILT();
}

}  // namespace QVClient::Battle
