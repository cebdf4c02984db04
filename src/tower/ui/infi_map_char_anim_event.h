// A marker inside the tower map's selection sequence: each time its object is switched on, it tells the map show
// service to move an effect object or the avatar, or that the sequence has finished.
//
//   marker->eventType = InfiMapCharAnimEvent::E_INFIMAPANIMEVT::FINISH_CALLBACK;   // set on the template

#pragma once

#include <cstdint>

#include "core/runtime/prelude.h"
#include "engine/scene/component.h"

namespace ZR {

class InfiMapCharAnimEvent : public Component {
public:
    enum class E_INFIMAPANIMEVT : int32_t {
        SET_START_FX_POS = 0,
        SET_END_FX_POS = 1,
        SET_CHAR_POS = 2,
        FINISH_CALLBACK = 3,
    };

    void OnEnable() override;

    AUTHORED E_INFIMAPANIMEVT eventType = E_INFIMAPANIMEVT::SET_START_FX_POS;
};

}  // namespace ZR
