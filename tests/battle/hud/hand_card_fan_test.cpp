// The hand fan's layout, its children, its events and its queries, and the pointer events of its cards.

#include <gmock/gmock.h>

#include "battle/hud/battle_api.h"
#include "battle/hud/hand/hand_card_events.h"
#include "battle/hud/hand/ui_hand_card_list.h"
#include "battle/hud/hand/ui_hand_card_list_item.h"
#include "core/app/zr_root.h"
#include "engine/input/input_feed.h"
#include "engine/math/quat.h"
#include "engine/os/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_sequence.h"
#include "events/game_event_service.h"
#include "events/qv_scope.h"
#include "hand_card_fixture.h"

namespace QVClient::Battle {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using HandCardIndex = UIHandCardList::HandCardIndex;

class HandCardFanTest : public HandCardFixture {
protected:
    Ref<UIHandCardList> Fan(int32_t side = 1) const { return fans[static_cast<size_t>(side - 1)]; }
    /// Adds `count` cards of side 1 with the unique ids 41, 42, ... as the facade's event does.
    std::vector<Ref<ZR::HandCard>> Deal(int32_t count, bool free = false) {
        std::vector<Ref<ZR::HandCard>> dealt;
        for (int32_t i = 0; i < count; ++i) {
            Ref<ZR::HandCard> widget = Widget();
            BattleAPI::FireEventAddHandCard(1, widget, Card(7, 41 + i), Player(1), free);
            dealt.push_back(widget);
        }
        Heard();
        return dealt;
    }
    /// The slots' local x in the fan (which stands at the origin), as the layout put them.
    std::vector<float> SlotXs() const {
        std::vector<float> xs;
        for (const Ref<UIHandCardListItem>& item : Fan()->mListFixedChildrenGo) xs.push_back(item->oriPos.x);
        return xs;
    }
};

TEST_F(HandCardFanTest, CardsLieHalfACardApartAboutTheSameMiddleForAnyCount) {
    const float shift = Fan()->maxDis;
    Deal(1);
    EXPECT_THAT(SlotXs(), ElementsAre(3.5f - shift));
    Deal(8);
    EXPECT_THAT(SlotXs(), ElementsAre(-0.5f - shift, 0.5f - shift, 1.5f - shift, 2.5f - shift, 3.5f - shift,
                                      4.5f - shift, 5.5f - shift, 6.5f - shift, 7.5f - shift));
    // Height and tilt follow the curves at the slot's place.
    const Ref<UIHandCardListItem> last = Fan()->getFixedChild(8);
    const float t = 7.5f / 2;
    EXPECT_FLOAT_EQ(last->oriPos.y, Fan()->posCurve.Evaluate(t) * Fan()->topDis);
    EXPECT_FLOAT_EQ(last->oriLocalRotation.z, Fan()->rotationCurve.Evaluate(t) * 10);
    EXPECT_EQ(Fan()->GetLastTargetWorldPos(false), last->oriPos);
    EXPECT_EQ(Fan()->GetLastRotation(false), last->oriLocalRotation);
}

TEST_F(HandCardFanTest, ACardAboutToArriveTakesTheLastOfOneSlotMore) {
    Deal(3);
    const std::vector<float> centred = SlotXs();
    BattleAPI::FireEventHandCardRefreshGoList(1, true);
    const std::vector<float> shifted = SlotXs();
    ASSERT_EQ(shifted.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(shifted[i], centred[i] - 0.5f);
    EXPECT_FLOAT_EQ(Fan()->GetLastTargetWorldPos(true).x, shifted[2] + 1);
    // Without the arrival the cards go back to the middle.
    BattleAPI::FireEventHandCardRefreshGoList(1, false);
    EXPECT_EQ(SlotXs(), centred);
}

TEST_F(HandCardFanTest, AnAddedCardStaysWhereItsActPutItWhileTheOthersSlideAside) {
    const std::vector<Ref<ZR::HandCard>> dealt = Deal(3);
    for (size_t i = 0; i < dealt.size(); ++i) {
        SCOPED_TRACE(i);
        const Ref<UIHandCardListItem> item = dealt[i]->uiItem;
        ASSERT_TRUE(item);
        EXPECT_TRUE(item->HandCardIndex.IsEqual(HandCardIndex(static_cast<int32_t>(i), false, 1)));
        EXPECT_EQ(dealt[i]->GetSceneObject()->Name(), std::to_string(i));
        EXPECT_EQ(dealt[i]->GetTransform()->Parent(), Fan()->childRoot);
        EXPECT_EQ(dealt[i]->GetTransform()->SiblingIndex(), static_cast<int32_t>(i));
        EXPECT_EQ(dealt[i]->GetTransform()->LocalScale(), Fan()->normalScale);
    }
    EXPECT_TRUE(dealt[0]->FlyBackTween());
    EXPECT_TRUE(dealt[1]->FlyBackTween());
    EXPECT_FALSE(dealt[2]->FlyBackTween());
    EXPECT_EQ(Fan()->ChildCount(), 3);

    // A card that is already a child changes nothing; one for the other side goes to the other fan.
    BattleAPI::FireEventAddHandCard(1, dealt[0], Card(7, 60), Player(1), false);
    BattleAPI::FireEventAddHandCard(2, Widget(false), Card(7, 61), Player(2), false);
    EXPECT_EQ(Fan()->ChildCount(), 3);
    EXPECT_EQ(Fan(2)->ChildCount(), 1);
    EXPECT_EQ(dealt[0]->sid(), 41);
    Heard();
}

TEST_F(HandCardFanTest, HeroSkillCardsSitAtTheirRootAndAreForgottenInPlace) {
    const std::vector<Ref<ZR::HandCard>> skills = Deal(2, true);
    EXPECT_EQ(Fan()->FreeChildCnt(), 2);
    EXPECT_EQ(Fan()->ChildCount(), 0);
    EXPECT_TRUE(skills[1]->uiItem->HandCardIndex.IsEqual(HandCardIndex(1, true, 1)));
    EXPECT_EQ(skills[1]->GetTransform()->LocalScale(), Vec3(1, 1, 1));
    EXPECT_EQ(Fan()->GetHandCard(HandCardIndex(1, true, 1)), skills[1]);
    EXPECT_EQ(Fan()->GetHandCardBySID(42), skills[1]);

    BattleAPI::FireEventHandCardHeroCardClear();
    EXPECT_EQ(Fan()->FreeChildCnt(), 0);
    EXPECT_TRUE(Fan()->GetHandCardList().empty());
    EXPECT_FALSE(Fan()->GetHandCardByTrans(skills[0]->GetTransform()));
    EXPECT_TRUE(skills[0]->GetSceneObject()->IsActive());
}

// A window of another shape moves the fan with its canvas: the cards at rest go with it, and the places that the
// cards go back to follow; a card still flying to its old place flies on to the new one.
TEST_F(HandCardFanTest, AWindowOfAnotherShapeSendsTheCardsBackToTheirSlotsWhereTheFanNowStands) {
    const std::vector<Ref<ZR::HandCard>> dealt = Deal(3);
    ASSERT_TRUE(dealt[0]->FlyBackTween() && dealt[0]->FlyBackTween()->IsPlaying());
    ASSERT_FALSE(dealt[2]->FlyBackTween());
    const Vec3 resting = dealt[2]->GetTransform()->Position();
    std::vector<Vec3> slots;
    for (const Ref<ZR::HandCard>& card : dealt) slots.push_back(card->uiItem->oriPos);

    const Vec3 moved(40, -20, 0);
    panel->GetTransform()->SetPosition(moved);
    engine::Screen::OnResized()();
    BattleFrames(2);
    for (size_t i = 0; i < dealt.size(); ++i) EXPECT_EQ(dealt[i]->uiItem->oriPos, slots[i] + moved) << i;
    // The card at rest went along with the fan, and is not sent anywhere.
    EXPECT_EQ(dealt[2]->GetTransform()->Position(), resting + moved);
    EXPECT_FALSE(dealt[2]->FlyBackTween());
    BattleFrames(static_cast<int>(1 / kFrameTime));
    for (size_t i = 0; i < 2; ++i) {
        const Vec3 at = dealt[i]->GetTransform()->Position();
        EXPECT_NEAR(at.x, slots[i].x + moved.x, 0.01f) << i;
        EXPECT_NEAR(at.y, slots[i].y + moved.y, 0.01f) << i;
    }
}

// The refit waits for the end of the frame: by then the fan may have been emptied, or be gone with its panel.
TEST_F(HandCardFanTest, ARefitWaitingForAFanClearedOrGoneMovesNothing) {
    const std::vector<Ref<ZR::HandCard>> dealt = Deal(3);
    engine::Screen::OnResized()();
    Fan()->Clear();
    BattleFrames(2);
    EXPECT_EQ(Fan()->ChildCount(), 0);

    Deal(2);
    engine::Screen::OnResized()();
    testing_support::DropHandFans(panel, fans);
    BattleFrames(2);
}

TEST_F(HandCardFanTest, QueriesFindCardsByIndexTransformAndIdAndLogWhatIsMissing) {
    const std::vector<Ref<ZR::HandCard>> dealt = Deal(3);
    EXPECT_EQ(Fan()->GetHandCard(HandCardIndex(1, false, 1)), dealt[1]);
    EXPECT_EQ(Fan()->GetHandCardByTrans(dealt[2]->GetTransform()), dealt[2]);
    EXPECT_EQ(Fan()->GetHandCardBySID(43), dealt[2]);
    EXPECT_FALSE(Fan()->GetHandCardBySID(99));
    EXPECT_EQ(Fan()->GetHandCardList(), dealt);
    EXPECT_EQ(Fan()->GetLastHandCard(false), dealt[2]);
    dealt[2]->GetSceneObject()->SetActive(false);
    EXPECT_EQ(Fan()->GetLastHandCard(true), dealt[1]);
    EXPECT_EQ(Fan()->GetChild(dealt[0]->GetTransform()), dealt[0]->uiItem);

    EXPECT_FALSE(Fan()->GetHandCard(HandCardIndex(5, false, 1)));
    EXPECT_FALSE(Fan()->GetHandCard(HandCardIndex(0, true, 1)));
    EXPECT_FALSE(Fan()->GetChild(panel->GetTransform()));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("GetHandCardFailed!!! Index : HandCardIndex : 5 IsFree: False"),
                                          HasSubstr("GetHandCardFailed!!! Index : HandCardIndex : 0 IsFree: True"),
                                          HasSubstr("can not find child")));
    EXPECT_FALSE(Fan(2)->GetLastHandCard(false));
}

TEST_F(HandCardFanTest, AnIndexIsValidUnlessItNamesTheLeastNumber) {
    EXPECT_FALSE(HandCardIndex::INVALID_INDEX.IsValid());
    EXPECT_EQ(HandCardIndex::INVALID_INDEX.BattleSide, -1);
    EXPECT_TRUE(HandCardIndex(0, false, -1).IsValid());
    EXPECT_TRUE(HandCardIndex(-5, true, 7).IsValid());
    const HandCardIndex fixed(2, false, 1), free(2, true, 1);
    EXPECT_FALSE(fixed.IsEqual(free));
    EXPECT_TRUE(fixed.IsIndexEqualTo(free));
    EXPECT_FALSE(fixed.IsEqual(HandCardIndex(2, false, 2)));
    EXPECT_TRUE(fixed.IsEqual(HandCardIndex(2, false, 1)));
}

TEST_F(HandCardFanTest, APointerDownIsPassedOnOnceAFrameAndADragAtOnce) {
    const std::vector<Ref<ZR::HandCard>> dealt = Deal(2);
    const Ref<UIHandCardListItem> item = dealt[1]->uiItem;
    std::vector<int32_t> downs;
    int32_t drags = 0, ends = 0, endSide = 0;
    const Ref<Scope::QVScope> scope = Scope::QVScope::Create("globe.test.pointer");
    scope->Listen<HandCardPointerDownEvent>(
        [&](HandCardPointerDownEvent& e) { downs.push_back(e.HandCardIndex.Index); });
    scope->Listen<HandCardPointerDragEvent>([&](HandCardPointerDragEvent&) { ++drags; });
    scope->Listen<HandCardPointerEndDragEvent>([&](HandCardPointerEndDragEvent& e) {
        ++ends;
        endSide = e.side;
    });
    const Ref<engine::PointerEvent> pointer = Make<engine::PointerEvent>();
    item->OnPointerDown(pointer);
    item->OnPointerDown(pointer);
    Step();
    item->OnPointerDown(pointer);
    EXPECT_THAT(downs, ElementsAre(1, 1));

    item->OnInitializePotentialDrag(pointer);
    EXPECT_FALSE(pointer->useDragThreshold);
    item->OnBeginDrag(pointer);
    item->OnDrag(pointer);
    item->OnEndDrag(pointer);
    EXPECT_EQ(drags, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(endSide, 1);
    Scope::QVScope::Clear("globe.test.pointer");
}

TEST_F(HandCardFanTest, WithTheDebugTiltADraggedCardLeansWhileThePointerRacesAndSettlesWhenItRests) {
    // The root makes its settings at its start.
    const Ref<ZR::ZRRoot> root = ZR::ZRRoot::Instance();
    const Ref<ZR::HandCard> widget = Widget();
    SceneObject::Create("Face", widget->GetSceneObject());
    BattleAPI::FireEventAddHandCard(1, widget, Card(7, 41), Player(1), false);
    Heard();
    Step();  // the card's slot takes the visual that leans
    const Ref<UIHandCardListItem> item = widget->uiItem;
    const Ref<Transform> face = item->tweenTarget;
    ASSERT_TRUE(face);
    const auto leaning = [&] { return !Quat::Near(face->Rotation(), Quat::Identity()); };

    engine::InputFeed::MoveMouse({100, 100});
    Step();
    ASSERT_TRUE(root->zrRootBehaviour);
    root->zrRootBehaviour->DBGMOVINGTWEEN = true;
    const Ref<engine::PointerEvent> pointer = Make<engine::PointerEvent>();
    item->OnBeginDrag(pointer);
    EXPECT_TRUE(item->mDetectorCo.IsValid());
    Step();
    // A second drag begun while the first is followed starts no second detector.
    const RoutineHandle detector = item->mDetectorCo;
    item->OnBeginDrag(pointer);
    EXPECT_EQ(item->mDetectorCo.id, detector.id);
    for (int32_t i = 1; i <= 4; ++i) {
        engine::InputFeed::MoveMouse({100.f + 40.f * static_cast<float>(i), 100});
        Step();
    }
    EXPECT_TRUE(leaning());
    // The move kept its direction, so the lean was started once.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Restart : ")));

    // A resting pointer lets the card come back upright.
    Step(60);
    EXPECT_FALSE(leaning());
    EXPECT_EQ(face->Rotation(), Quat::Identity());

    // A move of a few pixels leans nothing, and the end of the drag stops the detector.
    engine::InputFeed::MoveMouse({255, 95});
    Step(3);
    EXPECT_FALSE(leaning());
    item->OnEndDrag(pointer);
    Step();
    engine::InputFeed::MoveMouse({600, 100});
    Step(3);
    EXPECT_FALSE(leaning());
    Heard();
}

TEST_F(HandCardFanTest, EachFanHearsOnlyItsOwnSideAndADestroyedFanHearsNothing) {
    Deal(2);
    BattleAPI::FireEventRemoveLastHandCard(2);
    BattleAPI::FireEventHandCardListRefreshByData(2, false);
    EXPECT_EQ(Fan()->ChildCount(), 2);
    const Ref<UIHandCardList> fan = Fan(2);
    fan->GetSceneObject()->Destroy();
    Step();
    BattleAPI::FireEventAddHandCard(2, Widget(), Card(7, 70), Player(2), false);
    EXPECT_EQ(fan->ChildCount(), 0);
    Heard();
}

}  // namespace
}  // namespace QVClient::Battle
