/*
 * Keeps a tally of living objects per type and, for types passed to Track, a set of their
 * addresses. A new object enters through Add and leaves through Remove; both end in Change, which
 * updates tally and set under one mutex. Nothing is recorded before StartCounting, and an object
 * made earlier stays uncounted for life.
 */
#include "engine/object/live_objects.h"

#include <atomic>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace engine::LiveObjects {
namespace {

struct Census {
    std::mutex mutex;
    std::unordered_map<const Type*, int> counts;
    std::unordered_map<const Type*, std::unordered_set<Object*>> tracked;
};

std::atomic<bool> counting = false;

// Never destroyed: objects may die after `main`.
Census& TheCensus() {
    static auto* census = new Census;
    return *census;
}

// A step of 0 only reads, though it leaves a zero entry for a type not seen before, which All
// skips.
int Change(const Type& type, int by, Object* object = nullptr) {
    Census& census = TheCensus();
    std::lock_guard lock(census.mutex);
    if (object && !census.tracked.empty()) {
        const auto list = census.tracked.find(&type);
        if (list != census.tracked.end()) {
            if (by > 0) list->second.insert(object);
            if (by < 0) list->second.erase(object);
        }
    }
    return census.counts[&type] += by;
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
        // Types that share a full name are added up: 2 and 3 alive show as 5.
        if (count != 0) alive[type->FullName()] += count;
    }
    return alive;
}

void Track(const Type& type) {
    std::lock_guard lock(TheCensus().mutex);
    TheCensus().tracked[&type];
}

std::vector<Ref<Object>> Tracked(const Type& type) {
    std::vector<Weak<Object>> found;
    {
        std::lock_guard lock(TheCensus().mutex);
        const auto list = TheCensus().tracked.find(&type);
        if (list == TheCensus().tracked.end()) return {};
        // A weak reference passes over an object whose destructor has begun.
        for (Object* object : list->second) found.emplace_back(object);
    }
    // The mutex is free by now: dropping a last strong reference runs the destructor, and Remove
    // would lock the same mutex again.
    std::vector<Ref<Object>> alive;
    for (const Weak<Object>& object : found) {
        // Destroyed objects that are still referenced are alive too.
        if (Ref<Object> held = object.Lock(); held.Identity()) alive.push_back(std::move(held));
    }
    return alive;
}

bool detail::Add(const Type& type, Object* object) {
    // The object keeps this answer, so one that was not counted does not lower the tally when it
    // dies.
    if (!counting.load(std::memory_order_relaxed)) return false;
    Change(type, 1, object);
    return true;
}

void detail::Remove(const Type& type, Object* object) {
    Change(type, -1, object);
}

}  // namespace engine::LiveObjects
