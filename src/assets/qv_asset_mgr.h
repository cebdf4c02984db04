// The game's front to the asset layer, and the owner of the language tag.

#pragma once

#include <string>
#include <string_view>

#include "core/runtime/singleton.h"

namespace QVClient {

class QVAssetMgr : public QVSingleton<QVAssetMgr> {
public:
    void Init() override;
    void UnInit() override;

    // The language tag (qv_asset_mgr_tag.cpp).

    /// Its assets and texts need no variants.
    static constexpr std::string_view kBaseLanguage = "zh_CN";

    std::string I18N_TAG{kBaseLanguage};

    /// Whether lookups try a variant for `I18N_TAG` first.
    SCRIPT_PROPERTY bool IfI18nTag() const;
    /// Takes the stored tag, or else the default, which it does not store.
    void InitI18nTag();
    /// Goes back to the default for this run, if the configuration says so.
    void TryResetI18NTag();
    /// Stores it too. The caller reloads texts, screens and fonts.
    void SetI18nTag(std::string langTag);
    SCRIPT_METHOD std::string DefaultTag();
    /// Publishes the build's SDK name before the updater does, since the default tag depends on it.
    void InitNonSteamVersionSDKName();
};

}  // namespace QVClient
