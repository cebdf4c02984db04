// What the battle's start, card change, steps, end and GM-command messages tell the battle: the opponent's
// quick-battle wish, the confirmed swap, the step messages waiting under their round, who surrendered, and the players
// as a GM command left them.

#include "battle/flow/battle_flow_events.h"
#include "battle/flow/battle_net_msg_cache_manager.h"
#include "battle/flow/qv_action_list.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_battle_round.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/players/battle_player_data.h"
#include "events/qv_scope.h"
#include "login_fixture.h"
#include "protocol/codec.h"
#include "protocol/records/battle_flow.h"
#include "protocol/records/game_master.h"
#include "protocol/records/heroes.h"

namespace ZR {
namespace {

using QVClient::Battle::BattleDataManager;

class BattleSurrenderTest : public LoginFixture {
protected:
    BattleSurrenderTest() {
        transport->OnStart();
        BattleDataManager::Ins()->CreateSyncAgent(BattleDataManager::E_PROTOSYNCTYPE::SERVER);
        auto start = Make<Protocol::BattleStartResponse>();
        start->side = 2;
        start->enemyQuickBattle = true;
        Receive(25002, 0, Protocol::Codec::EncodeWithDefaults(*start));
    }

    static Ref<QVClient::Battle::BattlePlayerData> Camp(int32_t camp) {
        return BattleDataManager::Ins()->GetBattlePlayerDataByCamp(camp);
    }
};

TEST_F(BattleSurrenderTest, TheOpponentsQuickBattleWishComesWithTheStart) {
    EXPECT_TRUE(Camp(2)->IsQuickBattleOn());
    EXPECT_FALSE(Camp(1)->IsQuickBattleOn());
}

TEST_F(BattleSurrenderTest, TheSideInTheQuitBitsIsMarkedAsSurrendered) {
    int cameras = 0;
    const Ref<QVClient::Scope::QVScope> scope = QVClient::Scope::QVScope::Create("globe.test.surrender");
    scope->Listen<QVClient::Battle::EventTryPlayHeroDeadCamera>([&](auto&) { ++cameras; });
    auto end = Make<Protocol::BattleEndResponse>();
    end->quit = 1;  // server side 1: the opponent, as this client plays side 2
    Receive(25008, 1, Protocol::Codec::EncodeWithDefaults(*end));
    EXPECT_TRUE(Camp(2)->IsSurrender());
    EXPECT_FALSE(Camp(1)->IsSurrender());
    EXPECT_TRUE(Camp(2)->CheckIsDead());
    EXPECT_EQ(cameras, 1);
    EXPECT_EQ(TimesLogged("Battle end of surrender!! Side: 2"), 1);
    QVClient::Scope::QVScope::Clear("globe.test.surrender");
}

TEST_F(BattleSurrenderTest, AGMReplySynchronisesOnlyTheBattlesPlayers) {
    auto reply = Make<Protocol::GiveMeFiveResponse>();
    reply->result = true;
    reply->cmd = "sethp";
    for (const auto& [side, hp] : {std::pair{2, 17}, std::pair{1, 23}}) {
        auto battler = Make<Protocol::BattlerSimple>();
        battler->heroInfo = Make<Protocol::HeroInfo>();
        battler->heroInfo->side = side;
        battler->heroInfo->curHP = hp;
        battler->heroInfo->maxHP = 30;
        reply->battlers->push_back(battler);
    }
    // The rest of the player's state rides along and is the scripts' affair, not the host's.
    reply->prizeInfo = Make<Protocol::PrizeInfoSimple>();
    reply->playerInfo = Make<Protocol::PlayerInfoSimple>();
    reply->heroInfo = Make<Protocol::HeroLibrarySimple>();
    Receive(29001, 1, Protocol::Codec::EncodeWithDefaults(*reply));
    // No battle scene runs here, so laying the formations out again finds no battle scheduler.
    EXPECT_TRUE(TakeError("There is no battle scheduler outside a battle"));
    EXPECT_EQ(Camp(1)->HP(), 17);
    EXPECT_EQ(Camp(2)->HP(), 23);
    EXPECT_FALSE(Camp(1)->IsSurrender());
    EXPECT_TRUE(Camp(2)->IsQuickBattleOn());
}

TEST_F(BattleSurrenderTest, TheCardChangeReplyConfirmsTheSwapAndTheStepMessagesWaitUnderTheirRound) {
    using QVClient::Battle::BattleNetMsgCacheManager;
    auto swapped = Make<Protocol::ChangeCardResponse>();
    swapped->selectedCards->assign({4, 9});
    Receive(25004, 1, Protocol::Codec::EncodeWithDefaults(*swapped));
    const auto start = BattleDataManager::Ins()->BattleData()->StartRound();
    ASSERT_TRUE(start);
    EXPECT_TRUE(start->SwapLocalConfirm());
    EXPECT_TRUE(start->ActActionList->IsServerValid());

    const Ref<BattleNetMsgCacheManager> cache = BattleNetMsgCacheManager::Ins();
    cache->InitOnBattleStart();
    auto deployment = Make<Protocol::DeploymentStartResponse>();
    deployment->waitingTime = 70'000'000;
    Receive(25010, 2, Protocol::Codec::EncodeWithDefaults(Protocol::DealStepResponse{}));
    Receive(25005, 3, Protocol::Codec::EncodeWithDefaults(*deployment));
    Receive(25007, 4, Protocol::Codec::EncodeWithDefaults(Protocol::FightStartResponse{}));
    Receive(25011, 5, Protocol::Codec::EncodeWithDefaults(Protocol::FightStepResponse{}));
    EXPECT_EQ(cache->embatttleTimeout, 70'000'000);
    // The first deal opens round 1, whose deployment it shares; the fight start opens round 2 for its steps.
    struct Case {
        int32_t id, round;
    };
    for (const Case& c : {Case{25010, 1}, Case{25005, 1}, Case{25007, 2}, Case{25011, 2}}) {
        SCOPED_TRACE(c.id);
        Ref<QVClient::Battle::BattleNetMsgCacheData> data;
        ASSERT_TRUE(cache->TryGetCacheData(c.id, c.round, data));
        EXPECT_TRUE(data->msgData);
        EXPECT_FALSE(cache->TryGetCacheData(c.id, c.round + 1, data));
    }
    EXPECT_TRUE(cache->IsProcessingFightMsg());
    cache->UnInitOnBattleEnd();
}

}  // namespace
}  // namespace ZR
