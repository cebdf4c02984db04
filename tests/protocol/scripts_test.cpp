// What the scripts see of the records: every class and enumeration of the namespace, under the schema's names.

#include "binding/lua_vm.h"
#include "core/runtime/prelude.h"
#include "support/engine/checked_fixture.h"

namespace Protocol {
namespace {

// Gives each test its own script machine, so globals set by one script cannot reach another test.
class ScriptsTest : public testing_support::CheckedFixture {
protected:
    void Lua(std::string_view text) {
        // An error raised by the script, including a failed comparison, arrives as a LuaError and
        // is recorded as a test failure with its text. The failure is not fatal, so the C++ code
        // after the call still runs, but the rest of that script does not.
        try {
            vm->Run(text);
        } catch (const binding::LuaError& error) {
            ADD_FAILURE() << error.ToString();
        }
    }

    Ref<binding::LuaVm> vm = Make<binding::LuaVm>();
};

TEST_F(ScriptsTest, RecordsAndEnumerationsKeepTheSchemasNames) {
    // The script stops at its first mismatch. Level 2 in the error call blames the line that
    // called the comparison, not the helper. An enumeration or member that is missing reads as
    // nil, and indexing it also raises an error. The extension is asked for with false first,
    // while there is none, and then with true, which must give one of length 0. List elements
    // count from 0, as talkIDs shows. The last search is for plain text, so the dots in the
    // message are not taken as a pattern.
    Lua(R"lua(
        local function same(actual, expected)
            if actual ~= expected then error(("%s is not %s"):format(actual, expected), 2) end
        end
        for _, case in ipairs {
            {Protocol.RoomType.NULL, "NULL", 0},
            {Protocol.Action.AttackType.Talk, "Talk", 20},
            {Protocol.BattleReconnectionResponse.StepType.END, "END", 6},
            {Protocol.DeployActionSimple.ActionType.PUSH, "PUSH", 2},
            {Protocol.BattleLogType.Snapshot2, "Snapshot2", 39},
            {Protocol.EInfiState.TInvalid, "TInvalid", -1},
            {Protocol.EInfiStageType.Box, "Box", 7},
            {Protocol.InfiSelectRewardType.Giveup, "Giveup", -1},
            {Protocol.InfiScoreState.HistoryHighest, "HistoryHighest", 2},
            {Protocol.ErrorCode.INFI_UNLOCK_DIFF_NOT_PASS, "INFI_UNLOCK_DIFF_NOT_PASS", -3113},
            -- Enumerations that no field has are there for the scripts all the same.
            {Protocol.ModuleFlagType.SkinFlag, "SkinFlag", 11},
            {Protocol.ETaskState.Complete, "Complete", 1},
            {Protocol.EClickType.SKIP, "SKIP", 0},
            {Protocol.ActivityStatus.Extend, "Extend", 1},
        } do
            same(case[1].Name, case[2])
            same(case[1].Value, case[3])
        end

        local reply = Protocol.InfiEnterResponse()
        same(reply.state, Protocol.EInfiState.TInvalid)
        same(#reply.selectJobs, 0)
        same(reply.stageInfo, nil)
        same(reply:GetExtension(false), nil)
        same(#reply:GetExtension(true), 0)
        same(Protocol.Action().attackType, Protocol.Action.AttackType.Born)
        same(Protocol.BattleReconnectionResponse().roomType, Protocol.RoomType.NULL)
        same(Protocol.BattleLogUnit().def, 0)

        local action = Protocol.Action()
        action.talk = Protocol.Talk()
        action.talk.talkIDs:Add(4)
        same(action.talk.talkIDs[0], 4)
        -- A list belongs to its record, which only fills it.
        local worked, problem = pcall(function() action.hits = nil end)
        assert(not worked and problem:find("Protocol.Action.hits: it is read-only", 1, true), problem)
    )lua");
}

}  // namespace
}  // namespace Protocol
