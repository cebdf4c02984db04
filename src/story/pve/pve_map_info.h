// The tuning of a chapter map's section layer, authored on its "SectionWidget": how the avatar and its partners move,
// how far a tapped node must be to be jumped to, and markers whose distances the debug switches log.
//
//   if (info->ReachTop(distance)) ...

#pragma once

#include "core/runtime/prelude.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
}  // namespace engine

namespace ZR {

class PVEMapInfo : public Component {
public:
    /// From `topObj` to the UI camera.
    float GetTopDis();
    /// From `bottomObj` to the UI camera.
    float GetBottomDis();
    /// From `topObj` to `cameraMoveObj`.
    float GetMoveCameraTopDis();
    /// From `go` to `cameraMoveObj`.
    float GetMoveCameraDis(Ref<SceneObject> go);
    /// `sectionDis` at least `GetTopDis()`; logs both distances as an error.
    bool ReachTop(float sectionDis);
    /// `sectionDis` at most `GetBottomDis()`; logs both distances as an error.
    bool ReachBottom(float sectionDis);
    bool ReachMoveCameraTop(float dis);
    /// Compares with the top distance, as the top test does.
    bool ReachMoveCameraBottom(float dis);

    /// How far a partner keeps behind what it follows.
    AUTHORED float PartnerDis = 0.05f;
    /// The partners' follow rate.
    AUTHORED float PartnerSpeed = 3;
    AUTHORED Vec3 minRotation;
    AUTHORED Vec3 maxRotation;
    /// A tapped node at least this far from the avatar is jumped to.
    AUTHORED float maxDistance = 0;
    AUTHORED Ref<SceneObject> topObj;
    AUTHORED Ref<SceneObject> bottomObj;
    AUTHORED float topDis = 0;
    AUTHORED float bottomDis = 0;
    AUTHORED float moveCameraTopDis = 0;
    AUTHORED float moveCameraBottomDis = 0;
    AUTHORED float mapDragSpeed = 0;
    /// The speed factor at full joystick deflection.
    AUTHORED float moveSpeed = 0;
    /// The speed factor at no deflection.
    AUTHORED float moveSpeedMin = 0;
    /// Degrees the layer turns per physics step at full vertical deflection.
    AUTHORED float mapRotationSpeed = 0;
    // Set by the avatar.
    Ref<engine::Camera> uiCamera;
    Ref<engine::Camera> sceneCamera;
    /// The camera rig's child "flag".
    Ref<SceneObject> cameraMoveObj;
};

}  // namespace ZR
