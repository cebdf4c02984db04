// The input is a ".rec" replay file, as a package or a player's folder may hold one. The reader either refuses it or
// gives units whose frames split into their parts; each frame then reads as its message would on playback, and
// hiding the tokens neither changes a frame's length nor makes the record unreadable.

#include <cstdlib>

#include "battle/flow/internal/rec_file.h"
#include "net/frames/net_bit_stream.h"
#include "protocol/catalogue.h"
#include "protocol/codec.h"
#include "protocol/records/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using QVClient::Battle::RecFile::Refused;
    namespace RecFile = QVClient::Battle::RecFile;
    engine::Ref<Protocol::BattleRecord> record;
    try {
        record = RecFile::Decode(engine::ByteView(std::span<const uint8_t>(data, size)));
    } catch (const Refused&) {
        return 0;
    }
    for (const auto& unit : *record->battleInfo) {
        if (!unit->msgInfo || !RecFile::SplitFrame(*unit->msgInfo)) std::abort();
        engine::Bytes scrubbed = *unit->msgInfo;
        RecFile::ScrubTokens(scrubbed);
        if (scrubbed.size() != unit->msgInfo->size() || !RecFile::SplitFrame(scrubbed)) std::abort();

        const auto stream = engine::Make<TesselNetwork::NetBitStream>(engine::MakeList(*unit->msgInfo));
        stream->SetMSGID(static_cast<uint16_t>(unit->msgid));
        const auto* message = Protocol::Catalogue::FindMessage(static_cast<MessageIdentifiers::ID>(unit->msgid));
        const std::optional<engine::ByteView> payload = stream->TryReadPayload();
        if (!message || !message->record || !payload) continue;
        try {
            Protocol::Codec::Decode(*message->record, *payload);
        } catch (const Protocol::DecodeError&) {
            // Rejected, as most inputs are: only a crash or a wrong answer is a finding.
        }
    }
    const auto again = RecFile::Decode(RecFile::Encode(*record));
    if (again->battleInfo->size() != record->battleInfo->size()) std::abort();
    return 0;
}
