// Hand cards from the HUD's pools: their script controls, their reuse, and the fan that hands them back and rebuilds
// itself from the battle's data.

#include "battle/hud/hand/hand_card_pools.h"

#include <limits>
#include <string>

#include <gmock/gmock.h>

#include "assets/qv_asset_mgr.h"
#include "battle/hud/battle_api.h"
#include "battle/hud/hand/hand_card_events.h"
#include "battle/hud/hand/hero_skill_card.h"
#include "battle/hud/hand/ui_hand_card_list_item.h"
#include "battle/model/players/side_player_data.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/animation/clip_player.h"
#include "engine/particles/particle_system.h"
#include "engine/tween/tween_sequence.h"
#include "events/game_event_service.h"
#include "hand_card_fixture.h"
#include "protocol/records/battle_board.h"
#include "ui/qv_ui_go_cache_mgr.h"

namespace QVClient::Battle {
namespace {

using testing::ElementsAre;

// Checks the round trip of a hand card widget: taken from a HUD pool, given its script control,
// shown in a fan, then handed back for reuse. The cards come from CreateHandCard or GetHandCardCom
// and return through ReturnHandCardCom, either directly or when a fan or a player's swap phase
// lets them go. Script calls are recorded as text, and Heard() returns and empties that record, so
// a test drains it before the step whose calls it compares. Fans are changed through BattleAPI
// events, while rebuilds read the hand kept in the player data, so both must be prepared in step.
class HandCardPoolsTest : public HandCardFixture {
protected:
    void SetUp() override {
        HandCardFixture::SetUp();
        // Must follow the base SetUp, which registers the bundle that holds the "Test/Card"
        // template and starts the HUD.
        testing_support::StartHandCardPools("Test/Card");
        BattleFrames(2);
        Heard();
    }

    /// What the scripts hear when a control is attached to the widget.
    static std::string Attached(const Ref<ZR::HandCard>& widget, std::string_view control) {
        return "CreateDynamicControl{" + std::to_string(Id(widget)) + "," + std::string(control) + "}";
    }
    Ref<BattleHUDSeenCardPool> Seen() const { return BattleHUDManager::Ins()->hudSeenCardPool; }
    Ref<UIHandCardList> Fan() const { return fans[0]; }
    /// Pooled cards of side 1 in the fan, with the unique ids 41, 42, ...
    std::vector<Ref<ZR::HandCard>> Deal(int32_t count) {
        std::vector<Ref<ZR::HandCard>> dealt;
        for (int32_t i = 0; i < count; ++i) {
            Ref<ZR::HandCard> widget = ZR::HandCard::CreateHandCard(panel->GetTransform(), true, true);
            Ref<ZRCard> card = Card(7, 41 + i);
            // The card also enters the player's data, because a rebuild compares the fan with that
            // hand. With the event alone, a later refresh would find these widgets to be spare.
            Player(1)->TakeToHand(card);
            BattleAPI::FireEventAddHandCard(1, widget, card, Player(1), false);
            dealt.push_back(widget);
        }
        Heard();
        return dealt;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Ref<UIHandCardListItem>& item : Fan()->mListFixedChildrenGo) {
            // Pairs the object's name with the slot's index, since a removal has to renumber both:
            // "2:2" is right, while "3:2" would mean that only the index moved.
            names.push_back(Format("{0}:{1}", item->GetSceneObject()->Name(), item->HandCardIndex.Index));
        }
        return names;
    }
};

TEST_F(HandCardPoolsTest, AFaceUpCardComesParkedWithItsFaceControlAndAFaceDownOneWithTheBack) {
    EXPECT_EQ(Seen()->hudPool.size(), 10u);
    // With both flags true the card is face up and parked at 9999 on each axis, out of sight until
    // something places it; with both false it is face down at its parent's origin.
    const Ref<ZR::HandCard> face = ZR::HandCard::CreateHandCard(panel->GetTransform(), true, true);
    ASSERT_TRUE(face);
    EXPECT_TRUE(face->ifSeenCard);
    EXPECT_TRUE(face->GetSceneObject()->IsActive());
    EXPECT_EQ(face->GetTransform()->Parent(), panel->GetTransform());
    EXPECT_EQ(face->GetTransform()->LocalPosition(), Vec3(9999, 9999, 9999));
    EXPECT_EQ(face->GetTransform()->LocalRotation(), Quat::Identity());
    EXPECT_EQ(face->GetTransform()->LocalScale(), Vec3(1, 1, 1));
    EXPECT_EQ(Heard(), Attached(face, "CommonCard"));

    const Ref<ZR::HandCard> back = ZR::HandCard::CreateHandCard(panel->GetTransform(), false, false);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->ifSeenCard);
    EXPECT_EQ(back->GetTransform()->LocalPosition(), Vec3(0, 0, 0));
    back->Sel(Card(8, 42), Player(2));
    // The attachment comes first and the init call follows from Sel. Neither the card's type 8 nor
    // its unique id 42 is among the arguments.
    EXPECT_EQ(Heard(), Attached(back, "CommonCardBack") + Format(" CommonCardBackInit({0},0,1,0)", Id(back)));
}

TEST_F(HandCardPoolsTest, AReturnedCardComesBackWithAFreshScopeNoTweensAndANewControl) {
    const Ref<ZR::HandCard> widget = ZR::HandCard::CreateHandCard(panel->GetTransform(), true, false);
    widget->Sel(Card(7, 41), Player(1));
    widget->InitAllTweens();
    // Held apart from the widget, so that the test can tell a killed sequence from one that the
    // widget has merely let go of.
    const Ref<engine::TweenSequence> lift = widget->selectedTween();
    const int32_t id = Id(widget);
    Heard();

    BattleHUDManager::Ins()->ReturnHandCardCom(widget, false);
    EXPECT_FALSE(widget->GetSceneObject()->IsActive());
    EXPECT_FALSE(lift->IsActive());
    EXPECT_FALSE(widget->selectedTween());
    EXPECT_EQ(widget->GetTransform()->Parent(), BattleHUDManager::Ins()->HUDRoot()->GetTransform());
    // The order counts: the face is reset while its control is still attached, and only then is
    // the control destroyed.
    EXPECT_EQ(Heard(), Format("SetCardFullShow({0},1,0,0) DestroyDynamicControl({0},0,0,0)", id));
    // Returned, it hears no cost change.
    ZR::EventHandCardRefreshCost cost;
    cost.NewCost = 6;
    cost.Sid = 41;
    cost.Side = 1;
    Scope::GameEventService::Fire(cost);
    // The event matches the card's side and id, so only the closed scope keeps the cost at the 2
    // that the card table gives type 7.
    EXPECT_EQ(widget->card->Cost, 2);

    // The queue hands out its oldest first; this one comes last.
    for (size_t i = 0; i < 9; ++i) BattleHUDManager::Ins()->GetHandCardCom(true);
    Heard();
    // Ten cards are free again once this one is back at the end of the queue, so nine calls empty
    // the places before it and the tenth returns it.
    EXPECT_EQ(BattleHUDManager::Ins()->GetHandCardCom(true), widget);
    EXPECT_EQ(Heard(), Attached(widget, "CommonCard"));
    // No Sel came in between: the widget still holds card 41 from its earlier use, and the same
    // event now reaches it through the new scope and sets the cost to 6.
    Scope::GameEventService::Fire(cost);
    EXPECT_EQ(widget->card->Cost, 6);
    Heard();
}

TEST_F(HandCardPoolsTest, AFaceDownCardStaysWhereItIsGivenBackAndTheBattlesEndDetachesEveryControl) {
    const Ref<ZR::HandCard> back = ZR::HandCard::CreateHandCard(panel->GetTransform(), false, false);
    back->GetTransform()->SetLocalPosition(Vec3(3, 4, 0));
    const Ref<ZR::HandCard> face = ZR::HandCard::CreateHandCard(panel->GetTransform(), true, false);
    BattleHUDManager::Ins()->ReturnHandCardCom(back, false);
    // Unlike a face-up card, which moves under the HUD root, a face-down one is only switched off
    // and keeps its parent and position.
    EXPECT_EQ(back->GetTransform()->Parent(), panel->GetTransform());
    EXPECT_EQ(back->GetTransform()->LocalPosition(), Vec3(3, 4, 0));
    EXPECT_FALSE(back->GetSceneObject()->IsActive());
    Heard();

    // The pool is fetched before the battle ends, so its set of attached ids can still be read
    // afterwards.
    const Ref<BattleHUDSeenCardPool> seen = Seen();
    EXPECT_THAT(seen->mHashLuaCtlID, ElementsAre(Id(face)));
    // The fixture's TearDown calls this once more, so ending the battle twice has to be harmless.
    BattleHUDManager::Ins()->UnInitOnBattleEnd();
    EXPECT_TRUE(seen->mHashLuaCtlID.empty());
    EXPECT_EQ(Heard(), Format("DestroyDynamicControl({0},0,0,0)", Id(face)));
}

TEST_F(HandCardPoolsTest, ACardThatGoesWithItsObjectTakesItsEntryOutOfTheUIObjectCache) {
    const Ref<ZR::HandCard> face = ZR::HandCard::CreateHandCard(panel->GetTransform(), true, false);
    const Ref<ZR::HandCard> back = ZR::HandCard::CreateHandCard(panel->GetTransform(), false, false);
    const Ref<QVUIGoCacheMgr> cache = QVUIGoCacheMgr::Ins();
    for (const Ref<ZR::HandCard>& card : {face, back}) ASSERT_TRUE(cache->GetGoCacheByInsId(Id(card)));
    // The ids are read while the objects exist, because the cache must be asked about them after
    // both are gone.
    const int32_t faceId = Id(face), backId = Id(back);
    // The pools destroy their cards with the board at the battle's end.
    face->GetSceneObject()->Destroy();
    back->GetSceneObject()->Destroy();
    Step();
    EXPECT_FALSE(cache->GetGoCacheByInsId(faceId));
    EXPECT_FALSE(cache->GetGoCacheByInsId(backId));
}

TEST_F(HandCardPoolsTest, RemovingACardSlidesTheRestIntoItsPlaceAndHandsItBack) {
    const std::vector<Ref<ZR::HandCard>> dealt = Deal(5);
    BattleAPI::FireEventRemoveHandCard(1, dealt[2]->GetTransform());
    EXPECT_THAT(Names(), ElementsAre("0:0", "1:1", "2:2", "3:3"));
    // With index 2 gone from 0 to 4, dealt[3] moves from 3 to 2 and dealt[4] from 4 to 3.
    EXPECT_EQ(Fan()->GetHandCard(UIHandCardList::HandCardIndex(2, false, 1)), dealt[3]);
    EXPECT_FALSE(dealt[2]->GetSceneObject()->IsActive());
    EXPECT_FALSE(dealt[2]->uiItem);
    // Cards 0, 1 and 3 already slid aside during the deal. The newest card gets no tween when it
    // is added, so dealt[4] is the one that shows the removal itself moving cards.
    for (size_t i : {0u, 1u, 3u, 4u}) EXPECT_TRUE(dealt[i]->FlyBackTween()) << i;  // the last one too
    // A transform that is not a child is ignored.
    BattleAPI::FireEventRemoveHandCard(1, panel->GetTransform());
    BattleAPI::FireEventRemoveLastHandCard(1);
    EXPECT_THAT(Names(), ElementsAre("0:0", "1:1", "2:2"));
    EXPECT_EQ(Fan()->GetLastHandCard(false), dealt[3]);

    BattleAPI::FireEventHandCardClear();
    EXPECT_EQ(Fan()->ChildCount(), 0);
    EXPECT_TRUE(Fan()->GetHandCardList().empty());
    EXPECT_FALSE(dealt[0]->GetSceneObject()->IsActive());
    Heard();
}

TEST_F(HandCardPoolsTest, ARebuildAddsTheMissingCardsFromTheCanvasAndHandsBackTheSpareOnes) {
    const std::vector<Ref<ZR::HandCard>> dealt = Deal(3);
    // These two enter only the data, with no event, so the hand has five cards while the fan still
    // shows three.
    for (int32_t uid : {51, 52}) Player(1)->TakeToHand(Card(8, uid));
    BattleAPI::FireEventHandCardListRefreshByData(1, false);
    ASSERT_EQ(Fan()->ChildCount(), 5);
    const Ref<ZR::HandCard> added = Fan()->GetHandCard(UIHandCardList::HandCardIndex(4, false, 1));
    EXPECT_EQ(added->sid(), 52);
    EXPECT_TRUE(added->ifSeenCard);
    // A card made by a rebuild flies to its slot, whereas one added by the event stays where its
    // act put it.
    EXPECT_TRUE(added->FlyBackTween());

    // Two cards leave the hand.
    std::vector<Ref<ZRCard>>& hand = Cast<SeenCardPlayerData>(Player(1))->mListCurHandCards;
    // The reference is to the player's own list, so this shortens the real hand to 41, 42 and 43
    // and leaves the widgets of 51 and 52 spare.
    hand.resize(3);
    BattleAPI::FireEventHandCardListRefreshByData(1, false);
    EXPECT_EQ(Fan()->ChildCount(), 3);
    EXPECT_FALSE(added->GetSceneObject()->IsActive());
    EXPECT_TRUE(Fan()->mListRefreshTemp.empty());
    Heard();
}

TEST_F(HandCardPoolsTest, AnOpponentsHandCountBeyondAnyHandIsShownOnlySoFar) {
    const Ref<BlindCardPlayerData> opponent = Cast<BlindCardPlayerData>(Player(2));
    ASSERT_TRUE(opponent);
    // An opponent's hand is known only as a number, and the fan makes one widget for each. The
    // limit of 64 keeps a huge number from becoming as many scene objects.
    opponent->SyncBattleHandCard(std::numeric_limits<int32_t>::max());
    BattleAPI::FireEventHandCardListRefreshByData(2, false);
    EXPECT_EQ(fans[1]->ChildCount(), 64);
    EXPECT_TRUE(TakeError("Side 2 holds 2147483647 hand cards; 64 are shown"));

    // A negative count is shown as 0, so this refresh also has to hand back the 64 cards of the
    // one before.
    opponent->SyncBattleHandCard(-3);
    BattleAPI::FireEventHandCardListRefreshByData(2, false);
    EXPECT_EQ(fans[1]->ChildCount(), 0);
    EXPECT_TRUE(TakeError("Side 2 holds -3 hand cards; 0 are shown"));
    Heard();
}

TEST_F(HandCardPoolsTest, TheSwapDealsAnOpponentsHandCountBeyondAnyHandOnlySoFar) {
    const Ref<BlindCardPlayerData> opponent = Cast<BlindCardPlayerData>(Player(2));
    ASSERT_TRUE(opponent);
    const struct {
        int32_t count;
        size_t dealt;
    } cases[] = {
        {5, 5}, {UIHandCardList::MOST_SHOWN_HAND_CARDS, 64}, {std::numeric_limits<int32_t>::max(), 64}, {-3, 0}};
    for (const auto& each : cases) {
        opponent->SyncBattleHandCard(each.count);
        opponent->InitSwapGameCard();
        EXPECT_EQ(opponent->SwapCardSceneNodeList().size(), each.dealt) << each.count;
        const std::string error = "Side 2 is dealt " + std::to_string(each.count) + " cards";
        // An error is due exactly when the number dealt differs from the count: 5 and 64 pass
        // silently, the largest integer and -3 are logged. Cast to size_t, -3 becomes a huge
        // number and so differs from 0.
        EXPECT_EQ(static_cast<bool>(TakeError(error)), each.dealt != static_cast<size_t>(each.count)) << each.count;
        // Empties the swap list, so that the next case counts only its own cards.
        opponent->ClearSwapPhaseData();
    }
    Heard();
}

TEST_F(HandCardPoolsTest, TheSwapDealsIntoTheChosenPlacesAndAReconnectHandsBackOnlyCardsNotYetInTheHand) {
    const Ref<BattlePlayerData> me = Player(1);
    // A reference to the player's own list: filling it sets up the swap, and the checks below see
    // what the player changes in it.
    std::vector<Ref<ZR::HandCard>>& shown = me->SwapCardSceneNodeList();
    for (int32_t i = 0; i < 5; ++i) {
        const Ref<ZR::HandCard> widget = ZR::HandCard::CreateHandCard(panel->GetTransform(), true, true);
        widget->Sel(Card(7, 41 + i), me);
        widget->SwapCardIndex = i;
        shown.push_back(widget);
    }
    // Chosen out of order on purpose. Replacements pair with the order of choosing, not of place,
    // so 61 goes to place 4, 62 to 0 and 63 to 2.
    for (int32_t position : {4, 0, 2}) me->SwitchPlayerSelectedCard(position);
    std::vector<Ref<Protocol::CardSimple>> replacements;
    for (int32_t uid : {61, 62, 63}) {
        replacements.push_back(Make<Protocol::CardSimple>());
        replacements.back()->uid = uid;
        replacements.back()->cid = 8;
    }
    me->SwapCard(replacements);

    // The presentation drops the chosen cards and hands them back.
    const BattlePlayerData::HandCardSequence drop = me->ForEachSelectedCardOfSwapPhase();
    while (const Ref<ZR::HandCard> dropped = drop()) BattleHUDManager::Ins()->ReturnHandCardCom(dropped, false);
    EXPECT_FALSE(shown[0] || shown[2] || shown[4]);
    const BattlePlayerData::HandCardSequence deal = me->ForEachCreateNewCardOfSwapPhase();
    std::vector<int32_t> places;
    while (const Ref<ZR::HandCard> dealt = deal()) {
        places.push_back(dealt->SwapCardIndex);
        EXPECT_EQ(shown.at(dealt->SwapCardIndex), dealt);
    }
    EXPECT_THAT(places, ElementsAre(4, 0, 2));
    EXPECT_EQ(shown[4]->sid(), 61);
    EXPECT_EQ(shown[0]->sid(), 62);
    EXPECT_EQ(shown[2]->sid(), 63);

    // Two had reached the hand when the reconnect came.
    me->RecordAddedToHandListCount(2);
    // A copy, because clearing the swap phase empties the list that `shown` refers to.
    const std::vector<Ref<ZR::HandCard>> before = shown;
    const size_t free = Seen()->hudPool.size();
    me->ClearSwapPhaseData();
    // Five cards less the two recorded as added makes three returned. Places 0 and 1 count as
    // already in the hand, so their widgets stay active.
    EXPECT_EQ(Seen()->hudPool.size(), free + 3);
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i]->GetSceneObject()->IsActive(), i < 2) << i;
    EXPECT_TRUE(shown.empty());
    Heard();
}

TEST_F(HandCardPoolsTest, AHeroSkillCardIsMadeOnceWhileTheSkillIsReady) {
    Player(1)->SetHeroSkillID(300);
    Fan()->RefreshFreeSceneNode();
    // Asked for twice before any frame passes, the skill must still yield a single card.
    Fan()->RefreshFreeSceneNode();
    BattleFrames(2);
    EXPECT_EQ(Fan()->FreeChildCnt(), 1);
    EXPECT_EQ(Fan()->GetHandCard(UIHandCardList::HandCardIndex(0, true, 1))->card->CardTypeID, 30);
    const std::string heard = Heard();
    // The first and the last match coincide only if the call was made once. The next check is
    // needed too, since with no call at all both searches return npos and would be equal.
    EXPECT_EQ(heard.find("SetHeroSkillCardVisible(1,0,0,0)"), heard.rfind("SetHeroSkillCardVisible"));
    EXPECT_NE(heard.find("SetHeroSkillCardVisible(1,0,0,0)"), std::string::npos);

    // Cooling down, or of a skill that plays itself, gets no card.
    BattleAPI::FireEventHandCardHeroCardClear();
    Player(1)->HeroSkillColdDown = 1;
    Fan()->RefreshFreeSceneNode();
    // The cooldown is back at 0 before skill 301 is set, so each refresh has just one reason to
    // make no card: first the cooldown, then the "Auto" type.
    Player(1)->HeroSkillColdDown = 0;
    Player(1)->SetHeroSkillID(301);
    Fan()->RefreshFreeSceneNode();
    // The same wait as in the ready case, so that a card made late would be counted.
    BattleFrames(2);
    EXPECT_EQ(Fan()->FreeChildCnt(), 0);
    EXPECT_EQ(Heard(), "");
}

TEST_F(HandCardPoolsTest, TheHeroSkillFramePlaysItsEffectAndClipWhenItsSideUsesTheSkill) {
    const Ref<SceneObject> node = QVAssetMgr::CreateHUDSceneNode("Test/Frame", panel->GetTransform());
    ASSERT_TRUE(node);
    const Ref<ZR::HeroSkillCard> frame = node->GetComponent<ZR::HeroSkillCard>();
    ASSERT_TRUE(frame);
    const Ref<ZR::HandCard> shown = ZR::HandCard::CreateHandCard(panel->GetTransform(), true, false);
    // Links the frame to the card that plays the clip: the animation lands on this card's object
    // and not on the frame's.
    frame->commoncardId = Id(shown);
    Step();
    EXPECT_EQ(frame->goID, frame->InstanceId());

    BattleAPI::FireEventUISkillCardUsed(2);
    EXPECT_FALSE(frame->skillUsedEffect);
    BattleAPI::FireEventUISkillCardUsed(1);
    ASSERT_TRUE(frame->skillUsedEffect);
    EXPECT_EQ(frame->skillUsedEffect->GetTransform()->Parent(), frame->effTag);
    // The effect's template turns automatic playing off, so it plays only because the use started
    // it.
    EXPECT_TRUE(frame->skillUsedEffect->IsPlaying());
    ASSERT_TRUE(frame->skillUsedAnim);
    EXPECT_EQ(frame->skillUsedAnim->GetSceneObject(), shown->GetSceneObject());
    EXPECT_TRUE(frame->skillUsedAnim->IsPlaying("skillUse"));
    // A second use plays the same effect again.
    const Ref<engine::ParticleSystem> effect = frame->skillUsedEffect;
    BattleAPI::FireEventUISkillCardUsed(1);
    EXPECT_EQ(frame->skillUsedEffect, effect);

    frame->ClearAnima();
    EXPECT_FALSE(frame->skillUsedAnim);
    // The reference is dropped at once, but the component is looked for a frame later. The card is
    // a pooled one, and a player left on it would go along into its next use.
    Step();
    EXPECT_FALSE(shown->GetSceneObject()->GetComponent<engine::StatePlayer>());
    Heard();
}

TEST_F(HandCardPoolsTest, AFrameWithoutAnEffectOrWhoseEffectHasNoParticlesPlaysNone) {
    const Ref<ZR::HeroSkillCard> bare = SceneObject::Create("Bare", panel)->AddComponent<ZR::HeroSkillCard>();
    // The side has to match the event's, or the frame would ignore the use and the checks would
    // pass without testing the effect.
    bare->side = 1;
    // A plain object without a particle system: the blueprint exists, yet the frame must keep no
    // effect from it.
    bare->skillUsedEffectBlueprint = SceneObject::CreateDetached("Flat");
    Step();
    BattleAPI::FireEventUISkillCardUsed(1);
    EXPECT_FALSE(bare->skillUsedEffect);
    EXPECT_FALSE(bare->skillUsedAnim);  // its common card is not a registered object
    bare->skillUsedEffectBlueprint = nullptr;
    BattleAPI::FireEventUISkillCardUsed(1);
    EXPECT_FALSE(bare->skillUsedEffect);
}

}  // namespace
}  // namespace QVClient::Battle
