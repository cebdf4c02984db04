/*
 * Remembers whether the cursor is locked and visible, and reads or moves the pointer. With a
 * visible window SDL works on the real desktop; otherwise the position is that of the engine's own
 * input.
 */
#include "engine/os/cursor.h"

#include <SDL_mouse.h>

#include "engine/input/input_feed.h"
#include "engine/object/reset.h"
#include "engine/os/window.h"

namespace engine {
namespace {

struct CursorState {
    bool locked = false;
    bool visible = true;
};

Resettable<CursorState> state{ResetStage::Engine};

// Flips between a top and a bottom origin. It is its own inverse, so both directions use it: at
// height 1080, y 100 becomes 980 and 980 becomes 100.
Vec2 UpsideDown(Vec2 point) {
    return {point.x, Screen::Size().y - point.y};
}

}  // namespace

bool Cursor::IsLocked() {
    return state->locked;
}

void Cursor::SetLocked(bool locked) {
    state->locked = locked;
}

bool Cursor::IsVisible() {
    return state->visible;
}

void Cursor::SetVisible(bool visible) {
    state->visible = visible;
}

Vec2 Cursor::DesktopPosition() {
    if (Window::Mode() != WindowMode::Visible) return UpsideDown(Input::MousePosition());
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    return {static_cast<float>(x), static_cast<float>(y)};
}

bool Cursor::WarpTo(Vec2 desktopPosition) {
    if (Window::Mode() == WindowMode::Visible) {
        return SDL_WarpMouseGlobal(Math::RoundToInt(desktopPosition.x), Math::RoundToInt(desktopPosition.y)) == 0;
    }
    InputFeed::MoveMouse(UpsideDown(desktopPosition));
    return true;
}

}  // namespace engine
