// The card model viewer's window. Its fields place the viewer's model and cameras for the authored window and the
// scripts; the model itself comes from `QVModelShowManager::ShowModel`, and the drags and taps from the window's
// `UIModelShowTouchListener`.

#pragma once

#include "core/runtime/prelude.h"
#include "engine/math/vec.h"
#include "ui/windows/ui_controller.h"

namespace ZR {

class UIModelShow : public Framework::UIController {
public:
    AUTHORED Ref<SceneObject> modelRoot;
    AUTHORED Ref<SceneObject> efxCameraObj;
    AUTHORED Ref<SceneObject> cameraObj;
    AUTHORED Vec3 smallCameraPos;
    AUTHORED Vec3 middleCameraPos;
    AUTHORED Vec3 bigCameraPos;
};

}  // namespace ZR
