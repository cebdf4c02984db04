/*
 * Keeps a byte array and one position that reads and writes share and move forward. The position
 * never passes the end, which `Read` relies on when it works out how much is left.
 */
#include "engine/io/memory_stream.h"

#include <algorithm>

#include "engine/object/error.h"
#include "engine/object/format.h"

namespace engine {

MemoryStream::MemoryStream(Bytes contents) : bytes(std::move(contents)) {}

int64_t MemoryStream::Length() const {
    return std::ssize(bytes);
}

int64_t MemoryStream::Position() const {
    return static_cast<int64_t>(position);
}

void MemoryStream::SetPosition(int64_t newPosition) {
    if (newPosition < 0 || newPosition > Length()) {
        throw Error(Format("Position {0} is outside a stream of {1} bytes", newPosition, Length()));
    }
    position = newPosition;
}

Bytes MemoryStream::Read(int64_t count) {
    // With 10 bytes and the position at 8, a count of 5 takes 2; a negative count takes none.
    const ByteView taken(bytes.data() + position, std::clamp<int64_t>(count, 0, Length() - Position()));
    position += taken.size();
    return ToBytes(taken);
}

Bytes MemoryStream::ReadToEnd() {
    return Read(Length());
}

int32_t MemoryStream::ReadByte() {
    return position < bytes.size() ? bytes[position++] : -1;
}

void MemoryStream::Write(const Bytes& written) {
    // Resizing would change the source while it is being copied, so the stream's own contents are
    // copied first.
    if (&written == &bytes) return Write(Bytes(written));
    // Writing 4 bytes at position 8 of 10 makes 12; writing in the middle keeps the size.
    bytes.resize(std::max(bytes.size(), position + written.size()));
    std::ranges::copy(written, bytes.data() + position);
    position += written.size();
}

void MemoryStream::Clear() {
    bytes.clear();
    position = 0;
}

}  // namespace engine
