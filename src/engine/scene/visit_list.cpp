/*
 * Runs the components' frame callbacks from one list for each kind, hooked into the phases of the
 * frame. A component that has yet to start waits on the start list alone; starting it moves it to
 * the lists of the other callbacks it overrides. Each component stores its index in every list, so
 * leaving blanks one entry without a search, and the blanks are closed up after a walk.
 */
#include "engine/scene/visit_list.h"

#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/scene/frame.h"

namespace engine::detail {
namespace {

constexpr auto kStart = static_cast<size_t>(Visit::Start);

Resettable<std::array<VisitList, kVisitCount>> lists{ResetStage::Engine};

// What was enabled earlier in the frame starts before the next callback of any kind.
template <Visit visit, void (Component::*callback)()>
void StartThenWalk() {
    VisitList::StartNewcomers();
    VisitList::Walk(visit, callback);
}

constexpr int kOrder = FrameHook::kComponents;
const FrameHook callbacks[] = {
    {FramePhase::Start, &VisitList::StartNewcomers, kOrder},
    {FramePhase::FixedStep, &StartThenWalk<Visit::FixedUpdate, &Component::OnFixedUpdate>, kOrder},
    {FramePhase::Update, &StartThenWalk<Visit::Update, &Component::OnUpdate>, kOrder},
    {FramePhase::LateUpdate, &StartThenWalk<Visit::LateUpdate, &Component::OnLateUpdate>, kOrder},
    {FramePhase::Gui, &StartThenWalk<Visit::Gui, &Component::OnGui>, kOrder},
};

}  // namespace

void VisitList::Join(Component& component) {
    // One bit for each callback: binary 101 stands for slots 0 and 2.
    const auto overrides = [&](size_t slot) { return (component.life.visits >> slot) & 1; };
    if (overrides(kStart) && !component.life.started) {
        (*lists)[kStart].Add(component, kStart);
        return;
    }
    // Slots before `kStart` would be missed, so `Visit::Start` must stay ahead of the other
    // callbacks.
    for (size_t slot = kStart + 1; slot < kVisitCount; ++slot) {
        if (overrides(slot)) (*lists)[slot].Add(component, slot);
    }
}

void VisitList::Leave(Component& component) {
    for (size_t slot = 0; slot < kVisitCount; ++slot) {
        // Resetting the index makes a second call do nothing.
        const int32_t index = std::exchange(component.life.slots[slot], -1);
        VisitList& list = (*lists)[slot];
        // A component may outlive the lists at a reset.
        if (index < 0 || std::cmp_greater_equal(index, list.members.size()) || list.members[index] != &component)
            continue;
        list.members[index] = nullptr;
        list.hasGaps = true;
    }
}

void VisitList::StartNewcomers() {
    VisitList& waiting = (*lists)[kStart];
    // The size is read anew each time, so components that join during an `OnStart` are started in
    // this same pass.
    for (size_t i = 0; i < waiting.members.size(); ++i) {
        const Ref<Component> component = waiting.members[i];
        if (!component) continue;
        // `Join` looks at `started`, so the flag must be set first, or the component would return
        // to this list and the loop would not end. Joining before the callback lets an `OnStart`
        // that makes the component leave take it off its new lists.
        Leave(*component);
        component->life.started = true;
        Join(*component);
        Guarded([&] { component->OnStart(); });
    }
    waiting.members.clear();
}

void VisitList::Walk(Visit visit, void (Component::*callback)()) {
    const auto slot = static_cast<size_t>(visit);
    VisitList& list = (*lists)[slot];
    for (size_t i = 0, count = list.members.size(); i < count; ++i) {
        if (const Ref<Component> component = list.members[i]) Guarded([&] { (component.Get()->*callback)(); });
    }
    // Closing gaps inside the loop would shift members under the index and skip some.
    if (list.hasGaps) list.CloseGaps(slot);
}

void VisitList::Add(Component& component, size_t slot) {
    component.life.slots[slot] = static_cast<int32_t>(members.size());
    members.emplace_back(&component);
}

void VisitList::CloseGaps(size_t slot) {
    std::erase(members, nullptr);
    // With A, a gap and C, the index stored in C drops from 2 to 1.
    for (size_t i = 0; i < members.size(); ++i) members[i]->life.slots[slot] = static_cast<int32_t>(i);
    hasGaps = false;
}

}  // namespace engine::detail
