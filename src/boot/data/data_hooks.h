// What the readers of packaged data ask of the layers above. Each owner sets its hook once, as the program starts.

#pragma once

#include <cstdint>
#include <string_view>

#include "engine/object/annotations.h"

namespace ZR::Framework {

struct NO_SCRIPT DataHooks {
    /// Whether files come from the packs rather than from the development folders.
    static inline bool (*loadFromPak)() = [] { return false; };

    /// What the patch list says of a pack, given by its relative path.
    static inline int32_t (*expectedChecksum)(std::string_view pakPath) = [](std::string_view) { return 0; };
};

}  // namespace ZR::Framework
