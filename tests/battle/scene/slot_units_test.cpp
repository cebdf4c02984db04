/*
 * Checks how hero and giant slots react to battle events: hits, arrivals, removals and
 * transparency. The first fixture puts a unit into a hero slot by hand and calls the hit handler
 * directly, while the second fires creation events and lets the slots pick up the unit themselves.
 * Outcomes are read from the slot, the entity registry, the data manager and listeners that
 * collect the events sent out in response. Both fixtures keep their scopes under one name, which
 * their destructors clear so that no listener outlives the test.
 */
#include <vector>

#include "battle/flow/battle_flow_events.h"
#include "battle/hud/widgets/battle_hud_events.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/board/battle_camp_events.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/go_cache_mgr.h"
#include "battle/scene/hud_tip_events.h"
#include "battle/scene/node_caches.h"
#include "battle/scene/scene_caches.h"
#include "battle/scene/slot_events.h"
#include "battle/scene/unit_slots.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader_values.h"
#include "engine/scene/transform.h"
#include "events/game_event_service.h"
#include "events/qv_scope.h"
#include "scene_entity_fixture.h"

namespace QVClient::Battle {
namespace {

// A hero slot on a camp of side 1 that has a unit with a data model of 10 HP.
class SlotUnitsTest : public SceneEntityFixture {
protected:
    // The camp is filled in before the hero slot's Init, which takes it as an argument. Its Index
    // of 1 is the side that later shows up in the HP events.
    SlotUnitsTest() {
        camp = MemObjPool<HeroSlot>::GetObj();
        camp->Index = 1;
        camp->battlePosScope = Scope::QVScope::Create("globe.test.camp");
        hero = MemObjPool<HeroSlot>::GetObj();
        hero->Init(camp, BattleDataManager::Ins()->HERO_NODE_INDEX);
        unit = Registry()->CreateEntity(Make<FanBuilder>(), SceneObject::Create("Hero"));
        card = MemObjPool<ZRCard>::GetObj();
        card->SetHP(10);
        // The model is filed under the entity's id, the same key by which it is queried after the
        // unit's removal.
        BattleDataManager::Ins()->RegisterZRCard(unit->EntityId(), card);
        hero->SetMainEntity(unit);
        // These listeners write into members of the fixture through this, so they must be gone
        // before the fixture is.
        const Ref<Scope::QVScope> heard = Scope::QVScope::Create("globe.test.heard");
        heard->Listen<EventTryPlayHeroDeadCamera>([this](EventTryPlayHeroDeadCamera&) { ++deadCameras; });
        heard->Listen<EventHUDTipNumberShow>(
            [this](EventHUDTipNumberShow& evt) { tips.push_back(evt.NumberChangeValue); });
        heard->Listen<PlayerHPManaUpdateEvent>(
            [this](PlayerHPManaUpdateEvent& evt) { hpSides.push_back(evt.BattleSide); });
        heard->Listen<BattleEventBattleHUDBuffReturn>(
            [this](BattleEventBattleHUDBuffReturn& evt) { buffReturns.push_back(evt.entityID); });
    }
    // The listeners go first. Setting the id to 0 then empties the slot without a removal event,
    // so teardown starts no further reactions.
    ~SlotUnitsTest() override {
        Scope::QVScope::Clear("globe.test");
        hero->mainEntityId = 0;
    }

    // Calls the slot's handler directly instead of firing the event, because the return value, the
    // HP after the hit, is part of what the tests check.
    int32_t Hit(float value) {
        EventBattleHPChange change;
        change.posPointer = hero->slotPointer;
        change.changeType = EventBattleHPChange::E_TYPE::SUB;
        change.hpChangeValue = value;
        return hero->entityHPChanged(change);
    }

    Ref<HeroSlot> camp;
    Ref<HeroSlot> hero;
    Ref<Entity> unit;
    Ref<ZRCard> card;
    int deadCameras = 0;
    std::vector<float> tips;
    std::vector<int32_t> hpSides;
    std::vector<uint32_t> buffReturns;
};

// The tip shows 2.9 as it came in, but just 2 is taken off: 10 - 2 = 8. The HP event names side 1,
// taken from the camp.
TEST_F(SlotUnitsTest, AHitShowsItsNumberThenLowersTheHPByItsWholePart) {
    EXPECT_EQ(Hit(2.9f), 8);
    EXPECT_EQ(card->HP(), 8);
    EXPECT_EQ(tips, std::vector<float>{2.9f});
    EXPECT_EQ(hpSides, std::vector<int32_t>{1});
    EXPECT_EQ(deadCameras, 0);
}

// The first hit goes from 10 to exactly 0 and asks for the camera once. The second goes on to -1,
// which shows that the HP is not held at 0 and that a hero already below it does not ask again.
TEST_F(SlotUnitsTest, OnlyAHeroAtExactlyNoHPAsksForTheDeathCamera) {
    EXPECT_EQ(Hit(10), 0);
    EXPECT_EQ(deadCameras, 1);
    EXPECT_EQ(Hit(1), -1);
    EXPECT_EQ(deadCameras, 1);
}

// Removal events are fired to all listeners, so the slot has to compare ids: one for the next id
// must leave its unit in place.
TEST_F(SlotUnitsTest, TheUnitsRemovalLetsItsHUDAndDataGo) {
    EventBattleRemoveMainEntity other;
    other.EntityId = unit->EntityId() + 1;
    Scope::GameEventService::Fire(other);
    EXPECT_EQ(hero->MainEntity(), unit);

    // With the matching id the slot empties, the HUD is told to return the buffs of that entity,
    // and the data model is unregistered. The query below therefore finds nothing and logs an
    // error, which the test takes because it is expected.
    EventBattleRemoveMainEntity removal;
    removal.EntityId = unit->EntityId();
    Scope::GameEventService::Fire(removal);
    EXPECT_FALSE(hero->MainEntity());
    EXPECT_EQ(buffReturns, std::vector<uint32_t>{unit->EntityId()});
    EXPECT_FALSE(BattleDataManager::Ins()->QueryCardDataModel(unit->EntityId()));
    EXPECT_TRUE(TakeError("QueryCardDataModel Failed! No Data of Id"));
    // The entity itself stays with the registry.
    EXPECT_EQ(Registry()->GetEntity(unit->EntityId()), unit);
}

// Slots of camp 2 on a battlefield whose hero and giant anchors stand apart.
class SlotArrivalTest : public SceneEntityFixture {
protected:
    // Builds the board detached, fills its cache with the anchors and moves it into the scene when
    // it is complete. Camp numbers start at 1 and the cache at 0, so camp 2 uses campCache[1].
    SlotArrivalTest() {
        const Ref<SceneObject> board = SceneObject::CreateDetached("Battlefield");
        const Ref<BattleFieldsCache> field = engine::MakeComponent<BattleFieldsCache>();
        field->campCache.resize(2);
        BattleCampNodeCache& enemy = field->campCache[1];
        enemy.nodeHero.charTrans = Anchor("hero anchor", {1, 2, 3});
        // The giant stands on the second of these three nodes. The other two stay at the origin,
        // so taking the wrong one would show in the position.
        enemy.bossNode.nodeCache = {Anchor("giant tile", {}), Anchor("giant anchor", {4, 0, 4}), Anchor("card", {})};
        board->Attach(field);
        board->MoveToScene();

        camp = MemObjPool<HeroSlot>::GetObj();
        camp->Index = 2;
        camp->battlePosScope = Scope::QVScope::Create("globe.test.camp");
        hero = MemObjPool<HeroSlot>::GetObj();
        hero->Init(camp, BattleDataManager::Ins()->HERO_NODE_INDEX);
        giant = MemObjPool<BossSlot>::GetObj();
        giant->Init(camp, BattleDataManager::Ins()->GIANT_NODE_INDEX);
        // Keeps each value in order, so a test can tell an arrival that was announced once from
        // one announced twice.
        Scope::QVScope::Create("globe.test.heard")
            ->Listen<BattleEventSwitchOpCollider>(
                [this](BattleEventSwitchOpCollider& evt) { bossShown.push_back(evt.bossShow); });
    }
    ~SlotArrivalTest() override { Scope::QVScope::Clear("globe.test"); }

    // The name only labels the object; the tests recognise an anchor by its position.
    static Ref<Transform> Anchor(const char* name, Vec3 position) {
        const Ref<Transform> anchor = SceneObject::Create(name)->GetTransform();
        anchor->SetPosition(position);
        return anchor;
    }

    // The event goes out to every listening slot, and posPointer decides which one takes the unit.
    // The visibility asked for travels with the event and is applied to the finished entity.
    static void Arrive(BattlePosPointer pointer, Ref<BattleUnitDataModel> model, bool visible) {
        EventBattleCreateMainEntity create;
        create.entityBuidler = Make<FanBuilder>();
        create.sceneNode = SceneObject::Create("Model");
        create.posPointer = pointer;
        create.legacyDataModel = std::move(model);
        create.LoadedVisible = visible;
        Scope::GameEventService::Fire(create);
    }

    Ref<HeroSlot> camp;
    Ref<HeroSlot> hero;
    Ref<BossSlot> giant;
    std::vector<bool> bossShown;
};

// Side 2 comes from the camp's Index and 100 from the index that the hero slot got in Init. The
// giant slot hears the same event but must stay empty, since the pointer names the hero.
TEST_F(SlotArrivalTest, AnArrivingUnitStandsOnItsAnchorWithItsDataAndTheVisibilityAsked) {
    const Ref<ZRCard> card = MemObjPool<ZRCard>::GetObj();
    Arrive(hero->slotPointer, card, false);
    const Ref<Entity> unit = hero->MainEntity();
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->Position(), Vec3(1, 2, 3));
    EXPECT_EQ(unit->BattleSide(), 2);
    EXPECT_EQ(unit->BattleIndex(), 100);
    EXPECT_FALSE(unit->Visible());
    EXPECT_EQ(BattleDataManager::Ins()->QueryCardDataModel(unit->EntityId()), Ref<BattleUnitDataModel>(card));
    EXPECT_FALSE(giant->MainEntity());
}

// One true on arrival and one false on departure are expected, with nothing in between or
// repeated.
TEST_F(SlotArrivalTest, TheGiantsArrivalAndDepartureTellTheCampWhetherTheBossShows) {
    Arrive(giant->slotPointer, MemObjPool<ZRCard>::GetObj(), true);
    const Ref<Entity> boss = giant->MainEntity();
    ASSERT_TRUE(boss);
    EXPECT_EQ(boss->Position(), Vec3(4, 0, 4));
    EXPECT_EQ(bossShown, std::vector<bool>{true});

    EventBattleRemoveMainEntity removal;
    removal.EntityId = boss->EntityId();
    Scope::GameEventService::Fire(removal);
    EXPECT_FALSE(giant->MainEntity());
    EXPECT_EQ(bossShown, (std::vector<bool>{true, false}));
}

// The model carries a skin renderer, listed in its model cache, before the creation event is
// fired. The test then reads the blend value back from that renderer.
TEST_F(SlotArrivalTest, OnlyItsOwnGiantTurnsSeeThroughAndBack) {
    const Ref<SceneObject> model = SceneObject::Create("Giant");
    const Ref<engine::MeshRenderer> skin = SceneObject::Create("Skin", model)->AddComponent<engine::MeshRenderer>();
    skin->materials = {Make<engine::Material>(Ref<engine::Shader>())};
    model->AddComponent<BattleModelCache>()->allRoleMeshRenderer = {{skin}};
    EventBattleCreateMainEntity create;
    create.entityBuidler = Make<FanBuilder>();
    create.sceneNode = model;
    create.posPointer = giant->slotPointer;
    Scope::GameEventService::Fire(create);
    ASSERT_TRUE(giant->MainEntity());

    // Returns -1 while the property has never been written, which no case expects as a real alpha,
    // so an untouched renderer can be told from a changed one.
    const auto alpha = [&] {
        const Ref<engine::PropertyBlock> block = Make<engine::PropertyBlock>();
        skin->GetPropertyBlock(block);
        return block->HasProperty("_Blend_Alpha") ? block->GetFloat("_Blend_Alpha") : -1.f;
    };
    struct Case {
        int32_t side;
        bool transparent;
        float alpha;
    };
    // The cases build on each other and must stay in this order. Side 1's request leaves the skin
    // untouched, side 2's sets 0.15, side 1's request to go back changes nothing, and side 2's own
    // brings the value to 1.
    for (const Case c : {Case{1, true, -1}, Case{2, true, 0.15f}, Case{1, false, 0.15f}, Case{2, false, 1}}) {
        SCOPED_TRACE(c.side);
        EventBossTransparent evt;
        evt.posPointer = BattlePosPointer(c.side, BattleDataManager::Ins()->GIANT_NODE_INDEX);
        evt.isTransparent = c.transparent;
        Scope::GameEventService::Fire(evt);
        EXPECT_EQ(alpha(), c.alpha);
    }
}

}  // namespace
}  // namespace QVClient::Battle
