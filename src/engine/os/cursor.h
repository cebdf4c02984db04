#pragma once

#include "engine/math/vec.h"

namespace engine {

/// The system's mouse cursor. Without a visible window, the picture stands for the desktop.
class Cursor {
public:
    Cursor() = delete;

    /// A locked cursor is hidden and stays put; the mouse then only gives `Input::MouseDelta`.
    static bool IsLocked();
    static void SetLocked(bool locked);
    static bool IsVisible();
    static void SetVisible(bool visible);

    /// In pixels from the top left corner of the desktop.
    static Vec2 DesktopPosition();
    /// Answers whether the system allowed it.
    static bool WarpTo(Vec2 desktopPosition);
};

}  // namespace engine
