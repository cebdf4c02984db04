/*
 * Checks the static lookups of BattleUtils, and the matching questions on BattleDataManager,
 * against a handful of Lua table rows: which path, name or effect an id leads to, and what comes
 * back when a row, card, player or battle is missing. The later tests cover scene objects, namely
 * setting layers below a root and giving nodes back to the asset layer. Tables are loaded anew in
 * SetUp, while cards and battle data are put into a shared manager, so the tests that add them
 * take them out again at the end.
 */
#include <gmock/gmock.h>

#include "assets/scene_nodes/scene_node_pool.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/units/battle_summoner.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/builders/card_builders.h"
#include "core/settings/zr_user_info.h"
#include "engine/scene/scene_object.h"
#include "support/game/game_fixture.h"
#include "support/game/table_data.h"
#include "tables/rows/skills.h"

namespace QVClient::Battle {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The ids left out matter as much as those present: skill 99, passives 42 and 99, card 2002 and
// builder group 8 have no row and stand for the missing case.
class BattleContentTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        // Card 2003 lists passive 99, which has no row, before passive 41, so a search through its
        // passives has to go on past the missing one.
        testing_support::InstallTables(
            {{"Skills", R"({ ID = 31, SkillCastEffect = "", SkillPassiveEffect = "Efx/Glow", SkillBuilderEffect = 7 },
                           { ID = 32, SkillCastEffect = "Builder/Bolt", SkillBuilderEffect = 8 })"},
             {"PassiveSkills", R"({ ID = 41, SkillCastEffect = "", PassiveEffectType = "Sweep", Desc = "Tip41",
                                    SkillPassiveEffect = "Efx/Wind" })"},
             {"SkillBuilderEffect", R"({ ID = 7, BuilderPath = "Builder/Group7" })"},
             {"Cards", R"({ ID = 2001, Name = "Bog Hound" },
                         { ID = 2003, Name = "Fen Reaper", PassiveSkilllist = { 99, 41 } })"},
             {"GlobalDefines", R"({ Key = "BattleReControlBuilder", Value = "Efx/Control" },
                                    { Key = "SummonerMaxHP", Value = "30" })"}});
        testing_support::LoadTables();
    }

    // Every model gets the same default path, so a result of "Model/Default" shows that no quality
    // path was chosen.
    static Ref<ModelUnitCardBuilder> ModelWith(std::map<E_MODEL_QUALITY_TYPE, std::string> paths) {
        auto builder = Make<ModelUnitCardBuilder>();
        builder->ModelAssetPath = "Model/Default";
        builder->QualityModelAssetPath = std::move(paths);
        return builder;
    }
};

TEST_F(BattleContentTest, BuilderLookupsTellAMissingRowFromAnEmptyText) {
    // Skill 31 has a row and still answers nullopt, just like the missing skill 99. The passive
    // lookup differs: passive 41 answers a text and only the missing passive 99 gives nullopt, so
    // callers can't treat the two lookups alike.
    EXPECT_EQ(BattleUtils::GetSkillBuilderBySkillId(31), std::nullopt);
    EXPECT_EQ(BattleUtils::GetSkillBuilderBySkillId(32), "Builder/Bolt");
    EXPECT_EQ(BattleUtils::GetSkillBuilderBySkillId(99), std::nullopt);
    EXPECT_EQ(BattleUtils::GetPassiveSkillBuilderBySkillId(41), "");
    EXPECT_EQ(BattleUtils::GetPassiveSkillBuilderBySkillId(99), std::nullopt);
    // The buff type picks the table in which the id is looked up. Id 31 is found as an active
    // skill, but as a passive it has no row and gives an empty text.
    EXPECT_EQ(BattleUtils::GetSkillContinuedBuilder(SkillBuff(41, ClientBuffType::Passive)), "Efx/Wind");
    EXPECT_EQ(BattleUtils::GetSkillContinuedBuilder(SkillBuff(31, ClientBuffType::Active)), "Efx/Glow");
    EXPECT_EQ(BattleUtils::GetSkillContinuedBuilder(SkillBuff(31, ClientBuffType::Passive)), "");
    // Takes two steps: skill 31 names group 7, and row 7 of SkillBuilderEffect holds the path.
    // Skill 32 names group 8, which has no row, so the second step fails and the answer is an
    // empty text.
    EXPECT_EQ(BattleUtils::GetSkillGroupBuilderBySkillId(31), "Builder/Group7");
    EXPECT_EQ(BattleUtils::GetSkillGroupBuilderBySkillId(32), "");
    EXPECT_EQ(BattleUtils::GetControlContinuedBuilder(), "Efx/Control");
}

TEST_F(BattleContentTest, RowLookupsAnswerDefaultsForMissingRows) {
    // The table holds the effect as the text "Sweep", which loading turns into the enum value.
    EXPECT_EQ(BattleUtils::GetPassiveEffectTypeById(41), Table::PassiveEffectType::Sweep);
    EXPECT_EQ(BattleUtils::GetPassiveEffectTypeById(42), Table::PassiveEffectType::TypeNone);
    EXPECT_EQ(BattleUtils::GetPassiveEffectTipDesc(41), "Tip41");
    EXPECT_EQ(BattleUtils::GetPassiveEffectTipDesc(42), "");
    EXPECT_EQ(BattleUtils::GetCardName(2001), "Bog Hound");
    EXPECT_EQ(BattleUtils::GetCardName(2002), "");
    // No Buffers rows are installed here, so a null pointer comes back and callers have to check
    // for it, unlike the text lookups above.
    EXPECT_EQ(BattleUtils::GetBuffersDefine(1), nullptr);
    EXPECT_EQ(BattleUtils::GetPreLoadCardPath(true), "UI2/Card/CommonCardBack");
}

TEST_F(BattleContentTest, ASideWithoutAPlayerGetsTheDefaultCardBackAndNoGilding) {
    EXPECT_EQ(BattleUtils::GetKoupaiBuilderPath(2), "Card/KouPai_001/KouPai_001");
    // The list itself is not null even without a player, so it can be walked without a check.
    EXPECT_THAT(*BattleUtils::GetGildingIdList(1), IsEmpty());
    EXPECT_EQ(BattleUtils::GetGildingId(1, 5), 0);
    // A summoner or nothing at all has no passive skills.
    EXPECT_FALSE(BattleUtils::IsSweepCard(77));
    TakeErrors();
}

TEST_F(BattleContentTest, AUnitHasAPassiveEffectWhenAnyPassiveOfItsCardHasIt) {
    const Ref<BattleDataManager> data = BattleDataManager::Ins();
    // Cards are registered under entity ids, which are what both IsSweep and IsSweepCard take.
    // Card 2003 sweeps through its second passive, 41; it has no passive that penetrates.
    data->RegisterZRCard(500, ZRCard::CreateCardByTypeId(2003));
    data->RegisterZRCard(501, Make<BattleSummoner>());
    EXPECT_TRUE(BattleUtils::IsSweepCard(500));
    EXPECT_TRUE(data->IsSweep(500));
    EXPECT_FALSE(BattleUtils::IsPenetrateCard(500));
    EXPECT_FALSE(data->IsPenetrate(500));
    EXPECT_FALSE(BattleUtils::IsSweepCard(501));
    EXPECT_FALSE(data->IsSweep(501));
    // The manager is shared between tests, so both ids are freed again.
    data->UnRegisterZRCard(500);
    data->UnRegisterZRCard(501);
}

TEST_F(BattleContentTest, AModelPathFallsBackByQuality) {
    using Q = E_MODEL_QUALITY_TYPE;
    // Outside a battle the high path is asked for.
    EXPECT_EQ(BattleUtils::GetModelAseetPath(ModelWith({{Q::HIGH, "Model/High"}, {Q::LOW, "Model/Low"}})),
              "Model/High");
    // From here on a battle exists, so the user's quality setting takes part in the choice.
    BattleDataManager::Ins()->SetBattleData(Make<QVBattleData>());
    ZR::ZRUserInfo::SetQuality(1);
    // Setting 1 takes the low path although a high one is given, so the high path doesn't stand in
    // for it.
    EXPECT_EQ(BattleUtils::GetModelAseetPath(ModelWith({{Q::HIGH, "Model/High"}, {Q::LOW, "Model/Low"}})), "Model/Low");
    ZR::ZRUserInfo::SetQuality(2);
    // With setting 2, neither the mid nor the low path is used; the model falls back to its
    // default path.
    EXPECT_EQ(BattleUtils::GetModelAseetPath(ModelWith({{Q::MID, "Model/Mid"}, {Q::LOW, "Model/Low"}})),
              "Model/Default");
    ZR::ZRUserInfo::SetQuality(0);
    EXPECT_EQ(BattleUtils::GetModelAseetPath(ModelWith({{Q::LOW, "Model/Low"}})), "Model/Low");
    // None of the lookups so far logged an error, not even the one that fell back to the default.
    // An empty quality map also gives the default path, but logs an error naming it.
    EXPECT_THAT(TakeErrors(), IsEmpty());
    EXPECT_EQ(BattleUtils::GetModelAseetPath(ModelWith({})), "Model/Default");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Quality Config Is Null!!! Path: Model/Default")));
    // Returns the shared manager to having no battle, the state this test started from.
    BattleDataManager::Ins()->SetBattleData(nullptr);
}

TEST_F(BattleContentTest, LayersChangeBelowTheObjectOnly) {
    EXPECT_FALSE(BattleUtils::SetLayer(5, nullptr));
    auto root = SceneObject::Create("root");
    // A root without children counts as success; only a null object gives false.
    EXPECT_TRUE(BattleUtils::SetLayer(5, root));
    auto child = SceneObject::Create("child", root);
    auto grandchild = SceneObject::Create("grandchild", child);
    const int32_t own = root->Layer();
    EXPECT_TRUE(BattleUtils::SetLayer(5, root));
    EXPECT_EQ(root->Layer(), own);
    EXPECT_EQ(child->Layer(), 5);
    // The change goes down through every level, not just to direct children.
    EXPECT_EQ(grandchild->Layer(), 5);
}

TEST_F(BattleContentTest, AnObjectDestroyedWithItsParentLeavesTheAssetLayerAllTheSame) {
    using ZR::Framework::SceneNodePool;
    // Runs the same steps for the placeholder name and for an ordinary asset path.
    for (const char* asset : {"BATTLE_PLACEHOLDER_GO", "Battle/Efx/Smoke"}) {
        SCOPED_TRACE(asset);
        const auto parent = SceneObject::Create("Hang");
        const auto node = SceneObject::Create(asset, parent);
        const int32_t id = SceneNodePool::AddSceneNode(0, asset, node);
        // The pool files the node under its instance id, and that id is used for the lookup at the
        // end, when the node itself is gone.
        ASSERT_EQ(id, node->InstanceId());
        // Destroying the parent takes the child with it at once. The `node` reference is still
        // held but tests as false, and it is handed on in that state to check that the pool keeps
        // no entry for a dead object.
        parent->DestroyNow();
        ASSERT_FALSE(node);
        BattleUtils::DestroyBattleSceneNode(node, asset);
        EXPECT_EQ(SceneNodePool::GetSceneNodeByID(id).Identity(), nullptr);
    }
    TakeErrors();
}

TEST_F(BattleContentTest, APlaceholderObjectIsCachedAtUnitScale) {
    auto node = SceneObject::Create("placeholder");
    node->GetTransform()->SetLocalScale(Vec3(2, 2, 2));
    // The placeholder is kept for reuse instead of being destroyed, so its scale is set back from
    // 2 to 1; otherwise the next user would get an enlarged object.
    BattleUtils::DestroyBattleSceneNode(node, "BATTLE_PLACEHOLDER_GO");
    EXPECT_TRUE(node);
    EXPECT_EQ(node->GetTransform()->LocalScale().x, 1.0f);
    BattleUtils::DestroyBattleSceneNode(nullptr, "BATTLE_PLACEHOLDER_GO");
    EXPECT_EQ(BattleUtils::LoadAsync(""), nullptr);
}

}  // namespace
}  // namespace QVClient::Battle
