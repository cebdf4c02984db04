// A function that waits. It does nothing until it is handed to a scheduler (scheduler.h).
//
//   Routine Banner::Show(std::string text, float seconds) {
//       label->SetText(std::move(text));
//       co_yield Wait::Seconds(seconds);
//       co_yield FadeOut();   // another routine, run to its end
//   }
//
// Parameters are taken by value, and a member routine keeps its object alive. A capturing lambda must never be a
// routine: its captures die with the lambda. An exception is logged and ends the routine.

#pragma once

#include <coroutine>
#include <string_view>

#include "engine/routine/task.h"
#include "engine/routine/wait.h"

namespace engine {

/// Copies refer to the same routine, which can be started once.
class Routine {
public:
    class promise_type;

    /// No routine: starting it does nothing.
    Routine() = default;
    Routine(std::nullptr_t) {}

    explicit operator bool() const { return static_cast<bool>(task); }

    /// Invalid until it has been started.
    RoutineHandle Handle() const { return task ? task->Handle() : RoutineHandle(); }

    /// Makes the routine end, in place of any step at which `mayGoOn` answers no. Answers with the same routine.
    Routine OnlyWhile(Delegate<bool()> mayGoOn) const;

private:
    friend class Scheduler;

    Ref<detail::Task> task;
};

class NO_SCRIPT Routine::promise_type {
public:
    promise_type() = default;

    /// The first argument of a member routine is its object.
    template <class Self, class... Rest>
        requires std::is_base_of_v<Object, Self>
    explicit promise_type(Self& self, Rest&...) : owner(const_cast<std::remove_const_t<Self>*>(&self)) {}

    /// Frames are recycled, as routines start and end by the thousand.
    static void* operator new(size_t size) { return detail::SpareBlocks::Take(FrameBlock(size)); }
    static void operator delete(void* frame, size_t size) { detail::SpareBlocks::Give(frame, FrameBlock(size)); }

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
        task->Finish();
        return {};
    }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always yield_value(Wait wait) {
        task->Yield(wait);
        return {};
    }

    /// Runs `nested` in the same segment, linked to this routine, and goes on when it has ended.
    std::suspend_always yield_value(const Routine& nested) {
        task->YieldTo(nested);
        return {};
    }

    /// Routines wait with `co_yield` alone.
    void await_transform() = delete;

private:
    static constexpr size_t FrameBlock(size_t size) {
        return (size + sizeof(void*) - 1) / sizeof(void*) * sizeof(void*);
    }

    detail::Task* task = nullptr;  // owns the frame that this promise lies in
    Ref<Object> owner;
};

}  // namespace engine

// The first parameter is exempt from the rule on references because it cannot be told from a member routine's object.
template <class First, class... Rest>
struct std::coroutine_traits<engine::Routine, First, Rest...> {
    static_assert(!(std::is_reference_v<Rest> || ...) && !std::is_same_v<First, std::string_view> &&
                      !(std::is_same_v<Rest, std::string_view> || ...),
                  "A routine outlives its call, so it takes its parameters by value");
    using promise_type = engine::Routine::promise_type;
};
