// What the window needs of the X display under it, kept apart so that no X header meets the engine's names.

#pragma once

struct SDL_Window;

namespace engine::detail {

/// From now on, an X error about the window (as when another program destroys it) asks the program to quit, as a close
/// request does, in place of Xlib's default of ending the process in the middle of a frame. Does nothing unless the
/// window is on an X display.
void WatchX11Window(SDL_Window* window);
/// Called just before SDL destroys the window, so that it does not wait for a window destroyed from outside.
void ReadyX11WindowForDestruction();
/// Called once the window has been destroyed, while its display is still open.
void ForgetX11Window();

}  // namespace engine::detail
