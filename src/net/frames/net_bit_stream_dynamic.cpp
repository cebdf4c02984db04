// The payloads that go through dynamic messages.

#include "core/log/qv_log.h"
#include "engine/io/memory_stream.h"
#include "lua/messages/dynamic_proto_factory.h"
#include "net/frames/net_bit_stream.h"
#include "net/routing/qv_net_manager.h"

namespace TesselNetwork {

using QVClient::QVLog, QVClient::QVNetManager;
using QVClient::Protobuf::DynamicProto, QVClient::Protobuf::DynamicProtoFactory;

// WritePayload puts a count before the bytes, so the message is first encoded into a stream of its
// own, where its length becomes known.
void NetBitStream::WriteDynamicProto(Ref<DynamicProto> dynamicProto) {
    const auto encoded = Make<engine::MemoryStream>();
    if (!dynamicProto->Serialize(*encoded)) {
        QVLog::Error("Message {0} is incomplete: {1}", MSGID(), dynamicProto->ErrorMsg());
    }
    WritePayload(encoded->Contents());
}

void NetBitStream::WriteProtoBuf(Ref<Protocol::Record> record) {
    WriteProtoBufDynamic(record);
}

void NetBitStream::WriteProtoBufDynamic(Ref<Protocol::Record> record) {
    const Ref<DynamicProto> message = QVNetManager::Ins()->ProtoCSToDynamic(*record);
    const Ref<DynamicProtoFactory> factory = QVNetManager::Ins()->Factory();
    const auto encoded = Make<engine::MemoryStream>();
    if (!factory->Encode(message, *encoded)) QVLog::Info("{0}", factory->ErrorMsg());
    // The message goes back to the pool whether or not encoding worked, and must not be used after
    // this line. The bytes to send are already in `encoded`.
    factory->ReturnToPool(message);
    WritePayload(encoded->Contents());
}

Ref<DynamicProto> NetBitStream::ReadProtoBufDynamic(std::string_view path) {
    const Ref<DynamicProtoFactory> factory = QVNetManager::Ins()->Factory();
    const std::optional<engine::ByteView> payload = TryReadPayload();
    // A count of zero still gives a payload, an empty one, which the factory decodes. Without a
    // payload the factory is not called, so its ErrorMsg would not describe this failure and the
    // log uses a text of its own.
    const Ref<DynamicProto> message = payload ? factory->Decode(path, *payload) : nullptr;
    if (!message) {
        QVLog::Error("Cannot decode message {0} as {1}: {2}", MSGID(), path,
                     payload ? factory->ErrorMsg() : "its payload has an impossible length");
    }
    return message;
}

}  // namespace TesselNetwork
