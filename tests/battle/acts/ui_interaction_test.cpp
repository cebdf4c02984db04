/*
 * Exercises two routines started through BattleAPI: the versus show at the start of a battle, and
 * the UI interaction that plays a builder's effect with a hand card. SetUp supplies two small
 * builders, one with an effective sequence and one without, and the tests step frames while
 * listening for the event that adds a card to its fan. That event is expected only after the
 * sequence has played, and not when the builder is missing, the card is gone or the caller did not
 * ask for it.
 */
#include <gmock/gmock.h>

#include "act_fixture.h"
#include "battle/acts/sub/battle_sub_ui_interaction.h"
#include "battle/hud/battle_api.h"
#include "battle/hud/hand/hand_card.h"
#include "battle/hud/hand/hand_card_events.h"
#include "support/game/bundle_data.h"

namespace QVClient::Battle {
namespace {

// A sequence without events but with a length, so the effect lasts several frames and leaves a
// stretch in which the card must not have been added yet.
constexpr auto kEffective =
    R"({"$version": 1, "$type": "ActionSequence", "DefaultWrapMode": "Once", "MaxLength": 0.5, "seqEvents": []})";
// The path must match the asset path of kEffective in SetUp's bundle, or the sequence would not be
// found.
constexpr auto kWithEffective =
    R"({"$version": 1, "$type": "UIEffectBuilder", "SeqDefine": {"UIEFFECT_EFFECTIVE": "fx/Effective.asset.json"}})";
// Loads like the other builder but has no effective sequence, so nothing triggers the adding of
// the card.
constexpr auto kWithout = R"({"$version": 1, "$type": "UIEffectBuilder", "SeqDefine": {}})";

class UiInteractionTest : public ActFixture {
protected:
    // Sets the versus show's minimum to 4 seconds, the number the expected durations below are
    // worked out from.
    UiInteractionTest() : ActFixture("0.5", R"(, { Key = "BattleVSminimumWaitingTime", Value = "4" })") {}

    void SetUp() override {
        ActFixture::SetUp();
        testing_support::UseBundles({{"fx.dat",
                                      {{"Fx/Effective", "fx/Effective.asset.json", kEffective},
                                       {"Fx/WithEffective", "fx/WithEffective.asset.json", kWithEffective},
                                       {"Fx/Without", "fx/Without.asset.json", kWithout}}}});
    }

    /// The battle time the versus show holds for, after the opening has lasted `passTime`.
    float ShowLasts(float passTime) {
        // The clock is read after the start, so the result covers the frames stepped from then on.
        const RoutineHandle show = BattleAPI::StartBattleStartVS(passTime);
        const float started = TimingMgr::Ins()->BattleTime();
        FramesUntilDone(show, 600);
        return TimingMgr::Ins()->BattleTime() - started;
    }
};

// With a minimum of 4, an opening of 1.5 seconds leaves 4 - 1.5 = 2.5 to hold. After 6 seconds
// nothing is left, and the show must end within about three steps rather than wait a negative
// time.
TEST_F(UiInteractionTest, TheVersusShowHoldsForTheRestOfItsMinimumTime) {
    // Neither hero has voices here.
    EXPECT_NEAR(ShowLasts(1.5f), 2.5f, 3 * kStep);
    EXPECT_LE(ShowLasts(6), 3 * kStep);
    // These loops clear however many such lines were logged; their number is not part of the test.
    while (TakeError("GetBuilderPath Failed")) {
    }
    while (TakeError("GetBattleUnitDefine Failed")) {
    }
}

TEST_F(UiInteractionTest, AUiEffectWithoutABuilderIsLoggedAndAddsNoCard) {
    const auto added = Hear<BattleEventHandCardAdd>();
    FramesUntilDone(BattleAPI::StartSubUIInteraction(nullptr, "", BattlePosPointer(1, 100), false, 0, 0, true, false),
                    5);
    EXPECT_TRUE(TakeError("UIInteraction BuilderPath is Empty"));
    EXPECT_TRUE(TakeError("Load builder failed path="));
    FramesUntilDone(
        BattleAPI::StartSubUIInteraction(nullptr, "Fx/Nowhere", BattlePosPointer(1, 100), false, 0, 0, true, false),
        30);
    EXPECT_TRUE(TakeError("builder can not find path=Fx/Nowhere"));
    while (TakeError("Fx/Nowhere")) {
    }
    EXPECT_TRUE(added->empty());
}

TEST_F(UiInteractionTest, TheCardJoinsItsFanOnlyAfterTheEffectiveSequence) {
    const auto added = Hear<BattleEventHandCardAdd>();
    struct Case {
        const char* path;
        bool addToFan;
        size_t added;
    };
    // The middle case differs from the first only in the flag, the last only in the builder, so
    // each shows one condition that alone keeps the card out.
    for (const Case& c :
         {Case{"Fx/WithEffective", true, 1}, Case{"Fx/WithEffective", false, 0}, Case{"Fx/Without", true, 0}}) {
        SCOPED_TRACE(c.path);
        // The listener lives through all cases, so the events of the previous one must go first.
        added->clear();
        const Ref<ZR::HandCard> card = SceneObject::Create("Card")->AddComponent<ZR::HandCard>();
        const RoutineHandle shown =
            BattleAPI::StartSubUIInteraction(card, c.path, BattlePosPointer(1, 100), false, 1, 3, c.addToFan, true);
        Frames(3);
        EXPECT_TRUE(added->empty()) << "not before the effect has played";
        FramesUntilDone(shown, 120);
        // Stops the test on a wrong count, so that at(0) below is not reached with an empty list.
        ASSERT_EQ(added->size(), c.added);
        if (c.added) {
            EXPECT_EQ(added->at(0).side, 1);
            EXPECT_EQ(added->at(0).handCardObj, card);
            EXPECT_TRUE(added->at(0).isFreeChild);
        }
        EXPECT_TRUE(card->GetSceneObject()) << "the card stays";
    }
}

TEST_F(UiInteractionTest, ACardDestroyedWithItsHandEndsItsEffectQuietlyWhileNoCardAtAllIsAFault) {
    const auto added = Hear<BattleEventHandCardAdd>();
    // The hand taken down at once, while the builder loads, and while the effect plays.
    for (int frames : {0, 1, 4}) {
        SCOPED_TRACE(frames);
        const Ref<ZR::HandCard> card = SceneObject::Create("Card")->AddComponent<ZR::HandCard>();
        // The flag for adding to the fan is true, so the empty list at the end is due to the
        // destroyed card.
        const RoutineHandle shown = BattleAPI::StartSubUIInteraction(card, "Fx/WithEffective", BattlePosPointer(1, 100),
                                                                     false, 0, 1, true, false);
        Frames(frames);
        // The Ref itself stays set and only the scene object goes. That is what separates this
        // quiet end from the null card below, which is logged.
        card->GetSceneObject()->Destroy();
        FramesUntilDone(shown, 120);
        // Checked inside the loop, so that an error is reported with the frame count that caused
        // it.
        EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    }
    EXPECT_TRUE(added->empty());
    FramesUntilDone(BattleAPI::StartSubUIInteraction(nullptr, "Fx/WithEffective", BattlePosPointer(1, 100), false, 0, 1,
                                                     true, false),
                    30);
    EXPECT_TRUE(TakeError("BattleSubUIInteraction HandCard is null : Fx/WithEffective"));
}

TEST_F(UiInteractionTest, OverlappingUiEffectsEachHaveAScopeOfTheirOwn) {
    for (int i = 0; i < 2; ++i) {
        // Neither routine is stepped before both have started, so the two overlap. The scope
        // suffixes expected below are 1 and 2, while the argument i is 0 and 1.
        const RoutineHandle handle =
            BattleAPI::StartSubUIInteraction(nullptr, "Fx/Nowhere", BattlePosPointer(1, 100), false, i, 2, true, false);
        EXPECT_TRUE(handle.IsRunning());
    }
    EXPECT_TRUE(Scope::QVScope::Find("globe.battle.SubUIInteraction.1"));
    EXPECT_TRUE(Scope::QVScope::Find("globe.battle.SubUIInteraction.2"));
    // Lets both loads fail and end, so that their errors can be taken here.
    Frames(30);
    while (TakeError("Fx/Nowhere")) {
    }
}

}  // namespace
}  // namespace QVClient::Battle
