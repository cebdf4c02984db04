#pragma once

#include "core/runtime/prelude.h"
#include "engine/scene/component.h"

namespace ZR::Framework {

/// Runs `AssetManager::Update` once more in each frame, for a scene that cannot wait for the logic tick.
class AssetManagerUpdater : public Component {
public:
    void OnUpdate() override;
};

}  // namespace ZR::Framework
