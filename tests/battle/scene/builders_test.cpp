/*
 * Checks the lookups and small records that battle effects are built from, then the ghost trail
 * that copies a moving mesh. The first group fills builders and configs by hand and asks for
 * entries inside, at and beyond their bounds. The second sets a trail task up directly, skipping
 * its normal start, and drives it with chosen time steps, so the number of copies and the moment
 * they vanish can be worked out on paper. Pooled objects are handed back in both groups, and some
 * are read afterwards to see that they were reset.
 */
#include <cmath>
#include <stdexcept>

#include "battle/model/global_data_define.h"
#include "battle/scene/builders/effect_builders.h"
#include "battle/scene/builders/global_builder.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/effects/efx_manager.h"
#include "battle/scene/effects/ghost_trail_tasks.h"
#include "battle/scene/env_sound.h"
#include "battle/scene/sequences/action_sequence.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/math/scalar.h"
#include "engine/render/material.h"
#include "engine/render/shader_values.h"
#include "engine/render/skinned_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "support/game/game_fixture.h"

namespace QVClient::Battle {
namespace {

class BuildersTest : public testing_support::GameFixture {};

TEST_F(BuildersTest, HitEffectsArePickedByConditionThenSize) {
    HitEffectInfo info;
    info.hitEffects = {Make<HitEffectUnit>(), Make<HitEffectUnit>()};
    // The table holds positions counted from one: 1 names `hitEffects[0]`, 2 names
    // `hitEffects[1]`, and an unset cell names nothing. A 3 with two units therefore finds
    // nothing.
    info.listIndex[0][2] = 3;  // beyond the two units
    info.listIndex[0][0] = 1;
    info.listIndex[1][0] = 2;
    EXPECT_EQ(info.Query(E_HITEFXCOND::COMMON, E_HITEFXSIZE::LARGE), nullptr);
    EXPECT_EQ(info.Query(E_HITEFXCOND::COMMON, E_HITEFXSIZE::SMALL), info.hitEffects[0]);
    EXPECT_EQ(info.Query(E_HITEFXCOND::CRITICAL, E_HITEFXSIZE::SMALL), info.hitEffects[1]);
    // MAX is one past the last valid value on either axis, and the cast of -1 below tests the
    // lower end; all of them have to be refused before the table is read.
    EXPECT_EQ(info.Query(E_HITEFXCOND::MAX, E_HITEFXSIZE::SMALL), nullptr);
    EXPECT_EQ(info.Query(E_HITEFXCOND::COMMON, E_HITEFXSIZE::MAX), nullptr);
    EXPECT_EQ(info.Query(E_HITEFXCOND::COMMON, E_HITEFXSIZE::MEDIUM), nullptr);
    EXPECT_EQ(info.Query(static_cast<E_HITEFXCOND>(-1), E_HITEFXSIZE::SMALL), nullptr);
}

TEST_F(BuildersTest, HitSoundsArePickedByAttackThenVictimType) {
    HitSoundConfig config;
    config.hitSounds = {Make<HitSoundData>(), Make<HitSoundData>()};
    config.hitSoundMap[2][1] = 2;
    // The last cell of the table, so 15 and 6 in the queries below are the first values out of
    // range. Cells count from one here as well: the 1 stored here gives `hitSounds[0]`, and the 5
    // stored below exceeds the two sounds.
    config.hitSoundMap[14][5] = 1;
    config.hitSoundMap[3][3] = 5;
    EXPECT_EQ(config.GetHidSound(2, 1), config.hitSounds[1]);
    EXPECT_EQ(config.GetHidSound(14, 5), config.hitSounds[0]);
    EXPECT_EQ(config.GetHidSound(3, 3), nullptr);
    EXPECT_EQ(config.GetHidSound(2, 2), nullptr);
    EXPECT_EQ(config.GetHidSound(15, 1), nullptr);
    EXPECT_EQ(config.GetHidSound(2, 6), nullptr);
    EXPECT_EQ(config.GetHidSound(-1, 0), nullptr);
}

TEST_F(BuildersTest, IntervalsAreDrawnBetweenTheirBounds) {
    // Equal bounds leave one possible result, so this needs no tolerance.
    EXPECT_EQ((SpellEffectBuilder::MinMaxFloat{2, 2}.GenInterval()), 2);
    EXPECT_EQ(SpellEffectBuilder::MinMaxFloat::NotPlayInterval.GenInterval(), 0);
    EXPECT_EQ(SpellEffectBuilder::MinMaxFloat::WaitEventInterval.GenInterval(),
              SpellEffectBuilder::MinMaxFloat::WaitEventInterval.minInterval);
    // The draw is random, so it is repeated; both bounds are allowed results.
    for (int i = 0; i < 50; ++i) {
        const float drawn = SpellEffectBuilder::MinMaxFloat{0.5f, 1.5f}.GenInterval();
        EXPECT_GE(drawn, 0.5f);
        EXPECT_LE(drawn, 1.5f);
    }
}

TEST_F(BuildersTest, ElementEffectsAreFoundFromTheNoneTag) {
    UIEffectBuilder builder;
    const auto none = Make<ActionSequence>();
    const auto thunder = Make<ActionSequence>();
    builder.SeqDefine[ActionSeqBuilder::E_SEQTAG::MagicCardEffect_None] = none;
    builder.SeqDefine[ActionSeqBuilder::E_SEQTAG::MagicCardEffect_Thunder] = thunder;
    // The tag is the None tag plus the element number. Element 100 is logged as tag 138, which
    // puts None at 38 and Thunder, element 10, at 48.
    EXPECT_EQ(builder.GetMagicCardShowSequence(0), none);
    EXPECT_EQ(builder.GetMagicCardShowSequence(10), thunder);
    EXPECT_EQ(builder.GetMagicCardShowSequence(11), nullptr);
    // Element 11 lands on a tag that exists but belongs to something else. No sequence is defined
    // for it, so it is refused by name, whereas a number without a tag is logged as the number.
    EXPECT_TRUE(TakeError("GetMagicCardShowSequence Failed! Sequence Is Null! Tag : GLOBAL_PULLCARD_FATIGUE"));
    // An element that names no tag at all is refused the same way.
    EXPECT_EQ(builder.GetMagicCardShowSequence(100), nullptr);
    EXPECT_TRUE(TakeError("GetMagicCardShowSequence Failed! Sequence Is Null! Tag : 138"));
}

TEST_F(BuildersTest, AFaceDownCardTakesTheFirstModelOfItsUse) {
    using UseType = KouPaiBuilder::KouPaiUseType;
    KouPaiBuilder builder;
    EXPECT_EQ(builder.GetKouPaiPath(static_cast<int32_t>(UseType::common)), "");
    builder.KouPaiInfoList = {{"Card/Back/Cutin", UseType::cutin},
                              {"Card/Back/First", UseType::common},
                              {"Card/Back/Second", UseType::common}};
    // Two entries share this use, and list order decides between them. The cut-in entry ahead of
    // both is passed over because its use differs.
    EXPECT_EQ(builder.GetKouPaiPath(static_cast<int32_t>(UseType::common)), "Card/Back/First");
    EXPECT_EQ(builder.GetKouPaiPath(static_cast<int32_t>(UseType::cutin)), "Card/Back/Cutin");
    EXPECT_EQ(builder.GetKouPaiPath(0), "");

    // A new spell effect has no cut-in for either speed and pauses nowhere.
    const SpellEffectBuilder effect;
    EXPECT_FALSE(effect.ultraCutin.contains(SpellEffectBuilder::E_UltraCutinType::DEFAULT));
    EXPECT_FALSE(effect.ultraCutin.contains(SpellEffectBuilder::E_UltraCutinType::SPEEDUP));
    EXPECT_TRUE(effect.hitWaitInterval.IsEqualTo(0, 0));
    EXPECT_EQ(effect.GlobalPlayOnVictim, ActionSeqBuilder::E_SEQTAG::INVALID);
    EXPECT_EQ(effect.hugeCastSeqTag, ActionSeqBuilder::E_SEQTAG::INVALID);
    EXPECT_EQ(effect.playHitEfx, E_COMMONBOOL::YES);
}

TEST_F(BuildersTest, AnEnvironmentLayoutWithoutEntriesCountsNoneAndRefusesAnIndex) {
    EnvSoundConfig config;
    EXPECT_EQ(config.GetEnvSoundCount(), 0);
    // Caught by hand instead of with EXPECT_THROW because the message is checked too. An empty
    // list has an exception of its own; a bad index into a filled list throws `std::out_of_range`,
    // which is not a `std::runtime_error`.
    try {
        config.GetDataByIndex(0);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "战斗环境音效列表为空");
    }
    config.posList.push_back({Vec3(1, 2, 3), nullptr});
    EXPECT_EQ(config.GetDataByIndex(0).Pos(), Vec3(1, 2, 3));
    EXPECT_THROW(config.GetDataByIndex(1), std::out_of_range);

    // A sound without a builder has no entity to play or stop.
    Ref<EnvSound> sound = MemObjPool<EnvSound>::GetObj();
    sound->ParserFromData(config.GetDataByIndex(0));
    EXPECT_EQ(sound->CreateEntity(), nullptr);
    sound->Play();
    sound->Stop();
    sound->ReturnToPool();
    // The Ref still reaches the object after it went back to the pool, which lets the test see
    // that the position (1, 2, 3) was wiped.
    EXPECT_EQ(sound->Pos(), Vec3());
}

TEST_F(BuildersTest, AManualEffectIdIsTakenOnce) {
    Ref<EfxManager::EfxIDListCollection> ids = MemObjPool<EfxManager::EfxIDListCollection>::GetObj();
    EXPECT_TRUE(ids->PushId(7));
    // A second push of the same id is refused and logged, so an id in use cannot be claimed by
    // another effect.
    EXPECT_FALSE(ids->PushId(7));
    EXPECT_TRUE(TakeError("Push Manual Efx Id Failed! EfxId : 7 is Already Exists"));
    EXPECT_FALSE(ids->PushId(GlobalDataDefine::INVALID_ID));
    EXPECT_TRUE(TakeError("Push Manual Efx Id Failed! Efx Id is Invalid"));
    ids->ReturnToPool();
    // Returning the collection empties it, otherwise id 7 would count as taken for whoever gets
    // the object next.
    EXPECT_TRUE(ids->IDHashList.empty());
}

TEST_F(BuildersTest, ATrailWithoutItsMaterialIsRefused) {
    auto evt = Make<EfxGhostTrailEvent>();
    evt->GhostTrailMatPath = "Material/Ghost/Missing";
    Ref<EfxManager::BattleEfxTrailTask> task = MemObjPool<EfxManager::BattleEfxTrailTask>::GetObj();
    EXPECT_FALSE(task->InitGhostTrailEfx(GlobalDataDefine::INVALID_ID, evt));
    // Clears whatever the failed load logged; the wording does not matter to this test.
    TakeErrors();
    task->ReturnToPool();
    EXPECT_EQ(task->mCasterEntityId, GlobalDataDefine::INVALID_ID);
    // A task that holds no copies has nothing left to draw and may be destroyed.
    EXPECT_TRUE(task->IfNeedDestroy());
}

/// The fade a snapshot writes at each event-local time, with the fade range (0, 1) and a length of 1.
float SnapshotFadeAt(float fadeTime, float curTime) {
    Ref<EfxManager::BattleEfxTrailSnapShotTask> task = MemObjPool<EfxManager::BattleEfxTrailSnapShotTask>::GetObj();
    auto evt = Make<EfxGhostSnapShotEvent>();
    evt->Length = 1;
    evt->FadeTime = fadeTime;
    // The event and the property block are set directly, so no caster or mesh is needed to compute
    // a fade.
    task->evtCfg = evt;
    task->mpb = Make<engine::PropertyBlock>();
    task->UpdateBySequence(curTime, 0.25f);
    const float written = task->mpb->GetFloat(evt->ShaderFadeName);
    // The step of 0.25 only adds to the elapsed time; the fade follows `curTime`.
    EXPECT_EQ(task->mElapsedTime, 0.25f);
    task->ReturnToPool();
    return written;
}

TEST_F(BuildersTest, ASnapshotFadesOverTheEndOfItsEventAndAtOnceWithoutAFadeTime) {
    // The fade begins at length minus fade time, here 1 - 0.5 = 0.5. At 0.75 it is (0.75 - 0.5) /
    // 0.5 = 0.5, and at 1 it is complete.
    EXPECT_EQ(SnapshotFadeAt(0.5f, 0.25f), 0);
    EXPECT_EQ(SnapshotFadeAt(0.5f, 0.5f), 0);
    EXPECT_EQ(SnapshotFadeAt(0.5f, 0.75f), 0.5f);
    EXPECT_EQ(SnapshotFadeAt(0.5f, 1), 1);
    // With a fade time of 0 the end of the event would compute 0 / 0, which is why NaN is ruled
    // out by name. Both values have to jump straight from 0 to 1 at the end.
    for (const float fadeTime : {0.f, -1.f}) {
        const float atEnd = SnapshotFadeAt(fadeTime, 1);
        EXPECT_FALSE(std::isnan(atEnd));
        EXPECT_EQ(atEnd, 1);
        EXPECT_EQ(SnapshotFadeAt(fadeTime, 0.5f), 0);
    }
}

}  // namespace
}  // namespace QVClient::Battle

namespace QVClient::Battle {
namespace {

/// A trail on one skinned renderer, set as its start would set it, with its first copy taken.
class TrailTest : public testing_support::GameFixture {
protected:
    TrailTest() {
        auto body = SceneObject::Create("Body");
        // A scale other than one, so the check on a copy's matrix can tell whether the object's
        // scale was applied a second time.
        body->GetTransform()->SetLocalScale(Vec3(2, 2, 2));
        renderer = body->AddComponent<engine::SkinnedRenderer>();
        trail = MemObjPool<EfxManager::BattleEfxTrailTask>::GetObj();
        trail->mGhostTrailMat = Make<engine::Material>(nullptr);
        trail->mSMRCache = {renderer};
        // The first copy is queued here, which is why the counts in the interval test start at 1.
        trail->mQMeshInfo.push_back(EfxManager::MeshSnapShotInfo::CreateSingleMeshInfo(renderer));
        trail->mShaderFadeName = "_ClipAdd";
    }
    ~TrailTest() override { trail->ReturnToPool(); }

    Ref<engine::SkinnedRenderer> renderer;
    Ref<EfxManager::BattleEfxTrailTask> trail;
};

TEST_F(TrailTest, CopiesAreTakenAtTheIntervalWhileTheLengthLasts) {
    trail->MaxTime = 0.5f;
    trail->mInterval = 0.1f;
    // Far longer than the 0.64 s this test runs, so no copy is dropped and the queue size equals
    // the number taken.
    trail->mSingleTrailLifeTime = 10;
    trail->mSingleTrailFadeTime = 1;
    std::vector<size_t> counts;
    for (int i = 0; i < 16; ++i) {
        // Three updates add up to 0.12 s, past the 0.1 s interval, so the fourth takes a copy. The
        // thirteenth still takes one, with 0.48 s behind it, while the sixteenth has 0.6 s behind
        // it and takes none.
        trail->Update(0.04f, false);
        counts.push_back(trail->mQMeshInfo.size());
    }
    // The second batch in the fourth update, then in every third, until 0.5 s have passed.
    EXPECT_EQ(counts, (std::vector<size_t>{1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 5}));
    // Over means that no more copies will be taken; the task must still live on until the ones it
    // has are gone.
    EXPECT_TRUE(trail->IfOver());
    EXPECT_FALSE(trail->IfNeedDestroy());
    // The copy is drawn where the object stands, without its scale again.
    EXPECT_EQ(trail->mQMeshInfo.front()->trsMat.Scale(), Vec3(1, 1, 1));
}

TEST_F(TrailTest, ACopyFadesAfterItsLifeAndIsDroppedPastTheRangesEnd) {
    // With a length of 0 the trail does not run out by itself: it is not over even when its copies
    // are gone, until Stop is called.
    trail->MaxTime = 0;
    trail->mSingleTrailLifeTime = 0.2f;
    trail->mSingleTrailFadeTime = 0.1f;
    trail->mShaderRange = Vec2(0, 1);
    const Ref<EfxManager::MeshSnapShotInfo> copy = trail->mQMeshInfo.front();
    int updates = 0;
    // The cap ends the loop if the copy is never dropped, so a broken fade fails the test instead
    // of hanging it.
    while (!trail->mQMeshInfo.empty() && updates < 100) {
        trail->Update(0.05f, false);
        ++updates;
    }
    // Unfaded for 0.2 s, then a fraction of 0.5 per update, dropped once it passes 1.
    EXPECT_EQ(updates, 8);
    EXPECT_TRUE(trail->IfNeedDestroy());
    EXPECT_FALSE(trail->IfOver());
    trail->Stop();
    EXPECT_TRUE(trail->IfOver());
}

TEST_F(TrailTest, AFadeWithoutTimeDropsTheCopyAtOnceWithoutANotANumber) {
    trail->mSingleTrailLifeTime = 0;
    trail->mSingleTrailFadeTime = 0;
    trail->Update(0.01f, false);
    trail->Update(0, false);  // no time into a fade of no time
    EXPECT_EQ(trail->mQMeshInfo.size(), 0u);

    // A range that never ends keeps the copy, which shows the colour written.
    trail->mQMeshInfo.push_back(EfxManager::MeshSnapShotInfo::CreateSingleMeshInfo(renderer));
    // No fraction can pass an infinite end, so the copy survives to have its written colour read.
    trail->mShaderRange = Vec2(0, engine::Math::Infinity);
    trail->mFadingMode = true;
    trail->mShaderColorName = "_Color";
    trail->mMatColor = engine::Color(1, 0.5f, 0.25f, 1);
    trail->Update(0.01f, false);
    trail->Update(0, false);
    ASSERT_EQ(trail->mQMeshInfo.size(), 1u);
    const engine::Color written = trail->mQMeshInfo.front()->mpb->GetColor("_Color");
    // A 0 / 0 fraction would carry NaN into the colour, so that is excluded before the channels
    // are compared.
    EXPECT_FALSE(std::isnan(written.r));
    EXPECT_EQ(written.r, 0);
    EXPECT_EQ(written.g, 0);
}

}  // namespace
}  // namespace QVClient::Battle
