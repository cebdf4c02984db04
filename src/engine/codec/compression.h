// Compression of whole buffers. A decoder throws `CodecError` for bad input, and rather than produce more than `limit`
// bytes; its memory follows what it has produced, never what the input claims.

#pragma once

#include <cstdint>
#include <span>

#include "engine/codec/codec_error.h"
#include "engine/object/bytes.h"

namespace engine {

namespace Gzip {
bool HasSignature(ByteView bytes);
Bytes Compress(ByteView bytes);
Bytes Decompress(ByteView bytes, size_t limit = kDefaultDecodeLimit);
}  // namespace Gzip

namespace Bzip2 {
/// The block size is in units of 100,000 bytes, from 1 to 9.
Bytes Compress(ByteView bytes, int32_t blockSize = 9);
Bytes Decompress(ByteView bytes, size_t limit = kDefaultDecodeLimit);
}  // namespace Bzip2

namespace Zstd {
Bytes Compress(ByteView bytes, int32_t level = 3);
Bytes Decompress(ByteView bytes, size_t limit = kDefaultDecodeLimit);
/// For a caller that knows the size: the bytes must unpack to exactly `output`. Allocates nothing.
void DecompressInto(ByteView bytes, std::span<uint8_t> output);
}  // namespace Zstd

namespace Lzma {

/// The match finder is always the binary tree over four bytes, in its thorough mode.
struct NO_SCRIPT Settings {
    uint32_t dictionarySize = 1 << 22;  ///< in bytes; recorded exactly as given
    int32_t literalContextBits = 3;
    int32_t literalPositionBits = 0;
    int32_t positionBits = 2;
    int32_t fastBytes = 32;
};

/// Both start with the five property bytes.
enum class Layout {
    EndMarker,  ///< then the stream, closed by an end marker
    Sized,      ///< then the length in eight bytes, then the stream: a ".lzma" file
};

Bytes Compress(ByteView bytes, Layout layout, const Settings& settings = {});
Bytes Decompress(ByteView bytes, Layout layout, size_t limit = kDefaultDecodeLimit);

}  // namespace Lzma
}  // namespace engine
