/*
 * Defines the screen shaker's methods, each with a body that holds just the UNBUILT marker.
 */
#include "story/clips/shake_screen.h"

#include "core/log/unbuilt.h"

namespace ZR {

void ShakeScreen::OnCreate() {
    UNBUILT();
}

void ShakeScreen::OnUpdate() {
    UNBUILT();
}

void ShakeScreen::Shake(float /*shakeTime*/, float /*strength*/, float /*posFixValue*/) {
    UNBUILT();
}

void ShakeScreen::ResetPos() {
    UNBUILT();
}

}  // namespace ZR
