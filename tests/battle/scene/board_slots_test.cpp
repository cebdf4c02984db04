/*
 * Fires battle events at a pooled board and checks how its unit slots answer them. A slot is
 * looked up by side and index, and its answer is read from its own fields, from the log, from what
 * Lua was told, or from the events posted while a lambda runs. The board begins without units, so
 * most cases here show what a slot does when it has nothing to act on. The script side has to be
 * up before the board is initialised.
 */
#include <string>
#include <vector>

#include "battle/hud/widgets/battle_hud_events.h"
#include "battle/model/board/battle_camp_events.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/board/battle_pos_pointer.h"
#include "battle/model/global_data_define.h"
#include "battle/scene/base_unit_slot.h"
#include "battle/scene/hud_tip_events.h"
#include "battle/scene/slot_events.h"
#include "battle/scene/unit_slots.h"
#include "core/runtime/mem_obj_pool.h"
#include "events/game_event_service.h"
#include "events/qv_scope.h"
#include "support/game/script_fixture.h"

namespace QVClient::Battle {
namespace {

// The tutorial's hook events that the board asks for, added to the `Eventer` that notes what the host fires.
constexpr const char* kHooks = R"lua(
    Eventer.MapToCSEvent2ID = {
        Guide_SetHitFilterFunc = 5001, Guide_SetShowPointerFilterFunc = 5002, Guide_SetPushFilterFunc = 5003,
        Guide_ShowPushArrowFunc = 5004, Guide_BanHandcardExcludeFirst = 5005 }
)lua";

class BoardSlotsTest : public testing_support::ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        // The hook table is appended to the script text because it assigns into `Eventer`, which
        // has to exist by then.
        BootScript({}, std::string(kHearingEventer) + kHooks);
        board = MemObjPool<BattleFullField>::GetObj();
        board->Init(nullptr, 0);
        // Drops what was noted while the board was set up, so a test reads only what it caused
        // itself.
        Heard();
    }
    // The board goes back to its pool while the script environment still stands, the reverse of
    // the order in SetUp. The null check covers a SetUp that stopped before it had a board.
    void TearDown() override {
        if (board) board->ReturnToPool();
        board = nullptr;
        ScriptFixture::TearDown();
    }

    // Index 100 is a side's hero slot and index 98 its giant slot; the sides are 1 and 2.
    Ref<BaseUnitSlot> Slot(int32_t side, int32_t index) {
        BattlePosPointer pointer(side, index);
        return board->GetSlot(pointer);
    }

    /// Every event of that type posted while `post` runs.
    template <class T, class Post>
    static std::vector<T> HeardOf(Post post) {
        std::vector<T> heard;
        Scope::QVScope::Create("globe.test")->Listen<T>([&](T& evt) { heard.push_back(evt); });
        post();
        // The listener holds a reference to the local `heard`, so it has to be gone before this
        // function returns.
        Scope::QVScope::Clear("globe.test");
        return heard;
    }

    // The event is taken by value, so a test can go on using its own copy, as the HP test does
    // when it passes the same change to slots directly.
    template <class T>
    static void Fire(T evt) {
        Scope::GameEventService::Fire(evt);
    }

    Ref<BattleFullField> board;
};

TEST_F(BoardSlotsTest, HeroAndGiantSlotsTakeTheirCampsSideAndAScopeOfTheirOwn) {
    const Ref<BaseUnitSlot> hero = Slot(2, 100);
    ASSERT_TRUE(Cast<HeroSlot>(hero));
    EXPECT_EQ(hero->Side, 2);
    EXPECT_TRUE(hero->slotPointer.IsEqualTo(BattlePosPointer(2, 100)));
    ASSERT_TRUE(hero->battlePosScope);
    // The slot's scope shows up in the report under a name that contains its index.
    EXPECT_NE(Scope::QVScope::GetReport().find("100"), std::string::npos);
    const Ref<BaseUnitSlot> giant = Slot(1, 98);
    ASSERT_TRUE(Cast<BossSlot>(giant));
    EXPECT_EQ(giant->Index, 98);
    // The board has no spell-selection builder, so no slot shows selections.
    EXPECT_FALSE(hero->SelectionMainEntity);
    EXPECT_FALSE(giant->SelectionMainEntity);
}

TEST_F(BoardSlotsTest, AnHPChangeWithoutAUnitChangesNothingButBothHeroSlotsStillTellLua) {
    EventBattleHPChange change;
    change.posPointer = BattlePosPointer(1, 100);
    change.changeType = EventBattleHPChange::E_TYPE::SUB;
    change.hpChangeValue = 2.9f;
    // The change names side 1 and a loss of 2.9, but with no unit to lose it no number tip is
    // posted.
    const auto tips = HeardOf<EventHUDTipNumberShow>([&] { Fire(change); });
    EXPECT_TRUE(tips.empty());
    const std::string told = Heard();
    // Both sides report although the event points at side 1 alone, and the values are zeros
    // because neither slot has a unit.
    EXPECT_NE(told.find("SelPlayerHP(1,0,0,0)"), std::string::npos) << told;
    EXPECT_NE(told.find("SelPlayerHP(2,0,0,0)"), std::string::npos) << told;
    // Called directly, both slot kinds answer with the invalid number, which a caller can tell
    // from a real HP value.
    EXPECT_EQ(Slot(1, 100)->entityHPChanged(change), GlobalDataDefine::INVALID_INT);
    EXPECT_EQ(Slot(1, 98)->entityHPChanged(change), GlobalDataDefine::INVALID_INT);
    Heard();
}

TEST_F(BoardSlotsTest, ChangesForAnEmptySlotAreLoggedAndDropped) {
    EventBattleChangeBuff buff;
    buff.posPointer = BattlePosPointer(2, 98);
    Fire(buff);
    // Exactly one line is logged, so the slots that the event does not point at stay silent.
    EXPECT_EQ(TimesLogged("Change Entity Buff Failed! Pointer is Side : 2, Index : 98 Entity is Null"), 1);

    Slot(1, 100)->ReplaceEntitySceneNode(nullptr, nullptr);
    EXPECT_TRUE(TakeError("ReplaceEntitySceneNode Failed! Pointer : Side : 1, Index : 100"));

    EventBattleCreateMainEntity create;
    create.posPointer = BattlePosPointer(1, 100);
    create.IsEmptyModel = true;
    Fire(create);
    // The flag is stored even though no entity comes of it.
    EXPECT_TRUE(Slot(1, 100)->IsEmptyModel);
    EXPECT_FALSE(Slot(1, 100)->MainEntity());
}

TEST_F(BoardSlotsTest, AMovedUnitIsForgottenByItsOriginWithoutHUDEventsAndAdoptedByItsTarget) {
    const Ref<BaseUnitSlot> origin = Slot(1, 100);
    const Ref<BaseUnitSlot> target = Slot(2, 98);
    // The id is planted by hand to match the event's, which makes the origin look occupied without
    // a real unit.
    origin->mainEntityId = 42;
    EventBattleSetMainEntity move;
    move.oriPointer = BattlePosPointer(1, 100);
    move.tarPointer = BattlePosPointer(2, 98);
    move.EntityId = 42;
    const auto returned = HeardOf<BattleEventBattleHUDBuffReturn>([&] { Fire(move); });
    // The unit still lives after a move, so the origin must not hand back its buff display as it
    // lets go of the id.
    EXPECT_TRUE(returned.empty());
    EXPECT_EQ(origin->mainEntityId, 0u);
    EXPECT_EQ(target->mainEntityId, 42u);
    // No entity of that id is registered, so the target reads back none.
    EXPECT_FALSE(target->MainEntity());
    // Clears the planted id, so the board is not returned to its pool with a slot that names a
    // unit nobody registered.
    target->mainEntityId = 0;
}

TEST_F(BoardSlotsTest, TheGiantSlotsOwnColliderSwitchTellsTheCamp) {
    const Ref<BossSlot> giant = Cast<BossSlot>(Slot(2, 98));
    const auto heard = HeardOf<BattleEventSwitchOpCollider>([&] { giant->switchOperationCollider(true); });
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].battleSide, 2);
    EXPECT_TRUE(heard[0].bossShow);
}

TEST_F(BoardSlotsTest, RecommendationTagsFollowTheShowTypeAndTheSlotKind) {
    struct Case {
        int32_t showType;
        ActionSeqBuilder::E_SEQTAG hero;
        ActionSeqBuilder::E_SEQTAG giant;
    };
    using Tag = ActionSeqBuilder::E_SEQTAG;
    // Types 1 and 2 each have a tag for the hero and another for the giant. 0 and 3 lie just
    // outside that range and give MAX for both.
    for (const auto& [type, hero, giant] : {Case{1, Tag::FAN_GUIDESELECTION, Tag::FAN_GUIDESELECTION_BOSS},
                                            Case{2, Tag::FAN_GUIDESELECTION_BLUE, Tag::FAN_GUIDESELECTION_BLUE_BOSS},
                                            Case{0, Tag::MAX, Tag::MAX}, Case{3, Tag::MAX, Tag::MAX}}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(Slot(1, 100)->GetRecommendSeqTagByShowType(type), hero);
        EXPECT_EQ(Slot(1, 98)->GetRecommendSeqTagByShowType(type), giant);
    }
    EXPECT_EQ(Slot(1, 98)->SelectSeqTag(), Tag::FAN_SPELLSELECTION_BOSS);
    EXPECT_EQ(Slot(1, 100)->SelectSeqTag(), Tag::FAN_SPELLSELECTION);
    // The hero slot's operation collider starts switched on, the giant's switched off.
    EXPECT_TRUE(Slot(1, 100)->OperaColliderInitVal());
    EXPECT_FALSE(Slot(1, 98)->OperaColliderInitVal());
}

}  // namespace
}  // namespace QVClient::Battle
