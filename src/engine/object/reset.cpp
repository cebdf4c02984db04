#include "engine/object/reset.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/object/log.h"

namespace engine {
namespace {

struct Entry {
    const ResetHook* owner;
    ResetStage stage;
    void (*reset)(void*);
    void* context;
};

struct ResetList {
    std::mutex mutex;
    std::vector<Entry> entries;
};

// Never destroyed: hooks of static storage leave it after `main`.
ResetList& TheList() {
    static auto* list = new ResetList;
    return *list;
}

std::vector<Entry> EntriesInRunOrder() {
    std::lock_guard lock(TheList().mutex);
    std::vector<Entry> entries(TheList().entries.rbegin(), TheList().entries.rend());
    std::ranges::stable_sort(entries, {}, &Entry::stage);
    return entries;
}

bool IsListed(const ResetHook* hook) {
    std::lock_guard lock(TheList().mutex);
    return std::ranges::count(TheList().entries, hook, &Entry::owner) > 0;
}

}  // namespace

ResetHook::ResetHook(ResetStage stage, void (*reset)())
    : ResetHook(stage, [](void* plain) { reinterpret_cast<void (*)()>(plain)(); }, reinterpret_cast<void*>(reset)) {}

ResetHook::ResetHook(ResetStage stage, void (*reset)(void*), void* context) {
    std::lock_guard lock(TheList().mutex);
    TheList().entries.push_back({this, stage, reset, context});
}

ResetHook::~ResetHook() {
    std::lock_guard lock(TheList().mutex);
    std::erase_if(TheList().entries, [this](const Entry& entry) { return entry.owner == this; });
}

void ResetAll() {
    // Dropping state can touch state that has had its turn and so bring it back, empty; a second pass drops that too.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Entry& entry : EntriesInRunOrder()) {
            if (IsListed(entry.owner)) Guarded([&] { entry.reset(entry.context); });
        }
    }
}

}  // namespace engine
