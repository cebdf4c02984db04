#pragma once

#include "engine/object/object.h"

namespace engine::detail {

/// The form of a platform service that is in use: its desktop form, unless another was installed.
template <class Service, class DesktopForm>
struct ServiceSlot {
    Ref<Service> Get() {
        if (!installed) installed = Make<DesktopForm>();
        return installed;
    }

    Ref<Service> installed;
};

}  // namespace engine::detail
