// A hand card's drawing through the scripts' common card, its usability, its cost flash, its events and its tweens.

#include "battle/hud/hand/hand_card.h"

#include "assets/sound/qv_audio_mgr.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_battle_round.h"
#include "battle/hud/hand/hand_card_events.h"
#include "battle/hud/hand/ui_hand_card_list_item.h"
#include "battle/model/actions/battle_action_records.h"
#include "battle/model/battle_utils.h"
#include "engine/audio/audio.h"
#include "engine/tween/tween_sequence.h"
#include "events/game_event_service.h"
#include "gmock/gmock.h"
#include "hand_card_fixture.h"

namespace QVClient::Battle {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using ZR::EventHandCardChangeBuff;
using ZR::EventHandCardRefreshCost;
using ZR::EventHandCardReplace;
using ZR::HandCard;

// Drives hand cards through single draws, game events, clicks and tweens, and judges them mostly
// by what they ask of the scripts. Each script call is noted as text with its arguments, and
// Heard() hands over the calls noted since it was last asked, so the order of the Heard() lines
// matters. InFan puts a card into a side's fan, which the cost flash and the fly back depend on,
// while cards straight from Widget() stand outside it. Time moves only through Step(), so tweens
// and destruction show their results after it.
class HandCardTest : public HandCardFixture {
protected:
    /// A widget of side 1 in its fan, bound to a card of that type.
    Ref<HandCard> InFan(int32_t typeId, int32_t uid, int32_t side = 1) {
        // Side 1 gets a widget that shows its face and side 2 one that shows its back.
        Ref<HandCard> widget = Widget(side == 1);
        // Sides count from 1 and the fans from 0, so side 2 uses fans[1].
        fans[static_cast<size_t>(side - 1)]->addChildWithDataRefresh(widget, Card(typeId, uid), Player(side), false,
                                                                     false);
        // Takes the calls noted while the card joined the fan, so that a test's first Heard()
        // holds only what the test itself caused.
        Heard();
        return widget;
    }
    /// The widget's effect that is active, by its template's name.
    static std::string ActiveEffect(const Ref<HandCard>& widget) {
        // Names are joined with the buff first, so both effects together read
        // "Buff1(Clone)Debuff1(Clone)", and no active effect gives an empty string.
        std::string names;
        for (const Ref<SceneObject>& effect : {widget->buffEffect, widget->debuffEffect}) {
            // An effect may not have been created yet, so the reference is tested before its
            // state.
            if (effect && effect->IsActive()) names += effect->Name();
        }
        return names;
    }
};

TEST_F(HandCardTest, AFaceIsDrawnFromTheCardAndABackFromThePlayer) {
    Ref<HandCard> face = Widget(true);
    face->Sel(Card(7, 41), Player(1));
    EXPECT_EQ(face->BattleSide, 1);
    // A face passes the card's type 7 and uid 41 to the scripts.
    EXPECT_EQ(Heard(), Format("CommonCardInit({0},7,41,0)", Id(face)));

    Ref<HandCard> back = Widget(false);
    back->Sel(Card(8, 42), Player(2));
    EXPECT_EQ(back->BattleSide, 2);
    // The back's call carries neither type 8 nor uid 42, so the scripts are not told which card it
    // hides.
    EXPECT_EQ(Heard(), Format("CommonCardBackInit({0},0,1,0)", Id(back)));

    // Without a player the card is kept, and nothing is drawn.
    Ref<ZRCard> kept = Card(9, 43);
    face->Sel(kept, nullptr);
    EXPECT_EQ(face->card, kept);
    EXPECT_EQ(Heard(), "");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("player is null")));
}

TEST_F(HandCardTest, OnlyTheOwnSideCanAffordACardAndAHeroSkillWaitsForItsCoolDown) {
    Ref<HandCard> widget = Widget();
    // Side 1 has exactly the 2 mana that card 7 costs. Side 2 has 9, so its refusal below comes
    // from the side and not from a lack of mana.
    for (auto [side, mana] : {std::pair{1, 2}, std::pair{2, 9}}) {
        Player(side)->SelectHero(12);
        Player(side)->SetMaxSp(10);
        Player(side)->SetCurSp(mana, 0);
    }
    widget->SetCard(Card(7, 41));
    EXPECT_TRUE(widget->EnoughSP(Player(1)));  // a cost equal to the mana is enough
    EXPECT_FALSE(widget->EnoughSP(Player(2)));
    widget->SetCard(Card(8, 42));
    EXPECT_FALSE(widget->EnoughSP(Player(1)));
    // A widget without a card is never affordable, and asking it must not fail.
    widget->SetCard(nullptr);
    EXPECT_FALSE(widget->EnoughSP(Player(1)));

    // EnoughCD takes no player and SetCard gets none either, so the side is set by hand here.
    widget->BattleSide = 1;
    widget->SetCard(Card(7, 41));
    EXPECT_TRUE(widget->EnoughCD());
    struct Case {
        int32_t skill, card, coolDown;
        bool ready;
    };
    // Card 30 with skill 300 is ready at cool-down 0 and refused at 1. Skill 301 with card 31 is
    // refused even at 0, while card 30 is ready when the player's skill is 0.
    for (auto [skill, card, coolDown, ready] :
         {Case{300, 30, 0, true}, Case{300, 30, 1, false}, Case{301, 31, 0, false}, Case{0, 30, 0, true}}) {
        SCOPED_TRACE(testing::Message() << skill << " " << coolDown);
        Player(1)->SetHeroSkillID(skill);
        Player(1)->HeroSkillColdDown = coolDown;
        widget->SetCard(Card(card, 50));
        EXPECT_EQ(widget->EnoughCD(), ready);
    }
}

TEST_F(HandCardTest, TheHandIsMarkedUsableCardByCardByTheManaThePlayerHas) {
    Player(1)->SelectHero(12);
    Player(1)->SetMaxSp(10);
    Player(1)->SetCurSp(2, 0);
    // With 2 mana, card 7 can be paid for and card 8 cannot, so the hand holds one card of each
    // outcome.
    const Ref<HandCard> cheap = InFan(7, 41), dear = InFan(8, 42);
    EXPECT_EQ(BattleUtils::SelHandCardsStatus(true), 1);
    // Each card gets a pair of calls, in hand order: the grey flag, then the usable effect. The
    // cheap card has flag 0 and its effect shown, the dear one flag 1 and its effect hidden.
    EXPECT_EQ(Heard(), Format("CommonCardSetCardGary({0},0,0,0) CommonCardShowCardCanUseEffect({0},0,0,0) "
                              "CommonCardSetCardGary({1},1,0,0) CommonCardHideCardCanUseEffect({1},0,0,0)",
                              Id(cheap), Id(dear)));
    // Outside the deployment nothing is usable.
    EXPECT_EQ(BattleUtils::SelHandCardsStatus(false), 0);
    Heard();
}

TEST_F(HandCardTest, ARaisedCostFlashesTheDebuffAndAnyOtherTheBuffThenTheCardIsRedrawn) {
    Ref<HandCard> widget = InFan(7, 41);
    EventHandCardRefreshCost raise;
    raise.NewCost = 5;
    raise.Sid = 41;
    raise.Side = 1;
    Scope::GameEventService::Fire(raise);
    // The cost goes from 2 to 5, which counts as a raise and shows only the debuff.
    EXPECT_EQ(ActiveEffect(widget), "Debuff1(Clone)");
    EXPECT_EQ(widget->card->Cost, 5);
    EXPECT_EQ(Heard(), Format("CommonCardInit({0},7,41,0)", Id(widget)));

    // The same event again finds the cost already at 5. An unchanged cost is not a raise, so it
    // shows the buff.
    EventHandCardRefreshCost keep = raise;
    Scope::GameEventService::Fire(keep);
    // The debuff of the first event is still active, as a new flash does not switch the other
    // effect off.
    EXPECT_EQ(ActiveEffect(widget), "Buff1(Clone)Debuff1(Clone)");
    EXPECT_EQ(widget->buffEffect->GetTransform()->Parent(), widget->GetTransform());

    // Another side's card, or another card, is left alone.
    EventHandCardRefreshCost other = raise;
    other.Side = 2;
    other.NewCost = 9;
    Scope::GameEventService::Fire(other);
    // The first event had the right uid on the wrong side; this one has the right side and a wrong
    // uid. Both must match for a cost to change.
    other.Side = 1;
    other.Sid = 99;
    Scope::GameEventService::Fire(other);
    EXPECT_EQ(widget->card->Cost, 5);
    // The single redraw belongs to the repeated event above; the two events for other cards added
    // none.
    EXPECT_EQ(Heard(), Format("CommonCardInit({0},7,41,0)", Id(widget)));

    // Out of a fan there is no flash, only the new cost.
    Ref<HandCard> loose = Widget();
    loose->Sel(Card(9, 44), Player(1));
    other.Sid = 44;
    Scope::GameEventService::Fire(other);
    EXPECT_EQ(loose->card->Cost, 9);
    EXPECT_FALSE(loose->buffEffect);
    Heard();
}

TEST_F(HandCardTest, AReplacedCardOfTheOtherKindGetsTheOtherBuffEffect) {
    Ref<HandCard> widget = InFan(7, 41);
    EventHandCardReplace replace;
    replace.oldUid = 41;
    replace.newCard = Card(8, 42);
    replace.playerData = Player(1);
    Scope::GameEventService::Fire(replace);
    // Keeps the first effect at hand, because the next replacement puts another object into
    // buffEffect.
    const Ref<SceneObject> unitBuff = widget->buffEffect;
    ASSERT_TRUE(unitBuff);
    EXPECT_EQ(unitBuff->Name(), "Buff1(Clone)");
    EXPECT_TRUE(unitBuff->IsActive());
    EXPECT_EQ(widget->sid(), 42);

    // The widget now answers to uid 42, so the second replacement has to name that one instead of
    // 41.
    replace.oldUid = 42;
    replace.newCard = Card(9, 43);
    Scope::GameEventService::Fire(replace);
    EXPECT_EQ(widget->buffEffect->Name(), "Buff2(Clone)");
    // Destruction takes effect with the next frame, after which the held reference tests as false.
    Step();
    EXPECT_FALSE(unitBuff);  // destroyed
    EXPECT_EQ(Heard(), Format("CommonCardInit({0},8,42,0) CommonCardInit({0},9,43,0)", Id(widget)));
}

TEST_F(HandCardTest, AnAddedBuffJoinsTheCardWhateverTheSide) {
    Ref<HandCard> widget = InFan(7, 41);
    EventHandCardChangeBuff change;
    change.card.uid = 41;
    // The card lies in the fan of side 1. Buff events are matched by the card's uid alone, unlike
    // the cost events, which also compare the side.
    change.Side = 2;
    change.ability = Make<BattleActionAbilities>();
    change.ability->mListPassiveIds = {61};
    change.ability->mListSkillIds = {62};
    change.changeType = EventBattleChangeBuff::E_TYPE::REFRESH;
    Scope::GameEventService::Fire(change);
    EXPECT_EQ(Heard(), Format("CommonCardInit({0},7,41,0)", Id(widget)));
    // Counted after the REFRESH, so the growth checked below comes from the ADD alone.
    const size_t before = widget->card->GetBuffers().size();
    change.changeType = EventBattleChangeBuff::E_TYPE::ADD;
    Scope::GameEventService::Fire(change);
    // One buff for each of its skills.
    EXPECT_EQ(widget->card->GetBuffers().size(), before + 2);
    // No card in the hand has uid 40, so the buffs stay as they were.
    change.card.uid = 40;
    Scope::GameEventService::Fire(change);
    EXPECT_EQ(widget->card->GetBuffers().size(), before + 2);
    Heard();
}

TEST_F(HandCardTest, AClickOutsideTheCardChangeDoesNothing) {
    Ref<HandCard> widget = InFan(7, 41);
    widget->OnPointerClick(nullptr);
    // Without battle data there is no state to ask about, and a click must still pass quietly.
    BattleDataManager::Ins()->SetBattleData(nullptr);
    widget->OnPointerClick(nullptr);
    EXPECT_EQ(Heard(), "");
    EXPECT_EQ(Player(1)->getPlayIndex(0), 0);
}

TEST_F(HandCardTest, AClickDuringTheCardChangeTogglesTheSwapMarkUntilTheSwapIsConfirmed) {
    ASSERT_TRUE(engine::Audio::OpenLoopback());
    QVAudioMgr::Ins()->Init();
    Ref<HandCard> widget = InFan(7, 41);
    // This is the number that the player's selection shows once the card is marked.
    widget->SwapCardIndex = 3;
    const Ref<QVBattleData> battle = BattleDataManager::Ins()->BattleData();
    battle->SaveBattleTokenInfo("b", "r", BattleType::PVP, false);
    // Outside the change state a click does nothing.
    widget->OnPointerClick(nullptr);
    EXPECT_EQ(Heard(), "");
    // Makes the scripts report the change state without leading the battle there. It holds to the
    // end of the test, so the last click is refused because of the confirmation and not because of
    // the state.
    Lua(R"(Host.Replace(QVClient.Battle.BattleDataManager, "IfChangeCardState", function() return true end))");

    widget->OnPointerClick(nullptr);
    EXPECT_EQ(Player(1)->getPlayIndex(0), 3);
    EXPECT_EQ(Heard(), Format("CommonCardSwitchChange({0},0,0,0)", Id(widget)));
    // The tap is asked for; the test's sound set has no channel for the interface.
    EXPECT_THAT(TakeErrors(), ElementsAre("Get SFX MixerGroup Failed! : UISound"));
    widget->OnPointerClick(nullptr);
    EXPECT_EQ(Player(1)->getPlayIndex(0), 0);  // taken back out of the selection
    EXPECT_EQ(Heard(), Format("CommonCardSwitchChange({0},0,0,0)", Id(widget)));
    TakeErrors();

    // Once the swap is confirmed the hand is left as it is.
    battle->StartRound()->SwapLocalConfirmed();
    // Drops whatever the confirmation itself made the scripts do, so the next check covers the
    // click alone.
    Heard();
    widget->OnPointerClick(nullptr);
    EXPECT_EQ(Player(1)->getPlayIndex(0), 0);
    EXPECT_EQ(Heard(), "");
}

TEST_F(HandCardTest, AHeroSkillCardKeepsItsViewDuringABattleAndAnyCardChangesItOutside) {
    Ref<HandCard> skill = Widget();
    skill->SetCard(Card(30, 50));
    // Battle data is set, so the request for a hero skill card is ignored without a call.
    skill->SetBattleFullShow(true);
    EXPECT_EQ(Heard(), "");
    Ref<HandCard> unit = Widget();
    unit->SetCard(Card(7, 41));
    unit->SetBattleFullShow(false);
    EXPECT_EQ(Heard(), Format("SetCardFullShow({0},0,0,0)", Id(unit)));

    // The same skill card obeys once there is no battle data.
    BattleDataManager::Ins()->SetBattleData(nullptr);
    skill->SetBattleFullShow(true);
    EXPECT_EQ(Heard(), Format("SetCardFullShow({0},1,0,0)", Id(skill)));
}

TEST_F(HandCardTest, ALiftRisesToItsFullViewAndSinkingWhileRisingCompletesItFirst) {
    Ref<HandCard> widget = InFan(7, 41);
    widget->InitAllTweens();
    const Ref<engine::TweenSequence> lift = widget->selectedTween();
    ASSERT_TRUE(lift);
    EXPECT_FALSE(lift->IsPlaying());
    const int32_t id = Id(widget);

    // The argument false raises the card and true sinks it. Two frames leave the lift unfinished,
    // so the full view has not been asked for yet.
    widget->PlayHandCardSelectedTween(false);
    Step(2);
    EXPECT_TRUE(lift->IsPlaying());
    EXPECT_EQ(Heard(), "");
    // Sinking first jumps the lift to its end, y = 67 with the full view, within this call. The
    // way down then starts from there and ends at 0 in the compact view.
    widget->PlayHandCardSelectedTween(true);
    EXPECT_NEAR(widget->GetTransform()->LocalPosition().y, 67, 1e-3);
    EXPECT_EQ(Heard(), Format("SetCardFullShow({0},1,0,0)", id));
    Step(20);
    EXPECT_NEAR(widget->GetTransform()->LocalPosition().y, 0, 1e-3);
    EXPECT_EQ(Heard(), Format("SetCardFullShow({0},0,0,0)", id));
    EXPECT_TRUE(lift->IsActive());  // kept for the next selection

    // A new set of tweens kills the old lift.
    widget->InitAllTweens();
    EXPECT_FALSE(lift->IsActive());
    // Leaves the widget with no lift at all, whereas InitAllTweens puts a new one in its place.
    widget->clearTweens();
    EXPECT_FALSE(widget->selectedTween());
}

TEST_F(HandCardTest, AFlyBackReachesTheSlotAndEndsInTheCompactView) {
    Ref<HandCard> widget = InFan(7, 41);
    const Ref<UIHandCardListItem> slot = widget->uiItem;
    ASSERT_TRUE(slot);
    // Moves the card off its slot, so that the flight has a distance to cover.
    widget->GetTransform()->SetPosition(Vec3(40, 40, 0));
    widget->PlayHandCardFlyBackTween();
    const Ref<engine::TweenSequence> flight = widget->FlyBackTween();
    ASSERT_TRUE(flight);
    Step(30);
    // The flight is gone once it has finished, unlike the lift, which stays active for reuse.
    EXPECT_FALSE(flight->IsActive());
    const Vec3 at = widget->GetTransform()->Position();
    EXPECT_NEAR(at.x, slot->oriPos.x, 1e-3);
    EXPECT_NEAR(at.y, slot->oriPos.y, 1e-3);
    EXPECT_EQ(widget->GetTransform()->LocalScale(), slot->oriScale);
    EXPECT_EQ(Heard(), Format("SetCardFullShow({0},0,0,0)", Id(widget)));
}

}  // namespace
}  // namespace QVClient::Battle
