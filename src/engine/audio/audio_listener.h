#pragma once

#include "engine/scene/component.h"

namespace engine {

/// Where positioned sources are heard from, usually beside the camera. Without one they sound like any other.
class AudioListener final : public Component {
public:
    /// Of those that are enabled, the one that was enabled last.
    static Ref<AudioListener> Current();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
