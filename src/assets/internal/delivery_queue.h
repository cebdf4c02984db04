// Results that wait for the asset layer's next update. The records lie in one vector, so a steady stream of them
// allocates none.

#pragma once

#include <span>
#include <utility>
#include <vector>

#include "engine/object/log.h"

namespace ZR::Framework {

template <class Result>
class DeliveryQueue {
public:
    void Post(Result result) { results.push_back(std::move(result)); }

    /// Those that have not been handed over yet. Valid until the next `Post`.
    std::span<Result> Waiting() { return std::span(results).subspan(delivered); }

    /// Also those that are posted meanwhile. An exception ends only its own delivery.
    template <class Deliver>
    void DeliverAll(const Deliver& deliver) {
        while (delivered < results.size()) {
            const Result result = std::move(results[delivered++]);
            engine::Guarded([&] { deliver(result); });
        }
        results.clear();
        delivered = 0;
    }

private:
    std::vector<Result> results;
    size_t delivered = 0;
};

}  // namespace ZR::Framework
