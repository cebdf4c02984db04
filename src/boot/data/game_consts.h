// The file names, suffixes and small sets of names that the updater, the packs and the loaders share.

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ZR::Framework {

class GameConsts {
public:
    GameConsts() = delete;

    static constexpr std::string_view staticConfigName = "StaticConfig.json";
    static constexpr std::string_view updaterStringsName = "UpdaterStrings";
    static constexpr std::string_view serverConfigName = "serverConfig.json";
    static constexpr std::string_view inputConfigName = "InputConfig.json";

    static constexpr std::string_view pakFileExt = ".pak";
    static constexpr std::string_view pakPatchPostfix = "_patch";
    static constexpr std::string_view pakPatchPostfixWithExt = "_patch.pak";
    static constexpr std::string_view pakMergePostfix = "_merge";
    /// The build's setting BRINDLEMOOR_PACK_KEY.
    static const std::string_view pakKey;

    static constexpr std::string_view buildInfoName = "BuildInfo.json";
    static constexpr std::string_view buildTimeName = "BuildTime.txt";
    static constexpr std::string_view clientDLCName = "ClientDLC.json";
    static constexpr std::string_view clientVersionName = "ClientVersion.txt";
    static constexpr std::string_view bundleListName = "BundleList.json";
    static constexpr std::string_view entryBundleListName = "EntryBundleList.json";

    // Files of the pack "Config".
    static constexpr std::string_view atlasSpritesName = "AtlasSprites.json";
    static constexpr std::string_view safeAreaOffset = "SafeAreaOffset.json";
    static constexpr std::string_view battleResInfoList = "BattleGoCache.json";
    static constexpr std::string_view battleFixedSkillGroupList = "BattleFixedSkillGroupList.json";
    static constexpr std::string_view disableRecoonect_ErrCode = "DisableReconnect_ErrorCode.json";
    static constexpr std::string_view fontFallback = "FontFallBackConfig.json";
    static constexpr std::string_view supportLang = "SupportLang.json";

    static constexpr std::string_view sdkNameORVO = "ORVO";
    static constexpr std::string_view sdkNameORVOOfficial = "ORVOOfficial";
    static constexpr std::string_view sdkNameORVOOverSea = "ORVOOverSea";
    static constexpr std::string_view sdkNameDAKTU = "DAKTU";

    /// The bundles that are loaded at the start and kept for the whole run.
    static const std::vector<std::string> persistentBundles;
    /// The assets that may be missing without an error.
    static const std::vector<std::string> CustomAssetTag;
};

}  // namespace ZR::Framework
