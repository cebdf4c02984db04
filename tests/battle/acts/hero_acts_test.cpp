#include "act_fixture.h"
#include "battle/acts/battle_main_change_hero.h"
#include "battle/hud/battle_api.h"
#include "battle/model/battle_player_data.h"
#include "battle/scene/misc_builders.h"

namespace QVClient::Battle {
namespace {

using Tag = ActionSeqBuilder::E_SEQTAG;

Ref<ActionSequence> Sequence(float length) {
    Ref<ActionSequence> sequence = Make<ActionSequence>();
    sequence->SetName("test.sequence");
    sequence->MaxLength = length;
    return sequence;
}

class HeroActsTest : public ActFixture {
protected:
    template <class T>
    RoutineHandle PlayAt(const Ref<ClientAction>& action) {
        list->SetCurPlayIndex(action->Index + 1);
        return BattleCoActBase::PlayFiber<T>(action, list, false)->CurrentHandler();
    }
};

TEST_F(HeroActsTest, AHeroChangeWithoutHeroesOnlyPauses) {
    const RoutineHandle act = PlayAt<BattleMainChangeHero>(Add(AttackType::ChangeHero));
    const float started = TimingMgr::Ins()->BattleTime();
    FramesUntilDone(act);
    EXPECT_NEAR(TimingMgr::Ins()->BattleTime() - started, 0.7f, 2 * kStep);
    EXPECT_EQ(Heard(), "");
}

TEST_F(HeroActsTest, AHeroChangeAppliesTheHeroRebuildsItAndRefreshesItsSkillCard) {
    const Ref<BattlePlayerData> player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(1);
    ASSERT_TRUE(player);
    player->SelectHero(1);
    const Ref<ClientAction> action = Add(AttackType::ChangeHero);
    BattleActionHero hero;
    hero.SetHeroSide(1);
    hero.curHP = 17;
    hero.maxHP = 30;
    action->AddBattleActionHero(hero);
    const RoutineHandle act = PlayAt<BattleMainChangeHero>(action);
    EXPECT_EQ(player->HP(), 17);
    FramesUntilDone(act, 120);
    EXPECT_NE(Heard().find("RefreshHeroSkillCard"), std::string::npos);
}

TEST_F(HeroActsTest, AHeroCastMovePlaysItsTagAndReturnsToIdle) {
    Ref<FanBuilder> builder = Make<FanBuilder>();
    builder->SeqDefine[Tag::CAST] = Sequence(0.5f);
    builder->SeqDefine[Tag::IDLE] = Sequence(1);
    const Ref<Entity> hero = Stand(BattlePosPointer(1, 100), builder);
    BattleAPI::StartHeroCastAction(hero, Tag::CAST, 1);
    Frames(2);
    EXPECT_EQ(hero->CurPlayingSeqTag(), Tag::CAST);
    int frames = 0;
    while (hero->CurPlayingSeqTag() == Tag::CAST && frames++ < 120) Frames();
    EXPECT_EQ(hero->CurPlayingSeqTag(), Tag::IDLE);
    EXPECT_GT(frames, 20);
}

TEST_F(HeroActsTest, SlowMotionRunsForItsRealTimeThenLeavesTheDefaultSpeed) {
    BattleDataManager::Ins()->SetGameSpeed(1.8f);
    const RoutineHandle slow = BattleAPI::StartSlowMotion(1);
    Frames(2);
    EXPECT_FLOAT_EQ(ActionSequenceService::GlobalPlaySpeed(), 0.1f);
    const int frames = FramesUntilDone(slow, 200);
    EXPECT_NEAR(frames * kStep, 1, 0.15f) << "real time, not ten times as long";
    EXPECT_FLOAT_EQ(ActionSequenceService::GlobalPlaySpeed(), 1.5f);
}

}  // namespace
}  // namespace QVClient::Battle
