#include "engine/os/screen.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/os/window.h"

namespace engine {
namespace {

constexpr int32_t MaxSide = 16384;
constexpr int32_t MaxSyncCount = 4;

struct ScreenState {
    Display display;
    Resolution picture = display.native;
    Resolution window = display.native;
    bool fullScreen = false;
    int32_t syncCount = 1;
    Delegate<void()> onResized;
};

Resettable<ScreenState> state{ResetStage::Devices};

bool IsUsableSize(int32_t width, int32_t height) {
    return width > 0 && height > 0 && width <= MaxSide && height <= MaxSide;
}

void TellResized() {
    for (const auto& listener : state->onResized.Split()) listener();
}

}  // namespace

std::string Resolution::ToString() const {
    return Format("{0} x {1} @ {2}Hz", width, height, refreshRate);
}

int32_t Screen::Width() {
    return state->picture.width;
}

int32_t Screen::Height() {
    return state->picture.height;
}

Vec2 Screen::Size() {
    return state->picture.Size();
}

bool Screen::IsFullScreen() {
    return state->fullScreen;
}

void Screen::SetResolution(int32_t width, int32_t height, bool fullScreen) {
    if (!IsUsableSize(width, height)) return Log::Error("The resolution cannot be {0} x {1}", width, height);
    state->picture = {width, height};
    const bool switched = std::exchange(state->fullScreen, fullScreen) != fullScreen;
    // Full screen covers the display, whatever size the window had.
    if (switched && fullScreen) state->window = state->display.native;
    Window::FitToScreen();
    // Into or out of full screen, what the picture is shown at has changed as much as when the window is dragged.
    if (switched) TellResized();
}

Resolution Screen::NativeResolution() {
    return state->display.native;
}

Resolution Screen::CurrentResolution() {
    const Resolution native = state->display.native;
    return state->fullScreen ? native : Resolution{state->window.width, state->window.height, native.refreshRate};
}

std::vector<Resolution> Screen::Resolutions() {
    return state->display.modes;
}

Rect Screen::SafeArea() {
    const Display& display = state->display;
    if (display.safeArea.IsEmpty()) return {Vec2::Zero(), Size()};
    Vec2 scale(Size().x / display.native.Size().x, Size().y / display.native.Size().y);
    return {display.safeArea.Min() * scale, display.safeArea.Size() * scale};
}

float Screen::DotsPerInch() {
    return state->display.dotsPerInch;
}

int32_t Screen::VerticalSyncCount() {
    return state->syncCount;
}

void Screen::SetVerticalSyncCount(int32_t count) {
    state->syncCount = std::clamp(count, 0, MaxSyncCount);
}

void Screen::SetDisplay(Display display) {
    std::vector<Resolution>& modes = display.modes;
    std::ranges::sort(modes, {}, [](Resolution mode) { return std::tuple(mode.width, mode.height, mode.refreshRate); });
    modes.erase(std::unique(modes.begin(), modes.end()), modes.end());
    state->picture = state->window = display.native;
    state->display = std::move(display);
}

void Screen::ReportSize(int32_t width, int32_t height) {
    if (!IsUsableSize(width, height)) return;
    const bool reshaped = state->window.Size() != Resolution{width, height}.Size();
    state->window = {width, height};
    if (state->fullScreen) {
        // A full-screen window that another program or the window manager gives another size than the display's
        // has left full screen: from then on it is a window of that size, as if it had been opened so.
        if (!reshaped || state->window.Size() == state->display.native.Size()) return;
        Log::Info("The full-screen window was given {0} x {1} from outside: it is a window of that size now", width,
                  height);
        state->fullScreen = false;
    }
    // A window dragged back to the size of a smaller picture drawn in it has changed all the same.
    const bool resized = reshaped || state->picture.Size() != state->window.Size();
    state->picture = state->window;
    if (!resized) return;
    TellResized();
}

Delegate<void()>& Screen::OnResized() {
    return state->onResized;
}

}  // namespace engine
