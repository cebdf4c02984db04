// The start-up updater: the component of the update scene that brings the packaged and downloaded data up to date and
// then hands the game over to the scripts' login procedure.
//
//   {"name": "Updater", "components": {"GameUpdater": {"m_Tips": "@Tips:Label", "m_Slider": "@Bar:Slider", ...}}}
//
// A start is a chain of steps that each call the next when they finish; one pass of it is a run. Every failure goes
// through `SetError`, whose message box starts a new run or quits. Everything happens on the main thread.
//
// The steps live in one source file each: game_updater.cpp (stages, errors, the box), game_updater_extraction.cpp
// (the packaged data), game_updater_server_info.cpp, game_updater_patches.cpp (patch list and download) and
// game_updater_start.cpp (preload and hand-over).

#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/runtime/prelude.h"
#include "engine/object/map.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
class Button;
class Image;
class Label;
class Slider;
}  // namespace engine

namespace ZR::Framework {

class DebugSelectServer;

class GameUpdater : public Component {
public:
    enum class UpdateStage : int32_t {
        None = 0,
        ExtractingData = 1,
        LoadingServerInfo = 2,
        LoadingPatchList = 3,
        PatchConfirming = 4,
        LoadingPatchedFiles = 5,
        PreloadingResources = 6,
        BenchmarkTesting = 7,
        StartingGame = 8,
        UpdateFailed = 9,
    };

    enum class UpdateError : int32_t {
        NoError = 0,
        LoadUpdaterStringFailed = 1,
        NetworkInvalid = 2,
        LoadInpackBuildInfoFailed = 3,
        ExtractFileFailed = 4,
        LoadServerInfoError = 5,
        ServerInfoEmpty = 6,
        ParseServerInfoFailed = 7,
        LoadPatchListError = 8,
        PatchListEmpty = 9,
        LoadPatchListFailed = 10,
        VersionError = 11,
        CheckVersionError = 12,
        AddGameDownloaderFailed = 13,
        CreateSceneNodeFailed = 14,
        MissingDownloadObject = 15,
        MissingGameDownloader = 16,
        PatchDownloadError = 17,
        InitAllPakFailed = 18,
        EmptyNewVersion = 19,
        EmptyServerHostPort = 20,
        ServerMaintain = 21,
        TryCleanCache = 22,
        PackResetVerFormatError = 23,
    };

    /// The screen's texts: "UpdaterStrings.<language>.json". The formats take their arguments as "{0}".
    class UpdaterStrings : public Object {
    public:
        AUTHORED std::string STATUS_EXTRACTING_DATA;
        AUTHORED std::string STATUS_LOADING_SERVERINFO;
        AUTHORED std::string STATUS_CHECKING_VERSION;
        AUTHORED std::string STATUS_PRELOADING;
        AUTHORED std::string STATUS_BENCHMARKTESTING;
        AUTHORED std::string STATUS_STARTING;
        /// Files done, files in all, size done, size in all, speed.
        AUTHORED std::string STATUS_UPDATING;
        AUTHORED std::string STATUS_UNZIPPING_PATCHES;
        AUTHORED std::string STATUS_VERIFYING;
        /// The download size.
        AUTHORED std::string CONFIRM_UPDATE;
        AUTHORED std::string CONFIRM_COMMON_ERROR;
        AUTHORED std::string CONFIRM_VERSION_ERROR;
        AUTHORED std::string CONFIRM_NETWORK_NOT_REACHABLE;
        AUTHORED std::string CONFIRM_NEW_APP_FOUND;
        AUTHORED std::string CONFIRM_NEW_APP_FOUND_TAPTAP;
        /// The needed and the free size.
        AUTHORED std::string CONFIRM_OUT_OF_DISK_SPACE;
        /// The client version.
        AUTHORED std::string TEXT_VERSION1;
        /// The client version and the patch list's.
        AUTHORED std::string TEXT_VERSION2;
        /// Packs that are as the game was installed or updated with, and that this program cannot open: a
        /// repair cannot mend them. Where a game's texts lack it, the error's own text is shown.
        AUTHORED std::string CONFIRM_DATA_MISMATCH;
        /// An update whose packs this program cannot open, though they are the patch list's own: another try brings
        /// the same. Where a game's texts lack it, CONFIRM_DATA_MISMATCH is shown.
        AUTHORED std::string CONFIRM_UPDATE_MISMATCH;
        /// A web server that answers and serves no server info (not found, or a failure of its own): the network is
        /// fine and the game's server is not ready yet. Where a game's texts lack it, CONFIRM_COMMON_ERROR is shown.
        AUTHORED std::string CONFIRM_SERVER_NOT_READY;
        /// By error number.
        AUTHORED engine::OrderedMap<int32_t, std::string> CUSTOM_ERROR;
    };

    /// The web server's answer to "/ver": texts only, and none where a member is absent.
    class ServerInfo : public Object {
    public:
        AUTHORED std::optional<std::string> ver;
        AUTHORED std::optional<std::string> cdn;
        AUTHORED std::optional<std::string> cdnbak;
        AUTHORED std::optional<std::string> host;
        AUTHORED std::optional<std::string> port;
        AUTHORED std::optional<std::string> phost;
        AUTHORED std::optional<std::string> pport;
        AUTHORED std::optional<std::string> newapp;
        /// Base64 of BZip2 of the text.
        AUTHORED std::optional<std::string> notice;
        AUTHORED std::optional<std::string> state;
        AUTHORED std::optional<std::string> tag;
        AUTHORED std::optional<std::string> md5;
        AUTHORED std::optional<std::string> supportver;
        AUTHORED std::optional<std::string> forceupdate;
        /// Group and version pairs, all between vertical bars.
        AUTHORED std::optional<std::string> packresetver;
    };

    // The screen, set in the scene. The percent figure may be missing.
    AUTHORED Ref<SceneObject> m_BeforeLogin;
    AUTHORED Ref<engine::Animator> m_BeforeLoginAnimator;
    AUTHORED Ref<engine::Label> m_Tips;
    AUTHORED Ref<engine::Slider> m_Slider;
    AUTHORED Ref<engine::Image> m_SliderImage;
    AUTHORED Ref<engine::Label> m_Digit;
    AUTHORED Ref<SceneObject> m_Confirm;
    AUTHORED Ref<engine::Label> m_TitleText;
    AUTHORED Ref<engine::Label> m_ContentText;
    AUTHORED Ref<engine::Button> m_OkBtn;
    AUTHORED Ref<engine::Button> m_CancelBtn;
    AUTHORED Ref<engine::Label> m_VersionText;

    /// The scripts' own; the updater does not use them.
    static int32_t strictPatcher;
    static bool bankDecompressed;

    void OnStart() override;
    void OnUpdate() override;
    void OnGui() override;

    // Stages, errors and the box (game_updater.cpp).

    void SetCurStage(UpdateStage stage);
    UpdateStage CurStage() const { return _curStage; }
    /// `errStr` is for the log; the box shows the texts' message for the error.
    void SetError(std::string errStr, UpdateError errCode);
    const std::string& GetErrorStr() const { return _errorStr; }
    UpdateError ErrorCode() const { return _errorCode; }
    void StartUpdate();
    void RestartUpdate();
    /// An empty `localVer` empties the label.
    void UpdateVersionText(const std::optional<std::string>& localVer, const std::optional<std::string>& patchVer);
    bool LoadUpdaterStrings();
    bool IsNetworkValid();
    void OpenAppStore();
    void OnClickButtonOk();
    void OnClickButtonCancel();
    void OnSliderValueChanged(float value);
    /// The server info as the server picker shows it.
    const std::string& serverInfoJsonStr() const { return _serverInfoJsonStr; }

    // The packaged data (game_updater_extraction.cpp).

    void DecompressDataPak();
    void OnExtractFiles();
    /// Goes on with the server info; the server picker calls it too.
    void OnDecompressDataPak();

    // The server info (game_updater_server_info.cpp).

    void LoadServerInfo();
    Routine DelayLoadServerInfo();
    void OnLoadServerInfo(const std::optional<std::string>& text, const std::optional<Bytes>& bytes, int32_t size,
                          const std::optional<std::string>& errorStr);

    // The patch list and the patches (game_updater_patches.cpp).

    void LoadPatchList();
    void OnPatchListDownloadProgress(const std::string& fileName, float progressValue);
    void OnPatchListDownloadFinish(const std::string& fileName, const std::optional<std::string>& savePath,
                                   const std::string& errorStr, int64_t needSize, int64_t freeSize);
    bool LoadFromLocalPatchList(std::string_view savePath);
    void OnLoadPatchList(std::string_view savePath, const std::optional<Bytes>& bytes, int64_t size);
    void PatchConfirm(int64_t patchSize);
    void StartDownloadPatches();
    void OnPatchDownloadProgress(int32_t dlcGroup, int32_t downloadCount, int32_t totalCount, float downloadMB,
                                 float totalMB, float curProgress, float downloadSpeed, int32_t curUnzipCount,
                                 float curUnzipProgress);
    /// An empty error text means that everything is downloaded and unpacked.
    void OnPatchDownloadFinish(const std::string& errorStr, int64_t needSize, int64_t freeSize);
    /// Megabytes as "12.3MB", or below one as "768.0KB".
    static std::string Calculatedsize(float number);

    // Preload and hand-over (game_updater_start.cpp).

    void PreloadResources();
    Routine DelayPreloadResources();
    void DoPreloadResources();
    /// The error of packs that do not open: a repair where the data may be damaged, and where it is the very copy
    /// that the package or the patch list brings, the news that the installed game does not match the program.
    void PacksDoNotOpen();
    void OnPreloadResources();
    void BenchmarkTest();
    void OnBenchmarkTestFinish(bool forceDone);
    void Starting();
    Routine DelayStartLogin();
    void TryLoadFix();
    /// Makes the opening clip end at once.
    void SkipBeforeLoginAnim();

private:
    /// Posts a start-up step to the web server's statistics.
    void RecordStep(int32_t step);
    /// Whether the error is one of packs that this program cannot open although they are as shipped: another run would
    /// only fail again.
    bool EndsForAMismatch() const;
    void ShowConfirm(std::string message);
    void HideConfirm();
    void SetTips(std::string text);
    void SetProgress(float value);
    std::string ErrorMessage();
    void ResetBuildTime();
    void UploadErrorLogs();
    /// The out-of-space message, from the sizes in bytes.
    void NoteOutOfDiskSpace(int64_t needSize, int64_t freeSize);
    Ref<DebugSelectServer> Picker() const;

    // The packaged data.
    void ClearExtractedFiles();
    bool ExtractTextResources();
    void ReloadAfterExtraction();
    void StartCopies();
    void OnCopyFinished(const std::string& target, const std::optional<Bytes>& bytes, int32_t size,
                        const std::optional<std::string>& errorStr);

    // The server info.
    void ReadServerInfo(const std::string& text);
    void ChooseDownloads();

    Ref<UpdaterStrings> _strings;
    UpdateStage _curStage = UpdateStage::None;
    std::string _errorStr;
    UpdateError _errorCode = UpdateError::NoError;
    int32_t _errorCount = 0;
    int32_t _restartCount = 0;
    bool _forceUpdate = false;
    bool _openUrl = false;
    /// The packs are as shipped and do not open: OK quits, since a new run would only fail again.
    bool _dataMismatch = false;
    /// The last attempt at the server info was answered, with no server info: the network is not at fault.
    bool _serverNotReady = false;
    bool _skipVersionCheck = false;
    std::optional<std::string> _outOfDiskSpace;
    std::string _clientVersion;
    bool _isTestingClient = false;
    bool _waitingBeforeLoginEnd = false;
    int32_t _loadServerInfoCount = 0;
    std::string _patchListMd5;
    std::optional<std::set<int32_t>> _dlcGroupsToReset;
    std::string _serverInfoJsonStr;

    /// The packaged build time that the run's copies are to write once they are all done.
    std::string _packagedBuildTime;
    int32_t _outstandingCopies = 0;
    /// Copies of a run that has failed or been replaced report to nobody.
    int32_t _copyRun = 0;
};

}  // namespace ZR::Framework
