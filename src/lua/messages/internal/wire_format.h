#pragma once

#include <cstdint>
#include <stdexcept>

namespace QVClient::Protobuf {

enum class WireType : uint8_t { Varint, Fixed64, Delimited, GroupStart, GroupEnd, Fixed32 };

inline constexpr int kWireTypeBits = 3;

/// A message is too deep or too large. Unlike an `engine::Error`, which costs one field, this ends the whole call.
class LimitExceeded : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

}  // namespace QVClient::Protobuf
