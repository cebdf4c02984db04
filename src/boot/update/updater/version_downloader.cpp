/*
 * Runs a check in two downloads, where the end of the first starts the second: the redirector file
 * supplies the content server, then the version file supplies the published version. One
 * downloader at a time is held in `dl`, and `Update` passes the owner's frames on to it. The two
 * versions are then compared, and the result goes straight to the owner or first through a message
 * box. Every failure of a download ends in `PreversionFailed`.
 */
#include "boot/update/updater/version_downloader.h"

#include "boot/update/updater/ui_auto_updating.h"
#include "boot/update/updater/ui_message_box_before_updated.h"
#include "core/app/zr_root.h"
#include "core/log/assert_utils.h"
#include "engine/object/log.h"
#include "engine/os/device.h"
#include "engine/scene/scene.h"
#include "net/login/platform/platform_sdk.h"
#include "tables/table_string.h"

namespace ZR {

namespace {

// Serves both as the name compared with the active scene and as the scene to load, so the two uses
// cannot drift apart.
constexpr std::string_view kUpdateScene = "AutoUpdating";
constexpr std::string_view kLaunchFinished = "0";
// Ids of texts in `TableString`: this one heads every box, and the three after it are the
// contents.
constexpr int32_t kTitle = 174;
constexpr int32_t kCheckFailed = 562;
constexpr int32_t kNewFiles = 563;
constexpr int32_t kNewPackage = 706;

// Looks up in two steps, first by the platform's id as text and then by the channel code. A miss
// at either step gives null, so callers test the row before they read it.
Ref<Downloader::ChannelInfo> RowOf(const Downloader::ChannelTable& table) {
    const Ref<PlatformSDK> sdk = PlatformSDK::GetIns();
    const auto platform = table.find(Format("{0}", sdk->PlatformID()));
    if (platform == table.end()) return nullptr;
    const auto row = platform->second.find(sdk->GetChannelCode());
    return row == platform->second.end() ? nullptr : row->second;
}

bool InUpdateScene() {
    const Ref<engine::Scene> active = engine::Scenes::Active();
    return active && active->Name() == kUpdateScene;
}

void ShowBox(int32_t content, Delegate<void()> onYes) {
    UIMessageBoxBeforeUpdated::Instance()->Show(TableString::Get(kTitle), TableString::Get(content), std::move(onYes));
}

}  // namespace

Ref<Downloader::ChannelInfo> VersionDownloader::GetChannelInfoS() {
    return RowOf(Downloader::channelInfoS);
}

Ref<Downloader::ChannelInfo> VersionDownloader::GetChannelInfoLocal() {
    return RowOf(Downloader::channelInfoLocal);
}

void VersionDownloader::OpenURL() {
    // A missing row or an empty address only skips the opening; the game quits in either case.
    if (const Ref<Downloader::ChannelInfo> row = GetChannelInfoS(); row && !row->pakURL.empty())
        engine::Device::OpenUrl(row->pakURL);
    ZRRoot::ExitGame();
}

void VersionDownloader::OnNewPackage() {
    if (InUpdateScene()) return OpenURL();
    engine::Scenes::Load(kUpdateScene);
}

// Each download gets a new object, so the handlers added here never pile up on one that has been
// used before.
Ref<Downloader> VersionDownloader::NewDownloader(Delegate<void(std::string)> error, Delegate<void(int64_t)> progress,
                                                 Delegate<void()> complete) {
    Ref<Downloader> made = Make<Downloader>();
    made->OnErrorOccurred += error;
    made->OnFileInfo += progress;
    made->OnDownloadOK += complete;
    // These three are the same for both files; only the error, file size and completion handlers
    // differ between the two downloads.
    made->OnNetOK += Bind(this, &VersionDownloader::OnNetOK);
    made->OnNetError += Bind(this, &VersionDownloader::OnDownloadVersionNetError);
    made->OnDiskIOError += Bind(this, &VersionDownloader::OnDiskIOError);
    // A cut redirector or version file would pass for the whole one: only its declared length tells.
    made->failShortBody = true;
    return made;
}

void VersionDownloader::DownloadRedirector() {
    dl = NewDownloader(Bind(this, &VersionDownloader::OnDownloadRedirectorError),
                       Bind(this, &VersionDownloader::OnDownloadRedirectorFileInfo),
                       Bind(this, &VersionDownloader::OnDownloadRedirectorOK));
    const std::string url = UIAutoUpdating::GetRedirectorUrl();
    engine::Log::Info("______ DownloadRedirector: {0}", url);
    dl->Start(url, UIAutoUpdating::GetRedirectorPath());
}

void VersionDownloader::OnDownloadRedirectorOK() {
    Downloader::GetRedirectorInfo(UIAutoUpdating::GetRedirectorPath());
    const Ref<Downloader::RedirectorInfo> row = Downloader::GetRedirectorInfoLocal();
    // Without a row the field is emptied, so a server found by an earlier check does not linger.
    // It is set before `DownloadVersion` asks for its address.
    UIAutoUpdating::directorCdn = row && !row->cdn.empty() ? row->cdn : "";
    DownloadVersion();
}

void VersionDownloader::DownloadVersion() {
    // Set before the download starts, because the handlers of its outcome clear it and
    // `Preversion` stays silent while it holds.
    processing = true;
    dl = NewDownloader(Bind(this, &VersionDownloader::OnDownloadVersionError),
                       Bind(this, &VersionDownloader::OnDownloadVersionFileInfo),
                       Bind(this, &VersionDownloader::OnDownloadVersionOK));
    const std::string url = UIAutoUpdating::GetVersionUrl();
    engine::Log::Info("______ DownloadVersion: {0}", url);
    dl->Start(url, UIAutoUpdating::GetVersionPathS());
}

void VersionDownloader::Update() {
    // There is no downloader until the first download has been asked for.
    if (dl) dl->Update();
}

void VersionDownloader::Preversion() {
    if (!processing) onDownloadOK();
}

void VersionDownloader::OnDownloadVersionOK() {
    const std::string published = UIAutoUpdating::GetLocalVersionS();
    // Cleared before the branches, so it is down whichever of the three outcomes follows.
    processing = false;
    UIAutoUpdating::hasPreversioned = true;
    // Must come before the comparison of the whole versions, which a different major version would
    // normally fail too, and the player would then be offered files instead of a package. Both
    // tests ask for difference, not for order, so a lower published version also brings up a box.
    if (UIAutoUpdating::GetMajorVersion(published) != UIAutoUpdating::localMajorVersion)
        return ShowBox(kNewPackage, [] { OnNewPackage(); });
    if (published != UIAutoUpdating::localVersion)
        return ShowBox(kNewFiles, Bind(this, &VersionDownloader::OnNewVersionRes));
    onDownloadOK();
}

void VersionDownloader::OnDownloadRedirectorError(std::string) {
    PreversionFailed();
}

void VersionDownloader::OnDownloadRedirectorNetError() {
    PreversionFailed();
}

void VersionDownloader::OnDownloadRedirectorFileInfo(int64_t) {}

void VersionDownloader::OnDownloadVersionError(std::string) {
    PreversionFailed();
}

void VersionDownloader::OnDownloadVersionNetError() {
    PreversionFailed();
}

void VersionDownloader::OnDownloadVersionFileInfo(int64_t) {}

void VersionDownloader::OnNetError() {
    PreversionFailed();
}

void VersionDownloader::OnNetOK() {}

void VersionDownloader::OnDiskIOError() {
    PreversionFailed();
}

// The logged call stack tells which handler led here, as they all show the same box. The owner
// hears of the failure only when the player confirms it.
void VersionDownloader::PreversionFailed() {
    engine::Log::Info("______ PreversionFailed: {0}", QVClient::AssertUtils::CallStack());
    processing = false;
    ShowBox(kCheckFailed, Bind(this, &VersionDownloader::OnConfirmFailed));
}

void VersionDownloader::OnConfirmFailed() {
    onDownloadFailed();
}

void VersionDownloader::OnNewVersionRes() {
    // In the update scene the owner simply goes on. Elsewhere the scene is changed instead, and
    // `onDownloadOK` is not called.
    if (InUpdateScene()) return onDownloadOK();
    engine::Scenes::Load(kUpdateScene);
    PlatformSDK::GetIns()->SetPlayerData(std::string(kLaunchFinished));
}

}  // namespace ZR
