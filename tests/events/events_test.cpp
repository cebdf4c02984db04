/*
 * Exercises the event service and the tree of scopes that own subscriptions and timers. A test
 * subscribes through scopes, fires an event and reads the letters that the listeners left, which
 * give both who was called and the order, newest first. Disabling a scope silences it and the
 * scopes below it, while clearing or removing one ends what they hold. Much of the rest concerns
 * changes made in the middle of a firing, and records or names that are used again after their
 * first owner has gone.
 */
#include "engine/object/error.h"
#include "engine/time/clock.h"
#include "events/lua_game_event.h"
#include "events/qv_scope.h"
#include "support/game/game_fixture.h"

namespace QVClient::Scope {
namespace {

/// Listeners sign it, so the firer learns who heard it and in which order.
struct Roll : GameEvent<E_GameEvent::WeakReconnectSuccess> {
    std::string signatures;
};
// Has the same event number as Roll but is another struct, so its listeners must not hear a Roll.
struct Twin : GameEvent<E_GameEvent::WeakReconnectSuccess> {};
struct Other : GameEvent<E_GameEvent::ActionSeq_Play> {};
struct RemainTip : GameEvent<E_GameEvent::Battle_Slot_KouPaiRemainTip> {};

// Parameter of a timer; its letter shows which timer made a call.
struct Mark : ITimerCBParam {
    char letter;
};

class EventsTest : public testing_support::GameFixture {
protected:
    /// A listener in the scope "globe.<name>", which signs and then acts, the first time only.
    static Ref<QVScope> Listener(char name, Delegate<void()> act = nullptr) {
        // Adding a name that exists gives the scope already there, so a second listener of the
        // same name is another subscription in the same scope.
        Ref<QVScope> scope = QVScope::Globe()->AddChild(std::string(1, name));
        scope->Listen<Roll>([name, act](Roll& roll) mutable {
            roll.signatures += name;
            // The action is taken out before it runs. An action that fires the event again would
            // otherwise reach itself without end. An empty delegate may be called and does
            // nothing.
            std::exchange(act, nullptr)();
        });
        return scope;
    }

    static void Drop(std::string_view names) {
        // The scope itself stays in the tree; only what it holds goes.
        for (char name : names) QVScope::Clear(Format("globe.{0}", name));
    }

    static std::string CallRoll() {
        Roll roll;
        GameEventService::Fire(roll);
        return roll.signatures;
    }
};

TEST_F(EventsTest, ActiveListenersOfTheStructAreCalledNewestFirst) {
    EXPECT_EQ(CallRoll(), "");
    for (char name : {'a', 'b', 'c', 'a'}) Listener(name);
    QVScope::Globe()->Listen<Twin>([](Twin&) { ADD_FAILURE(); });
    EXPECT_EQ(CallRoll(), "acba");

    QVScope::Globe()->SetEnable(false);
    // Disabling reaches the scopes that exist at that moment. One added afterwards starts enabled,
    // so d alone answers.
    Listener('d');
    EXPECT_EQ(CallRoll(), "d");
    QVScope::Globe()->SetEnable(true);
    Drop("c");
    // The older listeners come back in their old places, without c and behind d, which is newer.
    EXPECT_EQ(CallRoll(), "daba");
}

TEST_F(EventsTest, ListenersMayChangeTheListDuringAFiring) {
    const struct {
        Delegate<void()> whatCDoes;
        // The rolls of the firing in which c acts and of the one after it.
        const char *first, *second;
    } cases[] = {
        {[] { Drop("c"); }, "dcba", "dba"},
        {[] { Drop("d"); }, "dcba", "cba"},
        {[] { Drop("a"); }, "dcb", "dcb"},
        {[] { Drop("bcd"); }, "dca", "a"},
        {[] { Listener('e'); }, "dcba", "edcba"},
        {[] { Drop("b"), Listener('e'); }, "dca", "edca"},
        {[] { Drop("abcd"), Listener('e'), Listener('f'), Listener('g'); }, "dc", "gfe"},
        {[] { QVScope::Find("globe.a")->SetEnable(false); }, "dcb", "dcb"},
        {[] { Listener('e', [] { Drop("be"); }), CallRoll(); }, "dca", "dca"},
    };
    // Calls run d, c, b, a, so c acts when d is done and b and a are still to come. One that is
    // removed or disabled before its turn is skipped, and one that is added waits for the next
    // firing: dropping b and adding e gives "dca" and then "edca". In the last case e removes b
    // during a nested firing, and the outer one must notice this too.
    for (const auto& [whatCDoes, first, second] : cases) {
        // Drops the child scopes as well, so a scope disabled by one case is not met again in the
        // next.
        QVScope::Globe()->Clear(false);
        Listener('a'), Listener('b'), Listener('c', whatCDoes), Listener('d');
        EXPECT_EQ(CallRoll(), first);
        EXPECT_EQ(CallRoll(), second);
    }
}

TEST_F(EventsTest, ListenerThatEndsItsOwnSubscriptionRunsToItsEnd) {
    // Whatever the listener holds must still be there after it has removed itself, even when its record has meanwhile
    // gone to a new listener, which a nested firing calls and which removes itself as well.
    for (const bool nested : {false, true}) {
        SCOPED_TRACE(nested);
        // The text is 64 letters long so that it does not fit inside the string object itself;
        // reading it after the listener was freed would then touch released memory.
        QVScope::Create("globe.self")->Listen<Roll>([words = std::string(64, 'w'), nested](Roll& roll) {
            QVScope::Clear("globe.self");
            if (nested) {
                QVScope::Create("globe.self")->Listen<Roll>([more = std::string(64, 'm')](Roll& inner) {
                    QVScope::Clear("globe.self");
                    inner.signatures += more.substr(0, 1);
                });
                roll.signatures += CallRoll();
            }
            roll.signatures += words.substr(0, 1);
        });
        // The inner listener signs the nested roll, which is added first, and the outer one then
        // signs with its own text: "mw".
        EXPECT_EQ(CallRoll(), nested ? "mw" : "w");
        EXPECT_EQ(CallRoll(), "");
    }
}

TEST_F(EventsTest, ListenersErrorReachesTheFirer) {
    // The older listener must not be reached, since the error leaves the firing at once.
    Listener('a', [] { ADD_FAILURE(); });
    Listener('b', [] { throw engine::Error("no"); });
    EXPECT_THROW(CallRoll(), engine::Error);
}

TEST_F(EventsTest, RemovedRecordIsNotTakenFromItsNextOwner) {
    Ref<QVScope> first = QVScope::Create("globe.first");
    auto record = first->Listen<Other>([](Other&) {});
    GameEventService::Ins()->RemoveEventListener(record);
    // The second removal must do nothing. The record may by now serve another listener, such as
    // the one added next, and clearing the first scope must not take it from that one.
    GameEventService::Ins()->RemoveEventListener(record);
    Listener('a');
    first->Clear(false);
    EXPECT_EQ(CallRoll(), "a");

    // With this argument the report covers the numbers in use: Roll's 97 has one listener, and
    // Other's 16 has none left and is not mentioned.
    GameEventService::Ins()->DebugPool(INT32_MIN);
    EXPECT_EQ(TimesLogged("EventTypeInt : 97 | Count : 1, "), 1);
    EXPECT_EQ(TimesLogged("EventTypeInt : 16"), 0);
}

TEST_F(EventsTest, SameHandlerTwiceIsTwoSubscriptions) {
    struct Signer : Object {
        void Sign(Roll& roll) { roll.signatures += 's'; }
    };
    const Ref<Signer> signer = Make<Signer>();
    const GameEventHandler<Roll> sign = Bind(signer, &Signer::Sign);
    Ref<QVScope> scope = QVScope::Create("globe.twice");
    scope->Listen<Roll>(sign);
    const auto second = scope->Listen<Roll>(sign);
    Listener('a');
    // The scope's two subscriptions of one handler are both called, after the newer a.
    EXPECT_EQ(CallRoll(), "ass");
    GameEventService::Ins()->DebugPool(static_cast<int32_t>(E_GameEvent::WeakReconnectSuccess));
    GameEventService::Ins()->DebugPool(static_cast<int32_t>(E_GameEvent::ActionSeq_Play));
    EXPECT_EQ(TimesLogged("EventTypeInt : 97 | Count : 3, "), 1);
    EXPECT_EQ(TimesLogged("EventTypeInt : 16"), 0);

    // Removal goes by the record, not by the handler, so the first subscription stays.
    scope->RemoveListen(second);
    EXPECT_EQ(CallRoll(), "as");
}

TEST_F(EventsTest, ScriptEventsShareANumberWithHostStructsButNotTheirListeners) {
    std::string heard;
    QVScope::Globe()->Listen<LuaGameEvent>(5, [&](LuaGameEvent&) { heard += 'l'; });
    QVScope::Globe()->Listen<RemainTip>([&](RemainTip&) { heard += 'h'; });
    // Subscribed under 6 while the struct is fired under its own number, so this one must stay
    // silent.
    QVScope::Globe()->Listen<RemainTip>(6, [&](RemainTip&) { heard += 'x'; });

    LuaGameEvent scripted;
    scripted._SetEvtID(5);
    EXPECT_EQ(scripted.GetEventType(), 5);
    GameEventService::Fire(scripted);
    EXPECT_EQ(heard, "l");
    GameEventService::Fire(RemainTip{});
    EXPECT_EQ(heard, "lh");

    // Script numbers are not bound to a fixed range: one is negative and the others lie on both
    // sides of 1024. The second firing comes after the scope was cleared and must add nothing.
    for (int32_t number : {-3, 1023, 1024, 5000}) {
        SCOPED_TRACE(number);
        heard.clear();
        QVScope::Create("globe.lua")->Listen<LuaGameEvent>(number, [&](LuaGameEvent&) { heard += 'n'; });
        scripted._SetEvtID(number);
        GameEventService::Fire(scripted);
        QVScope::Clear("globe.lua");
        GameEventService::Fire(scripted);
        EXPECT_EQ(heard, "n");
    }
}

TEST_F(EventsTest, PathsLeadThroughTheTree) {
    Ref<QVScope> scope = QVScope::Create("globe.a.b");
    EXPECT_TRUE(QVScope::Find("globe.a.b") == scope);
    // A part named globe leads back to the root, so the missing x before it does no harm.
    EXPECT_TRUE(QVScope::Find("globe.x.globe.a.b") == scope);
    for (const char* silent : {"", "Globe.a", "battle", "globe.x.y"}) EXPECT_FALSE(QVScope::Find(silent)) << silent;
    // Here only the last part is missing, under a parent that exists, and this is logged.
    EXPECT_FALSE(QVScope::Find("globe.a.c"));
    EXPECT_TRUE(TakeError("Create Scope Failed! Path: globe.a.c"));

    Ref<QVScope> two = scope->AddChild("2");
    // An empty name is replaced by a number, first 1 under globe.a. The next is 2 under b, where a
    // child of that name exists, and that child is returned instead of a second one.
    EXPECT_TRUE(QVScope::Create("globe.a.") == QVScope::Find("globe.a.1"));
    EXPECT_TRUE(scope->AddChild("") == two);
}

TEST_F(EventsTest, ClearingEmptiesTheSubtreeAndMayKeepTheChildren) {
    Ref<QVScope> battle = QVScope::Create("globe.battle");
    QVScope::Globe()->Listen<Other>([](Other&) {});
    QVScope::Create("globe.battle.HUDMgr")->Listen<Roll>([](Roll&) {});
    QVScope::Create("globe.battle.HUDMgr.tip");
    // Starred lines are subscriptions by event number, indented under their scope; the scope count
    // includes the root.
    EXPECT_EQ(QVScope::GetReport(),
              "globe\n\t* 16\n\tbattle\n\t\tHUDMgr\n\t\t\t* 97\n\t\t\ttip\nEvents = 2, Scope = 4");
    // Keeping the children keeps HUDMgr itself, but its subscription and its own child tip are
    // gone.
    battle->Clear(true);
    EXPECT_EQ(QVScope::GetReport(), "globe\n\t* 16\n\tbattle\n\t\tHUDMgr\nEvents = 1, Scope = 3");
    battle->Clear(false);
    EXPECT_EQ(QVScope::GetReport(), "globe\n\t* 16\n\tbattle\nEvents = 1, Scope = 2");
}

TEST_F(EventsTest, RemovingAScopeTakesItOutOfTheTreeWithWhatItHeld) {
    QVScope::Create("globe.Setting.RenderControl.7")->Listen<Roll>([](Roll& roll) { roll.signatures += '7'; });
    QVScope::Create("globe.Setting.RenderControl.7.inner")->Listen<Roll>([](Roll& roll) { roll.signatures += 'i'; });
    QVScope::Create("globe.Setting.RenderControl.8")->Listen<Roll>([](Roll& roll) { roll.signatures += '8'; });
    EXPECT_EQ(CallRoll(), "8i7");

    QVScope::Remove("globe.Setting.RenderControl.7");
    EXPECT_EQ(CallRoll(), "8");
    EXPECT_EQ(QVScope::GetReport(),
              "globe\n\tSetting\n\t\tRenderControl\n\t\t\t8\n\t\t\t\t* 97\nEvents = 1, Scope = 4");
    EXPECT_FALSE(QVScope::Find("globe.Setting.RenderControl")->GetChild("7"));
    // Takes away what the lookup of the missing child may have logged.
    TakeErrors();

    // The name can be taken again, by a scope of its own.
    QVScope::Create("globe.Setting.RenderControl.7")->Listen<Roll>([](Roll& roll) { roll.signatures += 'n'; });
    EXPECT_EQ(CallRoll(), "n8");

    // The root stays, emptied.
    QVScope::Remove("globe");
    EXPECT_EQ(CallRoll(), "");
    EXPECT_EQ(QVScope::GetReport(), "globe\nEvents = 0, Scope = 1");
}

TEST_F(EventsTest, TimersCallAtMostTheirCountAndGoWithTheirScope) {
    std::string calls;
    const auto call = [&](const Mark& mark) { calls += mark.letter; };
    const auto done = [&](const Mark&) { calls += '.'; };
    Ref<QVScope> scope = QVScope::Create("globe.a.b");

    // Calls are due at 0.5, 1, 1.5 and 2 seconds. The closing call does not come with the fourth:
    // at 2.4 seconds it is still missing, and within the next second it has come.
    scope->SetTimer(0.5f, 4, call, Mark{{}, 't'}, done);
    scope->Invoke(0.25f, call, Mark{{}, 'i'});
    StepSeconds(2.4);
    EXPECT_EQ(calls, "itttt");
    StepSeconds(1);
    EXPECT_EQ(std::exchange(calls, {}), "itttt.");

    // Game time stands still from here on, so only timers that count real time can call.
    engine::Clock::SetTimeScale(0);
    const int32_t stopped = scope->SetRealTimeTimer(0.5f, 4, call, Mark{{}, 's'}, done);
    scope->SetRealTimeTimer(1, 2, call, Mark{{}, 'r'}, done);
    // Clearing through the root finds a timer held two levels below; a second attempt finds
    // nothing and returns 0.
    EXPECT_EQ(QVScope::Globe()->ClearTimer(stopped), 2);
    EXPECT_EQ(scope->ClearTimer(stopped), 0);
    // The timer's first call falls due while its parent scope is disabled. It is held back, comes
    // with the first step after enabling, and the clearing then cancels the second call and the
    // closing one.
    scope->Parent()->SetEnable(false);
    StepSeconds(1.5);
    EXPECT_EQ(calls, "");
    scope->Parent()->SetEnable(true);
    Step();
    QVScope::Clear("globe.a");
    StepSeconds(3);
    EXPECT_EQ(calls, "r");

    scope = QVScope::Create("globe.a.b");
    scope->SetRealTimeTimer(0.5f, 4, call, Mark{{}, 'p'}, done);
    scope->Listen<Roll>([](Roll& roll) { roll.signatures += 'p'; });
    // Clearing must also reach what is disabled at the time, or the timer and the listener would
    // come back when the root is enabled again.
    QVScope::Globe()->SetEnable(false);
    QVScope::Clear("globe.a");
    QVScope::Globe()->SetEnable(true);
    StepSeconds(3);
    EXPECT_EQ(calls, "r");
    EXPECT_EQ(CallRoll(), "");
}

}  // namespace
}  // namespace QVClient::Scope
