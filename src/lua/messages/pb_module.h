// The Lua module "pb": tables to and from the wire form of the types in `DynamicProtoFactory::Shared`.
//
//   local pb = require "pb"
//   local bytes = assert(pb.encode("Protocol.ChangeCardRequest", {cardUids = {4, 7}}))
//   local request, problem = pb.decode("Protocol.ChangeCardRequest", bytes)
//
// An absent field is nil both ways, but decoding always gives a list. Both answer nil and a text if they fail.

#pragma once

#include "engine/object/annotations.h"

struct lua_State;

namespace QVClient::Protobuf {

NO_SCRIPT int luaopen_pb(lua_State* state);

}  // namespace QVClient::Protobuf
