// For this folder's sources only: what may be done with a request's address.

#pragma once

#include <string>
#include <string_view>

#include "engine/object/annotations.h"

namespace engine::detail {

struct NO_SCRIPT Address {
    /// Throws `Error` for an empty address, and for a file that is missing or not the client's own.
    explicit Address(std::string_view given);

    std::string url;  ///< with everything escaped that a request line cannot carry
    bool isFile = false;
    bool isSecure = false;
    bool isLoopback = false;
};

}  // namespace engine::detail
