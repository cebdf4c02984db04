/*
 * Drives the summon sub-procedure frame by frame and judges it by its traces: the lines the
 * fixture collects as Told, the entities on the board and the logged errors. Most tests start it
 * directly with a skill id and a hand-built hit, and the id together with the card's location
 * decides between throwing the card into the hand, putting it on the board and merely lighting the
 * slot. The last test reaches the same procedure through a whole action walk instead. Hits come
 * from a pool, so a test that keeps its hit gives it back at the end.
 */
#include <gmock/gmock.h>

#include "battle/acts/main/battle_main_skill_cast.h"
#include "battle/acts/sub/battle_sub_summon.h"
#include "battle/hud/battle_api.h"
#include "put_card_fixture.h"

namespace QVClient::Battle {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Skill 30 summons to the board and plays a hand card's effect on either side; skill 31 summons into the hand;
// skill 32 has a buff row but no skill row, and skill 33 neither.
class SummonTest : public PutCardFixture {
protected:
    // Row 30 names different builders for the own side and the opponent, so the path in the logged
    // error tells which of the two was chosen.
    SummonTest()
        : PutCardFixture(
              {{"Skills", "{ ID = 30 }, { ID = 31 }"},
               {"Buffers", R"({ ID = 30, ActiveEffect = "SpecialSummon", MyUIInteractionBuilder = { "UI/Own" },
                                          OpponentUIInteractionBuilder = { "UI/Opponent" } },
                                        { ID = 31, ActiveEffect = "SummonHand" }, { ID = 32 })"}}) {}

    // The hit belongs to the caller, who returns it to the pool unless it is handed on to an
    // action's hit list. The default location means the card still lies in its place; the hand
    // test passes another value to get the throw.
    static Ref<BattleActionHit> Hit(
        BattlePosPointer at, int32_t uid, int32_t cid,
        Protocol::LocationStatus location = Protocol::LocationStatus::DEFAULT_LOCATION_STATUS) {
        const Ref<BattleActionHit> hit = MemObjPool<BattleActionHit>::GetObj();
        hit->fieldPointer = at;
        BattleActionCard card(uid, cid, 1, true, nullptr);
        card.locationStatus = location;
        hit->card = card;
        return hit;
    }
};

TEST_F(SummonTest, ASummonIntoTheHandFromElsewhereIsThrownThereAndTouchesNoBoard) {
    const BattlePosPointer at(1, 2);
    // This unit is the witness: a summon that went to the board would make it leave, as the next
    // test shows.
    StandWith(at, Card(kUnit, 40, true));
    // The hand throw's own work is the hand sub-procedures'; here it only has to be chosen.
    const Ref<BattleActionHit> hit = Hit(at, 50, kSpell, static_cast<Protocol::LocationStatus>(1));
    FramesUntilDone(BattleAPI::StartSubSummonCo(3, 0, 31, nullptr, hit));
    EXPECT_THAT(Told(), IsEmpty());
    // GetEntity takes its pointer by non-const reference, hence the cast on the const position.
    EXPECT_TRUE(Board()->GetEntity(const_cast<BattlePosPointer&>(at)));
    hit->ReturnToPool();
}

TEST_F(SummonTest, ASummonIntoTheHandStillLyingInItsPlaceIsPutOnTheBoard) {
    const BattlePosPointer at(1, 2);
    StandWith(at, Card(kUnit, 40, true));
    const Ref<BattleActionHit> hit = Hit(at, 51, kGiantSpell);
    // Same skill 31 as in the test above; only the card's default location turns the hand summon
    // into a board summon.
    FramesUntilDone(BattleAPI::StartSubSummonCo(3, 0, 31, nullptr, hit));
    // The unit standing there leaves; the summoned card is put hidden; the slot lights up.
    const std::vector<std::string> told = Told();
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.front(), "koupaiDisappear2");
    EXPECT_THAT(told, testing::Contains("create2 visible=False builder=False"));
    EXPECT_EQ(told.back(), "light");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("can not find entity")));
    hit->ReturnToPool();
}

TEST_F(SummonTest, WithoutASkillRowTheUnitStandingThereTakesTheEffectAndItsCall) {
    const BattlePosPointer at(2, 1);
    const Ref<Entity> unit = StandWith(at, Card(kUnit, 40, true));
    // Hidden first, so that being visible at the end proves the summon showed the unit again.
    unit->SetVisible(false);
    const Ref<Entity> efx = EntityManager::Ins()->CreateEntity(Make<ActionSeqBuilder>(), SceneObject::Create("Efx"));
    const Ref<BattleActionHit> hit = Hit(at, 52, kSpell);
    hit->abilitie = MemObjPool<BattleActionAbilities>::GetObj();
    const auto played = Hear<ActionSeqPlayEvent>();
    FramesUntilDone(BattleAPI::StartSubSummonCo(4, 1, 32, efx, hit), 1200);
    const std::vector<std::string> told = Told();
    // Stops the test here on a shorter list, since the next line builds a range from the first two
    // entries. Later entries are left unchecked.
    ASSERT_GE(told.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(told.begin(), told.begin() + 2), (std::vector<std::string>{"light", "buffs"}));
    EXPECT_TRUE(unit->Visible());
    EXPECT_EQ(efx->TargetId(), unit->EntityId());
    EXPECT_EQ(efx->BattleIndex(), 1);
    hit->ReturnToPool();
}

TEST_F(SummonTest, WithoutAnyRowOnlyTheSlotLightsAndNoHandCardPlays) {
    const BattlePosPointer at(1, 4);
    const Ref<BattleActionHit> hit = Hit(at, 53, kSpell);
    FramesUntilDone(BattleAPI::StartSubSummonCo(5, 0, 33, nullptr, hit));
    EXPECT_EQ(Told(), (std::vector<std::string>{"light"}));
    // A summon without its hit is bad data: said, and nothing is done.
    FramesUntilDone(BattleAPI::StartSubSummonCo(5, 1, 30, nullptr, nullptr));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("summons without a hit")));
    hit->ReturnToPool();
}

TEST_F(SummonTest, AnOwnSummonWhoseCardIsNotInTheFanPlaysTheEffectFromACardMadeForIt) {
    const BattlePosPointer at(1, 0);
    const Ref<BattleActionHit> hit = Hit(at, 54, kSpell);
    // The interaction itself is the UI-interaction sub-procedure's work.
    FramesUntilDone(BattleAPI::StartSubSummonCo(6, 0, 30, nullptr, hit));
    // The card is created at slot 0, the index of the target (1, 0), before the slot lights up.
    EXPECT_EQ(Told(), (std::vector<std::string>{"create0 visible=False builder=False", "light"}));
    // The interaction is given the own builder, which this test's content lacks.
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("can not find entity"), HasSubstr("builder can not find path=UI/Own")));
    hit->ReturnToPool();
}

TEST_F(SummonTest, ASkillsSummonHitPlaysTheSummonUnderItsActionAndHitIndexBeforeTheWalkGoesOn) {
    StandWith(BattlePosPointer(1, 1), Card(kUnit, 40, true));
    const Ref<ClientAction> action = Add(AttackType::Skill, {BattlePosPointer(1, 1), BattlePosPointer(1, 4)});
    // Skill 33 has no rows, while the hit's buffer 30 has one. The expected result is the lone
    // "light" that skill 33 gives when started directly, without the "create" line of skill 30.
    action->SkillId = 33;
    const Ref<BattleActionHit> hit = Hit(BattlePosPointer(1, 4), 53, kSpell);
    hit->bufferId = 30;
    hit->attackerPointer = BattlePosPointer(1, 1);
    action->HitInfos()->push_back(hit);
    const RoutineHandle walk = Walk();
    bool summoning = false;
    // Stepped by hand because the summon's scope can only be seen while it exists, so it is looked
    // up after every frame and remembered once found. The cap of 600 frames turns a walk that
    // hangs into a failure at the check below.
    for (int frame = 0; frame < 600 && walk.IsRunning(); ++frame) {
        Frames();
        summoning = summoning || Scope::QVScope::Find("globe.battle.SubSummon0_0");
    }
    EXPECT_FALSE(walk.IsRunning());
    EXPECT_TRUE(summoning);
    EXPECT_EQ(Told(), (std::vector<std::string>{"light"})) << "the summon, which lights the slot";
    EXPECT_TRUE(TakeError("HugeExitSkillID")) << "which these tables do not set";
}

}  // namespace
}  // namespace QVClient::Battle
