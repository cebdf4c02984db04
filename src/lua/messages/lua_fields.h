// Single values between Lua tables and the fields of dynamic messages.

#pragma once

#include "binding/lua_value.h"
#include "lua/messages/descriptors.h"
#include "lua/messages/host_value.h"

namespace QVClient::Protobuf {

/// How many values a script's tables may give to one message or list. A script can claim any length, and can put one
/// table in many places, so that a few tables stand for more than any memory holds.
inline constexpr int64_t kMaxLuaValues = 1 << 18;

/// What the table has under the key, as the kind that the field stores. Not for message fields. Throws `LuaError`, with
/// the field's name, for a value of another kind.
NO_SCRIPT HostValue ReadLuaField(const binding::LuaTable& table, binding::Argument key,
                                 const FieldDescriptorProto& field);

/// The same for the table that stands for a nested message or a list.
NO_SCRIPT binding::LuaTable ReadLuaTable(const binding::LuaTable& table, binding::Argument key,
                                         const FieldDescriptorProto& field);

}  // namespace QVClient::Protobuf
