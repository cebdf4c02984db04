// Xlib reports a failed request to an error handler whose default prints the error and calls exit(): from inside the
// frame that drew, while worker threads still run, so that static objects are destroyed under their feet. A window
// destroyed by another program (a task manager, a script) fails the next request that names it, usually the swap of
// the frame's picture. Errors about our own window therefore end the program the way a close request does.

#include "engine/os/internal/x11_watch.h"

#include <atomic>
#include <utility>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include "engine/object/log.h"
#include "engine/os/application.h"

namespace engine::detail {
namespace {

/// The X window's id, 0 while none is watched.
std::atomic<XID> watched = 0;
/// Once the window has been found gone, every further error is one more request that it makes fail.
std::atomic<bool> gone = false;
::Display* shown = nullptr;
XErrorHandler previous = nullptr;

int OnXError(::Display* display, XErrorEvent* error) {
    const XID window = watched;
    if (window != 0 && (gone || error->resourceid == window)) {
        if (!gone.exchange(true)) {
            // No request may be made from here, not even to name the error, so it is logged by its numbers.
            Log::Warning(
                "The window was destroyed from outside (X error {0} on request {1}.{2}): the program ends as "
                "if it had been closed",
                static_cast<int>(error->error_code), static_cast<int>(error->request_code),
                static_cast<int>(error->minor_code));
            Application::Quit();
        }
        return 0;
    }
    return previous ? previous(display, error) : 0;
}

}  // namespace

void WatchX11Window(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    gone = false;
    shown = info.info.x11.display;
    watched = info.info.x11.window;
    // Installed once, and kept while SDL lets it stand: SDL keeps a handler of its own for the display's life.
    static const bool installed = [] {
        previous = XSetErrorHandler(&OnXError);
        return true;
    }();
    static_cast<void>(installed);
}

void ReadyX11WindowForDestruction() {
    if (watched == 0 || !gone) return;
    // SDL hides a window before it destroys it, and waits for the server to tell that it was unmapped; of a window
    // already destroyed the server may never tell, so that word is put in front of the events that it waits among.
    XEvent unmapped{};
    unmapped.xunmap.type = UnmapNotify;
    unmapped.xunmap.display = shown;
    unmapped.xunmap.event = watched;
    unmapped.xunmap.window = watched;
    XPutBackEvent(shown, &unmapped);
}

void ForgetX11Window() {
    // SDL puts Xlib's own handler back before it closes the display, so the errors of the requests that destroyed the
    // window must be heard here first.
    if (watched != 0) XSync(std::exchange(shown, nullptr), False);
    watched = 0;
    gone = false;
}

}  // namespace engine::detail
