/*
 * Downloads a list of patch zips one after another on the main thread, while a worker thread
 * unpacks the finished ones in the order they were queued. `PrepareDownloadDLC` checks the disk
 * space and starts the worker, and `StartDownloadDLC` then sends the first request. From there
 * `OnUpdate` polls the request, moves on or retries, reports progress, and ends the run once the
 * download and the worker have both finished. The two threads exchange zips, progress and results
 * through an `UnzipState`, guarded by `unzipPatchedFilesLocker`.
 */
#include "boot/update/download/game_downloader.h"

#include <algorithm>
#include <numeric>
#include <set>

#include "assets/asset_manager.h"
#include "boot/data/game_consts.h"
#include "boot/data/package_manager.h"
#include "boot/update/download/fast_unzip.h"
#include "boot/update/download/game_download_handler.h"
#include "boot/update/download/game_download_writer.h"
#include "boot/update/patcher/client_dlc.h"
#include "core/log/game_logger.h"
#include "engine/http/http_request.h"
#include "engine/io/file.h"
#include "engine/io/path.h"
#include "engine/object/reset.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"

namespace ZR::Framework {

namespace {

namespace File = engine::File;

constexpr int64_t kBlock = 4096;
constexpr int64_t kSpareBytes = 1024 * 1024;
constexpr double kBytesPerMB = 1024 * 1024;
constexpr int32_t kLastRetry = 2;
constexpr float kSampleSeconds = 1.0f;
constexpr float kShortestSample = 0.001f;
constexpr float kNodeLingerSeconds = 2;

// Unpack results.
constexpr int32_t kUnzipped = 0;
constexpr int32_t kUnzipBroken = -1;
// The content is unpacked and recorded and just the zip remains, so `RunWorker` does not count
// this as a failure of the group.
constexpr int32_t kZipNotDeleted = -100;
constexpr int32_t kUnzipStopped = -101;

/// A worker thread, which is told to stop and joined when it goes.
struct Worker {
    Worker(std::shared_ptr<GameDownloader::UnzipState> state, std::thread thread)
        : state(std::move(state)), thread(std::move(thread)) {}
    Worker(Worker&&) noexcept = default;
    Worker& operator=(Worker&&) noexcept = default;
    ~Worker() {
        // A moved-from `Worker` has no thread and no state left, so there is nothing to stop.
        if (!thread.joinable()) return;
        {
            std::lock_guard lock(GameDownloader::unzipPatchedFilesLocker);
            state->_isDestroyed = true;
            state->changed.notify_all();
        }
        // The lock is released before the join: the worker needs it to see the stop flag and to
        // mark its own end, so joining under it would hang both threads.
        thread.join();
    }

    std::shared_ptr<GameDownloader::UnzipState> state;
    std::thread thread;
};

/// Every worker that has not been joined yet; quitting joins them all. Only the main thread touches the list.
engine::Resettable<std::vector<Worker>> workers{engine::ResetStage::Devices};

/// Joins the workers that have ended, so that their threads do not pile up over restarts.
void JoinEndedWorkers() {
    std::vector<Worker>& list = *workers;
    for (size_t i = 0; i < list.size();) {
        bool ended = false;
        {
            std::lock_guard lock(GameDownloader::unzipPatchedFilesLocker);
            // The worker sets this flag as its last step, so the join below waits just for the
            // thread to return.
            ended = list[i].state->_isUnzipFinish;
        }
        if (!ended) {
            ++i;
            continue;
        }
        // Joined before the erase, which moves the next worker onto this element; assigning over a
        // thread that is still joinable would end the program.
        if (list[i].thread.joinable()) list[i].thread.join();
        // The next worker slides into place `i`, so the index is not advanced.
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

bool IsPackGroup(int32_t dlcGroup) {
    return dlcGroup >= static_cast<int32_t>(GamePatcher::DLCGroup::PAK_BEGIN) && dlcGroup <= 99;
}

std::string LastSegment(std::string_view name) {
    // Either kind of slash counts: "a/b.zip" gives "b.zip", and a name without a slash is kept
    // whole.
    const size_t slash = name.find_last_of("/\\");
    return std::string(slash == name.npos ? name : name.substr(slash + 1));
}

/// Unpacks one zip, merges its pack patch and records it; answers the result.
int32_t Unpack(const GameDownloader::UnzipThreadParam& item, GameDownloader::UnzipState& state) {
    // An empty name marks a group without a pack, for which both the leftover check and the merge
    // are skipped.
    const std::string packName = IsPackGroup(item.dlcGroup) ? PackageManager::GetPakNameByDLCGroup(item.dlcGroup) : "";
    if (item.isFullPack && !packName.empty()) {
        // A pack patch left from before belongs to the old pack: merged over the new one it would bring old data back.
        const std::string leftover = Format(
            "{0}/{1}", item.destDir, PackageManager::GetPakPath(packName + std::string(GameConsts::pakPatchPostfix)));
        try {
            if (File::Delete(leftover)) GameLogger::Log("Removed an old pack patch: " + leftover);
        } catch (const std::exception& error) {
            GameLogger::Error(Format("Delete file error: {0} {1}", leftover, error.what()));
            // Gives up before anything is unpacked, so the new pack does not end up beside the old
            // patch.
            return kUnzipBroken;
        }
    }

    bool broken = false;
    const FastUnzip::ProgressDelegate progress = [&state](int64_t current, int64_t total, FastUnzip::EntryEvent&) {
        std::lock_guard lock(GameDownloader::unzipPatchedFilesLocker);
        // A total of 0 counts as complete; otherwise 30 of 120 gives 0.25. The lock is needed
        // because `OnUpdate` reads the value on the main thread.
        state._curUnzipProgress = total > 0 ? static_cast<float>(current) / static_cast<float>(total) : 1.0f;
    };
    const FastUnzip::ProcessFileDelegate processFile = [&state, &broken](FastUnzip*, FastUnzip::EntryEvent& e) {
        std::lock_guard lock(GameDownloader::unzipPatchedFilesLocker);
        // This hook is how a stop reaches a zip that is already being unpacked; between zips,
        // `RunWorker` checks the same flag itself.
        if (!state._isDestroyed) return;
        e.continueRunning = false;
        broken = true;
        GameLogger::Error("onProcessFile quit.");
    };
    FastUnzip unzip;
    int32_t result =
        unzip.UnzipPatchedFiles(item.zipPath, item.destDir, item.dlcGroup, item.isFullPack, progress, processFile);
    // The stop replaces whatever the unzipper answered, so an interrupted zip is neither merged
    // nor recorded.
    if (broken) result = kUnzipStopped;
    if (result != kUnzipped) return result;

    // The version is recorded only once the pack is whole, so that a failed merge is tried again by a later start.
    if (!packName.empty() && !PackageManager::TryMergePak(item.dlcGroup, item.destDir)) {
        GameLogger::Error(
            Format("Merging the pack patch of group {0} failed; {1} is kept.", item.dlcGroup, item.zipPath));
        // Tells a patch that cannot be opened at all from other merge failures. The flag reaches
        // the main thread through `UpdateDoesNotOpen`; the result is `kUnzipBroken` either way.
        if (!PackageManager::PakPatchOpens(item.dlcGroup, item.destDir)) {
            GameLogger::Error(
                Format("The pack patch of group {0} is the patch list's own, and this program's pack key "
                       "does not open it: the installed game does not match its update",
                       item.dlcGroup));
            std::lock_guard lock(GameDownloader::unzipPatchedFilesLocker);
            state.updateDoesNotOpen = true;
        }
        return kUnzipBroken;
    }
    // A full pack records its version under both values of the third argument, a patch under false
    // alone.
    if (item.isFullPack) {
        ClientDLC::SetClientDLCInfo(item.dlcGroup, item.version, false, false);
        ClientDLC::SetClientDLCInfo(item.dlcGroup, item.version, true, true);
    } else {
        ClientDLC::SetClientDLCInfo(item.dlcGroup, item.version, false, true);
    }
    try {
        // Deleted last, so a zip whose unpacking or merge failed stays on disk. A later run finds
        // it in `WebRequest` by size and MD5 and queues it again without a download.
        File::Delete(item.zipPath);
    } catch (const std::exception& error) {
        GameLogger::Error(Format("Delete file error: {0} {1}", item.zipPath, error.what()));
        return kZipNotDeleted;
    }
    return kUnzipped;
}

// Takes one zip at a time from the queue until it is told to stop, or until the download is
// finished and the queue is empty.
void RunWorker(GameDownloader::UnzipState& state) {
    // After a failure the group's later patches would build on what is missing, so they wait for a later start.
    std::set<int32_t> failedGroups;
    for (;;) {
        GameDownloader::UnzipThreadParam item;
        {
            std::unique_lock lock(GameDownloader::unzipPatchedFilesLocker);
            state._curUnzipProgress = 0;
            // The condition is tested before sleeping and after each wake, so a notification sent
            // before the wait began is not lost and a spurious wake does no harm.
            state.changed.wait(
                lock, [&] { return state._isDestroyed || !state._unzipQueue.empty() || state._isDownloadFinish; });
            // Checked before the queue, so a stop takes effect even while zips are waiting.
            if (state._isDestroyed) {
                // Stopped with nothing queued (a prompt closed, a download that was never confirmed), nothing is
                // lost; only zips left unpacked make the stop a fault.
                if (state._unzipQueue.empty()) {
                    GameLogger::Log("UnzipPatchedFilesThread quit.");
                } else {
                    GameLogger::Error(Format("UnzipPatchedFilesThread quit. {0} downloaded zips were left unpacked.",
                                             static_cast<int32_t>(state._unzipQueue.size())));
                }
                break;
            }
            // With no stop asked for, an empty queue can only mean that the download has finished.
            // Zips queued before that were taken first, so none is left over.
            if (state._unzipQueue.empty()) break;
            // The item is moved out and the lock dropped at the end of this block, so the main
            // thread can queue zips and read progress during a long unpack.
            item = std::move(state._unzipQueue.front());
            state._unzipQueue.pop_front();
            state._curUnzipProgress = 0;
            state._curUnzipCount = item.curDownloadCount;
        }
        if (failedGroups.contains(item.dlcGroup)) {
            GameLogger::Error(
                Format("Skipped unzipping {0}: an earlier zip of group {1} failed.", item.zipPath, item.dlcGroup));
            // No result is stored for a skipped zip; the failure that put its group in the set is
            // already recorded.
            continue;
        }
        const int32_t result = Unpack(item, state);
        if (result != kUnzipped && result != kZipNotDeleted) failedGroups.insert(item.dlcGroup);
        std::lock_guard lock(GameDownloader::unzipPatchedFilesLocker);
        state._curUnzipResult = result;
        // The first failure is kept apart because `_curUnzipResult` is overwritten by the next zip
        // and cleared by `OnUpdate` once logged.
        if (result != kUnzipped && result != kZipNotDeleted && state.firstUnzipFailure == 0) {
            state.firstUnzipFailure = result;
        }
    }
}

}  // namespace

// One lock serves all the `UnzipState` objects. Being static, it does not go with a component
// whose worker is still running.
std::mutex GameDownloader::unzipPatchedFilesLocker;

GameDownloader::GameDownloader() = default;

void GameDownloader::OnCreate() {
    GetSceneObject()->MakePersistent();
}

int64_t GameDownloader::PrepareDownloadDLC(std::vector<Ref<GamePatcher::PatchFileInfo>> patchedFileList,
                                           int64_t totalSize) {
    // The finish callback and `DestroyNow` below may drop the other references to this object;
    // this one keeps it alive until the return.
    const Ref<GameDownloader> keep(this);
    int64_t unzipped = 0;
    for (const Ref<GamePatcher::PatchFileInfo>& file : patchedFileList) {
        // Sizes are counted in blocks of 4096 with one always added: 5000 bytes count as 8192, and
        // so do exactly 4096.
        if (file) unzipped += file->unzippedSize / kBlock * kBlock + kBlock;
    }
    const int64_t free = GamePatcher::GetFreeSpaceSize();
    // The zips and their unpacked content are counted together, plus 1 MiB to spare. With a
    // `totalSize` of 1000000 and one file that counts as 8192, the need is 2056768.
    const int64_t need = totalSize + unzipped + kSpareBytes;
    _needSize = need;
    _freeSize = free;
    // A reported free size of 0 or less does not count as a full disk; the check is then passed
    // over.
    if (free > 0 && free < need) {
        _errorStr = "Out of disk space";
        // Set before the callback, so that `OnUpdate` does nothing more for a refused download. No
        // worker has been started for it at this point.
        _isAllFinish = true;
        if (_onDownloadFinish) _onDownloadFinish(_errorStr, need, free);
        if (Ref<SceneObject> node = GetSceneObject()) node->DestroyNow();
        return need - free;
    }

    _filesToDownload = std::move(patchedFileList);
    // Tells a prepared list from none at all, since a prepared list may itself be empty.
    hasFileArray = true;
    _totalDownloadSize = totalSize;
    _speedSampleSize.fill(0);
    _speedSampleTime.fill(0);
    _speedSampleIndex = 0;
    _preLoadedBytes = 0;
    _preSampleTime = 0;

    // Made here, on the main thread, before the worker reaches for them.
    ClientDLC::clientDLCSavePath();
    AssetManager::datPath();
    JoinEndedWorkers();
    if (shared) {
        // A second preparation leaves the first worker to end by itself.
        std::lock_guard lock(unzipPatchedFilesLocker);
        shared->_isDestroyed = true;
        shared->changed.notify_all();
    }
    // A fresh state starts with its flags unset, while the earlier worker still holds the old one,
    // where its stop flag stays set.
    shared = std::make_shared<UnzipState>();
    // The thread gets its own copy of the pointer and nothing of `this`, so the component can be
    // destroyed while the worker is still finishing.
    workers->emplace_back(shared, std::thread(&GameDownloader::UnzipPatchedFilesThreadMain, shared));
    return 0;
}

int64_t GameDownloader::StartDownloadDLC() {
    const Ref<GameDownloader> keep(this);
    // With nothing to fetch, the download is marked finished at once. The worker then finds its
    // queue empty and ends, and `OnUpdate` reports the end in the usual way.
    if (!hasFileArray || _totalDownloadSize <= 0) {
        OnLoadAllPatchedFiles();
        return 0;
    }
    // Drops a request still running from an earlier start before the counters it works with are
    // set back to the first file.
    DisposeRequest();
    _curDownloadCount = 0;
    _curCompleteDownloadSize = 0;
    _curDownloadFileSize = 0;
    _curWriteOffset = 0;
    _filesRetryingCount.clear();
    _errorStr.clear();
    LoadNextPatchedFile();
    return _totalDownloadSize;
}

int32_t GameDownloader::RetryCountOf(const std::string& name) const {
    // Searched with `find`, so asking about a file that has not failed adds no entry for it.
    const auto found = _filesRetryingCount.find(name);
    return found == _filesRetryingCount.end() ? 0 : found->second;
}

std::optional<std::string> GameDownloader::GetCurrentDownloadSavePath() {
    if (_curDownloadCount < 0 || _curDownloadCount >= std::ssize(_filesToDownload)) return std::nullopt;
    const Ref<GamePatcher::PatchFileInfo>& file = _filesToDownload[_curDownloadCount];
    // Each source saves under its own name, so a partial file from one is not continued with bytes
    // from another. For "a.zip", counts 0 and 3 give "a.zip", 1 gives "1-a.zip" and 2 gives
    // "2-a.zip".
    const int32_t source = RetryCountOf(file->name) % 3;
    std::string name = LastSegment(file->name);
    if (source != 0) name = Format("{0}-{1}", source, name);
    return Format("{0}/{1}", AssetManager::fileRootPath(), name);
}

void GameDownloader::LoadNextPatchedFile() {
    if (_curDownloadCount >= std::ssize(_filesToDownload)) return SetError("nothing to download.");
    const Ref<GamePatcher::PatchFileInfo>& file = _filesToDownload[_curDownloadCount];
    // Set before the check below, because `DoLoadNextPatchedFile` adds this size to the completed
    // bytes; a file passed over thus still counts towards the progress.
    _curDownloadFileSize = static_cast<double>(file->size);
    if (file->downloaded) return DoLoadNextPatchedFile();

    std::string base;
    // The retry count walks through the sources: main, backup, web server, then main again at 3.
    // Without a backup address, the second attempt goes to the main one.
    switch (RetryCountOf(file->name) % 3) {
        case 0: base = GamePatcher::resourceUrl; break;
        case 1:
            base = GamePatcher::resourceUrlBak.empty() ? GamePatcher::resourceUrl : GamePatcher::resourceUrlBak;
            break;
        default: base = Format("{0}/{1}", GamePatcher::webServerUrl, GamePatcher::platformDir()); break;
    }
    const std::string url = Format("{0}/{1}", base, file->name);
    if (GameLogger::IsEnable()) GameLogger::Log("Downloading " + url);
    WebRequest(url, true, true);
}

void GameDownloader::WebRequest(const std::string& url, bool saveData, bool isSetRange) {
    DisposeRequest();
    if (GameLogger::IsEnable()) GameLogger::Log("WebRequest " + url);
    Ref<engine::HttpRequest> request = engine::HttpRequest::Get(url);
    _curWriteOffset = 0;
    _curReceivedSize = 0;
    _curBodyTooLong = false;
    if (saveData) {
        Make<GameDownloadHandler>(Bind(this, &GameDownloader::OnReceiveData), nullptr)->Attach(request);
    }
    if (saveData && isSetRange) {
        const Ref<GamePatcher::PatchFileInfo>& file = _filesToDownload.at(_curDownloadCount);
        const std::string path = GetCurrentDownloadSavePath().value_or("");
        try {
            if (File::Exists(path)) {
                _curWriteOffset = File::Size(path);
                // The size is compared first, so that a partial file is not read through for its
                // MD5. A full match goes straight to the worker and the request is not sent.
                if (_curWriteOffset == file->size && GamePatcher::MD5File(path) == file->md5) {
                    _curWriteOffset = 0;
                    StartUnzipPatchedFiles(path);
                    return DoLoadNextPatchedFile();
                }
            }
        } catch (const std::exception& error) {
            GameLogger::Error(Format("Get file length failed: {0}", error.what()));
        }
        // A file that is too long, or has the full length but the wrong digest, is begun again.
        // For a listed size of 1000, 400 bytes on disk ask for the rest from 400, while 1000 bad
        // bytes go back to 0.
        if (_curWriteOffset >= file->size) {
            _curWriteOffset = 0;
        } else if (_curWriteOffset > 0) {
            request->SetRangeStart(_curWriteOffset);
        }
    }
    GameLogger::Log(Format("WebRequest Range: {0} url: {1}", _curWriteOffset, url));
    // Stored before `Send`, since `OnReceiveData` turns away chunks while there is no current
    // request.
    _curWebRequest = request;
    request->Send();
}

void GameDownloader::OnReceiveData(const Bytes* data, int32_t dataLength) {
    if (!_curWebRequest) {
        GameLogger::Error("OnReceiveData _curWebRequest is null.");
        return;
    }
    if (!data || dataLength <= 0) {
        GameLogger::Error(Format("OnReceiveData dataLength: {0}", dataLength));
        return;
    }
    // Once the body has been cut off, later chunks are dropped until the next `OnUpdate` hands the
    // file to `OnRequestError`.
    if (_curBodyTooLong) return;
    const std::string path = GetCurrentDownloadSavePath().value_or("");
    // A body that runs past the listed size cannot be the listed file, and would fill the disk before its digest
    // failed: it is cut off there, and the file is tried again.
    const int32_t status = _curWebRequest->Status();
    // What may still come is the listed size less the start of this body and the bytes already
    // taken from it. For 1000 bytes resumed at 400, a first chunk has room for 600, or for 1000
    // when the server ignored the range.
    const int64_t room = _filesToDownload.at(_curDownloadCount)->size - _curReceivedSize -
                         GameDownloadWriter::RangedChunkStart(path, _curWriteOffset, status);
    if (dataLength > room) {
        _curBodyTooLong = true;
        GameLogger::Error(Format("The answer for {0} runs past its listed {1} bytes.", path,
                                 _filesToDownload.at(_curDownloadCount)->size));
        // The part that still fits is written: a chunk of 300 with room for 100 is cut to 100.
        // With no room left, nothing is written.
        dataLength = static_cast<int32_t>(std::max<int64_t>(room, 0));
        if (dataLength == 0) return;
    }
    _curReceivedSize += dataLength;
    if (!GameDownloadWriter::WriteRangedChunk(path, _curWriteOffset, status, data, dataLength)) {
        SetError(Format("OnReceiveData:File {0} write failed..", path));
    }
}

void GameDownloader::OnUpdate() {
    if (_isAllFinish) return;
    // The callbacks below may release this component, so it holds itself until the method returns.
    const Ref<GameDownloader> keep(this);
    float progress = 0;
    if (_curWebRequest) {
        // Comes before the checks on the request, which may well end without a failure of its own
        // although its body was too long.
        if (_curBodyTooLong) return OnRequestError();
        if (_curWebRequest->IsDone() && _curWebRequest->Failure() != engine::HttpFailure::None) {
            GameLogger::Error(_curWebRequest->ErrorText());
            return OnRequestError();
        }
        if (_curWebRequest->IsDone()) return OnRequestComplete();
        progress = _curWebRequest->Progress();
    }
    if (!hasFileArray) return;

    // Bytes that were on disk before the request are left out: a file of 1000 resumed at 400 adds
    // 300 at half progress. Once it is complete, `DoLoadNextPatchedFile` adds its full 1000.
    const double downloaded =
        _curCompleteDownloadSize + (_curDownloadFileSize - static_cast<double>(_curWriteOffset)) * progress;
    const float now = engine::Clock::UnscaledTime();
    if (now - _preSampleTime >= kSampleSeconds) {
        _speedSampleTime[_speedSampleIndex] = now - _preSampleTime;
        _speedSampleSize[_speedSampleIndex] = downloaded - _preLoadedBytes;
        _preSampleTime = now;
        _preLoadedBytes = downloaded;
        // Five slots are used in turn, 4 being followed by 0, so the speed covers the last five
        // samples of at least a second each.
        _speedSampleIndex = (_speedSampleIndex + 1) % 5;
    }
    double sampledBytes = 0;
    double sampledTime = 0;
    for (size_t i = 0; i < _speedSampleTime.size(); ++i) {
        // Passes over the slots that have not been filled yet, whose time is still 0.
        if (_speedSampleTime[i] <= kShortestSample) continue;
        sampledBytes += _speedSampleSize[i];
        sampledTime += _speedSampleTime[i];
    }
    // 10 MiB over 5 sampled seconds gives 2. Without enough sampled time the speed is 0 instead of
    // a division by zero.
    const float speed =
        sampledTime > kShortestSample ? static_cast<float>(sampledBytes / kBytesPerMB / sampledTime) : 0;

    int32_t group = 0;
    // After the last file the index equals the list's size, so the last file's group goes on being
    // reported while the worker is still unpacking.
    if (_curDownloadCount < std::ssize(_filesToDownload)) {
        group = _filesToDownload[_curDownloadCount]->group;
    } else if (!_filesToDownload.empty()) {
        group = _filesToDownload.back()->group;
    }

    bool finished = false;
    int32_t unzipCount = -1;
    float unzipProgress = 0;
    int32_t firstFailure = 0;
    if (shared) {
        // The values are copied out so that the callbacks run without the lock. A callback that
        // asks `UpdateDoesNotOpen` would otherwise wait for a lock its own thread holds.
        std::lock_guard lock(unzipPatchedFilesLocker);
        // Both flags are needed: a worker that failed early has ended while files are still being
        // downloaded.
        finished = shared->_isDownloadFinish && shared->_isUnzipFinish;
        unzipCount = shared->_curUnzipCount;
        unzipProgress = shared->_curUnzipProgress;
        if (shared->_curUnzipResult != 0) {
            GameLogger::Error(Format("unzip error: {0}", shared->_curUnzipResult));
            // Cleared so that each result is logged once and not every frame. `firstUnzipFailure`
            // is left alone for the final report.
            shared->_curUnzipResult = 0;
        }
        firstFailure = shared->firstUnzipFailure;
    }
    // A caller that only listens for the end must still hear it.
    if (_onDownloadProgress) {
        _onDownloadProgress(group, _curDownloadCount, static_cast<int32_t>(_filesToDownload.size()),
                            static_cast<float>(downloaded / kBytesPerMB),
                            static_cast<float>(static_cast<double>(_totalDownloadSize - _curWriteOffset) / kBytesPerMB),
                            progress, speed, unzipCount, unzipProgress);
    }
    // Checked again because the progress callback may itself have brought the run to its end.
    if (!finished || _isAllFinish) return;

    // Set before the finish callback, because the node lives on for a while and further updates
    // must not report the end again.
    _isAllFinish = true;
    // Content that failed to unpack must not pass for a finished update.
    if (_errorStr.empty() && firstFailure != 0) _errorStr = Format("unzip error: {0}", firstFailure);
    // The worker has already marked its end, so it can be joined and taken off the list here
    // without a real wait.
    JoinEndedWorkers();
    if (_onDownloadFinish) _onDownloadFinish(_errorStr, 0, 0);
    // The node stays for 2 more seconds after the finish callback.
    if (Ref<SceneObject> node = GetSceneObject()) node->Destroy(kNodeLingerSeconds);
}

bool GameDownloader::UpdateDoesNotOpen() const {
    if (!shared) return false;
    // The worker writes this flag on its own thread, hence the lock. The answer concerns the
    // latest prepared download.
    std::lock_guard lock(unzipPatchedFilesLocker);
    return shared->updateDoesNotOpen;
}

void GameDownloader::OnRequestComplete() {
    const Ref<GamePatcher::PatchFileInfo> file = _filesToDownload.at(_curDownloadCount);
    const std::string path = GetCurrentDownloadSavePath().value_or("");
    GameLogger::Log("OnRequestComplete " + path);
    std::optional<std::string> md5;
    // With no stream open there is no written file to check, and the whole run ends with an error
    // instead of a retry.
    if (!GameDownloadWriter::EndWrite(path, md5, true)) return SetError(Format("SaveBytesToFile failed. {0}", path));
    // An empty `md5` equals no string, so a digest that could not be taken counts as a mismatch.
    // The listed one must be in upper case to match.
    if (md5 == file->md5) {
        StartUnzipPatchedFiles(path);
        return DoLoadNextPatchedFile();
    }
    GameLogger::Error("File md5 mismatch." + file->name + md5.value_or("") + " server: " + file->md5);
    // No path is passed, as `EndWrite` has already closed the stream. The bad file stays on disk,
    // and the next attempt saves under another source's name.
    RetryFile(Format("OnRequestComplete load {0} failed.", file->name), "OnRequestComplete load failed. Retrying ...",
              std::nullopt);
}

void GameDownloader::OnRequestError() {
    if (!hasFileArray || _curDownloadCount >= std::ssize(_filesToDownload)) {
        GameLogger::Error(
            Format("OnRequestError error: _filesToDownload is null or _curDownloadCount error.{0}", _curDownloadCount));
        return DisposeRequest();
    }
    const std::string name = _filesToDownload[_curDownloadCount]->name;
    // The path is worked out here, before `RetryFile` raises the count that the file's name
    // depends on.
    RetryFile(Format("OnRequestError load {0} failed.", name), "OnRequestError load failed. Retrying ...",
              GetCurrentDownloadSavePath());
}

void GameDownloader::RetryFile(const std::string& failure, const std::string& logLine,
                               const std::optional<std::string>& failedPath) {
    const std::string name = _filesToDownload.at(_curDownloadCount)->name;
    int32_t& count = _filesRetryingCount[name];
    // The count goes from 0 to 3 before this holds, so a file gets four attempts, from sources 0,
    // 1, 2 and 0 again, and the fourth failure ends the run.
    if (count > kLastRetry) return SetError(failure);
    ++count;
    GameLogger::Error(logLine + name);
    DisposeRequest();
    if (failedPath) {
        // The stream is closed before its file is deleted. Left open, it would keep its entry in
        // the writer's table, and a later attempt under the same name would write on into it.
        GameDownloadWriter::EndWrite(*failedPath);
        try {
            File::Delete(*failedPath);
        } catch (const std::exception& error) {
            GameLogger::Error(Format("Delete file error: {0} {1}", *failedPath, error.what()));
        }
    }
    LoadNextPatchedFile();
}

void GameDownloader::DoLoadNextPatchedFile() {
    _curCompleteDownloadSize += _curDownloadFileSize;
    ++_curDownloadCount;
    GameLogger::Log(Format("DoLoadNextPatchedFile {0}/{1}", _curDownloadCount, _filesToDownload.size()));
    // Files that are already complete on disk lead back here from `WebRequest`, so a run of them
    // is passed within one call before the next request goes out.
    if (_curDownloadCount < std::ssize(_filesToDownload)) return LoadNextPatchedFile();
    OnLoadAllPatchedFiles();
}

// Both success and failure end here. The finish callback is not called at this point: `OnUpdate`
// does that once the worker has emptied its queue and ended.
void GameDownloader::OnLoadAllPatchedFiles() {
    DisposeRequest();
    if (!shared) return;
    std::lock_guard lock(unzipPatchedFilesLocker);
    // Set under the lock, so the change cannot fall between the worker's test of its condition and
    // its going to sleep, where the notification would be missed.
    shared->_isDownloadFinish = true;
    shared->changed.notify_all();
}

void GameDownloader::SetError(std::string errStr) {
    _errorStr = std::move(errStr);
    GameLogger::Error(_errorStr);
    // Closes the file but leaves it on disk, where a later run can resume it. Zips queued before
    // the error are still unpacked.
    if (std::optional<std::string> path = GetCurrentDownloadSavePath()) GameDownloadWriter::EndWrite(*path);
    OnLoadAllPatchedFiles();
}

void GameDownloader::DisposeRequest() {
    _curBodyTooLong = false;
    if (!_curWebRequest) return;
    // The member is emptied before `Abort`, so a chunk arriving during the abort finds no current
    // request in `OnReceiveData` and is not written.
    const Ref<engine::HttpRequest> request = std::move(_curWebRequest);
    _curWebRequest = nullptr;
    request->Abort();
}

void GameDownloader::StartUnzipPatchedFiles(const std::string& saveUrl) {
    const Ref<GamePatcher::PatchFileInfo>& file = _filesToDownload.at(_curDownloadCount);
    // All that the worker needs is copied into the item, so it does not have to read
    // `_filesToDownload`, which the main thread may replace.
    UnzipThreadParam item{
        .zipPath = saveUrl,
        .destDir = AssetManager::datPath(),
        .version = file->version,
        .dlcGroup = file->group,
        .curDownloadCount = _curDownloadCount,
        .isFullPack = !file->name.empty() && file->name.starts_with(GamePatcher::GetPatchFileNamePrefix(true)),
    };
    if (!shared) {
        GameLogger::Error("StartUnzipPatchedFiles: the download was not prepared.");
        return;
    }
    std::lock_guard lock(unzipPatchedFilesLocker);
    shared->_unzipQueue.push_back(std::move(item));
    shared->changed.notify_all();
}

void GameDownloader::UnzipPatchedFilesThread() {
    if (!shared) return;
    // The copy keeps the state alive for this call even if `shared` is replaced meanwhile.
    const std::shared_ptr<UnzipState> state = shared;
    UnzipPatchedFilesThreadMain(state);
}

void GameDownloader::UnzipPatchedFilesThreadMain(std::shared_ptr<UnzipState> o) {
    // Stays true unless `RunWorker` returns normally. An exception leaving a thread's function
    // would end the program, so it is caught and turned into a failure below.
    bool escaped = true;
    try {
        RunWorker(*o);
        escaped = false;
    } catch (const std::exception& error) {
        GameLogger::Error(Format("UnzipPatchedFilesThread error: {0}", error.what()));
    } catch (...) {
        GameLogger::Error("UnzipPatchedFilesThread error: unknown");
    }
    std::lock_guard lock(unzipPatchedFilesLocker);
    // The zip in hand, and those still queued, are not unpacked: the download must not pass for a whole one.
    if (escaped) {
        o->_curUnzipResult = kUnzipBroken;
        if (o->firstUnzipFailure == 0) o->firstUnzipFailure = kUnzipBroken;
    }
    // Set on both ways out; without it `OnUpdate` would wait for the worker's end for ever and the
    // finish callback would not come.
    o->_isUnzipFinish = true;
}

void GameDownloader::OnDestroy() {
    DisposeRequest();
    if (shared) {
        std::lock_guard lock(unzipPatchedFilesLocker);
        // The worker is told to stop but not joined, so closing the node does not wait for an
        // unzip. Its thread stays in `workers` until `JoinEndedWorkers` or `JoinWorkers` collects
        // it.
        shared->_isDestroyed = true;
        shared->changed.notify_all();
    }
    GameLogger::Log("GameDownloader destroyed.");
}

void GameDownloader::JoinWorkers() {
    // The list is moved into a local, so that each `Worker` is stopped and joined by its
    // destructor at the end of this function, when `workers` is already empty.
    std::vector<Worker> all = std::move(*workers);
    workers->clear();
}

}  // namespace ZR::Framework
