/*
 * Catches the events that BattleAPI's static functions post and checks what they carry. Each test
 * goes through Heard, which opens a scope, listens for one event type, runs the posting call,
 * closes the scope and hands back the last event with the number heard. The count is checked
 * beside the fields, because a missing or doubled post could otherwise pass for a good one. Fields
 * a call has no value for are pinned as well, since listeners see those defaults.
 */
#include "battle/hud/battle_api.h"

#include <limits>

#include "battle/hud/hand/hand_card_events.h"
#include "battle/hud/widgets/battle_hud_events.h"
#include "battle/scene/hud_tip_events.h"
#include "battle/scene/slot_events.h"
#include "events/qv_scope.h"
#include "support/game/game_fixture.h"

namespace QVClient::Battle {
namespace {

class BattleApiTest : public testing_support::GameFixture {
protected:
    /// The last event of that type posted while `post` runs, and how many were posted.
    template <class T, class Post>
    static std::pair<T, int> Heard(Post post) {
        // Value-initialised, so a call that posts nothing yields a default event and a count of 0;
        // check the count before reading the fields.
        T last{};
        int count = 0;
        Ref<Scope::QVScope> scope = Scope::QVScope::Create("globe.test");
        scope->Listen<T>([&](T& evt) {
            last = evt;
            ++count;
        });
        post();
        // Ends the listening before the locals captured by reference go away, and frees the name
        // for the next call in the same test.
        Scope::QVScope::Clear("globe.test");
        return {last, count};
    }
};

TEST_F(BattleApiTest, SlotMarkersHideOneOrAll) {
    // Side and index are both non-zero, so a slot that was really carried differs from the 0 and 0
    // that hiding all sends.
    const BattlePosPointer slot(2, 4);
    auto [one, oneCount] =
        Heard<BattleEventHideSlotSelectEffect>([&] { BattleAPI::FireEventHideSlotSelectEffect(slot); });
    EXPECT_EQ(oneCount, 1);
    EXPECT_FALSE(one.isHideAll);
    EXPECT_EQ(one.pointer.ClientSide(), 2);
    EXPECT_EQ(one.pointer.Index(), 4);

    auto [all, allCount] =
        Heard<BattleEventHideSlotSelectEffect>([] { BattleAPI::FireEventHideAllSlotSelectEffect(); });
    EXPECT_EQ(allCount, 1);
    EXPECT_TRUE(all.isHideAll);
    EXPECT_EQ(all.pointer.ClientSide(), 0);
    EXPECT_EQ(all.pointer.Index(), 0);
}

TEST_F(BattleApiTest, StatusTipsCarryTheirKindAndWhetherTheyFollow) {
    using Kind = EventHUDTipStatusShow::E_TYPE;
    // The tips that concern no buff carry the lowest int32 as their BuffId, so it cannot be
    // mistaken for a real id such as 31.
    constexpr int32_t none = std::numeric_limits<int32_t>::min();
    struct Case {
        // A plain function pointer: the lambdas below capture nothing, so entity 7 and the buff
        // are written out in each.
        void (*post)();
        Kind type;
        int32_t buffId;
        bool follow;
    };
    const Case cases[] = {
        {[] { BattleAPI::FireEventShowLosingTarget(7); }, Kind::LOSINGTARGET, none, false},
        {[] { BattleAPI::FireEventShowOffset(7); }, Kind::OFFSET, none, false},
        {[] { BattleAPI::FireEventShowSpellRes(7); }, Kind::SPELLRES, none, false},
        {[] { BattleAPI::FireEventShowBuffHUDTip(7, SkillBuff(31, ClientBuffType::Passive)); }, Kind::PASSIVEINFO, 31,
         true},
        {[] { BattleAPI::FireEventShowBuffHUDTip(7, SkillBuff(32, ClientBuffType::Active)); }, Kind::ACTIVEINFO, 32,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto [tip, count] = Heard<EventHUDTipStatusShow>(c.post);
        EXPECT_EQ(count, 1);
        EXPECT_EQ(tip.EntityId, 7u);
        EXPECT_EQ(tip.Type, c.type);
        EXPECT_EQ(tip.BuffId, c.buffId);
        EXPECT_EQ(tip.FollowEntity, c.follow);
    }
}

TEST_F(BattleApiTest, ModelTrailIsSwitchedOffWithZeroPositions) {
    auto [shown, shownCount] = Heard<EventBattleFanbanShowModelTrail>(
        [] { BattleAPI::FireEventFanbanShowModelTrail(BattlePosPointer(1, 2), BattlePosPointer(2, 3), 5); });
    EXPECT_EQ(shownCount, 1);
    EXPECT_TRUE(shown.Enabled);
    EXPECT_EQ(shown.targetPtr.Index(), 3);
    EXPECT_EQ(shown.ShowType, 5);

    auto [gone, goneCount] =
        Heard<EventBattleFanbanShowModelTrail>([] { BattleAPI::FireEventFanbanDestroyModelTrail(); });
    EXPECT_EQ(goneCount, 1);
    EXPECT_FALSE(gone.Enabled);
    EXPECT_EQ(gone.posPointer.ClientSide(), 0);
    EXPECT_EQ(gone.targetPtr.ClientSide(), 0);
    EXPECT_EQ(gone.ShowType, 0);
}

TEST_F(BattleApiTest, HpAndBuffChangesCarryTheirKind) {
    // The slot that is hit comes first and the attacker second, which is why side 1 is expected in
    // attackerPointer.
    auto [hit, hitCount] = Heard<EventBattleHPChange>(
        [] { BattleAPI::FireEventSubHP(BattlePosPointer(2, 100), BattlePosPointer(1, 0), 3); });
    EXPECT_EQ(hitCount, 1);
    EXPECT_EQ(hit.changeType, EventBattleHPChange::E_TYPE::SUB);
    // The loss travels as a positive 3; only changeType says that it is subtracted.
    EXPECT_EQ(hit.hpChangeValue, 3);
    EXPECT_EQ(hit.attackerPointer.ClientSide(), 1);

    // A null second argument does not hold the refresh back.
    auto [buff, buffCount] =
        Heard<EventBattleChangeBuff>([] { BattleAPI::FireRefreshSlotState(BattlePosPointer(1, 1), nullptr); });
    EXPECT_EQ(buffCount, 1);
    EXPECT_EQ(buff.changeType, EventBattleChangeBuff::E_TYPE::REFRESH);
}

TEST_F(BattleApiTest, HandCardBuffLeavesTheSideOutAndNeedsItsCard) {
    BattleActionCard card;
    card.uid = 12;
    auto [buff, count] =
        Heard<ZR::EventHandCardChangeBuff>([&] { BattleAPI::FireEventHandCardAddBuffer(card, nullptr, 2); });
    EXPECT_EQ(count, 1);
    EXPECT_EQ(buff.card.uid, 12);
    // The 2 passed as the last argument does not reach Side, so a listener has to go by the card.
    EXPECT_EQ(buff.Side, 0);
    EXPECT_EQ(buff.changeType, EventBattleChangeBuff::E_TYPE::ADD);

    auto [_, none] =
        Heard<ZR::EventHandCardChangeBuff>([] { BattleAPI::FireEventHandCardAddBuffer(std::nullopt, nullptr, 1); });
    // Without a card the call posts nothing and logs an error instead.
    EXPECT_EQ(none, 0);
    EXPECT_TRUE(TakeError("without its card"));
}

}  // namespace
}  // namespace QVClient::Battle
