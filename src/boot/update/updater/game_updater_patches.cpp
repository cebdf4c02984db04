// The third step of a run: the patch list, the player's consent, and the download of what each group needs.

#include <algorithm>
#include <set>
#include <vector>

#include "boot/data/package_manager.h"
#include "boot/update/download/file_downloader.h"
#include "boot/update/download/game_downloader.h"
#include "boot/update/patcher/client_dlc.h"
#include "boot/update/patcher/game_patcher.h"
#include "boot/update/updater/game_updater.h"
#include "core/log/qv_log.h"
#include "engine/codec/json.h"
#include "engine/fields/json_fields.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/io/folder.h"
#include "engine/io/path.h"
#include "engine/os/application.h"
#include "engine/scene/scene_object.h"

namespace ZR::Framework {
namespace {

namespace File = engine::File;
namespace Folder = engine::Folder;
namespace Path = engine::Path;
using QVClient::QVLog;
using Error = GameUpdater::UpdateError;

constexpr int32_t kStepPatchList = 200016;
constexpr int32_t kStepReadingList = 200017;
constexpr int32_t kStepPatchesDone = 200018;
// Handed to the downloader in bytes: 10 * 1024 * 1024 is 10485760.
constexpr int64_t kPatchListSpace = 10 * 1024 * 1024;
// A float, so that the division in PatchConfirm keeps its fraction: 1572864 bytes become 1.5.
constexpr float kBytesPerMegabyte = 1024 * 1024;
// Both ends belong to the range. Only groups from 11 to 99 have the size of their full pack
// weighed against that of their patches.
constexpr int32_t kFirstPackGroup = 11;
constexpr int32_t kLastPackGroup = 99;

// The same folder that ClearExtractedFiles empties when the build time has changed.
std::string PatchFolder() {
    return Path::Join(engine::DataFolders::Persistent(), "patch");
}

/// Appends what the group needs: its full pack or its patches, whichever is smaller (the patches on a tie); the full
/// pack where none is installed or the server wants it again. Answers their size.
int64_t ChooseDownloadsOf(int32_t group, const std::optional<std::set<int32_t>>& toReset,
                          const Ref<List<Ref<GamePatcher::PatchFileInfo>>>& list) {
    // An empty version is the sign that the group has no installed pack.
    const bool installed = !ClientDLC::GetDLCVersion(group, true).empty();
    // These two groups skip the size comparison: the full pack when nothing is installed, patches
    // otherwise.
    if (group == static_cast<int32_t>(GamePatcher::DLCGroup::NONE) ||
        group == static_cast<int32_t>(GamePatcher::DLCGroup::BASIC)) {
        return GamePatcher::FillPatchedFileList(list, group, !installed);
    }
    // A group outside the range gets patches only, even when it has no installed version.
    if (group < kFirstPackGroup || group > kLastPackGroup) return GamePatcher::FillPatchedFileList(list, group, false);
    if (!installed || (toReset && toReset->contains(group))) return GamePatcher::FillPatchedFileList(list, group, true);

    // Separate lists let both sizes be measured without adding anything to the caller's list
    // before the choice is made.
    const auto patches = MakeList<Ref<GamePatcher::PatchFileInfo>>();
    const auto fullPack = MakeList<Ref<GamePatcher::PatchFileInfo>>();
    const int64_t patchesSize = GamePatcher::FillPatchedFileList(patches, group, false);
    // Also deletes what older full packs left behind, whichever is chosen.
    const int64_t fullSize = GamePatcher::FillPatchedFileList(fullPack, group, true);
    // With patches of 80 and a full pack of 50 the full pack is taken; at 50 against 50 the test
    // fails and the patches are taken.
    if (fullSize < patchesSize) {
        list->insert(list->end(), fullPack->begin(), fullPack->end());
        return fullSize;
    }
    // Asked for again instead of copied from the first answer, because the full-pack call in
    // between may have deleted files.
    return GamePatcher::FillPatchedFileList(list, group, false);
}

}  // namespace

// Fetches the list for the version that the server named. The result arrives in
// OnPatchListDownloadFinish, which hands the saved file to LoadFromLocalPatchList.
void GameUpdater::LoadPatchList() {
    RecordStep(kStepPatchList);
    SetCurStage(UpdateStage::LoadingPatchList);
    const std::string folder = PatchFolder();
    try {
        if (!Folder::Exists(folder)) Folder::Create(folder);
    } catch (const std::exception& error) {
        // Not fatal at this point: the run goes on to the download, whose own result decides.
        QVLog::Error("CreateDirectory failed: {0} error: {1}", folder, error.what());
    }
    // Version 1.2.3 gives patchlist1.2.3.json. The server's text becomes part of a path here,
    // which is why CheckVersionIsAName has to come first.
    const std::string fileName = Format("patchlist{0}.json", GamePatcher::newVersion);
    const std::string savePath = Format("{0}/{1}", folder, fileName);

    // The restart count in the name keeps the node of this run apart from one left by an earlier
    // run.
    const Ref<SceneObject> node = SceneObject::Create(Format("PatchListDownloader{0}", _restartCount));
    if (!node) return SetError("Create PatchListDownloader failed.", Error::CreateSceneNodeFailed);
    const Ref<FileDownloader> downloader = node->AddComponent<FileDownloader>();
    if (!downloader) return SetError("AddComponent GameDownloader failed.", Error::AddGameDownloaderFailed);
    // Both callbacks are set before the start, since the download may end inside StartDownload and
    // would otherwise have nobody to report to.
    downloader->SetonDownloadProgress(Bind(this, &GameUpdater::OnPatchListDownloadProgress));
    downloader->SetonDownloadFinish(Bind(this, &GameUpdater::OnPatchListDownloadFinish));
    downloader->StartDownload(fileName, _patchListMd5, savePath, "", kPatchListSpace);
    // The download may have ended, and its node gone, inside the call.
    if (node) node->SetActive(true);
}

void GameUpdater::OnPatchListDownloadProgress(const std::string&, float progressValue) {
    SetProgress(progressValue);
}

void GameUpdater::OnPatchListDownloadFinish(const std::string&, const std::optional<std::string>& savePath,
                                            const std::string& errorStr, int64_t needSize, int64_t freeSize) {
    // An ordinary start gets no error line: the line names the error only when there is one.
    if (errorStr.empty()) {
        QVLog::Info("OnPatchListDownloadFinish: {0}", savePath.value_or(""));
        LoadFromLocalPatchList(savePath.value_or(""));
        return;
    }
    QVLog::Info("OnPatchListDownloadFinish error: {0}", errorStr);
    // The sizes are noted before the error is raised, so they are already in place when SetError
    // runs.
    NoteOutOfDiskSpace(needSize, freeSize);
    SetError(errorStr, Error::LoadPatchListError);
}

// Answers false only when reading the file throws. A file that does not exist still answers true,
// and the missing bytes are reported by OnLoadPatchList as an empty list.
bool GameUpdater::LoadFromLocalPatchList(std::string_view savePath) {
    std::optional<Bytes> bytes;
    try {
        if (File::Exists(savePath)) bytes = File::Read(savePath);
    } catch (const std::exception& error) {
        SetError(Format("LoadFromLocalPatchList failed: {0} error: {1}", savePath, error.what()),
                 Error::LoadPatchListFailed);
        return false;
    }
    try {
        const std::string_view name = Path::Name(savePath);
        // Keeps only the list just loaded: with patchlist1.2.json in use, a patchlist1.1.json
        // beside it goes. A failure here is only logged, because the bytes have already been read.
        for (const std::string& file : Folder::Files(Path::Parent(savePath))) {
            if (Path::Name(file) != name) File::Delete(file);
        }
    } catch (const std::exception& error) {
        QVLog::Error("LoadFromLocalPatchList error: {0}", error.what());
    }
    OnLoadPatchList(savePath, bytes, bytes ? static_cast<int64_t>(bytes->size()) : 0);
    return true;
}

// Turns the bytes into the shared patch list, checks it against the client's version and goes on
// to choose the downloads. Each failure ends the run with its own error code.
void GameUpdater::OnLoadPatchList(std::string_view savePath, const std::optional<Bytes>& bytes, int64_t size) {
    if (!bytes || bytes->empty() || size <= 0) return SetError("patchList bytes is empty.", Error::PatchListEmpty);
    RecordStep(kStepReadingList);
    // Has to be loaded before ChooseDownloads, which asks this record which groups are installed
    // and at what version.
    ClientDLC::LoadClientDLCDict(ClientDLC::clientDLCSavePath());

    // Cleared first, so that a list from an earlier run cannot pass for this one: after the try
    // block, null is what marks a failure.
    GamePatcher::patchList = nullptr;
    try {
        // A first byte of '{' means plain JSON; anything else is treated as compressed. Reading
        // the first byte relies on the check for empty bytes above.
        const std::optional<std::string> text = bytes->front() == uint8_t{'{'}
                                                    ? std::optional(std::string(engine::AsText(*bytes)))
                                                    : GamePatcher::DecompressBytesToString(bytes);
        if (!text) throw engine::Error("the list does not decompress");
        GamePatcher::patchList =
            engine::FromJson<GamePatcher::PatchListInfo>(engine::Json::Parse(*text), {.tolerant = true});
    } catch (const std::exception& error) {
        QVLog::Error("deserialize patchlist error: {0}", error.what());
    }
    if (!GamePatcher::patchList) {
        try {
            // A list that cannot be read is removed, so that it is not left lying in the patch
            // folder under the name of a good one.
            File::Delete(savePath);
        } catch (const std::exception& error) {
            QVLog::Error("OnLoadPatchList delete error: {0} error: {1}", savePath, error.what());
        }
        return SetError("load patch list failed.", Error::LoadPatchListFailed);
    }

    const std::string listVersion = GamePatcher::patchList->version;
    UpdateVersionText(_clientVersion, listVersion);
    if (!_skipVersionCheck) {
        try {
            // Only the major versions have to agree, so 2 against 3 is an error while a difference
            // further down is what patches are for. A client without a saved version is not
            // checked.
            if (!_clientVersion.empty() &&
                GamePatcher::GetMajorVer(_clientVersion) != GamePatcher::GetMajorVer(listVersion)) {
                return SetError(Format("client version mismatch. clientVersion: {0}, patchVersion: {1}", _clientVersion,
                                       listVersion),
                                Error::VersionError);
            }
        } catch (const std::exception& error) {
            // A version that cannot be read gets a different code from one that was read and does
            // not match.
            return SetError(Format("check version error: {0}", error.what()), Error::CheckVersionError);
        }
    }
    ChooseDownloads();
}

// Gathers the groups in order: pack groups with a known pack, then BASIC and NONE, then installed
// groups not yet listed. One shared list and one total are built from them, and the player is
// asked only if there is something to fetch.
void GameUpdater::ChooseDownloads() {
    std::vector<int32_t> groups;
    for (int32_t group = kFirstPackGroup; group <= kLastPackGroup; ++group) {
        if (!PackageManager::GetPakNameByDLCGroup(group).empty()) groups.push_back(group);
    }
    groups.push_back(static_cast<int32_t>(GamePatcher::DLCGroup::BASIC));
    groups.push_back(static_cast<int32_t>(GamePatcher::DLCGroup::NONE));
    if (const auto installed = ClientDLC::GetClientDLCDict()) {
        for (const auto& [group, info] : *installed) {
            // A group listed twice would put its files in the list twice and count their size
            // twice.
            if (std::find(groups.begin(), groups.end(), group) == groups.end()) groups.push_back(group);
        }
    }

    const auto list = MakeList<Ref<GamePatcher::PatchFileInfo>>();
    int64_t total = 0;
    for (const int32_t group : groups) total += ChooseDownloadsOf(group, _dlcGroupsToReset, list);
    // With nothing to fetch the run takes the normal successful ending, so the list's version is
    // still saved and no question is shown.
    if (total < 1) return OnPatchDownloadFinish("", 0, 0);

    // StartDownloadPatches and OnPatchDownloadFinish find this node by the same name, so the three
    // formats must stay alike.
    const Ref<SceneObject> node = SceneObject::Create(Format("PatchDownloader{0}", _restartCount));
    if (!node) return SetError("Create SceneNode failed.", Error::CreateSceneNodeFailed);
    const Ref<GameDownloader> downloader = node->AddComponent<GameDownloader>();
    if (!downloader) return SetError("AddComponent GameDownloader failed.", Error::AddGameDownloaderFailed);
    downloader->SetonDownloadProgress(Bind(this, &GameUpdater::OnPatchDownloadProgress));
    downloader->SetonDownloadFinish(Bind(this, &GameUpdater::OnPatchDownloadFinish));
    const int64_t missing = downloader->PrepareDownloadDLC(std::vector(list->begin(), list->end()), total);
    // A failed space check has reported already, and destroyed the node.
    if (node) node->SetActive(true);
    // Anything above zero is space that is lacking, and then the player is not asked.
    if (missing <= 0) PatchConfirm(total);
}

void GameUpdater::PatchConfirm(int64_t patchSize) {
    SetCurStage(UpdateStage::PatchConfirming);
    std::string message;
    try {
        // Without loaded texts the message is the bare size: 3145728 bytes show as "3.0MB". If
        // formatting throws, the question still appears, with an empty message.
        message = Format(_strings ? _strings->CONFIRM_UPDATE : "{0}",
                         Calculatedsize(static_cast<float>(patchSize) / kBytesPerMegabyte));
    } catch (const std::exception& error) {
        QVLog::Error("CONFIRM_UPDATE error: {0}", error.what());
    }
    ShowConfirm(std::move(message));
}

// Continues what ChooseDownloads prepared. No reference is kept in between, so the node and its
// downloader are looked up again, and either may be gone by now. The stage is set first because
// OnPatchDownloadProgress ignores reports in any other stage.
void GameUpdater::StartDownloadPatches() {
    SetCurStage(UpdateStage::LoadingPatchedFiles);
    const Ref<SceneObject> node = SceneObject::Find(Format("PatchDownloader{0}", _restartCount));
    if (!node) return SetError("missing download object.", Error::MissingDownloadObject);
    const Ref<GameDownloader> downloader = node->GetComponent<GameDownloader>();
    if (!downloader) return SetError("missing downloader.", Error::MissingGameDownloader);
    downloader->StartDownloadDLC();
}

void GameUpdater::OnPatchDownloadProgress(int32_t, int32_t downloadCount, int32_t totalCount, float downloadMB,
                                          float totalMB, float curProgress, float downloadSpeed, int32_t,
                                          float curUnzipProgress) {
    // The downloader reports from its set-up on; until the player agrees, and after a failure, the stage's own line
    // and bar stay.
    if (_curStage != UpdateStage::LoadingPatchedFiles) return;
    // At 3 of 3 files the downloading is over, and the bar changes to the progress of the
    // unpacking.
    if (downloadCount >= totalCount) {
        SetProgress(curUnzipProgress);
        if (_strings) SetTips(_strings->STATUS_UNZIPPING_PATCHES);
        return;
    }
    // Set before the texts are checked, so the bar moves even when no texts are loaded.
    SetProgress(curProgress);
    if (!_strings) return;
    try {
        SetTips(Format(_strings->STATUS_UPDATING, downloadCount, totalCount, Calculatedsize(downloadMB),
                       Calculatedsize(totalMB), Calculatedsize(downloadSpeed)));
    } catch (const std::exception& error) {
        QVLog::Error("STATUS_UPDATING error: {0}", error.what());
    }
}

// Called by the downloader, and directly by ChooseDownloads when there is nothing to fetch. An
// empty error text means success.
void GameUpdater::OnPatchDownloadFinish(const std::string& errorStr, int64_t needSize, int64_t freeSize) {
    RecordStep(kStepPatchesDone);
    if (errorStr.empty()) {
        QVLog::Info("OnPatchDownloadFinish: the data folder is up to date");
        // The version is saved only on success. A failed download leaves the old one in place, so
        // the next run starts from the version that was really reached.
        if (GamePatcher::patchList && !GamePatcher::patchList->version.empty())
            GamePatcher::SaveTextToFile(GamePatcher::clientVersionSavePath(), GamePatcher::patchList->version);
        return PreloadResources();
    }
    QVLog::Info("OnPatchDownloadFinish error: {0}", errorStr);
    NoteOutOfDiskSpace(needSize, freeSize);
    const Ref<SceneObject> node = SceneObject::Find(Format("PatchDownloader{0}", _restartCount));
    const Ref<GameDownloader> downloader = node ? node->GetComponent<GameDownloader>() : nullptr;
    // Needs the downloader itself, because the error text alone does not tell this case apart; if
    // the node is gone, the plain error below is raised.
    if (downloader && downloader->UpdateDoesNotOpen()) {
        // Set before SetError, so that the flag already holds when the error is raised.
        _dataMismatch = true;
        return SetError(Format("{0}. The update's pack patch is the patch list's own, and this program's pack key does "
                               "not open it: the installed game does not match its update",
                               errorStr),
                        Error::PatchDownloadError);
    }
    SetError(errorStr, Error::PatchDownloadError);
}

// Takes megabytes. 1.5 gives "1.5MB", 0.5 gives "512.0KB", and 0 is raised to the smallest value
// shown, "1.0KB".
std::string GameUpdater::Calculatedsize(float number) {
    constexpr float kKilobytesPerMegabyte = 1024;
    if (number < 1) return Format("{0:F1}KB", std::max(number * kKilobytesPerMegabyte, 1.0f));
    return Format("{0:F1}MB", number);
}

}  // namespace ZR::Framework
