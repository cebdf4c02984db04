// Runs a clean-up when the scope ends, however it ends: by a return, an exception or a killed routine.
//
//   ++depth;
//   const engine::ScopeExit leave([&] { --depth; });
//
// A clean-up that throws while an exception leaves the scope ends the program, so it must not fail then.

#pragma once

#include <utility>

namespace engine {

template <class Action>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(Action action) : action(std::move(action)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() noexcept(false) { action(); }

private:
    Action action;
};

}  // namespace engine
