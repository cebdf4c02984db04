// The highlights a board slot shows on its selection entity while the player picks a target, the recommendations
// beside them, and the trails of a push preview.

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "battle/model/battle_data_manager.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/node_caches.h"
#include "battle/scene/sequences/action_sequence.h"
#include "battle/scene/sequences/action_sequence_service.h"
#include "battle/scene/sequences/action_working_data.h"
#include "battle/scene/slot_events.h"
#include "battle/scene/unit_slots.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "events/game_event_service.h"
#include "events/qv_scope.h"
#include "scene_entity_fixture.h"

namespace QVClient::Battle {
namespace {

using Tag = ActionSeqBuilder::E_SEQTAG;

// Unit slots 1 and 4 and the giant slot of camp 2, on a board whose spell-selection builder has a sequence of its own
// for every highlight; unit slot i's character anchor stands at (i, 0, 0) and its tile anchor at (i, 0, -2).
class BoardSelectionTest : public SceneEntityFixture {
protected:
    // The board and the highlight builder are in place before any slot is initialised, since the
    // slots' selection entities exist and stand on their anchors as soon as the constructor is
    // done.
    BoardSelectionTest() {
        const Ref<SceneObject> board = SceneObject::CreateDetached("Battlefield");
        const Ref<BattleFieldsCache> field = engine::MakeComponent<BattleFieldsCache>();
        field->campCache.resize(2);
        // Index 1 holds camp 2, the only camp these tests use. Camp 1 keeps an empty entry.
        BattleCampNodeCache& enemy = field->campCache[1];
        for (int i = 0; i < 6; ++i) {
            BattleSlotNodeCache position;
            // The order inside nodeCache carries meaning: the tile anchor comes first and the
            // character anchor second. Slot 4 therefore has its tile at (4, 0, -2) and its
            // character at (4, 0, 0).
            position.nodeCache = {Anchor({static_cast<float>(i), 0, -2}), Anchor({static_cast<float>(i), 0, 0}),
                                  Anchor({})};
            enemy.nodeList.push_back(position);
        }
        enemy.bossNode.nodeCache = {Anchor({}), Anchor({0, 0, 9}), Anchor({})};
        board->Attach(field);
        board->MoveToScene();

        const Ref<SpellSelectionBuilder> builder = Make<SpellSelectionBuilder>();
        for (const Tag tag : {Tag::FAN_SPELLSELECTION, Tag::FAN_SPELLSELECTION_BOSS, Tag::FAN_GUIDESELECTION,
                              Tag::FAN_GUIDESELECTION_BLUE, Tag::FAN_GUIDESELECTION_BOSS,
                              Tag::FAN_GUIDESELECTION_BLUE_BOSS, Tag::FAN_GUIDE_NOTICE, Tag::FAN_GUIDE_NOTICE_STATIC}) {
            // Each tag gets a sequence object of its own, because Plays tells highlights apart by
            // comparing these references.
            const Ref<ActionSequence> sequence = Make<ActionSequence>();
            sequence->MaxLength = 5;
            builder->SeqDefine[tag] = sequence;
        }
        highlights = builder;
        BattleDataManager::Ins()->SetSpellSectionBD(builder);

        camp = MemObjPool<HeroSlot>::GetObj();
        // Set before the slots are initialised with this camp, as their pointers are expected to
        // carry side 2.
        camp->Index = 2;
        camp->battlePosScope = Scope::QVScope::Create("globe.test.camp");
        front = MemObjPool<UnitSlot>::GetObj();
        front->Init(camp, 1);
        back = MemObjPool<UnitSlot>::GetObj();
        back->Init(camp, 4);
        giant = MemObjPool<BossSlot>::GetObj();
        giant->Init(camp, BattleDataManager::Ins()->GIANT_NODE_INDEX);

        // Subscribed only after the slots are initialised, so anything started during their setup
        // stays out of the recorded lists.
        ActionSequenceService::OnActionSeqStartedGlobal() += started;
        ActionSequenceService::OnActionSeqStoppedGlobal() += stopped;
        Scope::QVScope::Create("globe.test.heard")
            ->Listen<EventBattleRemoveMainEntity>(
                [this](EventBattleRemoveMainEntity& evt) { removals.push_back(evt.EntityId); });
    }
    // The service's delegates and the event scope outlive a single test, while the callbacks
    // registered there capture this fixture. They have to be removed here or a later test would
    // call into a destroyed object. The shared builder is reset for the same reason: it must not
    // leak into the next test.
    ~BoardSelectionTest() override {
        ActionSequenceService::OnActionSeqStartedGlobal() -= started;
        ActionSequenceService::OnActionSeqStoppedGlobal() -= stopped;
        for (const Ref<BaseUnitSlot>& slot :
             {Ref<BaseUnitSlot>(front), Ref<BaseUnitSlot>(back), Ref<BaseUnitSlot>(giant)})
            slot->ReturnToPool();
        BattleDataManager::Ins()->SetSpellSectionBD(nullptr);
        Scope::QVScope::Clear("globe.test");
    }

    static Ref<Transform> Anchor(Vec3 position) {
        const Ref<Transform> anchor = SceneObject::Create("Anchor")->GetTransform();
        anchor->SetPosition(position);
        return anchor;
    }

    /// The plays of the builder's sequence of that tag, on that entity, in `plays`.
    int Plays(const std::vector<std::pair<uint32_t, Ref<ActionSequence>>>& plays, const Ref<Entity>& entity,
              Tag tag) const {
        // A play counts only if both the entity and the sequence match, so a different highlight
        // on the same entity is not mistaken for this one.
        int count = 0;
        for (const auto& [entityId, sequence] : plays)
            count += entityId == entity->EntityId() && sequence == highlights->SeqDefine.at(tag) ? 1 : 0;
        return count;
    }
    int Started(const Ref<Entity>& entity, Tag tag) const { return Plays(starts, entity, tag); }
    int Stopped(const Ref<Entity>& entity, Tag tag) const { return Plays(stops, entity, tag); }

    // Takes the event by value, which lets a test pass a temporary and fire the same variable
    // again, while the service still receives an object it can modify.
    template <class T>
    static void Fire(T evt) {
        Scope::GameEventService::Fire(evt);
    }
    // The slot is named only by its pointer inside the event, so the other slots must recognise
    // that they are not meant.
    static void Select(const Ref<BaseUnitSlot>& slot, bool show) {
        EventBattleFanbanSpellSelection evt;
        evt.posPointer = slot->slotPointer;
        evt.isShow = show;
        Fire(evt);
    }
    static void Recommend(const Ref<BaseUnitSlot>& slot, bool show, int32_t showType) {
        EventBattleFanbanShowRecommend evt;
        evt.posPointer = slot->slotPointer;
        evt.isShow = show;
        evt.showType = showType;
        Fire(evt);
    }
    // The trail is drawn from the first slot towards the target. With enabled false the tests
    // expect every trail to go, whichever slots are named.
    static void Trail(const Ref<BaseUnitSlot>& slot, const Ref<BaseUnitSlot>& target, bool enabled, int32_t showType) {
        EventBattleFanbanShowModelTrail evt;
        evt.Enabled = enabled;
        evt.posPointer = slot->slotPointer;
        evt.targetPtr = target->slotPointer;
        evt.ShowType = showType;
        Fire(evt);
    }

    Ref<SpellSelectionBuilder> highlights;
    Ref<HeroSlot> camp;
    Ref<UnitSlot> front;
    Ref<UnitSlot> back;
    Ref<BossSlot> giant;
    // Starts and stops are kept in the order they happen, as pairs of caster entity id and
    // sequence.
    std::vector<std::pair<uint32_t, Ref<ActionSequence>>> starts;
    std::vector<std::pair<uint32_t, Ref<ActionSequence>>> stops;
    std::vector<uint32_t> removals;
    // Kept as a member so that the destructor can unsubscribe the very delegate that the
    // constructor subscribed.
    Delegate<void(Ref<ActionWorkingData>)> started = [this](Ref<ActionWorkingData> wd) {
        starts.emplace_back(wd->CasterEntityID, wd->SeqConfig);
    };
    Delegate<void(Ref<ActionWorkingData>)> stopped = [this](Ref<ActionWorkingData> wd) {
        stops.emplace_back(wd->CasterEntityID, wd->SeqConfig);
    };
};

TEST_F(BoardSelectionTest, ASelectionShowsOnceUntilHiddenAndRecommendationsPlayBesideIt) {
    const Ref<Entity> highlight = front->SelectionMainEntity;
    ASSERT_TRUE(highlight);
    EXPECT_EQ(highlight->Position(), Vec3(1, 0, 0));
    Select(front, true);
    // Showing a slot that is already highlighted must not start a second play, so the count below
    // stays at 1.
    Select(front, true);
    EXPECT_EQ(Started(highlight, Tag::FAN_SPELLSELECTION), 1);
    EXPECT_TRUE(ActionSequenceService::Ins()->QueryDataIsActived(front->selectionSeqID));
    Select(giant, true);
    // The giant slot answers the same event with the boss variant of the highlight, and slot 4,
    // which was not named, starts nothing.
    EXPECT_EQ(Started(giant->SelectionMainEntity, Tag::FAN_SPELLSELECTION_BOSS), 1);
    EXPECT_EQ(Started(back->SelectionMainEntity, Tag::FAN_SPELLSELECTION), 0);

    // Show types other than 1 and 2 have no highlight; the others play beside the selection.
    Recommend(front, true, 0);
    Recommend(front, true, 3);
    // The two plays are the selections of slot 1 and the giant slot; show types 0 and 3 have added
    // none.
    EXPECT_EQ(starts.size(), 2u);
    // Show type 2 picks the blue recommendation and type 1 the plain one. On the giant slot type 1
    // becomes the boss variant.
    Recommend(front, true, 2);
    Recommend(giant, true, 1);
    EXPECT_EQ(Started(highlight, Tag::FAN_GUIDESELECTION_BLUE), 1);
    EXPECT_EQ(Started(giant->SelectionMainEntity, Tag::FAN_GUIDESELECTION_BOSS), 1);
    EXPECT_TRUE(ActionSequenceService::Ins()->QueryDataIsActived(front->selectionSeqID));

    // Hiding, whatever the pointer, stops every slot's recommendation but no selection.
    Recommend(back, false, 0);
    EXPECT_EQ(Stopped(highlight, Tag::FAN_GUIDESELECTION_BLUE), 1);
    EXPECT_EQ(Stopped(giant->SelectionMainEntity, Tag::FAN_GUIDESELECTION_BOSS), 1);
    EXPECT_EQ(Stopped(highlight, Tag::FAN_SPELLSELECTION), 0);

    Select(front, false);
    EXPECT_EQ(Stopped(highlight, Tag::FAN_SPELLSELECTION), 1);
    // With the recommendation and the selection both stopped, the entity plays nothing, which it
    // reports as MAX.
    EXPECT_EQ(highlight->CurPlayingSeqTag(), Tag::MAX);
    Select(front, true);
    // Hiding clears the guard against repeated shows, so the next show starts a second play.
    EXPECT_EQ(Started(highlight, Tag::FAN_SPELLSELECTION), 2);
}

TEST_F(BoardSelectionTest, RecordedRecommendationsShowOnlyWhereRecordedUntilCleared) {
    // Recording alone must not play anything. Slot 4 is left out on purpose, so that the later
    // show has a slot to pass over.
    for (const Ref<BaseUnitSlot>& slot : {Ref<BaseUnitSlot>(front), Ref<BaseUnitSlot>(giant)}) {
        EventRecordSelRecommend record;
        record.posPointer = slot->slotPointer;
        record.showType = 1;
        Fire(record);
    }
    IsShowSelRecommend show;
    show.isShow = true;
    Fire(show);
    EXPECT_EQ(Started(front->SelectionMainEntity, Tag::FAN_GUIDESELECTION), 1);
    EXPECT_EQ(Started(giant->SelectionMainEntity, Tag::FAN_GUIDESELECTION_BOSS), 1);
    // Exactly two plays in total: none came from the recording itself and none from slot 4, which
    // has no record.
    EXPECT_EQ(starts.size(), 2u);

    IsShowSelRecommend hide;
    Fire(hide);
    EXPECT_EQ(Stopped(front->SelectionMainEntity, Tag::FAN_GUIDESELECTION), 1);
    EXPECT_EQ(Stopped(giant->SelectionMainEntity, Tag::FAN_GUIDESELECTION_BOSS), 1);

    // After the records are cleared the same show event finds nothing to play, so the total stays
    // at 2.
    Fire(EventClearRecordSelRecommend{});
    Fire(show);
    EXPECT_EQ(starts.size(), 2u);
}

TEST_F(BoardSelectionTest, APushPreviewDrawsATrailPerEventAndDropsEveryTrailAtOnce) {
    // Slot 1 has no main entity yet, so there is nothing to copy a trail from: the request is
    // logged once and no sequence starts.
    Trail(front, back, true, 1);
    EXPECT_EQ(TimesLogged("Create Model Trail Failed!!! Main Entity On Pos : Side : 2, Index : 1 Is Null"), 1);
    EXPECT_TRUE(starts.empty());

    front->CreateMainEntity(Make<FanBuilder>(), SceneObject::Create("Unit"));
    const Ref<Entity> unit = front->MainEntity();
    ASSERT_TRUE(unit);
    // Drops whatever plays the creation of the main entity may have caused, so that the two
    // entries below belong to the trails.
    starts.clear();
    // Show type 2 gives the static notice and type 1 the other one. The second event adds a trail
    // and does not replace the first.
    Trail(front, back, true, 2);
    Trail(front, back, true, 1);
    ASSERT_EQ(starts.size(), 2u);
    std::vector<Ref<Entity>> trails;
    // The trails are not handed out by the slot, so the test finds them through the caster id of
    // each recorded start.
    for (const auto& [entityId, sequence] : starts) trails.push_back(Registry()->GetEntity(entityId));
    ASSERT_TRUE(trails[0] && trails[1]);
    EXPECT_EQ(Started(trails[0], Tag::FAN_GUIDE_NOTICE_STATIC), 1);
    EXPECT_EQ(Started(trails[1], Tag::FAN_GUIDE_NOTICE), 1);
    for (const Ref<Entity>& trail : trails) {
        // Each trail is hosted by the unit it previews, starts on the character anchor of slot 1
        // at (1, 0, 0) and aims at that of slot 4 at (4, 0, 0).
        EXPECT_EQ(Registry()->GetHostIdOfEntity(trail->EntityId()), unit->EntityId());
        EXPECT_EQ(trail->Position(), Vec3(1, 0, 0));
        EXPECT_EQ(trail->TargetWorldPosition(), Vec3(4, 0, 0));
    }

    // The face-down card's move to the target ends: the trails stand still.
    EventSlotMoveEnd moved;
    moved.startPointer = back->slotPointer;
    moved.targetPointer = front->slotPointer;
    Fire(moved);
    EXPECT_EQ(Stopped(trails[0], Tag::FAN_GUIDE_NOTICE_STATIC), 1);
    EXPECT_EQ(Stopped(trails[1], Tag::FAN_GUIDE_NOTICE), 1);

    // The ids are copied first because the entities are expected to be gone from the registry
    // after the next event.
    const std::vector<uint32_t> trailIds{trails[0]->EntityId(), trails[1]->EntityId()};
    // The event names slot 4 twice, yet the trails belong to slot 1: a disabling event clears them
    // whatever its pointers say.
    Trail(back, back, false, 0);
    // Both trails are announced as removed, in the order they were made, and nothing else is. The
    // unit itself stays the slot's main entity.
    EXPECT_EQ(removals, trailIds);
    EXPECT_FALSE(Registry()->GetEntity(trailIds[0]));
    EXPECT_FALSE(Registry()->GetEntity(trailIds[1]));
    EXPECT_EQ(front->MainEntity(), unit);
}

TEST_F(BoardSelectionTest, EveryUnitSlotLaysItsTileOnItsAnchorAndOnlyTheNamedOneLightsUp) {
    Fire(EventBattleCreateFanBan{});
    EXPECT_FALSE(front->FanbanEntity()) << "no builder, no tile";

    const Ref<FanBuilder> builder = Make<FanBuilder>();
    // Only these two tags are defined. Their sequences belong to this builder, not to the
    // highlight builder, so the test reads the tile's current tag instead of using Started.
    for (const Tag tag : {Tag::FAN_LIGHT, Tag::FAN_IDLE}) {
        const Ref<ActionSequence> sequence = Make<ActionSequence>();
        sequence->MaxLength = 0.25f;
        builder->SeqDefine[tag] = sequence;
    }
    EventBattleCreateFanBan tiles;
    tiles.builder = builder;
    Fire(tiles);
    for (const Ref<UnitSlot>& slot : {front, back}) {
        const Ref<Entity> tile = slot->FanbanEntity();
        ASSERT_TRUE(tile);
        EXPECT_EQ(tile->BuilderCfg(), builder);
        // The tile lies on the first anchor of its slot, for example (1, 0, -2) for slot 1, and
        // not on the character anchor at z 0.
        EXPECT_EQ(tile->Position(), Vec3(static_cast<float>(slot->Index), 0, -2));
        EXPECT_EQ(tile->BattleSide(), 2);
        EXPECT_EQ(tile->BattleIndex(), slot->Index);
    }

    // The event reaches both slots, but only the one whose pointer matches may change its tile.
    EventBattleFanbanLight light;
    light.posPointer = front->slotPointer;
    Fire(light);
    EXPECT_EQ(front->FanbanEntity()->CurPlayingSeqTag(), Tag::FAN_LIGHT);
    EXPECT_EQ(back->FanbanEntity()->CurPlayingSeqTag(), Tag::IDLE) << "another slot's light is not this tile's";
}

}  // namespace
}  // namespace QVClient::Battle
