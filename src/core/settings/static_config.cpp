/*
 * Loads the start-up configuration as a map of texts and copies it into static fields that the
 * rest of the program reads directly. `InitStaticConfig` loads a base map and an outer one, sets
 * the forced switches and hands over to `MergeStaticConfig`, which overlays the outer values and
 * always ends in `OnLoadStaticConfig`. That last step refreshes the flags and the JSON text, so a
 * later merge updates everything the same way. A reset hook puts the fields back to their initial
 * values.
 */
#include "core/settings/static_config.h"

#include "assets/qv_asset_mgr.h"
#include "boot/data/data_hooks.h"
#include "boot/data/game_consts.h"
#include "boot/update/patcher/game_patcher.h"
#include "core/log/qv_log.h"
#include "engine/codec/json.h"
#include "engine/object/reset.h"

namespace ZR {

using Framework::GameConsts, Framework::GamePatcher;

Ref<StaticConfig::Values> StaticConfig::staticConfigDict;
std::optional<std::string> StaticConfig::mergedStaticConfig;
bool StaticConfig::RUN_VIA_BUNDLES, StaticConfig::NEED_UPDATE, StaticConfig::LOAD_FROM_PAK;
std::string StaticConfig::LOAD_FROM_PATH, StaticConfig::LOCALIZATION;
bool StaticConfig::DEVELOP_MODE, StaticConfig::WARMUP_SHADER, StaticConfig::RESET_I18N, StaticConfig::ZR_USE_LOG,
    StaticConfig::ZR_LOG_FILE, StaticConfig::LOG_ENTRY, StaticConfig::PAY_SANDBOX, StaticConfig::STEAM_DISABLED,
    StaticConfig::DISABLE_URLVER, StaticConfig::UseDisplayRes;
// These defaults are repeated in `RestoreInitialValues`; change both together, or a reset will
// give other values than a fresh start.
bool StaticConfig::isAsyncLoad = true, StaticConfig::isDynamicLoadUIAtlas = true,
     StaticConfig::isReleaseInactiveWhenDestroyUICore = true;
int32_t StaticConfig::maxParallelBundleCreatingCount = 1, StaticConfig::maxParallelObjectLoadingCount = 1;
float StaticConfig::motionSoundReleaseDelay, StaticConfig::textureReleaseDelay, StaticConfig::materialReleaseDelay,
    StaticConfig::iconReleaseDelay, StaticConfig::dragMovement;

namespace {

using Config = StaticConfig;

// The assignment is the point here, and the variable only makes it run during static
// initialisation. The lambda reads `LOAD_FROM_PAK` when it is called, so it sees later changes.
[[maybe_unused]] const auto packsAskUs = Framework::DataHooks::loadFromPak = [] { return Config::LOAD_FROM_PAK; };

// Read after the info switch has been set, which the scripts hear of at once.
const std::pair<std::string_view, bool*> kLaterFlags[] = {
    {"WARMUP_SHADER", &Config::WARMUP_SHADER},   {"ZR_USE_LOG", &Config::ZR_USE_LOG},
    {"ZR_LOG_FILE", &Config::ZR_LOG_FILE},       {"LOG_ENTRY", &Config::LOG_ENTRY},
    {"PAY_SANDBOX", &Config::PAY_SANDBOX},       {"STEAM_DISABLED", &Config::STEAM_DISABLED},
    {"DISABLE_URLVER", &Config::DISABLE_URLVER}, {"USE_DISPLAY_RES", &Config::UseDisplayRes},
    {"RESET_I18N", &Config::RESET_I18N},
};

void RestoreInitialValues() {
    Config::staticConfigDict = nullptr;
    Config::mergedStaticConfig.reset();
    Config::DEVELOP_MODE = false;
    // Goes through the same table as the loading, so a flag added there is reset too.
    // `DEVELOP_MODE` is not in the table and needs its own line.
    for (auto [key, flag] : kLaterFlags) *flag = false;
    Config::RUN_VIA_BUNDLES = Config::NEED_UPDATE = Config::LOAD_FROM_PAK = false;
    Config::LOAD_FROM_PATH = Config::LOCALIZATION = "";
    Config::isAsyncLoad = Config::isDynamicLoadUIAtlas = Config::isReleaseInactiveWhenDestroyUICore = true;
    Config::maxParallelBundleCreatingCount = Config::maxParallelObjectLoadingCount = 1;
    Config::motionSoundReleaseDelay = Config::textureReleaseDelay = Config::materialReleaseDelay = 0;
    Config::iconReleaseDelay = Config::dragMovement = 0;
}

const engine::ResetHook restore{engine::ResetStage::Game, &RestoreInitialValues};

}  // namespace

void StaticConfig::InitStaticConfig() {
    staticConfigDict = GamePatcher::LoadJsonConfig<Values>(GameConsts::staticConfigName, true);
    const Ref<Values> outer = GamePatcher::LoadJsonConfig<Values>(GameConsts::staticConfigName, false);
    // `OnLoadStaticConfig` reads no key for these three, so the merge below cannot undo them.
    RUN_VIA_BUNDLES = NEED_UPDATE = LOAD_FROM_PAK = true;
    // Cleared before the merge because an absent key leaves its flag alone; a "1" in the
    // configuration still turns them on.
    UseDisplayRes = PAY_SANDBOX = false;
    LOAD_FROM_PATH.clear();
    MergeStaticConfig(outer);
}

void StaticConfig::MergeStaticConfig(Ref<Values> outerStaticConfigDict) {
    if (!staticConfigDict) {
        staticConfigDict = outerStaticConfigDict;
    } else if (outerStaticConfigDict) {
        for (const auto& [key, value] : *outerStaticConfigDict) {
            // The outer value wins key by key: a base "LOG_ENTRY" of "0" with an outer "1" ends as
            // "1", and keys found only in the base stay.
            if (key != "notice") (*staticConfigDict)[key] = value;
        }
    }
    OnLoadStaticConfig();
}

void StaticConfig::OnLoadStaticConfig() {
    ReadBoolValue(staticConfigDict, "DEVELOP_MODE", DEVELOP_MODE);
    // An absent key compares unequal to "1" and so turns info logging off, whereas an absent flag
    // key changes nothing.
    QVClient::QVLog::SetENABLE_INFO(GetStaticConfig("ENABLE_GAMELOGGER") == "1");
    for (auto [key, flag] : kLaterFlags) ReadBoolValue(staticConfigDict, key, *flag);
    LOCALIZATION = QVClient::QVAssetMgr::Ins()->I18N_TAG;

    // Starting from an empty object gives valid JSON even when no configuration was loaded.
    engine::Json merged = engine::Json::Object();
    if (staticConfigDict) {
        for (const auto& [key, value] : *staticConfigDict) merged.Set(key, value);
    }
    mergedStaticConfig = merged.ToIndentedString();
}

void StaticConfig::ClearStaticConfigDict() {
    mergedStaticConfig.reset();
}

std::optional<std::string> StaticConfig::GetStaticConfig(std::string_view key) {
    if (std::string value; ReadStringValue(staticConfigDict, key, value)) return value;
    return std::nullopt;
}

bool StaticConfig::ReadBoolValue(Ref<Values> jsonCfgs, std::string_view name, bool& value) {
    std::string text;
    if (!ReadStringValue(jsonCfgs, name, text)) return false;
    // Any other text, "true" included, turns the flag off. The result of the method says that the
    // key was found, not that the flag is on.
    value = text == "1";
    return true;
}

bool StaticConfig::ReadStringValue(Ref<Values> jsonCfgs, std::string_view name, std::string& value) {
    // The null test must come first; it lets callers pass a configuration that was never loaded.
    if (!jsonCfgs || !jsonCfgs->contains(name)) return false;
    value = jsonCfgs->at(name);
    return true;
}

}  // namespace ZR
