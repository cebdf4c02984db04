// Reads a tagged table file, such as "Table/FilterWords.bin": a header, then fields that each begin with a tag.
//
//   while (auto tag = reader->ReadTag()) {
//       if (*tag == kNameTag) name = reader->ReadString();
//   }
//
// A value that would cross the end of its record or of the file throws `FormatError`.

#pragma once

#include <optional>
#include <string>

#include "core/runtime/prelude.h"
#include "engine/object/bytes.h"

namespace Table {

class DataReader final : public Object {
public:
    explicit DataReader(Bytes file);

    /// Whether the file is of this format and version.
    SCRIPT_METHOD bool ReadHeader();

    /// None once the fields of the record or of the file are over.
    SCRIPT_METHOD std::optional<int32_t> ReadTag();
    SCRIPT_METHOD int32_t ReadInt32();
    SCRIPT_METHOD std::string ReadString();
    /// Reads a record's length, and bounds what `readFields` reads by it. Reading goes on wherever that has stopped.
    void ReadRecord(Delegate<void()> readFields);

private:
    engine::ByteView Take(int64_t count, int64_t limit);
    int32_t TakeInt32(int64_t limit);

    Bytes file;
    int64_t position = 0;
    /// As the file states it, so it may lie anywhere.
    int64_t end;
};

}  // namespace Table
