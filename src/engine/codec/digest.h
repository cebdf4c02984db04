// Digests and checksums.
//
//   std::string text = Hex::Encode(Md5::Of(password));

#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/object/annotations.h"
#include "engine/object/bytes.h"

namespace engine {

/// An MD5 that is fed a piece at a time.
class NO_SCRIPT Md5 {
public:
    using Digest = std::array<uint8_t, 16>;

    static Digest Of(ByteView bytes);
    /// Never holds the file in memory. Throws `IoError`.
    static Digest OfFile(std::string_view path);

    Md5();
    void Add(ByteView bytes);
    /// The digest of all that was added; then it starts afresh.
    Digest Finish();

private:
    std::unique_ptr<void, void (*)(void*)> context;
};

std::array<uint8_t, 32> Sha256(ByteView bytes);

/// The CRC of zip and PNG. Pass an earlier result to carry on from it.
uint32_t Crc32(ByteView bytes, uint32_t soFar = 0);

}  // namespace engine
