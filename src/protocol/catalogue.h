// Every record by its name, and every message by its id.
//
//   if (auto* layout = Catalogue::FindRecord("Protocol.KickOut")) record = Codec::Decode(*layout, payload);

#pragma once

#include <span>
#include <string_view>

#include "protocol/message_identifiers.h"
#include "protocol/record_layout.h"

namespace Protocol {

struct NO_SCRIPT MessageEntry {
    MessageIdentifiers::ID id;
    std::string_view name;
    const RecordLayout* record;  ///< null if the message has no payload, or one that only scripts know
};

class NO_SCRIPT Catalogue {
public:
    Catalogue() = delete;

    /// In the order of their full names.
    static std::span<const RecordLayout* const> AllRecords();
    static const RecordLayout* FindRecord(std::string_view fullName);

    /// In the order of their ids, without the bounds of the ranges.
    static std::span<const MessageEntry> AllMessages();
    /// Where a request and its reply share a number, the request.
    static const MessageEntry* FindMessage(MessageIdentifiers::ID id);
};

}  // namespace Protocol
