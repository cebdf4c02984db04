// At the start of each frame: passes the window's events on, and tells the window what the program now wants of it.

#include <SDL.h>

#include "engine/input/input_feed.h"
#include "engine/os/application.h"
#include "engine/os/cursor.h"
#include "engine/os/device.h"
#include "engine/os/window.h"
#include "engine/scene/frame.h"

namespace engine {
namespace {

// Letters go by the symbol that the keyboard layout gives, so shortcuts follow the printed keys:
// `SDLK_c` lies 2 past `SDLK_a` and becomes `Key::A` + 2. Other keys go by their position on the
// board, whatever the layout.
Key KeyOf(const SDL_Keysym& key) {
    if (key.sym >= SDLK_a && key.sym <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + key.sym - SDLK_a);
    if (key.scancode == SDL_SCANCODE_AC_BACK) return Key::Escape;
    // Scan codes are the USB standard's numbers too.
    return static_cast<Key>(key.scancode);
}

Vec2 ScreenPoint(int windowX, int windowY) {
    return Window::ToScreenPoint({static_cast<float>(windowX), static_cast<float>(windowY)});
}

void PassOnMotion(const SDL_MouseMotionEvent& motion) {
    if (Cursor::IsLocked()) {
        // Subtracting the converted origin cancels the picture's margin and leaves only the scale
        // and the upward y axis. With a picture shown at twice its size, a motion of 10 right and
        // 10 down becomes (5, -5).
        InputFeed::NudgeMouse(ScreenPoint(motion.xrel, motion.yrel) - ScreenPoint(0, 0));
    } else {
        InputFeed::MoveMouse(ScreenPoint(motion.x, motion.y));
    }
}

void PassOnButton(const SDL_MouseButtonEvent& event) {
    // SDL numbers left, middle and right 1, 2 and 3; the side buttons above them are dropped.
    if (event.button > SDL_BUTTON_RIGHT) return;
    MouseButton button = MouseButton::Left;
    if (event.button == SDL_BUTTON_RIGHT) button = MouseButton::Right;
    if (event.button == SDL_BUTTON_MIDDLE) button = MouseButton::Middle;
    // The pointer goes to the place of the click first, so the button changes there and not at the
    // last motion. A locked pointer has no place to report.
    if (!Cursor::IsLocked()) InputFeed::MoveMouse(ScreenPoint(event.x, event.y));
    InputFeed::SetMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
}

void PassOnFinger(const SDL_TouchFingerEvent& finger) {
    // Negative pointer ids are the mouse's.
    auto id = static_cast<int32_t>(finger.fingerId & INT32_MAX);
    // SDL gives a finger's place as fractions of the window from its top left, so they are scaled
    // to pixels first: 0.5 across a frame buffer 1280 wide is 640.
    Vec2 position = Window::ToScreenPoint(Vec2(finger.x, finger.y) * Window::DrawableSize().Size());
    if (finger.type == SDL_FINGERDOWN) {
        // Both kinds of indirect device, absolute and relative, number above the direct one. An
        // unknown device numbers below it and so counts as a touch screen.
        bool onPad = SDL_GetTouchDeviceType(finger.touchId) > SDL_TOUCH_DEVICE_DIRECT;
        return InputFeed::BeginTouch(id, position, onPad ? TouchType::Indirect : TouchType::Direct);
    }
    // A lifted finger also moves to its last position before the touch ends.
    InputFeed::MoveTouch(id, position);
    if (finger.type == SDL_FINGERUP) InputFeed::EndTouch(id);
}

void PassOnWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: return Application::ReportFocus(true);
        case SDL_WINDOWEVENT_FOCUS_LOST: return Application::ReportFocus(false);
        case SDL_WINDOWEVENT_RESIZED:
            // The frame buffer is asked for its size because the event carries window coordinates,
            // which may differ from pixels on a dense display.
            return Screen::ReportSize(Window::DrawableSize().width, Window::DrawableSize().height);
    }
}

// Event types not listed here are dropped. A held key sends `SDL_KEYDOWN` repeatedly, so `SetKey`
// may be told of the same press more than once.
void PassOn(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: return InputFeed::SetKey(KeyOf(event.key.keysym), event.type == SDL_KEYDOWN);
        case SDL_TEXTINPUT: return InputFeed::TypeText(event.text.text);
        case SDL_TEXTEDITING: return InputFeed::SetComposition(event.edit.text);
        // SDL allocates the extended text and leaves its release to the receiver, so it is freed
        // once it has been passed on.
        case SDL_TEXTEDITING_EXT: InputFeed::SetComposition(event.editExt.text); return SDL_free(event.editExt.text);
        case SDL_MOUSEMOTION: return PassOnMotion(event.motion);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return PassOnButton(event.button);
        case SDL_MOUSEWHEEL: return InputFeed::TurnWheel({event.wheel.preciseX, event.wheel.preciseY});
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return PassOnFinger(event.tfinger);
        case SDL_WINDOWEVENT: return PassOnWindowEvent(event.window);
        case SDL_APP_WILLENTERBACKGROUND: return Application::ReportPause(true);
        case SDL_APP_DIDENTERFOREGROUND: return Application::ReportPause(false);
        case SDL_APP_LOWMEMORY: return Application::ReportLowMemory();
        case SDL_QUIT: return Application::Quit();
    }
}

void ApplyTextEntry() {
    std::optional<Rect> field = Input::TextEntryField();
    if (field) {
        // The input method puts its candidates beside this.
        Vec2 topLeft = Window::FromScreenPoint({field->x, field->YMax()});
        // The y axis flips between the two systems, so the field's top left is at `YMax()` and its
        // bottom right at `y`. Subtracting in this order keeps width and height positive.
        Vec2 size = Window::FromScreenPoint({field->XMax(), field->y}) - topLeft;
        SDL_Rect area{Math::ToInt(topLeft.x), Math::ToInt(topLeft.y), Math::ToInt(size.x), Math::ToInt(size.y)};
        SDL_SetTextInputRect(&area);
    }
    // Compared with SDL's own state, so text input starts or stops only on a change.
    if (field.has_value() != SDL_IsTextInputActive()) field ? SDL_StartTextInput() : SDL_StopTextInput();
}

/// SDL ignores each of these when nothing changes.
void ApplyCursorAndScreenSaver() {
    SDL_SetRelativeMouseMode(Cursor::IsLocked() ? SDL_TRUE : SDL_FALSE);
    SDL_ShowCursor(Cursor::IsVisible() ? SDL_ENABLE : SDL_DISABLE);
    Device::KeepAwake() ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

// Applies the program's wishes first, then drains the event queue until it is empty. Without a
// window there is nothing to serve.
void ServeWindow() {
    if (!Window::Handle()) return;
    ApplyTextEntry();
    if (Window::Mode() == WindowMode::Visible) ApplyCursorAndScreenSaver();
    for (SDL_Event event; SDL_PollEvent(&event);) PassOn(event);
}

// Tied to the feed's own order, so the two stay one step apart within the input phase.
const FrameHook serveWindow{FramePhase::Input, &ServeWindow, InputFeed::FrameOrder - 1};

}  // namespace
}  // namespace engine
