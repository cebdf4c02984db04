#include "battle/flow/client_action.h"

#include "battle/model/actions/battle_action_records.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/units/action_index_ptr.h"
#include "core/runtime/mem_obj_pool.h"
#include "protocol/records/battle_action.h"
#include "protocol/records/battle_board.h"
#include "support/game/game_fixture.h"

namespace QVClient::Battle {
namespace {

constexpr int32_t kMyServerSide = 2;

class ClientActionTest : public testing_support::GameFixture {
protected:
    ClientActionTest() { BattleDataManager::Ins()->SetMyRealSide(kMyServerSide); }

    static Ref<Protocol::Battlefield> Place(int32_t side, int32_t index) {
        auto place = Make<Protocol::Battlefield>();
        place->side = side;
        place->index = index;
        return place;
    }

    static Ref<BattleActionHit> HitOn(int32_t side, int32_t index) {
        Ref<BattleActionHit> hit = MemObjPool<BattleActionHit>::GetObj();
        hit->fieldPointer = side > 0 ? BattlePosPointer(side, index) : BattlePosPointer::INVALID_POINTER;
        return hit;
    }
};

TEST_F(ClientActionTest, PlacesTurnIntoClientSidesAndAbsentOnesIntoTheInvalidPointer) {
    Ref<ClientAction> action = MemObjPool<ClientAction>::GetObj();
    action->AddBattlePointer(Place(kMyServerSide, 4));
    action->AddBattlePointer(nullptr);
    EXPECT_TRUE(action->AttackerPointer().IsEqualTo(BattlePosPointer(1, 4)));
    EXPECT_FALSE(action->VictimPointer().IsValid());

    BattlePosPointer pointer(1, 1);
    ClientAction::ChangeBattlePointerNetToLocal(Place(0, 5), pointer);
    EXPECT_TRUE(pointer.IsEqualTo(BattlePosPointer::INVALID_POINTER));
    ClientAction::ChangeBattlePointerNetToLocal(Place(1, 100), pointer);
    EXPECT_TRUE(pointer.IsEqualTo(BattlePosPointer(2, 100)));
    action->ReturnToPool();
}

TEST_F(ClientActionTest, AReusedHitKeepsNothingOfItsEarlierUse) {
    Ref<ClientAction> action = MemObjPool<ClientAction>::GetObj();
    action->InitAction(4, 7);
    auto withCard = Make<Protocol::Hit>();
    withCard->field = Place(1, 2);
    withCard->card = Make<Protocol::CardRelated>();
    withCard->card->uid = 31;
    withCard->hurt = 3;
    action->AddBattleHits(withCard);
    ASSERT_EQ(action->HitInfos()->size(), 1u);
    EXPECT_EQ(action->HitInfos()->at(0)->card->uid, 31);
    action->ReturnToPool();

    Ref<ClientAction> again = MemObjPool<ClientAction>::GetObj();
    auto bare = Make<Protocol::Hit>();
    again->AddBattleHits(bare);
    ASSERT_EQ(again->HitInfos()->size(), 1u);
    const Ref<BattleActionHit> hit = again->HitInfos()->at(0);
    EXPECT_FALSE(hit->card.has_value());
    EXPECT_EQ(hit->abilitie, nullptr);
    EXPECT_FALSE(hit->fieldPointer.IsValid());
    EXPECT_FALSE(hit->attackerPointer.IsValid());
    again->ReturnToPool();
}

TEST_F(ClientActionTest, AbilitiesCarryThePlaceOfTheirAction) {
    Ref<ClientAction> action = MemObjPool<ClientAction>::GetObj();
    action->InitAction(4, 7);
    auto hit = Make<Protocol::Hit>();
    hit->abilitie = Make<Protocol::Abilitie>();
    action->AddBattleHits(hit);
    const Ref<BattleActionAbilities> abilities = action->HitInfos()->at(0)->abilitie;
    ASSERT_NE(abilities, nullptr);
    EXPECT_TRUE(abilities->IndexPtr.EqualTo(ActionIndexPtr(4, 7)));
    action->ReturnToPool();
}

TEST_F(ClientActionTest, HitsAreGroupedBySideAndInvalidPlacesLeftOut) {
    const auto hits = MakeList<Ref<BattleActionHit>>({HitOn(2, 1), HitOn(0, 0), HitOn(2, 3)});
    const auto groups = MakeList<Ref<SortedHitInfo>>();
    SortedHitInfo::SortByActionHitInfo(groups, hits);
    ASSERT_EQ(groups->size(), 2u);
    EXPECT_EQ(groups->at(0), nullptr);
    ASSERT_NE(groups->at(1), nullptr);
    EXPECT_EQ(groups->at(1)->Side, 2);
    EXPECT_EQ(groups->at(1)->HitInfo()->size(), 2u);

    hits->push_back(HitOn(1, 0));
    SortedHitInfo::SortByActionHitInfo(groups, hits);
    ASSERT_EQ(groups->size(), 2u);
    EXPECT_EQ(groups->at(0)->HitInfo()->size(), 1u);
    EXPECT_EQ(groups->at(1)->HitInfo()->size(), 2u);
}

TEST_F(ClientActionTest, MergedActionsShareOneHeroList) {
    Ref<ClientAction> first = MemObjPool<ClientAction>::GetObj();
    Ref<ClientAction> second = MemObjPool<ClientAction>::GetObj();
    BattleActionHero hero;
    hero.curHP = 12;
    second->AddBattleActionHero(hero);
    hero.curHP = 13;  // the action keeps a copy
    first->AddBattleActionHero(BattleActionHero());
    first->MergeSameUnitAction(second->HeroActionInfos());
    EXPECT_EQ(first->HeroActionInfos(), second->HeroActionInfos());
    ASSERT_EQ(first->HeroActionInfos()->size(), 1u);
    EXPECT_EQ(first->HeroActionInfos()->at(0).curHP, 12);
    second->ReturnToPool();
    EXPECT_TRUE(first->HeroActionInfos()->empty());

    // Once returned, the action that took the list fills a list of its own when it is used again.
    Ref<ClientAction> third = MemObjPool<ClientAction>::GetObj();
    first->MergeSameUnitAction(third->HeroActionInfos());
    first->ReturnToPool();
    std::vector<Ref<ClientAction>> others;
    Ref<ClientAction> again;
    while ((again = MemObjPool<ClientAction>::GetObj()) != first && others.size() < 1000) others.push_back(again);
    ASSERT_EQ(again, first);
    first->AddBattleActionHero(hero);
    EXPECT_TRUE(third->HeroActionInfos()->empty());
    EXPECT_NE(first->HeroActionInfos(), third->HeroActionInfos());
    for (const Ref<ClientAction>& other : others) other->ReturnToPool();
    first->ReturnToPool();
    third->ReturnToPool();
}

TEST_F(ClientActionTest, ReturningAnActionResetsItsStateAndGivesBackItsHits) {
    Ref<ClientAction> action = MemObjPool<ClientAction>::GetObj();
    action->actionType = Protocol::Action::AttackType::Dead;
    action->IsPassive = true;
    action->IsSkipCutin = true;
    action->MarkAsSameTypeMerge();
    action->MergeSameTypeAction(MemObjPool<ClientAction>::GetObj());
    action->InitAction(3, 5);
    action->AddBattlePointer(Place(kMyServerSide, 2));
    action->AddBattlePointer(nullptr);
    action->AddBattleHits(Make<Protocol::Hit>());
    const Lease<BattleActionHit> hit = action->HitInfos()->at(0);
    EXPECT_EQ(action->MakeActionLog("Act"),
              "【Act】 序号: 5 | 回合: 3 | 动作类型: Dead | 攻方: Side : 1, Index : 2 | 守方: " +
                  BattlePosPointer::INVALID_POINTER.MakeLog() + " | 异能ID: 0 | 打点数:1");
    action->ReturnToPool();
    EXPECT_TRUE(hit.Expired());
    EXPECT_EQ(action->actionType, Protocol::Action::AttackType::Born);
    EXPECT_FALSE(action->IsPassive || action->IsSkipCutin);
    EXPECT_TRUE(action->IfActionNeedPlay());
    EXPECT_FALSE(action->IfNeedUpdateActionIndex());
}

}  // namespace
}  // namespace QVClient::Battle
