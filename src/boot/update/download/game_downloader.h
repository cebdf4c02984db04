// Downloads the patch zips that the updater chose, one after another, verifies each against the patch list and hands
// it to the unzip worker, which unpacks it while the next one downloads.
//
//   auto downloader = node->AddComponent<GameDownloader>();
//   downloader->SetonDownloadFinish(Bind(this, &GameUpdater::OnPatchDownloaded));
//   if (downloader->PrepareDownloadDLC(files, totalSize) == 0) AskThePlayer();   // then StartDownloadDLC()
//
// The finish callback comes exactly once, after the worker has ended; an empty error text means that every file was
// downloaded, verified and unpacked. The worker shares only `UnzipState` with the component.

#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "boot/update/patcher/game_patcher.h"
#include "core/runtime/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class HttpRequest;
}

namespace ZR::Framework {

class GameDownloader : public Component {
public:
    using OnDownloadProgress =
        Delegate<void(int32_t dlcGroup, int32_t downloadCount, int32_t totalCount, float downloadMB, float totalMB,
                      float curProgress, float downloadSpeed, int32_t curUnzipCount, float curUnzipProgress)>;
    using OnDownloadFinish = Delegate<void(const std::string& errorStr, int64_t needSize, int64_t freeSize)>;

    /// One verified zip waiting to be unpacked.
    struct UnzipThreadParam {
        std::string zipPath;
        std::string destDir;
        std::string version;
        int32_t dlcGroup = 0;
        int32_t curDownloadCount = 0;
        bool isFullPack = false;
    };

    /// What the component and its worker share; either may outlive the other.
    struct NO_SCRIPT UnzipState {
        std::condition_variable changed;
        bool _isDestroyed = false;
        bool _isDownloadFinish = false;
        bool _isUnzipFinish = false;
        std::deque<UnzipThreadParam> _unzipQueue;
        int32_t _curUnzipCount = -1;
        float _curUnzipProgress = 0;
        int32_t _curUnzipResult = 0;
        /// The first result that is a failure (neither 0 nor -100); the next zip does not overwrite it.
        int32_t firstUnzipFailure = 0;
        /// A pack patch of the download, verified against the patch list, that this program's pack key does not open.
        bool updateDoesNotOpen = false;
    };

    /// Guards every field of every `UnzipState`.
    NO_SCRIPT static std::mutex unzipPatchedFilesLocker;

    GameDownloader();

    OnDownloadProgress onDownloadProgress() const { return _onDownloadProgress; }
    void SetonDownloadProgress(OnDownloadProgress value) { _onDownloadProgress = std::move(value); }
    OnDownloadFinish onDownloadFinish() const { return _onDownloadFinish; }
    void SetonDownloadFinish(OnDownloadFinish value) { _onDownloadFinish = std::move(value); }

    /// Checks the space and starts the unzip worker. Answers 0, or the bytes missing, in which case the finish has been
    /// reported and the node destroyed.
    int64_t PrepareDownloadDLC(std::vector<Ref<GamePatcher::PatchFileInfo>> patchedFileList, int64_t totalSize);
    /// Answers the total size, or 0 when there is nothing to download.
    int64_t StartDownloadDLC();

    /// Queues the current file's zip, which is complete and verified.
    void StartUnzipPatchedFiles(const std::string& saveUrl);
    /// The worker's loop, on this downloader's state. It runs until the download is finished and the queue drained.
    void UnzipPatchedFilesThread();
    /// The worker thread's entry; nothing escapes it.
    NO_SCRIPT static void UnzipPatchedFilesThreadMain(std::shared_ptr<UnzipState> o);

    /// Whether a pack patch of this download, though it is the patch list's own, does not open with this program's pack
    /// key: the update was made with another key than the installed game, and no retry mends it.
    NO_SCRIPT bool UpdateDoesNotOpen() const;

    /// Where the current file is saved for its retry count; none past the end of the list.
    std::optional<std::string> GetCurrentDownloadSavePath();

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    /// Stops and joins every worker that is still running: at quit.
    NO_SCRIPT static void JoinWorkers();

private:
    void LoadNextPatchedFile();
    void WebRequest(const std::string& url, bool saveData, bool isSetRange);
    void OnReceiveData(const Bytes* data, int32_t dataLength);
    void OnRequestComplete();
    void OnRequestError();
    void RetryFile(const std::string& failure, const std::string& logLine,
                   const std::optional<std::string>& failedPath);
    void DoLoadNextPatchedFile();
    void OnLoadAllPatchedFiles();
    void SetError(std::string errStr);
    void DisposeRequest();
    int32_t RetryCountOf(const std::string& name) const;

    Ref<engine::HttpRequest> _curWebRequest;
    std::vector<Ref<GamePatcher::PatchFileInfo>> _filesToDownload;
    bool hasFileArray = false;
    int64_t _totalDownloadSize = 0;
    int32_t _curDownloadCount = 0;
    double _curCompleteDownloadSize = 0;
    double _curDownloadFileSize = 0;
    int64_t _curWriteOffset = 0;
    /// What the request in flight has brought, and whether that ran past the listed size of its file.
    int64_t _curReceivedSize = 0;
    bool _curBodyTooLong = false;
    std::map<std::string, int32_t> _filesRetryingCount;
    std::string _errorStr;
    int64_t _needSize = 0;
    int64_t _freeSize = 0;
    std::shared_ptr<UnzipState> shared;
    bool _isAllFinish = false;
    std::array<double, 5> _speedSampleSize{};
    std::array<float, 5> _speedSampleTime{};
    int32_t _speedSampleIndex = 0;
    double _preLoadedBytes = 0;
    float _preSampleTime = 0;
    OnDownloadProgress _onDownloadProgress;
    OnDownloadFinish _onDownloadFinish;
};

}  // namespace ZR::Framework
