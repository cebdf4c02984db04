// The start-up switches. They come from the packaged "StaticConfig.json", with the copy in the data folder and later
// the server's info merged over it.

#pragma once

#include <optional>
#include <string>

#include "core/runtime/prelude.h"
#include "engine/object/map.h"

namespace ZR {

/// A flag is on when its value is the text "1". A key that is absent leaves its flag as it was.
class StaticConfig {
public:
    StaticConfig() = delete;

    using Values = engine::Map<std::string, std::string>;

    /// Reads both files afresh, and sets the forced switches.
    static void InitStaticConfig();
    /// Its "notice" is left out, unless there is no configuration yet.
    static void MergeStaticConfig(Ref<Values> outerStaticConfigDict);
    /// Sets the fields from the configuration.
    static void OnLoadStaticConfig();
    /// Drops `mergedStaticConfig`; the values stay.
    static void ClearStaticConfigDict();

    static std::optional<std::string> GetStaticConfig(std::string_view key);
    // These answer whether the key is there, and leave `value` alone if it is not.
    static bool ReadBoolValue(Ref<Values> jsonCfgs, std::string_view name, bool& value);
    static bool ReadStringValue(Ref<Values> jsonCfgs, std::string_view name, std::string& value);

    static Ref<Values> staticConfigDict;
    /// The configuration as indented JSON.
    static std::optional<std::string> mergedStaticConfig;

    // Forced by every load, whatever the files say.
    static bool RUN_VIA_BUNDLES;
    static bool NEED_UPDATE;
    static bool LOAD_FROM_PAK;
    static std::string LOAD_FROM_PATH;
    /// The language tag at the last load.
    static std::string LOCALIZATION;

    // Read from the keys of the same names.
    static bool DEVELOP_MODE;
    static bool WARMUP_SHADER;
    static bool RESET_I18N;
    static bool ZR_USE_LOG;
    static bool ZR_LOG_FILE;
    static bool LOG_ENTRY;
    static bool PAY_SANDBOX;
    static bool STEAM_DISABLED;
    static bool DISABLE_URLVER;
    /// From "USE_DISPLAY_RES".
    static bool UseDisplayRes;

    // Only scripts change these.
    static bool isAsyncLoad;
    static bool isDynamicLoadUIAtlas;
    static bool isReleaseInactiveWhenDestroyUICore;
    static int32_t maxParallelBundleCreatingCount;
    static int32_t maxParallelObjectLoadingCount;
    static float motionSoundReleaseDelay;
    static float textureReleaseDelay;
    static float materialReleaseDelay;
    static float iconReleaseDelay;
    static float dragMovement;
};

}  // namespace ZR
