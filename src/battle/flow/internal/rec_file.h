// The ".rec" replay file: one `BattleRecord` in protobuf encoding. Each unit holds a whole received frame: its header
// (body length, order number, message id), the two strings every server message carries, then the payload.
//
//   Ref<Protocol::BattleRecord> record = RecFile::Decode(bytes);   // throws RecFile::Refused
//   Bytes file = RecFile::Encode(*record);                         // the battle tokens overwritten

#pragma once

#include <stdexcept>
#include <string>

#include "core/runtime/prelude.h"
#include "engine/object/bytes.h"

namespace Protocol {
class BattleRecord;
}

namespace QVClient::Battle::RecFile {

/// A file that is no replay this client can play; the text says why.
class Refused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Where the parts of one recorded frame lie.
struct FrameParts {
    size_t firstString = 0;
    size_t firstStringLength = 0;
    size_t secondString = 0;
    size_t secondStringLength = 0;
    size_t payload = 0;
    size_t payloadLength = 0;
};

/// The parts of a frame; none when the frame is cut short or its lengths point past its end.
std::optional<FrameParts> SplitFrame(engine::ByteView frame);

/// Reads a replay file and checks that every unit holds a whole frame. Throws `Refused`.
Ref<Protocol::BattleRecord> Decode(engine::ByteView file);

/// The file of a record. The battle and room tokens of the battle-start and reconnection messages, and any copy of
/// them in a frame's two strings, are overwritten with filler of the same length; every other byte stays as it is,
/// and so does the record.
Bytes Encode(const Protocol::BattleRecord& record);

/// Overwrites the tokens of one frame of a battle start (25002) or a reconnection reply (20002) in place. A frame
/// that does not split is left alone.
void ScrubTokens(Bytes& frame);

}  // namespace QVClient::Battle::RecFile
