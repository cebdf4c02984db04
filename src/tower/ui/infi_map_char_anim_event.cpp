#include "tower/ui/infi_map_char_anim_event.h"

#include "core/log/unbuilt.h"

namespace QVClient {

void InfiMapCharAnimEvent::OnEnable() {
    UNBUILT();
}

}  // namespace QVClient
