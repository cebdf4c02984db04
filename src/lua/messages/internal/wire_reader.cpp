/*
 * Decodes protobuf's wire format from a byte range that it does not own. Each key sets the field's
 * number and wire type, and the read methods then choose the decoding by that wire type. All of
 * them take their bytes through Take or Varint, which stop at `end`. A Block narrows that range to
 * one nested message and restores it afterwards. Malformed input throws a FormatError, while
 * LimitExceeded marks input that is too deep or has too many faults.
 */
#include "lua/messages/internal/wire_reader.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include <protozero/varint.hpp>

#include "engine/object/error.h"
#include "lua/messages/dynamic_proto.h"

namespace QVClient::Protobuf {
namespace {

using engine::FormatError;

// Fixed copies wire bytes, which are little-endian, straight into numbers.
static_assert(std::endian::native == std::endian::little);

constexpr uint64_t kMaxFieldNumber = (1 << 29) - 1;

}  // namespace

// ReadDelimited moves the position behind the block, and the exchange makes that the new end. For
// a block at bytes 10 to 15, the position goes to 15, then back to 10 with the end at 15.
WireReader::Block::Block(WireReader& reader) : reader(reader), outerEnd(reader.end) {
    const std::string_view bytes = reader.ReadDelimited();
    // Thrown before anything is changed, because the destructor does not run for a constructor
    // that throws.
    if (reader.depth == DynamicProto::kMaxDepth) throw LimitExceeded("the messages are nested too deeply");
    ++reader.depth;
    reader.end = std::exchange(reader.position, bytes.data());
}

WireReader::Block::~Block() {
    --reader.depth;
    // The position goes to the block's end even if the block was read only in part, so the outer
    // message continues at its next field.
    reader.position = std::exchange(reader.end, outerEnd);
    // Nothing of the field is left to skip.
    reader.valueStart = nullptr;
}

WireReader::WireReader(engine::ByteView bytes) : position(engine::AsText(bytes).data()), end(position + bytes.size()) {}

void WireReader::Skip() {
    if (!valueStart) return;
    // Starts over from the value's first byte, as a failed read may have used up some of it.
    position = valueStart;
    SkipValue(number, 0);
}

uint64_t WireReader::OtherUInt64() {
    switch (wireType) {
        case WireType::Fixed32: return Fixed<uint32_t>();
        case WireType::Fixed64: return Fixed<uint64_t>();
        default: ThrowWrongWireType();
    }
}

float WireReader::ReadFloat() {
    if (wireType == WireType::Fixed32) return Fixed<float>();
    const double wide = ReadDouble();
    // Only finite numbers are checked, so 1e39 is refused while infinity and NaN carry over.
    if (std::isfinite(wide) && std::abs(wide) > std::numeric_limits<float>::max()) {
        throw FormatError(Format("{0} does not fit in a float", wide));
    }
    return static_cast<float>(wide);
}

double WireReader::ReadDouble() {
    if (wireType == WireType::Fixed32) return Fixed<float>();
    if (wireType != WireType::Fixed64) ThrowWrongWireType();
    return Fixed<double>();
}

std::string_view WireReader::ReadDelimited() {
    if (wireType != WireType::Delimited) ThrowWrongWireType();
    // The view points into the input and is valid only as long as those bytes are.
    return Take(Varint());
}

void WireReader::CountFault() {
    // The count belongs to the reader, so nested messages add to the same total.
    if (++faults > kMaxFaults) throw LimitExceeded("the message has too many bad fields");
}

int32_t WireReader::LongKey() {
    const uint64_t key = Varint();
    const uint64_t field = key >> kWireTypeBits;
    // Zero has to be refused, since NextField's callers take it for the end of the message. As an
    // example of the split, key 130 gives field 16 and wire type 2.
    if (field == 0 || field > kMaxFieldNumber) throw FormatError("a field's number is out of range");
    wireType = static_cast<WireType>(key & ((1 << kWireTypeBits) - 1));
    return static_cast<int32_t>(field);
}

uint64_t WireReader::LongVarint() {
    try {
        return protozero::decode_varint(&position, end);
    } catch (const protozero::exception&) {
        // The library's exception becomes a FormatError, so callers need to handle one kind of
        // error for bad input.
        throw FormatError("a number is cut short or too long");
    }
}

std::string_view WireReader::Take(uint64_t count) {
    // Compares with the bytes that are left instead of adding to the pointer, which a huge count
    // could overflow.
    if (count > static_cast<uint64_t>(end - position)) throw FormatError("a value runs past the end");
    return {std::exchange(position, position + count), count};
}

template <class T>
T WireReader::Fixed() {
    T value;
    const auto bytes = Take(sizeof value);
    // The value may lie at any address, so it is copied and not read through a cast pointer.
    std::memcpy(&value, bytes.data(), bytes.size());
    return value;
}

// For the inline readers.
template int32_t WireReader::Fixed<int32_t>();

void WireReader::SkipValue(int32_t field, int groupDepth) {
    switch (wireType) {
        case WireType::Varint: Varint(); break;
        case WireType::Fixed32: Take(sizeof(uint32_t)); break;
        case WireType::Fixed64: Take(sizeof(uint64_t)); break;
        case WireType::Delimited: ReadDelimited(); break;
        case WireType::GroupStart:
            if (groupDepth == DynamicProto::kMaxDepth) throw LimitExceeded("the groups are nested too deeply");
            // A group has no length, so its fields are skipped one by one until an end key with
            // the group's own number. An end key with another number reaches the `default` case
            // and throws.
            for (int32_t inner = Key(); inner != field || wireType != WireType::GroupEnd; inner = Key()) {
                SkipValue(inner, groupDepth + 1);
            }
            break;
        default: throw FormatError(Format("no field starts with wire type {0}", static_cast<int>(wireType)));
    }
}

void WireReader::ThrowTooManyFields() {
    throw LimitExceeded("the message has too many fields");
}

void WireReader::ThrowTooWide(int64_t value) {
    throw FormatError(Format("{0} does not fit in 32 bits", value));
}

void WireReader::ThrowTooWide(uint64_t value) {
    throw FormatError(Format("{0} does not fit in 32 bits", value));
}

void WireReader::ThrowWrongWireType() const {
    throw FormatError(Format("wire type {0} cannot carry this field", static_cast<int>(wireType)));
}

}  // namespace QVClient::Protobuf
