/*
 * Checks the lookups and conversions the battle data manager and BattleUtils answer: unit models
 * by entity id or card uid, node indexes and camps, sides and battle types between client and
 * server, hero skill maps, presentation defaults and cut-in caches. Entries stay in the singleton
 * until they are replaced, removed or dropped at a battle's end. Matching the log with ElementsAre
 * proves two things at once, that the expected message came and that the calls before it logged
 * nothing else.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "battle/flow/qv_battle_data.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/builders/effect_builders.h"
#include "battle/scene/builders/global_builder.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/unit_slots.h"
#include "core/runtime/mem_obj_pool.h"
#include "core/runtime/timing_mgr.h"
#include "engine/scene/scene_object.h"
#include "support/game/game_fixture.h"
#include "support/game/table_data.h"

namespace QVClient::Battle {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class BattleRegistryTest : public testing_support::GameFixture {
protected:
    Ref<BattleDataManager> data = BattleDataManager::Ins();
};

TEST_F(BattleRegistryTest, AUnitIsTheHeroCardByItsCardTypeEvenWithoutACardRow) {
    // Hero skill 7 names card 4001. No card row is installed on purpose, so the match has to rest
    // on the unit's CardTypeID alone.
    testing_support::InstallTables({{"HeroeUniqueSkills", R"({ ID = 7, CardID = 4001 })"}});
    testing_support::LoadTables();
    TimingMgr::Ins()->InitOnBattleStart();
    data->BattleData()->SaveBattleTokenInfo("b", "r", BattleType::None, false);
    // The board has to exist before units are placed, because place() asks it for slots.
    data->InitBattleField();
    TakeErrors();
    // Only side 1 is given the skill, which is why the same card 4001 on side 2 is not a hero card
    // further down.
    data->GetBattlePlayerDataByCamp(1)->SetHeroSkillID(7);
    // Links all three parts a lookup by position needs: the slot holds the entity, and the
    // entity's id leads to the card.
    const auto place = [&](BattlePosPointer pointer, int32_t cardType) {
        const Ref<Entity> unit = EntityManager::Ins()->CreateEntity(Make<FanBuilder>(), SceneObject::Create("Unit"));
        Ref<ZRCard> card = MemObjPool<ZRCard>::GetObj();
        card->CardTypeID = cardType;
        data->RegisterZRCard(unit->EntityId(), card);
        data->BattleFullField()->GetSlot(pointer)->SetMainEntity(unit);
    };
    BattlePosPointer hero(1, 2), other(1, 3), empty(1, 4), enemy(2, 2), heroNode(1, data->HERO_NODE_INDEX);
    place(hero, 4001);
    place(other, 4002);
    place(enemy, 4001);
    place(heroNode, 4001);
    EXPECT_TRUE(data->IsHeroCardWithFormation(hero));
    EXPECT_FALSE(data->IsHeroCardWithFormation(other));
    EXPECT_FALSE(data->IsHeroCardWithFormation(empty));
    // The enemy's hero skill is another one, and the hero's own node is no unit slot.
    EXPECT_FALSE(data->IsHeroCardWithFormation(enemy));
    EXPECT_FALSE(data->IsHeroCardWithFormation(heroNode));
    data->UnInitOnBattleEnd();
    // The entities go before the timing manager, the reverse of how they were brought up.
    EntityManager::Ins()->UnInitOnBattleEnd();
    TimingMgr::Ins()->UnInitOnBattleEnd();
    TakeErrors();
}

TEST_F(BattleRegistryTest, UnitModelsAreRegisteredReplacedAndLoggedWhenMissing) {
    auto first = Make<ZRCard>();
    auto second = Make<ZRCard>();
    data->RegisterZRCard(7, first);
    EXPECT_EQ(data->QueryCardDataModel(7), first);
    EXPECT_EQ(data->GetZRCard(7), first);
    // Registering an id again replaces its model silently; the log check below finds only the
    // message about id 8.
    data->RegisterZRCard(7, second);
    EXPECT_EQ(data->QueryCardDataModel(7), second);

    // Replacing an id that was never registered is logged as a failure, but the model is stored
    // all the same.
    data->ReplaceZRCard(8, first);
    EXPECT_EQ(data->QueryCardDataModel(8), first);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("ReplaceZRCard Failed! EntityId : 8")));

    data->UnRegisterZRCard(8);
    EXPECT_THAT(TakeErrors(), IsEmpty());
    // The first removal was quiet; the second finds nothing and is logged.
    data->UnRegisterZRCard(8);
    EXPECT_EQ(data->QueryCardDataModel(8), nullptr);
    EXPECT_EQ(data->GetZRCard(9), nullptr);
    // The messages come in call order. The one for id 9 carries the QueryCardDataModel text
    // because GetZRCard goes through that lookup.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("UnRegisterZRCard Failed! No Data of EntityId : 8"),
                                          HasSubstr("QueryCardDataModel Failed! No Data of Id : 8"),
                                          HasSubstr("QueryCardDataModel Failed! No Data of Id : 9")));

    data->AddHP(9, 3.7f);
    data->SubHP(9, 1);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("AddHP Failed Cannot Get Entity Id : 9"),
                                          HasSubstr("SubHP Failed Cannot Get Entity Id : 9")));
    // Questions about unknown units get a neutral answer, INVALID_ID or false, so callers can ask
    // without checking first.
    EXPECT_EQ(data->GetEntityIDBySid(12345), GlobalDataDefine::INVALID_ID);
    EXPECT_FALSE(data->IsFlyUnit(9));
    EXPECT_FALSE(data->CanAttack(9));
}

TEST_F(BattleRegistryTest, CardsByUniqueIdAreSilentForIdsWithoutOne) {
    auto card = Make<ZRCard>();
    data->RegisterZRCardByCardUID(57, card);
    EXPECT_EQ(data->GetZRCardByCardUID(57), card);
    // Ids of 0 and below mean a card without a unique id, so null is an ordinary answer and is not
    // logged. A missing positive id such as 58 is logged.
    EXPECT_EQ(data->GetZRCardByCardUID(0), nullptr);
    EXPECT_EQ(data->GetZRCardByCardUID(-3), nullptr);
    EXPECT_THAT(TakeErrors(), IsEmpty());
    EXPECT_EQ(data->GetZRCardByCardUID(58), nullptr);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("QueryZRCard Failed! No Data of Id : 58")));
}

TEST_F(BattleRegistryTest, BoardIndexesAndCampsFollowTheNodeIndexes) {
    // Unit slots run from 0 to 5, and 6, the value of BATTLE_MAXUNITNODE, is the first index
    // outside.
    EXPECT_TRUE(BattleDataManager::IsNormalUnitIndex(5));
    EXPECT_FALSE(BattleDataManager::IsNormalUnitIndex(6));
    EXPECT_FALSE(BattleDataManager::IsNormalUnitIndex(-1));
    // The special nodes lie far above the unit slots: 98 still counts as a unit index, 99 as hero
    // or hero skill, and 100 as the hero but not as a boss.
    EXPECT_TRUE(BattleDataManager::IsTotalUnitIndex(98));
    EXPECT_TRUE(BattleDataManager::IsHeroOrHeroSkillIndex(99));
    EXPECT_TRUE(BattleDataManager::IsHeroIndex(100));
    EXPECT_FALSE(BattleDataManager::IsBossIndex(100));
    EXPECT_EQ(BattleDataManager::BATTLE_MAXUNITNODE(), 6);
    EXPECT_EQ(data->GetOpponentSide(1), 2);
    EXPECT_EQ(data->GetOpponentSide(2), 1);
    // Only 1 and 2 have an opponent. Camp 3 gets -1, and although it counts as an ally it is no
    // player side.
    EXPECT_EQ(data->GetOpponentSide(3), -1);
    EXPECT_TRUE(BattleDataManager::IsAlly(3));
    EXPECT_FALSE(BattleDataManager::IsPlayerSide(3));
    // Without a board nothing stands anywhere.
    EXPECT_FALSE(data->CheckHasBoss(1));
    EXPECT_FALSE(data->CheckHasHero(2));
    EXPECT_EQ(data->GetBossSide(), -1);
}

TEST_F(BattleRegistryTest, SidesConvertForEitherServerSideOfThePlayer) {
    struct Case {
        int32_t mySide, net, local;
    };
    // Local side 1 is always the player. If the server calls the player 2, then net 2 becomes
    // local 1 and net 1 becomes local 2. Each pair is checked both ways, so the two conversions
    // must undo each other.
    for (auto [mySide, net, local] : {Case{1, 1, 1}, Case{1, 2, 2}, Case{2, 2, 1}, Case{2, 1, 2}}) {
        SCOPED_TRACE(testing::Message() << mySide << " " << net);
        data->InitMyRealSide(mySide);
        EXPECT_EQ(BattleUtils::TrasferSideNetToLocal(net), local);
        EXPECT_EQ(BattleUtils::TransferSideLocalToNet(local), net);
    }
    data->InitMyRealSide(2);
    EXPECT_EQ(data->MyEnemyRealSide(), 1);
}

TEST_F(BattleRegistryTest, BattleTypesStepsAndSurrenderConvert) {
    using Protocol::RoomType;
    EXPECT_EQ(BattleUtils::BattleTypeNetToLocal(RoomType::LADDER_ROOM), BattleType::PVP);
    // An unknown room number becomes None, and in the other direction FAVORCHALLENGE, which has no
    // room of its own, becomes NULL_.
    EXPECT_EQ(BattleUtils::BattleTypeNetToLocal(static_cast<RoomType>(42)), BattleType::None);
    EXPECT_EQ(BattleUtils::BattleTypeLocalToNet(BattleType::FAVORCHALLENGE), RoomType::NULL_);
    EXPECT_EQ(BattleUtils::BattleTypeLocalToNet(BattleType::CHAMPIONSHIPS), RoomType::CHAMP_ROOM);
    using Step = Protocol::BattleReconnectionResponse::StepType;
    using State = QVBattleStateMachineBase::E_STATEENUM;
    // A step number outside the known ones falls back to Init.
    EXPECT_EQ(BattleUtils::SwitchStateEnum(static_cast<Step>(7)), State::Init);
    EXPECT_EQ(BattleUtils::SwitchStateEnum(Step::AFTER_DEPLOYMENT), State::Embattle);
    EXPECT_TRUE(BattleUtils::CheckIsPlayerSurrender(2, 3));
    EXPECT_FALSE(BattleUtils::CheckIsPlayerSurrender(1, 2));
    EXPECT_TRUE(BattleUtils::IsPVPType(BattleType::COMPETITION));
    EXPECT_FALSE(BattleUtils::IsPVPType(BattleType::INFI));
}

TEST_F(BattleRegistryTest, HeroSkillCardsMapTheFirstRowOfEachCard) {
    // Card 2001 appears in rows 501 and 502: the first row wins and the second is logged. Card
    // 2002 has no row in Cards and is still mapped to 503.
    testing_support::InstallTables(
        {{"HeroeUniqueSkills",
          R"({ ID = 501, CardID = 2001, SkillType = "Use" }, { ID = 502, CardID = 2001, SkillType = "Use" },
             { ID = 503, CardID = 2002, SkillType = "Use" })"},
         {"Cards", R"({ ID = 2001, SkillList = { 31, 32 } })"}});
    testing_support::LoadTables();
    data->initHeroSkillCardData();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("CardId2HeroSkillId Map Failed!! Dulicated CardId 2001")));
    EXPECT_TRUE(data->IsHeroSkillCard(2001));
    EXPECT_EQ(data->GetHeroSkillIdBySkillCardId(2001), 501);
    EXPECT_EQ(data->GetHeroSkillIdBySkillCardId(2002), 503);
    EXPECT_EQ(data->GetHeroSkillIdBySkillCardId(7), GlobalDataDefine::INVALID_INT);
    // Hero skill ids come from the card's SkillList, here 31 and 32, and not from the row ids of
    // the skill table, so 501 is not one.
    EXPECT_TRUE(data->IsHeroSkilId(32));
    EXPECT_FALSE(data->IsHeroSkilId(501));
    data->unInitHeroSkillCardData();
    EXPECT_FALSE(data->IsHeroSkillCard(2001));
    EXPECT_FALSE(data->IsHeroSkilId(32));
}

TEST_F(BattleRegistryTest, PresentationSettingsHaveDefaultsWithoutAGlobalBuilder) {
    // Without a builder these questions fall back to fixed defaults and log nothing; only the
    // request for a global sequence reports the missing builder.
    EXPECT_EQ(data->GetGlobalSeqTagSpeedScale(static_cast<ActionSeqBuilder::E_SEQTAG>(1)), 1.0f);
    EXPECT_EQ(data->GetHeroDieTimeScale(), 0.1f);
    EXPECT_EQ(data->GetHeroDieLasting(), 1.0f);
    EXPECT_EQ(data->GetBattleHandCardTweenTime(), 0.1f);
    EXPECT_EQ(data->GetBattleHandCardFlybackTime(), 0.3f);
    EXPECT_TRUE(data->IfNeedPlayCastSeq(Table::ActiveEffect::Damage));
    EXPECT_EQ(data->GlobalHitEfxInfo(), nullptr);
    EXPECT_EQ(data->GlobalHitSoundConfig(), nullptr);
    EXPECT_EQ(data->GetOrCreateSelectionEntity(1, 1), nullptr);
    data->PlayGlobalInteractionAudio(E_BATTLEAUDIO::CARD_SELECTED);
    EXPECT_EQ(data->GetGlobalActionSequence(static_cast<ActionSeqBuilder::E_SEQTAG>(1)), nullptr);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("GetGlobalActionSequence Failed! Builder Is Null! Tag : ")));
    EXPECT_FALSE(data->PreferCache(""));
    // The placeholder is preferred even though no configuration was read, while an ordinary path
    // needs an entry in the list.
    EXPECT_TRUE(data->PreferCache("BATTLE_PLACEHOLDER_GO"));
    EXPECT_FALSE(data->PreferCache("Units/Hound"));
    EXPECT_FALSE(data->CheckIsFixedSkillGroup(3));
}

TEST_F(BattleRegistryTest, CutInCachesKeepTheFirstEntryUntilReleased) {
    auto first = SceneObject::Create("first");
    auto second = SceneObject::Create("second");
    data->CacheCutinSceneNode("Cutin/A", first);
    // A second object under the same key is ignored, so whoever fetched the first keeps seeing the
    // same one.
    data->CacheCutinSceneNode("Cutin/A", second);
    // Nodes and builders have separate caches, and one release empties both.
    data->CacheCutinBuilder("Cutin/B", Make<SpellEffectBuilder>());
    EXPECT_EQ(data->GetCutinSceneNode("Cutin/A"), first);
    EXPECT_TRUE(data->IfContaisCutinBuilder("Cutin/B"));
    EXPECT_EQ(data->GetCutinSceneNode("Cutin/C"), nullptr);
    data->ReleaseAllCutinInfo();
    EXPECT_FALSE(data->IfContaisCutinSceneNode("Cutin/A"));
    EXPECT_FALSE(data->IfContaisCutinBuilder("Cutin/B"));
}

TEST_F(BattleRegistryTest, TheScaleNodeIsSharedAndMadeAgainOnceDestroyed) {
    Ref<SceneObject> node = BattleDataManager::scaleNode();
    ASSERT_TRUE(node);
    EXPECT_EQ(BattleDataManager::scaleNode(), node);
    EXPECT_FLOAT_EQ(node->GetTransform()->LocalScale().x, 1.2f);
    // Unturned, so that what is placed under it keeps its way up.
    const Quat turn = node->GetTransform()->Rotation();
    // A quaternion and its negative describe the same rotation, so w may be 1 or -1 for "not
    // turned", hence the absolute value.
    EXPECT_NEAR(std::abs(turn.w), 1.f, 1e-5f) << turn.x << ' ' << turn.y << ' ' << turn.z << ' ' << turn.w;
    // The local reference keeps the destroyed object's memory in use, so the new node cannot get
    // the same address and the comparison below is meaningful.
    node->DestroyNow();
    Ref<SceneObject> again = BattleDataManager::scaleNode();
    ASSERT_TRUE(again);
    EXPECT_NE(again.Get(), node.Get());
}

}  // namespace
}  // namespace QVClient::Battle
