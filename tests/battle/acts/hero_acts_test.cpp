/*
 * Steps hero changes, hero creation, a hero's cast move and slow motion through their frames, and
 * checks the events, timing and errors they leave behind. Heroes are resolved from a type id
 * through the unit table to a builder path, and from there to an asset in a bundle made up for the
 * tests. A hero change is played from an action in the fixture's list, while the other acts are
 * started directly through BattleAPI. Creation is judged by the event it sends, since the hero
 * slots are switched off.
 */
#include "act_fixture.h"
#include "battle/acts/main/battle_main_change_hero.h"
#include "battle/hud/battle_api.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/slot_events.h"
#include "support/game/bundle_data.h"

namespace QVClient::Battle {
namespace {

using Tag = ActionSeqBuilder::E_SEQTAG;

// An otherwise empty sequence, of which only the length in seconds matters to the tests.
Ref<ActionSequence> Sequence(float length) {
    Ref<ActionSequence> sequence = Make<ActionSequence>();
    sequence->SetName("test.sequence");
    sequence->MaxLength = length;
    return sequence;
}

class HeroActsTest : public ActFixture {
protected:
    /// Hero 12's builder has a model, 13's has none, and 14's path holds no hero builder.
    HeroActsTest()
        : ActFixture("0.5", {{"Heroes", R"({ ID = 12, BattleShowIndex = 900 }, { ID = 13, BattleShowIndex = 901 },
                                           { ID = 14, BattleShowIndex = 902 })"},
                             {"BattleUnit", R"({ ID = 900, BuilderPath = "Hero/Moorwarden" },
                                               { ID = 901, BuilderPath = "Hero/Faceless" },
                                               { ID = 902, BuilderPath = "Hero/Wrong" })"}}) {}

    // The bundles supply an asset for each path in the table above. Hero/Wrong does load, but as a
    // UIEffectBuilder, so it fails on its type and not for being absent.
    void SetUp() override {
        ActFixture::SetUp();
        testing_support::UseBundles(
            {{"hero.dat",
              {{"Hero/Moorwarden", "hero/Moorwarden.asset.json",
                R"({"$version": 1, "$type": "HeroBuilder", "ModelAssetPath": "Hero/Model"})"},
               {"Hero/Faceless", "hero/Faceless.asset.json", R"({"$version": 1, "$type": "HeroBuilder"})"},
               {"Hero/Wrong", "hero/Wrong.asset.json", R"({"$version": 1, "$type": "UIEffectBuilder"})"},
               {"Hero/Model", "hero/Model.template.json", R"({"components": {"Transform": {}}})"}}}});
        for (int32_t side : {1, 2}) {
            // Both sides begin with hero 12, so a change to 13 can be told from the starting
            // state.
            Player(side)->SelectHero(12);
            // The hero slots stay deaf, so that what the hero creation asks of them is all there is to see.
            BattlePosPointer hero(side, 100);
            Board()->GetSlot(hero)->battlePosScope->SetEnable(false);
        }
    }

    static Ref<BattlePlayerData> Player(int32_t side) {
        return BattleDataManager::Ins()->GetBattlePlayerDataByCamp(side);
    }
    // The 17 of 30 health is deliberately below the maximum: a side that still reads 30 has not
    // been changed yet.
    static BattleActionHero Record(int32_t netSide, int32_t heroId) {
        BattleActionHero hero;
        hero.SetHeroSide(netSide);
        hero.heroID = heroId;
        hero.curHP = 17;
        hero.maxHP = 30;
        return hero;
    }
    template <class T>
    RoutineHandle PlayAt(const Ref<ClientAction>& action) {
        // The play index is set one past the action before it starts, so the action at index 0
        // plays with the list at 1.
        list->SetCurPlayIndex(action->Index + 1);
        return BattleAPI::PlayFiber<T>(action, list, false)->CurrentHandler();
    }
};

TEST_F(HeroActsTest, AHeroChangeWithoutHeroesOnlyPauses) {
    const RoutineHandle act = PlayAt<BattleMainChangeHero>(Add(AttackType::ChangeHero));
    const float started = TimingMgr::Ins()->BattleTime();
    FramesUntilDone(act);
    // Even with no hero to rebuild, the act lasts 0.7 seconds, give or take two frames.
    EXPECT_NEAR(TimingMgr::Ins()->BattleTime() - started, 0.7f, 2 * kStep);
    EXPECT_EQ(Heard(), "");
}

TEST_F(HeroActsTest, AHeroChangeRebuildsEachSidesHeroInTurnAndRefreshesItsSkillCard) {
    const auto created = Hear<EventBattleCreateMainEntity>();
    const Ref<ClientAction> action = Add(AttackType::ChangeHero);
    action->AddBattleActionHero(Record(1, 13));
    action->AddBattleActionHero(Record(2, 12));
    const RoutineHandle act = PlayAt<BattleMainChangeHero>(action);
    // No frame has run yet, so the first side's record is applied within the starting call itself.
    EXPECT_EQ(Player(1)->HP(), 17);
    EXPECT_EQ(Player(1)->HeroTypeID(), 13);
    EXPECT_EQ(Player(2)->HP(), 30) << "the second side waits for the first one's hero";
    float rebuilt = 0;
    // Steps until both creations are heard, keeping the battle time of the last frame. The loop
    // also ends with the act, so a missing event fails the next check and does not hang the test.
    while (act.IsRunning() && created->size() < 2) {
        Frames();
        rebuilt = TimingMgr::Ins()->BattleTime();
    }
    ASSERT_EQ(created->size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const EventBattleCreateMainEntity& evt = created->at(i);
        EXPECT_TRUE(evt.posPointer.IsEqualTo(BattlePosPointer(static_cast<int32_t>(i) + 1, 100)));
        EXPECT_TRUE(evt.entityBuidler);
        EXPECT_FALSE(evt.sceneNode);
        EXPECT_TRUE(evt.LoadedVisible && evt.ReplaceModel && !evt.IsEmptyModel);
        EXPECT_EQ(evt.legacyDataModel, Player(static_cast<int32_t>(i) + 1)->GetSummoner());
    }
    EXPECT_TRUE(TakeError("没有找到模型，路径 = Hero/Faceless")) << "a hero without a model is still made";
    FramesUntilDone(act, 120);
    // The closing pause is measured from the second hero's creation, not from the start of the
    // act.
    EXPECT_NEAR(TimingMgr::Ins()->BattleTime() - rebuilt, 0.7f, 3 * kStep);
    // Searched for and not compared whole, because other messages may stand around the two
    // refreshes.
    const std::string heard = Heard();
    EXPECT_NE(heard.find("RefreshHeroSkillCard(1"), std::string::npos) << heard;
    EXPECT_NE(heard.find("RefreshHeroSkillCard(2"), std::string::npos) << heard;
}

TEST_F(HeroActsTest, AHeroWhosePathHoldsNoHeroBuilderIsNotMade) {
    const auto created = Hear<EventBattleCreateMainEntity>();
    // Replaces the hero 12 chosen in SetUp.
    Player(1)->SelectHero(14);
    FramesUntilDone(BattleAPI::StartCreateHero(1, false), 60);
    EXPECT_TRUE(TakeError("获取Builder路径失败 = Hero/Wrong HeroTypeId: 14"));
    EXPECT_TRUE(created->empty());
}

TEST_F(HeroActsTest, AHeroCastMovePlaysItsTagAndReturnsToIdle) {
    Ref<FanBuilder> builder = Make<FanBuilder>();
    builder->SeqDefine[Tag::CAST] = Sequence(0.5f);
    builder->SeqDefine[Tag::IDLE] = Sequence(1);
    const Ref<Entity> hero = Stand(BattlePosPointer(1, 100), builder);
    BattleAPI::StartHeroCastAction(hero, Tag::CAST, 1);
    Frames(2);
    EXPECT_EQ(hero->CurPlayingSeqTag(), Tag::CAST);
    // The limit of 120 frames keeps a move that never ends from hanging the test.
    int frames = 0;
    while (hero->CurPlayingSeqTag() == Tag::CAST && frames++ < 120) Frames();
    EXPECT_EQ(hero->CurPlayingSeqTag(), Tag::IDLE);
    // Rules out a fall back to idle right after the start, which the tag check alone would accept.
    EXPECT_GT(frames, 20);
}

TEST_F(HeroActsTest, SlowMotionRunsForItsRealTimeThenLeavesTheDefaultSpeed) {
    // A speed other than the default, so the end of the test can show that 1.8 is not what comes
    // back: the speed is left at 1.5.
    BattleDataManager::Ins()->SetGameSpeed(1.8f);
    const RoutineHandle slow = BattleAPI::StartSlowMotion(1);
    Frames(2);
    EXPECT_FLOAT_EQ(ActionSequenceService::GlobalPlaySpeed(), 0.1f);
    const int frames = FramesUntilDone(slow, 200);
    // Counts stepped frames against the one second asked for. Were that second measured at the
    // slowed speed of 0.1, it would take about ten.
    EXPECT_NEAR(frames * kStep, 1, 0.15f) << "real time, not ten times as long";
    EXPECT_FLOAT_EQ(ActionSequenceService::GlobalPlaySpeed(), 1.5f);
}

}  // namespace
}  // namespace QVClient::Battle
