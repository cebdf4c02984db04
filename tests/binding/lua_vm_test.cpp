/*
 * Checks the Lua VM from both sides: Lua(...) runs script text whose helpers same and fails do the
 * asserting, while vm->Run, Load and Get bring script values back into C++ for the EXPECT macros.
 * Handles such as LuaTable and Delegate link the two, and several tests turn on who keeps a VM or
 * a table alive and what a handle does once its VM has closed. Script failures reach C++ as
 * LuaError, which ErrorOf catches so that its text can be compared.
 */
#include "binding/lua_vm.h"

#include <gmock/gmock.h>
#include <lua5.3/lua.hpp>

#include "binding/native.h"
#include "binding/samples/samples.h"
#include "binding/samples/script_fixture.h"
#include "engine/object/live_objects.h"

namespace binding {
namespace {

using namespace engine::prelude;
using namespace QVClient::Samples;
using testing::HasSubstr;
using LuaVmTest = testing_support::ScriptFixture;

// If the action throws nothing, an error reading "no error" comes back, so the caller's text
// comparison fails without a branch for the missing exception.
LuaError ErrorOf(const Delegate<void()>& action) {
    try {
        action();
    } catch (const LuaError& error) {
        return error;
    }
    return LuaError("no error");
}

TEST_F(LuaVmTest, ModulesComeFromPreloadsThenFromSearchersInOrder) {
    // A searcher built here answers for one exact name and gives nullopt for others, which lets
    // the search go on to the next one.
    const auto serve = [](std::string name, std::string text) {
        return [=](const std::string& module) {
            return module == name ? std::optional(engine::ToBytes(text)) : std::nullopt;
        };
    };
    // The three leading bytes are the UTF-8 byte order mark, which must be skipped before Lua
    // parses the text. The chunk returns its argument, the module name, so the result also shows
    // that this searcher won over the one giving 'second'.
    vm->AddSearcher(serve("a.b", "\xEF\xBB\xBFreturn ..."));
    vm->AddSearcher(serve("a.b", "return 'second'"));
    vm->AddSearcher(serve("Broken", "return return"));
    vm->AddSearcher(serve("native", "return 'script'"));
    vm->AddSearcher(serve("Compiled", vm->Run("return string.dump(function() return 1 end)").at(0).As<std::string>()));
    // The name is also served as a script, so finding y == 2 proves that the preload is asked
    // first.
    vm->Preload("native", [](lua_State* L) { return Push(L, Vec2(1, 2)), 1; });
    Lua(R"(
        same(require "a.b", "a.b")
        same(require("native").y, 2)
        fails("Broken:1:", require, "Broken")
        fails("no script 'Missing'", require, "Missing")
        fails("attempt to load a binary chunk", require, "Compiled")
    )");
}

TEST_F(LuaVmTest, ErrorsCarryTheirTraceAndLeaveTheVmUsable) {
    const LuaError error = ErrorOf([&] { vm->Run("local function inner() error('boom') end inner()", "Shop"); });
    EXPECT_STREQ(error.what(), "Shop:1: boom");
    EXPECT_THAT(error.Trace(), HasSubstr("inner"));

    // In turn: a syntax error, an error value that is a table, one that is nil, and endless
    // recursion. The "1 +" keeps f() from being a tail call, which would reuse its frame and never
    // overflow.
    for (const char* text : {"return return", "error({})", "error()", "local function f() return 1 + f() end f()"}) {
        EXPECT_THROW(vm->Run(text), LuaError) << text;
    }
    // Each Again() leaves the script for C++ and enters a new Run, so the nesting has to be cut
    // off by the VM with a LuaError.
    vm->Globals().Set("Again", Delegate<void()>([&] { vm->Run("Again()"); }));
    EXPECT_THAT(ErrorOf([&] { vm->Run("Again()"); }).what(), HasSubstr("nest too deeply"));
    EXPECT_EQ(vm->Run("return 1, 'two'").at(1).As<std::string>(), "two");
}

TEST_F(LuaVmTest, PathsGiveTypedValuesAndDefaults) {
    Lua(R"(Net = {WAIT = 2.75, ZERO = 0, NAME = "x", Twice = function(n) return n * 2 end, Nothing = function() end,
                  Fail = function() error("refused") end})");
    EXPECT_EQ(vm->Get<float>("Net.WAIT"), 2.75f);
    // The fraction is dropped, not rounded: 2.75 gives 2.
    EXPECT_EQ(vm->Get<int32_t>("Net.WAIT"), 2);
    // Truth follows Lua, where the number 0 counts as true.
    EXPECT_TRUE(vm->Get<bool>("Net.ZERO"));
    // A path that leads on through a number gives the type's default instead of an error.
    EXPECT_FALSE(vm->Get<bool>("Net.ZERO.deeper"));
    EXPECT_FALSE(vm->Get<Delegate<void()>>("Missing.Function"));
    EXPECT_EQ(vm->Get<Delegate<int32_t(int32_t)>>("Net.Twice")(21), 42);
    EXPECT_FALSE(vm->Get<Delegate<LuaTable()>>("Net.Nothing")());
    EXPECT_THROW(vm->Get<Delegate<void()>>("Net.Fail")(), LuaError);
    EXPECT_STREQ(ErrorOf([&] { vm->Get<LuaTable>("Net.NAME"); }).what(), "Net.NAME: expected table, got string");
}

TEST_F(LuaVmTest, TablesTakeAndGiveTheHostsValues) {
    const Ref<Card> card = Make<Spell>();
    int32_t heard = 0;
    const LuaTable table = vm->NewTable();
    table.Set(1, "text");
    table.Set(2, Suit::Cups);
    table.Set(3, Delegate<void(int32_t)>([&](int32_t number) { heard = number; }));
    // An empty delegate is stored as nil, so slot 4 stays vacant: the length is 3, and the pairs
    // are slots 1 to 3 plus card, ids and address, six in all.
    table.Set(4, Delegate<void()>());
    table.Set("card", card);
    table.Set("ids", MakeList<int32_t>({4, 7}));
    table.Set("address", LuaValue::LightUserdata(&heard));
    // Lists keep their zero-based index in scripts, so ids[1] is 7, while the table t itself
    // counts from 1.
    vm->Load("local t = ... same(t[2], Suit.Cups) t[3](9) same(t[4], nil) same(t.card:Play(1), 1) same(t.ids[1], 7)")
        .Call(table);

    EXPECT_EQ(heard, 9);
    EXPECT_EQ(table.Length(), 3);
    EXPECT_EQ(table.Pairs().size(), 6u);
    EXPECT_EQ(table.Get("address").Address(), &heard);
    EXPECT_EQ(table.Get(2).As<Suit>(), Suit::Cups);
    EXPECT_EQ(table.Get("card").As<Ref<IPlayable>>(), card);
    EXPECT_FALSE(table.Get("card").TryAs<Ref<Deck>>());
    EXPECT_EQ(table.Get("ids").As<Ref<List<int32_t>>>(), table.Get<Ref<List<int32_t>>>("ids"));
    table.Get(3).As<Delegate<void(int32_t)>>()(11);
    EXPECT_EQ(heard, 11);
}

TEST_F(LuaVmTest, CopiesOfAHandleAreReleasedTogether) {
    // The weak values let the collector clear watched[1] once nothing else refers to it. It is
    // stopped so that it cannot do so before the C++ handle takes hold.
    Lua("watched = setmetatable({{}}, {__mode = 'v'}) collectgarbage('stop') watched[1] = {}");
    const auto table = vm->Get<LuaTable>("watched").Get<LuaTable>(1);
    const LuaTable copy = table;
    // A plain copy shares the hold of its source and empties with it; a duplicate has a hold of
    // its own and still keeps the table alive after both releases.
    const LuaTable own = table.Duplicate();
    table.Release();
    table.Release();
    EXPECT_FALSE(copy);
    EXPECT_THROW(copy.Length(), LuaError);

    vm->CollectGarbage();
    Lua("assert(watched[1])");
    own.Release();
    vm->Tick();
    Lua("collectgarbage() assert(not watched[1])");
}

TEST_F(LuaVmTest, HandlesKeepTheirVmOpenButSurviveItsClosing) {
    auto other = Make<LuaVm>();
    const auto count =
        other->Run("local n = 0 return function() n = n + 1 return n end").at(0).As<Delegate<int32_t()>>();
    const LuaTable table = other->NewTable();
    // This drops the test's own reference; the delegate and the table still keep the VM open, so
    // count() can run.
    other = nullptr;
    EXPECT_EQ(count(), 1);
    EXPECT_THROW(vm->Globals().Set("foreign", table), LuaError);

    table.Vm()->Close();
    EXPECT_FALSE(table);
    EXPECT_THROW(count(), LuaError);
    table.Release();
}

TEST_F(LuaVmTest, ScriptsCallbackIsSilentOnceItsVmHasClosed) {
    const auto deck = Make<Deck>();
    vm->Load("(...).onAdded = function() error('heard') end").Call(deck);
    deck->Add(nullptr);
    EXPECT_TRUE(TakeError("heard"));
    vm->Close();
    deck->Add(nullptr);
}

TEST_F(LuaVmTest, ClosingFromInsideAScriptWaitsUntilItReturns) {
    // The exchange empties the fixture's vm before closing, and the call comes from a coroutine
    // inside the running script. That script must still finish, with Cost 1 + 1 = 2, and only then
    // is its card let go.
    vm->Globals().Set("Quit", Delegate<void()>([this] { std::exchange(vm, nullptr)->Close(); }));
    const auto run = vm->Load("local card = Card('Ace') coroutine.wrap(Quit)() return card.Cost + 1");
    EXPECT_EQ(run.Call<int32_t>(), 2);
    EXPECT_EQ(engine::LiveObjects::Count(TypeOf<Card>()), 0);
}

TEST_F(LuaVmTest, ChunkCanHaveAnEnvironmentOfItsOwn) {
    const LuaTable environment = vm->NewTable();
    const LuaTable fallback = vm->NewTable();
    // Reads that miss in the environment, such as math, fall through to the globals; assignments
    // do not, so own stays in the environment.
    fallback.Set("__index", vm->Globals());
    environment.SetMetatable(fallback);
    vm->Run("own = math.max(1, 2)", "LuaBehaviour", environment);
    EXPECT_EQ(environment.Get<int32_t>("own"), 2);
    EXPECT_FALSE(vm->Globals().Contains("own"));
}

TEST_F(LuaVmTest, LibrariesOfferNoWayToCrashOrLeave) {
    Lua(R"(
        assert(not (os.exit or os.execute or io.popen or package.loadlib or debug.setmetatable or debug.getregistry))
        assert(require "debug" == debug and debug.traceback and os.time and io.open)
        assert(not load(string.dump(function() end), "x", "b"))
        same(load("return x", "x", "t", {x = 3})(), 3)
        fails("not an ordinary file", io.open, "/proc/self/mem", "r+")
        same(getmetatable(Card("Ace")), false)
        for level = 0, 5 do
            local info = debug.getinfo(level, "fS")
            if info and info.what == "C" then pcall(info.func, 1, 2) end
        end
    )");
    // The table os must remain even here, since indexing os.remove on nil would raise an error.
    const auto bare = Make<LuaVm>(LuaLibraries{.host = false, .files = false});
    EXPECT_TRUE(bare->Run("return not (Host or QVClient or io or dofile or os.remove)").at(0).As<bool>());
}

}  // namespace
}  // namespace binding
