#include "engine/os/screen.h"

#include <algorithm>
#include <tuple>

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
    state->fullScreen = fullScreen;
    Window::FitToScreen();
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
    if (state->fullScreen) return;
    // A window dragged back to the size of a smaller picture drawn in it has changed all the same.
    const bool resized = reshaped || state->picture.Size() != state->window.Size();
    state->picture = state->window;
    if (!resized) return;
    for (const auto& listener : state->onResized.Split()) listener();
}

Delegate<void()>& Screen::OnResized() {
    return state->onResized;
}

}  // namespace engine
