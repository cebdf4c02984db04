// A whole battle against the stand-in server on the real transport: each request brings exactly the messages that
// the client's phases wait for, what they tell of both sides agrees with the server's own state, a reconnection at
// every step tells where the battle stands, and a surrender ends it.

#include <gmock/gmock.h>

#include "net/connection/net_client.h"
#include "net/connection/net_manager.h"
#include "net/frames/net_bit_stream.h"
#include "protocol/codec.h"
#include "protocol/records/battle_action.h"
#include "protocol/records/battle_board.h"
#include "protocol/records/battle_flow.h"
#include "protocol/records/battle_reconnection.h"
#include "protocol/records/matching.h"
#include "support/game/stand_in_server.h"

namespace ZR::Framework {
namespace {

using engine::Json;
using testing::ElementsAre;
using testing_support::StandInServer;
using Battlers = Ref<List<Ref<Protocol::BattlerSimple>>>;
using StepType = Protocol::BattleReconnectionResponse::StepType;

constexpr int32_t kWin = 1, kLoss = 2;
constexpr int32_t kSlots = 6;

class Manager : public NetManager {
public:
    void SetServerIPPort(std::string mainIp, int32_t mainPort) override {
        ip = mainIp;
        port = mainPort;
    }
    bool OnSetGameServerIPPort() override { return port != 0; }
    void OnReadStreamGlobal(Ref<NetBitStream> stream) override {
        std::string skipped;
        stream->ReadString(skipped);
        stream->ReadString(skipped);
    }
};

class Client : public NetClient<Client> {};

/// The last message of each kind that the battle brought.
struct Messages {
    Ref<Protocol::BattleStartResponse> start;
    Ref<Protocol::ChangeCardResponse> swap;
    Ref<Protocol::DeploymentStartResponse> deployment;
    Ref<Protocol::FightStartResponse> fightStart;
    Ref<Protocol::FightStepResponse> fight;
    Ref<Protocol::DealStepResponse> deal;
    Ref<Protocol::BattleEndResponse> end;
    Ref<Protocol::BattleReconnectionResponse> rejoined;
    Ref<Protocol::BattleCommonError> error;
};

class SampleBattleTest : public testing_support::ServerFixture {
protected:
    SampleBattleTest() {
        BootSample();
        client->SetManager(manager);
        client->Launch(host);
        manager->SetServerIPPort(StandInServer::kHost, Server().GamePort());
        Listen<Protocol::BattleStartResponse>(25002, &Messages::start);
        Listen<Protocol::ChangeCardResponse>(25004, &Messages::swap);
        Listen<Protocol::DeploymentStartResponse>(25005, &Messages::deployment);
        Listen<Protocol::FightStartResponse>(25007, &Messages::fightStart);
        Listen<Protocol::BattleEndResponse>(25008, &Messages::end);
        Listen<Protocol::DealStepResponse>(25010, &Messages::deal);
        Listen<Protocol::FightStepResponse>(25011, &Messages::fight);
        Listen<Protocol::BattleReconnectionResponse>(20002, &Messages::rejoined);
        Listen<Protocol::BattleCommonError>(25013, &Messages::error);
        for (const uint16_t msgid : {10010, 15003, 25015}) {
            manager->RegisterProcessor(msgid, [this](Ref<NetBitStream> stream) { arrived.push_back(stream->MSGID()); });
        }
    }

    template <class Record>
    void Listen(uint16_t msgid, Ref<Record> Messages::* member) {
        manager->RegisterProcessor(msgid, [this, member](Ref<NetBitStream> stream) {
            arrived.push_back(stream->MSGID());
            heard.*member = stream->ReadProtoBuf<Record>();
        });
    }

    /// Sends a request and answers the ids of the messages that it brought, once there are `count`.
    std::vector<uint16_t> Ask(uint16_t msgid, size_t count, Ref<Protocol::Record> record = nullptr) {
        const auto stream = Make<NetBitStream>(msgid);
        stream->WriteString("wren");
        if (record) stream->WritePayload(Protocol::Codec::EncodeWithDefaults(*record));
        client->Send(stream);
        return Await(count);
    }

    std::vector<uint16_t> Await(size_t count) {
        StepStillUntil([&] {
            client->Tick(0);
            return arrived.size() >= count;
        });
        return std::exchange(arrived, {});
    }

    void EnterStage(std::string_view scenario, int32_t seed) {
        Server().SetBattleSeed(seed);
        Server().PickBattleScenario(scenario);
        const auto room = Make<Protocol::CreatePVERoomRequest>();
        room->did = 1;
        room->cid = 1;
        room->sid = 101;
        ASSERT_THAT(Ask(10009, 2, room), ElementsAre(10010, 25015));
        ASSERT_THAT(Ask(25001, 1), ElementsAre(25002));
    }

    std::vector<uint16_t> Swap(std::vector<int32_t> uids) {
        const auto swap = Make<Protocol::ChangeCardRequest>();
        swap->cardUids->assign(uids.begin(), uids.end());
        return Ask(25003, 3, swap);
    }

    /// Puts the cheapest unit that the true hand can afford on the first free slot, if there is one.
    Ref<Protocol::DeploymentCompleteRequest> CheapestPut(const Json& own) {
        const auto request = Make<Protocol::DeploymentCompleteRequest>();
        std::vector<bool> taken(kSlots);
        for (const Json& unit : own["board"].Items()) {
            if (unit["index"].AsInt() < kSlots) taken.at(unit["index"].AsInt()) = true;
        }
        const auto free = std::find(taken.begin(), taken.end(), false);
        const Json* chosen = nullptr;
        for (const Json& card : own["hand"].Items()) {
            const bool affordable = card["cost"].AsInt() <= own["mana"].AsInt() && !card["spell"].AsBool();
            if (affordable && (!chosen || card["cost"].AsInt() < (*chosen)["cost"].AsInt())) chosen = &card;
        }
        if (chosen && free != taken.end()) {
            const auto put = Make<Protocol::DeployActionSimple>();
            put->type = Protocol::DeployActionSimple::ActionType::PUT;
            put->index = static_cast<int32_t>(free - taken.begin());
            put->cardUid = (*chosen)["uid"].AsInt();
            request->action->push_back(put);
        }
        return request;
    }

    /// Each side's hero, board and (for the receiver alone) hand, as the messages tell them, against the truth.
    void ExpectTheTruth(const Battlers& battlers, int32_t ownSide) {
        const Json truth = Server().BattleState();
        ASSERT_EQ(battlers->size(), 2u);
        for (const Ref<Protocol::BattlerSimple>& battler : *battlers) {
            const int32_t side = battler->heroInfo->side;
            SCOPED_TRACE(Format("side {0}", side));
            const Json& known = truth["sides"][engine::Format("{0}", side)];
            EXPECT_EQ(battler->heroInfo->curHP, known["life"].AsInt());
            EXPECT_EQ(battler->heroInfo->maxMana, known["maxMana"].AsInt());
            EXPECT_EQ(battler->heroInfo->curMana, known["mana"].AsInt());
            EXPECT_EQ(battler->heroInfo->handCount, static_cast<int32_t>(known["hand"].Items().size()));
            std::vector<std::string> shown, real;
            for (const Ref<Protocol::BattleFieldSimple>& slot : *battler->battleFields) {
                EXPECT_TRUE(slot->hasCard || slot->orgIndex == -1);
                if (!slot->hasCard) continue;
                const auto& card = *slot->card;
                shown.push_back(Format("{0}:{1}:{2}:{3}:{4}", slot->index, card.uid, card.cid, card.abilitie->atk,
                                       card.abilitie->curDef));
            }
            for (const Json& unit : known["board"].Items()) {
                real.push_back(Format("{0}:{1}:{2}:{3}:{4}", unit["index"].AsInt(), unit["uid"].AsInt(),
                                      unit["cid"].AsInt(), unit["atk"].AsInt(), unit["life"].AsInt()));
            }
            EXPECT_EQ(shown, real);
            std::vector<int32_t> hand, realHand;
            for (const Ref<Protocol::CardSimple>& card : *battler->hand) hand.push_back(card->uid);
            if (side == ownSide) {
                for (const Json& card : known["hand"].Items()) realHand.push_back(card["uid"].AsInt());
            }
            EXPECT_EQ(hand, realHand) << "only the receiver's own hand is told";
        }
    }

    /// Rejoins the battle, and checks that the reply tells its step and round, and the board as it stands.
    void ExpectRejoinedAt(StepType step, int32_t ownSide) {
        ASSERT_THAT(Ask(20001, 1, Make<Protocol::BattleReconnectionRequest>()), ElementsAre(20002));
        const Json truth = Server().BattleState();
        EXPECT_EQ(heard.rejoined->step, step);
        EXPECT_EQ(heard.rejoined->roundNum, truth["round"].AsInt());
        EXPECT_EQ(heard.rejoined->side, ownSide);
        EXPECT_EQ(truth["seats"]["wren"]["step"].AsText(), Format("{0}", step));
        ExpectTheTruth(heard.rejoined->battlers, ownSide);
    }

    Ref<Component> host = Spawn<Component>();
    Ref<Manager> manager = Make<Manager>();
    Ref<Client> client = Client::Instance();
    std::vector<uint16_t> arrived;
    Messages heard;
};

TEST_F(SampleBattleTest, AWholeBattleAgreesWithTheServersTruthAtEveryStep) {
    EnterStage("plain", 3);
    EXPECT_EQ(heard.start->side, 1);
    EXPECT_EQ(heard.start->roundNum, 0);
    ExpectTheTruth(heard.start->battlers, 1);
    ExpectRejoinedAt(StepType::BEFORE_CHANGE_CARD, 1);

    const int32_t sentBack = heard.start->battlers->at(0)->hand->at(0)->uid;
    ASSERT_THAT(Swap({sentBack}), ElementsAre(25004, 25010, 25005));
    EXPECT_THAT(*heard.swap->selectedCards, ElementsAre(sentBack));
    EXPECT_EQ(heard.deal->roundNum, 1);
    ExpectTheTruth(heard.deployment->battlers, 1);

    for (int32_t round = 1;; ++round) {
        SCOPED_TRACE(Format("round {0}", round));
        ExpectRejoinedAt(StepType::BEFORE_DEPLOYMENT, 1);
        EXPECT_GT(heard.rejoined->waitingTime, 0);
        const Json before = Server().BattleState();
        // The last round ends with the stage's result in place of the next deployment.
        const std::vector<uint16_t> brought = Ask(25006, 4, CheapestPut(before["sides"]["1"]));
        EXPECT_EQ(heard.fightStart->roundNum, round);
        EXPECT_EQ(heard.fight->roundNum, round);
        if (Server().BattleState()["result"].Has("1")) {
            EXPECT_THAT(brought, ElementsAre(25007, 25011, 25008, 15003));
            break;
        }
        EXPECT_THAT(brought, ElementsAre(25007, 25011, 25010, 25005));
        EXPECT_EQ(heard.deal->roundNum, round + 1);
        ExpectTheTruth(heard.deployment->battlers, 1);
        ASSERT_LT(round, 30);
    }
    const Json truth = Server().BattleState();
    EXPECT_EQ(heard.end->winInfo, truth["result"]["1"].AsInt());
    EXPECT_EQ(heard.end->quit, 0);
    ExpectRejoinedAt(StepType::END, 1);
    EXPECT_EQ(heard.rejoined->selfWin, heard.end->winInfo != kLoss);
}

TEST_F(SampleBattleTest, AsSideTwoThePlayerSurrendersAndARequestOutOfStepIsRefused) {
    EnterStage("second", 8);
    EXPECT_EQ(heard.start->side, 2);
    ExpectTheTruth(heard.start->battlers, 2);
    EXPECT_THAT(Ask(25006, 1, Make<Protocol::DeploymentCompleteRequest>()), ElementsAre(25013));
    EXPECT_EQ(heard.error->error, Protocol::ErrorCode::BATTLE_CANNOT_DEPLOY);

    ASSERT_THAT(Swap({}), ElementsAre(25004, 25010, 25005));
    ExpectTheTruth(heard.deployment->battlers, 2);
    EXPECT_THAT(Ask(25009, 2), ElementsAre(25008, 15003));
    EXPECT_EQ(heard.end->winInfo, kLoss);
    EXPECT_EQ(heard.end->quit, 2);
    const Json truth = Server().BattleState();
    EXPECT_EQ(truth["result"]["2"].AsInt(), kLoss);
    EXPECT_EQ(truth["result"]["1"].AsInt(), kWin);
    ExpectRejoinedAt(StepType::END, 2);
}

}  // namespace
}  // namespace ZR::Framework
