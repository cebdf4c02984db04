// Destroys its object after a time, or, with `shutDown`, stops its particle systems then and waits for their last
// particle.
//
//   effect->AddComponent<AutoDestroy>()->Set(2, [](Ref<SceneObject> gone) { ... });

#pragma once

#include <vector>

#include "core/runtime/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class ParticleSystem;
}

namespace ZR::Framework {

class AutoDestroy : public Component {
public:
    using OnDestory = Delegate<void(Ref<SceneObject> go)>;

    void OnUpdate() override;
    void OnDestroy() override;

    void Set(float time);
    /// Arms it, and takes the particle systems that are active now.
    void Set(float time, OnDestory onDestory);
    void DoDestroy();

    AUTHORED bool shutDown = false;
    float maxTime = 0;
    float elapsedlapsedTime = 0;
    bool startDestory = false;
    std::vector<Ref<engine::ParticleSystem>> particleSystems;
    OnDestory onDestory;
};

}  // namespace ZR::Framework
