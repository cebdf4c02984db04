#include "engine/http/reachability.h"

#include <memory>

#include <ifaddrs.h>
#include <net/if.h>

#include "engine/object/reset.h"

namespace engine {
namespace {

Resettable<std::optional<bool>> overridden{ResetStage::Engine};

}  // namespace

bool Reachability::IsNetworkReachable() {
    if (overridden->has_value()) return **overridden;
    ifaddrs* first = nullptr;
    // Where the system will not tell, a request will.
    if (getifaddrs(&first) != 0) return true;
    const std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> list(first, freeifaddrs);
    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
        const int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        if ((family == AF_INET || family == AF_INET6) && (entry->ifa_flags & IFF_UP) != 0) return true;
    }
    return false;
}

void Reachability::Override(std::optional<bool> reachable) {
    *overridden = reachable;
}

}  // namespace engine
