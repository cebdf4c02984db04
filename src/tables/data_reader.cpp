/*
 * Reads a binary table file from front to back: a mark and version, then tags, numbers, strings
 * and records. One position moves through it, and `end` bounds the reads, drawn in to the record
 * while its fields are read.
 */
#include "tables/data_reader.h"

#include <algorithm>
#include <utility>

#include "engine/codec/little_endian.h"
#include "engine/object/error.h"
#include "engine/object/utf.h"

namespace Table {
namespace {

constexpr std::string_view kFormatMark = "VUZUDE";
constexpr int32_t kFormatVersion = 2;
constexpr int32_t kEndTag = -1;
constexpr int64_t kInt32Size = 4;

}  // namespace

DataReader::DataReader(Bytes file) : file(std::move(file)), end(std::ssize(this->file)) {}

bool DataReader::ReadHeader() {
    return ReadString() == kFormatMark && ReadInt32() == kFormatVersion;
}

std::optional<int32_t> DataReader::ReadTag() {
    // Too few bytes for a tag ends the list just as the end tag does.
    if (end - position < kInt32Size) return std::nullopt;
    const int32_t tag = ReadInt32();
    return tag == kEndTag ? std::nullopt : std::optional(tag);
}

int32_t DataReader::ReadInt32() {
    return TakeInt32(end);
}

std::string DataReader::ReadString() {
    const int32_t size = ReadInt32();
    return engine::Utf::Repaired(engine::AsText(Take(size, end)));
}

void DataReader::ReadRecord(Delegate<void()> readFields) {
    const int32_t length = TakeInt32(std::ssize(file));
    // The position is already behind the length: a length of 20 read at 10 gives an end of 14 + 20
    // = 34.
    const int64_t outerEnd = std::exchange(end, position + length);
    readFields();
    end = outerEnd;
}

engine::ByteView DataReader::Take(int64_t count, int64_t limit) {
    // A record's length may reach past the file, so both bounds count.
    if (count < 0 || position + count > std::min<int64_t>(limit, std::ssize(file))) {
        throw engine::FormatError("Out of struct bound");
    }
    position += count;
    return engine::ByteView(file).subspan(position - count, count);
}

int32_t DataReader::TakeInt32(int64_t limit) {
    engine::ByteView bytes = Take(kInt32Size, limit);
    return static_cast<int32_t>(engine::LittleEndian::Take<uint32_t>(bytes));
}

}  // namespace Table
