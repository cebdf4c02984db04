// The first two bytes choose a type of the wire schema and the rest are its payload. Whatever decodes must encode, and
// come through a second round unchanged. The bytes are also tried as a descriptor set, whose types then decode them.

#include <cstdlib>
#include <optional>

#include "engine/io/memory_stream.h"
#include "engine/object/map.h"
#include "lua/messages/dynamic_proto_factory.h"

namespace {

using engine::Bytes, engine::ByteView, engine::Make;
using QVClient::Protobuf::DynamicProtoFactory;

std::optional<Bytes> Recoded(DynamicProtoFactory& factory, std::string_view type, ByteView bytes) {
    const auto message = factory.Decode(type, bytes);
    if (!message) return std::nullopt;
    const auto stream = Make<engine::MemoryStream>();
    if (!factory.Encode(message, *stream)) std::abort();
    factory.ReturnToPool(message);
    return stream->Contents();
}

void Try(DynamicProtoFactory& factory, size_t choice, ByteView bytes) {
    const auto types = factory.Descriptors().MsgDescriptors;
    if (types->empty()) return;
    const std::string& type = types->nth(choice % types->size())->first;
    const std::optional<Bytes> once = Recoded(factory, type, bytes);
    if (once && Recoded(factory, type, *once) != once) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = DynamicProtoFactory::Shared()->Register(DESCRIPTOR_SET);
    if (!registered) std::abort();
    if (size < 2) return 0;
    const size_t choice = data[0] | data[1] << 8;
    const ByteView payload(data + 2, size - 2);
    Try(*DynamicProtoFactory::Shared(), choice, payload);

    const auto improvised = Make<DynamicProtoFactory>();
    improvised->Register(*Make<engine::MemoryStream>(engine::ToBytes(payload)));
    Try(*improvised, choice, payload);
    return 0;
}
