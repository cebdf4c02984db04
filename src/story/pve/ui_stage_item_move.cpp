/*
 * Holds a list row in the middle of its scroll view for a set time, recomputing the position each
 * frame instead of easing toward it. The routine handle doubles as the busy flag, so a request
 * made during a scroll is dropped, not queued.
 */
#include "story/pve/ui_stage_item_move.h"

#include <algorithm>

#include "core/runtime/timing_mgr.h"
#include "engine/routine/wait.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/ui_transform.h"

namespace ZR {

void UIStageItemMove::PVEMapUpdateStageItemPos(Ref<engine::UiTransform> rt, float time, binding::LuaFunction fun) {
    if (!GetSceneObject()->GetComponent<engine::ScrollView>() || !rt || moveCo.IsRunning()) return;
    moveCo = QVClient::TimingMgr::RunProcedureFiber(MoveToItem(std::move(rt), time, std::move(fun)));
}

void UIStageItemMove::OnDestroy() {
    moveCo.Kill();
}

Routine UIStageItemMove::MoveToItem(Ref<engine::UiTransform> rt, float time, binding::LuaFunction fun) {
    float t = 0;
    const Ref<engine::ScrollView> view = GetSceneObject()->GetComponent<engine::ScrollView>();
    const Ref<engine::UiTransform> content = view ? view->Content() : nullptr;
    const Ref<engine::UiTransform> viewport = view ? view->Viewport() : nullptr;
    if (rt && content && viewport) {
        const float vh = viewport->GetRect().height;
        while (t < time) {
            // A row or list lost during the wait ends only the loop, so the callback still runs.
            co_yield engine::Wait::EndOfFrame();
            // The row or the list may have gone while we waited.
            if (!rt || !content || !view) break;
            const float h = rt->GetRect().height;
            const float H = content->GetRect().height;
            const float y = rt->AnchoredPosition().y;
            const float range = H - vh;
            if (range != 0) {
                // The row's height cancels out, leaving (vh / 2 + y) / range + 1: with vh 400, H
                // 1000 and y -500 that is -300 / 600 + 1 = 0.5. Rows near the top would exceed 1
                // and are capped there.
                view->SetVerticalNormalizedPosition(std::min(1.f, ((vh - h) * 0.5f + h * 0.5f + y) / range + 1));
            }
            t += engine::Clock::DeltaTime();
        }
    }
    if (fun) fun.Call();
}

}  // namespace ZR
