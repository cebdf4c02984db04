/*
 * Weighs a pooled object's round trip against plain new and delete, then checks that the warmed
 * pool allocates nothing in the same loop.
 */
#include "bench/support/figures.h"
#include "core/runtime/mem_obj_pool.h"

namespace {

using namespace QVClient;

struct Token : PooledObject {
    int64_t payload[4] = {};
};

constexpr int kTurns = 1000;

}  // namespace

int main() {
    const auto pooled = [] {
        for (int i = 0; i < kTurns; ++i) MemObjPool<Token>::GetObj()->ReturnToPool();
    };
    bench::CompareTimes("pools: take and return / new and delete", 2.5, pooled, [] {
        for (int i = 0; i < kTurns; ++i) {
            auto* token = new Token;
            // Lets the pointer escape, or the compiler could drop the new and delete pair
            // altogether.
            benchmark::DoNotOptimize(token);
            delete token;
        }
    });
    bench::Report("pools: allocations in 1,000 warm turns", bench::CountAllocations(pooled), 0);
    engine::ResetAll();
    return bench::Finish();
}
