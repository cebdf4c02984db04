// Which of the UI root's canvases a UI object lives on. The value is also the canvas's index in the root.

#pragma once

#include <cstdint>

#include "engine/object/annotations.h"

namespace QVClient {

enum class E_UICanvasType : int32_t {
    Noraml = 0,
    Foreground = 1,
    GirlTouchCanvas = 2,
    ScreenShot = 3,
};

}  // namespace QVClient
