// The tower's notices of assets spent and gained, its dialogues at fixed moments, and its answers about the enemy.

#include <gmock/gmock.h>

#include "engine/math/random.h"
#include "protocol/records/tower_results.h"
#include "protocol/records/tower_run.h"
#include "tables/rows/battles.h"
#include "tower/infi_event_service.h"
#include "tower/infi_map_show_service.h"
#include "tower/infi_procedure_service.h"
#include "tower_fixture.h"

namespace ZR {
namespace {

// A notice is found in steps: the Item row gives the type, and InfiItem leads on to the Treasure
// row of the same id. Item 502 is an InfiItem, its treasure is a Soul named Ember, and a gain uses
// string 1407, giving "+soul Ember". Item 8 is a Card without a Cards row, and the three
// InfiHeroesTalk rows hold a usable id, a 0 and an empty list.
const std::map<std::string, std::string> kTables = {
    {"Strings", R"({ ID = 1194, Text = "-{0} silver" }, { ID = 1195, Text = "+{0} silver" },
                   { ID = 1196, Text = "-card {0}" }, { ID = 1197, Text = "+card {0}" },
                   { ID = 1198, Text = "-spell {0}" }, { ID = 1199, Text = "+spell {0}" },
                   { ID = 1406, Text = "-soul {0}" }, { ID = 1407, Text = "+soul {0}" },
                   { ID = 1408, Text = "-bad {0}" }, { ID = 1409, Text = "+bad {0}" })"},
    {"Item", R"({ ID = 2, ItemType = "Silver" }, { ID = 7, ItemType = "Card" }, { ID = 8, ItemType = "Card" },
                { ID = 501, ItemType = "InfiItem" }, { ID = 502, ItemType = "InfiItem" },
                { ID = 503, ItemType = "InfiItem" }, { ID = 600, ItemType = "Gold" })"},
    {"Cards", R"({ ID = 7, Name = "Bog Hound" })"},
    {"Treasure", R"({ TreasureID = 501, Name = "Amber", TreasureType = "SpellEquip" },
                    { TreasureID = 502, Name = "Ember", TreasureType = "Soul" },
                    { TreasureID = 503, Name = "Ash", TreasureType = "BadSoul" })"},
    {"InfiGlobal", R"({ FirstEnterDialog = 11, SecondEnterDialog = 12, OtherEnterDialog = 13, FinishGameDialog = 14,
                       GameoverDialog = 15 })"},
    {"InfiEnemy", R"({ EnemyID = 30, EnemyName = "Marsh Warden", EnemyTalkText = 71 })"},
    {"VSTalk", R"({ ID = 71, TalkContent = "Turn back." }, { ID = 72, TalkContent = "Onward." })"},
    {"InfiHeroesTalk", R"({ HeroesID = 4, TalkByID = { 72 } }, { HeroesID = 5, TalkByID = { 0 } },
                         { HeroesID = 6, TalkByID = {} })"},
    {"InfiEventOpt", R"({ ID = 40 }, { ID = 41 })"},
};

Ref<Protocol::InfiAssets> Asset(int32_t id, int32_t count) {
    const auto asset = Make<Protocol::InfiAssets>();
    asset->id = id;
    asset->count = count;
    return asset;
}

// Assets({}) gives an empty list, not a null one, for the side on which nothing changed.
Ref<List<Ref<Protocol::InfiAssets>>> Assets(std::initializer_list<Ref<Protocol::InfiAssets>> assets) {
    return Make<List<Ref<Protocol::InfiAssets>>>(assets);
}

class NoticesTest : public TowerFixture {
protected:
    // What the scripts heard during start-up is thrown away here, so that tests can compare
    // Heard() with an exact text.
    NoticesTest() : TowerFixture(kTables) { Heard(); }

    // QueryMsg shows the next notice and leaves it queued, while GetOSDMsg removes it. An empty
    // string stands for an empty queue, which ends the loop.
    std::vector<std::string> TakeAll() {
        std::vector<std::string> taken;
        while (!procedure->QueryMsg().empty()) taken.push_back(procedure->GetOSDMsg());
        return taken;
    }

    Ref<InfiProcedureService> procedure = InfiProcedureService::Instance();
};

TEST_F(NoticesTest, ARepeatOfTheLastNoticeSinceTheLastTakeIsDropped) {
    // The second A equals the last one pushed and is dropped. The final A follows B, so it is kept
    // although an A is still waiting in the queue.
    for (const char* text : {"A", "A", "B", "A"}) procedure->PushOSDMsg(text);
    EXPECT_THAT(TakeAll(), testing::ElementsAre("A", "B", "A"));
    EXPECT_EQ(procedure->GetOSDMsg(), "");
    EXPECT_EQ(procedure->QueryMsg(), "");
    procedure->PushOSDMsg("A");  // taken since: queued again
    // Taking a notice and clearing the queue differ: a take lets the same text in again, a clear
    // does not. The A pushed after the clear is therefore dropped, and C gets through because it
    // differs.
    procedure->ClearAllMsg();
    procedure->PushOSDMsg("A");  // a clear keeps the last one pushed
    EXPECT_EQ(procedure->QueryMsg(), "");
    procedure->PushOSDMsg("C");
    EXPECT_EQ(procedure->QueryMsg(), "C");
}

TEST_F(NoticesTest, OpeningTheTowerEmptiesTheNoticesAndTheMapEffectMarksButRemembersTheLastNotice) {
    using Kind = InfiMapShowService::E_EFXTYPE;
    using State = InfiMapShowService::E_EFXSTATE;
    const Ref<InfiMapShowService> show = InfiMapShowService::Instance();
    procedure->SyncInfiAssetsNotice(Assets({}), Assets({Asset(2, 10), Asset(7, 1)}), true);
    // Set by hand to PLAYING to stand for an effect that got stuck. Opening the tower has to bring
    // it back to IDLE like the other marks.
    show->EfxFlags[static_cast<int32_t>(Kind::CARD)] = State::PLAYING;  // a flight that never reported its end
    procedure->PushOSDMsg("last");

    procedure->OpenInfiEntry();
    // The text is compared whole, so the order of the two panels matters, and the notices pushed
    // above must not have called the scripts.
    EXPECT_EQ(Heard(), "UIOpenLegacyPanel{UIPanelInfiTitleNew} UIOpenLegacyPanel{UIPanelInfiTower}");
    EXPECT_EQ(procedure->QueryMsg(), "");
    for (const State state : show->EfxFlags) EXPECT_EQ(state, State::IDLE);
    // The queue is empty, yet this push is refused because "last" is still remembered as the
    // latest notice.
    procedure->PushOSDMsg("last");
    EXPECT_EQ(procedure->QueryMsg(), "");
    // Starting from IDLE, a new task can be scheduled again for the kind that was stuck.
    show->PushEFXTask(Kind::CARD);
    EXPECT_EQ(show->EfxFlags[static_cast<int32_t>(Kind::CARD)], State::SCHEDULED);
}

TEST_F(NoticesTest, SpentAssetsAreNoticedBeforeGainedOnesWithTheirNames) {
    procedure->SyncInfiAssetsNotice(Assets({Asset(2, 10), Asset(501, 1)}),
                                    Assets({Asset(7, 3), Asset(502, 1), Asset(503, 1), Asset(2, 5)}), true);
    // Within each side the order of the list is kept. Silver puts its count into the text, whereas
    // cards and treasures put their name, so the 3 of card 7 does not appear.
    EXPECT_THAT(TakeAll(), testing::ElementsAre("-10 silver", "-spell Amber", "+card Bog Hound", "+soul Ember",
                                                "+bad Ash", "+5 silver"));
}

TEST_F(NoticesTest, UnknownItemsAndNamelessCardsGiveNoNotice) {
    // Asset 99 has no Item row, 8 is a card whose name cannot be found, and 600 has a type that
    // gives no notice. Each is passed over without stopping the rest.
    procedure->SyncInfiAssetsNotice(Assets({}), Assets({Asset(99, 1), Asset(8, 1), Asset(600, 4)}), true);
    EXPECT_TRUE(TakeAll().empty());
}

TEST_F(NoticesTest, TwoEntriesOfOneCardGiveOneNoticeUnlessTheFirstWasTaken) {
    // Counts 1 and 2 both come out as "+card Bog Hound", since a card's text leaves out its count.
    // The second is then dropped as a repeat of the last notice. The flag false marks the list as
    // gained, and true below marks it as spent.
    procedure->SyncInfiAssetsNoticeFromLuaTabel(Lua<binding::LuaTable>("return { { id = 7, count = 1 }, { id = 7, "
                                                                       "count = 2 } }"),
                                                false);
    EXPECT_THAT(TakeAll(), testing::ElementsAre("+card Bog Hound"));
    procedure->SyncInfiAssetsNoticeFromLuaTabel(Lua<binding::LuaTable>("return { { id = 2, count = 4 } }"), true);
    EXPECT_THAT(TakeAll(), testing::ElementsAre("-4 silver"));
}

TEST_F(NoticesTest, AMalformedNoticeListFromTheScriptsIsLoggedAndTheRestIsKept) {
    // The entry 5 is skipped and the one after it still gives its notice. The number in the
    // message counts from 1, as Lua does.
    procedure->SyncInfiAssetsNoticeFromLuaTabel(Lua<binding::LuaTable>("return { 5, { id = 2, count = 1 } }"), true);
    EXPECT_TRUE(TakeError("asset notice 1 is not a table"));
    EXPECT_THAT(TakeAll(), testing::ElementsAre("-1 silver"));
    procedure->SyncInfiAssetsNoticeFromLuaTabel(
        Lua<binding::LuaTable>(R"lua(return { { id = "silver", count = 1 }, { id = 2, count = {} } })lua"), false);
    EXPECT_TRUE(TakeError("[infi] asset notice 1 id: expected integer"));
    EXPECT_TRUE(TakeError("[infi] asset notice 2 count: expected integer"));
    // A field that cannot be read does not discard its entry. The second entry keeps id 2 and its
    // count becomes 0, hence "+0 silver". The first has lost its id, so no item matches it and it
    // gives no notice.
    EXPECT_THAT(TakeAll(), testing::ElementsAre("+0 silver"));
}

TEST_F(NoticesTest, DialogueMomentsComeFromTheGlobalRowAndWithoutAStoryNothingPlays) {
    using Moment = InfiProcedureService::E_DIALOG;
    EXPECT_EQ(procedure->GetDialogIdByType(Moment::FIRST), 11);
    EXPECT_EQ(procedure->GetDialogIdByType(Moment::SECOND), 12);
    // NORMAL reads the OtherEnterDialog column, the one used for entries after the second.
    EXPECT_EQ(procedure->GetDialogIdByType(Moment::NORMAL), 13);
    EXPECT_EQ(procedure->GetDialogIdByType(Moment::FINISH), 14);
    EXPECT_EQ(procedure->GetDialogIdByType(Moment::GameOver), 15);
    // A value outside the listed moments gives -1 and not the id of some other dialogue.
    EXPECT_EQ(procedure->GetDialogIdByType(static_cast<Moment>(9)), -1);
    bool ended = false;
    // Dialogue 14 has an id but no story to play. The result false tells the caller that the
    // callback will not run, so it cannot wait for it.
    EXPECT_FALSE(procedure->TryPlayDialog(Moment::FINISH, Delegate<void()>([&] { ended = true; })));
    EXPECT_FALSE(ended);
}

TEST_F(NoticesTest, AfterThePassTheEarlyRoundsHideTheBlackScreenBeforeTheCallbackAndLaterOnesDoNot) {
    Lua("calls = 0");
    // Each call builds a new Lua function that adds to the global calls, so the count shows how
    // often callbacks ran across all rounds.
    const auto cb = [] { return Lua<binding::LuaFunction>("return function() calls = calls + 1 end"); };
    procedure->PlayRound = 2;
    // Round 2 is past the early ones: the callback runs at once and nothing is sent to the black
    // screen.
    procedure->PlayFirstPassedAvg(cb(), true);
    EXPECT_EQ(Lua<int>("return calls"), 1);
    EXPECT_EQ(Heard(), "");
    for (int32_t round : {-1, 0, 1}) {
        procedure->PlayRound = round;
        procedure->PlayFirstPassedAvg(cb(), false);  // no such story: the black screen goes, then cb
    }
    // One call from round 2 and one from each of rounds -1, 0 and 1 make 4. A missing story must
    // still lead to the callback, or the caller would be left waiting.
    EXPECT_EQ(Lua<int>("return calls"), 4);
    EXPECT_THAT(Heard(), testing::HasSubstr("Infi_ShowBG(1,0,0,0)"));
}

TEST_F(NoticesTest, TheEnemyHasItsNameAndOpeningTalkAndTheHeroADrawnOne) {
    EXPECT_EQ(procedure->GetEnemyName(30), "Marsh Warden");
    EXPECT_EQ(procedure->GetEnemyName(31), "");
    const Ref<Table::VSTalkDefine> mob = procedure->GetMobOpenTalkId(30);
    ASSERT_TRUE(mob);
    EXPECT_EQ(mob->TalkContent(), "Turn back.");
    // Hero 4 has a list with the single id 72, so the random draw has one possible outcome and the
    // text can be checked exactly.
    const Ref<Table::VSTalkDefine> own = procedure->GetPlayerOpenTalkId(4);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->TalkContent(), "Onward.");
    EXPECT_FALSE(procedure->GetPlayerOpenTalkId(5));  // the drawn id is 0
    // An empty list has to be noticed before the draw, because there is no valid index to pick.
    EXPECT_FALSE(procedure->GetPlayerOpenTalkId(6));  // an empty list
    EXPECT_FALSE(procedure->GetPlayerOpenTalkId(7));  // no row
    EXPECT_FALSE(procedure->GetMobOpenTalkId(31));
}

TEST_F(NoticesTest, ABattleFromAnEventSelectsTheOptionItNames) {
    const Ref<InfiEventService> events = InfiEventService::Instance();
    // The options must be loaded before a battle source is parsed, because the source names an
    // option by its eventOptID and the service answers with that option's index.
    events->SyncFromLuaNet(Lua<binding::LuaTable>(R"lua(return { eventID = 1, opts = {
        { index = 0, eventOptID = 40, param1 = 0, param2 = 0, valid = true, success = true },
        { index = 1, eventOptID = 41, param1 = 0, param2 = 0, valid = true, success = true } } })lua"));
    const auto source = Make<Protocol::InfiBattleSource>();
    source->stageType = Protocol::EInfiStageType::Monster;
    source->param = 41;
    procedure->ParserBattleSourceFromNet(source);
    // The param 41 matches an option, but the stage type is Monster, so nothing is selected. With
    // the type Event the same 41 leads to the option with index 1.
    EXPECT_EQ(events->CurSelectedIndex(), -1);
    source->stageType = Protocol::EInfiStageType::Event;
    procedure->ParserBattleSourceFromNet(source);
    EXPECT_EQ(events->CurSelectedIndex(), 1);
    procedure->ParserBattleSourceFromLua(4, 0, 77);
    // The earlier selection of 1 does not linger: 77 is not among the options 40 and 41, and the
    // index goes back to -1.
    EXPECT_EQ(events->CurSelectedIndex(), -1);
}

}  // namespace
}  // namespace ZR
