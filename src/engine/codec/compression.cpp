/*
 * Packs and unpacks whole buffers with zlib, libbz2 and zstd. The decoders that take a limit share
 * one loop: `BoundedOutput` lends room, the library fills it, `Advance` counts the bytes and
 * enforces the limit, and the loop ends with the stream or with a `CodecError`. Streams placed one
 * after another unpack into one output. Library state sits in a `unique_ptr`, so an exception on
 * the way out still frees it.
 */
#include "engine/codec/compression.h"

#include <limits>
#include <memory>
#include <new>

#define ZLIB_CONST
#include <bzlib.h>
#include <zlib.h>
#include <zstd.h>

#include "engine/codec/internal/bounded_output.h"

namespace engine {
namespace {

using detail::BoundedOutput;

// Adding 16 to the window bits makes zlib write and expect a gzip wrapper instead of its own.
constexpr int kGzipWindowBits = MAX_WBITS + 16;
constexpr std::string_view kCutShort = "it is cut short";

/// zlib and libbz2 count in 32 bits, and need some room above the input's size.
unsigned NarrowSize(ByteView bytes) {
    // The signed bound leaves headroom in 32 unsigned bits: 2,147,483,647 bytes give a BZip2 worst
    // case of 2,168,959,084, which still fits.
    if (bytes.size() > std::numeric_limits<int32_t>::max()) throw CodecError("Too much data for one buffer");
    return static_cast<unsigned>(bytes.size());
}

/// libbz2 takes a pointer to changeable bytes, which it leaves alone, and refuses a null one.
char* Bzip2Input(ByteView bytes) {
    return const_cast<char*>(bytes.empty() ? "" : AsText(bytes).data());
}

/// Decodes one stream, and answers with the input that follows it.
ByteView DecodeBzip2Stream(ByteView bytes, BoundedOutput& output) {
    bz_stream stream{.next_in = Bzip2Input(bytes), .avail_in = NarrowSize(bytes)};
    if (BZ2_bzDecompressInit(&stream, /*verbosity=*/0, /*small=*/0) != BZ_OK) throw std::bad_alloc();
    // Declared after the start has succeeded, so only a stream that was set up is closed.
    const std::unique_ptr<bz_stream, int (*)(bz_stream*)> closer(&stream, BZ2_bzDecompressEnd);
    for (;;) {
        const auto room = output.Room();
        stream.next_out = reinterpret_cast<char*>(room.data());
        stream.avail_out = static_cast<unsigned>(room.size());
        const int result = BZ2_bzDecompress(&stream);
        // This comes before the result is looked at, because the call that ends the stream can
        // also write. With 4097 bytes of room and 97 left over, 4000 were written.
        output.Advance(room.size() - stream.avail_out);
        // What the library left unread belongs to whatever follows: with 200 of 1000 bytes unread,
        // the answer is the last 200.
        if (result == BZ_STREAM_END) return bytes.last(stream.avail_in);
        if (result != BZ_OK) output.Fail(result == BZ_DATA_ERROR_MAGIC ? "the signature is wrong" : "it is damaged");
        // Used-up input alone proves nothing, since a full output may mean that the library still
        // holds decoded bytes. Only with room to spare is there nothing more to come.
        if (stream.avail_in == 0 && stream.avail_out > 0) output.Fail(kCutShort);
    }
}

using ZstdDecoder = std::unique_ptr<ZSTD_DCtx, size_t (*)(ZSTD_DCtx*)>;

ZstdDecoder MakeZstdDecoder() {
    ZstdDecoder decoder(ZSTD_createDCtx(), ZSTD_freeDCtx);
    if (!decoder) throw std::bad_alloc();
    return decoder;
}

// zstd returns sizes and error codes in the same type, so a result has to pass through here before
// it serves as a size.
size_t CheckedZstd(size_t result) {
    if (ZSTD_isError(result)) throw CodecError(Format("Bad zstd data: {0}", ZSTD_getErrorName(result)));
    return result;
}

}  // namespace

// Input of fewer than three bytes is answered with false. `Decompress` also asks this to learn
// whether another member follows.
bool Gzip::HasSignature(ByteView bytes) {
    return AsText(bytes).starts_with("\x1F\x8B\x08");
}

Bytes Gzip::Compress(ByteView bytes) {
    constexpr int kMemoryLevel = 8;
    z_stream stream{.next_in = bytes.data(), .avail_in = NarrowSize(bytes)};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY)) {
        throw std::bad_alloc();
    }
    const std::unique_ptr<z_stream, int (*)(z_stream*)> closer(&stream, deflateEnd);
    // The bound is large enough for `deflate` to finish in a single call, so any result but the
    // end of the stream is a failure.
    Bytes packed(deflateBound(&stream, bytes.size()));
    stream.next_out = packed.data();
    stream.avail_out = static_cast<unsigned>(packed.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) throw CodecError("Cannot compress with gzip");
    packed.resize(stream.total_out);
    return packed;
}

Bytes Gzip::Decompress(ByteView bytes, size_t limit) {
    BoundedOutput output("gzip", limit);
    z_stream stream{.next_in = bytes.data(), .avail_in = NarrowSize(bytes)};
    if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) throw std::bad_alloc();
    const std::unique_ptr<z_stream, int (*)(z_stream*)> closer(&stream, inflateEnd);
    for (;;) {
        const auto room = output.Room();
        stream.next_out = room.data();
        stream.avail_out = static_cast<unsigned>(room.size());
        const int result = inflate(&stream, Z_NO_FLUSH);
        output.Advance(room.size() - stream.avail_out);
        if (result == Z_STREAM_END) {
            // Trailing bytes without a signature are ignored. Otherwise the reset clears the
            // decoding state but keeps the input position, and the next member adds to the same
            // output.
            if (!HasSignature(bytes.last(stream.avail_in))) return output.Take();
            inflateReset(&stream);
        } else if (result != Z_OK) {
            // Without a message, this is zlib reporting that it can make no progress. There is
            // always room to write, so the input must have run out.
            output.Fail(stream.msg ? stream.msg : kCutShort);
        }
    }
}

Bytes Bzip2::Compress(ByteView bytes, int32_t blockSize) {
    const unsigned size = NarrowSize(bytes);
    // For 1000 bytes this is 1000 + 10 + 601 = 1611. The variable carries the capacity into the
    // call and the real size out of it.
    unsigned packedSize = size + size / 100 + 601;  // the library's documented worst case
    Bytes packed(packedSize);
    if (BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(packed.data()), &packedSize, Bzip2Input(bytes), size,
                                 blockSize,
                                 /*verbosity=*/0, /*workFactor=*/0) != BZ_OK) {
        throw CodecError(Format("Cannot compress with BZip2 in blocks of size {0}", blockSize));
    }
    packed.resize(packedSize);
    return packed;
}

Bytes Bzip2::Decompress(ByteView bytes, size_t limit) {
    BoundedOutput output("BZip2", limit);
    // The first stream is decoded without a look at its signature, so that empty or foreign input
    // fails instead of giving an empty result. Later bytes that lack the signature are ignored.
    do {
        bytes = DecodeBzip2Stream(bytes, output);
    } while (AsText(bytes).starts_with("BZh"));
    return output.Take();
}

Bytes Zstd::Compress(ByteView bytes, int32_t level) {
    Bytes packed(ZSTD_compressBound(bytes.size()));
    packed.resize(CheckedZstd(ZSTD_compress(packed.data(), packed.size(), bytes.data(), bytes.size(), level)));
    return packed;
}

Bytes Zstd::Decompress(ByteView bytes, size_t limit) {
    BoundedOutput output("zstd", limit);
    const ZstdDecoder decoder = MakeZstdDecoder();
    ZSTD_inBuffer input{bytes.data(), bytes.size(), 0};
    for (;;) {
        const auto room = output.Room();
        ZSTD_outBuffer written{room.data(), room.size(), 0};
        const bool frameEnded = CheckedZstd(ZSTD_decompressStream(decoder.get(), &written, &input)) == 0;
        output.Advance(written.pos);
        // Remaining input is decoded even if a frame has just ended, so frames may follow one
        // another, and trailing bytes that form no frame are an error.
        if (input.pos < input.size) continue;
        if (frameEnded) return output.Take();
        if (written.pos < written.size) output.Fail(kCutShort);
    }
}

void Zstd::DecompressInto(ByteView bytes, std::span<uint8_t> output) {
    // Made on a thread's first call and reused until the thread ends. Each decompression starts
    // the context anew, so an earlier failure does not matter.
    thread_local const ZstdDecoder decoder = MakeZstdDecoder();
    const size_t size =
        CheckedZstd(ZSTD_decompressDCtx(decoder.get(), output.data(), output.size(), bytes.data(), bytes.size()));
    // Too much data already fails inside the library; this catches too little.
    if (size != output.size()) throw CodecError(Format("Bad zstd data: {0} bytes instead of {1}", size, output.size()));
}

}  // namespace engine
