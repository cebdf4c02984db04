// Asks the Android side for run-time permissions, one at a time or several in turn, and for drawing over other apps.
// The answers come back as plug-in messages of the type "PERMISSION".
//
//   PermissionHelper::GetInstance()->RequestPermissions({"STORAGE"}, {1513, 1514}, [] { GoOn(); });
//
// A request whose Android call fails runs its denied action, so that whatever waits on it goes on as after a refusal.
// Without an Android side (a desktop) every request is refused at once and nothing is first-time, with no more said
// in the log than one line when the helper is made.

#pragma once

#include <string>
#include <vector>

#include "net/login/platform/sdk_plugin_message_processor.h"

namespace engine {
class AndroidObject;
}

namespace ZR {

class PermissionHelper : public IMessageObserver {
public:
    static constexpr const char* MESSAGE_TYPE = "PERMISSION";
    static constexpr const char* kAndroidClass = "cn.sh.quillmar.utils.PermissionHelper";

    /// Made on first use, which registers it with the message processor.
    static Ref<PermissionHelper> GetInstance();

    /// The explanation is string 1522 filled with strings `nameStrId` and `usageStrId`.
    void RequestPermission(std::string permission, Delegate<void()> onGranted, Delegate<void()> onDenied,
                           Delegate<void(bool)> onDeniedForever, int32_t nameStrId, int32_t usageStrId);
    /// Two string ids for each permission; `onPermissions` runs once all were asked, whatever the answers.
    void RequestPermissions(std::vector<std::string> permissions, std::vector<int32_t> permissionStrId,
                            Delegate<void()> onPermissions);
    /// False when the Android side cannot say.
    bool IsFirstTimeRequest(std::string permission);
    void RequestPermissionOverlay(Delegate<void()> onGranted, Delegate<void()> onDenied);

    std::string GetMessageType() override;
    NO_SCRIPT void ReceiveMessage(const engine::Json& message) override;

    Delegate<void()> OnGranted;
    Delegate<void()> OnDenied;
    /// Told whether it was the first request.
    Delegate<void(bool)> OnDeniedForever;

private:
    /// None where there is no Android side.
    Ref<engine::AndroidObject> ObtainHelper();
    void RunDenied(std::string_view call, const std::exception& error);
    void RunDenied();

    Ref<engine::AndroidObject> javaHelperInstance;
};

}  // namespace ZR
