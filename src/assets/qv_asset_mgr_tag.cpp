// Which language is shown.

#include "assets/qv_asset_mgr.h"
#include "boot/data/game_consts.h"
#include "boot/update/patcher/game_patcher.h"
#include "core/log/qv_log.h"
#include "core/settings/static_config.h"
#include "engine/io/preferences.h"
#include "net/login/platform/platform_sdk.h"
#include "tables/string_local.h"

namespace QVClient {

using ZR::Framework::GameConsts, ZR::Framework::GamePatcher;

namespace {

// `InitI18nTag` reads this key and `SetI18nTag` writes it. With another key, languages that
// players have already stored would no longer be found.
constexpr std::string_view kLanguagePreference = "Brindlemoor_Lang";

// The variable exists so that the hook is assigned during static initialization. The manager is
// looked up inside the lambda, thus only when a text asks. The base language is reported as an
// empty tag.
[[maybe_unused]] const auto textsAskUs = LuaInterface::StringLocal::Hooks::translationTag = [] {
    const Ref<QVAssetMgr> assets = QVAssetMgr::Ins();
    return assets->IfI18nTag() ? assets->I18N_TAG : std::string();
};

}  // namespace

bool QVAssetMgr::IfI18nTag() const {
    return I18N_TAG != kBaseLanguage;
}

// A stored tag wins and ends the method at once. Otherwise the SDK name is loaded before
// `DefaultTag` asks the platform for its language.
void QVAssetMgr::InitI18nTag() {
    I18N_TAG = engine::Preferences::GetString(kLanguagePreference);
    if (!I18N_TAG.empty()) return;
    QVLog::Info("InitLangSettingFromSteam : {0}", I18N_TAG);
    InitNonSteamVersionSDKName();
    I18N_TAG = DefaultTag();
}

// Changes the tag in memory only. The stored preference stays, and `InitI18nTag` would read it
// again.
void QVAssetMgr::TryResetI18NTag() {
    QVLog::Info("TryResetI18NTag : {0}", ZR::StaticConfig::RESET_I18N);
    if (ZR::StaticConfig::RESET_I18N) I18N_TAG = DefaultTag();
}

void QVAssetMgr::SetI18nTag(std::string langTag) {
    // Must come before the move below, which leaves `langTag` without a dependable value.
    engine::Preferences::SetString(kLanguagePreference, langTag);
    I18N_TAG = std::move(langTag);
}

std::string QVAssetMgr::DefaultTag() {
    return ZR::PlatformSDK::GetIns()->GetLanguage();
}

// If the build info can't be loaded, `sdkName` keeps its former value and the start goes on.
void QVAssetMgr::InitNonSteamVersionSDKName() {
    if (const auto build = GamePatcher::LoadJsonConfig<GamePatcher::BuildInfo>(GameConsts::buildInfoName, true)) {
        GamePatcher::sdkName = build->SdkName;
    } else {
        QVLog::Error("InitNonSteamVersionSDKName Failed!! InpackInfo is Null");
    }
}

}  // namespace QVClient
