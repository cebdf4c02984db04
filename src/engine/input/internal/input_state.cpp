/*
 * Applies input events to the one state that a frame reads, and turns back an event that would
 * hide an earlier one of the same frame. BeginFrame clears what belongs to a single frame: button
 * edges, keystrokes, movement, the wheel and touches that are over. The operations then run in the
 * order of the events, and one that answers false has to be offered again after the next
 * BeginFrame. The first direct finger on the screen also drives the pointer and the left mouse
 * button, tracked by `leadingTouch`.
 */
#include "engine/input/internal/input_state.h"

#include <algorithm>

#include "engine/object/reset.h"

namespace engine::detail {
namespace {

Resettable<InputState> current{ResetStage::Engine};

/// Scripts can pass any number for an enumerator.
template <class Buttons, class Name>
auto* Find(Buttons& buttons, Name name) {
    // A negative number becomes a huge one in this cast, so the single comparison below rejects
    // both ends of the range.
    auto index = static_cast<size_t>(name);
    return index < buttons.size() ? &buttons[index] : nullptr;
}

}  // namespace

InputState& InputState::Current() {
    return *current;
}

void InputState::BeginFrame() {
    for (ButtonState& key : keys) key.BeginFrame();
    for (ButtonState& button : mouseButtons) button.BeginFrame();
    keystrokes.clear();
    mouseDelta = wheel = Vec2::Zero();

    // A finished touch stays in the list for the rest of its frame, so that readers see its last
    // phase, and goes here.
    std::erase_if(touches, [](const Touch& touch) { return touch.IsOver(); });
    for (Touch& touch : touches) {
        touch.phase = TouchPhase::Stationary;
        touch.delta = Vec2::Zero();
    }
}

bool InputState::SetKey(Key key, bool held) {
    ButtonState* state = Find(keys, key);
    // None has a slot in the array, so Find accepts it and it must be turned away by name. True
    // means done: an unknown key is dropped and does not block the queue.
    if (!state || key == Key::None) return true;
    if (!state->CanShow(held)) return false;
    state->Set(held);
    // Runs for a repeat as well: Set records no edge for a key already held, but the keystroke is
    // still added.
    if (held) {
        auto either = [this](Key left, Key right) { return StateOf(left).held || StateOf(right).held; };
        keystrokes.push_back({.key = key,
                              .shift = either(Key::LeftShift, Key::RightShift),
                              .control = either(Key::LeftControl, Key::RightControl),
                              .alt = either(Key::LeftAlt, Key::RightAlt)});
    }
    return true;
}

bool InputState::MoveMouse(Vec2 position) {
    // A button edge belongs to the place where it happened, so the pointer may not leave it in the
    // same frame. A move to the same position passes.
    if (mousePosition != position && std::ranges::any_of(mouseButtons, &ButtonState::Changed)) return false;
    // The first known position has nothing to be measured from and gives a delta of zero.
    mouseDelta += position - mousePosition.value_or(position);
    mousePosition = position;
    mousePresent = true;
    return true;
}

bool InputState::SetMouseButton(MouseButton button, bool held) {
    ButtonState* state = Find(mouseButtons, button);
    if (!state) return true;
    if (!state->CanShow(held)) return false;
    state->Set(held);
    mousePresent = true;
    return true;
}

bool InputState::BeginTouch(int32_t id, Vec2 position, TouchType type) {
    if (FindTouch(id)) {
        // The id is free again in the next frame. If its end never came, the old touch is cancelled first.
        FinishTouch(id, TouchPhase::Cancelled);
        return false;
    }
    auto isOnScreen = [](const Touch& touch) { return touch.type == TouchType::Direct && !touch.IsOver(); };
    bool isFirst = std::ranges::none_of(touches, isOnScreen);
    // With multi-touch off, a later finger is dropped for good: its moves and its end find no
    // touch and do nothing.
    if (!isFirst && !multiTouch) return true;

    if (isFirst && type == TouchType::Direct) {
        // Waits if the left button already went up in this frame, as after a quick first tap. The
        // check comes before the touch is added, so that the retry does not add it twice.
        if (!LeftButton().CanShow(true)) return false;
        LeftButton().Set(true);
        mousePosition = position;
        mousePresent = false;
        leadingTouch = id;
    }
    touches.push_back({.id = id, .position = position, .type = type});
    return true;
}

bool InputState::MoveTouch(int32_t id, Vec2 position) {
    Touch* touch = FindTouch(id);
    if (!touch || touch->IsOver() || touch->position == position) return true;
    // The frame in which a touch begins shows where it began, so its first move waits.
    if (touch->phase == TouchPhase::Began) return false;

    if (leadingTouch == id) {
        mouseDelta += position - touch->position;
        mousePosition = position;
    }
    touch->phase = TouchPhase::Moved;
    // Moves of one frame add up: from x = 0 to 3 and then to 5 gives a delta of 5.
    touch->delta += position - touch->position;
    touch->position = position;
    return true;
}

bool InputState::FinishTouch(int32_t id, TouchPhase phase) {
    Touch* touch = FindTouch(id);
    if (!touch || touch->IsOver()) return true;
    // A flick's last move gets a frame of its own, or it would pass for a tap.
    if (touch->phase == TouchPhase::Moved && phase == TouchPhase::Ended) return false;
    touch->phase = phase;
    if (leadingTouch == id) {
        LeftButton().Set(false);
        leadingTouch.reset();
    }
    return true;
}

void InputState::ReleaseAll() {
    for (ButtonState& key : keys) key.Set(false);
    for (ButtonState& button : mouseButtons) button.Set(false);
    // FinishTouch changes a touch but does not remove it, so the loop stays valid. A cancellation
    // does not wait, even after a move.
    for (const Touch& touch : touches) FinishTouch(touch.id, TouchPhase::Cancelled);
    composition.clear();
}

ButtonState InputState::StateOf(Key key) const {
    const ButtonState* state = Find(keys, key);
    return state ? *state : ButtonState();
}

ButtonState InputState::StateOf(MouseButton button) const {
    const ButtonState* state = Find(mouseButtons, button);
    return state ? *state : ButtonState();
}

Touch* InputState::FindTouch(int32_t id) {
    auto found = std::ranges::find(touches, id, &Touch::id);
    return found == touches.end() ? nullptr : &*found;
}

}  // namespace engine::detail
