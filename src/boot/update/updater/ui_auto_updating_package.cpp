// The package branch of the list-based updater: when the major version has changed, the new installation package is
// fetched, with resume, into the data folder and handed to the platform's installer.

#include <exception>

#include "boot/update/download/downloader.h"
#include "boot/update/updater/ui_auto_updating.h"
#include "boot/update/updater/ui_confirm_box_before_updated.h"
#include "boot/update/updater/ui_message_box_before_updated.h"
#include "core/app/zr_root.h"
#include "core/log/qv_log.h"
#include "engine/io/file.h"
#include "engine/io/folder.h"
#include "engine/os/device.h"
#include "engine/routine/component_routines.h"
#include "tables/table_string.h"

namespace ZR {

namespace {

namespace File = engine::File;
using QVClient::QVLog;

constexpr int32_t kTitleUpdate = 431;
constexpr int32_t kNetworkFailed = 438;
// Texts of the two status lines, one set when the transfer begins and the other once the size
// check has passed.
constexpr int32_t kTipDownloading = 587;
constexpr int32_t kTipDownloaded = 588;
constexpr int32_t kTitlePackage = 589;
// This text is formatted with one argument, the package size in megabytes with two decimals.
constexpr int32_t kAskPackage = 590;

std::string Text(int32_t id) {
    return TableString::Get(id);
}

/// The package's names are made of the server's major version, which must not lead out of the data folder.
bool IsSafeVersionPart(std::string_view major) {
    return major.find('/') == std::string_view::npos && major.find('\\') == std::string_view::npos &&
           major.find("..") == std::string_view::npos;
}

}  // namespace

// A download under way has a name ending in "_", which the pattern does not match, so it stays.
void UIAutoUpdating::DeleteAPK() {
    for (const std::string& package : engine::Folder::Files(strLocalPath, "*.apk")) File::Delete(package);
}

std::string UIAutoUpdating::APKVersion() const {
    return strMajorVersionS + "_" + strAPKFile;
}

// The added "_" keeps an unfinished download apart from the final name, whose mere presence makes
// `TryDownloadAPK` go straight to the installer.
std::string UIAutoUpdating::APKVersionTmp() const {
    return APKVersion() + "_";
}

std::string UIAutoUpdating::APKUrl() const {
    return apkurl;
}

void UIAutoUpdating::TryDownloadAPK() {
    // Checked before the first path is built, since the version becomes part of each file name
    // below.
    if (!IsSafeVersionPart(strMajorVersionS)) {
        QVLog::Error("[UIAutoUpdating] the server's major version is no plain name: {0}", strMajorVersionS);
        return ShowNewPackageNotice();
    }
    if (File::Exists(strLocalPath + APKVersion())) return InstallAPK();
    const float megabytes = static_cast<float>(apkSize) / 1024 / 1024;
    // The size is formatted first and then put into the question: an `apkSize` of 157286400 bytes
    // is shown as 150.00.
    UIConfirmBoxBeforeUpdated::Instance()->Show(
        Text(kTitlePackage), Format(Text(kAskPackage), Format("{0:#0.00}", megabytes)),
        Bind(this, &UIAutoUpdating::OnConfirmAPK), Bind(this, &UIAutoUpdating::OnCancelAPK), false);
}

void UIAutoUpdating::OnConfirmAPK() {
    DoDownloadAPK();
}

// Declining ends the game; this branch has no way on with the old major version.
void UIAutoUpdating::OnCancelAPK() {
    ZRRoot::ExitGame();
}

void UIAutoUpdating::DoDownloadAPK() {
    SetTip(Text(kTipDownloading));
    SetPercent(0);
    dl = NewDownloader(
        Bind(this, &UIAutoUpdating::OnDownloadAPKError), Bind(this, &UIAutoUpdating::OnDownloadAPKNetError),
        Bind(this, &UIAutoUpdating::OnDownloadAPKFileInfo), Bind(this, &UIAutoUpdating::OnDownloadAPKOK));
    dl->Start(APKUrl(), strLocalPath + APKVersionTmp(), apkSize);
}

// Tries again with a new `Downloader` but the same temporary path, so the attempt meets what the
// last one left there. Unlike `DoDownloadAPK`, it leaves the status text and the bar as they are.
void UIAutoUpdating::ReDownloadAPK() {
    UIMessageBoxBeforeUpdated::Instance()->Hide();
    dl = NewDownloader(
        Bind(this, &UIAutoUpdating::OnDownloadAPKError), Bind(this, &UIAutoUpdating::OnDownloadAPKNetError),
        Bind(this, &UIAutoUpdating::OnDownloadAPKFileInfo), Bind(this, &UIAutoUpdating::OnDownloadAPKOK));
    dl->Start(APKUrl(), strLocalPath + APKVersionTmp());
}

// Judges by length alone: with an `apkSize` of 1000, a file of 999 bytes fails and one of 1000 or
// more passes. A missing file or a thrown error counts as a failure too, which makes
// `OnDownloadAPKOK` start the download again.
bool UIAutoUpdating::ValidAPK() const {
    const std::string path = strLocalPath + APKVersionTmp();
    try {
        return File::Exists(path) && File::Size(path) >= apkSize;
    } catch (const std::exception& error) {
        QVLog::Error("[UIAutoUpdating] ValidAPK error: {0}", error.what());
        return false;
    }
}

void UIAutoUpdating::DoDownloadAPKOK() {
    const std::string final = strLocalPath + APKVersion();
    try {
        // Clears the final name first, so that the move finds no file in its place.
        if (File::Exists(final)) File::Delete(final);
        File::Move(strLocalPath + APKVersionTmp(), final);
    } catch (const std::exception& error) {
        QVLog::Error("[UIAutoUpdating] DoDownloadAPKOK error: {0}", error.what());
        // Leaves before `InstallAPK`, which would otherwise be given a path that may hold no
        // package.
        return OnDiskIOError();
    }
    InstallAPK();
}

void UIAutoUpdating::InstallAPK() {
    engine::Device::OpenUrl("file://" + strLocalPath + APKVersion());
    ZRRoot::ExitGame();
}

// Tries again at once without asking, whereas a network failure waits for the player to press the
// notice's button.
void UIAutoUpdating::OnDownloadAPKError(std::string) {
    UIMessageBoxBeforeUpdated::Instance()->Hide();
    ReDownloadAPK();
}

void UIAutoUpdating::OnDownloadAPKNetError() {
    UIMessageBoxBeforeUpdated::Instance()->Show(Text(kTitleUpdate), Text(kNetworkFailed),
                                                Bind(this, &UIAutoUpdating::ReDownloadAPK));
}

void UIAutoUpdating::OnDownloadAPKFileInfo(int64_t fileSize) {
    // Both sizes become floats before the division, as whole numbers would give 0 until the end:
    // 50 of 200 bytes gives 0.25.
    SetPercent(static_cast<float>(fileSize) / static_cast<float>(apkSize));
}

void UIAutoUpdating::OnDownloadAPKOK() {
    if (!ValidAPK()) return DoDownloadAPK();
    SetTip(Text(kTipDownloaded));
    SetPercent(1);
    // The rename runs from a routine, not inside the transfer's own completion callback.
    StartRoutine(this, AfterPhysicsStep(Bind(this, &UIAutoUpdating::DoDownloadAPKOK)));
}

}  // namespace ZR
