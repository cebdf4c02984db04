#include "story/pve/ui_stage_item_move.h"

#include "core/log/unbuilt.h"
#include "engine/ui/ui_transform.h"

namespace ZR {

void UIStageItemMove::PVEMapUpdateStageItemPos([[maybe_unused]] Ref<engine::UiTransform> rt,
                                               [[maybe_unused]] float time, [[maybe_unused]] binding::LuaFunction fun) {
    UNBUILT();
}

void UIStageItemMove::OnDestroy() {
    UNBUILT();
}

Routine UIStageItemMove::MoveToItem([[maybe_unused]] Ref<engine::UiTransform> rt, [[maybe_unused]] float time,
                                    [[maybe_unused]] binding::LuaFunction fun) {
    UNBUILT();
    co_return;
}

}  // namespace ZR
