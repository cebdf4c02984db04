/*
 * Holds the static facts about server, build and patch list that the updater works with, and
 * derives addresses, version numbers and bundle paths from them. OnLoadBuildInfo fills the first
 * fields from the build records; the derived values are computed on demand and kept until they are
 * reset or refreshed. Bundle paths default to the package, and the two refresh methods point them
 * at downloaded files. Version helpers log malformed input and answer zero or none.
 */
#include "boot/update/patcher/game_patcher.h"

#include "assets/bundles/bundle_assets.h"
#include "boot/data/game_consts.h"
#include "boot/data/package_manager.h"
#include "boot/update/updater/debug_select_server.h"
#include "core/log/qv_log.h"
#include "core/settings/static_config.h"
#include "engine/io/data_folders.h"
#include "engine/io/folder.h"
#include "engine/io/path.h"
#include "engine/object/reset.h"
#include "engine/object/strings.h"
#include "engine/os/application.h"

namespace ZR::Framework {

std::string GamePatcher::serverName;
std::string GamePatcher::webServerUrl;
std::string GamePatcher::sdkName;
std::string GamePatcher::buildVer;
std::string GamePatcher::newAppDownloadPage;
std::string GamePatcher::newVersion;
std::string GamePatcher::resourceUrl;
std::string GamePatcher::resourceUrlBak;
std::string GamePatcher::serverHost;
int32_t GamePatcher::serverPort = 0;
std::string GamePatcher::noticeText;
std::string GamePatcher::serverState;
std::string GamePatcher::serverTag;
int32_t GamePatcher::serverGroup = 0;
Ref<GamePatcher::PatchListInfo> GamePatcher::patchList;

namespace {

namespace DataFolders = engine::DataFolders;
namespace Strings = engine::Strings;
using QVClient::QVLog;

// Caches only: each value can be worked out again from the fields above or from the disk.
struct Derived {
    std::optional<std::string> webServerUrlWithVersion;
    std::optional<std::string> serverId;
    engine::HashMap<std::string, std::string> bundlePaths;
};

engine::Resettable<Derived> derived{engine::ResetStage::Game};

void ClearFields() {
    using P = GamePatcher;
    // The plain statics are not `Resettable`, so each of them has to be named in this function; a
    // new field left out would keep its value across a reset.
    for (std::string* text :
         {&P::serverName, &P::webServerUrl, &P::sdkName, &P::buildVer, &P::newAppDownloadPage, &P::newVersion,
          &P::resourceUrl, &P::resourceUrlBak, &P::serverHost, &P::noticeText, &P::serverState, &P::serverTag}) {
        text->clear();
    }
    P::serverPort = P::serverGroup = 0;
    P::patchList = nullptr;
}

const engine::ResetHook clearFields{engine::ResetStage::Game, &ClearFields};

std::string WithoutClosingSlashes(const std::string& url) {
    // For an empty text or one of slashes only, the search gives npos, and npos + 1 wraps to 0, so
    // the result is empty.
    return url.substr(0, url.find_last_not_of('/') + 1);
}

/// Exactly three, or none.
std::vector<std::string> VersionParts(std::string_view version) {
    constexpr size_t kCount = 3;
    std::vector<std::string> parts = Strings::Split(version, ".");
    if (parts.size() < kCount) QVLog::Error("Invalid version: {0}", version);
    parts.resize(parts.size() < kCount ? 0 : kCount);
    return parts;
}

}  // namespace

void GamePatcher::OnLoadBuildInfo(Ref<BuildInfo> inpackBuildInfo, Ref<BuildInfo> outpackBuildInfo) {
    try {
        serverName = inpackBuildInfo->ServerName;
        if (!inpackBuildInfo->WebServer) throw engine::Error("the build record names no web server");
        webServerUrl = WithoutClosingSlashes(*inpackBuildInfo->WebServer);
        sdkName = inpackBuildInfo->SdkName;
        buildVer = inpackBuildInfo->BuildVer;

        // The record outside the package counts only on a device that has the skip_maintain file;
        // its server name and web server replace the packaged ones only when they are not empty.
        if (outpackBuildInfo && CanSkipMaintain()) {
            const std::string webServer = outpackBuildInfo->WebServer.value_or("");
            if (!outpackBuildInfo->ServerName.empty()) serverName = outpackBuildInfo->ServerName;
            if (!webServer.empty()) webServerUrl = WithoutClosingSlashes(webServer);
            sdkName = outpackBuildInfo->SdkName;
        }
        // The versioned address was built from the old `webServerUrl`, so it is dropped and built
        // again at the next call.
        SetwebServerUrlWithVersion(std::nullopt);
    } catch (const std::exception& error) {
        QVLog::Error("OnLoadBuildInfo. error: {0}", error.what());
    }
}

std::string GamePatcher::webServerUrlWithVersion() {
    std::optional<std::string>& cached = derived->webServerUrlWithVersion;
    // While no web server is known nothing is cached, so a later call tries again. For version
    // 1.4.0 the address gains "/r/1.4.0".
    if (!cached && !webServerUrl.empty()) {
        const std::string version = engine::Application::Version();
        cached =
            version.empty() || StaticConfig::DISABLE_URLVER ? webServerUrl : Format("{0}/r/{1}", webServerUrl, version);
    }
    return cached.value_or("");
}

void GamePatcher::SetwebServerUrlWithVersion(std::optional<std::string> value) {
    derived->webServerUrlWithVersion = std::move(value);
}

std::string GamePatcher::serverId() {
    // Asked before any server is known, it must not settle on the empty id for the whole run.
    if (!derived->serverId && !serverName.empty())
        derived->serverId = DebugSelectServer::GetServerIdFromName(serverName);
    return derived->serverId.value_or("");
}

std::string GamePatcher::clientVersionSavePath() {
    return engine::Path::Join(DataFolders::Persistent(), GameConsts::clientVersionName);
}

std::string GamePatcher::platformDir() {
    return "android";
}

bool GamePatcher::CanSkipMaintain() {
    try {
        // Only the file's presence counts, not its content; a check that throws counts as absent.
        return engine::File::Exists(DataFolders::Persistent() + "/skip_maintain.txt");
    } catch (const std::exception& error) {
        QVLog::Error("CanSkipMaintain error: {0}", error.what());
        return false;
    }
}

int32_t GamePatcher::GetMajorVer(std::string_view version) {
    try {
        // All three parts are needed even though one is used: "2.1.0" gives 2, but "2" alone gives
        // 0.
        const auto parts = VersionParts(Strings::Trim(version));
        return parts.empty() ? 0 : Strings::ToInt32(parts[0]);
    } catch (const engine::FormatError& error) {
        QVLog::Error("Convert version error: {0}", error.what());
        return 0;
    }
}

int64_t GamePatcher::GetPatchVersionInt64(std::string_view version) {
    constexpr int kBitsPerPart = 24;
    try {
        int64_t packed = 0;
        // Gives one number that compares like the version: "1.2.3" becomes 1 << 48 | 2 << 24 | 3,
        // which is 281475010265091. The order holds only while the second and third parts stay
        // below 16777216; a larger one would run into the part before it. "0.0.0" gives 0, the
        // same as an unreadable version.
        for (const std::string& part : VersionParts(version)) packed = packed << kBitsPerPart | Strings::ToInt64(part);
        return packed;
    } catch (const engine::FormatError& error) {
        QVLog::Error("GetPatchVersionInt error: {0}", error.what());
        return 0;
    }
}

std::optional<std::string> GamePatcher::GetPatchVersion(std::string_view version) {
    const auto parts = VersionParts(version);
    // The parts are not checked to be numbers, only counted.
    if (parts.empty()) return {};
    return Strings::Join(parts, ".");
}

std::string GamePatcher::GetABLoadPath(std::string_view abName) {
    auto& paths = derived->bundlePaths;
    if (const auto known = paths.find(abName); known != paths.end()) return known->second;
    // The packaged path is remembered without a look at the disk, so a bundle downloaded later is
    // found only after a refresh method has replaced this entry.
    return paths[std::string(abName)] = Format("{0}/{1}", DataFolders::PackagedRaw(), abName);
}

void GamePatcher::RefreshEntryABLoadPath() {
    try {
        const std::string downloads = PackageManager::GetPakLoadPath();
        for (const auto& [name, info] : *BundleAssets::GetBundleList()) {
            // Only adds or replaces entries; a bundle whose download is gone keeps its old path
            // until RefreshAllPatchedABLoadPath clears the map. The name is appended directly, so
            // the folder path has to end in a separator.
            if (engine::File::Exists(downloads + name)) derived->bundlePaths[name] = downloads + name;
        }
    } catch (const std::exception& error) {
        QVLog::Error("RefreshEntryABLoadPath error: {0}", error.what());
    }
}

void GamePatcher::RefreshAllPatchedABLoadPath() {
    // Cleared before anything can fail, so without a download folder every bundle falls back to
    // its packaged path.
    derived->bundlePaths.clear();
    try {
        const std::string downloads = PackageManager::GetPakLoadPath();
        if (!engine::Folder::Exists(downloads)) return;
        for (const std::string& path : engine::Folder::Files(downloads, "*.dat", engine::Folder::Depth::All)) {
            // The key is the path below the download folder, subfolders included: with "/d/" as
            // that folder, "/d/ui/a.dat" is filed under "ui/a.dat".
            derived->bundlePaths[path.substr(downloads.size())] = path;
        }
    } catch (const std::exception& error) {
        QVLog::Error("RefreshAllPatchedABLoadPath error: {0}", error.what());
    }
}

}  // namespace ZR::Framework
