/*
 * Checks how objects are reused through MemObjPool and ObjectPoolManager, and how the component
 * singleton and the id generator behave. A pooled object is handed out under a sequence number,
 * goes back by ReturnToPool and may then be handed out again under a new number. The test types
 * record their callbacks, so their histories show the order of these steps and whether one ran
 * twice.
 */
#include "core/runtime/id_generator.h"
#include "core/runtime/mem_obj_pool.h"
#include "core/runtime/object_pool_manager.h"
#include "core/runtime/singleton_behavior.h"
#include "engine/object/error.h"
#include "support/game/game_fixture.h"

namespace QVClient {
namespace {

// The number is already set when OnGetFromPool runs, and is still the old one in OnReturnToPool.
struct Token : PooledObject {
    void OnGetFromPool() override { history += Format("get{0} ", PoolSeqID()); }
    void OnReturnToPool() override {
        history += Format("return{0} ", PoolSeqID());
        // Returns the object once more from within its own return, which must neither queue it
        // twice nor call back again.
        ReturnToPool();
    }
    void OnClearPool() override { history += "clear"; }

    std::string history;
};

struct Coin : PooledObject {};

struct Slip : Object, ::IPooledObject {
    void Reset() override { ++resets; }
    int resets = 0;
};

struct Beacon : ZR::Framework::SingletonBehavior<Beacon> {
    // Asking for the instance during its creation works only if it is recorded before OnCreate
    // runs.
    void OnCreate() override { sawItself = Instance() == this; }
    bool sawItself = false;
};

using PoolTest = testing_support::GameFixture;

TEST_F(PoolTest, ObjectComesBackUnderTheNextNumberAndIsQueuedOnce) {
    Ref<Token> token = MemObjPool<Token>::GetObj();
    // The lease belongs to number 1, so it expires although the same object is later handed out
    // again as number 2.
    const Lease<Token> first = token;
    token->ReturnToPool();
    token->ReturnToPool();
    EXPECT_EQ(token->PoolSeqID(), 0u);

    EXPECT_TRUE(MemObjPool<Token>::GetObj() == token);
    // Had the object been queued twice, this call would return it again. Instead a second one is
    // made: two created, three handed out.
    EXPECT_FALSE(MemObjPool<Token>::GetObj() == token);
    EXPECT_EQ(token->history, "get1 return1 get2 ");
    EXPECT_TRUE(first.Expired());
    EXPECT_EQ(token->Host()->ToString(), "PoolType : Token, CreatedCnt:2 CurrentPoolCnt:0 InteractedCnt:3");
}

TEST_F(PoolTest, FreeObjectsLeaveOldestFirstWhileTheQueueGrows) {
    std::vector<Ref<Coin>> coins;
    coins.reserve(20);
    for (int i = 0; i < 20; ++i) coins.push_back(MemObjPool<Coin>::GetObj());
    for (int i = 0; i < 5; ++i) coins[i]->ReturnToPool();
    // Takes coins 0 to 2 from the front, so the queue no longer starts at its beginning when 15
    // more returns make it grow. Coins 3 to 19 must still come out in order.
    for (int i = 0; i < 3; ++i) MemObjPool<Coin>::GetObj();
    for (int i = 5; i < 20; ++i) coins[i]->ReturnToPool();
    for (int i = 3; i < 20; ++i) EXPECT_TRUE(MemObjPool<Coin>::GetObj() == coins[i]) << i;
}

TEST_F(PoolTest, PoolIsEmptiedOnceAndThenNoLongerListed) {
    Ref<Token> free = MemObjPool<Token>::GetObj(), out = MemObjPool<Token>::GetObj();
    free->ReturnToPool();
    MemObjPoolIns::ClearPool();
    EXPECT_EQ(free->history, "get1 return1 clear");

    // Its pool has been emptied and is no longer listed, so this object is missing from the log
    // below and the second ClearPool does not reach it. The next GetObj hands it out, numbered
    // from 1 again.
    out->ReturnToPool();
    MemObjPool1<Token>::GetObj([] { return Make<Token>(); });
    MemObjPoolIns::LogPoolInfo();
    EXPECT_EQ(TimesLogged("CreatedCnt:1 CurrentPoolCnt:0 InteractedCnt:1\n"), 1);
    EXPECT_EQ(TimesLogged("CurrentPoolCnt:1"), 0);
    MemObjPoolIns::ClearPool();
    EXPECT_TRUE(MemObjPool<Token>::GetObj() == out);
    EXPECT_EQ(out->PoolSeqID(), 1u);
}

TEST_F(PoolTest, PoolRefusesAnotherType) {
    Ref<Coin> coin = Make<Coin>();
    // The coin now claims a pool of tokens as its own, and that pool must turn it away.
    coin->SetHost(MemObjPool<Token>::GetObj()->Host());
    coin->ReturnToPool();
    EXPECT_TRUE(TakeError("cannot go back"));
}

TEST_F(PoolTest, PoolByTypeKeepsAtMost129) {
    Ref<ObjectPoolManager> pool = ObjectPoolManager::Instance();
    // Nothing of this type has been taken yet, and giving one back before that is an error.
    EXPECT_THROW(pool->Back(Make<Slip>()), engine::Error);
    Ref<Slip> first = pool->Take<Slip>(), last = Make<Slip>(), dropped = Make<Slip>();
    pool->Back(first);
    // With `first` before and `last` after, these 127 fill the pool to 129. The next object is not
    // kept, nor is it reset.
    for (int i = 0; i < 127; ++i) pool->Back(Make<Slip>());
    pool->Back(last);
    pool->Back(dropped);
    EXPECT_EQ(last->resets, 1);
    EXPECT_EQ(dropped->resets, 0);
    EXPECT_TRUE(pool->Take<Slip>() == first);
}

TEST_F(PoolTest, ComponentSingletonIsMadeAgainOnceLost) {
    Ref<Beacon> first = Beacon::Instance();
    EXPECT_TRUE(first->sawItself);
    EXPECT_EQ(first->Name(), "Beacon");
    Beacon::Destroy();
    EXPECT_FALSE(Beacon::Instance() == first);
    // Destroy only gives up the instance: the old component is still alive here.
    EXPECT_TRUE(first);
    Beacon::Instance()->DestroyNow();
    EXPECT_TRUE(Beacon::Destroyed());
}

TEST_F(PoolTest, IdsStartAt10000) {
    // Holds only while no other id has been drawn from the counter before.
    EXPECT_EQ(IDGenerator::GenerateID(), 10000u);
    EXPECT_EQ(IDGenerator::GenerateID(), 10001u);
}

}  // namespace
}  // namespace QVClient
