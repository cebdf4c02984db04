/*
 * Sends image shares to the share service and opens its privacy policy in the browser. Both
 * answers arrive through callbacks that hold only a weak reference, so an answer that comes after
 * this object is gone is dropped. A share's outcome is turned into JSON text and handed to
 * SDKPluginMessageProcessor, while the policy's address goes straight to the device.
 */
#include "net/login/platform/mob_share.h"

#include "engine/codec/json.h"
#include "engine/os/device.h"
#include "engine/os/share_service.h"
#include "engine/scene/scene_object.h"
#include "net/login/platform/sdk_plugin_message_processor.h"
#include "net/login/platform/sdk_utils.h"

namespace ZR {
namespace {

constexpr engine::Vec2 kListPosition{100, 100};

}  // namespace

int32_t MobShare::Share(std::string title, std::string desc, Ref<SceneObject> sharePanel, std::string imagePathOrUrl,
                        std::vector<int32_t> platforms, bool isUrl) {
    try {
        // The throw lands in the catch below, so a missing panel is logged and answered with -1,
        // just like an exception from the service. The panel is not used for anything else.
        if (!sharePanel) throw engine::Error("the share panel is gone");
        engine::ShareRequest request{.title = std::move(title),
                                     .text = std::move(desc),
                                     .kind = engine::ShareKind::Image,
                                     .allowClientApps = true,
                                     .platforms = std::move(platforms),
                                     .listPosition = kListPosition};
        (isUrl ? request.imageUrl : request.imagePath) = std::move(imagePathOrUrl);
        const Weak<MobShare> self(this);
        return engine::ShareService::Current()->Share(request, [self](engine::ShareResult result) {
            if (const Ref<MobShare> share = self.Lock()) {
                share->OnShareResultHandler(result.requestId, static_cast<int32_t>(result.state), result.platform,
                                            result.details);
            }
        });
    } catch (const std::exception& error) {
        SDKUtils::LogErrorFormat("MobShare::Share failed. message: {0} . stacktrace: {1}", error.what(), "");
        return -1;
    }
}

// Only the three final states produce a message; any other state returns without one. The id is
// sent as text and `result` as a plain string, not as nested JSON. Request 7, when it succeeds,
// gives an inner message with type "OnShareSuccess" and id "7".
void MobShare::OnShareResultHandler(int32_t reqID, int32_t state, int32_t, std::string result) {
    const char* event = nullptr;
    switch (static_cast<engine::ShareState>(state)) {
        case engine::ShareState::Succeeded: event = "OnShareSuccess"; break;
        case engine::ShareState::Failed: event = "OnShareFail"; break;
        case engine::ShareState::Cancelled: event = "OnShareCancel"; break;
        default: return;
    }
    const engine::Json message = engine::Json::Object(
        {{"messageType", "PlatformSDK"},
         {"message", engine::Json::Object({{"type", event}, {"id", std::to_string(reqID)}, {"result", result}})}});
    const std::string text = message.ToString();
    SDKUtils::LogFormat("MobShare::OnShareResultHandler {0}", text);
    SDKPluginMessageProcessor::GetInstance()->OnExecutePluginMessage(text);
}

void MobShare::OpenPolicyInBrowser(Delegate<void()> onShowPolicy) {
    // Stored before the request, so that it is in place however soon the answer comes. There is
    // one slot: a second call before the answer replaces the first delegate.
    onGetPolicy = std::move(onShowPolicy);
    const Weak<MobShare> self(this);
    engine::ShareService::Current()->RequestPolicyUrl("en", [self](std::string url) {
        if (const Ref<MobShare> share = self.Lock()) share->OnGetMobPolicy(std::move(url));
    });
}

void MobShare::OnGetMobPolicy(std::string url) {
    engine::Device::OpenUrl(url);
    // The slot is emptied before the delegate runs, so the delegate may call OpenPolicyInBrowser
    // again without its new delegate being wiped afterwards.
    const Delegate<void()> shown = std::move(onGetPolicy);
    onGetPolicy = nullptr;
    if (shown) shown();
}

// Does the same as SubmitPolicyChoice, so a change to one normally belongs in both.
void MobShare::SubmitPolicyGrantResult(bool granted) {
    engine::ShareService::Current()->SubmitPolicyChoice(granted);
}

void MobShare::SubmitPolicyChoice(bool granted) {
    engine::ShareService::Current()->SubmitPolicyChoice(granted);
}

}  // namespace ZR
