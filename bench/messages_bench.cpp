// Decoding by descriptor, against libprotobuf's `DynamicMessage` on the same bytes. Each side takes a message, fills it
// and gives it up, as a packet handler does.

#include <cstdlib>
#include <memory>

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>

#include "bench/large_records.h"
#include "bench/support/figures.h"
#include "engine/io/file.h"
#include "lua/messages/dynamic_proto_factory.h"
#include "protocol/codec.h"

namespace {

namespace pb = google::protobuf;
using QVClient::Protobuf::DynamicProtoFactory;

// The record serves only to produce the bytes. Its full name must be known both to the shared
// factory and to the pool, so main loads the descriptors into both before calling this.
void Compare(std::string_view name, const Protocol::Record& record, const pb::DescriptorPool& pool) {
    constexpr double kTarget = 1;
    const std::string type(record.GetLayout().fullName);
    const engine::Bytes bytes = Protocol::Codec::EncodeWithDefaults(record);
    const auto factory = DynamicProtoFactory::Shared();
    // The factory owns the prototype and must outlive it and the messages made from it.
    pb::DynamicMessageFactory prototypes;
    const pb::Message& prototype = *prototypes.GetPrototype(pool.FindMessageTypeByName(type));

    bench::CompareTimes(
        engine::Format("messages: decode {0} / DynamicMessage", name), kTarget,
        [&] {
            // A failed decode aborts, since giving up early would otherwise pass for a fast run.
            const auto message = factory->Decode(type, bytes);
            if (!message) std::abort();
            factory->ReturnToPool(message);
        },
        [&] {
            const std::unique_ptr<pb::Message> message(prototype.New());
            // The partial parse does not insist on required fields, so a missing one is no failure
            // here.
            if (!message->ParsePartialFromArray(bytes.data(), static_cast<int>(bytes.size()))) std::abort();
        });
}

}  // namespace

int main() {
    if (!DynamicProtoFactory::Shared()->Register(DESCRIPTOR_SET)) std::abort();
    pb::FileDescriptorSet set;
    set.ParseFromString(std::string(engine::AsText(engine::File::Read(DESCRIPTOR_SET))));
    pb::DescriptorPool pool;
    // BuildFile resolves imports only against files already in the pool, so the set has to list
    // each file after those it imports.
    for (const auto& file : set.file()) pool.BuildFile(file);

    Compare("a fight step of 200 actions", *Protocol::FightStep(), pool);
    Compare("a full entry reply", *Protocol::EnterGame(), pool);
    return bench::Finish();
}
