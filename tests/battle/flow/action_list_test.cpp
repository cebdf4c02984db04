/*
 * Checks how an action list moves its cursor and what each look-up takes from the actions ahead of
 * it. ListOf builds a server-confirmed list, and the tests then set the cursor with GotoNextAction
 * or SetCurPlayIndex before they look ahead. Taking a run of one type or a skill group moves the
 * cursor past what was handed out, while the search for a death and the emerging check leave it
 * alone. The last tests cover a list's return to the pool and the rule by which a report replaces
 * a kept index.
 */
#include "battle/flow/client_action.h"
#include "battle/flow/qv_action_list.h"
#include "battle/model/units/action_index_ptr.h"
#include "core/runtime/mem_obj_pool.h"
#include "support/game/game_fixture.h"

namespace QVClient::Battle {
namespace {

using AttackType = Protocol::Action::AttackType;

class ActionListTest : public testing_support::GameFixture {
protected:
    /// A server-confirmed list of actions of these types, each by the unit at (1, index).
    Ref<QVActionList> ListOf(std::initializer_list<std::pair<AttackType, int32_t>> actions) {
        Ref<QVActionList> list = MemObjPool<QVActionList>::GetObj();
        int32_t index = 0;
        for (auto [type, unit] : actions) {
            Ref<ClientAction> action = MemObjPool<ClientAction>::GetObj();
            action->actionType = type;
            // Index is the action's position in the list, not its unit's slot. The tests identify
            // actions by it: a Dead of unit 3 in third place has Index 2.
            action->InitAction(1, index++);
            // The second pointer is invalid, so a look-up by position can match only the unit in
            // the first.
            action->mListPtrs = {BattlePosPointer(1, unit), BattlePosPointer::INVALID_POINTER};
            list->Value()->push_back(action);
        }
        // From here one GotoNextAction brings the cursor to 1, the index of the action after the
        // first.
        list->SetServerConfirmed();
        return list;
    }

    // The look-ups add to a list that the caller passes in and keep what it already holds, so a
    // test can pass the same one twice.
    static Ref<List<Ref<ClientAction>>> Taken() { return MakeList<Ref<ClientAction>>(); }
};

TEST_F(ActionListTest, CursorTellsWhoHasConfirmed) {
    Ref<QVActionList> list = MemObjPool<QVActionList>::GetObj();
    EXPECT_FALSE(list->IsLocalValid());
    EXPECT_FALSE(list->IsServerValid());
    list->SetLocalConfirmed();
    EXPECT_TRUE(list->IsLocalValid());
    EXPECT_FALSE(list->IsServerValid());
    list->SetServerConfirmed();
    EXPECT_TRUE(list->IsLocalValid());
    EXPECT_TRUE(list->IsServerValid());
    // Starting playback ends the server-valid state but not the local one, so IsServerValid cannot
    // tell whether a list already playing was confirmed.
    list->GotoNextAction();
    EXPECT_TRUE(list->IsLocalValid());
    EXPECT_FALSE(list->IsServerValid());
    list->ReverLocalConfirmed();
    EXPECT_FALSE(list->IsLocalValid());
    // A list that nobody has confirmed plays nothing.
    list->GotoNextAction();
    EXPECT_EQ(list->GetCurrentAction(), nullptr);
}

TEST_F(ActionListTest, RunOfOneTypeIsConsumed) {
    Ref<QVActionList> list = ListOf({{AttackType::Appear, 0}, {AttackType::Appear, 1}, {AttackType::Dead, 2}});
    list->GotoNextAction();
    auto taken = Taken();
    // The cursor is at 1, so the Appear at index 0 is already behind it. Index 1 is taken and the
    // Dead at index 2 ends the run; the second call starts on that Dead and takes nothing.
    list->GetNextActionsOfType(AttackType::Appear, taken);
    ASSERT_EQ(taken->size(), 1u);
    EXPECT_EQ(taken->at(0)->Index, 1);
    EXPECT_EQ(list->CurPlayIndex(), 2);
    list->GetNextActionsOfType(AttackType::Appear, taken);
    EXPECT_EQ(taken->size(), 1u);
    EXPECT_EQ(list->CurPlayIndex(), 2);
}

TEST_F(ActionListTest, DeadLookAheadStopsAtAFieldWarnAndKeepsTheCursor) {
    Ref<QVActionList> list = ListOf({{AttackType::Attack, 0},
                                     {AttackType::Attack, 1},
                                     {AttackType::Dead, 3},
                                     {AttackType::FieldWarn, 0},
                                     {AttackType::Dead, 4}});
    list->GotoNextAction();
    const Ref<ClientAction> dead = list->GetNextDeadActionWithPointer(BattlePosPointer(1, 3));
    ASSERT_NE(dead, nullptr);
    EXPECT_EQ(dead->Index, 2);
    // The Dead of unit 4 is at index 4, but the FieldWarn at index 3 ends the search before it.
    EXPECT_EQ(list->GetNextDeadActionWithPointer(BattlePosPointer(1, 4)), nullptr);
    EXPECT_EQ(list->GetNextDeadActionWithPointer(BattlePosPointer(2, 3)), nullptr);
    EXPECT_EQ(list->CurPlayIndex(), 1);
}

TEST_F(ActionListTest, EmergingCheckOffersEveryActionUpToTheTargetAndNoneAtTheEnd) {
    Ref<QVActionList> list = ListOf({{AttackType::Attack, 0}, {AttackType::Appear, 1}, {AttackType::Dead, 2}});
    list->GotoNextAction();
    std::vector<int32_t> offered;
    const auto note = [&](Ref<ClientAction> action) {
        // The check passes a null action when it runs off the end of the list; it is noted as -1.
        offered.push_back(action ? action->Index : -1);
        return action && action->actionType == AttackType::Appear;
    };
    // The callback accepts the Appear at index 1, yet the scan goes on and also offers the target
    // at index 2. Acceptance sets the result but does not stop the scan.
    EXPECT_TRUE(list->CheckEmergingActionUntilTargetType(AttackType::Dead, note));
    EXPECT_EQ(offered, (std::vector<int32_t>{1, 2}));
    offered.clear();
    EXPECT_TRUE(list->CheckEmergingActionUntilTargetType(AttackType::Born, note));
    EXPECT_EQ(offered, (std::vector<int32_t>{1, 2, -1}));
    EXPECT_EQ(list->CurPlayIndex(), 1);

    offered.clear();
    list->SetCurPlayIndex(3);
    EXPECT_FALSE(list->CheckEmergingActionUntilTargetType(AttackType::Dead, note));
    EXPECT_EQ(offered, (std::vector<int32_t>{-1}));
}

TEST_F(ActionListTest, RemainingActionsDependOnTheCursor) {
    struct Case {
        int32_t cursor;
        size_t remaining;
    };
    // The cursor is the index of the next action, so 1 leaves indexes 1 and 2. At the end, past it
    // or below zero nothing remains.
    for (auto [cursor, remaining] : {Case{0, 3}, Case{1, 2}, Case{3, 0}, Case{4, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(cursor);
        Ref<QVActionList> list = ListOf({{AttackType::Attack, 0}, {AttackType::Attack, 1}, {AttackType::Dead, 2}});
        list->SetCurPlayIndex(cursor);
        auto taken = Taken();
        list->GetRemainActions(taken);
        EXPECT_EQ(taken->size(), remaining);
    }
}

TEST_F(ActionListTest, SkillGroupTakesFollowingPassivesOfTheSameUnitOnly) {
    Ref<QVActionList> list = ListOf({{AttackType::Skill, 0},
                                     {AttackType::Skill, 0},
                                     {AttackType::Skill, 0},
                                     {AttackType::Skill, 1},
                                     {AttackType::Skill, 0}});
    for (const auto& action : *list->Value()) action->IsPassive = true;
    list->Value()->at(2)->MarkAsSameTypeMerge();  // already played with another action
    list->GotoNextAction();
    auto taken = Taken();
    list->GetSameBuilderGroupAction(0, BattlePosPointer(1, 0), AttackType::Skill, 0, false, taken);
    EXPECT_TRUE(taken->empty());
    EXPECT_EQ(list->CurPlayIndex(), 1);

    // Only index 1 is taken: index 2 is marked as merged, index 3 belongs to another unit, and the
    // same unit's skill at index 4 lies beyond them.
    list->GetSameBuilderGroupAction(0, BattlePosPointer(1, 0), AttackType::Skill, 7, true, taken);
    ASSERT_EQ(taken->size(), 1u);
    EXPECT_EQ(taken->at(0)->Index, 1);
    EXPECT_EQ(list->CurPlayIndex(), 2);
}

TEST_F(ActionListTest, ReturningTheListReturnsItsActions) {
    Ref<QVActionList> list = ListOf({{AttackType::Attack, 0}});
    // The lease is taken before the return, because afterwards the list is empty and the action
    // can no longer be reached through it.
    const Lease<ClientAction> action = list->Value()->at(0);
    list->PendingSpellCardEntityId(9);
    list->ReturnToPool();
    EXPECT_TRUE(action.Expired());
    EXPECT_TRUE(list->Value()->empty());
    EXPECT_EQ(list->CurPlayIndex(), QVActionList::UNCONFIRMED);
}

TEST_F(ActionListTest, ReportsApplyOnlyWhenNewer) {
    struct Case {
        ActionIndexPtr report;
        ActionIndexPtr kept;
        bool applies;
    };
    // The first number decides and the second breaks a tie, so {1, 9} loses to {2, 0}. Equal
    // reports do not apply, which keeps a repeated one from being applied twice.
    const Case cases[] = {
        {{2, 5}, {2, 5}, false},
        {{2, 6}, {2, 5}, true},
        {{1, 9}, {2, 0}, false},
        {{3, 0}, {2, 9}, true},
        {{1, 1}, ActionIndexPtr::Default, true},
        {ActionIndexPtr::AlwaysValid, {9, 9}, true},
    };
    for (const auto& [report, kept, applies] : cases) {
        SCOPED_TRACE(report.ToString() + " against " + kept.ToString());
        EXPECT_EQ(report.IsApplyValid(kept), applies);
    }
    EXPECT_TRUE(ActionIndexPtr(ActionIndexPtr::StateDefault).EqualTo(ActionIndexPtr::Default));
    EXPECT_FALSE(ActionIndexPtr(2, 5).EqualTo(ActionIndexPtr(2, 6)));
    EXPECT_EQ(ActionIndexPtr(4, 7).ToString(), "ActionIdxPtr: R:4 I:7 S:2");
}

}  // namespace
}  // namespace QVClient::Battle
