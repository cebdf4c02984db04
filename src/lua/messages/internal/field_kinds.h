// Which plain value stands for a field of each type.

#pragma once

#include "lua/messages/descriptors.h"
#include "lua/messages/host_value.h"

namespace QVClient::Protobuf {

/// The zero of the type; no value for a message, or for a type that is not supported.
HostValue DefaultOf(FieldType type);

/// Fractions go to the nearest integer and halves to the even one; a text is parsed. Throws `FormatError` for anything
/// else, and for a number that a `T` cannot hold.
template <class T>
T ToInteger(const HostValue& value);

/// The exception's kind and message.
std::string DescribeFailure(const std::exception& failure);

}  // namespace QVClient::Protobuf
