/*
 * Checks that the static posts of BattleAPI turn their arguments into the right scope events, and
 * that some post nothing when their subject is missing. A test wraps one or more posts in Heard,
 * which listens for a single event type and returns the copies it collected. No units are placed
 * here, so posts that look up an entity run into its absence, and the error they log is claimed
 * with TakeError.
 */
#include "battle/hud/battle_api.h"
#include "battle/hud/panel/battle_screen_events.h"
#include "battle/hud/widgets/battle_hud_events.h"
#include "battle/scene/camera_events.h"
#include "battle/scene/hud_tip_events.h"
#include "battle/scene/slot_events.h"
#include "engine/scene/scene_object.h"
#include "events/qv_scope.h"
#include "support/game/game_fixture.h"

namespace QVClient::Battle {
namespace {

class BattleApiPostsTest : public testing_support::GameFixture {
protected:
    // The scope exists only around the post, so each call starts with no events from an earlier
    // one. Clearing it also drops the listener, which refers to the local vector, before that
    // vector is handed back.
    template <class T, class Post>
    static std::vector<T> Heard(Post post) {
        std::vector<T> heard;
        Ref<Scope::QVScope> scope = Scope::QVScope::Create("globe.test");
        scope->Listen<T>([&](T& evt) { heard.push_back(evt); });
        post();
        Scope::QVScope::Clear("globe.test");
        return heard;
    }
};

TEST_F(BattleApiPostsTest, BossTransparencyAddressesTheGiantNode) {
    const auto heard = Heard<EventBossTransparent>([] { BattleAPI::FireEventBossTransparent(2, true); });
    // The count is asserted rather than expected, because the lines below index the vector and
    // must not run when it is empty.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].posPointer.ClientSide(), 2);
    // The caller gives only a side; the post itself supplies index 98.
    EXPECT_EQ(heard[0].posPointer.Index(), 98);
    EXPECT_TRUE(heard[0].isTransparent);
}

// The two posts treat a missing model differently. The buff display is dropped, whereas the
// selection still goes out with its entity id and an empty card, so a listener of SelChessEvent
// has to cope with no card.
TEST_F(BattleApiPostsTest, ModelsThatAreNoCardsPostNoBuffHudAndSelectWithoutACard) {
    EXPECT_TRUE(Heard<BattleEventBattleHUDBuffShow>([] { BattleAPI::FireEventBattleHUDBuffShow(nullptr, 3); }).empty());
    // The empty Ref is typed to choose the form that takes a model, as another form takes a
    // position.
    const auto selected = Heard<SelChessEvent>([] { BattleAPI::FireEventSelChess(Ref<BattleUnitDataModel>(), 3); });
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].entityID, 3u);
    EXPECT_FALSE(selected[0].card);
}

// With the board empty, each of the three posts stays silent and logs its own error. The last one
// gets two valid positions, so it passes the position check and fails only on the absent hero.
TEST_F(BattleApiPostsTest, SelectingByPositionNeedsAUnitThere) {
    EXPECT_TRUE(Heard<SelChessEvent>([] { BattleAPI::FireEventSelChess(BattlePosPointer(1, 2), nullptr); }).empty());
    EXPECT_TRUE(TakeError("can not find entity"));
    EXPECT_TRUE(Heard<SelChessPosEvent>([] { BattleAPI::FireEventSelChessPos(BattlePosPointer(2, 4)); }).empty());
    EXPECT_TRUE(TakeError("can not find entity,side=2,index=4"));
    EXPECT_TRUE(Heard<BattleEventSwitchHeroDeadCamera>([] {
                    BattleAPI::FireEventSwitchHeroDeadCamera(BattlePosPointer(1, 0), BattlePosPointer(2, 100));
                }).empty());
    EXPECT_TRUE(TakeError("hero entity is null"));
}

// No entity with id 5 is created here, so the announcement depends on neither the removal flag nor
// the entity being present.
TEST_F(BattleApiPostsTest, ADeadEntityIsAnnouncedWhetherOrNotItIsRemoved) {
    const auto heard = Heard<EventBattleRemoveMainEntity>([] { BattleAPI::DoEntityDead(5, false); });
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].EntityId, 5u);
}

// No battle type is saved in this test, so the battle does not count as a tower battle and the tip
// is dropped.
TEST_F(BattleApiPostsTest, TreasureTipsNeedATowerBattle) {
    EXPECT_TRUE(Heard<EventHUDTipStatusShow>([] { BattleAPI::FireEventShowInfiTreasureHUDTip(4, 12); }).empty());
}

TEST_F(BattleApiPostsTest, HeroDeadCameraNeedsTwoValidPositions) {
    const auto heard = Heard<BattleEventSwitchHeroDeadCamera>(
        [] { BattleAPI::FireEventSwitchHeroDeadCamera(BattlePosPointer::INVALID_POINTER, BattlePosPointer(2, 100)); });
    EXPECT_TRUE(heard.empty());
}

TEST_F(BattleApiPostsTest, OptionButtonsCarryTheirKind) {
    // The three posts share one event type and differ only in its kind, so one listener hears them
    // all, in the order they were fired.
    const auto heard = Heard<ZR::DialogEventShowOptionBtn>([] {
        BattleAPI::FireEventShowMovPlayerBtn();
        BattleAPI::FireEventShowOptionBtn();
        BattleAPI::FireEventShowCGOptionBtn();
    });
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].type, ZR::ShowOptionBtnType::MovPlayer);
    EXPECT_EQ(heard[1].type, ZR::ShowOptionBtnType::AVG);
    EXPECT_EQ(heard[2].type, ZR::ShowOptionBtnType::CG);
    // Hiding is a separate event type, so it needs its own listener.
    EXPECT_EQ(Heard<ZR::DialogEventHideOptionBtn>([] { BattleAPI::FireEventHideOptionBtn(); }).size(), 1u);
}

TEST_F(BattleApiPostsTest, CamerasAndPushesCarryTheirArguments) {
    const auto shake =
        Heard<BattleEventShakeCamera>([] { BattleAPI::FireEventBattleShakeCamera(2.f, 0.5f, 1.f, true); });
    ASSERT_EQ(shake.size(), 1u);
    // Exact comparison is fine for these floats, since the values are passed along and not
    // computed with.
    EXPECT_EQ(shake[0].Frequency, 2.f);
    EXPECT_EQ(shake[0].Amplitude, 0.5f);
    EXPECT_TRUE(shake[0].GlobalUsing);
    const engine::CameraBlend blend{engine::CameraBlendStyle::EaseOut, 0.3f};
    const Ref<SceneObject> blueprint = SceneObject::Create("TempCamera", nullptr);
    const auto made = Heard<BattleEventCreateTempCamera>([&] {
        BattleAPI::FireEventCreateTempBattleCamera(9, 10042, true, CameraPositionEvent::E_CAMERA_POS_TYPE::Self, blend,
                                                   blueprint);
    });
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].eventId, 9);
    EXPECT_EQ(made[0].entityId, 10042u);
    EXPECT_TRUE(made[0].isResetPos);
    EXPECT_EQ(made[0].cameraPosType, CameraPositionEvent::E_CAMERA_POS_TYPE::Self);
    EXPECT_EQ(made[0].blendSetting, blend);
    // Compares references, so the event must carry this very blueprint object and not a copy of
    // it.
    EXPECT_EQ(made[0].cameraBlueprint, blueprint);
    // Uses the same event id as the creation above, the id being all that the destroy post is
    // given to name the camera.
    const auto gone = Heard<BattleEventDestoryTempCamera>([] { BattleAPI::FireEventDestoryTempBattleCamera(9); });
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_EQ(gone[0].eventId, 9);
}

TEST_F(BattleApiPostsTest, StoryRolesCarryTheirPositionAndTiming) {
    using Position = ZR::Framework::TimeLineStep::RolePosition;
    const auto faded =
        Heard<ZR::StoryEventFade2DRole>([] { BattleAPI::FireEventStoryFade2DRole(Position::NodeMid2, true, 0.5f); });
    ASSERT_EQ(faded.size(), 1u);
    EXPECT_EQ(faded[0].position, Position::NodeMid2);
    EXPECT_TRUE(faded[0].isFadeIn);
    EXPECT_EQ(faded[0].fadeTime, 0.5f);
    // The target and the angle are passed as given: 90 arrives as 90, with no conversion on the
    // way.
    const auto moved = Heard<ZR::StoryEventMove2DRole>(
        [] { BattleAPI::FireEventStoryMove2DRole(Position::NodeRightFar3, Vec3{1, 2, 3}, 0.25f, 90, 0.1f, true); });
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].position, Position::NodeRightFar3);
    EXPECT_EQ(moved[0].tarPos, (Vec3{1, 2, 3}));
    EXPECT_EQ(moved[0].angle, 90);
    EXPECT_TRUE(moved[0].isMove);
    const auto shown =
        Heard<ZR::StoryEventShow2DRole>([] { BattleAPI::FireEventStoryShow2DRole(7, nullptr, 2, Position::NodeLeft); });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].insID, 7);
    EXPECT_EQ(shown[0].expressIndex, 2);
}

}  // namespace
}  // namespace QVClient::Battle
