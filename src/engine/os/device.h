// The machine that the program runs on, and the small things that it can be asked to do.

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object/object.h"

namespace engine {

enum class SystemFamily { Linux, Windows, MacOS, Android, IOS };
enum class DeviceKind { Desktop, Handheld };

struct DeviceInfo {
    /// What the user calls it.
    std::string name;
    std::string model;
    /// The same on every run, and of no use for telling this machine in another program. "n/a" when there is none.
    std::string uniqueId;
    std::string operatingSystem;
    SystemFamily family = SystemFamily::Linux;
    DeviceKind kind = DeviceKind::Desktop;
    std::string processor;
    int32_t processorCount = 1;
    int32_t memoryMegabytes = 0;
    bool hasAccelerometer = false;
    bool hasGyroscope = false;
};

/// What `Device` needs of the system. Without a visible window the desktop form leaves the user's session alone: it
/// opens nothing and keeps a clipboard of its own.
class NO_SCRIPT DeviceServices : public Object {
public:
    /// Takes the desktop form's place until the next reset.
    static void Install(Ref<DeviceServices> replacement);

    /// Logs why it failed.
    virtual bool OpenUrl(const std::string& url) = 0;
    virtual void Vibrate() = 0;
    virtual std::string ClipboardText() = 0;
    virtual void SetClipboardText(const std::string& text) = 0;
};

class Device {
public:
    Device() = delete;

    /// Any thread.
    static DeviceInfo Info();
    /// Passes for another device until the next reset.
    NO_SCRIPT static void SetInfo(DeviceInfo info);
    /// Linux, Windows or macOS.
    static bool IsDesktopSystem();

    /// Hands an address to the program that the user has for it, as one argument and never through a shell. One without
    /// a scheme, such as "https:", is refused with an error.
    static bool OpenUrl(std::string_view url);
    /// Once, on a device that can.
    static void Vibrate();

    /// Whether the display is kept from going to sleep.
    static bool KeepAwake();
    static void SetKeepAwake(bool keepAwake);

    static std::string ClipboardText();
    static void SetClipboardText(std::string_view text);
};

}  // namespace engine
