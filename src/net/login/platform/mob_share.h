// Shares an image with a title and a text through the device's social-share service, and turns the answer into a
// "PlatformSDK" plug-in message; shows the share service's privacy policy.
//
//   int32_t id = MobShare::Instance()->Share("Title", "Text", panel, path, {1, 22}, false);

#pragma once

#include <vector>

#include "core/runtime/singleton_behavior.h"

namespace engine {
struct ShareResult;
}

namespace ZR {

class MobShare : public Framework::SingletonBehavior<MobShare> {
public:
    /// The request's id, or -1 when the share did not start.
    int32_t Share(std::string title, std::string desc, Ref<SceneObject> sharePanel, std::string imagePathOrUrl,
                  std::vector<int32_t> platforms, bool isUrl);
    /// Delivers the share's answer as the message "OnShareSuccess", "OnShareFail" or "OnShareCancel".
    void OnShareResultHandler(int32_t reqID, int32_t state, int32_t type, std::string result);
    void OpenPolicyInBrowser(Delegate<void()> onShowPolicy);
    void OnGetMobPolicy(std::string url);
    void SubmitPolicyGrantResult(bool granted);
    void SubmitPolicyChoice(bool granted);

private:
    Delegate<void()> onGetPolicy;
};

}  // namespace ZR
