// What a session leaves behind: logging in and out again and again keeps no more objects alive, and no more of the
// scripts' memory, than the first few times did. Free objects in the pools are counted apart, since a pool keeps what
// it was given back.

#include <map>
#include <string>

#include "core/runtime/mem_obj_pool.h"
#include "engine/object/live_objects.h"
#include "engine/scene/component.h"
#include "lua/messages/dynamic_proto_factory.h"
#include "support/game/player_fixture.h"

namespace testing_support {
namespace {

/// The live objects, by type, with the free objects of the pools apart.
struct Census {
    std::map<std::string, int> alive;
    std::map<std::string, int> freeInPools;
    int sceneObjects = 0;
    int components = 0;
    int objects = 0;
    int pooled = 0;
    size_t luaBytes = 0;
};

std::ostream& operator<<(std::ostream& out, const Census& census) {
    return out << census.objects << " objects (" << census.sceneObjects << " scene objects, " << census.components
               << " components), " << census.pooled << " free in pools, " << census.luaBytes << " bytes of Lua";
}

class LifetimeTest : public PlayerFixture {
protected:
    /// Logs the stored account in and out again, from the login window back to it.
    void LogInAndOut(int times) {
        for (int i = 0; i < times; ++i) {
            Click(Window()->sdkEnterBtn);
            ASSERT_NO_FATAL_FAILURE(StepUntilHome());
            ASSERT_NO_FATAL_FAILURE(LogOut());
        }
    }

    /// Counts after a full collection of the scripts' garbage, once the objects that Lua held have been let go.
    Census Count() {
        Step(5);
        Vm()->CollectGarbage();
        Vm()->CollectGarbage();
        Vm()->Tick();
        Census census;
        // The free messages keep the emptied lists of their last use for the next; both go with the pool's drain.
        const std::map<std::string, int> withFreeMessages = engine::LiveObjects::All();
        while (QVClient::Protobuf::DynamicProtoFactory::PopPooled()) {
        }
        const std::map<std::string, int> withoutThem = engine::LiveObjects::All();
        for (const auto& [name, count] : withFreeMessages) {
            const auto left = withoutThem.find(name);
            const int drained = count - (left == withoutThem.end() ? 0 : left->second);
            census.freeInPools[name] += drained;
            census.pooled += drained;
        }
        for (const Ref<QVClient::IObjPool>& pool : *QVClient::MemObjPoolIns::insList()) {
            const auto* objectPool = dynamic_cast<const QVClient::ObjPool*>(pool.Get());
            if (!objectPool) continue;
            for (const Ref<QVClient::IPooledObject>& free : objectPool->Pool()) {
                ++census.freeInPools[free->GetType().FullName()];
                ++census.pooled;
            }
        }
        for (const auto& [name, count] : withFreeMessages) {
            const int alive = count - census.freeInPools[name];
            census.alive[name] = alive;
            census.objects += alive;
            const engine::Type* type = engine::Type::Find(name);
            if (type && type->IsA(engine::TypeOf<SceneObject>())) census.sceneObjects += alive;
            if (type && type->IsA(engine::TypeOf<engine::Component>())) census.components += alive;
        }
        census.luaBytes = Vm()->BytesInUse();
        return census;
    }

    /// Logs in and out so many times, counting after each, and keeps the count with the most Lua memory. One reading
    /// can fall a table's growth (1,792 bytes) low when the servers' answers and the socket's close come in another
    /// order against the frames; the next cycle reads as before. Memory that a session leaves behind raises the peak.
    Census PeakOf(int times) {
        Census peak;
        for (int i = 0; i < times && !HasFatalFailure(); ++i) {
            LogInAndOut(1);
            const Census census = Count();
            if (census.luaBytes >= peak.luaBytes) peak = census;
        }
        return peak;
    }
};

TEST_F(LifetimeTest, TwentyLoginsAndLogoutsLeaveNoMoreAliveThanFive) {
    ASSERT_NO_FATAL_FAILURE(StartTheGame());
    ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    ASSERT_NO_FATAL_FAILURE(LogOut());
    ASSERT_NO_FATAL_FAILURE(LogInAndOut(1));
    const Census afterFive = PeakOf(3);
    ASSERT_FALSE(HasFatalFailure());

    ASSERT_NO_FATAL_FAILURE(LogInAndOut(12));
    const Census afterTwenty = PeakOf(3);
    ASSERT_FALSE(HasFatalFailure());
    std::cout << "After five: " << afterFive << "\nAfter twenty: " << afterTwenty << '\n';

    for (const auto& [name, count] : afterTwenty.alive) {
        const auto before = afterFive.alive.find(name);
        const int grown = count - (before == afterFive.alive.end() ? 0 : before->second);
        EXPECT_LE(grown, 0) << name << ": " << count << " alive";
    }
    EXPECT_LE(afterTwenty.sceneObjects, afterFive.sceneObjects);
    EXPECT_LE(afterTwenty.components, afterFive.components);
    EXPECT_LE(afterTwenty.objects, afterFive.objects);
    EXPECT_LE(afterTwenty.luaBytes, afterFive.luaBytes);
}

}  // namespace
}  // namespace testing_support
