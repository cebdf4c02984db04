// The current tower event: the options from the scripts or the wire, the questions about one option, its check and
// its pre-operation, and its display text.

#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "protocol/records/tower_nodes.h"
#include "tables/rows/tower_map.h"
#include "tower/infi_asset_service.h"
#include "tower/infi_event_opt_check.h"
#include "tower/infi_event_service.h"
#include "tower/infi_procedure_service.h"
#include "tower_fixture.h"

namespace ZR {
namespace {

using Code = Table::InfiEvtChkCode;
using Option = InfiEventService::InfiEvtOptData;

// The rows come in groups by use: 1 to 12 for battles, checks and combined effects, 20 to 22 for
// texts, 30 to 39 for pre-operations, and 40 to 63 with one effect kind each. The last group must
// stay in the order of the kinds list in the test of the single effects, which computes the row
// from the position. Row 99 must stay absent, since tests use it as an unknown option.
const std::map<std::string, std::string> kTables = {
    {"InfiEventOpt", R"rows(
        { ID = 1, ChoiceEffectA = "Battle", DataA1 = 30, ChoiceEffectB = "Battle", DataB1 = 31 },
        { ID = 2, ChoiceEffectA = "GetCoin", ChoiceEffectB = "Battle", DataB1 = 32, PreAvg = -1 },
        { ID = 3, ChoiceEffectA = "LostCoin", ChoiceEffectB = "GiveTreasure" },
        { ID = 4, ChoiceEffectA = "UpdateCard" }, { ID = 5, ChoiceEffectA = "CopyCard" },
        { ID = 6, ChoiceEffectA = "CopyRandCard" }, { ID = 7, ChoiceEffectA = "LostHP", ChoiceEffectB = "MaxHPDown" },
        { ID = 8, ChoiceEffectA = "PurifyBadSoul" }, { ID = 9, ChoiceEffectA = "PurifyChoiceSoul" },
        { ID = 10, ChoiceEffectA = "GiveTreasure", ChoiceEffectB = "DeleCard" },
        { ID = 11, ChoiceEffectA = "GetTreasure", ChoiceEffectB = "DeleCard" },
        { ID = 12, ChoiceEffectA = "GiveCard", ChoiceEffectB = "GetRandCard" },
        { ID = 20, Choice = "Give {{$A1}} and {{$A1}}, pay {{$B1}} ({{$R}})", ChoiceEffectA = "GiveTreasure",
          ChoiceEffectB = "LostCoin", Fail = 25 },
        { ID = 21, Choice = "{{$A1}}|{{$B1}}|{{$R}}", ChoiceEffectA = "GiveCard", ChoiceEffectB = "LostHP", Fail = 130 },
        { ID = 22, Choice = "%HeroName% meets %Name% ({{$R}})", Fail = 100 },
        { ID = 30, ChoiceEffectA = "RandTreasure" }, { ID = 31, ChoiceEffectA = "GetTreasure" },
        { ID = 32, ChoiceEffectA = "CardForHP" }, { ID = 33, ChoiceEffectA = "UpdateCard" },
        { ID = 34, ChoiceEffectA = "DeleCard" }, { ID = 35, ChoiceEffectA = "ChangeCard" },
        { ID = 36, ChoiceEffectA = "CopyCard" }, { ID = 37, ChoiceEffectA = "PurifyChoiceBadSoul" },
        { ID = 38, ChoiceEffectA = "PurifyChoiceSoul" }, { ID = 39, ChoiceEffectA = "GetSoul" },
        { ID = 40, ChoiceEffectA = "GiveTreasure" }, { ID = 41, ChoiceEffectA = "LostRandCoin" },
        { ID = 42, ChoiceEffectA = "LostCoin" }, { ID = 43, ChoiceEffectA = "GiveCard" },
        { ID = 44, ChoiceEffectA = "DeleCard" }, { ID = 45, ChoiceEffectA = "ChangeCard" },
        { ID = 46, ChoiceEffectA = "UpdateRandCard" }, { ID = 47, ChoiceEffectA = "DeleRandCard" },
        { ID = 48, ChoiceEffectA = "ChangeRandCard" }, { ID = 49, ChoiceEffectA = "GetCard" },
        { ID = 50, ChoiceEffectA = "GetRandCard" }, { ID = 51, ChoiceEffectA = "GiveDesTreasure" },
        { ID = 52, ChoiceEffectA = "GiveDesCard" }, { ID = 53, ChoiceEffectA = "PurifyRandBadSoul" },
        { ID = 54, ChoiceEffectA = "PurifyBadSoul" }, { ID = 55, ChoiceEffectA = "PurifyChoiceBadSoul" },
        { ID = 56, ChoiceEffectA = "PurifyRandSoul" }, { ID = 57, ChoiceEffectA = "PurifySoul" },
        { ID = 58, ChoiceEffectA = "PurifyChoiceSoul" }, { ID = 59, ChoiceEffectA = "CardForHP" },
        { ID = 60, ChoiceEffectA = "GetHP" }, { ID = 61, ChoiceEffectA = "Battle" },
        { ID = 62, ChoiceEffectA = "GetRandomBadSoul" }, { ID = 63, ChoiceEffectA = "Close" })rows"},
    {"Treasure", R"({ TreasureID = 501, Name = "Amber", TreasureType = "SpellEquip" })"},
    {"Cards", R"({ ID = 7, Name = "Bog Hound" })"},
    {"Heroes", R"({ ID = 4, Name = "Fen Walker" })"},
};

// Sets up options in two ways: Offer makes them current through the wire format, for questions
// asked by index, while Check judges a single option that need not be on offer.
class EventTest : public TowerFixture {
protected:
    // Drops what was sent during the set-up, so the first Heard() of a test returns only that
    // test's own messages.
    EventTest() : TowerFixture(kTables) { Heard(); }

    // The defaults describe an option that the server accepts and that will succeed. param1
    // belongs to effect A and param2 to effect B.
    static Ref<Option> Opt(int32_t index, int32_t row, int32_t param1 = 0, int32_t param2 = 0, bool valid = true,
                           bool succeed = true) {
        const auto option = Make<Option>();
        option->index = index;
        option->eventOptID = row;
        option->param1 = param1;
        option->param2 = param2;
        option->serverValid = valid;
        option->succeed = succeed;
        return option;
    }

    /// Makes these the current options, at their own positions.
    void Offer(std::initializer_list<Ref<Option>> options) {
        const auto info = Make<Protocol::InfiEventInfo>();
        info->eventID = 5;
        for (const Ref<Option>& option : options) {
            const auto opt = Make<Protocol::InfiEventOpt>();
            opt->index = option->index;
            opt->eventOptID = option->eventOptID;
            opt->param1 = option->param1;
            opt->param2 = option->param2;
            opt->valid = option->serverValid;
            opt->success = option->succeed;
            info->opts->push_back(opt);
        }
        events->SyncFromNet(info);
    }

    // The scripts of the test world append a word to asked for each question about the run.
    // Clearing it first makes the string afterwards show exactly which questions this one check
    // put, and in what order.
    Code Check(const Ref<Option>& option) {
        Lua("asked = ''");
        return events->CheckOptionInteractable(option);
    }

    Ref<InfiEventService> events = InfiEventService::Instance();
};

TEST_F(EventTest, AnEventFromTheScriptsReplacesTheOptionsInTheSameListAndKeepsTheSelection) {
    // Held across the syncs on purpose: code that keeps this list must see the new options in it,
    // so a sync refills the list rather than replacing it.
    const auto options = events->CurEventOptions();
    events->SetCurSelectedIndex(1);
    events->SyncFromLuaNet(Lua<binding::LuaTable>(R"lua(return { eventID = 9, opts = {
        { index = 0, eventOptID = 3, param1 = 30, param2 = 501, valid = true, success = false },
        { index = 1, eventOptID = 3, param1 = 5, param2 = 6, valid = false, success = true } } })lua"));
    EXPECT_EQ(events->CurEventOptions(), options);
    ASSERT_EQ(options->size(), 2u);
    EXPECT_EQ(events->CurEventId(), 9);
    EXPECT_EQ(events->CurSelectedIndex(), 1);
    EXPECT_EQ(options->at(0)->param2, 501);
    EXPECT_FALSE(options->at(0)->succeed);
    EXPECT_FALSE(options->at(1)->serverValid);
    // Rows may repeat among the options; the search returns the lowest position, and -1 when the
    // row is not on offer.
    EXPECT_EQ(events->GetOptIndexByID(3), 0);  // the first of two
    EXPECT_EQ(events->GetOptIndexByID(4), -1);
    events->SyncFromLuaNet(Lua<binding::LuaTable>("return { eventID = 10, opts = {} }"));
    EXPECT_TRUE(options->empty());
    EXPECT_EQ(events->CurEventId(), 10);
}

TEST_F(EventTest, AnOptionTableWithoutAllItsKeysIsLoggedAndTakenWithDefaults) {
    events->SyncFromLuaNet(
        Lua<binding::LuaTable>("return { eventID = 9, opts = { { index = 0, eventOptID = 3 }, 7 } }"));
    // The log counts options from 1 as Lua does, so option 1 is the one with index 0.
    EXPECT_TRUE(TakeError("[infi] event 9 option 1 lacks param1"));
    EXPECT_TRUE(TakeError("lacks param2"));
    EXPECT_TRUE(TakeError("lacks valid"));
    EXPECT_TRUE(TakeError("lacks success"));
    EXPECT_TRUE(TakeError("[infi] event 9 option 2 is not a table"));
    // The entry 7 is dropped, while the incomplete table is kept.
    ASSERT_EQ(events->CurEventOptions()->size(), 1u);
    // A missing valid reads as false, so such an option counts as refused by the server rather
    // than as open.
    EXPECT_FALSE(events->CurEventOptions()->at(0)->serverValid);
}

TEST_F(EventTest, AMemberOfTheWrongKindIsLoggedAndReadAsZeroAndTheOtherOptionsAreKept) {
    events->SyncFromLuaNet(Lua<binding::LuaTable>(R"lua(return { eventID = 9, opts = {
        { index = {}, eventOptID = "three", param1 = 30, param2 = 501, valid = true, success = true },
        { index = 1, eventOptID = 3, param1 = 5, param2 = 6, valid = true, success = false } } })lua"));
    EXPECT_TRUE(TakeError("[infi] event 9 option 1 index: expected integer"));
    EXPECT_TRUE(TakeError("[infi] event 9 option 1 eventOptID: expected integer"));
    const auto options = events->CurEventOptions();
    ASSERT_EQ(options->size(), 2u);
    // Only the members of the wrong kind become 0; param1 of the same option keeps its 30, and the
    // second option is untouched.
    EXPECT_EQ(options->at(0)->index, 0);
    EXPECT_EQ(options->at(0)->eventOptID, 0);
    EXPECT_EQ(options->at(0)->param1, 30);
    EXPECT_EQ(options->at(1)->eventOptID, 3);
    events->SyncFromLuaNet(Lua<binding::LuaTable>(R"lua(return { eventID = "ten", opts = {} })lua"));
    // There is no number after "event" here, because the id itself could not be read. The id
    // becomes 0 and the empty option list is still taken over.
    EXPECT_TRUE(TakeError("[infi] event eventID: expected integer"));
    EXPECT_EQ(events->CurEventId(), 0);
    EXPECT_TRUE(options->empty());
    events->SyncFromLuaNet(Lua<binding::LuaTable>(R"lua(return { eventID = 11, opts = 3 })lua"));
    EXPECT_TRUE(TakeError("[infi] event 11 opts is not a table"));
    // The id is taken even though opts is unusable.
    EXPECT_EQ(events->CurEventId(), 11);
}

TEST_F(EventTest, BattleOptionsNameTheirEnemyEffectAFirst) {
    // Row 1 has a battle in both effects (30 and 31), row 2 only in effect B (32), row 3 in
    // neither, and row 99 does not exist.
    Offer({Opt(0, 1), Opt(1, 2), Opt(2, 3), Opt(3, 99)});
    EXPECT_TRUE(events->CheckEnterBattle(0));
    // DataA1 wins over the 31 of effect B.
    EXPECT_EQ(events->GetEventEnemyIDByIndex(0), 30);
    EXPECT_TRUE(events->CheckEnterBattle(1));
    EXPECT_EQ(events->GetEventEnemyIDByIndex(1), 32);
    EXPECT_FALSE(events->CheckEnterBattle(2));
    // 0 stands for no enemy, so ask CheckEnterBattle before using the id.
    EXPECT_EQ(events->GetEventEnemyIDByIndex(2), 0);
    EXPECT_FALSE(events->CheckEnterBattle(3));  // no row
    EXPECT_FALSE(events->CheckEnterBattle(-1));
    EXPECT_FALSE(events->GetOptDataByIndex(-1));
    // One past the last of the four options; like -1 it yields null instead of failing.
    EXPECT_FALSE(events->GetOptDataByIndex(4));
    // Row 2 has PreAvg = -1, so the test is for a value other than 0, not for a positive one.
    EXPECT_TRUE(events->HasAvg(1));  // a negative story counts
    EXPECT_FALSE(events->HasAvg(0));
    EXPECT_FALSE(events->HasAvg(7));
}

TEST_F(EventTest, TheServersRefusalComesFirstAndAMissingRowPasses) {
    // Row 3 would also need coins and treasure 501, yet the server's flag decides before either is
    // looked at.
    EXPECT_EQ(Check(Opt(0, 3, 30, 501, false)), Code::SERVER_INVALID);
    EXPECT_EQ(Lua<std::string>("return asked"), "");  // the run was not asked
    // The row is looked up before the server's flag is read, so an option without a row passes
    // even with valid = false.
    EXPECT_EQ(Check(Opt(0, 99, 0, 0, false)), Code::SUCCESS);
}

TEST_F(EventTest, EffectAsRefusalWinsAndEffectBIsCheckedOnlyWhenAPasses) {
    // Row 3 takes coins as effect A (param1 = 30) and a treasure as effect B (param2 = 501). With
    // 29 coins A refuses and the treasure is not asked for; with 30 A passes and B refuses; once
    // 501 is held both pass.
    InfiAssetService::Instance()->SetSilver(29);
    EXPECT_EQ(Check(Opt(0, 3, 30, 501)), Code::SILVER_NOT_ENOUGH);
    EXPECT_EQ(Lua<std::string>("return asked"), "");
    InfiAssetService::Instance()->SetSilver(30);
    EXPECT_EQ(Check(Opt(0, 3, 30, 501)), Code::TREASURE_NOT_EXIST);
    Lua("run.treasures = { 501 }");
    EXPECT_EQ(Check(Opt(0, 3, 30, 501)), Code::SUCCESS);
}

// Each snippet sets only the fields its row depends on, and the others keep their values from
// earlier cases in the same Lua world. The order of words in asked is part of the expectation.
// Rows 4 and 5 put both questions even if the first answer already refuses, and the earlier
// question decides the code. Row 6 stops after the card is found missing.
TEST_F(EventTest, CombinedChecksAskBothAndReportTheFirstRefusal) {
    struct Case {
        int32_t row;
        const char* run;
        Code code;
        const char* asked;
    };
    for (auto [row, run, code, asked] : {
             Case{4, "run.cards = 0; run.top = true", Code::HAND_IS_ZERO, "count top "},
             Case{4, "run.cards = 2; run.top = true", Code::NO_UPGRADABLE_CARD, "count top "},
             Case{5, "run.cards = 0; run.full = true", Code::CARD_LIMITATION, "full count "},
             Case{5, "run.cards = 0; run.full = false", Code::HAND_IS_ZERO, "full count "},
             Case{6, "run.has = {}; run.full = true", Code::HAND_NOT_EXIST, "card "},
             Case{6, "run.has = { 0 }; run.full = true", Code::CARD_LIMITATION, "card full "},
             Case{7, "run.hp = 0", Code::SUCCESS, ""},
             Case{8, "run.badSouls = {}", Code::NO_BAD_SOUL, "bad "},
             Case{9, "run.souls = {}", Code::NO_SOUL, "soul "},
             Case{12, "run.has = { 0 }; run.full = true", Code::CARD_LIMITATION, "card full "},
         }) {
        // Adds the row to the message of a failed check, since all cases share the same lines.
        SCOPED_TRACE(row);
        Lua(run);
        // Both parameters are 0 here, so "run.has = { 0 }" means that the wanted card is held.
        EXPECT_EQ(Check(Opt(0, row)), code);
        EXPECT_EQ(Lua<std::string>("return asked"), asked);
    }
}

TEST_F(EventTest, EachEffectKindAsksItsOwnQuestionWithItsParameter) {
    struct Case {
        const char* kind;
        const char* run;
        Code code;
        const char* asked;
    };
    // The parameter is 9 throughout; the run holds only soul 3 and bad soul 3, so a test by id fails where the
    // general one passes.
    const char* const kHeld = "run.souls = { 3 }; run.badSouls = { 3 }";
    // Used for the kinds that accept any soul, where only an empty list leads to a refusal.
    const char* const kNone = "run.souls = {}; run.badSouls = {}";
    // One below the parameter 9, so both coin kinds refuse.
    InfiAssetService::Instance()->SetSilver(8);
    // The run is set up to refuse wherever it can: treasure 9 and card 9 are not held, the hand
    // counts 0 and the deck is full. A kind that asked the wrong question would give a different
    // code or a different word in asked.
    Lua("run.treasures = { 3 }; run.has = { 3 }; run.cards = 0; run.full = true; run.top = true");
    const std::vector<Case> cases = {
        {"GiveTreasure", kHeld, Code::TREASURE_NOT_EXIST, "treasure "},
        {"LostRandCoin", kHeld, Code::SILVER_NOT_ENOUGH, ""},
        {"LostCoin", kHeld, Code::SILVER_NOT_ENOUGH, ""},
        {"GiveCard", kHeld, Code::HAND_NOT_EXIST, "card "},
        {"DeleCard", kHeld, Code::HAND_IS_ZERO, "count "},
        {"ChangeCard", kHeld, Code::HAND_IS_ZERO, "count "},
        {"UpdateRandCard", kHeld, Code::HAND_NOT_EXIST, "card "},
        {"DeleRandCard", kHeld, Code::HAND_NOT_EXIST, "card "},
        {"ChangeRandCard", kHeld, Code::HAND_NOT_EXIST, "card "},
        {"GetCard", kHeld, Code::CARD_LIMITATION, "full "},
        {"GetRandCard", kHeld, Code::CARD_LIMITATION, "full "},
        {"GiveDesTreasure", kHeld, Code::TREASURE_NOT_EXIST, "treasure "},
        {"GiveDesCard", kHeld, Code::HAND_NOT_EXIST, "card "},
        {"PurifyRandBadSoul", kHeld, Code::SUCCESS, "bad "},
        {"PurifyRandBadSoul", kNone, Code::NO_BAD_SOUL, "bad "},
        {"PurifyBadSoul", kHeld, Code::NO_BAD_SOUL, "bad "},
        {"PurifyChoiceBadSoul", kHeld, Code::SUCCESS, "bad "},
        {"PurifyChoiceBadSoul", kNone, Code::NO_BAD_SOUL, "bad "},
        {"PurifyRandSoul", kHeld, Code::SUCCESS, "soul "},
        {"PurifyRandSoul", kNone, Code::NO_SOUL, "soul "},
        {"PurifySoul", kHeld, Code::NO_SOUL, "soul "},
        {"PurifyChoiceSoul", kHeld, Code::SUCCESS, "soul "},
        {"PurifyChoiceSoul", kNone, Code::NO_SOUL, "soul "},
        // Kinds without a check pass without asking, whatever the run holds.
        {"CardForHP", kNone, Code::SUCCESS, ""},
        {"GetHP", kNone, Code::SUCCESS, ""},
        {"Battle", kNone, Code::SUCCESS, ""},
        {"GetRandomBadSoul", kNone, Code::SUCCESS, ""},
        {"Close", kNone, Code::SUCCESS, ""},
    };
    // The position in this list plus 40 is the row in InfiEventOpt, so a kind added here needs its
    // row at the same place in the table.
    const std::vector<std::string> kinds = {"GiveTreasure",
                                            "LostRandCoin",
                                            "LostCoin",
                                            "GiveCard",
                                            "DeleCard",
                                            "ChangeCard",
                                            "UpdateRandCard",
                                            "DeleRandCard",
                                            "ChangeRandCard",
                                            "GetCard",
                                            "GetRandCard",
                                            "GiveDesTreasure",
                                            "GiveDesCard",
                                            "PurifyRandBadSoul",
                                            "PurifyBadSoul",
                                            "PurifyChoiceBadSoul",
                                            "PurifyRandSoul",
                                            "PurifySoul",
                                            "PurifyChoiceSoul",
                                            "CardForHP",
                                            "GetHP",
                                            "Battle",
                                            "GetRandomBadSoul",
                                            "Close"};
    for (const auto& [kind, run, code, asked] : cases) {
        SCOPED_TRACE(kind);
        // For example GiveCard is at position 3 and so uses row 43. A kind missing from the list
        // gives 40 + 24 = 64, which has no row and therefore passes unasked, so a misspelt kind
        // could go unnoticed in a case that expects SUCCESS.
        const auto row = 40 + static_cast<int32_t>(std::find(kinds.begin(), kinds.end(), kind) - kinds.begin());
        Lua(run);
        EXPECT_EQ(Check(Opt(0, row, 9)), code);
        EXPECT_EQ(Lua<std::string>("return asked"), asked);
    }
}

TEST_F(EventTest, APreOperationOpensTheViewOfEffectAOrElseB) {
    // Row 10 has a view only for effect B and row 11 for both effects. The third option repeats
    // row 11 but is marked as failing, row 3 has no view at all, and row 99 is unknown.
    Offer({Opt(0, 10, 501, 9), Opt(1, 11, 501, 9), Opt(2, 11, 501, 9, true, false), Opt(3, 3), Opt(4, 99)});
    EXPECT_TRUE(events->DoEvtPreOp(events->GetOptDataByIndex(0)));
    // The second argument is the option's index. The third is 1 here, whereas it is 0 when the
    // same DeleCard is effect A, as with row 34 in the next test.
    EXPECT_EQ(Heard(), "Infi_TryOpenDeckView(7,0,1,0)");  // effect B's, without its parameter
    EXPECT_TRUE(events->DoEvtPreOp(events->GetOptDataByIndex(1)));
    EXPECT_EQ(Heard(), "UIOpenPanel{UIPanelInfiTreasureNew}");  // effect A wins
    const Ref<InfiProcedureService> procedure = InfiProcedureService::Instance();
    EXPECT_EQ(procedure->CurTreasureOpenType(), InfiProcedureService::TreasureOpenType::From_Event_GetTreasure);
    EXPECT_EQ(procedure->GetEventRecordTreasureID(), 501);
    procedure->DoTreasureActionFromEvent(501, 0, false);
    // The leading 1 is the option's index. It is not passed to DoTreasureActionFromEvent, so the
    // procedure service must have remembered it when the view was opened.
    EXPECT_EQ(Heard(), "Infi_SendSelEvent{1,0,501,0,false}");
    EXPECT_FALSE(events->DoEvtPreOp(events->GetOptDataByIndex(2)));  // it will fail: sent at once
    EXPECT_FALSE(events->DoEvtPreOp(events->GetOptDataByIndex(3)));
    EXPECT_FALSE(events->DoEvtPreOp(events->GetOptDataByIndex(4)));
    // A false result means that no view was opened and nothing was sent; sending the choice is
    // left to the caller.
    EXPECT_EQ(Heard(), "");
}

// In the cases, open is the expected treasure view kind as a number, and -1 marks the rows that
// open a deck view and must leave that kind at 0.
TEST_F(EventTest, EveryPreOperationOpensItsViewWithItsKind) {
    struct Case {
        int32_t row;
        const char* heard;
        int open;
    };
    constexpr const char* kTreasureView = "UIOpenPanel{UIPanelInfiTreasureNew}";
    for (auto [row, heard, open] :
         {Case{30, kTreasureView, 5}, Case{31, kTreasureView, 4}, Case{32, "Infi_TryOpenDeckView(10,0,0,0)", -1},
          Case{33, "Infi_TryOpenDeckView(6,0,0,0)", -1}, Case{34, "Infi_TryOpenDeckView(7,0,0,0)", -1},
          Case{35, "Infi_TryOpenDeckView(8,0,0,0)", -1}, Case{36, "Infi_TryOpenDeckView(9,0,0,0)", -1},
          Case{37, kTreasureView, 2}, Case{38, kTreasureView, 3}, Case{39, kTreasureView, 6}}) {
        SCOPED_TRACE(row);
        // The service outlives each round of the loop. Without the reset, row 32 would still find
        // the kind 4 left by row 31 instead of 0.
        InfiProcedureService::Instance()->ResetTreasureViewData();
        // 77 is passed as parameter 1 and must not turn up among the arguments of the deck views.
        Offer({Opt(0, row, 77)});
        EXPECT_TRUE(events->DoEvtPreOp(events->GetOptDataByIndex(0)));
        EXPECT_EQ(Heard(), heard);
        const auto type = static_cast<int>(InfiProcedureService::Instance()->CurTreasureOpenType());
        EXPECT_EQ(type, open < 0 ? 0 : open);
    }
}

TEST_F(EventTest, OptionTextsFillTheParametersTheRateAndTheNames) {
    Lua("run.hero = 4; run.treasures = { 501 }");
    Offer({Opt(0, 20, 501, 50), Opt(1, 21, 7, -8), Opt(2, 22), Opt(3, 99), Opt(4, 21, 9, 0)});
    // Every occurrence of a placeholder is filled. 501 becomes the treasure's name because effect
    // A is GiveTreasure, 50 stays a number because effect B is LostCoin, and the rate is 100 -
    // Fail = 100 - 25 = 75.
    EXPECT_EQ(events->FormatOptionText(0), "Give Amber and Amber, pay 50 (75%)");
    // Neither value is limited: -8 keeps its sign, and Fail = 130 gives 100 - 130 = -30.
    EXPECT_EQ(events->FormatOptionText(1), "Bog Hound|-8|-30%");
    // %HeroName% becomes the name of hero 4, while %Name% is replaced by nothing, which leaves the
    // two spaces.
    EXPECT_EQ(events->FormatOptionText(2), "Fen Walker meets  (0%)");
    EXPECT_EQ(events->FormatOptionText(3), "");
    EXPECT_EQ(events->FormatOptionText(4), "|0|-30%");  // an unknown card has no name
    // Only five options are on offer, so an index out of range gives an empty text just like the
    // missing row above.
    EXPECT_EQ(events->FormatOptionText(9), "");
    EXPECT_EQ(events->FormatStringByCharInfo("plain"), "plain");
}

}  // namespace
}  // namespace ZR
