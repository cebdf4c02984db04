#include "tower/ui/infi_map_item_new.h"

#include "core/log/unbuilt.h"
#include "engine/animation/animator.h"
#include "engine/scene/physics/collider.h"
#include "engine/ui/graphics/label.h"

namespace ZR {

int32_t InfiMapItemNew::LevelType() const {
    return m_levelType;
}

void InfiMapItemNew::SetColliderEnable(bool) {
    UNBUILT();
}

void InfiMapItemNew::SetItemData(int32_t, int32_t) {
    UNBUILT();
}

void InfiMapItemNew::DiffAvailableItem(bool, std::string, std::string) {
    UNBUILT();
}

void InfiMapItemNew::OnPointerClick(Ref<engine::PointerEvent>) {
    UNBUILT();
}

void InfiMapItemNew::OnOpenOver() {
    UNBUILT();
}

}  // namespace ZR
