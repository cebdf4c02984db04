// Keeps a chosen row of the scripts' stage list in view: for a while it scrolls the list's view so that the row sits in
// the middle, then calls the scripts back.
//
//   UIInterface.PVEMapUpdateStageItemPos(scroll, row, 0.3, function() ... end)

#pragma once

#include "binding/lua_handle.h"
#include "core/runtime/prelude.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_handle.h"
#include "engine/scene/component.h"

namespace engine {
class UiTransform;
}  // namespace engine

namespace ZR {

class UIStageItemMove : public Component {
public:
    /// Starts the scroll toward `rt` for `time` seconds, then calls `fun`; ignored, and `fun` never called, without a
    /// scroll view or `rt`, or while a scroll runs.
    void PVEMapUpdateStageItemPos(Ref<engine::UiTransform> rt, float time, binding::LuaFunction fun);
    /// Kills a running scroll without calling back.
    void OnDestroy() override;

private:
    Routine MoveToItem(Ref<engine::UiTransform> rt, float time, binding::LuaFunction fun);

    engine::RoutineHandle moveCo;
};

}  // namespace ZR
