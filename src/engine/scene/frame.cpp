/*
 * Runs a frame by walking the phases in the order of their enum values, and passes pause, focus
 * and quit on to components of active objects. In a phase the static hooks come first, kept sorted
 * by order, then the delegates added at run time, which a reset clears while the hooks stay. Every
 * call goes through Guarded, so one that throws does not keep the rest from running.
 */
#include "engine/scene/frame.h"

#include <algorithm>
#include <array>

#include "engine/object/error.h"
#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"

namespace engine {
namespace {

// Destruction has to stay the last enumerator: a phase put after it would index past the arrays
// sized by this count, and Run would not reach it.
constexpr size_t kPhaseCount = static_cast<size_t>(FramePhase::Destruction) + 1;

struct StaticHook {
    const FrameHook* owner;
    void (*run)();
    int order;
};

std::vector<StaticHook>& StaticHooks(FramePhase phase) {
    // Built on first use, so hooks that are static objects in other source files can register
    // whatever the order of static initialisation.
    static std::array<std::vector<StaticHook>, kPhaseCount> hooks;
    return hooks[static_cast<size_t>(phase)];
}

Resettable<std::array<std::vector<Delegate<void()>>, kPhaseCount>> addedCallbacks{ResetStage::Engine};
bool frameIsRunning = false;

/// One that is removed leaves an empty delegate, since its phase may be running.
std::vector<Delegate<void()>>& AddedCallbacks(FramePhase phase) {
    return (*addedCallbacks)[static_cast<size_t>(phase)];
}

void RunPhase(FramePhase phase) {
    const std::vector<StaticHook>& hooks = StaticHooks(phase);
    for (size_t i = 0; i < hooks.size(); ++i) Guarded(hooks[i].run);

    std::vector<Delegate<void()>>& callbacks = AddedCallbacks(phase);
    // The count is fixed beforehand, so a callback added during the phase first runs in the next
    // pass.
    for (size_t i = 0, count = callbacks.size(); i < count; ++i) Guarded(callbacks[i]);
    std::erase(callbacks, nullptr);
}

template <class Callback>
void TellComponents(const Callback& callback) {
    for (const auto& component : SceneObject::FindComponents(TypeOf<Component>())) {
        if (component && component->GetSceneObject()->IsActiveInHierarchy()) Guarded([&] { callback(*component); });
    }
}

}  // namespace

FrameHook::FrameHook(FramePhase phase, void (*run)(), int order) : phase(phase) {
    std::vector<StaticHook>& hooks = StaticHooks(phase);
    // A new hook goes behind those of equal order: with -100, 0 and 1 present, another 0 lands
    // just before the 1.
    hooks.insert(std::ranges::upper_bound(hooks, order, {}, &StaticHook::order), {this, run, order});
}

FrameHook::~FrameHook() {
    std::erase_if(StaticHooks(phase), [this](const StaticHook& hook) { return hook.owner == this; });
}

void Frame::Run() {
    if (frameIsRunning) throw Error("A frame cannot be run from inside a frame");
    frameIsRunning = true;
    Clock::BeginFrame();
    for (size_t index = 0; index < kPhaseCount; ++index) {
        const auto phase = static_cast<FramePhase>(index);
        if (phase == FramePhase::FixedStep) {
            while (Clock::NextFixedStep()) RunPhase(phase);
        } else {
            RunPhase(phase);
        }
    }
    frameIsRunning = false;
}

void Frame::Add(FramePhase phase, Delegate<void()> callback) {
    AddedCallbacks(phase).push_back(std::move(callback));
}

void Frame::Remove(FramePhase phase, const Delegate<void()>& callback) {
    std::vector<Delegate<void()>>& callbacks = AddedCallbacks(phase);
    // Only the first match is emptied, so a callback added twice needs two removals.
    if (auto found = std::ranges::find(callbacks, callback); found != callbacks.end()) *found = nullptr;
}

void Frame::NotifyPause(bool paused) {
    TellComponents([=](Component& component) { component.OnPause(paused); });
}

void Frame::NotifyFocus(bool focused) {
    TellComponents([=](Component& component) { component.OnFocus(focused); });
}

void Frame::NotifyQuit() {
    TellComponents([](Component& component) { component.OnQuit(); });
}

}  // namespace engine
