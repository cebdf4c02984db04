/*
 * Connects a routine's coroutine frame to the task that runs it, and logs what escapes its body.
 */
#include "engine/routine/routine.h"

#include "engine/object/log.h"

namespace engine {

Routine Routine::OnlyWhile(Delegate<bool()> mayGoOn) const {
    if (task) task->SetGuard(std::move(mayGoOn));
    return *this;
}

Routine Routine::promise_type::get_return_object() {
    Routine routine;
    routine.task = Make<detail::Task>(std::coroutine_handle<promise_type>::from_promise(*this));
    // A plain pointer, because the task owns the frame holding this promise and a counted
    // reference back would keep both alive.
    task = routine.task.Get();
    return routine;
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& exception) {
        Log::Exception(exception);
    } catch (...) {
        Log::Write(LogType::Exception, "A routine ended with an exception of an unknown type");
    }
}

}  // namespace engine
