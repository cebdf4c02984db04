/*
 * Exercises the battle board: finding camps and slots, pushing units between nodes, lighting the
 * put area, switching input colliders and the tutorial's filter hooks. The fixture boots a small
 * script, starts the timing manager and takes a board from the pool, which goes back before the
 * timing ends. Tests put units on nodes, call the board or fire a game event, then compare the
 * events posted in answer with the state of slots, entities and formations. Players, entities and
 * colliders live in singletons shared with the board, so a test sets up there whatever the board
 * is going to look up.
 */
#include <string>

#include "battle/hud/battle_api.h"
#include "battle/hud/widgets/battle_hud_events.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/board/battle_camp.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/board/battle_pos_pointer.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/battle_formation.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/go_cache_mgr.h"
#include "battle/scene/node_caches.h"
#include "battle/scene/slot_events.h"
#include "battle/scene/unit_slots.h"
#include "core/runtime/mem_obj_pool.h"
#include "core/runtime/timing_mgr.h"
#include "engine/scene/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "events/game_event_service.h"
#include "events/qv_scope.h"
#include "lua/lua_event_extesion.h"
#include "support/game/script_fixture.h"

namespace QVClient::Battle {
namespace {

// The tutorial's five hook events, exported under numbers above the host's own.
constexpr auto kBoot = R"lua(
    Eventer = { MapToCSEvent2ID = {
        Guide_SetHitFilterFunc = 5001, Guide_SetShowPointerFilterFunc = 5002, Guide_SetPushFilterFunc = 5003,
        Guide_ShowPushArrowFunc = 5004, Guide_BanHandcardExcludeFirst = 5005 } }
    function Eventer.CSFireEvent() end
    function Eventer.CSFireEventWithParam() end
)lua";

class BoardTest : public testing_support::ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        BootScript({{"GlobalDefines", R"({ Key = "SummonerMaxHP", Value = "30" })"}}, kBoot);
        // A push moves its unit by a routine of the battle's.
        TimingMgr::Ins()->InitOnBattleStart();
        board = MemObjPool<BattleFullField>::GetObj();
        board->Init(nullptr, 0);
    }
    void TearDown() override {
        if (board) board->ReturnToPool();
        board = nullptr;
        TimingMgr::Ins()->UnInitOnBattleEnd();
        ScriptFixture::TearDown();
    }

    /// A unit with its card standing on each of the side's nodes.
    void Stand(int32_t side, std::initializer_list<int32_t> nodes) {
        for (int32_t node : nodes) {
            Ref<Entity> unit = EntityManager::Ins()->CreateEntity(Make<FanBuilder>(), SceneObject::Create("Unit"));
            // The card is tied to its unit by the entity id alone; the slot receives only the
            // entity.
            BattleDataManager::Ins()->RegisterZRCard(unit->EntityId(), Make<ZRCard>());
            board->GetBattleCamp(side)->GetSlot(node)->SetMainEntity(unit);
        }
    }

    Ref<Entity> UnitOn(int32_t side, int32_t node) { return board->GetBattleCamp(side)->GetMainEntityByIndex(node); }

    /// Every event of that type posted while `post` runs.
    template <class T, class Post>
    static std::vector<T> Heard(Post post) {
        std::vector<T> heard;
        Ref<Scope::QVScope> scope = Scope::QVScope::Create("globe.test");
        // The listener writes into the local list by reference, so the scope must be cleared
        // before this function returns. Nested calls use the same scope name and the inner one
        // clears it on its way out, so everything to be heard has to happen inside the innermost
        // `post`.
        scope->Listen<T>([&](T& evt) { heard.push_back(evt); });
        post();
        Scope::QVScope::Clear("globe.test");
        return heard;
    }

    Ref<BattleFullField> board;
};

TEST(BattlePosPointerTest, SidesAreAlliedByTheirRemainder) {
    const BattlePosPointer own(1, 0);
    EXPECT_TRUE(own.IsAlly(3));
    EXPECT_TRUE(own.IsHostile(2));
    EXPECT_TRUE(BattlePosPointer(2, 0).IsAlly(4));
    // Odd sides stand together and even sides stand together, but -1 belongs to neither: in C++ -1
    // % 2 is -1, which matches neither the 1 of the odd sides nor the 0 of the even ones.
    EXPECT_FALSE(BattlePosPointer(-1, 0).IsAlly(1));
    EXPECT_FALSE(BattlePosPointer(-1, 0).IsAlly(2));
    EXPECT_FALSE(BattlePosPointer::INVALID_POINTER.IsValid());
    // Validity and index validity are separate questions: a pointer with a real side stays valid
    // although its index is -1.
    EXPECT_TRUE(BattlePosPointer(1, -1).IsValid());
    EXPECT_FALSE(BattlePosPointer(1, -1).IsValidIndex());
    EXPECT_EQ(BattlePosPointer(2, 98).MakeLog(), "Side : 2, Index : 98");
    EXPECT_EQ(BattlePosPointer(2, 98).SideDataIndex(), 1);
}

TEST_F(BoardTest, CampsAndSlotsAreFoundBySideAndNode) {
    ASSERT_TRUE(board->GetBattleCamp(1));
    ASSERT_TRUE(board->GetBattleCamp(2));
    // Sides count from 1, so 0 is no camp and 3 is already past the end.
    EXPECT_FALSE(board->GetBattleCamp(0));
    EXPECT_FALSE(board->GetBattleCamp(3));
    EXPECT_EQ(board->GetBattleCamp(2)->BattleSide(), 2);
    EXPECT_EQ(board->Index, 0);

    Ref<BattleCamp> camp = board->GetBattleCamp(1);
    // Both 99 and 100 lead to the hero's slot, and 98 leads to the boss's. Units stand on 0 to 5,
    // and the numbers between the two ranges have no slot.
    EXPECT_EQ(camp->GetSlot(99), Ref<BaseUnitSlot>(camp->heroPos));
    EXPECT_EQ(camp->GetSlot(100), Ref<BaseUnitSlot>(camp->heroPos));
    EXPECT_EQ(camp->GetSlot(98), Ref<BaseUnitSlot>(camp->bossPos));
    for (int32_t missing : {6, -1, 97}) EXPECT_FALSE(camp->GetSlot(missing)) << missing;
    EXPECT_TRUE(Cast<UnitSlot>(camp->GetSlot(5)));

    BattlePosPointer hero(1, 100);
    EXPECT_FALSE(board->GetFanbanEntity(hero));
    BattlePosPointer nowhere(3, 0);
    EXPECT_FALSE(board->GetSlot(nowhere));
    // A pointer off the board gets the zero vector as its position, so a caller can't tell it from
    // a real position at the origin by the value alone.
    EXPECT_EQ(board->GetRefPosition(nowhere), Vec3{});

    EXPECT_TRUE(board->GeetSlotsByCamp(3).empty());
    const std::vector<Ref<BaseUnitSlot>> own = board->GeetSlotsByCamp(1);
    // Six unit nodes come first, then hero and boss, which makes 8 for a side and 16 for the whole
    // board. The places 6 and 7 in this list are not node indices.
    ASSERT_EQ(own.size(), 8u);
    EXPECT_EQ(own[6], Ref<BaseUnitSlot>(camp->heroPos));
    EXPECT_EQ(own[7], Ref<BaseUnitSlot>(camp->bossPos));
    // Equal addresses show that the camp hands out one list it holds and does not build a new one
    // for each call.
    EXPECT_EQ(&camp->GetSlots(), &camp->GetSlots());
    EXPECT_EQ(board->GetSlots().size(), 16u);
}

TEST_F(BoardTest, EachNodeOwnsAScopeUnderTheBoard) {
    EXPECT_TRUE(Scope::QVScope::Find("globe.battle.battleFieldPos"));
    EXPECT_TRUE(Scope::QVScope::Find("globe.battle.battleFieldPos.1"));
    EXPECT_TRUE(Scope::QVScope::Find("globe.battle.battleFieldPos.2"));
    for (const char* slot : {"1.0", "1.5", "1.100", "1.98", "2.0", "2.5", "2.100", "2.98"}) {
        EXPECT_TRUE(Scope::QVScope::Find(std::string("globe.battle.battleFieldPos.") + slot)) << slot;
    }
    EXPECT_TRUE(board->GetBattleCamp(2)->GetSlot(4)->slotPointer.IsEqualTo(BattlePosPointer(2, 4)));
}

TEST_F(BoardTest, ATreeTakenAgainListsItsNewSlots) {
    // Holding this reference keeps a slot of the first tree alive after the return. A list left
    // over from that tree would therefore still yield a usable object, and only the comparison
    // with the camp's present slot below tells the two apart.
    const Ref<BaseUnitSlot> before = board->GeetSlotsByCamp(2)[0];
    board->ReturnToPool();
    board = MemObjPool<BattleFullField>::GetObj();
    board->Init(nullptr, 0);
    const std::vector<Ref<BaseUnitSlot>> after = board->GeetSlotsByCamp(2);
    ASSERT_EQ(after.size(), 8u);
    EXPECT_EQ(after[0], board->GetBattleCamp(2)->GetSlot(0));
    EXPECT_TRUE(after[0]);
    (void)before;
}

TEST_F(BoardTest, PushRuleFollowsTheNodeLayout) {
    const Vec3 up{0, 1, 0}, down{0, -1, 0}, left{-1, 0, 0}, right{1, 0, 0};
    struct Case {
        int32_t node;
        Vec3 direction;
        int32_t target;  // INVALID_INDEX for a refused push
    };
    const int32_t no = GlobalDataDefine::INVALID_INDEX;
    // The nodes form two columns, 0 1 2 on the right and 3 4 5 on the left, each numbered from top
    // to bottom. Up takes 1 from the index, down adds 1, left adds 3 and right takes 3, so node 1
    // going left reaches 4. Leaving the grid, moving diagonally or starting from a place that is
    // no unit node is refused. The board is empty here, so the layout alone decides.
    const Case cases[] = {
        {0, up, no},  {3, up, no},   {1, up, 0},    {2, down, no},  {5, down, no},      {4, down, 5},
        {1, left, 4}, {3, left, no}, {4, right, 1}, {0, right, no}, {1, {1, 1, 0}, no}, {99, up, no},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        // Starts at 0, which is a real node, so a refused push passes only if the call overwrites
        // it with INVALID_INDEX.
        int32_t target = 0;
        EXPECT_EQ(board->CanPush(1, c.node, c.direction, target), c.target != no);
        EXPECT_EQ(target, c.target);
    }
    int32_t target = 0;
    EXPECT_FALSE(board->CanPush(3, 1, left, target));
    EXPECT_EQ(target, no);
    BattlePosPointer missing(5, 1);
    // The push itself reports a refusal by its return value, so a side that isn't on the board
    // reads the same as a blocked direction.
    EXPECT_EQ(board->DoPushCardByDirection(missing, left), no);
}

TEST_F(BoardTest, AnEmptySideLightsEveryNodeAndHidesThemAgain) {
    const auto shown = Heard<EventBattleFanbanSpellSelection>([&] { board->ShowAvailablePutArea(1); });
    // One event for each unit node, in index order; the hero and boss slots get none. Later tests
    // rely on this order when they read the n-th event as node n.
    ASSERT_EQ(shown.size(), 6u);
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].posPointer.Index(), static_cast<int32_t>(i));
        EXPECT_TRUE(shown[i].isShow);
    }
    std::vector<BattleEventHidePushArrow> arrows;
    // Hiding posts two kinds of event for each node, one to darken it and one to take its push
    // arrows away, whether or not a unit stands there.
    const auto hidden = Heard<EventBattleFanbanSpellSelection>(
        [&] { arrows = Heard<BattleEventHidePushArrow>([&] { board->HideAvailablePutArea(1); }); });
    EXPECT_EQ(hidden.size(), 6u);
    EXPECT_EQ(arrows.size(), 6u);
    for (const auto& evt : hidden) EXPECT_FALSE(evt.isShow);

    board->ShowAvailablePutArea(7);
    EXPECT_TRUE(TakeError("ShowAvailablePutArea Failed !!! Side : 7"));
    board->HideAvailablePutArea(7);
    EXPECT_TRUE(TakeError("HideAvailablePutArea Failed !!! Side : 7"));
}

TEST_F(BoardTest, OnlyUnitsThatCanMakeWayLightUpInThePutArea) {
    const auto lit = [&] {
        std::vector<bool> on;
        for (const auto& evt : Heard<EventBattleFanbanSpellSelection>([&] { board->ShowAvailablePutArea(1); }))
            on.push_back(evt.isShow);
        return on;
    };
    // Nodes 0 and 2 stay dark because their neighbours are all taken: 0 borders on 1 and 3, and 2
    // borders on 1 and 5. The free node 4 lights up because a card can go straight onto it.
    Stand(1, {0, 1, 2, 3, 5});
    // Node 4 is free: node 1 can go left into it, node 3 down, node 5 up.
    EXPECT_EQ(lit(), (std::vector<bool>{false, true, false, true, true, true}));
    int32_t target = 0;
    // To the right of node 4 lies node 1, which is occupied. On the empty board of the layout test
    // the same push is allowed, so the rule asks about the target and not about a unit at the
    // source.
    EXPECT_FALSE(board->CanPush(1, 4, {1, 0, 0}, target));
    Stand(1, {4});
    EXPECT_EQ(lit(), std::vector<bool>(6, false));
    // Six units fill the side; the hero and boss slots are still empty and do not count.
    EXPECT_TRUE(board->IsMyFieldFull());
    EXPECT_FALSE(board->IsBattleFieldFull(2));
}

TEST_F(BoardTest, APushMovesTheUnitAndItsFormationCardAndCanBeTakenBack) {
    Ref<BattlePlayerData> own = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(1);
    ASSERT_TRUE(own);
    // The formation entries are made when the hero is chosen, so this has to come before the entry
    // of node 1 is used.
    own->SelectHero(1);
    Ref<ZRCard> card = Make<ZRCard>();
    // This is a different card object from the one `Stand` registers for the unit. The push
    // therefore has to move two things: the entity between the slots, and this card between the
    // formation entries.
    own->GetFormation(1)->card = card;
    Stand(1, {1});
    const Ref<Entity> unit = UnitOn(1, 1);

    BattlePosPointer from(1, 1);
    std::vector<BattleEventHidePushArrow> arrows;
    const auto pushed = Heard<EventCampPushSlot>([&] {
        arrows = Heard<BattleEventHidePushArrow>([&] { EXPECT_EQ(board->DoPushCardByDirection(from, {-1, 0, 0}), 4); });
    });
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_TRUE(pushed[0].sourcePointer.IsEqualTo(from));
    EXPECT_TRUE(pushed[0].targetPointer.IsEqualTo(BattlePosPointer(1, 4)));
    EXPECT_EQ(pushed[0].pushType, EventCampPushSlot::E_PUSHTYPE::FORWARD);
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_TRUE(arrows[0].pointer.IsEqualTo(from));
    EXPECT_EQ(UnitOn(1, 4), unit);
    EXPECT_FALSE(UnitOn(1, 1));
    // The entity keeps its own index besides the slot that holds it, and both must change
    // together.
    EXPECT_EQ(unit->BattleIndex(), 4);
    EXPECT_EQ(own->GetFormation(4)->card, card);
    EXPECT_FALSE(own->GetFormation(1)->card);

    // Taken back by the event, which does not ask the rule.
    const auto reverted =
        Heard<EventCampPushSlot>([] { BattleAPI::FireEventPushCard(1, 4, 1, EventCampPushSlot::E_PUSHTYPE::REVERT); });
    ASSERT_EQ(reverted.size(), 1u);
    EXPECT_EQ(reverted[0].pushType, EventCampPushSlot::E_PUSHTYPE::REVERT);
    EXPECT_EQ(UnitOn(1, 1), unit);
    EXPECT_EQ(unit->BattleIndex(), 1);
    EXPECT_EQ(own->GetFormation(1)->card, card);

    // A push the rule refuses moves nothing.
    BattlePosPointer back(1, 1);
    EXPECT_TRUE(Heard<EventCampPushSlot>([&] {
                    // Right of node 1 there is no node, since 1 - 3 falls off the grid. The
                    // refusal comes before any event, so listeners never hear of a push that
                    // didn't happen.
                    EXPECT_EQ(board->DoPushCardByDirection(back, {1, 0, 0}), GlobalDataDefine::INVALID_INDEX);
                }).empty());
    EXPECT_EQ(UnitOn(1, 1), unit);
}

TEST_F(BoardTest, APushEventWithoutAUnitMovesNothing) {
    const auto moved = Heard<EventCampPushSlot>([] {
        // Fired directly, the event passes no rule check, so the handler itself has to notice that
        // node 1 is empty and post no EventCampPushSlot.
        BattleEventPushCard evt;
        evt.side = 1;
        evt.index = 1;
        evt.targetNodeIndex = 4;
        Scope::GameEventService::Fire(evt);
    });
    EXPECT_TRUE(moved.empty());
}

TEST_F(BoardTest, ABossShowingTakesTheTouchesOfItsSideFromTheUnitNodes) {
    // One input collider per position of each side, all switched on.
    const Ref<BattleFieldsCache> field = engine::MakeComponent<BattleFieldsCache>();
    const auto collider = [] { return SceneObject::Create("Collider")->AddComponent<engine::BoxCollider>(); };
    for (int side = 0; side < 2; ++side) {
        BattleCampNodeCache camp;
        for (int node = 0; node < 6; ++node) camp.nodeList.push_back(BattleSlotNodeCache{{}, collider(), nullptr});
        camp.bossNode.collider = collider();
        camp.nodeHero.collider = collider();
        field->campCache.push_back(camp);
    }
    // The colliders are looked up through this cache, so it has to be filled before the first
    // switch event is fired.
    GoCacheMgr::Ins()->CacheBattleField(field);
    const auto enabled = [&](int32_t side, int32_t node) {
        return GoCacheMgr::Ins()->GetOperationCollider(side, node)->Enabled();
    };
    const auto fire = [](int32_t side, bool bossShow) {
        BattleEventSwitchOpCollider evt;
        evt.battleSide = side;
        evt.bossShow = bossShow;
        Scope::GameEventService::Fire(evt);
    };
    // The hero's collider stays on during the boss's show only because side 2 has a hero; the
    // second half of the test takes the hero away to see it go off.
    BattleDataManager::Ins()->GetBattlePlayerDataByCamp(2)->SelectHero(12);

    fire(2, true);
    for (int32_t node = 0; node < 6; ++node) EXPECT_FALSE(enabled(2, node)) << node;
    EXPECT_TRUE(enabled(2, 98));
    EXPECT_TRUE(enabled(2, 100));
    for (int32_t node : {0, 5, 98, 100}) EXPECT_TRUE(enabled(1, node)) << node;

    // The boss gone, the units take the touches again; a side without a hero has no hero to touch.
    BattleDataManager::Ins()->GetBattlePlayerDataByCamp(2)->SelectHero(GlobalDataDefine::NO_HERO_DUMMYID);
    fire(2, false);
    for (int32_t node = 0; node < 6; ++node) EXPECT_TRUE(enabled(2, node)) << node;
    EXPECT_FALSE(enabled(2, 98));
    EXPECT_FALSE(enabled(2, 100));
    // The cache belongs to a singleton that outlives the test, and this field must not be found by
    // the next one.
    GoCacheMgr::Ins()->ClearBattleFieldCache();
}

TEST_F(BoardTest, TutorialHooksRestrictPutsPushesAndHandCards) {
    // Without a hook nothing is restricted; the three answers here are the base the filters below
    // are measured against.
    EXPECT_TRUE(board->CheckCanPutCard(1, 2));
    EXPECT_TRUE(board->CheckCanPush(4));
    EXPECT_TRUE(board->CheckCardCanSelect(0, false));

    const auto fire = [](int32_t id, std::string_view function) {
        LuaEventExtesion::FireEventFromLua(
            id, Lua<binding::LuaTable>(std::string("return { ") + std::string(function) + " }"));
    };
    // The hooks do not answer alike. For puts and pushes a 1 means refused, so node 2 takes no
    // card and node 4 takes no push. For hand cards the function says which may be selected, so
    // true for index 0 allows that card and shuts out card 1.
    fire(5001, "function(side, node) return node == 2 and 1 or 0 end");
    fire(5003, "function(node) return node == 4 and 1 or 0 end");
    fire(5005, "function(index, free) return index == 0 end");
    EXPECT_FALSE(board->CheckCanPutCard(1, 2));
    EXPECT_TRUE(board->CheckCanPutCard(1, 1));
    EXPECT_FALSE(board->CheckCanPush(4));
    EXPECT_TRUE(board->CheckCanPush(3));
    EXPECT_TRUE(board->CheckCardCanSelect(0, false));
    EXPECT_FALSE(board->CheckCardCanSelect(1, true));

    // A refused node stays dark in the put area, and the unit standing there shows no push arrows.
    Stand(1, {2});
    std::vector<EventBattleFanbanSpellSelection> shown;
    const auto hidden = Heard<BattleEventHidePushArrow>(
        [&] { shown = Heard<EventBattleFanbanSpellSelection>([&] { board->ShowAvailablePutArea(1); }); });
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_FALSE(shown[2].isShow);
    EXPECT_TRUE(shown[1].isShow);
    // Only the node that is both refused and occupied has its arrows hidden, so exactly one event
    // arrives although six nodes are gone through.
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_TRUE(hidden[0].pointer.IsEqualTo(BattlePosPointer(1, 2)));

    // An event without a function clears the hook.
    fire(5001, "");
    EXPECT_TRUE(board->CheckCanPutCard(1, 2));
}

TEST(EvalExpressTest, ConditionTextsCompareTheValue) {
    struct Case {
        int32_t value;
        const char* exp;
        bool holds;
    };
    // Spaces are dropped even inside an operator, so " > = 5 " reads as >=5, yet a text of spaces
    // alone does not hold. An operator is required, and "=>" is not one. The number must be whole:
    // a sign such as +5 or -2 is accepted, while a trailing letter makes the condition fail.
    const Case cases[] = {
        {5, "", true},     {5, " > = 5 ", true}, {5, "<>5", false}, {5, "=5", true},   {5, "5", false},
        {5, "=x", false},  {6, ">5", true},      {4, "<5", true},   {5, ">5", false},  {5, "<=5", true},
        {5, "=>5", false}, {4, "<>5", true},     {5, ">=6", false}, {-3, "<-2", true}, {5, "=+5", true},
        {5, "=5x", false}, {5, "   ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.exp) + " with " + std::to_string(c.value));
        EXPECT_EQ(BattleUtils::EvalExpress(c.value, c.exp), c.holds);
    }
}

}  // namespace
}  // namespace QVClient::Battle
