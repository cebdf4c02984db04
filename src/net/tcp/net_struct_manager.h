// Fixed-layout records as raw bytes, the first four of which hold the length of the rest.
//
//   Bytes bytes = NetStructManager::getBytes(record);
//   std::optional<NetStructManager::TestStruct> back = NetStructManager::fromBytes(bytes, TypeOf<TestStruct>());
//
// A record's layout is that of a C struct on a little-endian machine with natural alignment; text lies inline in a
// fixed room, cut to it at a character's end and padded with zeros (docs/formats.md).

#pragma once

#include <optional>
#include <string>

#include "core/runtime/prelude.h"
#include "engine/object/bytes.h"

namespace TesselNetwork {

class NetStructManager {
public:
    static constexpr int32_t HeaderSize = 4;

    /// The sample record.
    struct TestStruct {
        int32_t header = 0;
        uint16_t msgid = 0;
        int32_t n = 0;
        float m = 0;
        std::string str;
    };

    static Bytes getBytes(const TestStruct& structObj);
    /// Writes the length of the rest into the first four bytes.
    static void EncoderHeader(Bytes& bytes);
    /// None if the bytes are too few for the type, or the type has no fixed layout.
    static std::optional<TestStruct> fromBytes(engine::ByteView bytes, const engine::Type& type);

    NetStructManager() = delete;
};

}  // namespace TesselNetwork
