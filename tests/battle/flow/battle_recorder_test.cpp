/*
 * Builds battle frames byte by byte, feeds them to the battle recorder and checks what it keeps,
 * writes to disk, replays and uploads. The frame helpers at the top supply the input, and most
 * checks compare the ordered message ids of a record, taken from memory or decoded again from its
 * file. The recorder is a shared instance that outlives a test, so the fixtures empty it when each
 * test ends. The upload tests add a scripted switch that stops an upload, and a local HTTP server
 * that answers the gate request and collects what is posted.
 */
#include <algorithm>
#include <mutex>

#include <gmock/gmock.h>

#include "assets/asset_manager.h"
#include "battle/flow/battle_record_manager.h"
#include "battle/flow/internal/rec_file.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/model/battle_data_manager.h"
#include "boot/update/patcher/game_patcher.h"
#include "core/log/qv_reporter.h"
#include "core/runtime/mem_obj_pool.h"
#include "core/settings/static_config.h"
#include "engine/codec/zip.h"
#include "engine/io/file.h"
#include "engine/io/folder.h"
#include "engine/object/scope_exit.h"
#include "net/connection/net_client.h"
#include "net/connection/net_manager.h"
#include "net/frames/net_bit_stream.h"
#include "net/frames/net_packet.h"
#include "net/login/qv_game_account_mgr.h"
#include "protocol/codec.h"
#include "protocol/records/battle_flow.h"
#include "protocol/records/battle_reconnection.h"
#include "protocol/records/replay.h"
#include "support/engine/http_server.h"
#include "support/engine/multipart.h"
#include "support/engine/wait_until.h"
#include "support/game/game_fixture.h"
#include "support/game/script_fixture.h"
#include "support/game/table_data.h"

namespace QVClient::Battle {
namespace {

constexpr int32_t kBattleStart = 25002;
constexpr int32_t kDealStep = 25010;
constexpr int32_t kReconnection = 20002;

// Writes the low byte first and keeps only `width` bytes, so higher bits are dropped without
// notice. With width 2, 25002 (0x61AA) becomes AA 61.
void PutLittle(Bytes& bytes, uint32_t value, size_t width) {
    for (size_t i = 0; i < width; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// The length goes first, in two bytes, so the text must stay below 65536 bytes for a reader to
// find its end.
void PutText(Bytes& bytes, std::string_view text) {
    PutLittle(bytes, static_cast<uint32_t>(text.size()), 2);
    bytes.insert(bytes.end(), text.begin(), text.end());
}

/// A frame as a peer that pads what it sends delivers it: header, the two strings, the payload, and zeros up to
/// 72 bytes.
Bytes Frame(int32_t id, const Protocol::Record& payload, std::string_view first = "", std::string_view second = "") {
    // Fields left at their default are encoded too, unlike the record files built further down
    // with EncodeWithoutDefaults.
    const Bytes body = Protocol::Codec::EncodeWithDefaults(payload);
    Bytes frame;
    // Placeholder for the length, which is known only once the payload has been appended.
    PutLittle(frame, 0, 4);
    PutLittle(frame, 7, 4);
    PutLittle(frame, static_cast<uint32_t>(id), 2);
    PutText(frame, first);
    PutText(frame, second);
    PutLittle(frame, static_cast<uint32_t>(body.size()), 4);
    frame.insert(frame.end(), body.begin(), body.end());
    // The length leaves out the eight bytes made up of itself and the number after it. It is taken
    // before the padding, so a reader can tell the trailing zeros from the message. With two empty
    // strings, 18 bytes come before the payload, and a payload of 6 bytes gives a length of 16.
    const auto bodyLength = static_cast<uint32_t>(frame.size() - 8);
    for (size_t i = 0; i < 4; ++i) frame[i] = static_cast<uint8_t>(bodyLength >> (8 * i));
    // Longer frames keep their size and get no zeros.
    if (frame.size() < 72) frame.resize(72);
    return frame;
}

Bytes DealFrame(int32_t round) {
    auto deal = Make<Protocol::DealStepResponse>();
    deal->roundNum = round;
    return Frame(kDealStep, *deal);
}

// `first` goes into the frame's own first string, outside the payload, so that a test can place a
// token in both spots.
Bytes StartFrame(std::string_view token, std::string_view roomToken, std::string_view first = "") {
    auto start = Make<Protocol::BattleStartResponse>();
    start->token = token;
    start->roomToken = roomToken;
    return Frame(kBattleStart, *start, first);
}

// An empty text is found in any non-empty buffer, so a check for absence needs a real text.
bool Contains(const Bytes& bytes, std::string_view text) {
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

class BattleRecorderTest : public testing_support::GameFixture {
protected:
    // The recorder is shared between tests, and a record left here would be queued by the next
    // test's first battle start and upset its counts.
    ~BattleRecorderTest() override {
        recorder->currentRecording = nullptr;
        recorder->mQRecordCache.clear();
        recorder->currentPlaying = nullptr;
    }

    // Mirrors the folder and extension that a local save uses, so the tag has to include the
    // counter of a queued record, as in "cave_1".
    static std::string LocalPath(std::string_view tag) {
        return Format("{0}/RecTmp/{1}.rec", ZR::Framework::AssetManager::fileRootPath(), tag);
    }

    // Lists the ids in recorded order, so comparing the list checks order, number and kind of
    // messages at once.
    static std::vector<int32_t> Ids(const Protocol::BattleRecord& record) {
        std::vector<int32_t> ids;
        for (const auto& unit : *record.battleInfo) ids.push_back(unit->msgid);
        return ids;
    }

    const Ref<BattleRecordManager> recorder = BattleRecordManager::Ins();
};

// Seven battle starts close seven records: the one begun by the lone deal and the first six
// battles. The queue holds five, so the two oldest fall out and the seventh battle stays current.
TEST_F(BattleRecorderTest, OnlyBattleMessagesAreRecordedAndFiveBattlesAreKept) {
    recorder->RecordMsgUnit(kDealStep, DealFrame(1));
    recorder->TryRecordInfo(1001, nullptr);
    // Leases are held instead of references because they can report that a record has gone back to
    // its pool.
    std::vector<Lease<BattleRecordInfo>> finished;
    for (int battle = 0; battle < 7; ++battle) {
        // Taken before the next start, which moves the current record into the queue. Index 0 is
        // therefore the record from before any battle, and index 1 is battle 0.
        if (recorder->currentRecording) finished.emplace_back(recorder->currentRecording);
        recorder->RecordMsgUnit(kBattleStart, StartFrame("t", "r"));
        EXPECT_LE(recorder->mQRecordCache.size(), 5u);
    }
    EXPECT_EQ(recorder->mQRecordCache.size(), 5u);
    // The record from before the first battle start and the first battle went back to the pool, oldest first.
    EXPECT_TRUE(finished.at(0).Expired());
    EXPECT_TRUE(finished.at(1).Expired());
    // Battle 1 is the oldest record still queued, which shows that no more than needed was
    // dropped.
    EXPECT_FALSE(finished.at(2).Expired());
    EXPECT_EQ(Ids(*recorder->currentRecording->Data), std::vector<int32_t>{kBattleStart});
}

// A login reply names a step and a round. If the record has already reached that point it stays
// current; if messages are missing in between, it is closed into the queue and nothing is current
// until the next message.
TEST_F(BattleRecorderTest, ABattleTakenUpAtALoginBeyondWhereItsRecordStopsBeginsAPartOfItsOwn) {
    using Step = Protocol::BattleReconnectionResponse::StepType;
    constexpr int32_t kDeploymentStart = 25005, kFightStep = 25011, kBattleEnd = 25008;
    // Every id but the battle start gets a default fight-step payload, so the deals are the only
    // frames here with a round filled in.
    const auto frameOf = [](int32_t id) {
        if (id == kBattleStart) return StartFrame("t", "r");
        return Frame(id, *Make<Protocol::FightStepResponse>());
    };
    struct Case {
        const char* what;
        std::vector<int32_t> recorded;  // a deal of round 1 where 0 stands
        Step step;
        int32_t round;
        bool parted;
    };
    // The pairs differ in one thing at a time. A reply of SHOW in round 1 parts a record that ends
    // at the deployment start, but not one that also holds a fight step. The card swap is the
    // lenient case: a record holding only the battle start goes on both before and after it.
    const std::vector<Case> cases{
        {"taken up at the swap it stopped at", {kBattleStart}, Step::BEFORE_CHANGE_CARD, 0, false},
        {"taken up after a swap it has not seen", {kBattleStart}, Step::AFTER_CHANGE_CARD, 0, false},
        {"taken up in a deployment it has not seen", {kBattleStart}, Step::BEFORE_DEPLOYMENT, 1, true},
        {"taken up in the deployment it stopped at",
         {kBattleStart, 0, kDeploymentStart},
         Step::BEFORE_DEPLOYMENT,
         1,
         false},
        {"taken up in that deployment, confirmed",
         {kBattleStart, 0, kDeploymentStart},
         Step::AFTER_DEPLOYMENT,
         1,
         false},
        {"taken up in a show it has not seen", {kBattleStart, 0, kDeploymentStart}, Step::SHOW, 1, true},
        {"taken up in the show it stopped at", {kBattleStart, 0, kDeploymentStart, kFightStep}, Step::SHOW, 1, false},
        {"taken up a round later", {kBattleStart, 0, kDeploymentStart, kFightStep}, Step::BEFORE_DEPLOYMENT, 2, true},
        {"taken up at an end it has not seen", {kBattleStart, 0, kDeploymentStart}, Step::END, 1, true},
        {"taken up at the end it has seen", {kBattleStart, 0, kBattleEnd}, Step::END, 1, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // A case that is not parted leaves its record current. Without this reset the next battle
        // start would queue it, and the expected count of 0 would come out as 1.
        recorder->currentRecording = nullptr;
        recorder->mQRecordCache.clear();
        // The record is fed in table order, and its last messages decide how far it counts as
        // having got.
        for (const int32_t id : test.recorded)
            recorder->RecordMsgUnit(id == 0 ? kDealStep : id, id == 0 ? DealFrame(1) : frameOf(id));
        auto reply = Make<Protocol::BattleReconnectionResponse>();
        reply->step = test.step;
        reply->roundNum = test.round;
        recorder->TakenUpAtALogin(*reply);
        // Both halves matter: a parted record must leave the current slot and also be kept in the
        // queue, not lost.
        EXPECT_EQ(recorder->currentRecording == nullptr, test.parted);
        EXPECT_EQ(recorder->mQRecordCache.size(), test.parted ? 1u : 0u);
    }
}

// The owner is fixed when a record begins, and a message that arrives under another account closes
// the running record. A lookup by account then gives its newest record that holds a battle start.
TEST_F(BattleRecorderTest, ARecordIsTheAccountsThatWasLoggedInWhenItBeganAndEachFindsItsLatestOwn) {
    const auto accounts = QVGameAccountMgr::Ins();
    // The account manager is shared as well, so the login is undone even if an assertion ends the
    // test early.
    const engine::ScopeExit loggedOut([&] { accounts->SetUIDLocal(""); });
    // Before any login: a record of no account, which none is offered.
    recorder->RecordMsgUnit(kDealStep, DealFrame(1));
    EXPECT_EQ(recorder->currentRecording->Owner, "");
    EXPECT_FALSE(recorder->LastRecordOf(""));
    // Wren's way back into a battle and then a battle of his: neither joins the record of before.
    accounts->SetUIDLocal("wren");
    // The changed account alone closes the earlier record, as a reconnection is no battle start.
    // The battle start that follows closes this one in turn.
    recorder->RecordMsgUnit(kReconnection, DealFrame(1));
    EXPECT_EQ(recorder->mQRecordCache.size(), 1u);
    recorder->RecordMsgUnit(kBattleStart, StartFrame("w", "w"));
    recorder->RecordMsgUnit(kDealStep, DealFrame(1));
    const Ref<BattleRecordInfo> wrens = recorder->currentRecording;
    EXPECT_EQ(wrens->Owner, "wren");
    EXPECT_EQ(Ids(*wrens->Data), (std::vector<int32_t>{kBattleStart, kDealStep}));
    // Heron's first message, even without a battle start, begins a record of his own.
    accounts->SetUIDLocal("heron");
    recorder->RecordMsgUnit(kDealStep, DealFrame(2));
    EXPECT_EQ(recorder->currentRecording->Owner, "heron");
    EXPECT_EQ(Ids(*wrens->Data), (std::vector<int32_t>{kBattleStart, kDealStep}));
    // Queued by now are the record of no account, the one with only the reconnection, and Wren's
    // battle.
    EXPECT_EQ(recorder->mQRecordCache.size(), 3u);

    // Only a record that holds a battle start can be replayed: Heron has none yet, until his battle begins.
    EXPECT_FALSE(recorder->LastRecordOf("heron"));
    recorder->RecordMsgUnit(kBattleStart, StartFrame("h", "h"));
    EXPECT_EQ(recorder->LastRecordOf("heron"), recorder->currentRecording);
    EXPECT_EQ(recorder->LastRecordOf("wren"), wrens);
    EXPECT_FALSE(recorder->LastRecordOf("corvid"));
    EXPECT_FALSE(recorder->LastRecordOf(""));
    // Wren again, in a client that takes his running battle up: that record begins with the way back in and holds no
    // start, so his replay is still the battle that he began.
    accounts->SetUIDLocal("wren");
    // Closes Heron's battle as the fifth queued record. That is the most the queue holds, so
    // Wren's earlier battle is still there to be found.
    recorder->RecordMsgUnit(kReconnection, DealFrame(3));
    recorder->RecordMsgUnit(kDealStep, DealFrame(3));
    EXPECT_EQ(recorder->currentRecording->Owner, "wren");
    EXPECT_EQ(recorder->LastRecordOf("wren"), wrens);
    // A record back in its pool belongs to no one.
    recorder->mQRecordCache.clear();
    wrens->ReturnToPool();
    EXPECT_EQ(wrens->Owner, "");
}

// Four battles leave three queued and one current. The queued ones get _1 to _3 and the current
// one the bare tag, and a save empties the recorder, so the same battles are not written twice.
TEST_F(BattleRecorderTest, SavingWritesTheQueuedRecordsUnderCountersThenTheCurrentOne) {
    for (int battle = 0; battle < 4; ++battle) {
        recorder->RecordMsgUnit(kBattleStart, StartFrame("t", "r"));
        recorder->RecordMsgUnit(kDealStep, DealFrame(battle));
    }
    recorder->SaveToFile("cave", false);
    for (std::string_view tag : {"cave_1", "cave_2", "cave_3", "cave"}) {
        SCOPED_TRACE(tag);
        ASSERT_TRUE(engine::File::Exists(LocalPath(tag)));
        const auto record = RecFile::Decode(engine::File::Read(LocalPath(tag)));
        EXPECT_EQ(Ids(*record), (std::vector<int32_t>{kBattleStart, kDealStep}));
        // Each path is logged exactly once, so no record was written or reported twice.
        EXPECT_EQ(TimesLogged(LocalPath(tag)), 1);
    }
    EXPECT_FALSE(engine::File::Exists(LocalPath("cave_4")));
    EXPECT_TRUE(recorder->mQRecordCache.empty());
    EXPECT_EQ(recorder->currentRecording, nullptr);
}

// Only the current record takes the time-based name. The queued one is named by its counter with
// nothing in front, hence the slash in the pattern below.
TEST_F(BattleRecorderTest, AnUntaggedSaveIsNamedByTheTime) {
    recorder->RecordMsgUnit(kBattleStart, StartFrame("t", "r"));
    recorder->RecordMsgUnit(kBattleStart, StartFrame("t", "r"));
    recorder->SaveToFile("", false);
    int named = 0;
    int counted = 0;
    for (const std::string& file : engine::Folder::Files(ZR::Framework::AssetManager::fileRootPath() + "/RecTmp")) {
        named += file.find("battleRec_") != std::string::npos;
        counted += file.ends_with("/_1.rec");
    }
    EXPECT_EQ(named, 1);
    EXPECT_EQ(counted, 1);
}

// The same three messages are saved both ways. The choice is made while writing, by the flag given
// to Save, since the record in memory holds the reconnection in either case.
TEST_F(BattleRecorderTest, ALocalSaveLeavesOutReconnectionsAndAnUploadKeepsThem) {
    for (const bool upload : {false, true}) {
        SCOPED_TRACE(upload);
        const auto info = MemObjPool<BattleRecordInfo>::GetObj();
        info->RecordMsgUnit(kBattleStart, StartFrame("t", "r"));
        info->RecordMsgUnit(kReconnection, Frame(kReconnection, *Make<Protocol::BattleReconnectionResponse>()));
        info->RecordMsgUnit(kDealStep, DealFrame(1));
        const std::string path = TempFolder() + (upload ? "/up.rec" : "/local.rec");
        ASSERT_TRUE(info->Save(path, upload));
        const auto expected = upload ? std::vector<int32_t>{kBattleStart, kReconnection, kDealStep}
                                     : std::vector<int32_t>{kBattleStart, kDealStep};
        EXPECT_EQ(Ids(*RecFile::Decode(engine::File::Read(path))), expected);
        info->ReturnToPool();
    }
}

// Tokens are overwritten in place with the same number of bytes, so every length inside the frame
// still fits and the file can be decoded and replayed.
TEST_F(BattleRecorderTest, AWrittenFileHidesTheTokensAndKeepsEveryOtherByte) {
    // The token stands in the payload and again in the frame's first string, where the "|x" after
    // it has to survive.
    const Bytes start = StartFrame("tok-123", "room-9", "tok-123|x");
    const Bytes deal = DealFrame(2);
    const auto info = MemObjPool<BattleRecordInfo>::GetObj();
    info->RecordMsgUnit(kBattleStart, start);
    info->RecordMsgUnit(kDealStep, deal);
    const std::string path = TempFolder() + "/tokens.rec";
    // Saved as an upload, the case in which the file leaves the device.
    ASSERT_TRUE(info->Save(path, true));

    const Bytes file = engine::File::Read(path);
    EXPECT_FALSE(Contains(file, "tok-123"));
    EXPECT_FALSE(Contains(file, "room-9"));
    const auto written = RecFile::Decode(file);
    ASSERT_EQ(written->battleInfo->size(), 2u);
    const Bytes& scrubbed = *written->battleInfo->at(0)->msgInfo;
    ASSERT_EQ(scrubbed.size(), start.size());
    size_t changed = 0;
    for (size_t i = 0; i < start.size(); ++i) changed += scrubbed[i] != start[i];
    // 7 + 6 + 7 = 20 bytes: both copies of the token and the room token. A higher count would mean
    // that other bytes were touched, a lower one that part of a token was left.
    EXPECT_EQ(changed, std::string_view("tok-123room-9tok-123").size());
    EXPECT_EQ(*written->battleInfo->at(1)->msgInfo, deal);
    // The record in memory keeps them.
    EXPECT_EQ(*info->Data->battleInfo->at(0)->msgInfo, start);
    info->ReturnToPool();
}

// The recorder is never called here: dispatching through the network manager has to feed it. The
// bytes must match the incoming frame, not a buffer that was padded or cut to a fixed size.
TEST_F(BattleRecorderTest, ADispatchedMessageIsKeptExactlyAsItArrived) {
    const auto transport = Make<ZR::Framework::NetManager>();
    int handled = 0;
    transport->RegisterProcessor(kDealStep, [&](Ref<TesselNetwork::NetBitStream>) { ++handled; }, "OnDeal");
    transport->RegisterProcessor(kBattleStart, [&](Ref<TesselNetwork::NetBitStream>) { ++handled; }, "OnBattleStart");
    // A short frame with nothing after its payload, and one longer than a fresh buffer.
    Bytes shortFrame = DealFrame(1);
    // Drops the padding by cutting the frame at its stated end. Reading only the lowest length
    // byte is enough while the length stays below 256.
    shortFrame.resize(8 + shortFrame[0]);
    // The 90-character token alone takes the frame past 72 bytes, so it carries no padding.
    const Bytes longFrame = StartFrame(std::string(90, 't'), "r");
    ASSERT_LT(shortFrame.size(), 72u);
    for (const Bytes& frame : {shortFrame, longFrame}) {
        transport->AddPacket(Make<TesselNetwork::NetPacket>(ZR::Framework::NetClientBase::CreateNetBitStream(frame)));
        transport->Tick();
    }
    EXPECT_EQ(handled, 2);
    // The deal came first and began a record, which the battle start then closed. The short frame
    // is therefore in the queue and the long one in the current record.
    ASSERT_EQ(recorder->mQRecordCache.size(), 1u);
    EXPECT_EQ(*recorder->mQRecordCache.back()->Data->battleInfo->at(0)->msgInfo, shortFrame);
    EXPECT_EQ(*recorder->currentRecording->Data->battleInfo->at(0)->msgInfo, longFrame);
}

TEST_F(BattleRecorderTest, AFileThatCannotBeWrittenIsAnErrorAndNoSuccess) {
    // A plain file stands where the save needs a folder, which makes the write fail on any
    // platform.
    engine::File::Write(TempFolder() + "/taken", "a file, not a folder");
    recorder->RecordMsgUnit(kBattleStart, StartFrame("t", "r"));
    const auto info = recorder->currentRecording;
    EXPECT_FALSE(info->Save(TempFolder() + "/taken/battle.rec", false));
    EXPECT_TRUE(TakeError("Save Record Failed!!! Path : " + TempFolder() + "/taken/battle.rec"));
    EXPECT_EQ(TimesLogged("保存录像成功了小老弟"), 0);
}

// A refused replay reports an error with the name it was asked for and leaves nothing playing,
// whether the file is missing, damaged or holds a damaged frame.
TEST_F(BattleRecorderTest, MissingOrCutReplaysAreRefused) {
    EXPECT_FALSE(recorder->StartPlay("pve_404", 1));
    EXPECT_TRUE(TakeError("Open Record Failed!!! Path : pve_404"));
    EXPECT_EQ(recorder->currentPlaying, nullptr);

    const auto record = Make<Protocol::BattleRecord>();
    auto unit = Make<Protocol::BattleRecordUnit>();
    unit->msgid = kBattleStart;
    unit->msgInfo = StartFrame("t", "r");
    record->battleInfo->push_back(unit);
    const Bytes whole = Protocol::Codec::EncodeWithoutDefaults(*record);
    struct Case {
        std::string name;
        Bytes bytes;
    };
    Bytes shortFrame = whole;
    // Cut the frame inside its payload but keep the file well formed: the unit's length shrinks with it.
    auto cutUnit = Make<Protocol::BattleRecordUnit>();
    cutUnit->msgid = kBattleStart;
    // Eighteen of these bytes come before the payload, so two payload bytes remain while the frame
    // still states the full length. The file itself decodes, and only a look into the frame
    // reveals the cut.
    cutUnit->msgInfo = Bytes(unit->msgInfo->begin(), unit->msgInfo->begin() + 20);
    auto cutRecord = Make<Protocol::BattleRecord>();
    cutRecord->battleInfo->push_back(cutUnit);
    for (const Case& entry : {Case{"cut_file", Bytes(whole.begin(), whole.end() - 5)},
                              Case{"cut_frame", Protocol::Codec::EncodeWithoutDefaults(*cutRecord)},
                              Case{"not_a_record", Bytes{0xFF, 0xFF, 0xFF}}}) {
        SCOPED_TRACE(entry.name);
        testing_support::InstallDataFile("Rec/" + entry.name + ".rec", entry.bytes);
        EXPECT_FALSE(recorder->StartPlay(entry.name, 1));
        EXPECT_TRUE(TakeError("Open Record Failed!!! Path : " + entry.name));
        EXPECT_EQ(recorder->currentPlaying, nullptr);
    }
}

// Units 0 and 2 are battle starts, 1 and 3 are deals. A chosen position counts only if a battle
// start stands there; otherwise playback begins at 0. Position 3 therefore gives 0, not the nearer
// start at 2.
TEST_F(BattleRecorderTest, PlaybackStartsAtTheChosenBattleStart) {
    const auto record = Make<Protocol::BattleRecord>();
    for (const auto& [id, frame] :
         {std::pair{kBattleStart, StartFrame("a", "b")}, std::pair{kDealStep, DealFrame(1)},
          std::pair{kBattleStart, StartFrame("c", "d")}, std::pair{kDealStep, DealFrame(2)}}) {
        auto unit = Make<Protocol::BattleRecordUnit>();
        unit->msgid = id;
        unit->msgInfo = frame;
        record->battleInfo->push_back(unit);
    }
    testing_support::InstallDataFile("Rec/two.rec", Protocol::Codec::EncodeWithoutDefaults(*record));
    struct Case {
        int32_t start;
        int32_t index;
    };
    for (auto [start, index] : {Case{0, 0}, Case{1, 0}, Case{2, 2}, Case{3, 0}}) {
        SCOPED_TRACE(start);
        const auto info = MemObjPool<BattleRecordInfo>::GetObj();
        ASSERT_TRUE(info->Load("two"));
        info->SeekBattleStartMsg(start);
        EXPECT_EQ(info->parseIndex, index);
        // Seeking must not consume the unit it lands on: the next read returns the battle start
        // itself.
        EXPECT_EQ(*info->GetNextData()->msgInfo, *record->battleInfo->at(static_cast<size_t>(index))->msgInfo);
        info->ReturnToPool();
    }
    const auto info = MemObjPool<BattleRecordInfo>::GetObj();
    info->SetData(record);
    for (int i = 0; i < 4; ++i) EXPECT_NE(info->GetNextData(), nullptr);
    // Reading past the last unit gives null, while the final unit can still be asked for
    // afterwards.
    EXPECT_EQ(info->GetNextData(), nullptr);
    EXPECT_EQ(info->GetFinalData(), record->battleInfo->back());
    info->ReturnToPool();
}

// The skip works on whichever battle data the manager currently holds, so the test installs its
// own with round 3 and expects that round as the end round.
TEST_F(BattleRecorderTest, SkippingAReplayWinsItAtTheCurrentRound) {
    const auto record = MemObjPool<QVBattleData>::GetObj();
    BattleDataManager::Ins()->SetBattleData(record);
    record->SetCurrentNormalRoundNum(3);
    BattleRecordManager::SkipCurrent();
    EXPECT_EQ(record->BattleResult(), QVBattleData::E_BATTLERESULT::Win);
    EXPECT_EQ(record->SyncEndRound(), 3);
    // Detached before it is returned, or the manager would go on pointing at a pooled object.
    BattleDataManager::Ins()->SetBattleData(nullptr);
    record->ReturnToPool();
}

class RecordUploadTest : public testing_support::ScriptFixture {
protected:
    // This fixture does not derive from the recorder's own, so it has to drop the record left by
    // the test itself.
    ~RecordUploadTest() override { BattleRecordManager::Ins()->currentRecording = nullptr; }
};

// The switch is checked before anything is written or cleared: the record stays in use and no file
// appears in the log folder.
TEST_F(RecordUploadTest, AnUploadThatTheScriptsDisableSavesNothing) {
    BootScript({}, "DISABLE_UPLOADREC = 1");
    const Ref<BattleRecordManager> recorder = BattleRecordManager::Ins();
    recorder->RecordMsgUnit(kBattleStart, StartFrame("t", "r"));
    const Lease<BattleRecordInfo> current = recorder->currentRecording;
    BattleRecordManager::SaveAndUploadRecord("battle_playerDeadButNotEnd");
    EXPECT_EQ(TimesLogged("Disable uploadRec"), 1);
    EXPECT_FALSE(current.Expired());
    EXPECT_FALSE(engine::File::Exists(QVReporter::Ins()->PathPrefixAndValid() + "/battle_playerDeadButNotEnd.rec"));
}

/// An upload server whose gate lets the key through, and which keeps the names of the files in each posted zip.
class RecordUploadServerTest : public BattleRecorderTest {
protected:
    // The members are built before this body runs, so the server already has an address to give.
    // Both the gate and the upload are pointed at it before a test begins.
    RecordUploadServerTest() {
        auto config = Make<ZR::StaticConfig::Values>();
        (*config)["LOG_UPLOAD_TOKEN"] = "0A1B2C3D";
        (*config)["ENABLE_GAMELOGGER"] = "1";
        ZR::StaticConfig::MergeStaticConfig(config);
        ZR::Framework::GamePatcher::SetwebServerUrlWithVersion(server.Url("/r/1.0.0"));
        ZR::Framework::GamePatcher::serverName = "Moor";
        ZR::Framework::GamePatcher::newVersion = "3.2.1";
    }

    void Serve(testing_support::HttpServer::Call& call) {
        // The gate request ends here and is not counted as a post.
        if (call.method == "GET") return call.Answer(200, R"({"battle_playerDeadButNotEnd":"1","state":"open"})");
        std::map<std::string, testing_support::FormPart> fields;
        for (testing_support::FormPart& part : testing_support::ReadMultipart(call))
            fields[part.name] = std::move(part);
        std::vector<std::string> zipped;
        if (fields.contains("file")) {
            // This lock must end with the block, as the mutex is taken again below and a
            // std::mutex cannot be locked twice by one thread. It covers posts.size(), which
            // numbers the zip files.
            const std::lock_guard hold(lock);
            const std::string zip = Format("{0}/post{1}.zip", TempFolder(), posts.size());
            engine::File::Write(zip, engine::ToBytes(fields["file"].contents));
            for (const auto& entry : engine::Zip::List(zip)) zipped.push_back(entry.name);
        }
        const std::lock_guard hold(lock);
        // A post without a file or folder field is still recorded, with empty values, so a
        // malformed upload shows up in the checks.
        posts.emplace_back(fields.contains("folder") ? fields["folder"].contents : "", std::move(zipped));
        call.Answer(200, "ok");
    }

    // Guards `posts`, which the server's handler fills while the test body polls it.
    std::mutex lock;
    /// Each post's folder field and the files of its zip.
    std::vector<std::pair<std::string, std::vector<std::string>>> posts;
    // Declared last so that it is destroyed first: its handler uses the lock and the list above.
    testing_support::HttpServer server{[this](testing_support::HttpServer::Call& call) { Serve(call); }};
};

// Saving is finished when the call returns, so files and recorder state are checked at once. The
// gate request and the post need further frames to run.
TEST_F(RecordUploadServerTest, AnUploadWritesEveryRecordIntoTheDaysLogsWithItsReconnectionsAndSendsThem) {
    constexpr const char* kKey = "battle_playerDeadButNotEnd";
    recorder->RecordMsgUnit(kBattleStart, StartFrame("t", "r"));
    recorder->RecordMsgUnit(kDealStep, DealFrame(1));
    recorder->RecordMsgUnit(kBattleStart, StartFrame("t", "r"));
    recorder->RecordMsgUnit(kReconnection, Frame(kReconnection, *Make<Protocol::BattleReconnectionResponse>()));
    BattleRecordManager::SaveAndUploadRecord(kKey);

    const std::string days = QVReporter::Ins()->PathPrefixAndValid();
    const auto idsOf = [&](std::string_view tag) {
        return Ids(*RecFile::Decode(engine::File::Read(Format("{0}/{1}.rec", days, tag))));
    };
    EXPECT_EQ(idsOf("battle_playerDeadButNotEnd_1"), (std::vector<int32_t>{kBattleStart, kDealStep}));
    EXPECT_EQ(idsOf(kKey), (std::vector<int32_t>{kBattleStart, kReconnection}));
    EXPECT_TRUE(recorder->mQRecordCache.empty());
    EXPECT_EQ(recorder->currentRecording, nullptr);

    // The gate is asked for this key with the maintenance check, and today's logs go up under the key's folder.
    testing_support::RunFramesUntil([&] {
        // Held for one check at a time, so the handler can add its post between frames.
        const std::lock_guard hold(lock);
        return !posts.empty();
    });
    std::vector<std::string> asked;
    for (const auto& request : server.Requests()) {
        if (request.method == "GET") asked.push_back(request.target);
    }
    // The path is the configured base, and k joins the server name with the first part of the
    // version, so "Moor" and "3.2.1" give Moor.3. Exactly one gate request is expected.
    EXPECT_THAT(asked, testing::ElementsAre("/r/1.0.0/cver?k=Moor.3&n=battle_playerDeadButNotEnd&n=state"));
    const std::lock_guard hold(lock);
    ASSERT_FALSE(posts.empty());
    EXPECT_EQ(posts.front().first, kKey);
    // A superset is enough, because the zip may also carry other logs of the day.
    EXPECT_THAT(posts.front().second,
                testing::IsSupersetOf({"battle_playerDeadButNotEnd.rec", "battle_playerDeadButNotEnd_1.rec"}));
}

}  // namespace
}  // namespace QVClient::Battle
