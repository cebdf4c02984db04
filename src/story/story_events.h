// The events through which the story player drives what it does not own: the dialogue button bars (bus events 126
// and 127), the 2D role pictures (128 to 133), and the framework events of a skip and of a change of auto mode.
//
//   BattleAPI::FireEventStoryFade2DRole(ZR::Framework::TimeLineStep::RolePosition::NodeLeft, true, 0.5f);

#pragma once

#include <cstdint>

#include "core/runtime/framework/game_event.h"
#include "core/runtime/prelude.h"
#include "engine/math/vec.h"
#include "events/game_event.h"
#include "story/time_line_step.h"

namespace Table {
class Unit2DDefine;
}

/// Which button bar a story step asks for.
enum class ShowOptionBtnType : int32_t {
    /// A story movie started playing.
    MovPlayer = 0,
    /// The ordinary dialogue bar.
    AVG = 1,
    /// An inserted CG scene.
    CG = 2,
};

struct DialogEventShowOptionBtn : QVClient::Scope::GameEvent<QVClient::Scope::E_GameEvent::ShowOptionBtn> {
    ShowOptionBtnType type = ShowOptionBtnType::MovPlayer;
};

struct DialogEventHideOptionBtn : QVClient::Scope::GameEvent<QVClient::Scope::E_GameEvent::HideOptionBtn> {};

struct StoryEventShow2DRole : QVClient::Scope::GameEvent<QVClient::Scope::E_GameEvent::Show2DRole> {
    /// The instance id of the role picture's scene object.
    int32_t insID = 0;
    engine::Ref<::Table::Unit2DDefine> info;
    int32_t expressIndex = 0;
    ZR::Framework::TimeLineStep::RolePosition position = ZR::Framework::TimeLineStep::RolePosition::None;
};

struct StoryEventHide2DRole : QVClient::Scope::GameEvent<QVClient::Scope::E_GameEvent::Hide2DRole> {
    ZR::Framework::TimeLineStep::RolePosition position = ZR::Framework::TimeLineStep::RolePosition::None;
};

struct StoryEventFade2DRole : QVClient::Scope::GameEvent<QVClient::Scope::E_GameEvent::Fade2DRole> {
    ZR::Framework::TimeLineStep::RolePosition position = ZR::Framework::TimeLineStep::RolePosition::None;
    bool isFadeIn = false;
    float fadeTime = 0;
};

struct StoryEventMove2DRole : QVClient::Scope::GameEvent<QVClient::Scope::E_GameEvent::Move2DRole> {
    ZR::Framework::TimeLineStep::RolePosition position = ZR::Framework::TimeLineStep::RolePosition::None;
    /// A local position.
    engine::Vec3 tarPos{};
    /// Seconds; -1 moves at once.
    float duration = 0;
    /// Degrees.
    int32_t angle = 0;
    float rotateTime = 0;
    bool isMove = false;
};

struct StoryEvent2DRoleExpress : QVClient::Scope::GameEvent<QVClient::Scope::E_GameEvent::Express2DRole> {
    ZR::Framework::TimeLineStep::RolePosition position = ZR::Framework::TimeLineStep::RolePosition::None;
    /// A row of the `Unit2D` table.
    int32_t roleId = 0;
    int32_t expressIndex = 0;
};

struct StoryEventGray2DRole : QVClient::Scope::GameEvent<QVClient::Scope::E_GameEvent::Gray2DRole> {
    ZR::Framework::TimeLineStep::RolePosition position = ZR::Framework::TimeLineStep::RolePosition::None;
    bool isGrayIn = false;
    /// Not used by the role picture.
    float duration = 0;
};

/// Sent by the option bar as it skips a story.
class ZRGE_DialogSkip : public ZR::Framework::GameEvent {};

/// Sent as auto mode is entered or left.
class ZRGE_DialogSwitchAutoMode : public ZR::Framework::GameEvent {
public:
    bool enterAutoMode = false;
};

namespace ZR {
using ::DialogEventHideOptionBtn;
using ::DialogEventShowOptionBtn;
using ::ShowOptionBtnType;
using ::StoryEvent2DRoleExpress;
using ::StoryEventFade2DRole;
using ::StoryEventGray2DRole;
using ::StoryEventHide2DRole;
using ::StoryEventMove2DRole;
using ::StoryEventShow2DRole;
using ::ZRGE_DialogSkip;
using ::ZRGE_DialogSwitchAutoMode;
}  // namespace ZR
