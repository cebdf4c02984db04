/*
 * Measures firing an event through the scopes against calling the same listeners from a plain
 * loop, and counts the allocations of firing and of listening and clearing. One Hit is passed to
 * every call on both sides, and the listeners add to its damage, which gives them work with a
 * visible result.
 */
#include <functional>
#include <vector>

#include "bench/support/figures.h"
#include "events/qv_scope.h"

namespace {

using namespace QVClient::Scope;

struct Hit : GameEvent<E_GameEvent::ActionSeq_Hit> {
    int64_t damage = 0;
};

constexpr int kListeners = 16;
constexpr int kFirings = 1000;

}  // namespace

int main() {
    std::vector<std::function<void(Hit&)>> functions;
    for (int i = 0; i < kListeners; ++i) {
        // Each listener adds its own index, so one firing adds 0 + 1 + ... + 15 = 120 to the
        // damage.
        const auto listener = [i](Hit& hit) { hit.damage += i; };
        QVScope::Globe()->Listen<Hit>(listener);
        functions.push_back(listener);
    }

    Hit hit;
    const auto fire = [&] {
        for (int i = 0; i < kFirings; ++i) GameEventService::Fire(hit);
    };
    bench::CompareTimes("events: fire to 16 listeners / loop over 16 std::function", 2, fire, [&] {
        for (int i = 0; i < kFirings; ++i) {
            for (const auto& function : functions) function(hit);
        }
    });
    bench::Report("events: allocations in 1,000 firings", bench::CountAllocations(fire), 0);

    // A listener of its own keeps the number listed, so that only the scope's own lists could allocate.
    const engine::Ref<QVScope> hud = QVScope::Create("globe.hud");
    const auto turns = [&] {
        for (int i = 0; i < kFirings; ++i) {
            hud->AddChild("tip")->Listen<Hit>([](Hit&) {});
            hud->Listen<Hit>([](Hit&) {});
            hud->Clear(true);
        }
    };
    // The handlers themselves, made as a listen makes them, are measured apart and taken off.
    const auto handlers = [] {
        for (int i = 0; i < kFirings; ++i) {
            const AnyEventHandler tip = AnyEventHandler::For<Hit>([](Hit&) {});
            const AnyEventHandler own = AnyEventHandler::For<Hit>([](Hit&) {});
        }
    };
    // A turn makes two handlers, so this covers the 2,000 of 1,000 turns; what is left after the
    // subtraction belongs to the scopes.
    const double handlerAllocations = static_cast<double>(bench::CountAllocations(handlers));
    bench::Report("events: allocations in 1,000 turns of two listens and a clear, beyond their handlers",
                  static_cast<double>(bench::CountAllocations(turns)) - handlerAllocations, 0);
    engine::ResetAll();
    return bench::Finish();
}
