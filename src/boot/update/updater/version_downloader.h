// A version check of the list-based updater: it fetches the redirector file, which names the content server for this
// platform, channel and client version, then the server's version file, and compares the published version with the
// running client's. It calls its owner back when the client may go on, or asks the player to install a new package or
// to fetch new files.
//
//   check = Make<VersionDownloader>();
//   check->onDownloadOK = [] { GoOn(); };
//   check->DownloadRedirector();
//   ...
//   check->Update();   // every frame while it runs

#pragma once

#include "boot/update/download/downloader.h"
#include "core/runtime/prelude.h"

namespace ZR {

class VersionDownloader : public Object {
public:
    using OndownloadResult = Delegate<void()>;

    OndownloadResult onDownloadOK;
    OndownloadResult onDownloadFailed;
    /// From the start of the version file's download until its outcome is handled.
    bool processing = false;
    Ref<Downloader> dl;

    /// This platform's and channel's row of the server's version file, or none.
    static Ref<Downloader::ChannelInfo> GetChannelInfoS();
    static Ref<Downloader::ChannelInfo> GetChannelInfoLocal();
    /// Opens the new package's address, if there is one, and quits.
    static void OpenURL();
    /// Inside the update scene opens the package; elsewhere loads that scene, whose updater sees to the package.
    static void OnNewPackage();

    void DownloadRedirector();
    void DownloadVersion();
    void Update();
    /// Calls `onDownloadOK` unless a version file is being fetched, whose outcome is reported later.
    void Preversion();

    void OnDownloadRedirectorOK();
    void OnDownloadRedirectorError(std::string errstr);
    void OnDownloadRedirectorNetError();
    void OnDownloadRedirectorFileInfo(int64_t fileSize);
    void OnDownloadVersionOK();
    void OnDownloadVersionError(std::string errstr);
    void OnDownloadVersionNetError();
    void OnDownloadVersionFileInfo(int64_t fileSize);
    void OnNetError();
    void OnNetOK();
    void OnDiskIOError();
    void PreversionFailed();
    void OnConfirmFailed();
    void OnNewVersionRes();

private:
    Ref<Downloader> NewDownloader(Delegate<void(std::string)> error, Delegate<void(int64_t)> progress,
                                  Delegate<void()> complete);
};

}  // namespace ZR
