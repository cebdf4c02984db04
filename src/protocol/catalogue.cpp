// The two lists themselves are generated.

#include "protocol/catalogue.h"

#include <algorithm>

namespace Protocol {

const RecordLayout* Catalogue::FindRecord(std::string_view fullName) {
    auto records = AllRecords();
    // A binary search, so the list must stay sorted by fullName. It may stop at the next greater
    // name, hence the equality test.
    auto found = std::ranges::lower_bound(records, fullName, {}, &RecordLayout::fullName);
    return found != records.end() && (*found)->fullName == fullName ? *found : nullptr;
}

const MessageEntry* Catalogue::FindMessage(MessageIdentifiers::ID id) {
    auto messages = AllMessages();
    // Among equal ids this finds the first, so a request must stand before its reply.
    auto found = std::ranges::lower_bound(messages, id, {}, &MessageEntry::id);
    return found != messages.end() && found->id == id ? &*found : nullptr;
}

}  // namespace Protocol
