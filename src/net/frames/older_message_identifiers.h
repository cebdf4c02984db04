// The ids of an older message set, which only scripts use. The game's own are in protocol/message_identifiers.h; the
// two agree on nothing but the connection events.

#pragma once

#include <cstdint>

#include "engine/object/annotations.h"

namespace TesselNetwork {

class MessageIdentifiers {
public:
    enum class ID : int32_t {
        NULL_ SCRIPT_NAME("NULL") = 0,
        CONNECTION_REQUEST_ACCEPTED = 1,
        CONNECTION_ATTEMPT_FAILED = 2,
        CONNECTION_LOST = 3,
        NEW_INCOMING_CONNECTION = 4,
        LOGIC_MSG_START = 100,
        NEED_REQUEST_START = 200,
        CHECK_TOKEN_START = 300,
        NEED_REQUEST_END = 684,
        CHECK_TOKEN_END = 713,
        NO_REQUEST_START = 5000,
        NO_REQUEST_END = 5026,
        LOGIC_MSG_END = 5027,
        PLAYER_OFFLINE = 5028,
        HEARTBEAT = 5029,
        GM_TOOL_START = 10000,
        GLOBAL_INTERNAL = 11000,
    };

    /// Why a login failed.
    enum class ERRORID : int32_t {
        NULL_ SCRIPT_NAME("NULL") = 0,
        ACCOUNT_ALREADY_EXISTS = 1,
        USER_NOT_EXISTS = 2,
        PASSWORD_WRONG = 3,
    };

    MessageIdentifiers() = delete;
};

}  // namespace TesselNetwork
