// Receives the Android side's calls by name, with one text each, on the scene object "PlatformSDK".

#pragma once

#include "core/runtime/singleton_behavior.h"

namespace ZR {

class PlatformSDKListener : public Framework::SingletonBehavior<PlatformSDKListener> {
public:
    void OnInitOK(std::string text);
    void OnInitFailed(std::string text);
    /// The text carries the login values, so it is not logged.
    void OnLoginOK(std::string text);
    void OnLoginFailed(std::string text);
    void OnSwitchUser(std::string text);
    void OnLogout(std::string text);
    void OnExitGame(std::string text);
    void OnPayOK(std::string text);

protected:
    void OnCreate() override;
};

}  // namespace ZR
