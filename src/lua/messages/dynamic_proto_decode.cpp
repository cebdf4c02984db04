// Decoding as callers and scripts start it. The reading itself is in dynamic_proto_store.cpp.

#include "engine/io/memory_stream.h"
#include "lua/messages/dynamic_proto.h"
#include "lua/messages/internal/wire_reader.h"

namespace QVClient::Protobuf {

bool DynamicProto::Parse(engine::MemoryStream& stream) {
    return Parse(stream.ReadToEnd());
}

bool DynamicProto::Parse(engine::ByteView bytes) {
    try {
        WireReader reader(bytes);
        return Parse(reader);
    } catch (const std::runtime_error& failure) {
        mErrorMsg.push_back(failure.what());
        return false;
    }
}

}  // namespace QVClient::Protobuf
