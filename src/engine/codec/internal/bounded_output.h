#pragma once

#include <algorithm>
#include <span>
#include <string_view>

#include "engine/codec/codec_error.h"
#include "engine/object/bytes.h"
#include "engine/object/format.h"

namespace engine::detail {

/// A decoder's output, which grows as it is filled and throws once it passes a limit.
class BoundedOutput {
public:
    BoundedOutput(std::string_view format, size_t limit) : format(format), limit(limit) {}

    /// Where to write next. Never empty, and small enough for the libraries' 32-bit counts.
    std::span<uint8_t> Room() {
        constexpr size_t kLeastStep = 4096;
        constexpr size_t kGreatestStep = size_t{64} << 20;
        // One byte past the limit tells a stream that just fits from one that goes on.
        if (filled == bytes.size()) {
            bytes.resize(filled + std::min(std::clamp(filled, kLeastStep, kGreatestStep), limit - filled) + 1);
        }
        return std::span(bytes).subspan(filled);
    }

    void Advance(size_t count) {
        filled += count;
        if (filled > limit) Fail(Format("it unpacks to more than {0} bytes", limit));
    }

    size_t Size() const { return filled; }

    Bytes Take() {
        bytes.resize(filled);
        return std::move(bytes);
    }

    [[noreturn]] void Fail(std::string_view reason) const {
        throw CodecError(Format("Bad {0} data: {1}", format, reason));
    }

private:
    std::string_view format;
    size_t limit;
    Bytes bytes;
    size_t filled = 0;
};

}  // namespace engine::detail
