// The first step of every run: bring the persistent folder's copy of the packaged data up to this build.

#include <utility>
#include <vector>

#include "assets/asset_manager.h"
#include "assets/resource_utils.h"
#include "boot/data/game_consts.h"
#include "boot/data/package_manager.h"
#include "boot/update/patcher/client_dlc.h"
#include "boot/update/patcher/game_patcher.h"
#include "boot/update/patcher/request_utils.h"
#include "boot/update/updater/debug_select_server.h"
#include "boot/update/updater/game_updater.h"
#include "core/log/qv_log.h"
#include "core/settings/static_config.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/io/folder.h"
#include "engine/io/path.h"
#include "engine/scene/scene_object.h"

namespace ZR::Framework {
namespace {

namespace File = engine::File;
namespace Folder = engine::Folder;
namespace Path = engine::Path;
using QVClient::QVLog;
using Error = GameUpdater::UpdateError;

// Recorded on entry to OnExtractFiles, so it also appears in a run that found nothing to copy; the
// step below follows on entry to OnDecompressDataPak.
constexpr int32_t kStepExtracted = 200012;
constexpr int32_t kStepDecompressed = 200013;

std::string Persistent(std::string_view name) {
    return Path::Join(engine::DataFolders::Persistent(), name);
}

// Catches its own errors, so one file that cannot be deleted does not keep the callers from going
// on to the next.
void DeleteLogged(const std::string& path) {
    try {
        if (!File::Exists(path)) return;
        File::Delete(path);
        QVLog::Info("Delete old file: {0}", path);
    } catch (const std::exception& error) {
        QVLog::Error("Delete file error: {0}", error.what());
    }
}

/// Every file below the folder; the folders stay.
void DeleteAllFilesIn(const std::string& folder) {
    std::vector<std::string> files;
    try {
        if (!Folder::Exists(folder)) return;
        // The listing is complete before the first deletion, so no file disappears while the
        // folder is being walked.
        files = Folder::Files(folder, "*", Folder::Depth::All);
    } catch (const std::exception& error) {
        QVLog::Error("GetFiles dirs error: {0}", error.what());
        return;
    }
    for (const std::string& file : files) DeleteLogged(file);
}

// Serves the log only; a folder that cannot be listed does not hold up the run.
void LogFilesOf(const std::string& folder, Folder::Depth depth) {
    try {
        if (!Folder::Exists(folder)) return;
        for (const std::string& file : Folder::Files(folder, "*", depth)) QVLog::Info("file: {0}", file);
    } catch (const std::exception& error) {
        QVLog::Error("GetFiles dirs error: {0}", error.what());
    }
}

Ref<GamePatcher::BuildInfo> OutpackBuildInfo() {
    return GamePatcher::LoadJsonConfig<GamePatcher::BuildInfo>(GameConsts::buildInfoName, false);
}

}  // namespace

// Compares the build time saved in the persistent folder with the packaged one. With none saved
// everything is extracted; with an equal one the run goes straight to OnExtractFiles; with a
// different one, say "A" saved and "B" packaged, the old files are cleared first and then
// extracted anew.
void GameUpdater::DecompressDataPak() {
    SetCurStage(UpdateStage::ExtractingData);
    if (!IsNetworkValid()) return SetError("Network invalid.", Error::NetworkInvalid);

    const auto inpack = GamePatcher::LoadJsonConfig<GamePatcher::BuildInfo>(GameConsts::buildInfoName, true);
    if (!inpack) return SetError("Load inpack BuildInfo failed.", Error::LoadInpackBuildInfoFailed);
    GamePatcher::OnLoadBuildInfo(inpack, OutpackBuildInfo());
    // Decides which extra files ExtractTextResources and StartCopies handle, so it has to be set
    // before either of them runs.
    _isTestingClient = DebugSelectServer::IsTestingClient(GamePatcher::serverName);

    // A missing file reads as an empty string and takes the path of a new installation, which
    // clears nothing.
    const std::string saved =
        GamePatcher::LoadTextFromFile(Persistent(GameConsts::buildTimeName), true, false).value_or("");
    if (saved.empty()) {
        QVLog::Info("needExtract, newly installed.");
    } else if (saved == inpack->BuildTime) {
        QVLog::Info("needExtract, savedBuildTime: {0}", saved);
        return OnExtractFiles();
    } else {
        QVLog::Info("needClearFiles, savedBuildTime: {0}", saved);
        ClearExtractedFiles();
    }

    // The error has already been raised inside the call, so there is only the run to stop.
    if (!ExtractTextResources()) return;
    // Held back in a member until the last copy is done; OnCopyFinished then writes it as the new
    // saved build time.
    _packagedBuildTime = inpack->BuildTime;
    ReloadAfterExtraction();
    StartCopies();
}

// The saved build time is not among the deleted files. If the run is cut short after this, the
// next one still finds the old time, sees that it differs and clears again.
void GameUpdater::ClearExtractedFiles() {
    DeleteLogged(GamePatcher::clientVersionSavePath());
    DeleteLogged(ClientDLC::clientDLCSavePath());
    for (const std::string_view name :
         {GameConsts::entryBundleListName, GameConsts::buildInfoName, GameConsts::staticConfigName,
          GameConsts::serverConfigName, GameConsts::supportLang}) {
        DeleteLogged(Persistent(name));
    }
    DeleteAllFilesIn(AssetManager::datPath());
    DeleteAllFilesIn(Persistent("patch"));
    LogFilesOf(engine::DataFolders::Persistent(), Folder::Depth::Top);
    LogFilesOf(AssetManager::datPath(), Folder::Depth::All);
}

bool GameUpdater::ExtractTextResources() {
    // Every client gets the DLC record; a testing client also gets its own persistent copies of
    // three configuration files.
    std::vector<std::pair<std::string_view, std::string>> targets = {
        {GameConsts::clientDLCName, ClientDLC::clientDLCSavePath()}};
    if (_isTestingClient) {
        for (const std::string_view name :
             {GameConsts::entryBundleListName, GameConsts::buildInfoName, GameConsts::staticConfigName}) {
            targets.emplace_back(name, Persistent(name));
        }
    }
    try {
        for (const auto& [name, target] : targets) {
            // Packaged text is looked up without its extension, so "a.json" is asked for as "a". A
            // resource that is not packaged is skipped without an error and its target is not
            // written.
            const std::optional<std::string> text = engine::DataFolders::PackagedText(Path::Stem(name));
            if (text) File::Write(target, *text);
        }
        return true;
    } catch (const std::exception& error) {
        SetError("Extract resources file failed.", Error::ExtractFileFailed);
        QVLog::Error("Extract resources file error: {0}", error.what());
        return false;
    }
}

// The settings, texts and build info may have been read from files that were deleted or rewritten
// since, so they are loaded again, and the testing flag is worked out again from the result.
void GameUpdater::ReloadAfterExtraction() {
    StaticConfig::InitStaticConfig();
    LoadUpdaterStrings();
    const auto inpack = GamePatcher::LoadJsonConfig<GamePatcher::BuildInfo>(GameConsts::buildInfoName, true);
    if (inpack) GamePatcher::OnLoadBuildInfo(inpack, OutpackBuildInfo());
    _isTestingClient = DebugSelectServer::IsTestingClient(GamePatcher::serverName);
}

// Starts one request for each file and returns; the callbacks count down in OnCopyFinished, and
// the last one carries the run on. The version file is in the list for every client, so the list
// is never empty.
void GameUpdater::StartCopies() {
    std::vector<std::pair<std::string, std::string>> copies = {
        {std::string(GameConsts::clientVersionName), GamePatcher::clientVersionSavePath()}};
    if (_isTestingClient)
        copies.emplace_back(std::string(GameConsts::serverConfigName), Persistent(GameConsts::serverConfigName));
    for (const std::string& pack : PackageManager::pakList) {
        const std::string relative = PackageManager::GetPakPath(pack);
        // The two parts are joined as they are, with no separator put between them.
        copies.emplace_back(relative, PackageManager::GetPakLoadPath() + relative);
    }

    // Each start and each failure raises the number. If run 1 fails, the member becomes 2, and the
    // callbacks still to come from run 1 compare 1 with 2 and do nothing.
    const int32_t run = ++_copyRun;
    _outstandingCopies = 0;
    for (const auto& [name, target] : copies) {
        ++_outstandingCopies;
        RequestUtils::Instance()->StartTesselWebGet(
            ResourceUtils::GetInnerFileWWWUrl(name), 0, true,
            [self = Weak(Ref<GameUpdater>(this)), run, target](const std::optional<std::string>&,
                                                               const std::optional<Bytes>& bytes, int32_t size,
                                                               const std::optional<std::string>& errorStr) {
                // The request holds a weak reference, so a pending copy does not keep the updater
                // alive; Lock gives null once it is gone.
                const Ref<GameUpdater> updater = self.Lock();
                // A copy of a run that has ended since reports to nobody.
                if (updater && updater->_copyRun == run) updater->OnCopyFinished(target, bytes, size, errorStr);
            });
    }
}

void GameUpdater::OnCopyFinished(const std::string& target, const std::optional<Bytes>& bytes, int32_t size,
                                 const std::optional<std::string>& errorStr) {
    // A copy that fails, to read or to write, ends the run: the data would be incomplete.
    std::optional<std::string> failure = errorStr;
    if (!failure) {
        // An answer without an error but also without data counts as done: nothing is written, and
        // the countdown goes on.
        if (bytes && size > 0) {
            if (!GamePatcher::SaveBytesToFile(target, *bytes, size)) failure = Format("Save file failed: {0}", target);
        } else {
            QVLog::Info("onExtractFile empty file: {0}", target);
        }
    }
    // A testing client goes on despite a failed copy, which is counted as finished like the
    // others.
    if (failure && !_isTestingClient) {
        ++_copyRun;
        return SetError(*failure, Error::ExtractFileFailed);
    }
    // With three copies the counter goes 2, 1, 0, and only the third callback passes this line.
    if (--_outstandingCopies > 0) return;
    // Written last, because a matching build time makes later starts skip the extraction; a run
    // that stops earlier must not leave one.
    GamePatcher::SaveTextToFile(Persistent(GameConsts::buildTimeName), _packagedBuildTime);
    OnExtractFiles();
}

// Both paths meet here, with or without copying. The client version comes from the persistent
// folder, and it stays empty if no version was saved.
void GameUpdater::OnExtractFiles() {
    RecordStep(kStepExtracted);
    _clientVersion = GamePatcher::LoadTextFromFile(GamePatcher::clientVersionSavePath(), true).value_or("");
    if (!_clientVersion.empty()) UpdateVersionText(_clientVersion, std::nullopt);
    if (_isTestingClient) {
        const Ref<DebugSelectServer> picker = GetSceneObject()->GetOrAddComponent<DebugSelectServer>();
        if (picker) {
            // The run pauses here, and the picker holds the updater it needs to continue it. If
            // the component cannot be added, a testing client goes on like any other.
            picker->Init(Ref<GameUpdater>(this));
            return;
        }
        QVLog::Error("Add DebugSelectServer failed.");
    }
    OnDecompressDataPak();
}

void GameUpdater::OnDecompressDataPak() {
    RecordStep(kStepDecompressed);
    // Without NEED_UPDATE the server info and patch steps are left out, and the run goes directly
    // to preloading.
    if (StaticConfig::NEED_UPDATE) return LoadServerInfo();
    PreloadResources();
}

}  // namespace ZR::Framework
