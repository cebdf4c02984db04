// What may be done with a request's address.

#pragma once

#include <string>
#include <string_view>

namespace engine::detail {

struct Address {
    /// Throws `Error` for an empty address, and for a file that is missing or not the client's own.
    explicit Address(std::string_view given);

    std::string url;  ///< with everything escaped that a request line cannot carry
    bool isFile = false;
    bool isSecure = false;
    bool isLoopback = false;
    /// With its port, and without the user name or password that may come before it; empty for a file.
    std::string host;
};

}  // namespace engine::detail
