/*
 * Exercises the object model: counted and weak references, runtime types, delegates, the shared
 * map, live-object tracking and the staged reset. Most tests make a Bell, drop or destroy it, and
 * look at what the remaining handles report. Bell calls a delegate from its destructor, which lets
 * a test run code at the very moment an object dies. Live counts are compared with exact numbers,
 * so a Bell left over from elsewhere would upset them.
 */
#include "engine/object/object.h"

#include <algorithm>
#include <vector>

#include "engine/object/delegate.h"
#include "engine/object/error.h"
#include "engine/object/list.h"
#include "engine/object/live_objects.h"
#include "engine/object/map.h"
#include "engine/object/prelude.h"
#include "engine/object/reset.h"
#include "support/engine/checked_fixture.h"

namespace engine {
namespace {

// Does not derive from Object, so it stands for a plain interface that a Ref can hold and a Cast
// can reach.
struct Audible {
    virtual ~Audible() = default;
    virtual int Volume() const = 0;
};

struct Bell : Object, Audible {
    // Runs while rings and onFreed are still intact, but after the destructor body of a derived
    // class. With no handler assigned the call has to do nothing, as in most of these tests.
    ~Bell() override { onFreed(this); }
    int Volume() const override { return rings; }
    void Ring(int times) { rings += times; }
    void Destroy() { MarkDestroyed(); }

    int rings = 0;
    Delegate<void(Bell*)> onFreed;
};

struct Tower : Bell {};

// Stays incomplete in this file, so handles to it must compile without its size, bases or
// destructor.
class OnlyDeclared;

using ObjectTest = testing_support::CheckedFixture;

TEST_F(ObjectTest, LastReferenceFreesAndWeakOnesNotice) {
    Ref<Bell> bell = Make<Bell>();
    Weak<Bell> weak = bell;
    Ref<Audible> audible = bell;
    weak->Ring(2);
    // The reference through the interface is now the last one and must keep the whole Bell alive,
    // not just its Audible part.
    bell = nullptr;
    EXPECT_EQ(audible->Volume(), 2);
    EXPECT_EQ(LiveObjects::Count(TypeOf<Bell>()), 1);

    audible = nullptr;
    EXPECT_EQ(LiveObjects::Count(TypeOf<Bell>()), 0);
    EXPECT_TRUE(weak == nullptr);
    EXPECT_THROW(weak->Ring(1), NullReference);
    EXPECT_THROW(bell->Ring(1), NullReference);
}

TEST_F(ObjectTest, DestroyedObjectIsAbsentButStaysAllocated) {
    Ref<Bell> bell = Make<Bell>();
    Weak<Bell> weak = bell;
    bell->Destroy();
    EXPECT_TRUE(bell == nullptr);
    EXPECT_FALSE(weak);
    // Both handles compare equal to null, yet the memory remains until the last Ref goes, which is
    // why Volume can still be called below.
    EXPECT_TRUE(weak == bell);
    EXPECT_EQ(bell->Volume(), 0);
}

TEST_F(ObjectTest, DyingObjectCannotBeRevivedOrFreedTwice) {
    Ref<Bell> bell = Make<Bell>();
    // bell is captured by reference and the other handle is weak; a Ref stored in the object's own
    // delegate would keep it alive forever and the handler would not run.
    bell->onFreed = [&bell, weak = Weak(bell)](Bell* dying) {
        // Takes and gives back a reference during destruction; the count returning to zero here
        // must not start a second deletion.
        Ref<Bell> passing = dying;
        EXPECT_EQ(weak.Lock().Get(), nullptr);
        EXPECT_EQ(bell.Get(), nullptr);
    };
    bell = nullptr;
}

TEST_F(ObjectTest, ReferenceToADeclaredClassCanBeHeld) {
    Ref<OnlyDeclared> reference;
    Weak<OnlyDeclared> weak;
    std::vector<Ref<OnlyDeclared>> copies{reference, nullptr};
    EXPECT_TRUE(copies[0] == weak);
}

TEST_F(ObjectTest, TypesKnowTheirNamesAndBases) {
    Ref<Object> tower = Make<Tower>();
    EXPECT_EQ(tower->GetType().Name(), "Tower");
    EXPECT_EQ(tower->ToString(), "engine.Tower");
    EXPECT_EQ(tower->GetType().Base(), &TypeOf<Bell>());
    EXPECT_TRUE(tower->GetType().IsA(TypeOf<Audible>()));
    EXPECT_FALSE(TypeOf<Bell>().IsA(TypeOf<Tower>()));
    // Object and Audible are separate bases of Bell and may lie at different addresses, so
    // equality has to compare the object, not raw pointers.
    EXPECT_TRUE(Cast<Audible>(tower) == tower);
    EXPECT_FALSE(Cast<Tower>(Make<Bell>()));
}

TEST_F(ObjectTest, DelegateRemovesByObjectAndMethod) {
    Ref<Bell> first = Make<Bell>(), second = Make<Tower>();
    Delegate<void(int)> ring = Bind(first, &Bell::Ring);
    ring += Bind(second, &Bell::Ring);
    ring += BindStrong(first.Get(), &Bell::Ring);
    ring(1);
    // Each -= takes out one matching entry, and a strong binding matches a plain one. First
    // therefore gets 1 twice and 10 once, making 12, while second gets 1, 10 and 100, making 111.
    ring -= Bind(first, &Bell::Ring);
    ring(10);
    ring -= Bind(first, &Bell::Ring);
    ring(100);
    EXPECT_EQ(first->rings, 12);
    EXPECT_EQ(second->rings, 111);
    EXPECT_TRUE(ring == Delegate<void(int)>(Bind(second, &Bell::Ring)));
}

TEST_F(ObjectTest, OnlyAStrongBindingKeepsItsObject) {
    Ref<Bell> bell = Make<Bell>();
    bell->rings = 3;
    Delegate<int()> weak = Bind(bell, &Bell::Volume), strong = BindStrong(bell, &Bell::Volume);
    bell = nullptr;
    EXPECT_EQ(weak(), 3);
    strong = nullptr;
    // With its object gone, a weak binding skips the call and returns a default value instead of
    // throwing.
    EXPECT_EQ(weak(), 0);
}

TEST_F(ObjectTest, DelegateMayBeChangedWhileItIsCalled) {
    std::string calls;
    Delegate<void()> event;
    // The handler replaces the delegate it is being called from and then reads its own capture, so
    // the running call must keep the old targets alive. That call still reaches 'b'; the next one
    // reaches just 'c'.
    event += [&, own = std::string(40, 'a')] {
        event = [&] { calls += 'c'; };
        calls += own.back();
    };
    event += [&] { calls += 'b'; };
    event();
    event();
    EXPECT_EQ(calls, "abc");
}

TEST_F(ObjectTest, SingleTargetCanBeCalledDirectly) {
    Ref<Bell> bell = Make<Bell>();
    Delegate<int(int)> twice = [](int value) { return 2 * value; }, empty, chained = twice;
    chained += twice;
    // A direct call exists for exactly one target; with none or several the pointer is null and
    // the delegate itself has to be called.
    EXPECT_EQ(empty.AsDirectCall().call, nullptr);
    EXPECT_EQ(chained.AsDirectCall().call, nullptr);
    int value = 21;
    const auto direct = twice.AsDirectCall();
    ASSERT_NE(direct.call, nullptr);
    EXPECT_EQ(direct.call(direct.target, value), 42);
    EXPECT_EQ(direct.target, Delegate<int(int)>(twice).AsDirectCall().target);

    Delegate<void(int)> ring = Bind(bell, &Bell::Ring);
    const auto rung = ring.AsDirectCall();
    rung.call(rung.target, value);
    EXPECT_EQ(bell->rings, 21);
}

TEST_F(ObjectTest, SharedMapKeepsInsertionOrder) {
    auto map = Make<Map<std::string, int>>();
    for (const char* key : {"pear", "apple", "fig"}) (*map)[key] = 1;
    // Erasing and adding again moves the key to the end instead of giving it its old place back.
    map->erase(std::string_view("apple"));
    (*map)["apple"] = 2;
    std::string order;
    for (const auto& [key, value] : *map) order += key;
    EXPECT_EQ(order, "pearfigapple");
}

TEST_F(ObjectTest, TrackedObjectsAreListedUntilTheyAreFreedDestroyedOrNot) {
    LiveObjects::Track(TypeOf<Tower>());
    Ref<Tower> standing = Make<Tower>();
    Ref<Tower> fallen = Make<Tower>();
    fallen->Destroy();
    Ref<Tower> freed = Make<Tower>();
    const Ref<Bell> untracked = Make<Bell>();
    freed = nullptr;
    std::vector<Object*> listed;
    // Identity gives the address of a destroyed object too. Sorting both sides keeps the check
    // independent of the order of the listing.
    for (const Ref<Object>& object : LiveObjects::Tracked(TypeOf<Tower>())) listed.push_back(object.Identity());
    std::ranges::sort(listed);
    std::vector<Object*> expected{standing.Get(), fallen.Identity()};
    std::ranges::sort(expected);
    EXPECT_EQ(listed, expected);
    EXPECT_TRUE(LiveObjects::Tracked(TypeOf<Bell>()).empty());
}

Resettable<Ref<Bell>> gameBell{ResetStage::Game};
Resettable<Ref<Bell>> engineBell{ResetStage::Engine};

// The Game stage is cleared first, while the engine's Bell still exists. Freeing that one fills
// gameBell again, so the reset must also drop what appears in a stage already cleared.
TEST_F(ObjectTest, ResetRunsByStageAndDropsWhatItRevives) {
    *engineBell = Make<Bell>();
    *gameBell = Make<Bell>();
    (*gameBell)->onFreed = [](Bell*) { EXPECT_TRUE(*engineBell); };
    (*engineBell)->onFreed = [](Bell*) { *gameBell = Make<Bell>(); };
    ResetAll();
    EXPECT_EQ(LiveObjects::Count(TypeOf<Bell>()), 0);
}

TEST_F(ObjectTest, BoundaryLogsTheExceptionWithItsTrace) {
    EXPECT_FALSE(Guarded([] { throw Error("cracked", "in the belfry"); }));
    EXPECT_TRUE(TakeError("Error: cracked\nin the belfry"));
}

}  // namespace
}  // namespace engine
