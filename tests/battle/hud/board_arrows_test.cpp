// The push and recommended push marks and the slot markers over the board's slots, the targeting arrow between a
// caster and its target, and the tutorial's put-card arrow.

#include "battle/hud/battle_api.h"
#include "battle/hud/battle_hud_manager.h"
#include "battle/hud/hand/put_card_arrow.h"
#include "battle/hud/widgets/battle_hud_arrow.h"
#include "battle/hud/widgets/battle_hud_events.h"
#include "battle/hud/widgets/battle_hud_push_arrow.h"
#include "battle/scene/battle_scene_manager.h"
#include "battle/scene/slot_events.h"
#include "board_hud_fixture.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/shader.h"
#include "engine/render/shader_values.h"
#include "engine/render/skinned_renderer.h"
#include "engine/tween/tween_sequence.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphics/raw_image.h"
#include "engine/ui/ui_transform.h"

namespace QVClient::Battle {
namespace {

// The tiles are laid first, since a mark takes its position from the tile of its slot. In the
// pools under test, `dic` maps a slot to the widget in use there, and `hudPool` holds the widgets
// waiting to be used again. The tests drive them through BattleAPI events, not by direct calls.
class BoardMarksTest : public BoardHudFixture {
protected:
    BoardMarksTest() { MakeTiles(); }

    static bool On(const Ref<SceneObject>& mark) { return mark->IsActive(); }
};

TEST_F(BoardMarksTest, APushArrowSwitchesOnlyItsDirectionsMarkAndStandsOnTheTile) {
    const Ref<BattleHUDPushArrowPool> pool = Pool<BattleHUDPushArrowPool>();
    const BattlePosPointer slot(1, 2);
    // The vector picks the mark: x of -1 is left, y of 1 is up and y of -1 is down. The last
    // argument switches that mark on or off.
    BattleAPI::FireEventShowPushArrow(slot, Vec3(-1, 0, 0), true);
    const Ref<BattleHUDPushArrow> arrow = pool->dic.Find(slot);
    ASSERT_TRUE(arrow);
    EXPECT_TRUE(On(arrow->leftAllowArrow));
    EXPECT_FALSE(On(arrow->upAllowArrow) || On(arrow->downAllowArrow) || On(arrow->rightAllowArrow));
    EXPECT_EQ(arrow->GetTransform()->Position(), TilePos(1, 2));

    // The board asks for all four directions of a slot; another direction only moves the widget.
    BattleAPI::FireEventShowPushArrow(slot, Vec3(0, 1, 0), true);
    BattleAPI::FireEventShowPushArrow(slot, Vec3(-1, 0, 0), false);
    // A diagonal matches none of the four directions. Were y looked at alone, this call would
    // switch the up mark off, and the check below would fail.
    BattleAPI::FireEventShowPushArrow(slot, Vec3(1, 1, 0), false);
    // The slot keeps one widget for all its directions; further shows find it again instead of
    // taking another.
    EXPECT_EQ(pool->dic.Find(slot), arrow);
    EXPECT_TRUE(On(arrow->upAllowArrow));
    EXPECT_FALSE(On(arrow->leftAllowArrow));

    BattleAPI::FireEventHidePushArrow(slot);
    // Hiding takes the slot out of `dic` and switches the object off, but the widget is kept for
    // later use.
    EXPECT_FALSE(pool->dic.Find(slot));
    EXPECT_FALSE(arrow->GetSceneObject()->IsActive());
    // Taken again for another slot, it keeps the marks of its earlier use until a show changes them.
    BattleAPI::FireEventShowPushArrow(BattlePosPointer(2, 0), Vec3(0, -1, 0), true);
    ASSERT_EQ(pool->dic.Find(BattlePosPointer(2, 0)), arrow);
    // Up is left over from slot (1, 2) and down comes from this show. Left stays off because it
    // was switched off before the hide, not because of it.
    EXPECT_TRUE(On(arrow->upAllowArrow) && On(arrow->downAllowArrow));
    BattleAPI::FireEventHidePushArrow(BattlePosPointer(1, 5));  // no widget there: nothing
}

TEST_F(BoardMarksTest, AMarkOverASlotWithoutATileStaysPutAndSaysSo) {
    const Ref<BattleHUDPushArrowPool> pool = Pool<BattleHUDPushArrowPool>();
    // Index 100 has no tile to stand on. The show still goes through: the error is logged, the
    // widget is registered under the slot and its mark is switched on, and only the placing is
    // left out.
    const BattlePosPointer hero(1, 100);
    BattleAPI::FireEventShowPushArrow(hero, Vec3(0, 1, 0), true);
    EXPECT_TRUE(TakeError("fanban entity is null! side=1 index=100"));
    ASSERT_TRUE(pool->dic.Find(hero));
    EXPECT_TRUE(On(pool->dic.Find(hero)->upAllowArrow));
}

TEST_F(BoardMarksTest, RecommendedPushesShowTheListedMarksAndGoWithAnEmptyList) {
    const Ref<BattleHUDRecommendPushArrowPool> pool = Pool<BattleHUDRecommendPushArrowPool>();
    // The numbers count from 1, so 2 and 4 switch on arrows[1] and arrows[3]. The 9 in the next
    // call has no mark and is passed over, while the 1 beside it still works.
    BattleAPI::FireEventShowRecommendPushArrow(BattlePosPointer(1, 1), MakeList<int32_t>({2, 4}));
    BattleAPI::FireEventShowRecommendPushArrow(BattlePosPointer(1, 3), MakeList<int32_t>({1, 9}));
    const Ref<BattleHUDRecommendPushArrow> first = pool->dic.Find(BattlePosPointer(1, 1));
    const Ref<BattleHUDRecommendPushArrow> second = pool->dic.Find(BattlePosPointer(1, 3));
    ASSERT_TRUE(first && second);
    const std::vector<bool> marks = {On((*first->arrows)[0]), On((*first->arrows)[1]), On((*first->arrows)[2]),
                                     On((*first->arrows)[3])};
    EXPECT_EQ(marks, (std::vector<bool>{false, true, false, true}));
    EXPECT_TRUE(On((*second->arrows)[0]));
    EXPECT_EQ(second->GetTransform()->Position(), TilePos(1, 3));

    // A null list takes down the recommendations of every slot, not just of the slot passed with
    // it: both widgets move from `dic` to `hudPool`.
    BattleAPI::FireEventShowRecommendPushArrow(BattlePosPointer(), nullptr);
    EXPECT_EQ(pool->dic.Count(), 0u);
    EXPECT_EQ(pool->hudPool.size(), 2u);
    // Unlike the push arrows above, these marks are switched off on return, so the next user of
    // the widget does not inherit them.
    for (const Ref<SceneObject>& mark : *first->arrows) EXPECT_FALSE(On(mark));
}

TEST_F(BoardMarksTest, OneMarkerASlotUntilItsHideTheHideOfAllOrTheBattleShow) {
    const Ref<BattleHUDSlotSelectEffectPool> pool = Pool<BattleHUDSlotSelectEffectPool>();
    BattleAPI::FireEventShowSlotSelectEffect(BattlePosPointer(2, 4));
    // Asking twice for the same slot must not take a second widget: three shows make two markers.
    BattleAPI::FireEventShowSlotSelectEffect(BattlePosPointer(2, 4));
    BattleAPI::FireEventShowSlotSelectEffect(BattlePosPointer(2, 5));
    ASSERT_EQ(pool->dic.Count(), 2u);
    const Ref<BattleHUDSlotSelectEffect> marker = pool->dic.Find(BattlePosPointer(2, 4));
    EXPECT_FALSE(marker->FaceToCamera);
    EXPECT_EQ(marker->GetTransform()->Position(), TilePos(2, 4));

    BattleAPI::FireEventHideSlotSelectEffect(BattlePosPointer(2, 4));
    EXPECT_EQ(pool->dic.Count(), 1u);
    // Reuses the marker just freed from (2, 4). That is why the pool ends with 2 widgets and not
    // 3, although three different slots were marked.
    BattleAPI::FireEventShowSlotSelectEffect(BattlePosPointer(1, 0));
    // The start of the battle show clears the markers without a hide for each slot.
    Fire(BattleShowStartEvent());
    EXPECT_EQ(pool->dic.Count(), 0u);
    EXPECT_EQ(pool->hudPool.size(), 2u);
}

TEST_F(BoardMarksTest, TheBattlesEndLeavesEveryMarkPoolEmptyAndDeaf) {
    const Ref<BattleHUDPushArrowPool> pushes = Pool<BattleHUDPushArrowPool>();
    const Ref<BattleHUDSlotSelectEffectPool> markers = Pool<BattleHUDSlotSelectEffectPool>();
    const Ref<BattleHUDArrowPool> arrows = Pool<BattleHUDArrowPool>();
    const Ref<Scope::QVScope> hud = BattleHUDManager::Ins()->mainCtlScope;
    // A pool's scope hangs under the manager's main scope by the name of its class, so it can be
    // looked up from there.
    EXPECT_EQ(hud->GetChild("BattleHUDArrowPool"), arrows->thisScope);
    EXPECT_TRUE(arrows->thisScope);
    BattleAPI::FireEventShowPushArrow(BattlePosPointer(1, 0), Vec3(0, 1, 0), true);
    BattleAPI::FireEventShowSlotSelectEffect(BattlePosPointer(1, 0));
    // Two of the pools still have a widget on the board here, so the return has to clear `dic` as
    // well as end the listening.
    pushes->ReturnToPool();
    markers->ReturnToPool();
    arrows->ReturnToPool();
    // The pools were returned by hand above, so the fixture's list must not go on holding them.
    pools.clear();
    EXPECT_FALSE(arrows->thisScope);
    EXPECT_EQ(pushes->dic.Count(), 0u);
    EXPECT_FALSE(pushes->thisScope);
    EXPECT_EQ(markers->dic.Count(), 0u);
    // The scope went with the return, so this show reaches nobody and `dic` stays empty; a pool
    // still listening would put widgets on a board that is over.
    BattleAPI::FireEventShowPushArrow(BattlePosPointer(1, 1), Vec3(0, 1, 0), true);
    EXPECT_EQ(pushes->dic.Count(), 0u);
}

// --- The targeting arrow ---

class TargetingArrowTest : public BoardHudFixture {
protected:
    /// An arrow whose mesh has one blend shape and whose material is tinted.
    Ref<BattleHUDArrow> MakeArrow() {
        const Ref<engine::Mesh> mesh = engine::Mesh::Quad();
        // One zero vector for each vertex: the shape moves nothing, as the tests read only its
        // weight.
        mesh->AddBlendShape({"Length", std::vector<Vec3>(mesh->Vertices().size()), {}});
        const Ref<engine::Material> material = Make<engine::Material>(engine::Shader::ErrorShader());
        // The tint has to be on the material before BattleHUDArrow is added at the end, because
        // the component reads it, and sets its starting weight, as soon as it is added.
        material->SetColor("_TintColor", tint);
        const Ref<SceneObject> node = SceneObject::Create("Arrow");
        const Ref<SceneObject> child = SceneObject::Create("Mesh", node);
        // The member always refers to the newest arrow's renderer. A test that makes several
        // arrows has to copy it after each one.
        renderer = child->AddComponent<engine::SkinnedRenderer>();
        renderer->mesh = mesh;
        renderer->materials = {material};
        return node->AddComponent<BattleHUDArrow>();
    }

    // Reads the renderer's property block, not the material: the arrow changes its tint there, and
    // the material keeps the original colour.
    Color Tint() const {
        const Ref<engine::PropertyBlock> block = Make<engine::PropertyBlock>();
        renderer->GetPropertyBlock(block);
        return block->GetColor("_TintColor");
    }

    static Ref<Transform> End(Vec3 at) {
        const Ref<Transform> end = SceneObject::Create("End")->GetTransform();
        end->SetPosition(at);
        return end;
    }

    // The four channels all differ, so a change to the wrong one shows, and half of the alpha is
    // 0.4.
    Color tint{1, 0.5f, 0.25f, 0.8f};
    Ref<engine::SkinnedRenderer> renderer;
};

TEST_F(TargetingArrowTest, TheArrowStandsAtTheCasterAndStretchesByTheGroundDistance) {
    const Ref<BattleHUDArrow> arrow = MakeArrow();
    // The weight before any ends are set.
    EXPECT_EQ(renderer->GetBlendShapeWeight(0), 20);
    // The ends are 40 apart on the ground, from z 1 to z 41, and the target stands 7 higher. The
    // height must not count: 40 gives a weight of 45, while the slanted distance of about 40.6
    // would give more.
    const Ref<Transform> caster = End({1, 0, 1}), target = End({1, 7, 41});
    arrow->InitHUDArrow(caster, target);
    EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(0), 45);
    EXPECT_EQ(arrow->GetTransform()->Position(), Vec3(1, 0, 1));
    // The arrow's own right-hand axis is the one that points at the target, here along z.
    EXPECT_TRUE(Vec3::Distance(arrow->GetTransform()->Right(), Vec3(0, 0, 1)) < 1e-4f);

    // It follows the ends each frame.
    target->SetPosition({81, 0, 1});
    // No second InitHUDArrow is needed; one frame picks up the new position. The distance is now
    // 80, twice as far, and the weight doubles from 45 to 90.
    BattleFrames(1);
    EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(0), 90);
}

TEST_F(TargetingArrowTest, InTheBackgroundOnlyTheTintsAlphaIsHalved) {
    const Ref<BattleHUDArrow> arrow = MakeArrow();
    EXPECT_EQ(arrow->tintColor, tint);
    arrow->SetTransparency();
    // 0.8 becomes 0.4 while red, green and blue stay as they were.
    EXPECT_EQ(Tint(), Color(1, 0.5f, 0.25f, 0.4f));
    arrow->ResetTransparency();
    EXPECT_EQ(Tint(), tint);
}

TEST_F(TargetingArrowTest, AMoveOfTheSlotsUnitsCarriesTheEndsAlongOnlyWhenBothStand) {
    const Ref<BattleHUDArrow> arrow = MakeArrow();
    const Ref<Entity> first = PlaceUnit(BattlePosPointer(1, 0), Card(0, 1, 1));
    const Ref<Entity> second = PlaceUnit(BattlePosPointer(1, 3), Card(0, 1, 1));
    const Ref<Transform> enemy = End({0, 0, 20});
    arrow->InitHUDArrow(second->Trans(), enemy);

    // The target slot, index 4, is empty, so there is no pair of units to exchange and the arrow
    // keeps its ends.
    EventSlotMoveEnd toEmpty;
    toEmpty.startPointer = BattlePosPointer(1, 0);
    toEmpty.targetPointer = BattlePosPointer(1, 4);
    Fire(toEmpty);
    EXPECT_EQ(arrow->CasterTrans(), second->Trans());

    // Units stand at both index 0 and index 3. The arrow's caster is the one at 3, so that end
    // passes to the unit at 0, as if the two had changed places. The enemy end belongs to neither
    // and stays. The test fires only the event and moves no unit itself.
    EventSlotMoveEnd move;
    move.startPointer = BattlePosPointer(1, 0);
    move.targetPointer = BattlePosPointer(1, 3);
    Fire(move);
    EXPECT_EQ(arrow->CasterTrans(), first->Trans());
    EXPECT_EQ(arrow->TargetTrans(), enemy);
}

TEST_F(TargetingArrowTest, TheReturnForgetsTheEndsAndTheLookAndEndsTheListening) {
    const Ref<BattleHUDArrowPool> pool = Pool<BattleHUDArrowPool>();
    const Ref<BattleHUDArrow> arrow = MakeArrow();
    arrow->InitHUDArrow(End({}), End({10, 0, 0}));
    arrow->SetTransparency();
    // The arrow was made by hand, not taken from the pool, but returnObj resets it just the same.
    // Without the reset the next user would start with a dimmed arrow tied to old ends.
    pool->returnObj(arrow);
    EXPECT_FALSE(arrow->CasterTrans());
    EXPECT_FALSE(arrow->TargetTrans());
    EXPECT_FALSE(arrow->evtScope);
    EXPECT_EQ(Tint(), tint);
    // The arrow gives up its hold on the scope, yet the scope itself stays registered under the
    // arrow's instance id.
    EXPECT_TRUE(Scope::QVScope::Find(Format("globe.battle.Arrow.{0}", arrow->InstanceId())));
}

TEST_F(TargetingArrowTest, TheRemovalOfACasterTakesTheTopArrowOffTheStack) {
    const Ref<BattleHUDArrowPool> pool = Pool<BattleHUDArrowPool>();
    // Filled by hand, so that the arrows the scene takes are ones with a mesh and a tint.
    for (int i = 0; i < 2; ++i) pool->hudPool.push_back(MakeArrow());
    // The scene manager gets its arrows through this shared manager, so the pool has to be set
    // before CreateArrowPointer and taken out again at the end of the test.
    BattleHUDManager::Ins()->hudArrowPool = pool;
    const Ref<Entity> caster = PlaceUnit(BattlePosPointer(1, 0), Card(0, 1, 1));
    const Ref<Entity> other = PlaceUnit(BattlePosPointer(1, 1), Card(0, 1, 1));
    const Ref<BattleSceneManager> scene = BattleSceneManager::Ins();
    const Ref<BattleHUDArrow> first = scene->CreateArrowPointer(caster->Trans(), End({0, 0, 20}));
    const Ref<BattleHUDArrow> top = scene->CreateArrowPointer(other->Trans(), End({2, 0, 20}));
    ASSERT_TRUE(first && top);

    // The removal of a unit that casts no arrow leaves the stack alone.
    EventBattleRemoveMainEntity removal;
    // Adding 1000 gives an id that belongs to neither caster.
    removal.EntityId = other->EntityId() + 1000;
    Fire(removal);
    BattleFrames(2);
    EXPECT_TRUE(top->GetSceneObject()->IsActive());

    // The first arrow's caster goes, and the arrow on top of the stack is the one taken off.
    removal.EntityId = caster->EntityId();
    Fire(removal);
    // Frames have to pass before the checks, because a removed arrow goes back to its pool a frame
    // later.
    BattleFrames(2);
    // The id was that of the first arrow's caster, but the stack gives up its top: `top` is
    // switched off and `first` stays. The empty caster in the next check shows that `top` has been
    // through the pool's reset.
    EXPECT_FALSE(top->GetSceneObject()->IsActive());
    EXPECT_FALSE(top->CasterTrans());
    EXPECT_TRUE(first->GetSceneObject()->IsActive());
    BattleHUDManager::Ins()->hudArrowPool = nullptr;
    scene->ClearArrowPointers();
}

TEST_F(TargetingArrowTest, OnlyTheTopArrowOfTheStackIsFullyTintedAndAPopGivesTheNextItsTintBack) {
    const Ref<BattleHUDArrowPool> pool = Pool<BattleHUDArrowPool>();
    std::vector<Ref<engine::SkinnedRenderer>> renderers;
    for (int i = 0; i < 3; ++i) {
        pool->hudPool.push_back(MakeArrow());
        // The next MakeArrow overwrites the member, so each renderer is saved here for the alpha
        // lookup below.
        renderers.push_back(renderer);
    }
    BattleHUDManager::Ins()->hudArrowPool = pool;
    // Finds an arrow's renderer by its parent object, so the test does not depend on the order in
    // which the pool hands the arrows out. -1 means that no renderer belongs to the arrow, and it
    // matches none of the expected values.
    const auto alpha = [&](const Ref<BattleHUDArrow>& arrow) {
        for (const Ref<engine::SkinnedRenderer>& each : renderers) {
            if (each->GetSceneObject()->Parent() != arrow->GetSceneObject()) continue;
            const Ref<engine::PropertyBlock> block = Make<engine::PropertyBlock>();
            each->GetPropertyBlock(block);
            return block->GetColor("_TintColor").a;
        }
        return -1.f;
    };
    const Ref<BattleSceneManager> scene = BattleSceneManager::Ins();
    std::vector<Ref<BattleHUDArrow>> arrows;
    // Each new arrow goes on top and dims the one beneath, so after three of them the first two
    // stand at 0.4.
    for (int i = 0; i < 3; ++i) arrows.push_back(scene->CreateArrowPointer(End({0, 0, 0}), End({0, 0, 10.f + i})));
    ASSERT_TRUE(arrows[0] && arrows[1] && arrows[2]);
    EXPECT_FLOAT_EQ(alpha(arrows[0]), 0.4f);
    EXPECT_FLOAT_EQ(alpha(arrows[1]), 0.4f);
    // Only dimming is ruled out here: a property block that was never written to need not hold the
    // tint of 0.8.
    EXPECT_NE(alpha(arrows[2]), 0.4f) << "the newest arrow is not dimmed";

    scene->PopArrowTransparency();
    EXPECT_FALSE(arrows[2]->GetSceneObject()->IsActive());
    // The pop uncovers arrows[1], which goes back to its full 0.8; arrows[0] is still covered and
    // stays at 0.4.
    EXPECT_FLOAT_EQ(alpha(arrows[1]), 0.8f);
    EXPECT_FLOAT_EQ(alpha(arrows[0]), 0.4f);
    // Given back to the pool only a frame later.
    const size_t free = pool->hudPool.size();
    BattleFrames(2);
    // The popped arrow was switched off at once, but it joins the free ones only after the frames
    // have run.
    EXPECT_EQ(pool->hudPool.size(), free + 1);

    scene->ClearArrowPointers();
    // The two arrows left on the stack come back straight away, with no frame in between: 1 from
    // the pop and 2 from the clear make 3.
    EXPECT_EQ(pool->hudPool.size(), free + 3);
    BattleHUDManager::Ins()->hudArrowPool = nullptr;
}

// --- The put-card arrow ---

class PutCardArrowTest : public BoardHudFixture {
protected:
    // Builds the arrow by hand with its two images as children, and sets both fields before a show
    // needs them.
    PutCardArrowTest() {
        const Ref<SceneObject> node = SceneObject::Create("PutCardArrow");
        node->AddComponent<engine::UiTransform>();
        finger = SceneObject::Create("Finger", node)->AddComponent<engine::RawImage>();
        card = SceneObject::Create("Card", node)->AddComponent<engine::RawImage>();
        arrow = node->AddComponent<ZR::PutCardArrow>();
        arrow->fingerImage = finger;
        arrow->cardImage = card;
    }

    Ref<engine::RawImage> finger;
    Ref<engine::RawImage> card;
    Ref<ZR::PutCardArrow> arrow;
};

TEST_F(PutCardArrowTest, TheFingerPressesMovesAndLiftsInAnEndlessLoopOfOnePointEightSeconds) {
    arrow->ShowUI2UI(Vec2(-300, -200), Vec2(100, 50), false);
    // The last argument decides whether the card image goes along with the finger; false switches
    // it off.
    EXPECT_FALSE(card->GetSceneObject()->IsActive());
    ASSERT_TRUE(arrow->sequence);
    EXPECT_FLOAT_EQ(arrow->sequence->Duration(), 1.8f);
    EXPECT_EQ(arrow->GetTransform()->LocalPosition(), Vec3(-300, -200, 0));
    // No frame has run yet: the show itself puts the finger in its starting state, invisible and
    // at one and a half times its size, so nothing wrong flashes up before the first step of the
    // loop.
    EXPECT_EQ(finger->GetColor().a, 0);
    EXPECT_EQ(finger->GetTransform()->LocalScale(), Vec3(1.5f, 1.5f, 1.5f));
}

TEST_F(PutCardArrowTest, TheFingerPressesThenMovesThenLiftsAndTheLoopStartsAgain) {
    const Vec3 start(-300, -200, 0), end(100, 50, 0);
    arrow->ShowUI2UI(Vec2(start.x, start.y), Vec2(end.x, end.y), false);
    double now = 0;
    // Takes a time counted from the start of the show and runs only the frames still missing, so
    // the calls must go forward in time. The cast drops a part of a frame, so the clock can lag
    // slightly behind; the times asked for are therefore kept away from the moments where one
    // phase turns into the next.
    const auto at = [&](double seconds) {
        BattleFrames(static_cast<int>((seconds - now) / kFrameTime));
        now = seconds;
    };
    at(0.35);  // pressed: the finger is shown at its size, and has not left yet
    EXPECT_NEAR(finger->GetColor().a, 1, 1e-3);
    EXPECT_NEAR(finger->GetTransform()->LocalScale().x, 1, 1e-3);
    EXPECT_EQ(arrow->GetTransform()->LocalPosition(), start);
    at(0.9);  // on its way
    const Vec3 halfway = arrow->GetTransform()->LocalPosition();
    EXPECT_GT(halfway.x, start.x);
    EXPECT_LT(halfway.x, end.x);
    at(1.45);  // arrived, before the lift
    EXPECT_EQ(arrow->GetTransform()->LocalPosition(), end);
    EXPECT_NEAR(finger->GetColor().a, 1, 1e-3);
    at(1.75);  // lifted and faded
    // Just before the loop's end at 1.8 the finger has nearly faded out and has grown past 1.8
    // times its size, beyond the 1.5 it starts from.
    EXPECT_LT(finger->GetColor().a, 0.2f);
    EXPECT_GT(finger->GetTransform()->LocalScale().x, 1.8f);
    // 0.15 seconds into the second loop. The arrow has jumped back to the start instead of
    // travelling there, and a scale under 1.5 shows that the new press is already under way.
    at(1.95);  // the next loop presses again from the start
    EXPECT_EQ(arrow->GetTransform()->LocalPosition(), start);
    EXPECT_LT(finger->GetTransform()->LocalScale().x, 1.5f);
}

TEST_F(PutCardArrowTest, ANewShowEndsTheLoopOfTheOneBefore) {
    arrow->ShowUI2UI(Vec2(0, 0), Vec2(100, 0), true);
    EXPECT_TRUE(card->GetSceneObject()->IsActive());
    // Held on to, so the test can still ask about the first loop after the arrow has replaced it.
    // Both loops would move the same arrow, so the earlier one has to stop.
    const Ref<engine::TweenSequence> earlier = arrow->sequence;
    arrow->ShowUI2UI(Vec2(0, 0), Vec2(0, 100), true);
    EXPECT_NE(arrow->sequence, earlier);
    EXPECT_FALSE(earlier->IsActive());

    const Ref<engine::TweenSequence> newest = arrow->sequence;
    // Switching the object off ends the loop and drops the reference as well; an endless loop
    // would otherwise go on driving a hidden arrow.
    arrow->GetSceneObject()->SetActive(false);
    EXPECT_FALSE(newest->IsActive());
    EXPECT_FALSE(arrow->sequence);
}

TEST_F(PutCardArrowTest, AMissingObjectOfAPathShowStopsTheShowWithItsName) {
    // The lookups go in a fixed order and stop at the first miss: target, then start, then parent.
    // Each call therefore needs the object created just before it to get one step further.
    arrow->ShowPutCardArrow("Cam", "UICam", "Parent", "Start", "Nowhere/Target", false);
    EXPECT_TRUE(TakeError("Cannot find targetObj3D from Nowhere/Target"));
    SceneObject::Create("Target");
    arrow->ShowPutCardArrow("Cam", "UICam", "Parent", "NoStart", "Target", false);
    EXPECT_TRUE(TakeError("Cannot find startObj2d from NoStart"));
    SceneObject::Create("Start");
    arrow->ShowPutCardArrow("Cam", "UICam", "NoParent", "Start", "Target", false);
    EXPECT_TRUE(TakeError("Cannot find ParentRect from NoParent"));
    EXPECT_FALSE(arrow->sequence);
    // Each call passed false for the card, yet the card is still on: a show that fails on a lookup
    // changes nothing, and starts no sequence either.
    EXPECT_TRUE(card->GetSceneObject()->IsActive());
}

}  // namespace
}  // namespace QVClient::Battle
