// Bytes in memory with a position, shared by whoever reads and writes them.

#pragma once

#include <cstdint>

#include "engine/object/bytes.h"
#include "engine/object/object.h"

namespace engine {

class MemoryStream : public Object {
public:
    MemoryStream() = default;
    explicit MemoryStream(Bytes contents);

    int64_t Length() const;
    int64_t Position() const;
    /// Throws `Error` for a position outside the bytes; their end is inside.
    void SetPosition(int64_t newPosition);

    /// Up to `count` bytes: fewer only at the end.
    Bytes Read(int64_t count);
    Bytes ReadToEnd();
    /// -1 at the end.
    int32_t ReadByte();

    /// Overwrites what is at the position, and grows as needed.
    void Write(const Bytes& written);
    void Clear();

    /// All of them, whatever the position.
    const Bytes& Contents() const { return bytes; }

private:
    Bytes bytes;
    size_t position = 0;
};

}  // namespace engine
