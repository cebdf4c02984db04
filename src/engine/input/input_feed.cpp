/*
 * Queues input as closures and applies them to the shared InputState when a frame begins. Callers
 * only append to `pending`; nothing they report is visible before BeginFrame runs. There the
 * closures run from the front until one answers false, and that one and all behind it stay queued,
 * so order is kept across frames. VirtualInput moves on last, in the same call.
 */
#include "engine/input/input_feed.h"

#include <deque>
#include <functional>
#include <type_traits>

#include "engine/input/internal/input_state.h"
#include "engine/input/virtual_input.h"
#include "engine/object/reset.h"
#include "engine/object/utf.h"
#include "engine/scene/frame.h"

namespace engine {
namespace {

using detail::InputState;

/// Each answers false if it has to wait for the next frame.
Resettable<std::deque<std::function<bool(InputState&)>>> pending{ResetStage::Engine};

const FrameHook readInput{FramePhase::Input, &InputFeed::BeginFrame, InputFeed::FrameOrder};

/// An event that answers nothing never has to wait.
template <class Event>
void Post(Event event) {
    if constexpr (std::is_void_v<std::invoke_result_t<Event, InputState&>>) {
        // The comma operator drops the event's void result and answers true, so the loop in
        // BeginFrame takes it off the queue.
        pending->emplace_back([event](InputState& state) { return event(state), true; });
    } else {
        pending->emplace_back(event);
    }
}

}  // namespace

void InputFeed::SetKey(Key key, bool held) {
    Post([=](InputState& state) { return state.SetKey(key, held); });
}

void InputFeed::TypeText(std::string_view text) {
    // The closure runs after this call has returned, so it captures the repaired text and not the
    // caller's view.
    Post([text = Utf::Repaired(text)](InputState& state) {
        state.keystrokes.push_back({.text = text});
        // Typed text takes the place of whatever was being composed.
        state.composition.clear();
    });
}

void InputFeed::SetComposition(std::string_view text) {
    Post([text = Utf::Repaired(text)](InputState& state) { state.composition = text; });
}

void InputFeed::MoveMouse(Vec2 position) {
    Post([=](InputState& state) { return state.MoveMouse(position); });
}

void InputFeed::NudgeMouse(Vec2 delta) {
    Post([=](InputState& state) { state.mouseDelta += delta; });
}

void InputFeed::SetMouseButton(MouseButton button, bool held) {
    Post([=](InputState& state) { return state.SetMouseButton(button, held); });
}

void InputFeed::TurnWheel(Vec2 notches) {
    Post([=](InputState& state) {
        state.wheel += notches;
        state.mousePresent = true;
    });
}

void InputFeed::BeginTouch(int32_t id, Vec2 position, TouchType type) {
    Post([=](InputState& state) { return state.BeginTouch(id, position, type); });
}

void InputFeed::MoveTouch(int32_t id, Vec2 position) {
    Post([=](InputState& state) { return state.MoveTouch(id, position); });
}

void InputFeed::EndTouch(int32_t id) {
    Post([=](InputState& state) { return state.FinishTouch(id, TouchPhase::Ended); });
}

void InputFeed::CancelTouch(int32_t id) {
    Post([=](InputState& state) { return state.FinishTouch(id, TouchPhase::Cancelled); });
}

void InputFeed::SetAcceleration(Vec3 acceleration) {
    Post([=](InputState& state) { state.acceleration = acceleration; });
}

void InputFeed::ReleaseAll() {
    Post([](InputState& state) { state.ReleaseAll(); });
}

bool InputFeed::HasPending() {
    return !pending->empty();
}

void InputFeed::BeginFrame() {
    InputState& state = InputState::Current();
    // This has to come before the queue: it clears the edges that made an event wait. For press,
    // release, press of one key, the first frame shows down and up, and the second press waits
    // until wentUp is cleared here in the next.
    state.BeginFrame();
    while (HasPending() && pending->front()(state)) pending->pop_front();
    VirtualInput::BeginFrame();
}

}  // namespace engine
