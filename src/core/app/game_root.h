// The framework's base of a game's root: a singleton that is driven by a persistent scene object of its own.

#pragma once

#include "core/runtime/framework/game_event_system.h"
#include "core/runtime/singleton.h"
#include "engine/scene/scene_object.h"

namespace ZR::Framework {

class IGameRoot {
public:
    virtual void OnStart() = 0;
    virtual void OnGui() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnFixedUpdate() = 0;
    virtual void OnPause(bool pause) = 0;
    virtual void OnQuit() = 0;

protected:
    virtual ~IGameRoot() = default;
};

/// Passes the engine's callbacks on to the root.
class GameRootBehaviour : public Component {
public:
    /// On a new persistent object of that name.
    NO_SCRIPT static Ref<GameRootBehaviour> CreateFor(Ref<IGameRoot> root, std::string name);

    void OnStart() override;
    void OnGui() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnPause(bool pause) override;
    void OnQuit() override;

    Weak<IGameRoot> root;
};

namespace detail {

void UpdateFramework(GameEventSystem& events);

}  // namespace detail

template <class T>
class GameRoot : public Singleton<T>, public IGameRoot {
public:
    void OnStart() override {}
    void OnGui() override {}
    /// Delivers the posted events and updates the framework's timers.
    void OnUpdate() override { detail::UpdateFramework(*gameEventSystem); }
    void OnFixedUpdate() override {}
    void OnPause(bool) override {}
    void OnQuit() override {}

    const Ref<GameEventSystem> gameEventSystem = Make<GameEventSystem>();
    const Ref<GameRootBehaviour> rootBehaviour = GameRootBehaviour::CreateFor(this, TypeOf<T>().Name());
    const Ref<SceneObject> goRoot = rootBehaviour->GetSceneObject();
};

}  // namespace ZR::Framework
