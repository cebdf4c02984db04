#include "boot/update/updater/ui_auto_updating.h"

#include <exception>
#include <optional>

#include "assets/bundles/bundle_assets.h"
#include "assets/bundles/bundle_create_request.h"
#include "assets/bundles/bundle_reference.h"
#include "boot/diagnostics/crash_reporter.h"
#include "boot/update/download/downloader.h"
#include "boot/update/patcher/game_patcher.h"
#include "boot/update/updater/ui_confirm_box_before_updated.h"
#include "boot/update/updater/ui_message_box_before_updated.h"
#include "boot/update/updater/version_downloader.h"
#include "core/app/zr_root.h"
#include "core/log/qv_log.h"
#include "core/runtime/timing_mgr.h"
#include "core/settings/static_config.h"
#include "core/util/util.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/io/folder.h"
#include "engine/io/path.h"
#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/object/strings.h"
#include "engine/os/device.h"
#include "engine/routine/component_routines.h"
#include "engine/routine/wait.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "lua/qv_lua_manager.h"
#include "net/login/platform_config.h"
#include "tables/table_string.h"

namespace ZR {

namespace {

namespace File = engine::File;
namespace Folder = engine::Folder;
namespace Strings = engine::Strings;
using QVClient::QVLog, QVClient::TimingMgr;

constexpr std::string_view kPlatform = "android";
constexpr std::string_view kFolderOfFiles = "update/";
constexpr std::string_view kLoginScene = "Login";

// The texts of the screen, by their ids.
constexpr int32_t kTitleNotice = 174;
constexpr int32_t kTitleUpdate = 431;
constexpr int32_t kTipVersion = 432;
constexpr int32_t kTipList = 433;
constexpr int32_t kTipFile = 434;
constexpr int32_t kTipFinished = 435;
constexpr int32_t kTipFileDone = 436;
constexpr int32_t kTipFileAgain = 437;
constexpr int32_t kNetworkFailed = 438;
constexpr int32_t kAskDownload = 439;
constexpr int32_t kAskExit = 440;
constexpr int32_t kDiskFailed = 441;
constexpr int32_t kNeedNewPackage = 564;

std::string Text(int32_t id) {
    return TableString::Get(id);
}

/// Whether the name stays in the folder that it is stored in.
bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos;
}

std::string FirstLine(std::string_view text) {
    const size_t end = text.find_first_of("\r\n");
    return std::string(Strings::Trim(text.substr(0, end)));
}

void DeleteIfThere(const std::string& path) {
    if (File::Exists(path)) File::Delete(path);
}

void ResetClassValues() {
    UIAutoUpdating::localVersion.clear();
    UIAutoUpdating::localMajorVersion.clear();
    UIAutoUpdating::strLocalPath.clear();
    UIAutoUpdating::directorCdn.clear();
    UIAutoUpdating::hasPreversioned = false;
    UIAutoUpdating::cdnIndex = 0;
}

const engine::ResetHook resetClassValues{engine::ResetStage::Game, &ResetClassValues};

}  // namespace

std::string UIAutoUpdating::localVersion;
std::string UIAutoUpdating::localMajorVersion;
std::string UIAutoUpdating::strRedirectorFile = "redirector.txt";
std::string UIAutoUpdating::strVersionFile = "version.txt";
std::string UIAutoUpdating::strVersionFileS = "version_s.txt";
std::string UIAutoUpdating::strNewfilerFile = "newfiler.txt";
std::string UIAutoUpdating::strNewfilerFileS = "newfiler_s.txt";
std::string UIAutoUpdating::strAPKFile = "vov.apk";
std::string UIAutoUpdating::strLocalPath;
std::string UIAutoUpdating::directorCdn;
bool UIAutoUpdating::hasPreversioned = false;
int32_t UIAutoUpdating::cdnIndex = 0;

// Addresses and paths.

std::string UIAutoUpdating::GetPlatform() {
    return std::string(kPlatform);
}

bool UIAutoUpdating::IsSDKTest() {
    const Ref<Downloader::RedirectorInfo> row = GetRedirectorInfoLocal();
    return row && row->sdktest == "1";
}

std::string UIAutoUpdating::GetTestStr() {
    return IsSDKTest() ? "_test/" : "/";
}

std::vector<std::string> UIAutoUpdating::GetServerURLs() {
    return PlatformConfig::Instance()->GetCurrentUrlInfo().urls;
}

std::string UIAutoUpdating::DropBar(std::string_view str) {
    return std::string(str.ends_with('/') ? str.substr(0, str.size() - 1) : str);
}

namespace {

/// The server of the version and list files.
std::string ListServer() {
    if (UIAutoUpdating::directorCdn.empty()) return UIAutoUpdating::GetServerURLs().at(1);
    return UIAutoUpdating::DropBar(UIAutoUpdating::directorCdn) + UIAutoUpdating::GetTestStr();
}

}  // namespace

std::string UIAutoUpdating::GetRedirectorUrl() {
    return GetServerURLs().at(1) + GetPlatform() + "/" + strRedirectorFile;
}

std::string UIAutoUpdating::GetVersionUrl() {
    return ListServer() + GetPlatform() + "/" + strVersionFile;
}

std::string UIAutoUpdating::GetNewfilerUrl() {
    return ListServer() + GetPlatform() + "/" + strNewfilerFile;
}

std::string UIAutoUpdating::GetSiteUrl(bool fixedCdn, bool isNextCDN) {
    cdnIndex = isNextCDN ? cdnIndex + 1 : 0;
    if (!fixedCdn && !directorCdn.empty()) return DropBar(directorCdn) + GetTestStr() + GetPlatform() + "/";
    const std::vector<std::string> urls = GetServerURLs();
    if (cdnIndex >= static_cast<int32_t>(urls.size())) cdnIndex = 0;
    return DropBar(urls.at(static_cast<size_t>(cdnIndex))) + GetTestStr() + GetPlatform() + "/";
}

std::string UIAutoUpdating::GetSiteUrl() {
    return GetSiteUrl(false, false);
}

std::string UIAutoUpdating::GetRedirectorUploadUrl() {
    return GetPlatform() + "/" + strRedirectorFile;
}

std::string UIAutoUpdating::GetRedirectorPath() {
    return engine::DataFolders::Persistent() + "/" + strRedirectorFile;
}

std::string UIAutoUpdating::GetVersionPath() {
    return engine::DataFolders::Persistent() + "/" + strVersionFile;
}

std::string UIAutoUpdating::GetVersionPathS() {
    return engine::DataFolders::Persistent() + "/" + strVersionFileS;
}

std::string UIAutoUpdating::GetNewfilerPath() {
    return engine::DataFolders::Persistent() + "/" + strNewfilerFile;
}

std::string UIAutoUpdating::GetNewfilerPathS() {
    return engine::DataFolders::Persistent() + "/" + strNewfilerFileS;
}

// Versions.

std::string UIAutoUpdating::GetLocalVersion() {
    const std::optional<std::string> recorded =
        Framework::GamePatcher::LoadTextFromFile(Framework::GamePatcher::clientVersionSavePath(), true, false);
    if (recorded && !recorded->empty()) return *recorded;
    return Util::LoadVersion();
}

std::string UIAutoUpdating::GetLocalVersionS() {
    Downloader::GetVersionChannelInfoS(GetVersionPathS());
    if (const Ref<Downloader::ChannelInfo> row = VersionDownloader::GetChannelInfoS(); row && !row->version.empty())
        return row->version;
    const std::string first = Downloader::GetVersion(GetVersionPathS());
    return first.empty() ? std::string(defVersion) : first;
}

std::string UIAutoUpdating::GetLocalResVersion() {
    try {
        const std::optional<std::string> text = engine::DataFolders::PackagedText(engine::Path::Stem(strVersionFile));
        if (text) return FirstLine(*text);
    } catch (const std::exception& error) {
        QVLog::Error("GetLocalResVersion error: {0}", error.what());
    }
    return std::string(defVersion);
}

Ref<Downloader::RedirectorInfo> UIAutoUpdating::GetRedirectorInfoLocal() {
    return Downloader::GetRedirectorInfoLocal();
}

std::string UIAutoUpdating::GetMajorVersion(std::string_view v) {
    return std::string(v.substr(0, v.find(',')));
}

std::string UIAutoUpdating::GetMiniVersion(std::string_view v) {
    const size_t first = v.find(',');
    if (first == std::string_view::npos) return "";
    const size_t second = v.find(',', first + 1);
    return std::string(
        v.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1));
}

int32_t UIAutoUpdating::GetAPKSize(std::string_view v) {
    const std::vector<std::string> fields = Strings::Split(v, ",");
    return fields.size() < 3 ? 0 : Strings::ParseInt32(fields[2]).value_or(0);
}

void UIAutoUpdating::SaveResourceFileToDataPath(std::string_view resFile) {
    const std::optional<std::string> text = engine::DataFolders::PackagedText(engine::Path::Stem(resFile));
    if (text) File::Write(strLocalPath + std::string(resFile), *text);
}

void UIAutoUpdating::CacheVersion() {
    localVersion = GetLocalVersion();
    localMajorVersion = GetMajorVersion(localVersion);
}

void UIAutoUpdating::InitVersion() {
    strLocalPath = Strings::Replace(engine::DataFolders::Persistent(), "\\", "/") + "/";
    const std::optional<double> packaged = Strings::ParseDouble(GetMajorVersion(GetLocalResVersion()));
    const std::optional<double> recorded = Strings::ParseDouble(GetMajorVersion(GetLocalVersion()));
    // A recorded version of another form, such as the start-up updater's "1.0.0", gives no order: nothing is reset.
    if (packaged && recorded && *packaged > *recorded) {
        for (const std::string& data : Folder::Files(strLocalPath, "*.dat", Folder::Depth::All)) File::Delete(data);
        SaveResourceFileToDataPath(strVersionFile);
        SaveResourceFileToDataPath(strNewfilerFile);
        DeleteAPK();
    }
    CacheVersion();
}

// The screen.

void UIAutoUpdating::OnCreate() {
    engine::Device::SetKeepAwake(true);
    TimingMgr::RunProcedureFiber(DelayGotoGame());
}

void UIAutoUpdating::OnUpdate() {
    if (dl) dl->Update();
}

void UIAutoUpdating::InitUI() {
    if (tip) return;
    const Ref<SceneObject> node = GetSceneObject();
    const Ref<SceneObject> bar = node->FindChild("Progress Bar");
    const Ref<SceneObject> tipNode = node->FindChild("Progress Bar/Tip");
    const Ref<SceneObject> fill = node->FindChild("Progress Bar/sliderImg");
    tip = tipNode ? tipNode->GetComponent<engine::Label>() : nullptr;
    percent = bar ? bar->GetComponent<engine::Slider>() : nullptr;
    ProgressBar = fill ? fill->GetComponent<engine::Image>() : nullptr;
    if (!tip || !percent || !ProgressBar)
        QVLog::Error("[UIAutoUpdating] the screen lacks its \"Progress Bar\", \"Tip\" or \"sliderImg\"");
    if (percent) percent->onValueChanged += Bind(this, &UIAutoUpdating::OnSliderValueChanged);
}

void UIAutoUpdating::StartDownload() {
    DownloadVersion();
}

void UIAutoUpdating::InitCrashReporter() {
    const Ref<SceneObject> node = SceneObject::Create("CrashReporterObj");
    node->MakePersistent();
    node->GetOrAddComponent<Framework::CrashReporter>();
}

void UIAutoUpdating::OnSliderValueChanged(float) {
    if (ProgressBar && percent) ProgressBar->SetFillAmount(percent->NormalizedValue());
}

void UIAutoUpdating::SetTip(std::string text) {
    if (tip) tip->SetText(std::move(text));
}

void UIAutoUpdating::SetPercent(float value) {
    if (percent) percent->SetValue(value);
}

int32_t UIAutoUpdating::DoneCount() const {
    return totalFileNum - static_cast<int32_t>(downloadList.size());
}

Ref<Downloader> UIAutoUpdating::NewDownloader(Delegate<void(std::string)> error, Delegate<void()> netError,
                                              Delegate<void(int64_t)> progress, Delegate<void()> complete) {
    Ref<Downloader> made = Make<Downloader>();
    made->OnErrorOccurred += error;
    made->OnNetError += netError;
    made->OnDiskIOError += Bind(this, &UIAutoUpdating::OnDiskIOError);
    made->OnNetOK += Bind(this, &UIAutoUpdating::OnNetOK);
    made->OnFileInfo += progress;
    made->OnDownloadOK += complete;
    return made;
}

Routine UIAutoUpdating::AfterPhysicsStep(Delegate<void()> then) {
    co_yield engine::Wait::FixedStep();
    then();
}

// The version.

void UIAutoUpdating::DownloadVersion() {
    SetTip(Text(kTipVersion));
    SetPercent(1);
    if (hasPreversioned) return OnDownloadVersionOK();
    DeleteIfThere(GetVersionPathS());
    dl = NewDownloader(
        Bind(this, &UIAutoUpdating::OnDownloadVersionError), Bind(this, &UIAutoUpdating::OnDownloadVersionNetError),
        Bind(this, &UIAutoUpdating::OnDownloadVersionFileInfo), Bind(this, &UIAutoUpdating::OnDownloadVersionOK));
    // A cut version file would pass for the whole one: only its declared length tells.
    dl->failShortBody = true;
    const std::string url = GetVersionUrl();
    engine::Log::Info("______ DownloadVersion: {0}", url);
    dl->Start(url, GetVersionPathS());
}

void UIAutoUpdating::OnDownloadVersionOK() {
    const std::string local = GetLocalVersion();
    const std::string server = GetLocalVersionS();
    strMajorVersionS = GetMajorVersion(server);
    if (strMajorVersionS != GetMajorVersion(local)) {
        const Ref<Downloader::ChannelInfo> row = VersionDownloader::GetChannelInfoS();
        if (row && !row->pakURL.empty() && row->filesize != 0) {
            apkSize = row->filesize;
            apkurl = row->pakURL;
            return TryDownloadAPK();
        }
        return ShowNewPackageNotice();
    }
    if (server != local) return DownloadNewfiler();
    FinishedAutoUpdating();
}

void UIAutoUpdating::ShowNewPackageNotice() {
    UIMessageBoxBeforeUpdated::Instance()->Show(Text(kTitleNotice), Text(kNeedNewPackage),
                                                [] { VersionDownloader::OnNewPackage(); });
}

void UIAutoUpdating::OnDownloadVersionError(std::string) {
    DownloadVersion();
}

void UIAutoUpdating::OnDownloadVersionNetError() {
    UIMessageBoxBeforeUpdated::Instance()->Show(Text(kTitleUpdate), Text(kNetworkFailed),
                                                Bind(this, &UIAutoUpdating::ReDownloadVersion));
}

void UIAutoUpdating::ReDownloadVersion() {
    UIMessageBoxBeforeUpdated::Instance()->Hide();
    DownloadVersion();
}

void UIAutoUpdating::OnDownloadVersionFileInfo(int64_t) {}

// The file list.

void UIAutoUpdating::DownloadNewfiler() {
    SetTip(Text(kTipList));
    SetPercent(1);
    DeleteIfThere(GetNewfilerPathS());
    dl = NewDownloader(
        Bind(this, &UIAutoUpdating::OnDownloadNewfilerError), Bind(this, &UIAutoUpdating::OnDownloadNewfilerNetError),
        Bind(this, &UIAutoUpdating::OnDownloadNewfilerFileInfo), Bind(this, &UIAutoUpdating::OnDownloadNewfilerOK));
    // A cut list would leave files unfetched: only its declared length tells.
    dl->failShortBody = true;
    const std::string url = GetNewfilerUrl();
    engine::Log::Info("______ DownloadNewfiler: {0}", url);
    dl->Start(url, GetNewfilerPathS());
}

void UIAutoUpdating::OnDownloadNewfilerOK() {
    CheckNewfilerValid();
    newfiler = Make<Newfiler>();
    newfilerS = Make<Newfiler>();
    if (!newfiler->ReadFile(GetNewfilerPath())) QVLog::Info("Load Newfiler error");
    newfilerS->ReadFile(GetNewfilerPathS());
    downloadList = newfiler->GetDownloadList(newfilerS);
    totalFileNum = static_cast<int32_t>(downloadList.size());
    if (totalFileNum == 0) return DownloadFinished();
    ShowDownloadConfirmBox();
}

void UIAutoUpdating::OnDownloadNewfilerError(std::string) {
    DownloadNewfiler();
}

void UIAutoUpdating::OnDownloadNewfilerNetError() {
    OnNetError();
}

void UIAutoUpdating::OnNetError() {
    UIMessageBoxBeforeUpdated::Instance()->Show(Text(kTitleUpdate), Text(kNetworkFailed),
                                                Bind(this, &UIAutoUpdating::OnNetworNotReachablekdConfirm));
}

void UIAutoUpdating::OnNetworNotReachablekdConfirm() {
    UIMessageBoxBeforeUpdated::Instance()->Hide();
    DownloadNewfiler();
}

void UIAutoUpdating::OnDownloadNewfilerFileInfo(int64_t) {}

void UIAutoUpdating::CheckNewfilerValid() {
    const std::string path = GetNewfilerPath();
    const std::string temporary = path + "_";
    if (File::Exists(path)) return DeleteIfThere(temporary);
    if (File::Exists(temporary)) File::Move(temporary, path);
}

// The question.

void UIAutoUpdating::ShowDownloadConfirmBox() {
    int64_t total = 0;
    for (const Ref<Newfiler::FileInfo>& file : downloadList) total += file->size;
    const float megabytes = static_cast<float>(total) / 1024 / 1024;
    UIConfirmBoxBeforeUpdated::Instance()->Show(
        Text(kTitleUpdate), Format(Text(kAskDownload), totalFileNum, Format("{0:#0.00}", megabytes)),
        Bind(this, &UIAutoUpdating::OnConfirmUpdate), Bind(this, &UIAutoUpdating::OnCancelUpdate), false);
}

void UIAutoUpdating::OnConfirmUpdate() {
    DoDownloadFiles();
}

void UIAutoUpdating::OnCancelUpdate() {
    UIConfirmBoxBeforeUpdated::Instance()->Show(Text(kTitleUpdate), Text(kAskExit),
                                                Bind(this, &UIAutoUpdating::OnConfirmExit),
                                                Bind(this, &UIAutoUpdating::OnCancelExit), false);
}

void UIAutoUpdating::OnConfirmExit() {
    ZRRoot::ExitGame();
}

void UIAutoUpdating::OnCancelExit() {
    ShowDownloadConfirmBox();
}

// The files.

void UIAutoUpdating::DoDownloadFiles() {
    // A name that would leave the data folder is dropped, and counts as done.
    while (!downloadList.empty() && !IsPlainFileName(downloadList.front()->name)) {
        QVLog::Warning("[UIAutoUpdating] skipped a listed file whose name is no plain file name: {0}",
                       downloadList.front()->name);
        downloadList.erase(downloadList.begin());
    }
    if (downloadList.empty()) return DownloadFinished();
    const Ref<Newfiler::FileInfo> current = downloadList.front();
    SetTip(Format(Text(kTipFile), DoneCount(), totalFileNum));
    SetPercent(0);
    dl = NewDownloader(
        Bind(this, &UIAutoUpdating::OnDownloadFileError), Bind(this, &UIAutoUpdating::OnDownloadFileNetError),
        Bind(this, &UIAutoUpdating::OnDownloadFileFileInfo), Bind(this, &UIAutoUpdating::OnDownloadFileOK));
    dl->Start(GetSiteUrl() + std::string(kFolderOfFiles) + current->md5, strLocalPath + current->name, current->size);
}

void UIAutoUpdating::ReDownloadFile() {
    const Ref<Newfiler::FileInfo> current = downloadList.at(0);
    SetTip(Format(Text(kTipFileAgain), DoneCount(), totalFileNum) + current->name);
    SetPercent(0);
    dl = NewDownloader(
        Bind(this, &UIAutoUpdating::OnDownloadFileError), Bind(this, &UIAutoUpdating::OnDownloadFileNetError),
        Bind(this, &UIAutoUpdating::OnDownloadFileFileInfo), Bind(this, &UIAutoUpdating::OnDownloadFileOK));
    dl->Start(GetSiteUrl(false, true) + std::string(kFolderOfFiles) + current->md5, strLocalPath + current->name);
}

void UIAutoUpdating::OnDownloadFileError(std::string) {
    ReDownloadFile();
}

void UIAutoUpdating::OnDownloadFileNetError() {
    OnReDownloadFile();
}

void UIAutoUpdating::OnReDownloadFile() {
    UIMessageBoxBeforeUpdated::Instance()->Hide();
    ReDownloadFile();
}

void UIAutoUpdating::OnDownloadFileFileInfo(int64_t fileSize) {
    SetPercent(static_cast<float>(fileSize) / static_cast<float>(downloadList.at(0)->size));
}

void UIAutoUpdating::OnDownloadFileOK() {
    SetTip(Text(kTipFileDone));
    SetPercent(1);
    StartRoutine(this, AfterPhysicsStep(Bind(this, &UIAutoUpdating::DoDownloadFileOK)));
}

void UIAutoUpdating::DoDownloadFileOK() {
    if (ValidDownloadedFileByMD5()) {
        newfiler->SetInfo(downloadList.at(0));
        SaveNewfiler();
        downloadList.erase(downloadList.begin());
        return DoDownloadFiles();
    }
    if (dl->useBreakContinue) return ReDownloadFile();
    DownloadVersion();
}

bool UIAutoUpdating::ValidDownloadedFileByMD5() {
    const Ref<Newfiler::FileInfo> current = downloadList.at(0);
    try {
        return Newfiler::MD5File(strLocalPath + current->name) == current->md5;
    } catch (const std::exception& error) {
        // A file that has gone is as good as a wrong one: it is fetched again.
        QVLog::Error("[UIAutoUpdating] {0}", error.what());
        return false;
    }
}

void UIAutoUpdating::SaveNewfiler() {
    const std::string path = GetNewfilerPath();
    const std::string temporary = path + "_";
    try {
        newfiler->WriteFile(temporary);
        if (File::Exists(temporary)) {
            DeleteIfThere(path);
            File::Move(temporary, path);
        }
    } catch (const std::exception& error) {
        QVLog::Error("[UIAutoUpdating] SaveNewfiler error: {0}", error.what());
        try {
            DeleteIfThere(temporary);
        } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch)
            // The temporary file is only tidied away; the write's failure is what is reported.
        }
        OnDiskIOError();
    }
}

// The end.

void UIAutoUpdating::DownloadFinished() {
    FinishedAutoUpdating();
}

void UIAutoUpdating::FinishedAutoUpdating() {
    CacheVersion();
    ValidVersion();
    SetTip(Text(kTipFinished));
    SetPercent(1);
    try {
        Framework::BundleAssets::LoadBundleList(false);
    } catch (const std::exception& error) {
        QVLog::Error("[UIAutoUpdating] LoadBundleList error: {0}", error.what());
    }
    TimingMgr::RunProcedureFiber(DelayGotoGame());
}

void UIAutoUpdating::ValidVersion() {
    if (GetMajorVersion(GetLocalVersionS()) != localMajorVersion || !File::Exists(GetVersionPathS())) return;
    DeleteIfThere(GetVersionPath());
    File::Move(GetVersionPathS(), GetVersionPath());
    CacheVersion();
}

Routine UIAutoUpdating::DelayGotoGame() {
    co_yield TimingMgr::ProcedureWaitUntilDone(ZRRoot::Instance()->Reinit());
    co_yield TimingMgr::ProcedureWaitTime(1, false);
    std::optional<std::string> bundle;
    if (StaticConfig::RUN_VIA_BUNDLES) {
        bundle = Framework::BundleAssets::GetAssetBundleName("Scenes/Login");
        Framework::BundleCreateRequest::CreateAssetBundle(bundle, true);
    }
    engine::Scenes::Load(kLoginScene);
    if (bundle) Framework::BundleReference::ReleaseAssetBundleUnloadFalse(bundle, true, 1, true);
    co_yield TimingMgr::ProcedureWaitUntilDone(ZRRoot::Instance()->Init());
    QVClient::QVLuaManager::ChangeProcedure(kLoginScene, 0);
}

void UIAutoUpdating::OnNetOK() {
    UIMessageBoxBeforeUpdated::Instance()->Hide();
}

void UIAutoUpdating::OnDiskIOError() {
    UIMessageBoxBeforeUpdated::Instance()->Show(Text(kTitleUpdate), Text(kDiskFailed),
                                                Bind(this, &UIAutoUpdating::OnConfirmDiskIOErorr));
}

void UIAutoUpdating::OnConfirmDiskIOErorr() {
    DownloadVersion();
}

}  // namespace ZR
