// The layers of a dialogue's background, as its blueprint references them: six picture layers and the video layer
// under `bgRoot`, and `dynamicBgRoot` for the layers of a background group.

#pragma once

#include "core/runtime/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class MeshRenderer;
}

namespace ZR {

class AVGBackgroundCache : public Component {
public:
    AUTHORED Ref<engine::MeshRenderer> backBG;
    AUTHORED Ref<engine::MeshRenderer> mid1BG;
    AUTHORED Ref<engine::MeshRenderer> midBG;
    AUTHORED Ref<engine::MeshRenderer> mid2BG;
    AUTHORED Ref<engine::MeshRenderer> frontBG;
    AUTHORED Ref<engine::MeshRenderer> cgBG;
    AUTHORED Ref<engine::MeshRenderer> movBG;
    AUTHORED Ref<SceneObject> bgRoot;
    AUTHORED Ref<SceneObject> dynamicBgRoot;
};

}  // namespace ZR
