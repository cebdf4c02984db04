/*
 * Packs bytes into an LZMA stream behind a small header, and unpacks them again. The header holds
 * the coder's properties and, in the sized layout, the length of the unpacked data; otherwise an
 * end marker in the stream tells where it stops. Decompression works in rounds, each asking the
 * bounded output for room and letting the decoder write straight into it.
 */
#include <cstdlib>
#include <memory>

#include <lzma/LzmaDec.h>
#include <lzma/LzmaEnc.h>

#include "engine/codec/compression.h"
#include "engine/codec/internal/bounded_output.h"
#include "engine/codec/little_endian.h"

namespace engine::Lzma {
namespace {

/// What a ".lzma" file gives as its length when it has an end marker instead.
constexpr uint64_t kUnknownLength = ~uint64_t{0};

ISzAlloc heap{[](void*, size_t size) { return std::malloc(size); }, [](void*, void* block) { std::free(block); }};

CLzmaEncProps PropertiesOf(const Settings& settings) {
    CLzmaEncProps properties;
    // Fills in the defaults, so it must come before the fields that are set below.
    LzmaEncProps_Init(&properties);
    properties.dictSize = settings.dictionarySize;
    properties.lc = settings.literalContextBits;
    properties.lp = settings.literalPositionBits;
    properties.pb = settings.positionBits;
    properties.fb = settings.fastBytes;
    properties.algo = 1;
    properties.btMode = 1;
    properties.numHashBytes = 4;
    return properties;
}

}  // namespace

Bytes Compress(ByteView bytes, Layout layout, const Settings& settings) {
    const CLzmaEncProps properties = PropertiesOf(settings);
    Bytes stream(bytes.size() + bytes.size() / 3 + 128);  // the SDK's documented worst case
    // Goes in as the capacity of the buffer and comes back as the number of bytes written. For 300
    // bytes of input the capacity is 300 + 100 + 128 = 528.
    size_t streamSize = stream.size();
    uint8_t header[LZMA_PROPS_SIZE];
    size_t headerSize = sizeof header;
    const SRes result = LzmaEncode(stream.data(), &streamSize, bytes.data(), bytes.size(), &properties, header,
                                   &headerSize, layout == Layout::EndMarker, nullptr, &heap, &heap);
    if (result != SZ_OK) throw CodecError(Format("Cannot compress with LZMA: error {0}", result));

    // The SDK's header rounds the dictionary size up, and peers expect it as it was given.
    Bytes packed{header[0]};
    LittleEndian::Append(packed, settings.dictionarySize);
    if (layout == Layout::Sized) LittleEndian::Append<uint64_t>(packed, bytes.size());
    packed.insert(packed.end(), stream.data(), stream.data() + streamSize);
    return packed;
}

Bytes Decompress(ByteView bytes, Layout layout, size_t limit) {
    detail::BoundedOutput output("LZMA", limit);
    // Each take shortens `bytes`, so the order must follow the layout: properties, length, and
    // then the stream is what remains.
    const ByteView header = LittleEndian::TakeBytes(bytes, LZMA_PROPS_SIZE);
    const uint64_t length = layout == Layout::Sized ? LittleEndian::Take<uint64_t>(bytes) : kUnknownLength;

    // Must start zeroed, because the allocation below looks at the table pointer that is already
    // there.
    CLzmaDec decoder{};
    if (LzmaDec_AllocateProbs(&decoder, header.data(), LZMA_PROPS_SIZE, &heap)) output.Fail("the properties are wrong");
    // Frees only the probability tables, since the dictionary belongs to `output`.
    const std::unique_ptr<CLzmaDec, void (*)(CLzmaDec*)> closer(&decoder,
                                                                [](CLzmaDec* d) { LzmaDec_FreeProbs(d, &heap); });
    LzmaDec_Init(&decoder);

    // A sized length of 0 needs no round at all. An unknown length is left through the end marker.
    while (output.Size() != length) {
        // The output itself is the dictionary, so the size that the header claims for one is never allocated.
        const auto room = output.Room();
        // Steps back from the free room to the start of the output, so that matches can refer to
        // all earlier bytes. With 1000 bytes written and room for 500, the dictionary size is 1500
        // and decoding goes on at 1000.
        decoder.dic = room.data() - output.Size();
        decoder.dicBufSize = output.Size() + room.size();
        size_t consumed = bytes.size();
        ELzmaStatus status{};
        // A position in the dictionary, not a count: with a size of 1500 and a length of 1200,
        // decoding stops at 1200.
        const size_t end = std::min<uint64_t>(decoder.dicBufSize, length);
        if (LzmaDec_DecodeToDic(&decoder, end, bytes.data(), &consumed, LZMA_FINISH_ANY, &status) != SZ_OK) {
            output.Fail("it is damaged");
        }
        bytes = bytes.subspan(consumed);
        output.Advance(decoder.dicPos - output.Size());
        // In the sized layout an early marker does not end the loop, but fails the next check, as
        // running out of input does.
        if (status == LZMA_STATUS_FINISHED_WITH_MARK && length == kUnknownLength) break;
        if (output.Size() < end) output.Fail("it is cut short");
    }
    return output.Take();
}

}  // namespace engine::Lzma
