/*
 * Passes what `Device` is asked on to the `DeviceServices` in use, checking addresses and
 * repairing clipboard text on the way. The desktop form goes to SDL while the window is visible;
 * otherwise it refuses to open anything and keeps copied text in a member, so the user's clipboard
 * stays untouched. The keep-awake setting is just a stored flag here.
 */
#include "engine/os/device.h"

#include <algorithm>
#include <memory>

#include <SDL.h>

#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/object/strings.h"
#include "engine/os/internal/service_slot.h"
#include "engine/os/window.h"

namespace engine {
namespace {

class DesktopServices final : public DeviceServices {
public:
    bool OpenUrl(const std::string& url) override {
        if (!HasDesktop()) {
            Log::Warning("There is no desktop on which to open an address");
            return false;
        }
        if (SDL_OpenURL(url.c_str()) == 0) return true;
        Log::Error("Cannot open an address: {0}", SDL_GetError());
        return false;
    }

    /// A desktop has nothing to vibrate with.
    void Vibrate() override {}

    std::string ClipboardText() override {
        if (!HasDesktop()) return ownClipboard;
        // SDL allocates the text, so it must go back through `SDL_free`, even if the copy into the
        // result throws.
        std::unique_ptr<char, void (*)(void*)> text(SDL_GetClipboardText(), SDL_free);
        return text ? text.get() : "";
    }

    void SetClipboardText(const std::string& text) override {
        if (!HasDesktop()) {
            ownClipboard = text;
        } else if (SDL_SetClipboardText(text.c_str()) != 0) {
            Log::Error("Cannot copy to the clipboard: {0}", SDL_GetError());
        }
    }

private:
    static bool HasDesktop() { return Window::Mode() == WindowMode::Visible; }

    std::string ownClipboard;
};

Resettable<detail::ServiceSlot<DeviceServices, DesktopServices>> services{ResetStage::Devices};
Resettable<bool> keptAwake{ResetStage::Devices};

/// Anything else could be taken for an option or a path by the program that opens it.
bool IsAddress(std::string_view url) {
    auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    auto fitsScheme = [&](char c) { return isLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; };
    auto afterScheme = std::ranges::find_if_not(url, fitsScheme);
    // Control characters are refused anywhere in the address. Bytes are compared as unsigned, so
    // that UTF-8 text outside ASCII does not count as negative and fail.
    return afterScheme != url.end() && *afterScheme == ':' && isLetter(url.front()) &&
           std::ranges::none_of(url, [](unsigned char c) { return c < ' '; });
}

}  // namespace

void DeviceServices::Install(Ref<DeviceServices> replacement) {
    services->installed = std::move(replacement);
}

bool Device::OpenUrl(std::string_view url) {
    url = Strings::Trim(url);
    if (IsAddress(url)) return services->Get()->OpenUrl(std::string(url));
    Log::Error("\"{0}\" is not an address that can be opened", url);
    return false;
}

void Device::Vibrate() {
    services->Get()->Vibrate();
}

bool Device::KeepAwake() {
    return *keptAwake;
}

void Device::SetKeepAwake(bool keepAwake) {
    *keptAwake = keepAwake;
}

std::string Device::ClipboardText() {
    return Utf::Repaired(services->Get()->ClipboardText());
}

void Device::SetClipboardText(std::string_view text) {
    services->Get()->SetClipboardText(Utf::Repaired(text));
}

}  // namespace engine
