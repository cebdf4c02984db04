#include "battle/hud/panel/ui_touch_forward.h"

#include "battle/model/global_data_define.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/events/ui_event_system.h"
#include "engine/ui/events/ui_events.h"
#include "events/game_event_service.h"
#include "ui/widgets/components/event_touch_blank.h"

namespace ZR {

void UITouchForward::OnPointerClick(Ref<engine::PointerEvent> eventData) {
    if (!eventData) return;
    mResult.clear();
    Ref<engine::UiEventSystem> events = eventData->GetEventSystem();
    if (!events) events = engine::UiEventSystem::Current();
    if (events) events->RaycastAll(eventData, mResult);
    const int32_t battlefield = QVClient::Battle::GlobalDataDefine::BATTLEFIELD_3D_LAYERINT();
    const Ref<SceneObject> self = GetSceneObject();
    // By index, since a receiver may click through this layer again and refill the list.
    for (size_t i = 0; i < mResult.size(); ++i) {
        const Ref<SceneObject> hit = mResult[i].object;
        if (!hit || hit == self || hit->Layer() != battlefield) continue;
        engine::UiEvents::Send(hit, &engine::PointerClickHandler::OnPointerClick, eventData);
    }
    if (!eventData->used) QVClient::Scope::GameEventService::Fire(EventTouchBlank{});
}

}  // namespace ZR
