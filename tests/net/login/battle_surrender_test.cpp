// What the battle's start, end and GM-command messages tell the players' records: the opponent's quick-battle wish,
// who surrendered, and the players as a GM command left them.

#include "battle/flow/battle_flow_events.h"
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

}  // namespace
}  // namespace ZR
