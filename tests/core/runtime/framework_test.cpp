/*
 * Checks three runtime services: the event system, the timers and the frame counter. Events are
 * sent at once or posted for a later Process, and timers advance by the times handed to Update.
 * Callbacks append letters to a shared string, so its content shows both who was called and in
 * which order. Many of the cases change the listeners or timers from inside a callback, while the
 * service is still walking through them.
 */
#include "core/runtime/framework/fps.h"
#include "core/runtime/framework/game_event_system.h"
#include "core/runtime/framework/timer_manager.h"
#include "engine/object/error.h"
#include "support/game/game_fixture.h"

namespace ZR::Framework {
namespace {

struct ZRGE_Knock : GameEvent {};

struct Ear : Object, GameEventListener {
    explicit Ear(Delegate<void()> react) : react(std::move(react)) {}
    void OnReceive(Ref<GameEvent>) override { react(); }

    Delegate<void()> react;
};

class FrameworkTest : public testing_support::GameFixture {
protected:
    // The letter is noted on every call, but `act` runs on the first one only: the exchange leaves
    // an empty delegate behind, and calling that does nothing. The lambda is mutable because it
    // changes its own copy.
    Ref<Ear> MakeEar(char letter, Delegate<void()> act = nullptr) {
        return Make<Ear>([this, letter, act]() mutable {
            heard += letter;
            std::exchange(act, nullptr)();
        });
    }

    std::string Knock() {
        events->SendMessage(Make<ZRGE_Knock>());
        return std::exchange(heard, {});
    }

    const std::string knock = "ZRGE_Knock";
    Ref<GameEventSystem> events = Make<GameEventSystem>();
    Ref<TimerManager> timers = TimerManager::Instance();
    std::string heard;
};

TEST_F(FrameworkTest, ModuleListenersTakeTheEventWhileThereAreAny) {
    Ref<Ear> module = MakeEar('m'), ordinary = MakeEar('o');
    events->AddListener(GameEvent::Name<ZRGE_Knock>(), ordinary);
    // Registering the same listener again under the same name has no effect, whether the name
    // comes from the type or from text: it is heard once at the end.
    events->AddListener(knock, ordinary);
    events->AddListenerModual(knock, module);
    EXPECT_EQ(Knock(), "m");
    events->RemoveListener(module);
    EXPECT_EQ(Knock(), "o");
}

TEST_F(FrameworkTest, EachListenerStillRegisteredIsCalledOnce) {
    Ref<Ear> a = MakeEar('a'), d = MakeEar('d');
    Ref<Ear> b = MakeEar('b', [&] {
        // This runs in the middle of a send. a has already been called, d is still to come and is
        // skipped, and the new e is called in the same round, which gives "abce".
        for (const Ref<Ear>& removed : {a, b, d}) events->RemoveListener(knock, removed);
        events->AddListener(knock, MakeEar('e'));
    });
    for (const Ref<Ear>& ear : {a, b, MakeEar('c'), d}) events->AddListener(knock, ear);
    EXPECT_EQ(Knock(), "abce");
    EXPECT_EQ(Knock(), "ce");
}

TEST_F(FrameworkTest, WhatIsPostedDuringADrainWaitsForTheNext) {
    events->AddListener("first", MakeEar('1', [&] { events->PostMessage(Make<ZRGE_Knock>()); }));
    events->AddListener(knock, MakeEar('2'));
    events->PostMessage("first", binding::LuaValue(7));
    // Posting only queues the message, so nobody is called before Process.
    EXPECT_EQ(heard, "");
    events->Process();
    EXPECT_EQ(heard, "1");
    events->Process();
    EXPECT_EQ(heard, "12");
}

TEST_F(FrameworkTest, TimersFinishNewestFirstAndAreReused) {
    Ref<Timer> oldest = timers->Create(0.34f, [&] { heard += 'a'; });
    oldest->onUpdate = [&](float delta) { heard += ToText(delta); };
    // This timer counts the second argument of Update: 0.2, then 0.4, which passes 0.34 in the
    // second update. Its onUpdate is still handed the first argument, hence the "0" in the result.
    oldest->unscaled = true;
    Ref<Timer> removed = timers->Create(0.3f, [&] { heard += 'x'; });
    timers->Create(
        0.3f,
        [&](binding::LuaValue param) {
            heard += param.As<std::string>();
            timers->Remove(removed);
            // The error is logged and the walk goes on, so the oldest timer still finishes after
            // it.
            throw engine::Error("in a timer");
        },
        binding::LuaValue("b"));

    timers->Update(0, 0.2f);
    for (int i = 0; i < 2; ++i) timers->Update(0.5f, 0.2f);
    EXPECT_EQ(heard, "0ba");
    EXPECT_TRUE(TakeError("in a timer"));
    // The timer freed last is handed out first, with its `unscaled` flag back at false.
    EXPECT_TRUE(timers->Create([] {}) == oldest);
    EXPECT_FALSE(oldest->unscaled);
    EXPECT_EQ(timers->freeTimers->size(), 1u);
}

TEST_F(FrameworkTest, AnUpdateWalksTheTimersAsTheyStoodWhateverItsCallbacksDo) {
    Ref<Timer> oldest = timers->Create(1.f, [&] { heard += 'o'; });
    Ref<Timer> removed = timers->Create([&] { heard += 'x'; });
    Ref<Timer> added;
    bool nested = false;
    Ref<Timer> newest = timers->Create([&] {
        heard += 'n';
        timers->Remove(removed);
        added = timers->Create([&] { heard += 'a'; });
        // The update within walks the list as it now stands, and this timer, still due, comes round again; the second
        // time, the timer that it adds is the one that the update within has just finished.
        if (!std::exchange(nested, true)) timers->Update(0, 0);
    });

    timers->Update(0.5f, 0.5f);
    // The first n starts the inner update, which finishes the added timer (a) and then this same
    // one again (n). The removed timer is never heard, and the oldest has half of its second
    // behind it.
    EXPECT_EQ(std::exchange(heard, {}), "nan");
    EXPECT_EQ(*timers->timers, (std::vector<Ref<Timer>>{oldest, added}));
    // Finished once, freed once, though both updates saw it finish.
    EXPECT_EQ(*timers->freeTimers, std::vector<Ref<Timer>>{newest});

    timers->Update(0.5f, 0.5f);
    EXPECT_EQ(heard, "ao");
    EXPECT_TRUE(timers->timers->empty());
    EXPECT_EQ(*timers->freeTimers, (std::vector<Ref<Timer>>{newest, added, oldest}));
}

TEST_F(FrameworkTest, FramesAreCountedByTheSecond) {
    FPS counter;
    counter.Start();
    for (int frame = 1; frame <= 70; ++frame) {
        Step();
        counter.Update();
        // The count stays 0 until a full second has passed, which is at frame 64. Frames 65 to 70
        // belong to the next second and leave the 64 standing.
        EXPECT_EQ(counter.Get(), frame < 64 ? 0 : 64);
    }
}

}  // namespace
}  // namespace ZR::Framework
