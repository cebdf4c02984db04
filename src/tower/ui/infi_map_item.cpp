#include "tower/ui/infi_map_item.h"

#include "core/log/unbuilt.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/physics/collider.h"
#include "engine/text/world_text.h"

namespace ZR {

void InfiMapItem::SetColliderEnable(bool) {
    UNBUILT();
}

void InfiMapItem::SetItemData(int32_t, int32_t) {
    UNBUILT();
}

void InfiMapItem::DiffAvailableItem(bool, std::string, std::string) {
    UNBUILT();
}

void InfiMapItem::OnPointerClick(Ref<engine::PointerEvent>) {
    UNBUILT();
}

}  // namespace ZR
