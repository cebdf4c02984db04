/*
 * Keeps callbacks until the operation completes, then calls them one by one.
 */
#include "engine/scene/async_operation.h"

#include "engine/object/log.h"

namespace engine {

void AsyncOperation::WhenDone(Delegate<void()> callback) {
    if (done) {
        Guarded(callback);
    } else {
        waiting += callback;
    }
}

void AsyncOperation::Complete() {
    // A callback may drop the last other reference.
    const Ref<AsyncOperation> keep = this;
    done = true;
    progress = 1;
    // `done` is already set, so a callback added from here on runs at once.
    for (const auto& callback : std::exchange(waiting, nullptr).Split()) Guarded(callback);
}

}  // namespace engine
