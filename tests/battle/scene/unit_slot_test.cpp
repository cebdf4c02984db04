/*
 * Covers the ownership rules of single board slots and of the entity registry behind them. The
 * slot tests build slots without a camp, give them entities from the registry and watch what a
 * push or a return to the pool does to ids, board indexes and fired events. The registry tests
 * check when a face-down card is refused and what is left of entities after the battle ends.
 * Entity objects are reused, so an id, not the object, tells whether a reference still means the
 * same entity.
 */
#include <vector>

#include "battle/model/battle_data_manager.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/builders/effect_builders.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/unit_slots.h"
#include "core/runtime/mem_obj_pool.h"
#include "events/qv_scope.h"
#include "scene_entity_fixture.h"

namespace QVClient::Battle {
namespace {

using PushType = EventCampPushSlot::E_PUSHTYPE;

class UnitSlotTest : public SceneEntityFixture {
protected:
    UnitSlotTest() {
        Scope::QVScope::Create("globe.test")->Listen<EventBattleKoupaiPush>([this](EventBattleKoupaiPush& evt) {
            pushes.push_back(evt);
        });
        // Looks up the scope created just above, so both listeners share it and one Clear in the
        // destructor removes them together.
        Scope::QVScope::Find("globe.test")->Listen<SelChessEvent>([this](SelChessEvent& evt) {
            selected.push_back(evt.entityID);
        });
    }
    ~UnitSlotTest() override { Scope::QVScope::Clear("globe.test"); }

    // No Init is called here, so the pointer and the separate Side and Index are set by hand and
    // have to agree: a moved unit takes its new side and index from its target.
    static Ref<UnitSlot> Slot(int32_t side, int32_t index) {
        Ref<UnitSlot> slot = MemObjPool<UnitSlot>::GetObj();
        slot->slotPointer = BattlePosPointer(side, index);
        slot->Side = side;
        slot->Index = index;
        return slot;
    }

    /// With a data model, as the board's units have.
    Ref<Entity> Unit() {
        Ref<Entity> unit = Registry()->CreateEntity(Make<FanBuilder>(), SceneObject::Create("Unit"));
        BattleDataManager::Ins()->RegisterZRCard(unit->EntityId(), MemObjPool<ZRCard>::GetObj());
        return unit;
    }

    std::vector<EventBattleKoupaiPush> pushes;
    std::vector<uint32_t> selected;
};

// First a push into an empty slot, then one into an occupied slot, which turns into an exchange.
TEST_F(UnitSlotTest, APushMovesOwnershipAndBoardIndexesButNoSceneObject) {
    Ref<UnitSlot> source = Slot(1, 0);
    Ref<UnitSlot> target = Slot(1, 3);
    Ref<Entity> unit = Unit();
    unit->SetPosition(Vec3(4, 0, 0));
    source->SetMainEntity(unit);

    // The unit's index goes from 0 to 3 and the source is left with id 0, the mark of an empty
    // slot. The unit's position stays at (4, 0, 0), because the slot just announces the push with
    // both pointers.
    source->MoveToAnotherUnitSlot(target, PushType::FORWARD);
    EXPECT_EQ(target->mainEntityId, unit->EntityId());
    EXPECT_EQ(source->mainEntityId, 0u);
    EXPECT_EQ(unit->BattleSide(), 1);
    EXPECT_EQ(unit->BattleIndex(), 3);
    EXPECT_EQ(unit->Position(), Vec3(4, 0, 0));
    EXPECT_EQ(selected, std::vector<uint32_t>{unit->EntityId()});
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_TRUE(pushes[0].posPointer.IsEqualTo(source->slotPointer));
    EXPECT_TRUE(pushes[0].targetPointer.IsEqualTo(target->slotPointer));
    EXPECT_EQ(pushes[0].pushType, PushType::FORWARD);

    // Both slots are now taken, so pushing back swaps them: unit returns to index 0 and other ends
    // up at 3. Neither may be lost or owned twice.
    Ref<Entity> other = Unit();
    source->SetMainEntity(other);
    target->MoveToAnotherUnitSlot(source, PushType::REVERT);
    EXPECT_EQ(source->mainEntityId, unit->EntityId());
    EXPECT_EQ(target->mainEntityId, other->EntityId());
    EXPECT_EQ(unit->BattleIndex(), 0);
    EXPECT_EQ(other->BattleIndex(), 3);
    // The first entry is from the first push. In the exchange the displaced unit is reported
    // before the one that was pushed.
    EXPECT_EQ(selected, (std::vector<uint32_t>{unit->EntityId(), other->EntityId(), unit->EntityId()}));
    ASSERT_EQ(pushes.size(), 2u);
    EXPECT_EQ(pushes[1].pushType, PushType::REVERT);
}

// Returning a slot also takes its tile out of the registry, so the id is copied beforehand; the
// tile cannot be relied on to keep it.
TEST_F(UnitSlotTest, TheReturnRemovesItsOwnTileOnly) {
    Ref<UnitSlot> slot = Slot(2, 1);
    Ref<Entity> tile = Unit();
    const uint32_t tileId = tile->EntityId();
    slot->SetFanbanEntity(tile);
    EXPECT_EQ(slot->FanbanEntity(), tile);
    slot->ReturnToPool();
    EXPECT_FALSE(Registry()->GetEntity(tileId));
    EXPECT_FALSE(slot->FanbanEntity());

    // The registry gave the tile back first, and its object now serves another entity.
    Ref<UnitSlot> again = Slot(2, 1);
    Ref<Entity> second = Unit();
    again->SetFanbanEntity(second);
    Registry()->RemoveEntity(second->EntityId(), false);
    Ref<Entity> stranger = Unit();
    // The slot still refers to an object that is alive again under another id. It must notice the
    // difference, or its return to the pool would remove the stranger's entity.
    EXPECT_FALSE(again->FanbanEntity());
    again->ReturnToPool();
    EXPECT_EQ(Registry()->GetEntity(stranger->EntityId()), stranger);
}

class EntityRegistryTest : public SceneEntityFixture {};

// Index 100 is refused for its position, before the empty path list matters. With just a common
// entry listed, passing true finds no path and fails, while false finds one and succeeds. Missing
// art is logged but does not stop the card from being made.
TEST_F(EntityRegistryTest, FaceDownCardsNeedAUnitPositionAndAPathForTheirUse) {
    Ref<KouPaiBuilder> builder = Make<KouPaiBuilder>();
    BattlePosPointer hero(1, 100);
    EXPECT_FALSE(Registry()->CreateKoupaiEntity(builder, hero, false));
    EXPECT_TRUE(TakeError("CreateKoupai Failed! Index Invalid : 100 is null"));

    KouPaiBuilder::KouPaiInfo common;
    common.modelPath = "Card/KouPai/Common";
    common.useType = KouPaiBuilder::KouPaiUseType::common;
    builder->KouPaiInfoList.push_back(common);
    BattlePosPointer unit(1, 2);
    EXPECT_FALSE(Registry()->CreateKoupaiEntity(builder, unit, true));
    EXPECT_TRUE(TakeError("CreateKoupai Failed! Blueprint is null!  2"));
    EXPECT_TRUE(Registry()->CreateKoupaiEntity(builder, unit, false));
    EXPECT_TRUE(TakeError("Card/KouPai/Common"));  // no such art in this test: logged by name
}

// The test holds its own references, so it can still look at the objects after the registry has
// given them back. The effect created from the first entity must be returned too.
TEST_F(EntityRegistryTest, TheBattleEndGivesEveryEntityBack) {
    std::vector<Ref<Entity>> made;
    made.reserve(3);
    for (int i = 0; i < 3; ++i) made.push_back(Registry()->CreateEntity(Make<FanBuilder>(), nullptr));
    Ref<Entity> spawned = Registry()->CreateEntity(Make<SpellEffectBuilder>(), made[0]->EntityId(), kNoId, nullptr);
    Registry()->UnInitOnBattleEnd();
    for (const Ref<Entity>& entity : made) {
        EXPECT_EQ(entity->EntityId(), kNoId);
        EXPECT_FALSE(entity->EntityGo());
    }
    EXPECT_EQ(spawned->EntityId(), kNoId);
    // made[1] carries kNoId by now, so these two calls ask with the invalid id and must find
    // nothing.
    EXPECT_FALSE(Registry()->GetEntity(made[1]->EntityId()));
    EXPECT_FALSE(Registry()->RegisterHUDTipCtl(made[1]->EntityId(), nullptr));
}

}  // namespace
}  // namespace QVClient::Battle
