#include "net/login/platform/platform_sdk_listener.h"

#include "core/app/zr_root.h"
#include "core/log/qv_log.h"
#include "engine/scene/scene_object.h"
#include "lua/qv_lua_manager.h"
#include "net/login/platform/platform_sdk.h"
#include "net/login/zr_net_client.h"
#include "ui/widgets/ui_message_box.h"

namespace ZR {
namespace {

using QVClient::QVLog;
using QVClient::QVLuaManager;

}  // namespace

void PlatformSDKListener::OnCreate() {
    GetSceneObject()->SetName("PlatformSDK");
}

void PlatformSDKListener::OnInitOK(std::string text) {
    QVLuaManager::CloseCommonWaiting();
    QVLog::Info("______ OnInitOK : {0}", text);
}

void PlatformSDKListener::OnInitFailed(std::string text) {
    QVLog::Info("______ OnInitFailed : {0}", text);
}

void PlatformSDKListener::OnLoginOK(std::string) {
    QVLog::Info("______ OnLoginOK : ");
    QVLuaManager::CloseCommonWaiting();
    ZRNetClient::Instance()->SDKLogin();
}

void PlatformSDKListener::OnLoginFailed(std::string text) {
    QVLog::Info("______ OnLoginFailed : {0}", text);
    QVLuaManager::CloseCommonWaiting();
}

void PlatformSDKListener::OnSwitchUser(std::string) {
    PlatformSDK::GetIns()->Logout();
}

void PlatformSDKListener::OnLogout(std::string) {
    ZRRoot::Instance()->Logout();
}

void PlatformSDKListener::OnExitGame(std::string) {
    ZRRoot::ExitGame();
}

void PlatformSDKListener::OnPayOK(std::string text) {
    UIMessageBox::Instance()->Show("充值回调", text);
}

}  // namespace ZR
