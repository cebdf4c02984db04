#include "engine/os/share_service.h"

#include "engine/object/error.h"
#include "engine/object/reset.h"
#include "engine/os/internal/service_slot.h"

namespace engine {
namespace {

class NoSharing final : public ShareService {
public:
    int32_t Share(const ShareRequest&, Delegate<void(ShareResult)>) override {
        // Thrown before any request starts, so the result callback is never called.
        throw Error("This device has no service to share with");
    }

    // Answers before it returns, so the callback runs inside the caller's own call.
    void RequestPolicyUrl(std::string_view, Delegate<void(std::string)> onUrl) override { onUrl(""); }
    void SubmitPolicyChoice(bool) override {}
};

Resettable<detail::ServiceSlot<ShareService, NoSharing>> service{ResetStage::Devices};

}  // namespace

Ref<ShareService> ShareService::Current() {
    return service->Get();
}

void ShareService::Install(Ref<ShareService> replacement) {
    service->installed = std::move(replacement);
}

}  // namespace engine
