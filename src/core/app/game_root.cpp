/*
 * Ties a root to the engine through a component that hands each callback on. The component holds
 * the root weakly, so the root must be kept alive elsewhere while callbacks arrive.
 */
#include "core/app/game_root.h"

#include "core/runtime/framework/timer_manager.h"
#include "engine/time/clock.h"

namespace ZR::Framework {

Ref<GameRootBehaviour> GameRootBehaviour::CreateFor(Ref<IGameRoot> root, std::string name) {
    Ref<SceneObject> object = SceneObject::Create(std::move(name));
    object->MakePersistent();
    Ref<GameRootBehaviour> behaviour = object->AddComponent<GameRootBehaviour>();
    // Set only after the component exists, so nothing that runs during `AddComponent` may use the
    // root.
    behaviour->root = root;
    return behaviour;
}

void GameRootBehaviour::OnStart() {
    root->OnStart();
}

void GameRootBehaviour::OnGui() {
    root->OnGui();
}

void GameRootBehaviour::OnUpdate() {
    root->OnUpdate();
}

void GameRootBehaviour::OnFixedUpdate() {
    root->OnFixedUpdate();
}

void GameRootBehaviour::OnPause(bool pause) {
    root->OnPause(pause);
}

void GameRootBehaviour::OnQuit() {
    root->OnQuit();
}

void detail::UpdateFramework(GameEventSystem& events) {
    // Events go first: one that a timer posts in this frame is left for the next call.
    events.Process();
    TimerManager::Instance()->Update(engine::Clock::DeltaTime(), engine::Clock::UnscaledDeltaTime());
}

}  // namespace ZR::Framework
