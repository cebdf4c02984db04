/*
 * Sorts message ids into channels by the range they fall in. Each query passes the markers of its
 * range to one shared comparison.
 */
#include "protocol/message_identifiers.h"

namespace {

using ID = MessageIdentifiers::ID;

// Both bounds are excluded: between 100 and 200, the ids 101 to 199 pass.
bool IsBetween(uint16_t msgid, ID begin, ID end) {
    return begin < ID{msgid} && ID{msgid} < end;
}

}  // namespace

bool MessageIdentifiers::IsNetWorkMessage(uint16_t msgid) {
    return IsBetween(msgid, ID::NETWORK_MESSAGE_BEGIN, ID::NETWORK_MESSAGE_END);
}

bool MessageIdentifiers::IsAccountMessage(uint16_t msgid) {
    return IsBetween(msgid, ID::ACCOUNT_MESSAGE_BEGIN, ID::ACCOUNT_MESSAGE_END);
}

bool MessageIdentifiers::IsLogicMessage(uint16_t msgid) {
    return IsBetween(msgid, ID::LOGIC_MESSAGE_BEGIN, ID::LOGIC_MESSAGE_END);
}

bool MessageIdentifiers::IsBattleMessage(uint16_t msgid) {
    return IsBetween(msgid, ID::BATTLE_MESSAGE_BEGIN, ID::BATTLE_MESSAGE_END);
}

// Two separate ranges, so the answer does not tell which channel the id belongs to.
bool MessageIdentifiers::IsInteractiveMessage(uint16_t msgid) {
    return IsBetween(msgid, ID::LOGIC_INTERACTIVE_BEGIN, ID::LOGIC_INTERACTIVE_END) ||
           IsBetween(msgid, ID::BATTLE_INTERACTIVE_BEGIN, ID::BATTLE_INTERACTIVE_END);
}
