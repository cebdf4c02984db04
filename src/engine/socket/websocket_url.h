// The address of a WebSocket server.

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object/annotations.h"

namespace engine {

struct NO_SCRIPT WebSocketUrl {
    /// Reads "ws://host:port/path?query" or its "wss" form, of which only the host is needed. Throws `FormatError`.
    static WebSocketUrl Parse(std::string_view text);

    /// The host and port as they were written.
    std::string authority;
    /// An IPv6 address is without its brackets.
    std::string host;
    uint16_t port = 0;
    /// The path and the query.
    std::string target;
    bool secure = false;
};

}  // namespace engine
