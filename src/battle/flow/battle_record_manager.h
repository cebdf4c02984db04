// Records the battle messages of every battle as they arrive, keeps the last few records, saves them as ".rec" files,
// and plays one back by feeding its messages through the same handlers as a live battle.

#pragma once

#include <deque>
#include <optional>
#include <set>
#include <string>

#include "core/runtime/pooled_object.h"
#include "core/runtime/singleton.h"
#include "core/runtime/timing_mgr.h"

namespace Protocol {
class BattleRecord;
class BattleRecordUnit;
class BattleReconnectionResponse;
}  // namespace Protocol

namespace TesselNetwork {
class NetBitStream;
}

namespace QVClient::Battle {

/// One record being filled, kept or played.
class BattleRecordInfo : public PooledObject {
public:
    void RecordMsgUnit(int32_t id, Bytes data);
    /// Drops the messages that a saved record must not keep.
    void ProcessBeforeSave(bool needUpload);
    bool Save(std::string filePath, bool needUpload);
    /// Reads the packaged replay "Rec/{tag}.rec".
    bool Load(std::string tag);
    /// Always true.
    bool SetData(Ref<Protocol::BattleRecord> record);
    /// Moves to the `startMsg`-th battle start.
    void SeekBattleStartMsg(int32_t startMsg);
    /// The next unit to play, or none at the end.
    Ref<Protocol::BattleRecordUnit> GetNextData();
    /// Whether the record holds its battle's end.
    bool HoldsBattleEnd() const;
    Ref<Protocol::BattleRecordUnit> GetFinalData() const;

    /// None until a message is recorded, or a record is loaded or given.
    Ref<Protocol::BattleRecord> Data;
    /// The next unit to play.
    int32_t parseIndex = 0;
    /// The user id of the account that was logged in when the record began; empty for a record loaded, given, or
    /// begun before any login. A battle's replay is offered only to the account that fought it.
    std::string Owner;
    /// The ids left out of a record saved for local use.
    NO_SCRIPT static const std::set<int32_t> excludeMsgId;

protected:
    void OnReturnToPool() override;
};

class BattleRecordManager : public QVSingleton<BattleRecordManager> {
public:
    static constexpr int32_t MaxCacheRecordCnt = 5;

    /// Not supported.
    void Init() override;
    /// Not supported.
    void UnInit() override;

    /// Records a received message after its handler has run, if its id is one that is recorded.
    void TryRecordInfo(int32_t id, Ref<TesselNetwork::NetBitStream> netInfo);
    void RecordMsgUnit(int32_t id, Bytes data);
    void SaveToFile(std::string tag, bool needUpload);
    static void SaveCurrentRec(std::string recordTag, bool needUpload);
    static void SaveAndUploadRecord(std::string key);
    /// Plays the packaged record from its `startMsgIndex`-th battle start.
    bool StartPlay(std::string tag, int32_t startMsgIndex);
    bool StartPlayRecord(Ref<Protocol::BattleRecord> br, int32_t startMsgIndex);
    /// Feeds the next stored message. A record that runs out before its battle has a result tells the scripts so
    /// once, with the Lua event "Battle_RecordPlayedOut": no later message would move its battle on.
    void ProcessOneData();
    /// Called with the server's account of a battle taken up at a login. When the record being filled stops short of
    /// where that account stands (another client played the battle on meanwhile), the record is ended there, as a
    /// battle start ends it: what is recorded next begins a part of its own, and a replay of the earlier part ends
    /// where this client lost the battle. A record that has come as far goes on, and replays whole.
    void TakenUpAtALogin(const Protocol::BattleReconnectionResponse& reply);
    /// The newest record of the account's battles that a replay can enter, one that holds a battle start, the one
    /// being filled first; none for an empty id, or when the account has begun none in this run.
    Ref<BattleRecordInfo> LastRecordOf(std::string owner) const;
    void SkipCurrentPlaying();
    static void SkipCurrent();
    /// Does nothing.
    static void SaveAllRec();

    NO_SCRIPT const std::set<int32_t> recordDownMsgId{25002, 25004, 25005, 25011, 25007, 25010, 25008, 20002};
    Ref<BattleRecordInfo> currentRecording;
    /// Finished records, oldest first.
    NO_SCRIPT std::deque<Ref<BattleRecordInfo>> mQRecordCache;
    Ref<BattleRecordInfo> currentPlaying;
    /// The record being played has run out and the scripts have been told.
    bool playedOut = false;
    /// While a stored message's handler runs: what reaches the battle then comes from the record, not the server.
    bool feedingUnit = false;

private:
    /// Puts the record being filled into the queue of finished ones, dropping the oldest when the queue is full.
    void finishCurrentRecording();
    std::string getSavePath(std::string tag, bool needUpload) const;
    void saveSingleRecord(std::string path, Ref<BattleRecordInfo> recordInfo, bool needUpload);
    void processOneData(Ref<Protocol::BattleRecordUnit> unit);
    /// Moves to the battle start, waits a frame and feeds it.
    Routine startRecordProcedure(int32_t startMsgIndex);
    /// The scripts' global "DISABLE_UPLOADREC" is 1.
    static bool UploadDisabled();
};

}  // namespace QVClient::Battle
