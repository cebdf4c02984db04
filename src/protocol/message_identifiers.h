// The ids that say which message a frame holds and, by their range, on which channel it travels.
//
//   if (MessageIdentifiers::IsBattleMessage(msgid)) ...

#pragma once

#include <cstdint>

#include "engine/object/annotations.h"

class MessageIdentifiers {
public:
    /// Listed in schema/wire/messages.toml. Names that end in _BEGIN or _END are the exclusive bounds of a range.
    enum class ID : uint16_t {
#include "protocol/records/message_ids.inc"
    };

    MessageIdentifiers() = delete;

    /// Connection events and other messages of the transport itself.
    static bool IsNetWorkMessage(uint16_t msgid);
    static bool IsAccountMessage(uint16_t msgid);
    static bool IsLogicMessage(uint16_t msgid);
    static bool IsBattleMessage(uint16_t msgid);
    /// Requests and their replies, on either channel.
    static bool IsInteractiveMessage(uint16_t msgid);
};
