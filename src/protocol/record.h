// The base of the records that the client and the game server exchange. The records themselves are generated from
// schema/wire, one header for each .proto file, and have plain fields named as in the schema.
//
//   #include "protocol/records/decks.h"
//
//   auto request = Make<Protocol::EditDeckRequest>();
//   request->deck = Make<Protocol::DeckLibrarySimple::DeckSimple>();
//   request->deck->cards->push_back(1001);
//
// A new record holds its defaults: zeros, empty texts, empty lists of its own, and no nested records. It cannot tell a
// field that was absent on the wire from one that held its default, except for nested records and `std::optional`s.

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/runtime/prelude.h"
#include "engine/object/spare_blocks.h"

namespace Protocol {

struct RecordLayout;

class Record : public Object {
public:
    /// The record's name and fields. Each generated class also has it as the static member `Layout`.
    NO_SCRIPT virtual const RecordLayout& GetLayout() const = 0;

    /// The received fields whose tags the record does not declare, as they stood on the wire. None if there were none,
    /// unless `create` is set.
    Ref<List<uint8_t>> GetExtension(bool create) const;

    /// One message is thousands of small records, so their memory is recycled.
    NO_SCRIPT static void* operator new(size_t size) { return engine::detail::SpareBlocks::Take(size); }
    NO_SCRIPT static void operator delete(void* block, size_t size) { engine::detail::SpareBlocks::Give(block, size); }

protected:
    Record() = default;

private:
    mutable Ref<List<uint8_t>> extension;
};

}  // namespace Protocol
