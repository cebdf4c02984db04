#pragma once

#include "core/runtime/prelude.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace ZR::Framework {

/// Starts the engine's load of one scene, and watches it.
class SceneLoader : public Component {
public:
    /// Once this returns, `_asyncOperation` is set unless the engine has refused.
    void StartLoadScene(std::string sceneName, engine::SceneLoadMode mode);
    Routine LoadScene(std::string sceneName, engine::SceneLoadMode mode);

    Ref<engine::SceneLoad> _asyncOperation;
};

}  // namespace ZR::Framework
