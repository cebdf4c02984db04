// Whether it is worth trying the network at all.

#pragma once

#include <optional>

#include "engine/object/annotations.h"

namespace engine {

class Reachability {
public:
    /// Whether any interface is up and has an address. Loopback counts, because a server may run on this very machine.
    static bool IsNetworkReachable();

    /// Fixes the answer, until none is given or the next reset.
    NO_SCRIPT static void Override(std::optional<bool> reachable);
};

}  // namespace engine
