// The bus events by which the battle asks the story player to show, move and restyle the 2D role pictures of a
// dialogue shown over the battle.
//
//   BattleAPI::FireEventStoryFade2DRole(ZR::TimeLineStep::RolePosition::NodeLeft, true, 0.5f);

#pragma once

#include <cstdint>

#include "core/runtime/prelude.h"
#include "engine/math/vec.h"
#include "events/game_event.h"

namespace Table {
class Unit2DDefine;
}

namespace ZR {

/// A step of a story's time line; the battle only needs its stage positions.
struct TimeLineStep {
    enum class RolePosition : int32_t {
        None = 0,
        NodeLeft = 1,
        NodeLeft2 = 2,
        NodeLeft3 = 3,
        NodeMid = 4,
        NodeMid2 = 5,
        NodeMid3 = 6,
        NodeRight = 7,
        NodeRight2 = 8,
        NodeRight3 = 9,
        NodeLeftFar = 10,
        NodeLeftFar2 = 11,
        NodeLeftFar3 = 12,
        NodeRightFar = 13,
        NodeRightFar2 = 14,
        NodeRightFar3 = 15,
    };
};

struct StoryEventShow2DRole : QVClient::Scope::GameEvent<QVClient::Scope::E_GameEvent::Show2DRole> {
    int32_t insID = 0;
    Ref<::Table::Unit2DDefine> info;
    int32_t expressIndex = 0;
    TimeLineStep::RolePosition position = TimeLineStep::RolePosition::None;
};

struct StoryEventHide2DRole : QVClient::Scope::GameEvent<QVClient::Scope::E_GameEvent::Hide2DRole> {
    TimeLineStep::RolePosition position = TimeLineStep::RolePosition::None;
};

struct StoryEventFade2DRole : QVClient::Scope::GameEvent<QVClient::Scope::E_GameEvent::Fade2DRole> {
    TimeLineStep::RolePosition position = TimeLineStep::RolePosition::None;
    bool isFadeIn = false;
    float fadeTime = 0;
};

struct StoryEventMove2DRole : QVClient::Scope::GameEvent<QVClient::Scope::E_GameEvent::Move2DRole> {
    TimeLineStep::RolePosition position = TimeLineStep::RolePosition::None;
    Vec3 tarPos{};
    float duration = 0;
    int32_t angle = 0;
    float rotateTime = 0;
    bool isMove = false;
};

struct StoryEvent2DRoleExpress : QVClient::Scope::GameEvent<QVClient::Scope::E_GameEvent::Express2DRole> {
    TimeLineStep::RolePosition position = TimeLineStep::RolePosition::None;
    int32_t roleId = 0;
    int32_t expressIndex = 0;
};

struct StoryEventGray2DRole : QVClient::Scope::GameEvent<QVClient::Scope::E_GameEvent::Gray2DRole> {
    TimeLineStep::RolePosition position = TimeLineStep::RolePosition::None;
    bool isGrayIn = false;
    float duration = 0;
};

}  // namespace ZR
