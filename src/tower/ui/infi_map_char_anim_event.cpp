#include "tower/ui/infi_map_char_anim_event.h"

#include "engine/scene/scene_object.h"
#include "tower/infi_map_show_service.h"

namespace ZR {

void InfiMapCharAnimEvent::OnEnable() {
    const Ref<InfiMapShowService> show = InfiMapShowService::Instance();
    switch (eventType) {
        case E_INFIMAPANIMEVT::SET_START_FX_POS: show->DoChangeFXPos(GetTransform(), true); break;
        case E_INFIMAPANIMEVT::SET_END_FX_POS: show->DoChangeFXPos(GetTransform(), false); break;
        case E_INFIMAPANIMEVT::SET_CHAR_POS: show->DoChangePostion(); break;
        case E_INFIMAPANIMEVT::FINISH_CALLBACK:
            show->DoFinishAction();
            // Off again, so that the marker reacts only when the sequence switches it on anew.
            GetSceneObject()->SetActive(false);
            break;
    }
}

}  // namespace ZR
