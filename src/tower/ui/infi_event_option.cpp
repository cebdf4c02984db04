#include "tower/ui/infi_event_option.h"

#include "core/log/unbuilt.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"

namespace ZR {

void InfiEventOption::OnStartUI() {
    UNBUILT();
}

void InfiEventOption::SetData(Ref<InfiEventService::InfiEvtOptData>) {
    UNBUILT();
}

void InfiEventOption::SetLeavingString(std::string) {
    UNBUILT();
}

void InfiEventOption::OnPointerClick() {
    UNBUILT();
}

}  // namespace ZR
