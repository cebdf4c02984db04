/*
 * Runs jobs on worker threads and checks what comes back through the main thread's queue, what a
 * reset does to a waiting job, and how one event releases several waiters. Jobs post calls, frames
 * run them, and errors are collected until the test takes them.
 */
#include "engine/os/worker.h"

#include <gmock/gmock.h>

#include "engine/object/error.h"
#include "engine/object/reset.h"
#include "engine/scene/frame.h"
#include "support/engine/checked_fixture.h"

namespace engine {
namespace {

using testing::ElementsAre;
using WorkerTest = testing_support::CheckedFixture;

TEST_F(WorkerTest, PostedCallsRunInOrderInTheNextFrameDespiteErrors) {
    std::vector<int> order;
    const Worker worker([&](const ManualResetEvent&) {
        EXPECT_FALSE(MainThread::IsCurrent());
        MainThread::Post([&] {
            order.push_back(1);
            MainThread::Post([&] { order.push_back(3); });
            throw Error("call failed");
        });
        // Runs although the call before it throws; -2 would betray the wrong thread. The call
        // posted from within the first one waits for the second frame, hence 1, 2 and only then 3.
        MainThread::Post([&] { order.push_back(MainThread::IsCurrent() ? 2 : -2); });
        throw Error("job failed");
    });
    worker.Wait();
    EXPECT_TRUE(TakeError("job failed"));
    EXPECT_TRUE(order.empty());
    Frame::Run();
    EXPECT_THAT(order, ElementsAre(1, 2));
    EXPECT_TRUE(TakeError("call failed"));
    Frame::Run();
    EXPECT_THAT(order, ElementsAre(1, 2, 3));
}

TEST_F(WorkerTest, ShutdownStopsUnheldJobsAndDropsWhatTheyPost) {
    bool stopped = false;
    Worker::Run([&](const ManualResetEvent& stop) {
        stop.Wait();
        stopped = true;
        MainThread::Post([] { ADD_FAILURE() << "ran after the reset"; });
    });
    ResetAll();
    EXPECT_TRUE(stopped);
    MainThread::RunQueued();
}

TEST_F(WorkerTest, EventStaysSetForEveryWaiterUntilItIsReset) {
    ManualResetEvent go;
    const Worker first([&](const ManualResetEvent&) { go.Wait(); });
    // A timeout this large must wait like an endless one instead of overflowing into an instant
    // return.
    const Worker second([&](const ManualResetEvent&) { EXPECT_TRUE(go.WaitFor(1e300)); });
    EXPECT_FALSE(first.IsDone());
    go.Set();
    first.Wait();
    second.Wait();
    go.Reset();
    EXPECT_FALSE(go.WaitFor(0));
}

}  // namespace
}  // namespace engine
