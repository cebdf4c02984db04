#include "engine/object/live_objects.h"

#include <atomic>
#include <mutex>
#include <unordered_map>

namespace engine::LiveObjects {
namespace {

struct Census {
    std::mutex mutex;
    std::unordered_map<const Type*, int> counts;
};

std::atomic<bool> counting = false;

// Never destroyed: objects may die after `main`.
Census& TheCensus() {
    static auto* census = new Census;
    return *census;
}

int Change(const Type& type, int by) {
    std::lock_guard lock(TheCensus().mutex);
    return TheCensus().counts[&type] += by;
}

}  // namespace

void StartCounting() {
    counting = true;
}

int Count(const Type& type) {
    return Change(type, 0);
}

std::map<std::string, int> All() {
    std::lock_guard lock(TheCensus().mutex);
    std::map<std::string, int> alive;
    for (auto [type, count] : TheCensus().counts) {
        if (count != 0) alive[type->FullName()] += count;
    }
    return alive;
}

bool detail::Add(const Type& type) {
    if (!counting.load(std::memory_order_relaxed)) return false;
    Change(type, 1);
    return true;
}

void detail::Remove(const Type& type) {
    Change(type, -1);
}

}  // namespace engine::LiveObjects
