#include "tower/ui/infi_map_char_anim_event.h"

#include "core/log/unbuilt.h"

namespace ZR {

void InfiMapCharAnimEvent::OnEnable() {
    UNBUILT();
}

}  // namespace ZR
