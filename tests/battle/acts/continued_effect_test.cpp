/*
 * Plays the lasting effect of a buff on a unit from its launch to its stop, and judges it by the
 * events it fires and by the state of its run object. A run loads its builder over some frames,
 * shows a status tip, and then pulses the unit's material or loops a sequence, as the builder
 * says. Setting DestroyFlag asks it to stop; it then plays any end sequence, resets the material,
 * removes its effect entity and goes back to the pool, where PoolSeqID is 0. Tests that look at a
 * shown effect must first wait in UntilShown. Because units and runs are both pooled, the later
 * tests also check that a stop never touches whoever got the object next.
 */
#include <algorithm>
#include <cmath>

#include "act_fixture.h"
#include "battle/acts/sub/battle_sub_play_coutined_efx.h"
#include "battle/hud/battle_api.h"
#include "battle/hud/widgets/battle_hud_events.h"
#include "battle/scene/builders/effect_builders.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/hud_tip_events.h"
#include "battle/scene/render_events.h"
#include "battle/scene/sequences/sequence_events.h"
#include "battle/scene/slot_events.h"
#include "support/game/bundle_data.h"

namespace QVClient::Battle {
namespace {

// The curve climbs from 0 to 2 within 2 s. Played forwards and then back, one full pulse takes 4
// s.
constexpr auto kGlow = R"({"$version": 1, "$type": "ContinuedEffectBuilder", "buffMatMode": "MODE1",
    "buffIntensity": 0.5, "buffEffectCurve": [[0, 0], [2, 2]]})";
// Has neither a material mode nor sequences, so whatever it still fires comes from the run itself.
constexpr auto kPlain = R"({"$version": 1, "$type": "ContinuedEffectBuilder"})";
// A loop of a quarter second, and an end of half a second.
constexpr auto kLooping = R"({"$version": 1, "$type": "ContinuedEffectBuilder",
    "SeqDefine": {"PASSIVE_SPELL_LOOP": "fx/loop.asset.json", "PASSIVE_SPELL_END": "fx/end.asset.json"}})";
// Short enough to go round about four times in the 60 frames for which the test watches it.
constexpr auto kLoop = R"({"$version": 1, "$type": "ActionSequence", "MaxLength": 0.25, "DefaultWrapMode": "Loop"})";
// Half a second is about 30 frames, the wait that the test measures between the stop and the
// removal.
constexpr auto kEnd = R"({"$version": 1, "$type": "ActionSequence", "MaxLength": 0.5})";

class ContinuedEffectTest : public ActFixture {
protected:
    // The tables must be handed over at construction, since the base fixture has them before its
    // SetUp runs.
    explicit ContinuedEffectTest(std::map<std::string, std::string> moreTables = {})
        : ActFixture("0.5", std::move(moreTables)) {}

    void SetUp() override {
        ActFixture::SetUp();
        testing_support::UseBundles({{"buffs.dat",
                                      {{"Efx/Glow", "fx/Glow.asset.json", kGlow},
                                       {"Efx/Plain", "fx/Plain.asset.json", kPlain},
                                       {"Efx/Looping", "fx/Looping.asset.json", kLooping},
                                       {"", "fx/loop.asset.json", kLoop},
                                       {"", "fx/end.asset.json", kEnd}}}});
        unit = Stand({1, 0}, Make<FanBuilder>());
    }

    // The buff id 5 given here comes back as the last part of the run's scope name.
    Ref<BattleSubPlayCoutinedEfx> Start(const std::string& path) {
        return Cast<BattleSubPlayCoutinedEfx>(
            BattleAPI::StartPlayContinuedFx(path, unit->EntityId(), SkillBuff(5, ClientBuffType::Active)));
    }
    /// Frames until the unit's status tip is up, as many as the load takes.
    void UntilShown() {
        // The limit of 60 frames turns a load that never finishes into a failure instead of an
        // endless loop.
        for (int i = 0; i < 60 && tips->empty(); ++i) Frames();
        ASSERT_FALSE(tips->empty());
    }
    // Looked up anew at each call. Once the pool has handed the unit's object out again, this
    // gives the node of the new unit.
    int32_t UnitNode() const { return unit->EntityGo()->InstanceId(); }

    Ref<Entity> unit;
    // The listeners are field initialisers, so they are in place before SetUp and before any
    // effect starts.
    const std::shared_ptr<std::vector<EventHUDTipStatusShow>> tips = Hear<EventHUDTipStatusShow>();
    const std::shared_ptr<std::vector<EventSetBuffEffect>> glows = Hear<EventSetBuffEffect>();
    const std::shared_ptr<std::vector<BattleEventBattleHUDBuffShow>> buffsShown = Hear<BattleEventBattleHUDBuffShow>();
    const std::shared_ptr<std::vector<EventBattleRemoveMainEntity>> removed = Hear<EventBattleRemoveMainEntity>();
};

TEST_F(ContinuedEffectTest, TheEffectLoopsPulsingForwardsAndBackUntilItsStopThenEnds) {
    const Ref<BattleSubPlayCoutinedEfx> run = Start("Efx/Glow");
    EXPECT_EQ(run->BuilderPath(), "Efx/Glow") << "known from the launch on";
    EXPECT_EQ(run->ScopeName(), Format("globe.battle.BattleSubContinuedEfx.{0}_5", unit->EntityId()));
    UntilShown();
    EXPECT_EQ(tips->front().Type, EventHUDTipStatusShow::E_TYPE::ACTIVEINFO);
    ASSERT_FALSE(glows->empty());
    EXPECT_TRUE(glows->front().Active);
    EXPECT_EQ(glows->front().SceneNodeInsID, UnitNode());
    EXPECT_EQ(glows->front().effectType, ContinuedEffectBuilder::E_BUFFEFFECTMODE::MODE1);
    EXPECT_FLOAT_EQ(glows->front().buffIntensity, 0.5f);
    EXPECT_EQ(glows->front().buffPower, 0);

    // The power follows the curve up to 2 s and back down over the next 2 s, on the battle clock.
    const float start = TimingMgr::Ins()->BattleTime();
    // Must have the same keys as the curve in kGlow, or the comparison below means nothing.
    const engine::Curve curve = engine::Curve{{{0, 0}, {2, 2}}};
    // 300 frames are about 5 s: up, back down, and the first half of the next climb.
    for (int frame = 0; frame < 300; ++frame) {
        Frames();
        const float elapsed = TimingMgr::Ins()->BattleTime() - start;
        float t = std::fmod(elapsed, 2.f);
        // Odd stretches of 2 s run backwards. At 3.5 s the remainder is 1.5 and the stretch is 1,
        // so t becomes 0.5; at 4.5 s the stretch is 2 and t stays 0.5.
        if (static_cast<int>(elapsed / 2) % 2 == 1) t = 2 - t;
        // The start time was read only after the effect was seen, so the tolerance has to cover a
        // small lag.
        ASSERT_NEAR(glows->back().buffPower, curve.Evaluate(t), 0.05f) << elapsed;
    }

    // Cleared so that the single event counted below is the one that the stop causes.
    buffsShown->clear();
    run->DestroyFlag = true;
    Frames(3);
    EXPECT_EQ(run->PoolSeqID(), 0u);
    EXPECT_FALSE(glows->back().Active);
    EXPECT_EQ(glows->back().SceneNodeInsID, UnitNode());
    ASSERT_EQ(buffsShown->size(), 1u);
    EXPECT_EQ(buffsShown->front().entityID, unit->EntityId());
    ASSERT_EQ(removed->size(), 1u);
    EXPECT_FALSE(EntityManager::Ins()->GetEntity(removed->front().EntityId));
    EXPECT_EQ(run->BuilderPath(), "");
    // The return to the pool empties the path but leaves the flag set, so a set flag alone does
    // not say that a run is still stopping.
    EXPECT_TRUE(run->DestroyFlag);
    const size_t fired = glows->size();
    Frames(5);
    EXPECT_EQ(glows->size(), fired) << "the curve stopped with the effect";
}

TEST_F(ContinuedEffectTest, TheLoopGoesRoundUntilTheStopAndTheEffectGoesOnlyOnceItsEndHasPlayed) {
    const auto plays = Hear<ActionSeqPlayEvent>();
    const Ref<BattleSubPlayCoutinedEfx> run = Start("Efx/Looping");
    UntilShown();
    Frames(60);
    // A new round of the loop fires no further play event, so one event after several rounds is
    // right.
    ASSERT_EQ(plays->size(), 1u) << "the loop started once and goes round";
    EXPECT_EQ(plays->front().state, E_DURATIONSTATE::START);
    // The test gets no handle to the effect entity, so its id is taken from the event, and the
    // removal is matched against it later.
    const uint32_t efxId = plays->front().CasterEntityID;
    EXPECT_NE(efxId, unit->EntityId()) << "it plays on an effect entity of its own";
    const uint32_t loopId = plays->front().InsId;

    run->DestroyFlag = true;
    int frames = 0;
    for (; removed->empty() && frames < 120; ++frames) Frames();
    // The end lasts 0.5 s, which makes 30 frames; an effect removed at once would give a count
    // near 0.
    EXPECT_NEAR(frames, 30, 3) << "the end plays out first";
    ASSERT_EQ(removed->size(), 1u);
    EXPECT_EQ(removed->front().EntityId, efxId);
    EXPECT_TRUE(std::ranges::any_of(*plays, [loopId](const ActionSeqPlayEvent& evt) {
        return evt.InsId == loopId && evt.state == E_DURATIONSTATE::EXIT;
    })) << "the loop was stopped";
    EXPECT_TRUE(std::ranges::any_of(*plays, [loopId, efxId](const ActionSeqPlayEvent& evt) {
        return evt.InsId != loopId && evt.CasterEntityID == efxId && evt.state == E_DURATIONSTATE::START;
    })) << "the end was played";
    // The removal is heard before the run is checked for its return to the pool, so it gets two
    // more frames.
    Frames(2);
    EXPECT_EQ(run->PoolSeqID(), 0u);
}

TEST_F(ContinuedEffectTest, WithoutAMaterialModeOnlyTheEndResetsTheMaterial) {
    const Ref<BattleSubPlayCoutinedEfx> run = Start("Efx/Plain");
    UntilShown();
    EXPECT_TRUE(glows->empty());
    run->DestroyFlag = true;
    Frames(3);
    // The reset is fired at the end even though no glow was ever switched on, so the only event is
    // an inactive one.
    ASSERT_EQ(glows->size(), 1u);
    EXPECT_FALSE(glows->front().Active);
}

TEST_F(ContinuedEffectTest, ADyingUnitsEffectEndsWithTheMaterialResetButNoBuffHUD) {
    const Ref<BattleSubPlayCoutinedEfx> run = Start("Efx/Glow");
    UntilShown();
    // Set before the stop, because the run looks at the unit's state when it ends. The same stop
    // on a living unit shows the buff HUD once.
    unit->SetCurPlayingSeqTag(ActionSeqBuilder::E_SEQTAG::DEAD);
    buffsShown->clear();
    run->DestroyFlag = true;
    Frames(3);
    EXPECT_EQ(run->PoolSeqID(), 0u);
    EXPECT_FALSE(glows->back().Active);
    EXPECT_EQ(removed->size(), 1u);
    EXPECT_TRUE(buffsShown->empty());
}

TEST_F(ContinuedEffectTest, AStopBeforeTheBuilderHasLoadedShowsNothingButTheBuffsAgain) {
    const Ref<BattleSubPlayCoutinedEfx> run = Start("Efx/Glow");
    // No frame has passed since the launch, so the run finds the stop before it has a builder to
    // show.
    run->DestroyFlag = true;
    FramesUntilDone(run->curHandler(), 60);
    EXPECT_TRUE(tips->empty());
    EXPECT_TRUE(glows->empty());
    EXPECT_TRUE(removed->empty()) << "no effect entity was made";
    ASSERT_EQ(buffsShown->size(), 1u);
    EXPECT_EQ(buffsShown->front().entityID, unit->EntityId());
}

TEST_F(ContinuedEffectTest, AUnitThatDiesWhileItsEffectLoopsLeavesNoEffectAndTheNextUnitIsLeftAlone) {
    const Ref<BattleSubPlayCoutinedEfx> run = Start("Efx/Glow");
    UntilShown();
    EntityManager::Ins()->RemoveEntity(unit->EntityId(), false);
    const Ref<Entity> next = Stand({1, 1}, Make<FanBuilder>());
    // The case depends on this reuse: the pointer is the same but the entity id is new, so only
    // the id can tell the dead unit from its successor.
    ASSERT_EQ(next, unit) << "the pool hands the object out again";
    const size_t fired = glows->size();
    buffsShown->clear();
    run->DestroyFlag = true;
    Frames(3);
    EXPECT_EQ(run->PoolSeqID(), 0u);
    ASSERT_EQ(removed->size(), 1u) << "the effect entity is gone all the same";
    EXPECT_NE(removed->front().EntityId, next->EntityId());
    EXPECT_TRUE(buffsShown->empty());
    // Only events after the swap count. The unit pointer now leads to the new unit, so this checks
    // that its material was not reset by the old effect.
    for (size_t i = fired; i < glows->size(); ++i) EXPECT_NE(glows->at(i).SceneNodeInsID, UnitNode());
}

TEST_F(ContinuedEffectTest, NoBuilderShowsNothing) {
    // The second path is in no bundle. Unlike a run stopped while loading, these end without
    // showing the buffs again.
    for (const std::string path : {"", "Efx/Missing"}) {
        SCOPED_TRACE(path);
        const Ref<BattleSubPlayCoutinedEfx> run = Start(path);
        FramesUntilDone(run->curHandler(), 60);
        EXPECT_TRUE(tips->empty());
        EXPECT_TRUE(buffsShown->empty());
    }
    TakeErrors();
}

/// The units own their effects: they start them on event 14 with the global control builder, and stop them on 15.
class ContinuedEffectOwnerTest : public ContinuedEffectTest {
protected:
    ContinuedEffectOwnerTest()
        : ContinuedEffectTest({{"GlobalDefines", R"({ Key = "BattleReControlBuilder", Value = "Efx/Missing" })"}}) {}
};

TEST_F(ContinuedEffectOwnerTest, AStopReachesOnlyTheRunItWasMeantForNotTheOneThatTookItsObjectOver) {
    unit->InitMainEntityEvent();
    const SkillBuff control(1, ClientBuffType::Active);
    // Taken and given straight back, so that the next run gets this very object and the test can
    // watch it through this reference.
    const Ref<BattleSubPlayCoutinedEfx> probe = MemObjPool<BattleSubPlayCoutinedEfx>::GetObj();
    probe->ReturnToPool();
    BattleAPI::FireEventAddContinuedEfx(unit->EntityId(), control, E_ContinuedEfxType::CONTROL);
    ASSERT_NE(probe->PoolSeqID(), 0u) << "the unit's run took the object";
    EXPECT_EQ(probe->BuilderPath(), "Efx/Missing");
    Frames(3);
    EXPECT_EQ(probe->PoolSeqID(), 0u) << "its builder is missing, so it went back at once";
    TakeErrors();

    // The second run uses the same buff on another unit, so the two runs differ by their unit and
    // not by the buff.
    const Ref<Entity> other = Stand({1, 1}, Make<FanBuilder>());
    const Ref<BattleSubPlayCoutinedEfx> taken =
        Cast<BattleSubPlayCoutinedEfx>(BattleAPI::StartPlayContinuedFx("Efx/Glow", other->EntityId(), control));
    // Without the reuse the stop below would have no wrong run to hit, and the test would prove
    // nothing.
    ASSERT_EQ(taken, probe);
    UntilShown();
    // The stop is sent to the first unit, whose own run has already ended but once lived in the
    // object that now serves the other unit.
    BattleAPI::FireEventRemoveContinuedEfx(unit->EntityId(), control, E_ContinuedEfxType::CONTROL, nullptr);
    Frames(3);
    EXPECT_FALSE(taken->DestroyFlag) << "the other unit's effect goes on";
    EXPECT_TRUE(taken->curHandler().IsRunning());
}

}  // namespace
}  // namespace QVClient::Battle
