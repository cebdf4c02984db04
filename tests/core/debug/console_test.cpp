/*
 * Types lines into the game's console and checks where they end up, once through ZRConsole::Send
 * and once through the engine's DebugConsole, whose commands come from DebugInterface. A small Lua
 * module stands at the far end and notes what it is given in a global table, which Calls() reads
 * and empties, so a check sees only what came in since the last one. Boot has to run first in a
 * test, because it starts Lua and defines that table. What the commands say on the way is checked
 * through the log.
 */
#include <gmock/gmock.h>

#include "core/app/zr_root.h"
#include "core/debug/debug_interface.h"
#include "core/debug/zr_console.h"
#include "core/settings/static_config.h"
#include "engine/gui/debug_console.h"
#include "support/game/script_fixture.h"

namespace ZR {
namespace {

/// Debug utilities that note what reaches them in `calls`, and take a line only when its command is "mine".
constexpr const char* kDebugUtil = R"lua(
    calls = {}
    DebugUtil = {}
    function DebugUtil.ParseDebugCommand(cmd, str)
        table.insert(calls, "debug(" .. cmd .. "|" .. str .. ")")
        return cmd == "mine"
    end
    function DebugUtil.ParserGMCommand(cmd, str)
        table.insert(calls, "gm(" .. cmd .. "|" .. str .. ")")
        return cmd ~= "refused"
    end
    function DebugUtil.ShowAllDebugCommand() table.insert(calls, "show") return true end
    function DebugUtil.ClearGuideRecord() table.insert(calls, "clear") return false end
)lua";

class ConsoleTest : public testing_support::ScriptFixture {
protected:
    // Other boot text replaces the stub module altogether. Calls() then has no `calls` table to
    // read, so such a test must look at its own Lua variables.
    static void Boot(std::string_view boot = kDebugUtil) { BootScript({}, boot); }

    // Reading and emptying happen in one chunk. The stubs look up the global `calls` each time
    // they run, so they write to the new table afterwards. With nothing noted the answer is "".
    static std::string Calls() { return Lua<std::string>("local c = table.concat(calls, ' ') calls = {} return c"); }
};

TEST_F(ConsoleTest, LinesGoToTheDebugParserThenToLuaOrTheGmParser) {
    Boot();
    struct Case {
        std::string line;
        bool taken;
        std::string calls;
    };
    // The debug parser gets the first word and the untouched line, double spaces included. If it
    // declines, the prefix decides, whatever its case: "gm battleHp 25 0" reaches the GM parser as
    // "battleHp" and "25,0". A bare "gm" stops before that parser and is not taken, while a bare
    // "lua" counts as taken.
    for (const Case& c : {
             Case{"mine a  b", true, "debug(mine|mine a  b)"},
             Case{"gm battleHp 25 0", true, "debug(gm|gm battleHp 25 0) gm(battleHp|25,0)"},
             Case{"GM x", true, "debug(GM|GM x) gm(x|)"},
             Case{"gm refused 1", false, "debug(gm|gm refused 1) gm(refused|1)"},
             Case{"gm", false, "debug(gm|gm)"},
             Case{"other 1", false, "debug(other|other 1)"},
             Case{"LUA table.insert(calls, 'ran')", true, "debug(LUA|LUA table.insert(calls, 'ran')) ran"},
             Case{"lua", true, "debug(lua|lua)"},
             Case{"   ", false, ""},
         }) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ZRConsole::Instance()->Send(c.line), c.taken);
        EXPECT_EQ(Calls(), c.calls);
    }
    EXPECT_EQ(TimesLogged("AddCommand: gm battleHp 25 0"), 1);
    // A line of blanks is dropped before it is logged or parsed.
    EXPECT_EQ(TimesLogged("AddCommand:    "), 0);
}

TEST_F(ConsoleTest, WithoutTheDebugModuleOnlyLuaLinesRun) {
    Boot("ran = 0");
    EXPECT_TRUE(ZRConsole::Instance()->Send("lua ran = ran + 1"));
    // The missing module is reported even for a Lua line, which runs all the same.
    EXPECT_TRUE(
        TakeError("No DebugUtil module loaded, set DBG_MODE=1 in DebugDefine.lua or click 'DBG' btn directly."));
    EXPECT_FALSE(ZRConsole::Instance()->Send("gm battleHp 25 0"));
    EXPECT_TRUE(TakeError("No DebugUtil module loaded"));
    EXPECT_EQ(Lua<int32_t>("return ran"), 1);

    // Each command that needs a missing function answers false.
    EXPECT_FALSE(DebugInterface::LuaGMCommand({"x"}));
    EXPECT_FALSE(DebugInterface::LuaDebugCommand({"x"}));
    EXPECT_FALSE(DebugInterface::ShowAllLuaCommand());
    EXPECT_FALSE(DebugInterface::ClearGuideRecord());
}

TEST_F(ConsoleTest, AnErrorInLuaTextReachesTheCaller) {
    Boot();
    // A Lua error leaves Send as a C++ exception and is not turned into a false result, so callers
    // have to be ready for it.
    EXPECT_THROW(ZRConsole::Instance()->Send("lua error('typed wrong')"), std::exception);
}

TEST_F(ConsoleTest, TheDebugConsoleRunsTheRegisteredCommands) {
    Boot();
    DebugInterface::AddAllDebugCommand();
    EXPECT_TRUE(engine::DebugConsole::Run("gm x"));
    // The stub declines "print", yet Run answers true: its result tells that the command was
    // found, not how the command ended.
    EXPECT_TRUE(engine::DebugConsole::Run("luacmd print a b"));
    EXPECT_TRUE(engine::DebugConsole::Run("showluacmd"));
    EXPECT_TRUE(engine::DebugConsole::Run("clearguiderecord"));
    EXPECT_EQ(Calls(), "gm(x|) debug(print|a,b) show clear");
    EXPECT_EQ(TimesLogged("gm: True"), 1);
    // The result of the guide record's function is not passed on.
    EXPECT_EQ(TimesLogged("clearguiderecord: True"), 1);
    EXPECT_FALSE(DebugInterface::LuaGMCommand({}));

    EXPECT_TRUE(engine::DebugConsole::Run("setuiblur 3 2"));
    // The command's own result goes to the log, here False, although Run answered true.
    EXPECT_EQ(TimesLogged("setuiblur: False"), 1);
    EXPECT_TRUE(engine::DebugConsole::Run("enableHighTexture 2"));
    EXPECT_EQ(ZRRoot::Instance()->AVGBGHighTextureLevel, 2);
    EXPECT_TRUE(engine::DebugConsole::Run("help"));
    EXPECT_EQ(TimesLogged("清楚本地引导记录"), 1);
}

TEST_F(ConsoleTest, TheLogEntrySettingAddsTheDeveloperCommands) {
    Boot();
    // The setting takes effect when InitLog runs, so InitLog is called again after each change.
    StaticConfig::LOG_ENTRY = false;
    ZRRoot::Instance()->InitLog();
    EXPECT_FALSE(engine::DebugConsole::Run("luaContent calls[1]='typed'"));
    EXPECT_TRUE(TakeError("There is no command"));

    StaticConfig::LOG_ENTRY = true;
    ZRRoot::Instance()->InitLog();
    EXPECT_EQ(TimesLogged("初始化控制台成功"), 1);
    EXPECT_TRUE(engine::DebugConsole::Run("luaContent calls[1]='typed'"));
    // The typed Lua wrote straight into slot 1 of the empty table, so its text is the whole of
    // what Calls() returns.
    EXPECT_EQ(Calls(), "typed");
}

}  // namespace
}  // namespace ZR
