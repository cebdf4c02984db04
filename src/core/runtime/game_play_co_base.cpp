/*
 * Keeps a procedure's scope path, its own routine's handle and the handles of its sub-routines,
 * and lets it wait for the latter.
 */
#include "core/runtime/game_play_co_base.h"

#include <algorithm>

#include "engine/time/clock.h"

namespace QVClient::Battle {

float GamePlayCoBase::GetTime() const {
    return engine::Clock::UnscaledTime();
}

std::string GamePlayCoBase::ScopeName() const {
    return scopePath;
}

void GamePlayCoBase::SetScopeName(std::string name) {
    scopePath = std::move(name);
}

RoutineHandle GamePlayCoBase::curHandler() const {
    return handler;
}

void GamePlayCoBase::SetcurHandler(RoutineHandle handle) {
    handler = handle;
}

Wait GamePlayCoBase::WaitForSubCo() {
    return TimingMgr::WaitUntilTrue(BindStrong(this, &GamePlayCoBase::ForgetSubCoOnceEnded));
}

bool GamePlayCoBase::ForgetSubCoOnceEnded() {
    // An empty list passes at once, as any_of over nothing is false.
    if (std::ranges::any_of(mListSubCo, &RoutineHandle::IsRunning)) return false;
    mListSubCo.clear();
    return true;
}

void GamePlayCoBase::OnReturnToPool() {
    // Handles left here would make the object's next user wait for routines of the last one.
    mListSubCo.clear();
    QVLuaCoRountine::OnReturnToPool();
}

}  // namespace QVClient::Battle
