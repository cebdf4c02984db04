/*
 * Replaces C++ methods with Lua functions through Host.Replace and then calls them from C++, which
 * is how the tests prove that native callers are redirected too. Host.Replace returns the original
 * as a function, Host.Original gives it without replacing, and Host.Restore or closing the VM puts
 * the C++ method back. Along the way arguments, reference parameters, results, routines and
 * constructors cross between the languages. A replacement that fails does not throw into its C++
 * caller: the error is logged, to be collected with TakeError, and the caller gets a default
 * value.
 */
#include <thread>

#include "binding/samples/samples.h"
#include "binding/samples/script_fixture.h"
#include "core/log/qv_log.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/routine/scheduler.h"
#include "events/qv_scope.h"
#include "net/cache/msg_cache.h"
#include "protocol/records/mail.h"
#include "tables/rows/activities.h"
#include "tables/table_string.h"

namespace binding {
namespace {

using namespace engine::prelude;
using namespace QVClient::Samples;
using ReplacementTest = testing_support::ScriptFixture;

TEST_F(ReplacementTest, EveryCallerGetsTheReplacementUntilItIsRemoved) {
    // The local is declared before it is assigned so that the function captures it; in a single
    // "local sum = ..." the name inside would mean a global. From the script the result is (1 + 1)
    // * 10 = 20, from C++ (1 + 2) * 10 = 30.
    Lua("local sum; sum = Host.Replace(Dealer, 'Sum', function(a, b) return sum(a, b) * 10 end)  same(Dealer.Sum(1, "
        "1), 20)");
    EXPECT_EQ(Dealer::Sum(1, 2), 30);
    Lua("Host.Restore(Dealer, 'Sum')");
    EXPECT_EQ(Dealer::Sum(1, 2), 3);

    Lua("Host.Replace(Dealer, 'Sum', function() return -1 end)");
    // Closing the VM must take the replacement out as well, since its function no longer exists to
    // be called.
    vm->Close();
    EXPECT_EQ(Dealer::Sum(1, 2), 3);
}

TEST_F(ReplacementTest, VirtualPrivateAndPropertyMethodsAreReachedFromTheirOwnFile) {
    // For the spell, SetName("four") sets level to 4, Name then reads "level 4", the original
    // Describe puts "spell" before it, the replacement raises it to capitals and Frame adds the
    // brackets. The plain card stays in small letters because Describe is replaced on Spell alone.
    Lua(R"(
        local describe = Host.Original(Spell, "Describe")
        Host.Replace(Spell, "Describe", function(self) return describe(self):upper() end)
        Host.Replace(Card, "Frame", function(self, text) return "<" .. text .. ">" end)
        Host.Replace(Card, "Name", function(self) return "level " .. self.level end)
        Host.Replace(Card, "SetName", function(self, name) self.level = #name end)
        Host.Replace(Spell, "Play", function(self, times) return self.Cost * times end)
    )");
    const Ref<Card> spell = Make<Spell>();
    spell->SetName("four");
    EXPECT_EQ(spell->GetCaption(), "<SPELL LEVEL 4>");
    EXPECT_EQ(Make<Card>("Ace")->GetCaption(), "<card level 1>");
    EXPECT_EQ(Dealer::PlayTwice(Cast<IPlayable>(spell)), 4);
}

TEST_F(ReplacementTest, ArgumentsAndResultsOfEveryShapePassThrough) {
    // The replacements pass everything on unchanged, so a wrong value further down is a fault of
    // the conversion. The counter is a global so that C++ can read it at the end.
    Lua(R"(
        for _, name in ipairs {"Mix", "Divide", "Pick", "Words", "TypeName", "Say", "Find"} do
            local original = Host.Original(Dealer, name)
            Host.Replace(Dealer, name, function(...) calls = (calls or 0) + 1; return original(...) end)
        end
        Host.Replace(Price, "Double", function(self) self.gold = self.gold * 3 end)
        Host.Replace(Deck, "Top", function() return Spell() end)
    )");
    // The shifted 3 needs more than 32 bits, so a conversion that narrows it would change the
    // result.
    EXPECT_EQ(Dealer::Mix(true, {0, 0, 2}, 1.5, -4, "xy", {0, 1}, int64_t{3} << 40, "abc", Suit::Cups, 0.5f),
              Vec3(-7, 6, 8.5f));
    int32_t quotient = 0;
    std::string text = "so ";
    // The quotient and the text are passed by reference, so what the original writes has to come
    // back through the Lua function into the caller's variables.
    EXPECT_TRUE(Dealer::Divide(7, quotient, 2, text));
    EXPECT_EQ(Format("{0} {1}", quotient, text), "3 so 7/2");
    EXPECT_EQ(Dealer::Pick(Suit::Cups) + Dealer::Pick(1.5f), "suitfloat");
    EXPECT_EQ(Dealer::Words("a b").at(1), "b");
    EXPECT_EQ(Dealer::TypeName(TypeOf<Card>()), "Card");
    EXPECT_EQ(Dealer::Say("{0}!", std::array{engine::FormatArg(quotient)}), "3!");
    EXPECT_EQ(Dealer::Find(std::nullopt), std::nullopt);
    // Seven methods are wrapped, but Pick is called in two overloads, which makes eight calls.
    EXPECT_EQ(vm->Get<int32_t>("calls"), 8);

    Price price{.gold = 2};
    // A struct's self must act on the caller's own value, not on a copy: gold goes from 2 to 2 * 3
    // = 6.
    price.Double();
    EXPECT_EQ(price.gold, 6);
    EXPECT_EQ(Make<Deck>()->Top().Describe(), "spell Spark");
}

TEST_F(ReplacementTest, ConstructorStillConstructsAndTheScriptRunsAfterIt) {
    Lua("Host.Replace(Card, 'new', function(self, name, cost) self.level = #name + #self.Name + cost; last = self "
        "end)");
    // The C++ constructor has already run when the script starts, so self.Name is filled: 3 + 3 +
    // 4 = 10.
    EXPECT_EQ(Make<Card>("Ace", 4)->level, 10);
    // A derived object passes through the replaced constructor of its base too, and the self that
    // the script kept is the finished spell.
    const auto spell = Make<Spell>();
    EXPECT_EQ(spell->level, 12);
    vm->Load("same(..., last)  same(last:Play(1), 1)").Call(spell);
}

TEST_F(ReplacementTest, ScriptReplacesARoutineAndCanRunTheOriginal) {
    // Yielding the original's routine waits until it has ended. It deals 3 - 1 = 2 cards, so 1 and
    // 2 land between the script's -1 and -2.
    Lua(R"(
        local deal = Host.Original(Deck, "Deal")
        Host.Replace(Deck, "Deal", function(self, count)
            self.dealt:Add(-1)
            coroutine.yield(deal(self, count - 1))
            self.dealt:Add(-2)
        end)
    )");
    const auto deck = Make<Deck>();
    const Routine routine = deck->Deal(3);
    // Calling the method only creates the routine; not even the first line of the replacement runs
    // before the scheduler is given it.
    EXPECT_TRUE(deck->dealt.empty());
    engine::Scheduler::Default()->Run(routine);
    Step(6);
    EXPECT_EQ(deck->dealt, (std::vector{-1, 1, 2, -2}));
}

TEST_F(ReplacementTest, ProcedureIsStartedAndReplacedWithItsOwnParameters) {
    // The script doubles times in the parameter object before handing it to the original body, so
    // 2 becomes 4 cards dealt. A struct of another type is refused by the name of the parameter.
    Lua(R"(
        local Shuffle = QVClient.Samples.ProcedureShuffle
        local body = Host.Original(Shuffle, "DoExcecute")
        Host.Replace(Shuffle, "DoExcecute", function(self, param)
            param.times = param.times * 2
            coroutine.yield(body(self, param))
        end)
        deck = Deck()
        Shuffle():Excecute(Shuffle.Param {scopeName = "globe.shuffle", deck = deck, times = 2})
        fails("argument 1 (param): expected a struct", Shuffle.Excecute, Shuffle(), Price())
    )");
    Step(10);
    Lua("same(deck.dealt.Count, 4)");
}

TEST_F(ReplacementTest, TemplateMethodAsksItsSlot) {
    // weigh() is called without a count and still yields the original's 20 for Weigh(2), to which
    // the script adds 2. Such an original takes its call from the replacement that is running, so
    // calling it outside one is an error.
    Lua("weigh = Host.Replace(Service, 'Weigh', function(count) return weigh() + count end)");
    EXPECT_EQ(Deck::Weigh(2), 22);
    Lua("fails('only by its replacement', weigh)  Host.Restore(Service, 'Weigh')");
    EXPECT_EQ(Deck::Weigh(2), 20);
}

TEST_F(ReplacementTest, TheGamesOwnMethodsAndRecordsAreReplaced) {
    Lua(R"(
        local info = Host.Original(QVClient.QVLog, "Info")
        Host.Replace(QVClient.QVLog, "Info", function(format, ...) info("<" .. format .. ">", ...) end)
        Host.Replace(Protocol.ReceiveGiftRequest, "new", function(self) self.mid = 7 end)
    )");
    // The replacement changes only the format, to "<{0} and {1}>"; the variable arguments pass
    // through in their order.
    QVClient::QVLog::Info("{0} and {1}", 1, "two");
    EXPECT_EQ(TimesLogged("<1 and two>"), 1);
    EXPECT_EQ(Make<Protocol::ReceiveGiftRequest>()->mid, 7);
}

TEST_F(ReplacementTest, EveryNamespaceOfTheGameIsReplaced) {
    Lua(R"(
        local get = Host.Original(ZR.TableStringL, "Get")
        Host.Replace(ZR.TableStringL, "Get", function(id) return "text " .. id .. get(-1) end)
        Host.Replace(ZR.Framework.MsgCache, "HeadSize", function(self) return self:SizeOfBytes() + 1000 end)
        Host.Replace(Table.ActivityDefine, "ID", function(self) return 77 end)
    )");
    // The original gives an empty text for -1, so nothing follows the 4.
    EXPECT_EQ(ZR::TableStringL::Get(4), "text 4");
    // A new cache holds no bytes, which leaves 0 + 1000; once restored, the method answers 6
    // again.
    EXPECT_EQ(Make<ZR::Framework::MsgCache>(64)->HeadSize(), 1000);
    EXPECT_EQ(Make<Table::ActivityDefine>()->ID(), 77);
    Lua("Host.Restore(ZR.Framework.MsgCache, 'HeadSize')  Host.Restore(Table.ActivityDefine, 'ID')");
    EXPECT_EQ(Make<ZR::Framework::MsgCache>(64)->HeadSize(), 6);
}

TEST_F(ReplacementTest, TheGamesOwnTemplatesHaveSlots) {
    // Both types are local to this test, so scripts have no class for them, yet the templates made
    // for them must still reach the replacement.
    struct Token : QVClient::PooledObject {};
    struct Ping : QVClient::Scope::IGameEvent {
        int32_t GetEventType() const { return 900; }
    };
    // Each wrapper notes its first argument: the type asked for in the case of Ins and GetObj, the
    // scope itself in the case of Listen. The original is called without arguments and still
    // completes the C++ call.
    Lua(R"(
        asked = {}
        for class, name in pairs {[QVClient.QVSingleton] = "Ins", [QVClient.MemObjPool] = "GetObj",
                                  [QVClient.Scope.QVScope] = "Listen"} do
            local original = Host.Original(class, name)
            Host.Replace(class, name, function(first) asked[name] = first; return original() end)
        end
    )");
    int32_t heard = 0;
    // The number given to Listen must equal what Ping::GetEventType returns, or the event would
    // not be heard.
    QVClient::Scope::QVScope::Create("globe.test")->Listen<Ping>(900, [&](Ping&) { ++heard; });
    QVClient::Scope::GameEventService::Fire(Ping());
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(QVClient::MemObjPool<Token>::GetObj());
    Lua(R"(
        same(asked.Ins, QVClient.Scope.GameEventService)
        same(asked.Listen, QVClient.Scope.QVScope.Find("globe.test"))
        assert(tostring(asked.GetObj):find("Token"))
    )");
}

// Replacements hold only for the VM's thread. The worker must keep getting "a" and 3 + 10 = 13
// while this thread puts replacements in and takes them out.
TEST_F(ReplacementTest, OtherThreadsRunTheOriginal) {
    Lua("Host.Replace(Service, 'Weigh', function() return -1 end)");
    std::atomic<bool> stop = false;
    std::atomic<int> rounds = 0;
    std::thread worker([&] {
        // A failed ASSERT returns from the lambda and so ends the worker, after which rounds no
        // longer grows.
        for (; !stop; ++rounds)
            ASSERT_EQ(Dealer::Words("a b").at(0) + ToText(Dealer::Sum(1, 2) + Deck::Weigh(1)), "a13");
    });
    // Goes on past 50 turns until the worker has also done 50 rounds, so that the two really
    // overlap. HasFailure ends the wait if the worker has stopped early.
    for (int turn = 0; turn < 50 || (rounds < 50 && !HasFailure()); ++turn) {
        Lua("Host.Replace(Dealer, 'Sum', function() return -1 end)  Host.Replace(Dealer, 'Words', function() end)");
        EXPECT_EQ(Dealer::Sum(1, 2), -1);
        Lua("Host.Restore(Dealer, 'Sum')");
    }
    // The worker uses stop and rounds by reference, so it must be joined before they go out of
    // scope.
    stop = true;
    worker.join();
}

TEST_F(ReplacementTest, FaultyReplacementIsLoggedAndAnswersADefault) {
    // Three kinds of fault: an error raised, a result of the wrong type, and a replacement that
    // calls its own method and so enters itself again until the VM's nesting limit stops it.
    Lua(R"(
        Host.Replace(Dealer, "Sum", function() error("miscounted") end)
        Host.Replace(Dealer, "Words", function() return 5 end)
        Host.Replace(Dealer, "Echo", function(number) return Dealer.Echo(number) end)
    )");
    EXPECT_EQ(Dealer::Sum(1, 2), 0);
    EXPECT_TRUE(TakeError("miscounted"));
    EXPECT_TRUE(Dealer::Words("a b").empty());
    EXPECT_TRUE(TakeError("expected list of string, got number"));
    EXPECT_EQ(Dealer::Echo(1), 0u);
    EXPECT_TRUE(TakeError("nest too deeply"));
}

TEST_F(ReplacementTest, DyingObjectNeverReachesAScript) {
    Lua("Host.Replace(Card, 'Cost', function(self) kept = self end)");
    // The temporary card dies at the end of this statement. A script that got hold of it during
    // its destruction could keep a reference to an object about to vanish, so kept must still be
    // nil.
    Make<Card>("Ace");
    Lua("same(kept, nil)");
}

TEST_F(ReplacementTest, WhatCannotBeReplacedSaysWhy) {
    // Spell inherits Cost from Card, and a replacement has to name the class that declares the
    // method. The argument checks tell a missing argument, "got nothing", from one of the wrong
    // type.
    Lua(R"(
        fails("declares no such method", Host.Replace, Spell, "Cost", print)
        fails("declares no such method", Host.Replace, Dealer, "Secret", print)
        fails("belongs to the engine", Host.Replace, engine.Vec3, "Distance", print)
        fails("declared but not defined", Host.Replace, Awkward, "NeverDefined", print)
        fails("Host.Replace: argument 1: expected a class, got table", Host.Replace, {}, "Sum", print)
        fails("Host.Replace: argument 3: expected function, got number", Host.Replace, Dealer, "Sum", 5)
        fails("Host.Restore: argument 2: expected string, got nothing", Host.Restore, Dealer)
        fails("Host.Original: QVClient.Samples.Dealer.Nope cannot be replaced", Host.Original, Dealer, "Nope")
    )");
}

}  // namespace
}  // namespace binding
