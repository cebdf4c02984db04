/*
 * Passes script calls on to the platform SDK, the patcher, the tables, the UI manager and the
 * screen, converting arguments and results where the two sides differ. Numeric ids become texts,
 * string views become owned strings, and a native pointer becomes a Lua value.
 */
#include "lua/facades/common_interface.h"

#include "binding/lua_error.h"
#include "boot/update/patcher/game_patcher.h"
#include "boot/update/updater/ui_auto_updating.h"
#include "core/app/zr_root.h"
#include "core/settings/static_config.h"
#include "engine/object/strings.h"
#include "engine/os/screen.h"
#include "engine/os/window.h"
#include "net/login/platform/platform_sdk.h"
#include "tables/lua_conf_data.h"
#include "tables/string_local.h"
#include "tables/table_string.h"
#include "tables/zr_table.h"
#include "ui/qv_ui_manager.h"

namespace QVClient::LuaInterface {

namespace {

constexpr int32_t kMaxOperationType = 2;
constexpr int32_t kDefaultWidth = 1920;
constexpr int32_t kDefaultHeight = 1080;

}  // namespace

// Gives true in three ways: for nil, for a conversion that yields a null reference, and for a
// conversion that throws. A number such as 5 takes the third way; the error is swallowed here, so
// the calling script gets an answer and not an error.
bool CommonInterface::IsNull(binding::LuaValue o) {
    if (o.IsNil()) return true;
    try {
        return o.As<Ref<engine::Object>>() == nullptr;
    } catch (const binding::LuaError&) {
        // A destroyed object that a script still holds does not convert, and neither does a value of another kind.
        return true;
    }
}

void CommonInterface::LogOut() {
    ZR::PlatformSDK::GetIns()->Logout();
}

void CommonInterface::AutoPurchased() {
    ZR::PlatformSDK::GetIns()->AutoPurchased();
}

void CommonInterface::ExitGame() {
    ZR::ZRRoot::Instance()->OnExitGameOK();
}

std::string CommonInterface::GetGameVersion() {
    return std::string(engine::Strings::Trim(ZRTable::Instance()->GetGameVersion()));
}

std::string CommonInterface::GetTableString(int32_t id) {
    return TableString::Get(id);
}

std::string CommonInterface::GetLocalString(int32_t key) {
    return StringLocal::GetString(key);
}

binding::LuaValue CommonInterface::GetLuaConfTablePtr(std::string_view name) {
    // Light userdata carries just the address: Lua neither owns nor frees what it points to.
    return binding::LuaValue::LightUserdata(Table::LuaConfData::GetLuaConfTablePtr(name));
}

std::optional<std::string> CommonInterface::GetStaticConfig(std::string_view key) {
    return ZR::StaticConfig::GetStaticConfig(key);
}

void CommonInterface::LoadLuaPatch(std::string_view name, Delegate<void(int32_t)> cb) {
    // The name is copied because a view lasts only as long as the text behind it, while the
    // callback may run later.
    ZR::Framework::GamePatcher::LoadLuaPatch(std::string(name), std::move(cb));
}

int32_t CommonInterface::GetMaxOperationType() {
    return kMaxOperationType;
}

std::string CommonInterface::GetLocalVersion() {
    return ZR::UIAutoUpdating::GetLocalVersion();
}

std::string CommonInterface::GetBuildVersion() {
    return ZR::Framework::GamePatcher::buildVer;
}

// The store receives finished texts: the product number in decimal, so 1001 becomes "1001", and a
// title and description looked up here from their string ids. Amount and price pass through
// unchanged.
void CommonInterface::Pay(int32_t productID, int32_t buyNum, int32_t price, int32_t productName, int32_t productDesc,
                          std::string_view payLoad) {
    const std::string product = Format("{0}", productID);
    const std::string title = StringLocal::GetString(productName);
    const std::string description = StringLocal::GetString(productDesc);
    ZR::PlatformSDK::GetIns()->Pay(product, buyNum, price, title, description, std::string(payLoad));
}

void CommonInterface::DoScreenShot(std::string_view name) {
    QVUIManager::Ins()->SnapShotCurrentUI(std::string(name));
}

void CommonInterface::DoScreenShotSolo(std::string_view name) {
    QVUIManager::Ins()->SnapShotSolo(std::string(name));
}

void CommonInterface::SetResolution(int32_t width, int32_t height, bool fullScreen) {
    engine::Screen::SetResolution(width, height, fullScreen);
    // A script that asks for a window asks for one of that size, not only for a picture of it.
    if (!fullScreen) engine::Window::Resize(width, height);
}

void CommonInterface::GetResolution(int32_t& w, int32_t& h) {
    // Takes the last entry, so the answer is the largest only while the list runs in ascending
    // order: 1280 x 720 followed by 1920 x 1080 gives 1920 and 1080. The empty checks must stay,
    // as back() on an empty vector is undefined.
    const std::vector<engine::Resolution> offered = engine::Screen::Resolutions();
    w = offered.empty() ? kDefaultWidth : offered.back().width;
    h = offered.empty() ? kDefaultHeight : offered.back().height;
}

void CommonInterface::ShowMobPolicy() {
    ZR::PlatformSDK::GetIns()->ShowMobPolicy();
}

void CommonInterface::HideiOSHomeButton(bool) {}

}  // namespace QVClient::LuaInterface
