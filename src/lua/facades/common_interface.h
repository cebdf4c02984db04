// General services for the scripts: quitting and logging out, versions, texts by string id, static configuration,
// native table roots, payment, screenshots, the screen resolution and the Lua patch from the web server. Each forwards
// to the service that owns it and passes its answer on.
//
//   local Common = QVClient.LuaInterface.CommonInterface
//   Common.LoadLuaPatch("fix_mail", function(code) if code ~= 0 then Debug.Log("no patch " .. code) end end)

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "binding/lua_value.h"
#include "core/runtime/prelude.h"

namespace QVClient::LuaInterface {

class CommonInterface {
public:
    CommonInterface() = delete;

    /// False only for an engine object that is alive: true for nil, for an object that has been destroyed (which a
    /// script may still hold) and for any other value.
    static bool IsNull(binding::LuaValue o);
    static void LogOut();
    /// Has the store deliver what was paid for but not delivered.
    static void AutoPurchased();
    static void ExitGame();
    /// The game data's major and minor version, joined by a point.
    static std::string GetGameVersion();
    static std::string GetTableString(int32_t id);
    static std::string GetLocalString(int32_t key);
    /// The root of the loaded game data of that name, for the native table module, as an opaque handle that Lua
    /// cannot look into; one with the address 0 when there is no such root. See `Table::LuaConfData::FindRoot`.
    static binding::LuaValue GetLuaConfTablePtr(std::string_view name);
    /// None when the key is absent.
    static std::optional<std::string> GetStaticConfig(std::string_view key);
    /// `cb` gets 0 once the patch ran, -1 when the request failed, -2 for an empty answer, -3 when the answer does not
    /// decode, is not signed with the package's key or fails to run, -4 when the request cannot start.
    static void LoadLuaPatch(std::string_view name, Delegate<void(int32_t)> cb);
    static int32_t GetMaxOperationType();
    /// The client version that the updater recorded.
    static std::string GetLocalVersion();
    static std::string GetBuildVersion();
    /// `productName` and `productDesc` are string ids. The outcome comes back later from the store.
    static void Pay(int32_t productID, int32_t buyNum, int32_t price, int32_t productName, int32_t productDesc,
                    std::string_view payLoad);
    /// Through the UI camera.
    static void DoScreenShot(std::string_view name);
    /// Through the screenshot camera.
    static void DoScreenShotSolo(std::string_view name);
    /// Out of full screen the window takes that size too, as far as the display holds it.
    static void SetResolution(int32_t width, int32_t height, bool fullScreen);
    /// The largest resolution that the screen offers; 1920 x 1080 when it offers none.
    static void GetResolution(int32_t& w, int32_t& h);
    static void ShowMobPolicy();
    /// Does nothing on this platform.
    static void HideiOSHomeButton(bool hideButton);
};

}  // namespace QVClient::LuaInterface
