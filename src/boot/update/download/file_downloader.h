// Downloads one file from the content servers, with resumption, an MD5 check and an optional unzip into a folder.
//
//   auto downloader = node->AddComponent<FileDownloader>();
//   downloader->SetonDownloadFinish(Bind(this, &GameUpdater::OnPatchListDownloaded));
//   downloader->StartDownload(name, md5, savePath, "", 10 * 1024 * 1024);
//
// The finish callback comes exactly once, possibly inside `StartDownload`, and the component then destroys its node.
// Main thread only.

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/runtime/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class HttpRequest;
}

namespace ZR::Framework {

class FileDownloader : public Component {
public:
    using OnDownloadProgress = Delegate<void(const std::string& fileName, float progressValue)>;
    /// `errorStr` is empty on success; the sizes are not 0 only for a refusal for lack of space, where `savePath` is
    /// none.
    using OnDownloadFinish = Delegate<void(const std::string& fileName, const std::optional<std::string>& savePath,
                                           const std::string& errorStr, int64_t needSize, int64_t freeSize)>;

    OnDownloadProgress onDownloadProgress() const { return _onDownloadProgress; }
    void SetonDownloadProgress(OnDownloadProgress value) { _onDownloadProgress = std::move(value); }
    OnDownloadFinish onDownloadFinish() const { return _onDownloadFinish; }
    void SetonDownloadFinish(OnDownloadFinish value) { _onDownloadFinish = std::move(value); }

    /// An empty `savePath` saves under the file's last name in the persistent folder; an empty `fileMD5` checks
    /// nothing. Answers 0, or the bytes missing when the free space is below `spaceSize`.
    int64_t StartDownload(std::string_view fileName, std::string_view fileMD5, std::string_view savePath,
                          std::string_view extractPath, int64_t spaceSize);

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void DoDownloadFile();
    void WebRequest(const std::string& url, bool isSetRange);
    void OnReceiveData(const Bytes* data, int32_t dataLength);
    void OnRequestError();
    void OnRequestComplete();
    void ExtractDownloadedFile();
    void SetError(std::string errStr);
    void OnFinished();
    void DisposeRequest();

    std::string _fileName;
    std::string _fileMD5;
    Ref<engine::HttpRequest> _curWebRequest;
    std::string _savePath;
    int32_t _retryingCount = 0;
    std::string _extractPath;
    int64_t _curWriteOffset = 0;
    std::string _errorStr;
    int64_t _freeSize = 0;
    bool _isFinished = false;
    OnDownloadProgress _onDownloadProgress;
    OnDownloadFinish _onDownloadFinish;
};

}  // namespace ZR::Framework
