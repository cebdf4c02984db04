// Where a frame keeps its numbers (docs/formats.md), and checked access to them. Scripts can shorten any array that a
// frame lies in, so no size is taken on trust.

#pragma once

#include <bit>
#include <cstring>

#include "engine/object/bytes.h"
#include "engine/object/error.h"
#include "engine/object/format.h"

namespace TesselNetwork::FrameLayout {

static_assert(std::endian::native == std::endian::little, "Numbers are copied as they lie in memory");

inline constexpr int32_t kLengthAt = 0;
inline constexpr int32_t kOrderAt = 4;
inline constexpr int32_t kBodyAt = 8;
inline constexpr int32_t kIdAt = kBodyAt;
/// The storage of a new buffer or packet.
inline constexpr int32_t kDefaultSize = 72;

inline void Require(engine::ByteView bytes, int64_t at, int64_t count) {
    if (at < 0 || count < 0 || at + count > std::ssize(bytes)) {
        throw engine::Error(engine::Format("{0} bytes at {1} lie outside an array of {2}", count, at, bytes.size()));
    }
}

template <class T>
T Load(engine::ByteView bytes, int64_t at) {
    Require(bytes, at, sizeof(T));
    T value;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

template <class T>
void Store(engine::Bytes& bytes, int64_t at, T value) {
    Require(bytes, at, sizeof value);
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

}  // namespace TesselNetwork::FrameLayout
