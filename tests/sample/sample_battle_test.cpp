// Whole battles with the stand-in server on the real transport, against its own side and between two clients: each
// request brings exactly the messages that the client's phases wait for, what they tell of both sides agrees with the
// server's own state, a reconnection at every step tells where the battle stands, and a surrender ends it.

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

// Plays battles over real connections and compares each message with the server's own state. Ask()
// sends a request; the processors that Join() registered note each arriving id in `arrived` and
// keep the decoded record in `heard`; Await() ticks both clients until enough ids have come and
// hands them over, leaving the list empty. Tests therefore check the ids first and read `heard`
// after. The truth comes as JSON from BattleState(), keyed by side and by account. Wren joins in
// the constructor, Tamsin only in the match of two.
constexpr int32_t kWin = 1, kLoss = 2;
constexpr int32_t kSlots = 6;

class Manager : public NetManager {
public:
    void SetServerIPPort(std::string mainIp, int32_t mainPort) override {
        ip = mainIp;
        port = mainPort;
    }
    // There is no address to offer until SetServerIPPort() has given a port, and 0 stands for
    // none.
    bool OnSetGameServerIPPort() override { return port != 0; }
    // Two strings come ahead of the record in the stream. They are read and dropped here, so that
    // decoding starts behind them.
    void OnReadStreamGlobal(Ref<NetBitStream> stream) override {
        std::string skipped;
        stream->ReadString(skipped);
        stream->ReadString(skipped);
    }
};

/// Two client classes make two connections, one for each player.
class Client : public NetClient<Client> {};
class OtherClient : public NetClient<OtherClient> {};

/// The last message of each kind that the battle brought.
struct Messages {
    // Null until the first message of its kind arrives, and replaced by each later one. A field
    // can thus hold an older round's message, which is why the tests check the arrived ids before
    // they read it.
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

/// One account's connection, and what it has wren.heard.
struct Player {
    // The account's name: it is written first into each request, and it is the key of the player's
    // seat in the server's state.
    std::string user;
    Ref<Manager> manager = Make<Manager>();
    Ref<NetClientBase> client;
    // Ids in the order of arrival since the last Await(), which empties the list; `heard` is not
    // emptied.
    std::vector<uint16_t> arrived;
    Messages heard;
};

class SampleBattleTest : public testing_support::ServerFixture {
protected:
    SampleBattleTest() {
        BootSample();
        Join(wren, Client::Instance());
    }

    // The processors keep a reference to the player, so it has to stay where it is for as long as
    // its manager can deliver messages; both players are members of the fixture.
    void Join(Player& player, Ref<NetClientBase> client) {
        player.client = client;
        client->SetManager(player.manager);
        client->Launch(host);
        player.manager->SetServerIPPort(StandInServer::kHost, Server().GamePort());
        Listen<Protocol::BattleStartResponse>(player, 25002, &Messages::start);
        Listen<Protocol::ChangeCardResponse>(player, 25004, &Messages::swap);
        Listen<Protocol::DeploymentStartResponse>(player, 25005, &Messages::deployment);
        Listen<Protocol::FightStartResponse>(player, 25007, &Messages::fightStart);
        Listen<Protocol::BattleEndResponse>(player, 25008, &Messages::end);
        Listen<Protocol::DealStepResponse>(player, 25010, &Messages::deal);
        Listen<Protocol::FightStepResponse>(player, 25011, &Messages::fight);
        Listen<Protocol::BattleReconnectionResponse>(player, 20002, &Messages::rejoined);
        Listen<Protocol::BattleCommonError>(player, 25013, &Messages::error);
        // For these ids only the arrival counts: they are noted in order with the others, but
        // their content is not decoded.
        for (const uint16_t msgid : {10010, 10016, 15003, 25015}) {
            player.manager->RegisterProcessor(
                msgid, [&player](Ref<NetBitStream> stream) { player.arrived.push_back(stream->MSGID()); });
        }
    }

    template <class Record>
    static void Listen(Player& player, uint16_t msgid, Ref<Record> Messages::* member) {
        // The player is held by reference because the record is stored after this call has
        // returned; the member pointer is a local value and has to be copied.
        player.manager->RegisterProcessor(msgid, [&player, member](Ref<NetBitStream> stream) {
            player.arrived.push_back(stream->MSGID());
            player.heard.*member = stream->ReadProtoBuf<Record>();
        });
    }

    /// Sends a request and answers the ids of the messages that it brought, once there are `count`.
    std::vector<uint16_t> Ask(Player& player, uint16_t msgid, size_t count, Ref<Protocol::Record> record = nullptr) {
        const auto stream = Make<NetBitStream>(msgid);
        stream->WriteString(player.user);
        // A request without a record consists of its id and the account's name alone.
        if (record) stream->WritePayload(Protocol::Codec::EncodeWithDefaults(*record));
        player.client->Send(stream);
        return Await(player, count);
    }

    /// Every player's connection is ticked meanwhile.
    std::vector<uint16_t> Await(Player& player, size_t count) {
        // Whether the count was reached is not checked here. A shortfall shows in the caller's
        // comparison, and so does a surplus, since all ids that have come by then are returned.
        StepStillUntil([&] {
            for (Player* each : {&wren, &tamsin}) {
                // Tamsin has no client until she joins.
                if (each->client) each->client->Tick(0);
            }
            return player.arrived.size() >= count;
        });
        // Emptying the list makes the next wait count from zero; ids left in it would satisfy that
        // wait too early.
        return std::exchange(player.arrived, {});
    }

    /// Sends a request that brings the asker nothing, and steps until the server has taken it.
    void Tell(Player& player, uint16_t msgid, Ref<Protocol::Record> record = nullptr) {
        // The doubled braces are literal ones: for 25006 the filter reads {"id": 25006}.
        const auto taken = [&] { return Server().Order("received", Format(R"({{"id": {0}}})", msgid)).Items().size(); };
        // The same id is sent again each round, so the wait is for the count to grow and not for a
        // first entry.
        const size_t before = taken();
        const auto stream = Make<NetBitStream>(msgid);
        stream->WriteString(player.user);
        if (record) stream->WritePayload(Protocol::Codec::EncodeWithDefaults(*record));
        player.client->Send(stream);
        StepStillUntil([&] {
            for (Player* each : {&wren, &tamsin}) {
                if (each->client) each->client->Tick(0);
            }
            return taken() > before;
        });
        // An answer to the asker would break the rule that this request waits for the other
        // player.
        EXPECT_THAT(player.arrived, testing::IsEmpty());
    }

    void EnterStage(std::string_view scenario, int32_t seed) {
        // Seed and scenario are given to the server before the room is asked for, so that they are
        // there when the battle is made.
        Server().SetBattleSeed(seed);
        Server().PickBattleScenario(scenario);
        const auto room = Make<Protocol::CreatePVERoomRequest>();
        room->did = 1;
        room->cid = 1;
        room->sid = 101;
        ASSERT_THAT(Ask(wren, 10009, 2, room), ElementsAre(10010, 25015));
        ASSERT_THAT(Ask(wren, 25001, 1), ElementsAre(25002));
    }

    // The usual three are the swap's answer, the deal and the deployment. A player whose opponent
    // has not swapped yet gets just the first and passes a count of 1.
    std::vector<uint16_t> Swap(Player& player, std::vector<int32_t> uids, size_t count = 3) {
        const auto swap = Make<Protocol::ChangeCardRequest>();
        swap->cardUids->assign(uids.begin(), uids.end());
        return Ask(player, 25003, count, swap);
    }

    /// Puts the cheapest unit that the true hand can afford on the first free slot, if there is one.
    static Ref<Protocol::DeploymentCompleteRequest> CheapestPut(const Json& own) {
        const auto request = Make<Protocol::DeploymentCompleteRequest>();
        std::vector<bool> taken(kSlots);
        for (const Json& unit : own["board"].Items()) {
            // Units at an index of 6 or more stand outside the ordinary slots and do not take one
            // up.
            if (unit["index"].AsInt() < kSlots) taken.at(unit["index"].AsInt()) = true;
        }
        const auto free = std::find(taken.begin(), taken.end(), false);
        const Json* chosen = nullptr;
        for (const Json& card : own["hand"].Items()) {
            const bool affordable = card["cost"].AsInt() <= own["mana"].AsInt() && !card["spell"].AsBool();
            // Only a strictly lower cost replaces the choice, so the earlier card wins a tie: with
            // costs 3, 2, 2 the second card is put.
            if (affordable && (!chosen || card["cost"].AsInt() < (*chosen)["cost"].AsInt())) chosen = &card;
        }
        // With a full board or nothing affordable the request stays without actions, which still
        // completes the deployment.
        if (chosen && free != taken.end()) {
            const auto put = Make<Protocol::DeployActionSimple>();
            put->type = Protocol::DeployActionSimple::ActionType::PUT;
            // The distance from the start is the slot's index: with 0 and 1 taken it is 2.
            put->index = static_cast<int32_t>(free - taken.begin());
            put->cardUid = (*chosen)["uid"].AsInt();
            request->action->push_back(put);
        }
        return request;
    }

    Ref<Protocol::DeploymentCompleteRequest> CheapestPut(const Player& player) {
        const Json truth = Server().BattleState(player.user);
        // The seat tells which side the account plays, and the sides are keyed by that number as
        // text.
        const int32_t side = truth["seats"][player.user]["side"].AsInt();
        return CheapestPut(truth["sides"][Format("{0}", side)]);
    }

    /// Each side's hero, board and (for the receiver alone) hand, as the messages tell them, against the truth.
    void ExpectTheTruth(const Battlers& battlers, int32_t ownSide) {
        // Wren's name finds the battle even when Tamsin's messages are checked, since both sit in
        // the same one; `ownSide` tells whose view is meant.
        const Json truth = Server().BattleState(wren.user);
        ASSERT_EQ(battlers->size(), 2u);
        for (const Ref<Protocol::BattlerSimple>& battler : *battlers) {
            const int32_t side = battler->heroInfo->side;
            SCOPED_TRACE(Format("side {0} as side {1} sees it", side, ownSide));
            const Json& known = truth["sides"][engine::Format("{0}", side)];
            EXPECT_EQ(battler->heroInfo->curHP, known["life"].AsInt());
            EXPECT_EQ(battler->heroInfo->maxMana, known["maxMana"].AsInt());
            EXPECT_EQ(battler->heroInfo->curMana, known["mana"].AsInt());
            // The number of cards is told for both sides, although the cards themselves are not.
            EXPECT_EQ(battler->heroInfo->handCount, static_cast<int32_t>(known["hand"].Items().size()));
            std::vector<std::string> shown, real;
            for (const Ref<Protocol::BattleFieldSimple>& slot : *battler->battleFields) {
                // An empty slot is still sent, and is marked by an original index of -1.
                EXPECT_TRUE(slot->hasCard || slot->orgIndex == -1);
                if (!slot->hasCard) continue;
                const auto& card = *slot->card;
                // Each unit becomes one text, index:uid:cid:attack:life, so a single comparison
                // covers all values and their order, and a failure prints them. The message's
                // curDef is held against the life the server keeps.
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
            // For the other side the expected hand stays empty, so a message that told even one of
            // its cards would fail.
            if (side == ownSide) {
                for (const Json& card : known["hand"].Items()) realHand.push_back(card["uid"].AsInt());
            }
            EXPECT_EQ(hand, realHand) << "only the receiver's own hand is told";
        }
    }

    /// Rejoins the battle, and checks that the reply tells its step and round, and the board as it stands.
    void ExpectRejoinedAt(Player& player, StepType step, int32_t ownSide) {
        // The request goes out over the connection that is already open. The list of arrived ids
        // has to be empty before it, or an older message would be taken for the answer.
        ASSERT_THAT(Ask(player, 20001, 1, Make<Protocol::BattleReconnectionRequest>()), ElementsAre(20002));
        const Json truth = Server().BattleState(player.user);
        const auto& rejoined = *player.heard.rejoined;
        EXPECT_EQ(rejoined.step, step);
        EXPECT_EQ(rejoined.roundNum, truth["round"].AsInt());
        EXPECT_EQ(rejoined.side, ownSide);
        // The step is compared twice: the reply with what the test expects, and the server's own
        // record with the same value as text.
        EXPECT_EQ(truth["seats"][player.user]["step"].AsText(), Format("{0}", step));
        ExpectTheTruth(rejoined.battlers, ownSide);
    }

    // Both clients are launched on this component. It is declared before the players, so it is
    // destroyed after them.
    Ref<Component> host = Spawn<Component>();
    Player wren{"wren"};
    Player tamsin{"tamsin"};
};

TEST_F(SampleBattleTest, AWholeBattleAgreesWithTheServersTruthAtEveryStep) {
    EnterStage("plain", 3);
    EXPECT_EQ(wren.heard.start->side, 1);
    EXPECT_EQ(wren.heard.start->roundNum, 0);
    ExpectTheTruth(wren.heard.start->battlers, 1);
    ExpectRejoinedAt(wren, StepType::BEFORE_CHANGE_CARD, 1);

    // Only the receiver's own hand is told, so this card exists because the first battler is side
    // 1, Wren's own.
    const int32_t sentBack = wren.heard.start->battlers->at(0)->hand->at(0)->uid;
    ASSERT_THAT(Swap(wren, {sentBack}), ElementsAre(25004, 25010, 25005));
    EXPECT_THAT(*wren.heard.swap->selectedCards, ElementsAre(sentBack));
    EXPECT_EQ(wren.heard.deal->roundNum, 1);
    ExpectTheTruth(wren.heard.deployment->battlers, 1);

    // The loop has no condition of its own: it ends when the server has a result, and the
    // assertion at its foot stops a battle that would go past round 30.
    for (int32_t round = 1;; ++round) {
        SCOPED_TRACE(Format("round {0}", round));
        ExpectRejoinedAt(wren, StepType::BEFORE_DEPLOYMENT, 1);
        EXPECT_GT(wren.heard.rejoined->waitingTime, 0);
        // The state is read before the request, because the choice of a card needs the hand, mana
        // and board as they are now.
        const Json before = Server().BattleState();
        // The last round ends with the stage's result in place of the next deployment.
        const std::vector<uint16_t> brought = Ask(wren, 25006, 4, CheapestPut(before["sides"]["1"]));
        EXPECT_EQ(wren.heard.fightStart->roundNum, round);
        EXPECT_EQ(wren.heard.fight->roundNum, round);
        // Both outcomes bring four messages, so the same count serves the last round too. Against
        // the server's own side the next deal follows the fight at once, without a show end from
        // the player.
        if (Server().BattleState()["result"].Has("1")) {
            EXPECT_THAT(brought, ElementsAre(25007, 25011, 25008, 15003));
            break;
        }
        EXPECT_THAT(brought, ElementsAre(25007, 25011, 25010, 25005));
        EXPECT_EQ(wren.heard.deal->roundNum, round + 1);
        ExpectTheTruth(wren.heard.deployment->battlers, 1);
        ASSERT_LT(round, 30);
    }
    const Json truth = Server().BattleState();
    EXPECT_EQ(wren.heard.end->winInfo, truth["result"]["1"].AsInt());
    // Zero says that nobody surrendered; otherwise this is the number of the side that did.
    EXPECT_EQ(wren.heard.end->quit, 0);
    ExpectRejoinedAt(wren, StepType::END, 1);
    // The reply is expected to say "won" for any result but a loss, not for kWin alone.
    EXPECT_EQ(wren.heard.rejoined->selfWin, wren.heard.end->winInfo != kLoss);
}

TEST_F(SampleBattleTest, AsSideTwoThePlayerSurrendersAndARequestOutOfStepIsRefused) {
    EnterStage("second", 8);
    EXPECT_EQ(wren.heard.start->side, 2);
    ExpectTheTruth(wren.heard.start->battlers, 2);
    // The cards have not been swapped yet, so a deployment is out of step. The refusal is the only
    // answer, and the swap below still works: the battle has not moved.
    EXPECT_THAT(Ask(wren, 25006, 1, Make<Protocol::DeploymentCompleteRequest>()), ElementsAre(25013));
    EXPECT_EQ(wren.heard.error->error, Protocol::ErrorCode::BATTLE_CANNOT_DEPLOY);

    ASSERT_THAT(Swap(wren, {}), ElementsAre(25004, 25010, 25005));
    ExpectTheTruth(wren.heard.deployment->battlers, 2);
    // In a stage the end comes with a second message, 15003, as it does after the last round of a
    // battle fought out.
    EXPECT_THAT(Ask(wren, 25009, 2), ElementsAre(25008, 15003));
    EXPECT_EQ(wren.heard.end->winInfo, kLoss);
    EXPECT_EQ(wren.heard.end->quit, 2);
    const Json truth = Server().BattleState();
    EXPECT_EQ(truth["result"]["2"].AsInt(), kLoss);
    EXPECT_EQ(truth["result"]["1"].AsInt(), kWin);
    ExpectRejoinedAt(wren, StepType::END, 2);
}

TEST_F(SampleBattleTest, TwoClientsAreMatchedAndFightEachOtherUntilOneSurrenders) {
    Join(tamsin, OtherClient::Instance());
    Server().SetBattleSeed(4);
    const auto match = [](int32_t deck) {
        const auto request = Make<Protocol::MatchLadderRoomRequest>();
        request->did = deck;
        request->type = 7;  // a friendly match
        return request;
    };
    ASSERT_THAT(Ask(wren, 10015, 1, match(1)), ElementsAre(10016));
    // The first request only puts Wren in the queue; the second completes the pair, so the match
    // message reaches both, and Wren's has to be awaited separately.
    ASSERT_THAT(Ask(tamsin, 10015, 2, match(2)), ElementsAre(10016, 25015));
    ASSERT_THAT(Await(wren, 1), ElementsAre(25015));
    for (Player* player : {&wren, &tamsin}) ASSERT_THAT(Ask(*player, 25001, 1), ElementsAre(25002));
    EXPECT_EQ(wren.heard.start->side, 1);
    EXPECT_EQ(tamsin.heard.start->side, 2);
    EXPECT_EQ(wren.heard.start->roomType, Protocol::RoomType::FRIENDLY_ROOM);
    ExpectTheTruth(wren.heard.start->battlers, 1);
    ExpectTheTruth(tamsin.heard.start->battlers, 2);

    // The deal waits for both swaps.
    ASSERT_THAT(Swap(wren, {}, 1), ElementsAre(25004));
    // Having swapped alone, Wren is told that she is past the swap, while the round has not been
    // dealt.
    ExpectRejoinedAt(wren, StepType::AFTER_CHANGE_CARD, 1);
    ASSERT_THAT(Swap(tamsin, {}), ElementsAre(25004, 25010, 25005));
    // Tamsin's swap released the deal for both. Wren asked for nothing here, so her two messages
    // are collected without a request.
    ASSERT_THAT(Await(wren, 2), ElementsAre(25010, 25005));

    constexpr int32_t kRounds = 3;
    for (int32_t round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE(Format("round {0}", round));
        ExpectTheTruth(wren.heard.deployment->battlers, 1);
        ExpectTheTruth(tamsin.heard.deployment->battlers, 2);
        // The fight waits for both deployments, the next deal for both show ends.
        Tell(wren, 25006, CheapestPut(wren));
        ExpectRejoinedAt(wren, StepType::AFTER_DEPLOYMENT, 1);
        ASSERT_THAT(Ask(tamsin, 25006, 2, CheapestPut(tamsin)), ElementsAre(25007, 25011));
        ASSERT_THAT(Await(wren, 2), ElementsAre(25007, 25011));
        // Both are sent the same fight, so the lists must be equally long.
        EXPECT_EQ(wren.heard.fight->actions->size(), tamsin.heard.fight->actions->size());
        // One who comes back into the fight's show counts as having shown it, so the other's show end deals the next
        // round to both.
        ExpectRejoinedAt(tamsin, StepType::SHOW, 2);
        ASSERT_THAT(Ask(wren, 25012, 2), ElementsAre(25010, 25005));
        ASSERT_THAT(Await(tamsin, 2), ElementsAre(25010, 25005));
    }

    // Unlike in a stage, a surrender between two players brings the end message alone, and brings
    // it to both.
    ASSERT_THAT(Ask(tamsin, 25009, 1), ElementsAre(25008));
    ASSERT_THAT(Await(wren, 1), ElementsAre(25008));
    EXPECT_EQ(wren.heard.end->winInfo, kWin);
    EXPECT_EQ(tamsin.heard.end->winInfo, kLoss);
    // Both are told the side that gave up, Tamsin's 2, so the number is the same for winner and
    // loser.
    EXPECT_EQ(wren.heard.end->quit, 2);
    EXPECT_EQ(tamsin.heard.end->quit, 2);
    ExpectRejoinedAt(wren, StepType::END, 1);
}

}  // namespace
}  // namespace ZR::Framework
