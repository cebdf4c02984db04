// The sample's scripts enter the game on the stand-in server and keep what it tells: the cards, decks, heroes,
// campaign progress, activities and mail of the account and the traveller's gender; they edit decks, ask for rooms,
// play stories and hear announcements.

#include <gmock/gmock.h>

#include "net/login/qv_game_account_mgr.h"
#include "net/routing/router_fixture.h"

namespace QVClient {
namespace {

using engine::Json;

constexpr int32_t kCardNotEnough = -700;

class SampleServerTest : public RouterFixture {
protected:
    SampleServerTest() { UseTheStandInServer(); }

    /// The ids of the requests of the server so far.
    std::vector<int32_t> Requests() {
        const Json requests = Server().Order("received");
        std::vector<int32_t> ids;
        for (const Json& request : requests.Items()) ids.push_back(request["id"].AsInt());
        return ids;
    }
};

TEST_F(SampleServerTest, EnteringTheGameKeepsTheAccountsCardsDecksHeroesProgressActivitiesAndMail) {
    EnterTheGame();
    EXPECT_EQ(Requests(), (std::vector<int32_t>{10001, 10204, 10022}));
    const Json entry = Server().Order("received", R"({"id": 10001})").Items().at(0)["record"];
    EXPECT_EQ(entry["uid"].AsText(), "wren");
    EXPECT_EQ(entry["token"].AsText(), "a token");
    EXPECT_EQ(entry["version"].AsText(), "1.0");

    // Every card but one, three copies each, and only two of the one a deck may hold once.
    EXPECT_EQ(Lua<int32_t>("return #CardMgr.cards"), 26);
    EXPECT_EQ(Lua<int32_t>("return CardMgr.GetCount(1001)"), 3);
    EXPECT_EQ(Lua<int32_t>("return CardMgr.GetCount(1104)"), 2);
    EXPECT_EQ(Lua<int32_t>("return CardMgr.GetCount(2203)"), 0);

    // The decks as the server sent them, in the host's form; the host drops what the account does not own.
    EXPECT_EQ(Lua<int32_t>("return #DeckMgr.GetList()"), 2);
    EXPECT_EQ(Lua<std::string>("return DeckMgr.decks[2].deckName"), "潮水回转");
    EXPECT_TRUE(Lua<bool>(R"(local deck = DeckMgr.decks[1]
        return deck.deckId == 1 and deck.heroId == 1 and deck.job == 1 and deck.skillId == 501 and #deck.cards == 7
            and deck.cards[7] == 2203 and deck.weaponId == 0)"));

    EXPECT_EQ(Lua<int32_t>("return #HeroMgr.heroes"), 2);
    EXPECT_TRUE(Lua<bool>(R"(local tamsin = HeroMgr.Get(2)
        return tamsin.unlockState == 1 and tamsin.favor == 40 and tamsin.favorLv == 1 and HeroMgr.Get(1).curSkin == 101
            and HeroMgr.dailyFavors[1].totalFavor == 10 and HeroMgr.rewardIds[1] == 3 and HeroMgr.equips[1][2] == 5001)"));
    EXPECT_TRUE(Lua<bool>("return next(PVEDataMgr.passedStages) == nil and next(PVEDataMgr.passedChapters) == nil"));

    // The closed activity is left out; the others keep their events' progress.
    EXPECT_EQ(Lua<int32_t>("return ActivityMgr.GetActivityCount()"), 2);
    EXPECT_TRUE(Lua<bool>(R"(local fair, watch = ActivityMgr.activities[1], ActivityMgr.activities[2]
        return fair.actID == 1 and fair.events[101].value == 2 and fair.events[102].completeCount == 1
            and watch.actID == 2 and watch.status == Protocol.ActivityStatus.Extend.Value and watch.events[201].value == 1)"));
    EXPECT_EQ(Lua<int32_t>("return GiftDataMgr.GetCount()"), 2);
    EXPECT_TRUE(Lua<bool>(R"(local welcome = GiftDataMgr.gifts[1]
        return welcome.mid == 1 and welcome.title == "欢迎来到荒原" and welcome.attachList[1].itemId == 7001
            and welcome.attachList[1].count == 100 and GiftDataMgr.gifts[2].attachList[1].itemId == 1001)"));

    // A refused entry changes nothing.
    EXPECT_FALSE(Lua<bool>("return Login.Enter('other', {error = -101, cardLibrary = {cards = {}}})"));
    EXPECT_TRUE(TakeError("The game could not be entered: -101"));
    EXPECT_EQ(Lua<std::string>("return Login.user"), "wren");
    EXPECT_EQ(Lua<int32_t>("return #CardMgr.cards"), 26);

    // Later progress adds to the flags; what it leaves out keeps them.
    Lua("PVEDataMgr.Merge({chapters = {{cid = 1, isPassed = true}}, stages = {{sid = 101, isPassed = true}}})");
    Lua("PVEDataMgr.Merge({stages = {{sid = 201, isPassed = false}}})");
    EXPECT_TRUE(Lua<bool>(R"(return PVEDataMgr.passedChapters[1] and PVEDataMgr.passedStages[101]
        and PVEDataMgr.passedStages[201] == false)"));
}

TEST_F(SampleServerTest, RecordsForTheHostAreMadeFromTheServersTables) {
    EXPECT_TRUE(Lua<bool>(R"(local library = Network.ToRecord("Protocol.CardLibrarySimple",
                                                                {cards = {{cid = 1001, count = 3}, {cid = 2001}}})
        return library.cards.Count == 2 and library.cards[0].cid == 1001 and library.cards[0].count == 3
            and library.cards[1].count == 0 and library.cardBacks.Count == 0)"));
    EXPECT_TRUE(Lua<bool>(R"(local mail = Network.ToRecords("Protocol.GiftInfoSimple",
                                                              {{mid = 4, title = "Tide", attachList = {{itemId = 7, count = 2}}}})
        return #mail == 1 and mail[1].mid == 4 and mail[1].title == "Tide" and mail[1].attachList[0].count == 2)"));
    EXPECT_TRUE(Lua<bool>(R"(local info = Network.ToRecord("Protocol.ActivityInfo", {actID = 2, status = 1})
        return info.status == Protocol.ActivityStatus.Extend)"));
    EXPECT_TRUE(Lua<bool>(R"(return Network.ToRecord("Protocol.ActivityInfo", 5) == nil)"));
}

TEST_F(SampleServerTest, TheServerKeepsAnEditedDeckOnlyIfTheAccountOwnsItsCards) {
    EnterTheGame();
    Lua(R"(DeckMgr.Edit({did = 3, name = "Hounds", hero = 1, job = 1, skill = 501, cards = {1001, 1001, 1002}},
                        function(reply) edited = reply.error end))");
    RunUntil("edited ~= nil");
    EXPECT_EQ(Lua<int32_t>("return edited"), 0);
    EXPECT_TRUE(Lua<bool>("return #DeckMgr.decks == 3 and DeckMgr.decks[3].deckName == 'Hounds'"));

    // Undertow is not owned; four copies of the hound are more than the account has.
    for (const char* cards : {"{2203}", "{1001, 1001, 1001, 1001}"}) {
        SCOPED_TRACE(cards);
        Lua(std::string("edited = nil DeckMgr.Edit({did = 3, name = 'Other', cards = ") + cards +
            "}, function(reply) edited = reply.error end)");
        RunUntil("edited ~= nil");
        EXPECT_EQ(Lua<int32_t>("return edited"), kCardNotEnough);
        EXPECT_EQ(Lua<std::string>("return DeckMgr.decks[3].deckName"), "Hounds");
    }
    const Json sent = Server().Order("received", R"({"id": 10005})").Items().at(0)["record"]["deck"];
    EXPECT_EQ(sent["name"].AsText(), "Hounds");
    EXPECT_EQ(sent["cards"].Items().size(), 3u);

    // Entering again brings the kept deck back.
    Lua("Login.user = nil");
    EnterTheGame();
    EXPECT_TRUE(Lua<bool>("return #DeckMgr.decks == 3 and #DeckMgr.decks[3].cards == 3"));
}

TEST_F(SampleServerTest, TheTravellersChoiceOfHimOrHerIsKeptForTheNextEntry) {
    EnterTheGame();
    EXPECT_EQ(QVGameAccountMgr::Ins()->Gender(), 0);
    EXPECT_FALSE(QVGameAccountMgr::Ins()->CheckHasPlayerName()) << "a traveller not yet named";
    Lua("Login.SetGender(1, function(reply) kept = reply end)");
    EXPECT_EQ(QVGameAccountMgr::Ins()->Gender(), 1) << "the stories take the choice at once";
    RunUntil("kept ~= nil");
    EXPECT_TRUE(Lua<bool>("return kept.error == 0 and kept.gender == 1"));
    // The answer names the traveller, so that no story asks again.
    EXPECT_TRUE(QVGameAccountMgr::Ins()->CheckHasPlayerName());
    EXPECT_EQ(QVGameAccountMgr::Ins()->LocalPlayerName(), Lua<std::string>("return kept.name"));
    const Json sent = Server().Order("received", R"({"id": 10047})").Items().at(0)["record"];
    EXPECT_EQ(sent["gender"].AsInt(), 1);

    // A gender that is neither is refused, and the choice stays.
    Lua("kept = nil Login.SetGender(7, function(reply) kept = reply end)");
    RunUntil("kept ~= nil");
    EXPECT_EQ(Lua<int32_t>("return kept.error"), -101);
    EXPECT_TRUE(TakeError("The server did not keep the traveller's choice: -101"));

    QVGameAccountMgr::Ins()->SyncGenderAndName(0, "");
    Lua("Login.user = nil");
    EnterTheGame();
    EXPECT_EQ(QVGameAccountMgr::Ins()->Gender(), 1) << "the server gives the choice at the next entry";
    EXPECT_TRUE(QVGameAccountMgr::Ins()->CheckHasPlayerName()) << "and the traveller's name";
}

TEST_F(SampleServerTest, AStoryOrMapStageAsksTheServerForItsRoomAndStoriesHandOver) {
    Lua("Eventer.CSFireEvent('CreatePVERoomRequest', {2, 1, 202})");
    RunUntil("PVEDataMgr.room.error ~= nil");
    EXPECT_EQ(Lua<int32_t>("return PVEDataMgr.room.error"), 0);
    const Json request = Server().Order("received", R"({"id": 10009})").Items().at(0)["record"];
    EXPECT_EQ(request["cid"].AsInt(), 2);
    EXPECT_EQ(request["did"].AsInt(), 1);
    EXPECT_EQ(request["sid"].AsInt(), 202);

    // A story that the catalogue lacks is logged and ends at once, and whoever asked for it goes on.
    Lua("told = 0 Eventer.CSFireEvent('ChangeProcedure', {'AVG', 1, function() told = told + 1 end})");
    RunUntil("told > 0");
    Step(2);
    EXPECT_EQ(Lua<int32_t>("return told"), 1);
    EXPECT_EQ(Lua<int32_t>("return Procedure.lastStory"), 1);
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("The story 1 is not in the catalogue")));
}

TEST_F(SampleServerTest, TheServerAnnouncesAndWithdrawsOnOrder) {
    EnterTheGame();
    Lua("Network.Listen(10227, 'AnnounceLampCancel', function(message) withdrawn = message.id end)");
    Server().Order("announce", R"({"id": 5, "content": "Fog on the tor tonight", "circleTimes": 2})");
    RunUntil("#Notices.announcements == 1");
    EXPECT_TRUE(Lua<bool>(R"(local lamp = Notices.announcements[1]
        return lamp.id == 5 and lamp.content == "Fog on the tor tonight" and lamp.circleTimes == 2)"));
    Server().Order("withdraw", R"({"id": 5})");
    RunUntil("withdrawn ~= nil");
    EXPECT_EQ(Lua<int32_t>("return withdrawn"), 5);
}

}  // namespace
}  // namespace QVClient
