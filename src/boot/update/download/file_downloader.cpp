/*
 * Downloads a file, checks its MD5, unpacks it if asked, and reports the outcome through the
 * finish callback. StartDownload resets the state and leads through DoDownloadFile to WebRequest;
 * from then on the request hands its chunks to OnReceiveData, while OnUpdate polls it for failure
 * or completion, and either may start another attempt. Apart from a lack of disk space, which ends
 * StartDownload at once, success and failure meet in OnFinished, which drops the request, calls
 * back and destroys the scene object. A non-empty error text marks a failure.
 */
#include "boot/update/download/file_downloader.h"

#include "assets/asset_manager.h"
#include "boot/update/download/fast_unzip.h"
#include "boot/update/download/game_download_handler.h"
#include "boot/update/download/game_download_writer.h"
#include "boot/update/patcher/game_patcher.h"
#include "core/log/game_logger.h"
#include "engine/http/http_request.h"
#include "engine/io/file.h"
#include "engine/object/strings.h"
#include "engine/scene/scene_object.h"

namespace ZR::Framework {

namespace {

namespace File = engine::File;

constexpr int32_t kLastRetry = 2;
constexpr int32_t kAttempts = 3;

bool IsBlank(std::string_view text) {
    return engine::Strings::Trim(text).empty();
}

std::string LastSegment(std::string_view name) {
    const size_t slash = name.find_last_of("/\\");
    return std::string(slash == name.npos ? name : name.substr(slash + 1));
}

}  // namespace

void FileDownloader::OnCreate() {
    GetSceneObject()->MakePersistent();
}

int64_t FileDownloader::StartDownload(std::string_view fileName, std::string_view fileMD5, std::string_view savePath,
                                      std::string_view extractPath, int64_t spaceSize) {
    // The finish may come inside this call, and its callback may let go of this component.
    const Ref<FileDownloader> keep(this);
    _fileName = std::string(fileName);
    _fileMD5 = std::string(fileMD5);
    const int64_t free = GamePatcher::GetFreeSpaceSize();
    _freeSize = free;
    // A free size of 0 or less is not taken as a shortage, and the download goes on. With 200
    // bytes free and 500 needed, the call answers the missing 300 and the callback gets no save
    // path.
    if (free > 0 && free < spaceSize) {
        _errorStr = "Out of disk space";
        _isFinished = true;
        if (_onDownloadFinish) _onDownloadFinish(_fileName, std::nullopt, _errorStr, spaceSize, free);
        if (Ref<SceneObject> node = GetSceneObject()) node->DestroyNow();
        return spaceSize - free;
    }
    DisposeRequest();
    _curWriteOffset = 0;
    _retryingCount = 0;
    _isFinished = false;
    _errorStr.clear();
    _extractPath = std::string(extractPath);
    _savePath = savePath.empty() ? Format("{0}/{1}", AssetManager::fileRootPath(), LastSegment(fileName))
                                 : std::string(savePath);
    DoDownloadFile();
    return 0;
}

void FileDownloader::DoDownloadFile() {
    // The count picks the server: 0 the main address, 1 the backup or, without one, the main
    // address again, 2 the web server. The last retry has count 3, and 3 % 3 leads back to the
    // main address.
    const int32_t source = _retryingCount % kAttempts;
    std::string base = GamePatcher::resourceUrl;
    if (source == 2) {
        base = Format("{0}/{1}", GamePatcher::webServerUrl, GamePatcher::platformDir());
    } else if (source == 1 && !GamePatcher::resourceUrlBak.empty()) {
        base = GamePatcher::resourceUrlBak;
    }
    const std::string url = Format("{0}/{1}", base, _fileName);
    GameLogger::Log("Downloading " + url);
    WebRequest(url, true);
}

void FileDownloader::WebRequest(const std::string& url, bool isSetRange) {
    if (GameLogger::IsEnable()) GameLogger::Log("WebRequest " + url);
    DisposeRequest();
    try {
        // A file that already matches is used with no request sent. If hashing fails, the error is
        // logged and the file is fetched.
        if (!IsBlank(_fileMD5) && File::Exists(_savePath) &&
            engine::Strings::EqualsIgnoreCase(GamePatcher::MD5File(_savePath), _fileMD5)) {
            return ExtractDownloadedFile();
        }
    } catch (const std::exception& error) {
        GameLogger::Error(Format("Get file md5 failed: {0}", error.what()));
    }
    Ref<engine::HttpRequest> request = engine::HttpRequest::Get(url);
    Make<GameDownloadHandler>(Bind(this, &FileDownloader::OnReceiveData), nullptr)->Attach(request);
    _curWriteOffset = 0;
    try {
        // The length on disk is where the range starts: with 600 bytes there, the request asks
        // from byte 600. If it cannot be read, the offset stays 0 and no range is set.
        if (File::Exists(_savePath)) _curWriteOffset = File::Size(_savePath);
    } catch (const std::exception& error) {
        GameLogger::Error(Format("Get file length failed: {0}", error.what()));
    }
    if (!isSetRange) {
        _curWriteOffset = 0;
    } else if (_curWriteOffset > 0) {
        request->SetRangeStart(_curWriteOffset);
    }
    GameLogger::Log(Format("WebRequest Range: {0} url: {1}", _curWriteOffset, url));
    // Set before Send, because OnReceiveData drops data while there is no current request and
    // reads the status from this one.
    _curWebRequest = request;
    request->Send();
}

void FileDownloader::OnReceiveData(const Bytes* data, int32_t dataLength) {
    if (dataLength <= 0 || !_curWebRequest || !data) return;
    // The offset stays the start of the range for each chunk of a request; it is not moved on
    // here.
    if (!GameDownloadWriter::WriteRangedChunk(_savePath, _curWriteOffset, _curWebRequest->Status(), data, dataLength)) {
        SetError(Format("OnReceiveData:File {0} write failed..", _savePath));
    }
}

void FileDownloader::OnUpdate() {
    if (_isFinished) return;
    const Ref<FileDownloader> keep(this);
    float progress = 0;
    if (_curWebRequest) {
        // Failure is tested first, since a failed request is done as well and would otherwise pass
        // for complete.
        if (_curWebRequest->IsDone() && _curWebRequest->Failure() != engine::HttpFailure::None) {
            GameLogger::Error(_curWebRequest->ErrorText());
            return OnRequestError();
        }
        if (_curWebRequest->IsDone()) return OnRequestComplete();
        progress = _curWebRequest->Progress();
    }
    if (_onDownloadProgress) _onDownloadProgress(_fileName, progress);
}

void FileDownloader::OnRequestError() {
    // Gives up when the count is 3, so the first attempt is followed by at most three retries,
    // shared with the mismatches in OnRequestComplete.
    if (_retryingCount > kLastRetry) return SetError(Format("OnRequestError load {0} failed.", _fileName));
    ++_retryingCount;
    GameLogger::Error("OnRequestError load failed. Retrying ..." + _fileName);
    DisposeRequest();
    GameDownloadWriter::EndWrite(_savePath);
    try {
        // WebRequest takes its offset from the file's length, so deleting the file makes the next
        // attempt begin at byte 0.
        File::Delete(_savePath);
    } catch (const std::exception& error) {
        GameLogger::Error(Format("Delete file error: {0} {1}", _savePath, error.what()));
    }
    DoDownloadFile();
}

void FileDownloader::OnRequestComplete() {
    std::optional<std::string> md5;
    if (!GameDownloadWriter::EndWrite(_savePath, md5, true)) {
        return SetError(Format("SaveBytesToFile failed. {0}", _savePath));
    }
    bool ok = md5 && !_fileMD5.empty() && engine::Strings::EqualsIgnoreCase(*md5, _fileMD5);
    if (!ok) {
        GameLogger::Error("File md5 mismatch." + _fileName + " md5: " + md5.value_or("null") + " server: " + _fileMD5);
        // Without an expected MD5 the mismatch is logged all the same, but the file is accepted.
        ok = IsBlank(_fileMD5);
    }
    if (ok) return ExtractDownloadedFile();
    if (_retryingCount < kAttempts) {
        ++_retryingCount;
        GameLogger::Error("OnRequestComplete load failed. Retrying ..." + _fileName);
        DisposeRequest();
        return DoDownloadFile();
    }
    SetError(Format("OnRequestComplete load {0} failed.", _fileName));
}

void FileDownloader::ExtractDownloadedFile() {
    if (!_extractPath.empty()) {
        // Starts as a failure, so that an exception before the count is assigned is reported as
        // one.
        int32_t failed = -1;
        std::string reason;
        try {
            FastUnzip unzip;
            // The same unzip as the patches', so that an entry cannot lead out of the folder; every group overwrites.
            failed = unzip.UnzipPatchedFiles(_savePath, _extractPath,
                                             static_cast<int32_t>(GamePatcher::DLCGroup::PAK_BEGIN), false);
            reason = failed < 0 ? "the zip cannot be read" : Format("{0} entries failed", failed);
        } catch (const std::exception& error) {
            reason = error.what();
        }
        if (failed != 0) {
            // Partial content must not pass for a finished download.
            _errorStr = Format("Unzip file error: {0} {1}", _savePath, reason);
            GameLogger::Error(_errorStr);
        }
        try {
            // The zip goes whether or not it was unpacked in full; with no extract path the
            // download itself stays at _savePath.
            File::Delete(_savePath);
        } catch (const std::exception& error) {
            GameLogger::Error(Format("Delete file error: {0} {1}", _savePath, error.what()));
        }
    }
    OnFinished();
}

void FileDownloader::SetError(std::string errStr) {
    _errorStr = std::move(errStr);
    GameLogger::Error(_errorStr);
    GameDownloadWriter::EndWrite(_savePath);
    OnFinished();
}

void FileDownloader::OnFinished() {
    if (_isFinished) return;
    // Set before the callback, so that a SetError during it does not report a second end.
    _isFinished = true;
    const Ref<FileDownloader> keep(this);
    DisposeRequest();
    if (_onDownloadFinish) _onDownloadFinish(_fileName, _savePath, _errorStr, 0, 0);
    if (Ref<SceneObject> node = GetSceneObject()) node->Destroy();
}

void FileDownloader::DisposeRequest() {
    if (!_curWebRequest) return;
    // Cleared before Abort, so that data arriving while it aborts finds no current request in
    // OnReceiveData and is dropped.
    const Ref<engine::HttpRequest> request = std::move(_curWebRequest);
    _curWebRequest = nullptr;
    request->Abort();
}

void FileDownloader::OnDestroy() {
    // The request's handler is bound to this component, so the request must not run on after it.
    DisposeRequest();
}

}  // namespace ZR::Framework
