/*
 * Passes the request to vibrate straight on to the engine's device.
 */
#include "core/util/platform.h"

#include "engine/os/device.h"

namespace ZR::Framework {

void Platform::Vibrate() {
    engine::Device::Vibrate();
}

}  // namespace ZR::Framework
