// The first two bytes choose the record and the rest are its payload. Whatever decodes must survive being stored and
// read again.

#include <cstdlib>

#include "protocol/catalogue.h"
#include "protocol/codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Protocol::Codec;
    if (size < 2) return 0;
    auto layouts = Protocol::Catalogue::AllRecords();
    const Protocol::RecordLayout& layout = *layouts[(data[0] | data[1] << 8) % layouts.size()];

    engine::Ref<Protocol::Record> record;
    try {
        record = Codec::Decode(layout, {data + 2, size - 2});
    } catch (const Protocol::DecodeError&) {
        return 0;
    }

    engine::Bytes stored = Codec::EncodeWithoutDefaults(*record);
    auto again = Codec::Decode(layout, stored);
    if (Codec::EncodeWithoutDefaults(*again) != stored) std::abort();
    if (Codec::EncodeWithDefaults(*again) != Codec::EncodeWithDefaults(*record)) std::abort();
    return 0;
}
