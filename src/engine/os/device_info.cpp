// What a Linux machine tells about itself.

#include <algorithm>
#include <mutex>
#include <optional>

#include <openssl/hmac.h>
#include <sys/utsname.h>
#include <unistd.h>

#include "engine/io/file.h"
#include "engine/object/reset.h"
#include "engine/object/strings.h"
#include "engine/os/device.h"

namespace engine {
namespace {

/// The rest of the file's first line that starts with the key; empty if there is none, or no such file.
std::string ValueIn(const char* path, std::string_view key = {}) {
    std::string text;
    try {
        text = File::ReadText(path);
    } catch (const IoError&) {
        return {};
    }
    for (std::string_view line : Strings::Split(text, "\n")) {
        if (line.starts_with(key)) return std::string(Strings::Trim(line.substr(key.size()), " \t:=\""));
    }
    return {};
}

std::string Or(std::string text, std::string fallback) {
    return text.empty() ? fallback : text;
}

/// The machine's own id is meant to stay private, so only a hash of it that is particular to this program is given out.
std::string UniqueId(const std::string& hostName) {
    constexpr std::string_view Purpose = "brindlemoor device id";
    constexpr size_t IdBytes = 16;
    std::string machine = Or(ValueIn("/etc/machine-id"), Or(ValueIn("/var/lib/dbus/machine-id"), hostName));
    unsigned char digest[EVP_MAX_MD_SIZE];
    if (machine.empty() ||
        !HMAC(EVP_sha256(), machine.data(), static_cast<int>(machine.size()),
              reinterpret_cast<const unsigned char*>(Purpose.data()), Purpose.size(), digest, nullptr)) {
        return "n/a";
    }
    std::string id;
    for (unsigned char byte : std::span(digest, IdBytes)) id += ToText(byte, "x2");
    return id;
}

DeviceInfo ThisMachine() {
    constexpr int64_t BytesPerMegabyte = 1 << 20;
    utsname system{};
    uname(&system);
    std::string model =
        Format("{0} {1}", ValueIn("/sys/class/dmi/id/sys_vendor"), ValueIn("/sys/class/dmi/id/product_name"));
    std::string kernel = Format("{0} {1} {2}", system.sysname, system.release, system.machine);
    std::string distribution = ValueIn("/etc/os-release", "PRETTY_NAME");
    return {
        .name = system.nodename,
        .model = Or(std::string(Strings::Trim(model)), "PC"),
        .uniqueId = UniqueId(system.nodename),
        .operatingSystem = distribution.empty() ? kernel : Format("{0}, {1}", distribution, kernel),
        .processor = Or(ValueIn("/proc/cpuinfo", "model name"), system.machine),
        .processorCount = static_cast<int32_t>(std::max(sysconf(_SC_NPROCESSORS_ONLN), 1L)),
        .memoryMegabytes = static_cast<int32_t>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) / BytesPerMegabyte),
    };
}

std::mutex infoMutex;
std::optional<DeviceInfo> knownInfo;

const ResetHook forgetInfo{ResetStage::Devices, [] {
                               std::lock_guard lock(infoMutex);
                               knownInfo.reset();
                           }};

}  // namespace

DeviceInfo Device::Info() {
    std::lock_guard lock(infoMutex);
    if (!knownInfo) knownInfo = ThisMachine();
    return *knownInfo;
}

void Device::SetInfo(DeviceInfo info) {
    std::lock_guard lock(infoMutex);
    knownInfo = std::move(info);
}

bool Device::IsDesktopSystem() {
    // Asked in every frame, so it spares itself the copy that `Info` makes.
    std::lock_guard lock(infoMutex);
    SystemFamily family = knownInfo ? knownInfo->family : DeviceInfo().family;
    return family != SystemFamily::Android && family != SystemFamily::IOS;
}

}  // namespace engine
