// Something that finishes in a later frame. It can be polled, or told whom to call.
//
//   Ref<AsyncOperation> unloading = Scenes::UnloadAsync(scene);
//   unloading->WhenDone([menu] { menu->Show(); });

#pragma once

#include "engine/object/delegate.h"

namespace engine {

class AsyncOperation : public Object {
public:
    /// An operation that fails is done too, so that nobody waits for ever.
    bool IsDone() const { return done; }
    /// From 0 to 1, which it reaches only when it is done.
    float Progress() const { return progress; }

    /// Calls back once, on the main thread; inside this call if the operation is done already.
    void WhenDone(Delegate<void()> callback);

protected:
    void SetProgress(float value) { progress = value; }
    void Complete();

private:
    Delegate<void()> waiting;
    float progress = 0;
    bool done = false;
};

}  // namespace engine
