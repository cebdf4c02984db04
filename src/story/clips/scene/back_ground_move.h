// Slides the background layers, or moves and turns the background group, over the durations of a move part.

#pragma once

#include "core/runtime/prelude.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "story/time_line_step.h"

namespace ZR {

class BackGroundMove : public Component {
public:
    void OnUpdate() override;

    Ref<Framework::TimeLineStep::BackgroundMovePart> part;
    Vec3 oriBGGroupPos{0, 0, 0};
    Vec3 tarBGGroupPos{0, 0, 0};
    Ref<Transform> BGGroupMoveTrans;
    float BGGroupElaspedTime = 0;
    bool isRotation = false;
    /// Euler angles in degrees.
    Vec3 oriRotation{0, 0, 0};
    Vec3 tarRotation{0, 0, 0};
    float rotationElaspedTime = 0;
    Vec3 oriFrontPos{0, 0, 0};
    Vec3 tarFrontPos{0, 0, 0};
    Ref<Transform> frontMoveTrans;
    float frontElaspedTime = 0;
    Vec3 oriBackPos{0, 0, 0};
    Vec3 tarBackPos{0, 0, 0};
    Ref<Transform> backMoveTrans;
    float backElaspedTime = 0;
    Vec3 oriMidPos{0, 0, 0};
    Vec3 tarMidPos{0, 0, 0};
    Ref<Transform> midMoveTrans;
    float midElaspedTime = 0;
    Vec3 oriMid1Pos{0, 0, 0};
    Vec3 tarMid1Pos{0, 0, 0};
    Ref<Transform> mid1MoveTrans;
    float mid1ElaspedTime = 0;
    Vec3 oriMid2Pos{0, 0, 0};
    Vec3 tarMid2Pos{0, 0, 0};
    Ref<Transform> mid2MoveTrans;
    float mid2ElaspedTime = 0;
    Vec3 oriCGPos{0, 0, 0};
    Vec3 tarCGPos{0, 0, 0};
    Ref<Transform> cgMoveTrans;
    float cgElaspedTime = 0;
    /// Set when the move is filled in; never cleared here.
    bool startMove = false;
};

}  // namespace ZR
