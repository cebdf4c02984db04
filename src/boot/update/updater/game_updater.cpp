/*
 * Drives the update screen: it starts and restarts runs, tracks their stage and turns failures
 * into a message box. `OnStart` wires the controls, loads the texts and begins a run, whose steps
 * report through `SetCurStage` or `SetError`. `SetError` stores the code, moves to the failed
 * stage and shows the box; the button handlers then read stage and code to decide between a new
 * run and quitting. `RestartUpdate` clears what belongs to a single run, while the error count
 * goes on across runs.
 */
#include "boot/update/updater/game_updater.h"

#include <algorithm>

#include "boot/data/game_consts.h"
#include "boot/update/download/game_download_writer.h"
#include "boot/update/patcher/game_patcher.h"
#include "boot/update/updater/debug_select_server.h"
#include "core/log/qv_log.h"
#include "core/log/qv_reporter.h"
#include "core/settings/static_config.h"
#include "engine/gui/gui.h"
#include "engine/http/reachability.h"
#include "engine/io/data_folders.h"
#include "engine/io/path.h"
#include "engine/math/scalar.h"
#include "engine/object/reset.h"
#include "engine/os/application.h"
#include "engine/os/device.h"
#include "engine/os/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/ui_transform.h"
#include "net/login/zr_net_client.h"
#include "ui/qv_game_utils.h"

namespace ZR::Framework {

int32_t GameUpdater::strictPatcher = 0;
bool GameUpdater::bankDecompressed = false;

namespace {

using QVClient::QVLog;
using Stage = GameUpdater::UpdateStage;
using Error = GameUpdater::UpdateError;

constexpr int32_t kStepCancel = 200002;
constexpr int32_t kStepErrorBase = 200100;
constexpr int32_t kCacheCleanEvery = 5;
constexpr float kLogUploadCoolDown = 600;
/// The language whose texts the game always has.
constexpr std::string_view kBaseStringsLanguage = "zh_CN";

/// A missing language is told of once in a run, however often the updater starts again.
constinit engine::Resettable<bool> _toldOfMissingStrings{engine::ResetStage::Game};

/// The updater's texts of the language, downloaded or else packaged; none when neither has them.
Ref<GameUpdater::UpdaterStrings> UpdaterStringsOf(std::string_view language) {
    using Strings = GameUpdater::UpdaterStrings;
    const std::string fileName = Format("{0}.{1}.json", GameConsts::updaterStringsName, language);
    if (Ref<Strings> strings = GamePatcher::LoadJsonConfig<Strings>(fileName, false)) return strings;
    // Only the game's own language must be packaged: another one is looked for without an error.
    const bool packaged = engine::DataFolders::PackagedText(engine::Path::Stem(fileName)).has_value();
    // For the base language this goes on to the load below even when nothing is packaged, so that
    // its absence is reported as an error.
    if (language != kBaseStringsLanguage && !packaged) return nullptr;
    return GamePatcher::LoadJsonConfig<Strings>(fileName, true);
}

/// The member of the texts that a stage shows, or none where the stage leaves the status line alone. Without texts
/// every stage empties it.
std::optional<std::string> StatusOf(Stage stage, const GameUpdater::UpdaterStrings* strings) {
    if (!strings) return "";
    // None and an empty text differ: none leaves the line as it stands, an empty text clears it.
    if (stage == Stage::None || stage == Stage::LoadingPatchedFiles) return {};
    if (stage == Stage::UpdateFailed) return "";
    switch (stage) {
        case Stage::ExtractingData: return strings->STATUS_EXTRACTING_DATA;
        case Stage::LoadingServerInfo: return strings->STATUS_LOADING_SERVERINFO;
        case Stage::LoadingPatchList:
        case Stage::PatchConfirming: return strings->STATUS_CHECKING_VERSION;
        case Stage::PreloadingResources: return strings->STATUS_PRELOADING;
        case Stage::BenchmarkTesting: return strings->STATUS_BENCHMARKTESTING;
        case Stage::StartingGame: return strings->STATUS_STARTING;
        default: return "";
    }
}

bool LeavesProgressToItsSteps(Stage stage) {
    // Relies on the numeric order of the stages, here 5 to 8. A stage added between them falls
    // under this rule too.
    return stage >= Stage::LoadingPatchedFiles && stage <= Stage::StartingGame;
}

/// Errors whose OK simply starts a new run.
bool RestartsAtOnce(Error error) {
    return error == Error::NetworkInvalid || error == Error::InitAllPakFailed || error == Error::ServerMaintain ||
           error == Error::TryCleanCache;
}

// A label that is not set, or has no transform, is left alone; the scene may lack the percent
// figure.
void MoveX(const Ref<engine::Label>& widget, float by) {
    if (!widget) return;
    const Ref<engine::UiTransform> place = widget->GetSceneObject()->GetComponent<engine::UiTransform>();
    if (place) place->SetAnchoredPosition(place->AnchoredPosition() + Vec2(by, 0));
}

}  // namespace

void GameUpdater::OnStart() {
    // The handlers are attached before the first step that can fail, so the box's buttons already
    // work if the texts do not load.
    if (m_Slider) m_Slider->onValueChanged += Bind(this, &GameUpdater::OnSliderValueChanged);
    if (m_Confirm && m_Confirm->IsActive()) m_Confirm->SetActive(false);
    if (m_OkBtn) m_OkBtn->onClick += Bind(this, &GameUpdater::OnClickButtonOk);
    if (m_CancelBtn) m_CancelBtn->onClick += Bind(this, &GameUpdater::OnClickButtonCancel);

    if (!LoadUpdaterStrings()) {
        // No texts exist at this point, so the box shows the plain "Error" with the code,
        // "Error(1)".
        SetError("LoadUpdaterStrings failed.", Error::LoadUpdaterStringFailed);
        return;
    }
    _serverInfoJsonStr.clear();

    const Rect safeArea = QVClient::QVGameUtils::GetSafeArea();
    QVLog::Info("GetSafeArea {0}", safeArea);
    // Moves the labels clear of a screen inset: for an inset of 40, the version and the tips go 40
    // to the right and the percent figure 40 to the left.
    if (safeArea.x > 0) {
        MoveX(m_VersionText, safeArea.x);
        MoveX(m_Tips, safeArea.x);
        MoveX(m_Digit, -safeArea.x);
    }
    // No version is known yet, so this empties the label.
    UpdateVersionText(std::nullopt, std::nullopt);
    StartUpdate();
}

void GameUpdater::OnUpdate() {
    QVClient::QVReporter::Ins()->Update(engine::Clock::DeltaTime());
    // Polled every frame: preloading waits until the opening's scene object is gone or inactive. A
    // scene without one does not wait.
    if (_waitingBeforeLoginEnd && !(m_BeforeLogin && m_BeforeLogin->IsActiveInHierarchy())) DoPreloadResources();
}

void GameUpdater::OnGui() {
    // The start button of a testing client's server picker, while the picker waits.
    if (_curStage != Stage::None && _curStage != Stage::ExtractingData) return;
    const Ref<DebugSelectServer> picker = Picker();
    if (!picker) return;
    const std::string text = "使用当前选项启动\n（同时跳过动画）";
    constexpr float kDefaultFontSize = 24;
    engine::GuiStyle style;
    // The picker has no style before its own first drawing, so the button falls back to a fixed
    // size until then.
    style.fontSize = picker->textStyle() ? picker->textStyle()->fontSize : kDefaultFontSize;
    // Adds room around the text and puts the button in the bottom right corner: a text of 200 by
    // 60 gives a button of 240 by 80, placed at (1680, 1000) on a 1920 by 1080 screen.
    const Vec2 size = engine::Gui::Measure(text, style) + Vec2(40, 20);
    const Vec2 screen = engine::Screen::Size();
    if (engine::Gui::Button(text,
                            {.place = Rect(screen.x - size.x, screen.y - size.y, size.x, size.y), .style = style})) {
        // The same order as in the picker's `Select`: the opening is cut short first, then the run
        // goes on.
        SkipBeforeLoginAnim();
        picker->Skip();
    }
}

void GameUpdater::SetCurStage(UpdateStage stage) {
    if (stage != _curStage) _curStage = stage;
    QVLog::Info("SetCurStage: {0}", stage);
    if (const auto status = StatusOf(stage, _strings.Get())) SetTips(*status);
    // Stages outside that range show a full bar, a failure included.
    if (!LeavesProgressToItsSteps(stage)) SetProgress(1);
}

void GameUpdater::SetError(std::string errStr, UpdateError errCode) {
    // The code is added to the base, so error 18 is recorded as step 200118.
    RecordStep(kStepErrorBase + static_cast<int32_t>(errCode));
    // Must be set before `ErrorMessage`, `EndsForAMismatch` and the log upload, which read the
    // stored code and not the argument.
    _errorCode = errCode;
    _errorStr = std::move(errStr);
    // `TryCleanCache` is raised by the OK button because of this count. Counting it too would turn
    // 5 into 6 and shift when the next cleaning is due.
    if (errCode != Error::TryCleanCache) ++_errorCount;
    QVLog::Error("{0}", _errorStr);
    // Comes before the box, because `OnClickButtonOk` tells a failure from a patch confirmation by
    // the stage.
    SetCurStage(Stage::UpdateFailed);

    std::string message = ErrorMessage();
    // The number lets a player name the error: a message for code 18 ends in "(18)".
    if (!message.empty() && errCode != Error::TryCleanCache) message += Format("({0})", static_cast<int32_t>(errCode));
    ShowConfirm(std::move(message));

    // These three neither reset the build time nor upload logs.
    if (errCode == Error::NetworkInvalid || errCode == Error::VersionError || errCode == Error::ServerMaintain) return;
    // Packs that are as shipped come back the same from a new extraction: nothing is reset for one.
    if ((errCode == Error::InitAllPakFailed && !_dataMismatch) || errCode == Error::TryCleanCache) ResetBuildTime();
    if (IsNetworkValid()) UploadErrorLogs();
}

// The first matching case wins, so the order is a ranking: lack of disk space comes before
// everything else, and a text from `CUSTOM_ERROR` is used only when no special case applies. An
// entry there for `NetworkInvalid` or `VersionError` therefore has no effect. For a version error
// the call also sets `_openUrl`, which the OK button depends on.
std::string GameUpdater::ErrorMessage() {
    if (!_strings) return "Error";
    std::optional<std::string> custom;
    if (const auto found = _strings->CUSTOM_ERROR.find(static_cast<int32_t>(_errorCode));
        found != _strings->CUSTOM_ERROR.end()) {
        custom = found->second;
    }
    if (_outOfDiskSpace) return *_outOfDiskSpace;
    if (_dataMismatch && _errorCode == Error::PatchDownloadError && !_strings->CONFIRM_UPDATE_MISMATCH.empty())
        return _strings->CONFIRM_UPDATE_MISMATCH;
    if (EndsForAMismatch() && !_strings->CONFIRM_DATA_MISMATCH.empty()) return _strings->CONFIRM_DATA_MISMATCH;
    if (_serverNotReady && _errorCode == Error::LoadServerInfoError && !_strings->CONFIRM_SERVER_NOT_READY.empty())
        return _strings->CONFIRM_SERVER_NOT_READY;
    if (_errorCode == Error::NetworkInvalid) return _strings->CONFIRM_NETWORK_NOT_REACHABLE;
    if (_errorCode == Error::VersionError) {
        _openUrl = GamePatcher::IsTapTapInstalled();
        std::string message = _openUrl ? _strings->CONFIRM_NEW_APP_FOUND_TAPTAP : _strings->CONFIRM_VERSION_ERROR;
        // Without a download page there is nothing to open, so OK will quit instead.
        if (GamePatcher::newAppDownloadPage.empty()) _openUrl = false;
        return message;
    }
    return custom.value_or(_strings->CONFIRM_COMMON_ERROR);
}

bool GameUpdater::EndsForAMismatch() const {
    return _dataMismatch && (_errorCode == Error::InitAllPakFailed || _errorCode == Error::PatchDownloadError);
}

void GameUpdater::ResetBuildTime() {
    try {
        GamePatcher::SaveTextToFile(engine::Path::Join(engine::DataFolders::Persistent(), GameConsts::buildTimeName),
                                    "0");
    } catch (const std::exception& error) {
        // Only logged: this runs while another error is being handled, and a second one must not
        // replace it.
        QVLog::Error("Edit buildTime file error: {0}", error.what());
    }
}

void GameUpdater::UploadErrorLogs() {
    std::string key = Format("{0}", static_cast<int32_t>(_errorCode));
    // Pads the code to two digits: 2 becomes "err02" and 18 becomes "err18".
    key = (key.size() < 2 ? "err0" : "err") + key;
    GamePatcher::UploadRecentLogFiles(key, key, QVClient::QVGameUtils::GetDeviceID(), kLogUploadCoolDown);
}

void GameUpdater::StartUpdate() {
    QVLog::Info("StartUpdate");
    // With neither flag set there is nothing to unpack or download, and the start goes straight to
    // preloading.
    if (StaticConfig::RUN_VIA_BUNDLES || StaticConfig::NEED_UPDATE) return RestartUpdate();
    GamePatcher::buildVer = "0";
    PreloadResources();
}

// Clears what the last run left behind before the chain begins again. `_errorCount` is left alone
// on purpose of the OK button, which acts on failures added up over several runs.
void GameUpdater::RestartUpdate() {
    QVLog::Info("RestartUpdate{0}", _restartCount);
    ++_restartCount;
    _errorCode = Error::NoError;
    _forceUpdate = _openUrl = _skipVersionCheck = false;
    _outOfDiskSpace.reset();
    _isTestingClient = false;
    _dlcGroupsToReset.reset();
    _errorStr.clear();
    _loadServerInfoCount = 0;
    GameDownloadWriter::Clear();
    DecompressDataPak();
}

void GameUpdater::UpdateVersionText(const std::optional<std::string>& localVer,
                                    const std::optional<std::string>& patchVer) {
    if (!m_VersionText) return;
    if (!localVer || localVer->empty()) return m_VersionText->SetText("");
    if (!_strings) return m_VersionText->SetText(*localVer);
    // The formats come from a data file, so a malformed one may throw; the bare version is shown
    // then.
    try {
        m_VersionText->SetText(!patchVer || patchVer->empty() ? Format(_strings->TEXT_VERSION1, *localVer)
                                                              : Format(_strings->TEXT_VERSION2, *localVer, *patchVer));
    } catch (const std::exception& error) {
        QVLog::Error("UpdateVersionText error: {0}", error.what());
        m_VersionText->SetText(*localVer);
    }
}

bool GameUpdater::LoadUpdaterStrings() {
    Ref<UpdaterStrings> strings = UpdaterStringsOf(StaticConfig::LOCALIZATION);
    // A language without the updater's texts of its own reads the game's own, rather than stopping the start.
    if (!strings && StaticConfig::LOCALIZATION != kBaseStringsLanguage) {
        strings = UpdaterStringsOf(kBaseStringsLanguage);
        if (strings && !*_toldOfMissingStrings) {
            QVLog::Warning("The updater has no texts for the language \"{0}\"; it shows those of \"{1}\"",
                           StaticConfig::LOCALIZATION, kBaseStringsLanguage);
            *_toldOfMissingStrings = true;
        }
    }
    // On failure, texts from an earlier load stay in use, although the result is false.
    if (strings) _strings = strings;
    return strings != nullptr;
}

bool GameUpdater::IsNetworkValid() {
    return engine::Reachability::IsNetworkReachable();
}

void GameUpdater::OpenAppStore() {
    if (!GamePatcher::newAppDownloadPage.empty()) engine::Device::OpenUrl(GamePatcher::newAppDownloadPage);
}

void GameUpdater::OnClickButtonOk() {
    // Hidden first, because `SetError` at the end may open the box again; hiding it afterwards
    // would close the new message.
    HideConfirm();
    if (_curStage == Stage::PatchConfirming) return StartDownloadPatches();
    if (_curStage != Stage::UpdateFailed) return;
    // Must come before `RestartsAtOnce`: `InitAllPakFailed` satisfies both, and with mismatched
    // packs it has to quit.
    if (EndsForAMismatch()) return engine::Application::Quit();
    if (RestartsAtOnce(_errorCode)) return RestartUpdate();
    if (_errorCode == Error::VersionError) {
        if (!_openUrl) return engine::Application::Quit();
        OpenAppStore();
        // Opening the page does not end the game, so a new run is started to check the version
        // again.
        return RestartUpdate();
    }
    // Other errors start a new run unless the count is a multiple of five. If all errors are of
    // this kind, the first four restart and the fifth raises `TryCleanCache`, which resets the
    // build time; its own OK then restarts at once, with the count still at 5.
    if (_errorCount % kCacheCleanEvery != 0) return RestartUpdate();
    SetError(Format("_errorCount{0}", _errorCount), Error::TryCleanCache);
}

void GameUpdater::OnClickButtonCancel() {
    RecordStep(kStepCancel);
    HideConfirm();
    if (_curStage == Stage::UpdateFailed && _errorCode == Error::VersionError && !_forceUpdate) {
        RestartUpdate();
        // Set after the call, since `RestartUpdate` clears this flag.
        _skipVersionCheck = true;
        return;
    }
    // In every other case Cancel quits, including when the player declines a patch download.
    engine::Application::Quit();
}

void GameUpdater::OnSliderValueChanged(float value) {
    if (m_SliderImage && m_Slider) m_SliderImage->SetFillAmount(m_Slider->NormalizedValue());
    // The value is a fraction: 0.5 shows "50%", and 1.5 is cut to "100%".
    constexpr float kPercent = 100;
    // The scripts may pass any number, so the figure is cut by a conversion that never overflows.
    if (m_Digit) m_Digit->SetText(Format("{0}%", std::clamp(engine::Math::ToInt(value * kPercent), 0, 100)));
}

void GameUpdater::RecordStep(int32_t step) {
    ZR::ZRNetClient::Instance()->DeviceRecord(step);
}

void GameUpdater::ShowConfirm(std::string message) {
    if (m_ContentText) m_ContentText->SetText(std::move(message));
    if (m_Confirm) m_Confirm->SetActive(true);
}

void GameUpdater::HideConfirm() {
    if (m_Confirm) m_Confirm->SetActive(false);
}

void GameUpdater::SetTips(std::string text) {
    if (m_Tips) m_Tips->SetText(std::move(text));
}

void GameUpdater::SetProgress(float value) {
    if (!m_Slider) return;
    m_Slider->SetValue(value);
    // Setting the value it already has calls nobody, yet the figure must show it from the start.
    OnSliderValueChanged(m_Slider->Value());
}

void GameUpdater::NoteOutOfDiskSpace(int64_t needSize, int64_t freeSize) {
    constexpr int64_t kMegabyte = 1024 * 1024;
    // Sizes that are not positive leave the message unset, and `ErrorMessage` then picks another
    // one.
    if (needSize <= 0 || freeSize <= 0 || !_strings) return;
    try {
        // Must be stored before `SetError` builds its message; it then outranks the other texts
        // until `RestartUpdate` clears it. The added one makes up for the integer division: 10.5
        // megabytes read "11MB", and less than one reads "1MB", never "0MB".
        _outOfDiskSpace = Format(_strings->CONFIRM_OUT_OF_DISK_SPACE, Format("{0}MB", needSize / kMegabyte + 1),
                                 Format("{0}MB", freeSize / kMegabyte + 1));
    } catch (const std::exception& error) {
        QVLog::Error("CONFIRM_OUT_OF_DISK_SPACE error: {0}", error.what());
    }
}

Ref<DebugSelectServer> GameUpdater::Picker() const {
    // The picker is looked up on the updater's own scene object. There may be none, so callers
    // must check for null.
    return GetSceneObject()->GetComponent<DebugSelectServer>();
}

}  // namespace ZR::Framework
