// Whole numbers in binary formats, lowest byte first.

#pragma once

#include <concepts>

#include "engine/codec/codec_error.h"
#include "engine/object/bytes.h"

namespace engine::LittleEndian {

template <std::unsigned_integral T>
void Append(Bytes& bytes, T number) {
    for (size_t i = 0; i < sizeof(T); ++i) bytes.push_back(static_cast<uint8_t>(number >> 8 * i));
}

/// Takes bytes off the front of the view. Throws `CodecError` if there are too few.
inline ByteView TakeBytes(ByteView& bytes, size_t count) {
    if (count > bytes.size()) throw CodecError("The data is cut short");
    const ByteView taken = bytes.first(count);
    bytes = bytes.subspan(count);
    return taken;
}

template <std::unsigned_integral T>
T Take(ByteView& bytes) {
    const ByteView taken = TakeBytes(bytes, sizeof(T));
    T number = 0;
    for (size_t i = 0; i < sizeof(T); ++i) number |= static_cast<T>(T{taken[i]} << 8 * i);
    return number;
}

}  // namespace engine::LittleEndian
