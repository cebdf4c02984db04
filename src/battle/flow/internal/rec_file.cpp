/*
 * Turns a recorded battle into file bytes and back. Reading decodes the protobuf record and then
 * runs SplitFrame over every unit, so code that receives the record can rely on whole frames.
 * Writing copies the units that can carry tokens, finds the token fields by walking the payload's
 * wire format, and overwrites them and their copies in the frame's two strings. An overwrite keeps
 * the length, so the length prefixes in a frame stay right.
 */
#include "battle/flow/internal/rec_file.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "protocol/codec.h"
#include "protocol/records/replay.h"

namespace QVClient::Battle::RecFile {

namespace {

constexpr size_t kHeaderLength = 10;  // int32 body length, uint32 order number, uint16 message id
constexpr int32_t kBattleStart = 25002;
constexpr int32_t kReconnection = 20002;
// Field numbers of `token` and `roomToken`, the same in both messages.
constexpr uint64_t kTokenField = 2;
constexpr uint64_t kRoomTokenField = 3;
constexpr uint8_t kFiller = '*';

// Adds up the bytes lowest first: 34 12 with a width of 2 gives 0x1234. The caller checks
// beforehand that at + width lies within the view.
uint32_t ReadLittle(engine::ByteView bytes, size_t at, size_t width) {
    uint32_t value = 0;
    for (size_t i = 0; i < width; ++i) value |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
    return value;
}

// Takes seven bits from each byte, low group first, until one has no high bit: AC 02 gives 44 + (2
// << 7) = 300. It fails when the bytes run out or a tenth byte still has the high bit; `at` has
// moved by then, so callers stop.
bool ReadVarint(engine::ByteView bytes, size_t& at, uint64_t& value) {
    value = 0;
    for (int shift = 0; shift < 64 && at < bytes.size(); shift += 7) {
        const uint8_t byte = bytes[at++];
        value |= static_cast<uint64_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) return true;
    }
    return false;
}

/// The places of the top-level length-delimited fields `token` and `roomToken` within a protobuf record.
std::vector<std::pair<size_t, size_t>> TokenFields(engine::ByteView record) {
    std::vector<std::pair<size_t, size_t>> found;
    size_t at = 0;
    while (at < record.size()) {
        uint64_t key = 0;
        if (!ReadVarint(record, at, key)) break;
        // The low three bits of a key are the wire type, the rest the field number: 0x12 is field
        // 2 of type 2, length-delimited.
        const uint64_t field = key >> 3;
        uint64_t length = 0;
        switch (key & 7) {
            case 0:
                if (!ReadVarint(record, at, length)) return found;
                continue;
            case 1: length = 8; break;
            case 2:
                if (!ReadVarint(record, at, length)) return found;
                // Compared by subtraction, as at + length could overflow with a length read from
                // the file, while `at` never passes the record's end.
                if (length > record.size() - at) return found;
                if (field == kTokenField || field == kRoomTokenField) found.emplace_back(at, length);
                break;
            case 5: length = 4; break;
            default: return found;
        }
        if (length > record.size() - at) return found;
        at += length;
    }
    return found;
}

void Fill(Bytes& bytes, size_t at, size_t length) {
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), length, kFiller);
}

/// Overwrites every copy of `value` within [at, at + length).
void FillCopies(Bytes& bytes, size_t at, size_t length, const Bytes& value) {
    // An empty value would match everywhere and advance the loop by nothing, so it would never
    // end.
    if (value.empty() || value.size() > length) return;
    for (size_t i = at; i + value.size() <= at + length;) {
        if (std::equal(value.begin(), value.end(), bytes.begin() + static_cast<std::ptrdiff_t>(i))) {
            Fill(bytes, i, value.size());
            i += value.size();
        } else {
            ++i;
        }
    }
}

}  // namespace

// One offset walks the frame front to back. With strings of 3 and 0 bytes the first starts at 12,
// the second at 17, the payload length also at 17 and the payload at 21. Bytes behind the payload
// are accepted.
std::optional<FrameParts> SplitFrame(engine::ByteView frame) {
    FrameParts parts;
    size_t at = kHeaderLength;
    const auto text = [&](size_t& start, size_t& length) {
        if (frame.size() < at + 2) return false;
        length = ReadLittle(frame, at, 2);
        start = at + 2;
        if (length > frame.size() - start) return false;
        at = start + length;
        return true;
    };
    if (!text(parts.firstString, parts.firstStringLength)) return std::nullopt;
    if (!text(parts.secondString, parts.secondStringLength)) return std::nullopt;
    if (frame.size() < at + 4) return std::nullopt;
    const auto length = static_cast<int32_t>(ReadLittle(frame, at, 4));
    parts.payload = at + 4;
    if (length < 0 || static_cast<size_t>(length) > frame.size() - parts.payload) return std::nullopt;
    parts.payloadLength = static_cast<size_t>(length);
    return parts;
}

Ref<Protocol::BattleRecord> Decode(engine::ByteView file) {
    Ref<Protocol::BattleRecord> record;
    try {
        record = Protocol::Codec::Decode<Protocol::BattleRecord>(file);
    } catch (const Protocol::DecodeError& error) {
        // Callers have one exception type to catch, whether the protobuf or a frame is at fault.
        throw Refused(error.what());
    }
    for (size_t i = 0; i < record->battleInfo->size(); ++i) {
        const Ref<Protocol::BattleRecordUnit>& unit = record->battleInfo->at(i);
        if (!unit || !unit->msgInfo) throw Refused(Format("unit {0} holds no message", i));
        if (unit->msgid < 0 || unit->msgid > UINT16_MAX)
            throw Refused(Format("unit {0} has the id {1}", i, unit->msgid));
        if (!SplitFrame(*unit->msgInfo)) throw Refused(Format("the message of unit {0} is cut short", i));
    }
    return record;
}

void ScrubTokens(Bytes& frame) {
    const std::optional<FrameParts> parts = SplitFrame(frame);
    if (!parts) return;
    const engine::ByteView payload(std::span<const uint8_t>(frame).subspan(parts->payload, parts->payloadLength));
    std::vector<Bytes> tokens;
    for (const auto& [at, length] : TokenFields(payload)) {
        const auto start = frame.begin() + static_cast<std::ptrdiff_t>(parts->payload + at);
        // The token is copied before it is overwritten, because the search through the two strings
        // below needs its original bytes.
        tokens.emplace_back(start, start + static_cast<std::ptrdiff_t>(length));
        Fill(frame, parts->payload + at, length);
    }
    for (const Bytes& token : tokens) {
        FillCopies(frame, parts->firstString, parts->firstStringLength, token);
        FillCopies(frame, parts->secondString, parts->secondStringLength, token);
    }
}

Bytes Encode(const Protocol::BattleRecord& record) {
    const auto written = Make<Protocol::BattleRecord>();
    for (const Ref<Protocol::BattleRecordUnit>& unit : *record.battleInfo) {
        if (!unit) continue;
        if ((unit->msgid != kBattleStart && unit->msgid != kReconnection) || !unit->msgInfo) {
            // An untouched unit is shared with the given record, not copied.
            written->battleInfo->push_back(unit);
            continue;
        }
        // The record in memory keeps its tokens; only the written copy loses them.
        auto scrubbed = Make<Protocol::BattleRecordUnit>();
        scrubbed->msgid = unit->msgid;
        scrubbed->msgInfo = *unit->msgInfo;
        ScrubTokens(*scrubbed->msgInfo);
        written->battleInfo->push_back(scrubbed);
    }
    return Protocol::Codec::EncodeWithoutDefaults(*written);
}

}  // namespace QVClient::Battle::RecFile
