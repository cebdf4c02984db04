/*
 * Starts puts through BattleAPI, pumps frames until their routines end, and compares the logged
 * events and the reported errors with what each kind of put should cause. The puts covered are the
 * plain one, the one after an action, the special summon and the change of card; two after-put
 * steps are also run alone. Since the default cards bring no model, many tests first stand a unit
 * on the slot, so that the steps after the creation find an entity there. Two derived fixtures add
 * bundles, one with a model builder and one with a global builder.
 */
#include <gmock/gmock.h>

#include "battle/acts/sub/battle_sub_put_card.h"
#include "battle/hud/battle_api.h"
#include "put_card_fixture.h"
#include "support/game/bundle_data.h"

namespace QVClient::Battle {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class PutCardTest : public PutCardFixture {
protected:
    /// Runs an after-put step on its own, as the put does once the entity exists.
    template <class Sub>
    void AfterPut(typename Sub::Param param) {
        // The step comes from a pool and goes back only after its fiber has been pumped to the
        // end, because the fiber still works on that object.
        const Ref<Sub> sub = MemObjPool<Sub>::GetObj();
        FramesUntilDone(TimingMgr::RunBattleFiber(sub->CallBackAfterPut(std::move(param), Board())));
        sub->ReturnToPool();
    }
};

TEST_F(PutCardTest, TheFaceDownCardGoesBeforeOrAfterTheModelAsAsked) {
    const BattlePosPointer at(1, 2);
    struct Case {
        bool born;
        bool kouPaiFirst;
        std::vector<std::string> told;
    };
    // Being born outweighs the order flag: the third case also asks for face-down first, yet it
    // logs no koupaiPut and is created visible. Only the two unborn cases swap the koupaiPut and
    // gilding pair with the create.
    for (const Case& c : {
             Case{false, true, {"koupaiPut2 hero=False", "gilding3", "create2 visible=False builder=False", "select"}},
             Case{false, false, {"create2 visible=False builder=False", "koupaiPut2 hero=False", "gilding3", "select"}},
             Case{true, true, {"create2 visible=True builder=False", "koupaiAppear2", "light", "hud41", "select"}},
         }) {
        SCOPED_TRACE(Format("born {0}, face-down first {1}", c.born, c.kouPaiFirst));
        // Card 40 only provides an entity for the follow-up steps; the card being put is 41, hence
        // hud41.
        StandWith(at, Card(kUnit, 40, true));
        const RoutineHandle put =
            BattleAPI::StartPutCardToFormation(at, Card(kSpell, 41, c.born), c.born, c.kouPaiFirst);
        const int frames = FramesUntilDone(put);
        EXPECT_EQ(Told(), c.told);
        // Only a face-down card put first is given its moment before the load.
        if (c.kouPaiFirst && !c.born) {
            EXPECT_GE(frames, 30);
        } else {
            EXPECT_LE(frames, 5);
        }
        // The slot is emptied for the next case, and whatever the removal logs is thrown away so
        // that it cannot show up in that case's list.
        BattleUtils::RemoveFromBattleField(at);
        Frames();
        Told();
    }
}

TEST_F(PutCardTest, TheFaceDownMomentEndsWithAnySequenceThatEnds) {
    StandWith(BattlePosPointer(1, 0), Card(kUnit, 40, true));
    const RoutineHandle put =
        BattleAPI::StartPutCardToFormation(BattlePosPointer(1, 0), Card(kSpell, 41, false), false, true);
    // Three frames leave the put inside its face-down moment, which otherwise lasts the put at
    // least 30 frames. The exit event carries an id that this test gave to no sequence, and the
    // put still ends within six more frames.
    Frames(3);
    ActionSeqPlayEvent end;
    end.InsId = 77;
    end.state = E_DURATIONSTATE::EXIT;
    Scope::GameEventService::Fire(end);
    EXPECT_LE(FramesUntilDone(put), 6);
}

TEST_F(PutCardTest, AUnitWhoseModelCannotLoadIsNeitherCreatedNorFollowedUp) {
    const RoutineHandle put =
        BattleAPI::StartPutCardToFormation(BattlePosPointer(1, 1), Card(kUnit, 42, true), true, false);
    // Nothing stands on the slot and the unit's row names no builder path, so the error ends with
    // an empty path. Unlike a spell, which is created with builder=False, a unit stops before the
    // create event.
    FramesUntilDone(put);
    EXPECT_THAT(Told(), IsEmpty());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Load Battle Model Failed!! Path:  ")));
    // Without a card nothing is put at all.
    FramesUntilDone(BattleAPI::StartPutCardToFormation(BattlePosPointer(1, 1), nullptr, true, false));
    EXPECT_THAT(Told(), IsEmpty());
}

TEST_F(PutCardTest, ACardThatAppearsBornIsShownSelectedAndGivenItsAbilities) {
    const BattlePosPointer at(2, 4);
    const Ref<Entity> unit = StandWith(at, Card(kUnit, 40, true));
    // Hidden beforehand, so that the visibility checked at the end can only come from the put.
    unit->SetVisible(false);
    const Ref<BattleActionHit> hit = MemObjPool<BattleActionHit>::GetObj();
    hit->card = BattleActionCard(43, kGiantSpell, 1, true, nullptr);
    hit->abilitie = MemObjPool<BattleActionAbilities>::GetObj();
    const Ref<ZRCard> card = Card(kGiantSpell, 43, true);
    // The giant's own sequence is missing from the global builder: the step goes straight on.
    const RoutineHandle put = BattleAPI::StartPutCardAfterIns(at, card, hit, true);
    FramesUntilDone(put);
    const std::vector<std::string> told = Told();
    // The range below reads eight entries, so a shorter list has to stop the test here. Later
    // entries are left unchecked.
    ASSERT_GE(told.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(told.begin(), told.begin() + 8),
              (std::vector<std::string>{"create4 visible=True builder=False", "select", "koupaiAppear4", "light",
                                        "koupaiAppear4", "boss", "buffs", "hud43"}));
    EXPECT_TRUE(unit->Visible());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("GetGlobalActionSequence Failed!")));
    // The put was given this pooled hit, so it is returned only after the routine has been pumped
    // to its end.
    hit->ReturnToPool();
}

TEST_F(PutCardTest, ACardThatAppearsUnbornStaysFaceDown) {
    const BattlePosPointer at(2, 1);
    StandWith(at, Card(kUnit, 40, true));
    const Ref<BattleActionHit> hit = MemObjPool<BattleActionHit>::GetObj();
    hit->abilitie = MemObjPool<BattleActionAbilities>::GetObj();
    FramesUntilDone(BattleAPI::StartPutCardAfterIns(at, Card(kSpell, 44, false), hit, false));
    // The list ends with the gilding: no select, light or buff HUD follows for an unborn card,
    // although the hit carries abilities.
    EXPECT_EQ(Told(),
              (std::vector<std::string>{"create1 visible=False builder=False", "koupaiPut1 hero=False", "gilding3"}));
    hit->ReturnToPool();
}

TEST_F(PutCardTest, ACardWhosePresentationNoRowHoldsIsSaidAndTheBattleGoesOn) {
    const BattlePosPointer at(1, 3);
    FramesUntilDone(BattleAPI::StartPutCardToFormation(at, Card(kUnlistedSpell, 60, true), true, false));
    // The card turns up as no unit: the slot lights, and the missing row is named, then the model that it lacks.
    EXPECT_THAT(Told(), testing::Contains("light"));
    // ElementsAre wants exactly these errors in this order, so one more report would fail the
    // test. The first reads with show 2999 and card 12 filled in.
    EXPECT_THAT(TakeErrors(),
                ElementsAre(Format("GetBattleUnitDefine 获取表现数据失败 表现ID : {0} 卡牌ID: {1} 名称： Unlisted",
                                   kUnlistedShow, kUnlistedSpell),
                            "BattleUnit.BuilderPath Array_GetInt64 null pointer.", "can not find entity"));
    // The next card is put there as ever; this fixture's spells have no model either.
    FramesUntilDone(BattleAPI::StartPutCardToFormation(at, Card(kSpell, 61, true), true, false));
    EXPECT_THAT(Told(), testing::Contains("light"));
    EXPECT_THAT(TakeErrors(), ElementsAre("can not find entity"));
}

/// The unit card's battle unit names a model builder that loads.
class PutCardWithModelTest : public PutCardFixture {
protected:
    PutCardWithModelTest()
        : PutCardFixture(
              std::map<std::string, std::string>{{"BattleUnit", R"({ ID = 11, BuilderPath = "Unit/Bare" })"}}) {}
};

TEST_F(PutCardWithModelTest, AUnitWaitsForItsModelBuilderAndHandsItToItsSlot) {
    // The bundle has to be in place before the put starts, and its first name has to equal the
    // BuilderPath of the fixture's BattleUnit row, by which the builder is found.
    testing_support::UseBundles(
        {{"units", {{"Unit/Bare", "unit/bare.asset.json", R"({"$version": 1, "$type": "ModelUnitCardBuilder"})"}}}});
    const BattlePosPointer at(1, 1);
    FramesUntilDone(BattleAPI::StartPutCardToFormation(at, Card(kUnit, 42, true), true, false));
    const std::vector<std::string> told = Told();
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.front(), "create1 visible=True builder=True");
    // The builder names no model, so the slot makes no unit of it, and says so.
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("Quality Config Is Null"), HasSubstr("The battle model  is missing")));
}

/// With a global builder whose appear-by-giant sequence lasts a moment.
class PutCardByGiantTest : public PutCardTest {
protected:
    void SetUp() override {
        PutCardTest::SetUp();
        // The sequence has no load path of its own; SeqDefine refers to it by its asset file name,
        // so the two spellings have to agree.
        testing_support::UseBundles({{"giant.dat",
                                      {{"Card/GlobalBuilder/GlobalBuilder", "giant/GlobalBuilder.asset.json",
                                        R"({"$version": 1, "$type": "GlobalBuilder", "SeqDefine": {
                                              "GLOBAL_APPEAR_BY_HUGE": "giant/Moment.asset.json"}})"},
                                       {"", "giant/Moment.asset.json",
                                        R"({"$version": 1, "$type": "ActionSequence", "DefaultWrapMode": "Once",
                                            "MaxLength": 0.3, "SampleSpeedScale": 1, "seqEvents": []})"}}}});
        // Has to follow UseBundles, since the global builder asserted below comes from them.
        // Errors raised on the way are dropped so that they do not count against a test.
        BattleDataManager::Ins()->InitOnBattleStart();
        TakeErrors();
        ASSERT_TRUE(BattleDataManager::Ins()->globalBuilder());
    }
};

TEST_F(PutCardByGiantTest, ACardThatAppearsWithAGiantGivesItsAbilitiesAndBuffHUDOnlyOnceTheGiantsSequenceHasPlayed) {
    const BattlePosPointer at(2, 4);
    StandWith(at, Card(kUnit, 40, true));
    const Ref<BattleActionHit> hit = MemObjPool<BattleActionHit>::GetObj();
    hit->card = BattleActionCard(43, kSpell, 1, true, nullptr);
    hit->abilitie = MemObjPool<BattleActionAbilities>::GetObj();
    // The last argument asks for the giant's sequence; the card itself is an ordinary spell, so no
    // boss entry is expected.
    const RoutineHandle put = BattleAPI::StartPutCardAfterIns(at, Card(kSpell, 43, true), hit, true);
    Frames(4);
    // Four frames fall within the sequence's length of 0.3. If the put had already ended, the list
    // below would prove nothing about waiting.
    ASSERT_TRUE(put.IsRunning()) << "the sequence is still playing";
    EXPECT_EQ(Told(), (std::vector<std::string>{"create4 visible=True builder=False", "select", "koupaiAppear4",
                                                "light", "koupaiAppear4"}));
    FramesUntilDone(put);
    // The board, started for this battle, answers the abilities with its own select and buff HUD.
    const std::vector<std::string> after = Told();
    EXPECT_THAT(after, testing::Contains("buffs"));
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.back(), "hud43");
    hit->ReturnToPool();
}

TEST_F(PutCardTest, AfterPutStepsWithoutAnEntitySaySoAndEnd) {
    const BattlePosPointer at(1, 3);
    // No put ran before these steps and the slot is empty, so each reports one error and leaves
    // the board untold.
    AfterPut<BattleSubPutCard_Appear>({"globe.test.put", at, Card(kUnit, 45, true), nullptr, false});
    AfterPut<BattleSubPutCard_Summon>({"globe.test.put", at, Card(kUnit, 45, true)});
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("can not find entity"), HasSubstr("can not find entity")));
    EXPECT_THAT(Told(), IsEmpty());
}

TEST_F(PutCardTest, ASummonedCardIsCreatedHiddenAndOnlyAUnitWithoutHasteIdles) {
    const BattlePosPointer at(1, 0);
    StandWith(at, Card(kUnit, 40, true));
    const RoutineHandle put = BattleAPI::StartPutCardSpecialSummon(at, Card(kGiantSpell, 46, true));
    FramesUntilDone(put);
    // The card is born and still created hidden, unlike in a plain put. The boss entry comes with
    // the giant spell; the unit below logs none.
    EXPECT_EQ(Told(), (std::vector<std::string>{"create0 visible=False builder=False", "boss", "select"}));

    const Ref<ZRCard> unit = Card(kUnit, 47, true);
    // The step runs directly on the unit still standing there, because a real put of card 47 would
    // stop at its missing model. The idle buff is looked for at the end of the list, where the
    // step adds it.
    AfterPut<BattleSubPutCard_Summon>({"globe.test.put", at, unit});
    ASSERT_FALSE(unit->bufferList.empty());
    EXPECT_EQ(unit->bufferList.back().buffId, GlobalDataDefine::IDLE_SKILLBUFF_ID);
    EXPECT_EQ(Told(), (std::vector<std::string>{"hud47", "select"}));
}

TEST_F(PutCardTest, AChangedCardReplacesTheModelOfTheUnitStandingThere) {
    const BattlePosPointer at(1, 5);
    const Ref<Entity> unit = StandWith(at, Card(kUnit, 40, true));
    // The shared log does not write ReplaceModel, so the events themselves are collected here.
    const auto created = Hear<EventBattleCreateMainEntity>();
    FramesUntilDone(BattleAPI::StartPutCardChangeCard(at, Card(kSpell, 48, true), true));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("ModelUnitCardBuilder is null")));
    ASSERT_EQ(created->size(), 1u);
    EXPECT_TRUE(created->front().ReplaceModel);
    // The same entity still holds the slot: the change asks for a new model and does not put a new
    // unit there.
    EXPECT_EQ(Board()->GetEntity(const_cast<BattlePosPointer&>(at)), unit);
}

}  // namespace
}  // namespace QVClient::Battle
