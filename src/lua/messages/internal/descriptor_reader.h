#pragma once

#include "engine/object/bytes.h"
#include "lua/messages/descriptors.h"

namespace QVClient::Protobuf {

/// Throws what `WireReader` throws.
Ref<FileDescriptorSet> ReadDescriptorSet(engine::ByteView bytes);

}  // namespace QVClient::Protobuf
