// The list-based updater's screen: it compares the server's file list with the local one and fetches each changed file
// whole from a content server, where files go by their digest, or fetches a new installation package when the major
// version has changed. Files are kept flat in the data folder under their names.
//
//   Ref<UIAutoUpdating> screen = node->AddComponent<UIAutoUpdating>();   // goes to the game at once
//   screen->InitUI();
//   UIAutoUpdating::InitVersion();
//   screen->StartDownload();
//
// At creation the screen hands over to the game's login; the update chain runs only when a caller starts it. Version
// texts are "major,mini[,size]": a new major needs a new package, a new mini only new files. The package branch is in
// ui_auto_updating_package.cpp.

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "boot/update/download/downloader.h"
#include "boot/update/updater/newfiler.h"
#include "core/runtime/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class Label;
class Slider;
}  // namespace engine

namespace ZR {

class UIAutoUpdating : public Component {
public:
    // The class's settings and what the version checks share.

    static std::string localVersion;
    static std::string localMajorVersion;
    static std::string strRedirectorFile;
    static std::string strVersionFile;
    static std::string strVersionFileS;
    static std::string strNewfilerFile;
    static std::string strNewfilerFileS;
    static std::string strAPKFile;
    /// The data folder and "/"; set by `InitVersion`.
    static std::string strLocalPath;
    static constexpr std::string_view defVersion = "0.00,0";
    /// The content server that the redirector chose; empty for the default one.
    static std::string directorCdn;
    /// A version check has fetched the server's version file already.
    static bool hasPreversioned;
    static int32_t cdnIndex;

    static std::string GetPlatform();
    static bool IsSDKTest();
    static std::string GetTestStr();
    static std::vector<std::string> GetServerURLs();
    /// Without a final "/".
    static std::string DropBar(std::string_view str);
    static std::string GetRedirectorUrl();
    static std::string GetVersionUrl();
    static std::string GetNewfilerUrl();
    /// The content server of the files, "…/android/". Moves to the next server for `isNextCDN`, and back to the
    /// first otherwise.
    static std::string GetSiteUrl(bool fixedCdn, bool isNextCDN);
    static std::string GetSiteUrl();
    static std::string GetRedirectorUploadUrl();
    static std::string GetRedirectorPath();
    static std::string GetVersionPath();
    static std::string GetVersionPathS();
    static std::string GetNewfilerPath();
    static std::string GetNewfilerPathS();
    /// The recorded client version, or else the tables' version.
    static std::string GetLocalVersion();
    /// The server's version file's text for this platform and channel, or else its first line, or else the default.
    static std::string GetLocalVersionS();
    /// The packaged version file's first line, or the default.
    static std::string GetLocalResVersion();
    static Ref<Downloader::RedirectorInfo> GetRedirectorInfoLocal();
    static std::string GetMajorVersion(std::string_view v);
    static std::string GetMiniVersion(std::string_view v);
    static int32_t GetAPKSize(std::string_view v);
    /// Copies a packaged text into `strLocalPath`; nothing without one.
    static void SaveResourceFileToDataPath(std::string_view resFile);
    static void CacheVersion();
    /// Sets `strLocalPath`, and starts afresh from the packaged lists when the package's major version is newer.
    static void InitVersion();
    /// Deletes the packages in `strLocalPath`.
    static void DeleteAPK();

    // The screen.

    Ref<engine::Label> tip;
    Ref<engine::Slider> percent;
    Ref<engine::Image> ProgressBar;
    /// Still to fetch; the first is the one under way.
    std::vector<Ref<Newfiler::FileInfo>> downloadList;
    Ref<Downloader> dl;
    int32_t apkSize = 0;
    std::string strMajorVersionS;
    std::string apkurl;
    Ref<Newfiler> newfiler;
    Ref<Newfiler> newfilerS;
    int32_t totalFileNum = 0;

    void OnCreate() override;
    void OnUpdate() override;

    void InitUI();
    void StartDownload();
    void InitCrashReporter();
    void OnSliderValueChanged(float value);

    // The steps and their handlers.

    void DownloadVersion();
    void OnDownloadVersionOK();
    void OnDownloadVersionError(std::string errstr);
    void OnDownloadVersionNetError();
    void ReDownloadVersion();
    void OnDownloadVersionFileInfo(int64_t fileSize);
    void DownloadNewfiler();
    void OnDownloadNewfilerOK();
    void OnDownloadNewfilerError(std::string errstr);
    void OnDownloadNewfilerNetError();
    void OnNetError();
    void OnNetworNotReachablekdConfirm();
    void OnDownloadNewfilerFileInfo(int64_t fileSize);
    void CheckNewfilerValid();
    void ShowDownloadConfirmBox();
    void OnConfirmUpdate();
    void OnCancelUpdate();
    void OnConfirmExit();
    void OnCancelExit();
    void DoDownloadFiles();
    void ReDownloadFile();
    void OnDownloadFileError(std::string errstr);
    void OnDownloadFileNetError();
    void OnReDownloadFile();
    void OnDownloadFileFileInfo(int64_t fileSize);
    void OnDownloadFileOK();
    void DoDownloadFileOK();
    bool ValidDownloadedFileByMD5();
    void SaveNewfiler();
    void DownloadFinished();
    void FinishedAutoUpdating();
    void ValidVersion();
    Routine DelayGotoGame();
    void OnNetOK();
    void OnDiskIOError();
    void OnConfirmDiskIOErorr();

    // The package (ui_auto_updating_package.cpp).

    void TryDownloadAPK();
    std::string APKVersion() const;
    std::string APKVersionTmp() const;
    std::string APKUrl() const;
    void OnConfirmAPK();
    void OnCancelAPK();
    void DoDownloadAPK();
    void ReDownloadAPK();
    bool ValidAPK() const;
    void DoDownloadAPKOK();
    void InstallAPK();
    void OnDownloadAPKError(std::string errstr);
    void OnDownloadAPKNetError();
    void OnDownloadAPKFileInfo(int64_t fileSize);
    void OnDownloadAPKOK();

private:
    /// A new transfer with the stage's handlers; disk failures and answers go to the shared ones.
    Ref<Downloader> NewDownloader(Delegate<void(std::string)> error, Delegate<void()> netError,
                                  Delegate<void(int64_t)> progress, Delegate<void()> complete);
    void SetTip(std::string text);
    void SetPercent(float value);
    /// The number of files done, for the status line.
    int32_t DoneCount() const;
    Routine AfterPhysicsStep(Delegate<void()> then);
    void ShowNewPackageNotice();
};

}  // namespace ZR
