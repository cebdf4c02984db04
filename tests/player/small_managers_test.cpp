// The shop's purchase counter, the operation statistics that the scripts keep, and the fixed face of the friends.

#include <gmock/gmock.h>

#include "player/bag_item.h"
#include "player/qv_friend_mgr.h"
#include "player/qv_game_op_statistics_mgr.h"
#include "player/qv_game_shop_mgr.h"
#include "player_fixture.h"
#include "protocol/records/settings.h"
#include "support/game/table_data.h"

namespace QVClient {
namespace {

class SmallManagersTest : public PlayerFixture {
protected:
    SmallManagersTest() {
        // The tables hold one card bag, 3, and a purchase limit of 5. The tests below count
        // against these two numbers.
        Start({{"ShopCardBag", "{ ID = 3 }"}, {"GlobalDefines", R"({ Key = "ShopCurrencyBuyLimit", Value = "5" })"}});
    }
};

TEST_F(SmallManagersTest, OneCounterLimitsEveryCardBag) {
    const Ref<QVGameShopMgr> shop = QVGameShopMgr::Ins();
    shop->SetBuyCount(4);
    EXPECT_TRUE(shop->CheckCanBuy(3));
    // Bag 8 has no row in the table, so it is refused even while the counter, 4, is below the
    // limit of 5.
    EXPECT_FALSE(shop->CheckCanBuy(8));
    shop->AddBuyCount(1);
    // The counter is now 5, and reaching the limit already blocks. The step back to 4 shows that a
    // negative amount is accepted.
    EXPECT_FALSE(shop->CheckCanBuy(3));
    shop->AddBuyCount(-1);
    EXPECT_EQ(shop->GetBuyCount(), 4);
    EXPECT_EQ(shop->GetValidCardBags(), shop->GetValidCardBags());
    EXPECT_TRUE(shop->GetValidHeroes()->empty());
    EXPECT_THROW(shop->Init(), engine::Error);
}

TEST_F(SmallManagersTest, WithoutALimitNothingCanBeBought) {
    // Installs the card bag again without the limit's row, so bag 3 exists and still cannot be
    // bought.
    testing_support::InstallTables({{"ShopCardBag", "{ ID = 3 }"}});
    testing_support::LoadTables();
    EXPECT_FALSE(QVGameShopMgr::Ins()->CheckCanBuy(3));
    TakeErrors();
}

TEST_F(SmallManagersTest, StatisticsBecomeTheScriptsEvents) {
    const Ref<QVGameOpStatisticsMgr> statistics = QVGameOpStatisticsMgr::Ins();
    statistics->AddOperationCountOnce(Protocol::EClickType::BP);
    statistics->AddGirlOperationCountOnce(12);
    statistics->ResetAllCount();
    // The events come out in the order of the calls, with the click type sent as its number, 1.
    EXPECT_EQ(Heard(), "RecOperation(1,0,0,0) RecGirlOperation(12,0,0,0) ResetOperation");
}

TEST_F(SmallManagersTest, FriendsAreFixedAndABagItemIsARecord) {
    const Ref<QVFriendMgr> friends = QVFriendMgr::Ins();
    EXPECT_EQ(friends->GetFriendCount(), 10);
    EXPECT_EQ(friends->GetApplyCount(), 10);
    friends->ApplyFriend(1);
    friends->ChatWithFriend(1, "hello");
    friends->Init();
    friends->UnInit();
    EXPECT_TRUE(TakeError("好友数据初始化"));
    EXPECT_TRUE(TakeError("好友数据清除"));
    // updateTime is given a value beyond 32 bits, and the script must still reach its return.
    EXPECT_EQ(
        Lua<int32_t>("local item = QVClient.BagItem() item.count = 3 item.updateTime = 1 << 40 return item.count"), 3);
}

}  // namespace
}  // namespace QVClient
