// The program's one window, and the source of its input events.
//
//   if (!Window::Open({.title = "Brindlemoor"})) return 1;
//   return Application::Run();
//
// The renderer makes its OpenGL ES 3 context on `Handle()`, draws a picture of `Screen::Size()`, puts that into
// `PictureArea()` and calls `Present()`.

#pragma once

#include <cstdint>
#include <string>

#include "engine/math/rect.h"
#include "engine/object/delegate.h"
#include "engine/os/screen.h"

struct SDL_Window;

namespace engine {

enum class WindowMode {
    /// On the desktop. `SDL_VIDEODRIVER=offscreen` turns this into `OffScreen`.
    Visible,
    /// Draws for real, but needs no display or graphics card.
    OffScreen,
    /// Nothing is drawn; the screen still has its size.
    NoDrawing,
};

struct NO_SCRIPT WindowOptions {
    std::string title;
    int32_t width = 1280;
    int32_t height = 720;
    bool fullScreen = false;
    WindowMode mode = WindowMode::Visible;
    /// The least size that the window system lets the player drag the window to, none where either is 0. A window
    /// that opens smaller (the display has no room for more) takes its opening size as its least instead. Off screen
    /// nothing drags the window, and it keeps whatever size it is given.
    int32_t leastWidth = 0;
    int32_t leastHeight = 0;
};

class NO_SCRIPT Window {
public:
    /// What to tell the user when there is no window or context to draw with.
    static constexpr const char* DriverAdvice =
        "Drawing needs a display and OpenGL ES 3.0: install the driver of your graphics card, or the packages libegl1, "
        "libgles2 and libgl1-mesa-dri, which also draw without one.";

    Window() = delete;

    /// Takes the place of one that is open. Logs why it failed. It stays open until `Close` or the next reset. A
    /// window asked larger than the display has room for opens as large as fits, in the shape asked for.
    static bool Open(const WindowOptions& asked);
    static void Close();

    /// `NoDrawing` while none is open.
    static WindowMode Mode();
    static bool CanDraw();
    /// Null unless it can draw.
    static SDL_Window* Handle();

    /// Called once, just before the window goes: the time to let go of a context made on it.
    static Delegate<void()>& OnClosing();

    /// The size of its frame buffer in pixels.
    static Resolution DrawableSize();
    /// Where in the frame buffer the screen's picture goes: centred, and as large as fits without stretching.
    static Rect PictureArea();
    /// Shows what the current context has drawn.
    static void Present();

    /// From the system's coordinates within the window (top left origin) to the screen's, and back.
    static Vec2 ToScreenPoint(Vec2 windowPoint);
    static Vec2 FromScreenPoint(Vec2 screenPoint);

    /// Out of full screen, gives the window this size, or as large as fits the display in that shape, and moves it
    /// back onto the display where it would hang over an edge; the screen hears of it as of any other resize. In full
    /// screen, and off screen, nothing changes.
    static void Resize(int32_t width, int32_t height);

    /// Takes on the screen's full-screen mode; the screen's resolution is only the size of the picture drawn into it.
    static void FitToScreen();
};

}  // namespace engine
