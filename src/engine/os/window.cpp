#include "engine/os/window.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/os/internal/x11_watch.h"

namespace engine {
namespace {

constexpr const char* OffScreenDriver = "offscreen";

struct WindowState {
    SDL_Window* handle = nullptr;
    WindowMode mode = WindowMode::NoDrawing;
    std::optional<int> swapInterval;
    Delegate<void()> onClosing;
};

WindowState& State() {
    static auto* state = new WindowState;
    return *state;
}

const ResetHook closeWindow{ResetStage::Devices, &Window::Close};

bool StartVideo(WindowMode mode) {
    // Fingers and the mouse each arrive as what they are; `Input` relates them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    if (mode == WindowMode::OffScreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, OffScreenDriver, SDL_HINT_OVERRIDE);
    bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return started;
}

SDL_Window* CreateWindow(const WindowOptions& options) {
    // The kind of context decides the window's pixel format, so it is fixed here.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    return SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                            options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
}

/// Graphics drivers keep memory for the life of the process, which would leak each time SDL unloaded them. Which
/// libraries make up the driver differs from one system to the next, so every library loaded by now stays.
void KeepDriverLoaded() {
    std::vector<std::string> libraries;
    dl_iterate_phdr(
        [](dl_phdr_info* library, size_t, void* found) {
            static_cast<std::vector<std::string>*>(found)->emplace_back(library->dlpi_name);
            return 0;
        },
        &libraries);
    for (const std::string& library : libraries) {
        if (!library.empty()) dlopen(library.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

Resolution ResolutionOf(const SDL_DisplayMode& mode) {
    return mode.refresh_rate > 0 ? Resolution{mode.w, mode.h, mode.refresh_rate} : Resolution{mode.w, mode.h};
}

Display DisplayOf(SDL_Window* window) {
    int index = SDL_GetWindowDisplayIndex(window);
    Display display;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(index, &mode) == 0) display.native = ResolutionOf(mode);
    for (int at = 0; at < SDL_GetNumDisplayModes(index); ++at) {
        if (SDL_GetDisplayMode(index, at, &mode) == 0) display.modes.push_back(ResolutionOf(mode));
    }
    SDL_GetDisplayDPI(index, &display.dotsPerInch, nullptr, nullptr);
    return display;
}

/// A window asked larger than the room that the display has for windows would hang over its edges, its frame and
/// corners out of reach: it opens as large as fits, in the shape asked for. Off screen there is no display to fit.
WindowOptions FittedToDisplay(WindowOptions options) {
    SDL_Rect room;
    if (options.fullScreen || std::string_view(SDL_GetCurrentVideoDriver()) == OffScreenDriver ||
        SDL_GetDisplayUsableBounds(0, &room) != 0 || room.w <= 0 || room.h <= 0)
        return options;
    const double shrink =
        std::min({1.0, static_cast<double>(room.w) / options.width, static_cast<double>(room.h) / options.height});
    if (shrink >= 1) return options;
    const Resolution asked{options.width, options.height};
    options.width = std::max(1, static_cast<int32_t>(options.width * shrink));
    options.height = std::max(1, static_cast<int32_t>(options.height * shrink));
    Log::Info("A window of {0} x {1} does not fit the display's {2} x {3}: it opens at {4} x {5}", asked.width,
              asked.height, room.w, room.h, options.width, options.height);
    return options;
}

/// A window made larger where it stands grows to the right and down, and may then hang over the display's edges
/// though it fits: it moves back as little as brings it, with its frame, into the room that the display has for
/// windows. One that stands well inside stays where the player put it.
void KeptOnDisplay(SDL_Window* window, const WindowOptions& size) {
    SDL_Rect room;
    if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &room) != 0 || room.w <= 0 ||
        room.h <= 0)
        return;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    int x = 0, y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    const auto within = [](int at, int before, int length, int after, int roomStart, int roomLength) {
        // Past the far edge it moves back; then the near edge, with its frame, is kept in view before all.
        at = std::min(at, roomStart + roomLength - length - after);
        return std::max(at, roomStart + before);
    };
    const int keptX = within(x, left, size.width, right, room.x, room.w);
    const int keptY = within(y, top, size.height, bottom, room.y, room.h);
    if (keptX == x && keptY == y) return;
    SDL_SetWindowPosition(window, keptX, keptY);
}

/// Tells the window system how small the player may drag the window. SDL would enlarge a window smaller than its
/// least size at once, so the least never exceeds the size that it opened at.
void SetLeastSize(SDL_Window* window, const WindowOptions& options) {
    if (options.leastWidth <= 0 || options.leastHeight <= 0) return;
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    const int leastWidth = std::min(options.leastWidth, std::max(width, 1));
    const int leastHeight = std::min(options.leastHeight, std::max(height, 1));
    SDL_SetWindowMinimumSize(window, leastWidth, leastHeight);
    Log::Info("The window may be dragged down to {0} x {1}", leastWidth, leastHeight);
}

/// Without a real display, the window stands for one of just its size.
Display ImaginaryDisplay(const WindowOptions& options) {
    Resolution only{options.width, options.height};
    return {.native = only, .modes = {only}};
}

}  // namespace

bool Window::Open(const WindowOptions& asked) {
    if (State().handle) Close();
    if (asked.width <= 0 || asked.height <= 0) {
        Log::Error("Cannot open a window of {0} x {1}", asked.width, asked.height);
        return false;
    }

    WindowState& state = State();
    WindowOptions options = asked;
    if (options.mode != WindowMode::NoDrawing) {
        const bool started = StartVideo(options.mode);
        if (started) options = FittedToDisplay(options);
        state.handle = started ? CreateWindow(options) : nullptr;
        if (!state.handle) {
            Log::Error("Cannot open a window: {0}. {1}", SDL_GetError(), DriverAdvice);
            SDL_Quit();
            return false;
        }
        KeepDriverLoaded();
        bool offScreen = std::string_view(SDL_GetCurrentVideoDriver()) == OffScreenDriver;
        state.mode = offScreen ? WindowMode::OffScreen : WindowMode::Visible;
        if (state.mode == WindowMode::Visible) SetLeastSize(state.handle, options);
        detail::WatchX11Window(state.handle);
    }
    Screen::SetDisplay(state.mode == WindowMode::Visible ? DisplayOf(state.handle) : ImaginaryDisplay(options));
    Screen::ReportSize(DrawableSize().width, DrawableSize().height);
    Screen::SetResolution(options.width, options.height, options.fullScreen);
    return true;
}

void Window::Close() {
    Guarded(std::exchange(State().onClosing, nullptr));
    if (SDL_Window* handle = std::exchange(State(), {}).handle) {
        detail::ReadyX11WindowForDestruction();
        SDL_DestroyWindow(handle);
        detail::ForgetX11Window();
        SDL_Quit();
    }
}

WindowMode Window::Mode() {
    return State().mode;
}

bool Window::CanDraw() {
    return State().handle != nullptr;
}

SDL_Window* Window::Handle() {
    return State().handle;
}

Delegate<void()>& Window::OnClosing() {
    return State().onClosing;
}

Resolution Window::DrawableSize() {
    Resolution size{Screen::Width(), Screen::Height()};
    if (CanDraw()) SDL_GL_GetDrawableSize(Handle(), &size.width, &size.height);
    return size;
}

Rect Window::PictureArea() {
    Vec2 drawable = Vec2::Max(DrawableSize().Size(), Vec2::One());
    Vec2 picture = Screen::Size();
    picture *= std::min(drawable.x / picture.x, drawable.y / picture.y);
    picture = Vec2::Max({Math::Round(picture.x), Math::Round(picture.y)}, Vec2::One());
    Vec2 margin = (drawable - picture) / 2;
    return {{Math::Round(margin.x), Math::Round(margin.y)}, picture};
}

void Window::Present() {
    if (!CanDraw()) return;
    int interval = Mode() == WindowMode::Visible ? Screen::VerticalSyncCount() : 0;
    // Where the driver refuses an interval, the main loop keeps the pace by itself.
    if (std::exchange(State().swapInterval, interval) != interval) SDL_GL_SetSwapInterval(interval);
    SDL_GL_SwapWindow(Handle());
}

Vec2 Window::ToScreenPoint(Vec2 windowPoint) {
    Rect area = PictureArea();
    Vec2 inArea = Vec2(windowPoint.x, DrawableSize().Size().y - windowPoint.y) - area.Min();
    return {inArea.x * Screen::Size().x / area.width, inArea.y * Screen::Size().y / area.height};
}

Vec2 Window::FromScreenPoint(Vec2 screenPoint) {
    Rect area = PictureArea();
    return {area.x + screenPoint.x * area.width / Screen::Size().x,
            DrawableSize().Size().y - area.y - screenPoint.y * area.height / Screen::Size().y};
}

void Window::Resize(int32_t width, int32_t height) {
    if (Mode() != WindowMode::Visible || Screen::IsFullScreen()) return;
    if (width <= 0 || height <= 0) return Log::Error("A window cannot be {0} x {1}", width, height);
    const WindowOptions fitted = FittedToDisplay({.width = width, .height = height});
    SDL_SetWindowSize(Handle(), fitted.width, fitted.height);
    KeptOnDisplay(Handle(), fitted);
}

void Window::FitToScreen() {
    // An off-screen frame buffer keeps the size that it was made with.
    if (Mode() != WindowMode::Visible) return;
    if (Screen::IsFullScreen()) {
        // Where no window manager takes the full-screen state, as under a bare X server, the window covers the
        // display all the same.
        const Resolution display = Screen::NativeResolution();
        SDL_SetWindowPosition(Handle(), 0, 0);
        SDL_SetWindowSize(Handle(), display.width, display.height);
    }
    if (SDL_SetWindowFullscreen(Handle(), Screen::IsFullScreen() ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("Cannot switch full screen: {0}", SDL_GetError());
    }
    // The window keeps the size that it was opened or dragged to: a smaller picture is scaled up into it.
}

}  // namespace engine
