// Records to and from the protobuf wire format.
//
//   Ref<KickOut> notice = Codec::Decode<KickOut>(payload);
//   Bytes file = Codec::EncodeWithoutDefaults(*replay);

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/object/error.h"
#include "protocol/record.h"

namespace Protocol {

/// Bytes that are not the record they should be. The text names the record, the field and the fault.
class NO_SCRIPT DecodeError : public engine::Error {
public:
    using Error::Error;
};

class NO_SCRIPT Codec {
public:
    /// What one call of `Decode` accepts. Two bytes can stand for a record or text that takes a hundred times as much
    /// memory, so those are counted as well. Depth needs no limit: the generator refuses a record that contains itself.
    static constexpr size_t MaxBytes = 32 << 20;
    static constexpr size_t MaxElements = 1 << 18;

    Codec() = delete;

    /// Reads leniently: a required field may be missing, a number that its enumeration does not name is kept, lists may
    /// be packed, and unknown fields go to the record's extension. Throws `DecodeError` for bytes that are cut short,
    /// have a field of the wrong wire type or pass the limits.
    static Ref<Record> Decode(const RecordLayout& layout, std::span<const uint8_t> bytes);

    template <class T>
    static Ref<T> Decode(std::span<const uint8_t> bytes) {
        return static_cast<T*>(Decode(T::Layout, bytes).Get());
    }

    // Both encoders write fields in tag order and lists unpacked, skip what is absent, and throw `NullReference` for a
    // list with an absent element.

    /// The form of a request: every value, be it 0, false or "", and never the extension.
    static Bytes EncodeWithDefaults(const Record& record);

    /// The form of a stored record: optional fields that hold their default are left out, and the extension is kept.
    static Bytes EncodeWithoutDefaults(const Record& record);
};

}  // namespace Protocol
