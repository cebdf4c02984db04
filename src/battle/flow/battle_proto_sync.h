// The sync agents: every battle request leaves through one of them. The server agent sends it to the game server;
// the replay and script agents answer it by feeding the next stored messages of a record.

#pragma once

#include <string>
#include <vector>

#include "battle/model/battle_data_manager.h"
#include "core/runtime/pooled_object.h"
#include "core/runtime/timing_mgr.h"

namespace Protocol {
class BattleRecord;
}

namespace QVClient::Battle {

class BattleProtoSyncBase : public PooledObject {
public:
    /// Confirms the round's deployment; `isTimeout` marks a deployment that ran out of time.
    virtual void SendRoundStart(bool isTimeout) = 0;
    /// `ids`: the unique ids of the hand cards to swap.
    virtual void SendChangeCard(std::vector<int32_t> ids) = 0;
    virtual void SendShowEnd() = 0;
    /// Whether the battle ends here without the server; the Result phase then waits for the PVE skip.
    virtual bool LocalFinished() = 0;
    /// Stores the chapter and the stage.
    virtual void CreatePVERoom(int32_t chapterId, int32_t sectionId, int32_t stageId, int32_t deckId);
    virtual void CreateChallengeRoom(int32_t heroId, int32_t deckId) = 0;
    virtual void CreateInfiRoom(int32_t infiEnmeyId) = 0;
    virtual void CreateTestRoom(std::string tag1, std::string tag2) = 0;
    virtual void CreateRecordRoom(Ref<Protocol::BattleRecord> br, int32_t index) = 0;
    /// Surrenders locally.
    virtual void SendSurrender();
    virtual BattleDataManager::E_PROTOSYNCTYPE Type() const = 0;

    void SetSMSyncType(BattleDataManager::E_BATTLESYNCTYPE type) { SMSyncType = type; }

    /// The PVE chapter and stage of the room this agent created; 0 until then.
    int32_t ChapterId = 0;
    int32_t StageId = 0;
    /// The phase machine's flavour.
    BattleDataManager::E_BATTLESYNCTYPE SMSyncType = BattleDataManager::E_BATTLESYNCTYPE::NONE;

protected:
    /// Forgets the chapter and the stage.
    void OnReturnToPool() override;
};

/// Sends every request to the game server.
class BattleProtoServer : public BattleProtoSyncBase {
public:
    void SendRoundStart(bool isTimeout) override;
    void SendChangeCard(std::vector<int32_t> ids) override;
    void SendShowEnd() override;
    bool LocalFinished() override;
    void CreatePVERoom(int32_t chapterId, int32_t sectionId, int32_t stageId, int32_t deckId) override;
    void CreateChallengeRoom(int32_t heroId, int32_t deckId) override;
    void CreateInfiRoom(int32_t infiEnmeyId) override;
    void CreateTestRoom(std::string tag1, std::string tag2) override;
    /// Not supported: a replay always gets a replay agent.
    void CreateRecordRoom(Ref<Protocol::BattleRecord> br, int32_t index) override;
    void SendSurrender() override;
    BattleDataManager::E_PROTOSYNCTYPE Type() const override;
};

/// Answers requests from a stored record: a round start feeds the next 4 messages, a swap the next 3.
class BattleProtoRecordBase : public BattleProtoSyncBase {
public:
    void SendRoundStart(bool isTimeout) override;
    void SendChangeCard(std::vector<int32_t> ids) override;
    void SendShowEnd() override;
    void CreatePVERoom(int32_t chapterId, int32_t sectionId, int32_t stageId, int32_t deckId) override;
    void CreateChallengeRoom(int32_t heroId, int32_t deckId) override;
    void CreateInfiRoom(int32_t infiEnmeyId) override;
    void CreateTestRoom(std::string tag1, std::string tag2) override;
    void CreateRecordRoom(Ref<Protocol::BattleRecord> br, int32_t index) override;

    /// Feeds the next `cnt` stored messages, one per frame.
    Routine SetCntAndProcess(int32_t cnt);
};

/// A replay of a record.
class BattleProtoRecord : public BattleProtoRecordBase {
public:
    bool LocalFinished() override;
    BattleDataManager::E_PROTOSYNCTYPE Type() const override;
};

/// A scripted battle played from a packaged record; it ends with the PVE skip.
class BattleProtoScript : public BattleProtoRecordBase {
public:
    /// Reports the PVE skip.
    bool LocalFinished() override;
    BattleDataManager::E_PROTOSYNCTYPE Type() const override;
};

}  // namespace QVClient::Battle
