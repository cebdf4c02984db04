// Purchases in the desktop store: starting one, giving it up and checking an order, all at the web server.

#include <algorithm>

#include "boot/update/patcher/game_patcher.h"
#include "boot/update/patcher/request_utils.h"
#include "core/log/qv_log.h"
#include "engine/codec/json.h"
#include "engine/object/strings.h"
#include "lua/facades/ui_interface.h"
#include "lua/qv_lua_manager.h"
#include "net/login/platform/platform_sdk.h"
#include "net/login/qv_game_account_mgr.h"
#include "net/login/string_table_utils.h"
#include "net/login/zr_net_client.h"
#include "tables/table_string.h"

namespace ZR {

using Framework::GamePatcher;
using Framework::RequestUtils;
using QVClient::QVLog;
using QVClient::StringTableUtils;
using QVClient::LuaInterface::UIInterface;

namespace {

constexpr int32_t kVerifyTitle = 174;
constexpr int32_t kVerifyFailed = 1900;
constexpr int32_t kVerifyReplyRead = 500001;

void Post(std::string_view path, ZRNetClient::OnPost onPost, const std::vector<std::string>& form) {
    RequestUtils::Instance()->StartTesselWebPost(GamePatcher::webServerUrlWithVersion() + std::string(path), 0, false,
                                                 std::move(onPost), form);
}

std::string AccountUID() {
    return QVClient::QVGameAccountMgr::Ins()->UID();
}

void ShowVerdict(const std::string& text) {
    UIInterface::ShowMessageBox(TableString::Get(kVerifyTitle), text, nullptr, "");
}

/// The store's verdict on the order, when the reply is an object that gives one.
void ShowVerifyReply(std::string_view text) {
    // A reply of "null" is no object, and so says nothing.
    if (engine::Strings::Trim(text) == "null") return;
    const auto members = engine::Json::ParseFlat(text);
    ZRNetClient::Instance()->DeviceRecord(kVerifyReplyRead);
    const auto result =
        std::find_if(members.rbegin(), members.rend(), [](const auto& member) { return member.first == "result"; });
    if (result == members.rend()) return;
    const int32_t code = engine::Strings::ToInt32(result->second);
    const int32_t id = StringTableUtils::SteamErrorCodeTranslator(code);
    QVLog::Info("ZRNetClient::SteamPaymentVerify code={0} transCode={1}", code, id);
    ShowVerdict(id != 0 ? TableString::Get(id) : Format(TableString::Get(kVerifyFailed), code));
}

std::string BytesText(const std::optional<Bytes>& bytes) {
    return bytes ? Format("byte[{0}]", bytes->size()) : "";
}

}  // namespace

void ZRNetClient::SteamPayment(std::string steamID, std::string productID, int32_t count, int32_t price,
                               std::string desc, std::string language, OnPost onPost) {
    Post("/paysteam", std::move(onPost),
         {"language", std::move(language), "uid", AccountUID(), "serverId", GamePatcher::serverId(), "steamid",
          std::move(steamID), "itemcount", std::to_string(count), "itemid", std::move(productID), "amount",
          std::to_string(price), "description", std::move(desc)});
}

void ZRNetClient::SteamPaymentCanceled(OnPost onPost) {
    Post("/giveuppaysteam", std::move(onPost), {"uid", AccountUID()});
}

void ZRNetClient::SteamPaymentVerify(std::string steamID, std::string orderId, OnPost onPost) {
    Post("/Checkpaysteam", std::move(onPost),
         {"uid", AccountUID(), "steamid", std::move(steamID), "orderId", std::move(orderId), "serverId",
          GamePatcher::serverId()});
}

void ZRNetClient::SteamPaymentVerify(std::string orderID) {
    if (!steamPaymentVerifyHandler) steamPaymentVerifyHandler = Bind(Ref(this), &ZRNetClient::OnSteamPaymentVerify);
    SteamPaymentVerify(PlatformSDK::GetIns()->GetSdkUserId(), std::move(orderID), steamPaymentVerifyHandler);
}

void ZRNetClient::OnSteamPaymentVerify(const std::optional<std::string>& text, const std::optional<Bytes>& bytes,
                                       int32_t size, const std::optional<std::string>& errorStr) {
    // Whatever the answer, the waiting indicator has to close at the end.
    try {
        if (errorStr && !errorStr->empty()) {
            ShowVerdict(Format(TableString::Get(kVerifyFailed), *errorStr));
        } else {
            ShowVerifyReply(text.value_or(""));
        }
    } catch (const std::exception& exception) {
        QVLog::Error("ZRNetClient::SteamPaymentVerify Error: {0}", exception.what());
    }
    QVLog::Info("ZRNetClient::SteamPaymentVerify text={0} bytes={1} {2} {3}", text, BytesText(bytes), size, errorStr);
    QVClient::QVLuaManager::CloseCommonWaiting();
}

}  // namespace ZR
