/*
 * Checks how the player's account takes in values and which events it raises for them. The tests
 * write to the one shared account, through single setters, a server profile, or bundles of prizes
 * and costs, and then compare the recorded events with the values read back. TakeEvents returns
 * the events since the last call and forgets them, so a test calls it after its preparations to
 * leave only those of the step it looks at. Some checks go through Lua, to see that scripts get
 * the same values and events.
 */
#include <gtest/gtest.h>

#include "net/login/qv_game_account_mgr.h"
#include "protocol/records/common.h"
#include "support/game/script_fixture.h"

namespace QVClient {
namespace {

using testing_support::ScriptFixture;

class AccountTest : public ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        // The sample is booted after the base set-up, and events are recorded from here on.
        BootSample();
        RecordEvents();
    }

    static Ref<QVGameAccountMgr> Account() { return QVGameAccountMgr::Ins(); }

    // The four amounts are complete new totals, not differences, so a caller has to pass the
    // unchanged ones too.
    static Ref<Protocol::MoneySimple> Money(int32_t gold, int32_t diamond, int32_t ash, int32_t jade) {
        auto money = Make<Protocol::MoneySimple>();
        money->gold = gold;
        money->diamond = diamond;
        money->ash = ash;
        money->jade = jade;
        return money;
    }
};

TEST_F(AccountTest, CountedValuesAnnounceChangesAndAshAndJadeEveryWrite) {
    struct Case {
        void (QVGameAccountMgr::*set)(int32_t);
        int32_t (QVGameAccountMgr::*get)() const;
        // Whether writing the value it already has raises the event again.
        bool announcesEqual;
    };
    const Case cases[] = {
        {&QVGameAccountMgr::Setmoney, &QVGameAccountMgr::money, false},
        {&QVGameAccountMgr::SetExp, &QVGameAccountMgr::Exp, false},
        {&QVGameAccountMgr::SetLevel, &QVGameAccountMgr::Level, false},
        {&QVGameAccountMgr::SetDiamond, &QVGameAccountMgr::Diamond, false},
        {&QVGameAccountMgr::SetAsh, &QVGameAccountMgr::Ash, true},
        {&QVGameAccountMgr::SetJade, &QVGameAccountMgr::Jade, true},
    };
    // The first 7 is a change and must be announced. The second is equal, so only ash and jade,
    // which do not compare, raise the event again.
    for (const Case& c : cases) {
        ((*Account()).*c.set)(7);
        EXPECT_EQ(((*Account()).*c.get)(), 7);
        EXPECT_EQ(TakeEvents(), "PropertyChanged()");
        ((*Account()).*c.set)(7);
        EXPECT_EQ(TakeEvents(), c.announcesEqual ? "PropertyChanged()" : "");
    }
    EXPECT_EQ(Account()->side(), 1);
}

TEST_F(AccountTest, NameCountsOnceItDiffersFromTheUserId) {
    EXPECT_FALSE(Account()->CheckHasPlayerName());
    Account()->SetUIDLocal("1001");
    // A name equal to the user id is only a placeholder, so the id has to be set before the name
    // can be judged.
    Account()->SyncGenderAndName(1, "1001");
    EXPECT_FALSE(Account()->CheckHasPlayerName());
    Account()->SyncGenderAndName(0, "Wren");
    EXPECT_TRUE(Account()->CheckHasPlayerName());
    EXPECT_EQ(Account()->Gender(), 0);
    Account()->SetGenderLocal(1);
    EXPECT_EQ(Account()->Gender(), 1);
    EXPECT_EQ(Lua<std::string>("return QVClient.QVGameAccountMgr.Ins.LocalPlayerName"), "Wren");
}

TEST_F(AccountTest, ProfileFromTheServerWritesExperienceSilentlyAndLeavesJade) {
    // Gives jade a value other than the profile's 9, so an overwrite would show, and takes the
    // event that this raises.
    Account()->SetJade(5);
    TakeEvents();
    auto info = Make<Protocol::PlayerInfoSimple>();
    info->name = "Wren";
    info->money = 100;
    info->exp = 30;
    info->level = 0;
    info->ash = 0;
    info->gender = 1;
    info->createTime = 1700000000000;
    info->jade = 9;
    Account()->SyncPlayerInfoFromNet("1001", info);
    // Money changes, the level stays 0 and ash is announced anyway.
    EXPECT_EQ(TakeEvents(), "PropertyChanged() PropertyChanged()");
    EXPECT_EQ(Account()->UID(), "1001");
    EXPECT_EQ(Account()->Exp(), 30);
    EXPECT_EQ(Account()->Jade(), 5);
    EXPECT_EQ(Account()->Gender(), 1);
    EXPECT_EQ(Account()->AccountCreateTime(), 1700000000000);

    // Without a record an error is logged.
    Account()->SyncPlayerInfoFromNet("1001", nullptr);
    EXPECT_TRUE(TakeError("SyncPlayerInfoFromNet: the entry reply carries no player record"));
}

TEST_F(AccountTest, GrantsAndSpendingsTakeNewTotalsBetweenTheirEvents) {
    // Listens from the script's side and notes the type of the first argument, so "userdata" shows
    // that the object itself arrived.
    Lua(R"lua(
        handed = ""
        for _, name in ipairs({"AddCardsToCardMgr", "AddItemToBag", "RemoveCardsToCardMgr", "RemoveItemToBag"}) do
            Eventer.Listen(name, function(first) handed = handed .. name .. ":" .. type(first) .. " " end)
        end)lua");
    const std::string kGranted =
        "AddCardsToCardMgr(list of Protocol.CardLibrarySimple.CardSimple) AddItemToBag(Protocol.PrizeInfoSimple)";
    auto bundle = Make<Protocol::PrizeInfoSimple>();
    // The bundle has no money and no level, so no totals are written, but the card and item events
    // are raised even for an empty bundle.
    Account()->SetPrizeInfo(bundle);
    EXPECT_EQ(TakeEvents(), kGranted + " OnUpdateRes()");

    Account()->Setmoney(100);
    TakeEvents();
    // Money is already 100 and diamond 0, so both stay silent; the two events come from ash and
    // jade.
    bundle->money = Money(100, 0, 0, 0);
    Account()->SetPrizeInfo(bundle);
    EXPECT_EQ(TakeEvents(), kGranted + " PropertyChanged() PropertyChanged() OnUpdateRes()");

    bundle->levelInfo = Make<Protocol::LevelInfoSimple>();
    bundle->levelInfo->level = 3;
    bundle->levelInfo->exp = 12;
    Account()->SetPrizeInfo(bundle);
    EXPECT_EQ(Account()->Level(), 3);
    EXPECT_EQ(Account()->Exp(), 12);

    auto spent = Make<Protocol::PrizeInfoSimple>();
    // After 100 gold the total of 90 means that 10 were spent. Gold and diamond change, and ash
    // and jade are announced in any case, which makes four events.
    spent->money = Money(90, 4, 0, 0);
    spent->levelInfo = Make<Protocol::LevelInfoSimple>();
    spent->levelInfo->level = 9;
    TakeEvents();
    Account()->Cost(spent);
    EXPECT_EQ(Account()->money(), 90);
    EXPECT_EQ(Account()->Diamond(), 4);
    // Cost leaves the level alone: the 9 in the bundle is ignored and the 3 from the last grant
    // remains.
    EXPECT_EQ(Account()->Level(), 3);
    EXPECT_EQ(
        TakeEvents(),
        "RemoveCardsToCardMgr(list of Protocol.CardLibrarySimple.CardSimple) RemoveItemToBag(Protocol.PrizeInfoSimple) "
        "PropertyChanged() PropertyChanged() PropertyChanged() "
        "PropertyChanged() OnUpdateRes()");
    // Three grants and one spending, with cards before items in each.
    EXPECT_EQ(Lua<std::string>("return handed"),
              "AddCardsToCardMgr:userdata AddItemToBag:userdata AddCardsToCardMgr:userdata AddItemToBag:userdata "
              "AddCardsToCardMgr:userdata AddItemToBag:userdata RemoveCardsToCardMgr:userdata "
              "RemoveItemToBag:userdata ");
}

TEST_F(AccountTest, StartAndStopAreRefused) {
    // The account is ready without these calls, and calling either one is logged as an error.
    Account()->Init();
    EXPECT_TRUE(TakeError("QVGameAccountMgr needs no start-up step"));
    Account()->UnInit();
    EXPECT_TRUE(TakeError("QVGameAccountMgr needs no shut-down step"));
}

}  // namespace
}  // namespace QVClient
