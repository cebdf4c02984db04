/*
 * Brings the client from its first scene to the update scene. `OnCreate` sets up the services that
 * the updater relies on, then the resolution and safe area; `OnStart` afterwards picks the update
 * scene by language and loads it. There a `ZRStartUpdate` puts the updater's screen on its own
 * object. The order inside `InitBeforeUpdater` matters, since later steps read the configuration
 * that earlier ones load.
 */
#include "core/app/game_entry.h"

#include "assets/asset_manager.h"
#include "assets/bundles/bundle_assets.h"
#include "assets/qv_asset_mgr.h"
#include "boot/data/game_consts.h"
#include "boot/data/package_manager.h"
#include "boot/update/patcher/game_patcher.h"
#include "boot/update/updater/ui_auto_updating.h"
#include "core/log/qv_log.h"
#include "core/log/qv_reporter.h"
#include "core/runtime/timing_mgr.h"
#include "core/settings/game_local_data_manager.h"
#include "core/settings/static_config.h"
#include "core/settings/zr_setting.h"
#include "core/settings/zr_user_info.h"
#include "engine/codec/zip.h"
#include "engine/os/crash_service.h"
#include "engine/os/device.h"
#include "engine/os/screen.h"
#include "engine/render/atlas_requests.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "net/login/platform/sdk_plugin_message_processor.h"
#include "ui/qv_game_utils.h"

namespace ZR {

using Framework::AssetManager, Framework::GameConsts, Framework::GamePatcher, QVClient::QVLog;

namespace {

constexpr std::string_view kCrashReportingApplicationId = "e7c41d09ab";
constexpr int32_t kEveryLocaleCategory = -1;
constexpr std::string_view kBaseUpdateScene = "AutoUpdating";

// Shared by all instances, so a second `GameEntry` in the same run does not set the services up
// again.
engine::Resettable<bool> _isInitedBeforeUpdater{engine::ResetStage::Game};

}  // namespace

void GameEntry::OnCreate() {
    QVClient::QVReporter::Ins()->Init();
    QVLog::Info("GameEntry created.");
    QVClient::QVAssetMgr::Ins()->InitI18nTag();
    engine::Device::SetKeepAwake(true);
    InitBeforeUpdater();
    // Before the safe area is recorded, which is taken in the screen's size of that moment.
    InitResolution();
    QVClient::QVGameUtils::InitSafearea();
}

void GameEntry::InitBeforeUpdater() {
    if (*_isInitedBeforeUpdater) return;
    QVClient::TimingMgr::Ins()->Init();
    *_isInitedBeforeUpdater = true;
    QVLog::Info("InitBeforeUpdater. fileRootPath: {0} deviceid: {1}", AssetManager::fileRootPath(),
                engine::Device::Info().uniqueId);

    SDKPluginMessageProcessor::GetInstance();
    StartCrashReporting();
    engine::Zip::SetNameCodePage(engine::Zip::CodePage::Utf8);
    // Must precede the test of `RUN_VIA_BUNDLES` and the reading of `LOCALIZATION` in
    // `UpdateSceneName`, as both are values of this configuration.
    StaticConfig::InitStaticConfig();
    if (StaticConfig::RUN_VIA_BUNDLES) {
        Framework::BundleAssets::LoadBundleList(true);
        GamePatcher::RefreshEntryABLoadPath();
    }
    Framework::PackageManager::SetGameLocale(kEveryLocaleCategory, ".65001");
    // The handler is added to a list, so running this twice would answer each request twice; the
    // flag at the top prevents that.
    engine::AtlasRequests::Handlers() += &OnRequestAtlas;
}

void GameEntry::StartCrashReporting() {
    // The updater, which sets `GamePatcher::sdkName`, has not run yet.
    const auto build = GamePatcher::LoadJsonConfig<GamePatcher::BuildInfo>(GameConsts::buildInfoName, true);
    // Only a build file that names this SDK turns crash reporting off. When the file cannot be
    // read, reporting starts.
    if (build && build->SdkName == GameConsts::sdkNameDAKTU) return;

    QVLog::Info("Starting crash reporting.");
    const Ref<engine::CrashService> service = engine::CrashService::Current();
    service->Start(std::string(kCrashReportingApplicationId));
    service->SetUserId(QVClient::QVGameUtils::GetDeviceID());
    service->SetQuitAfterReport(false);
    service->EnableExceptionHandler();
}

void GameEntry::OnStart() {
    QVLog::Info("GameEntry started.");
    std::string scene = UpdateSceneName();
    // A language that the game offers without a screen of its own for the update still starts: its players see the
    // game's own screen, whose texts the updater's file of that language gives.
    if (scene != kBaseUpdateScene && !AssetManager::HasScene(scene)) {
        QVLog::Warning("The game has no update scene \"{0}\" for its language; it shows \"{1}\" instead", scene,
                       kBaseUpdateScene);
        scene = kBaseUpdateScene;
    }
    AssetManager::LoadSingleScene(scene);
}

std::string GameEntry::UpdateSceneName() {
    const std::string& language = StaticConfig::LOCALIZATION;
    // An empty language and "zh_CN" both give "AutoUpdating", while "en_US" gives
    // "AutoUpdating_en_US". `OnStart` still has to check that such a scene exists.
    return language.empty() || language == "zh_CN" ? std::string(kBaseUpdateScene)
                                                   : engine::Format("{0}_{1}", kBaseUpdateScene, language);
}

// The callback is called only with an atlas in hand. An unknown tag, or an asset that does not
// load as an atlas, leaves the request unanswered.
void GameEntry::OnRequestAtlas(std::string tag, Delegate<void(Ref<engine::SpriteAtlas>)> callback) {
    const std::string name = SuppliedAtlas(tag);
    if (name.empty()) return;
    const auto atlas = Cast<engine::SpriteAtlas>(AssetManager::LoadObject(name, 0));
    if (atlas) callback(atlas);
}

std::string GameEntry::SuppliedAtlas(std::string_view tag) {
    // Turns the tag into the asset's path; empty means that this class does not supply the atlas.
    return tag == "BeforeUpdate" ? "BeforeUpdate/BeforeUpdate" : "";
}

void GameEntry::InitResolution() {
    // A stored key means that the player has made a choice, which must not be overridden at each
    // start.
    if (GameLocalDataManager::HasKey(GameLocalDataManager::LOCALDATA_RP_BP_RESOLUTION)) return;
    const std::vector<engine::Resolution> supported = engine::Screen::Resolutions();
    // `back()` on an empty list would be undefined, so a screen that reports nothing keeps its
    // present resolution.
    if (supported.empty()) return QVLog::Info("No window was chosen, and the screen tells of no resolution to fill");
    // The last entry is taken for the largest, which relies on the list being in ascending order.
    QVLog::Info("No window was chosen: the screen is filled at {0}", supported.back());
    engine::Screen::SetResolution(supported.back().width, supported.back().height, true);
}

engine::Resolution GameEntry::ChosenWindow() {
    constexpr int32_t kWide = 16, kHigh = 9;
    // The -1 is the answer when no level is stored.
    const auto level = static_cast<QualitySetting::QualityResolution>(ZRUserInfo::LoadQualityResolution(-1));
    float height = ZRSetting::getTargetHeight(level);
    // A level without a usable height falls back to the standard one, so the window never gets a
    // height of zero from it.
    if (height <= 0) height = ZRSetting::getTargetHeight(QualitySetting::QualityResolution::Standard);
    const auto high = static_cast<int32_t>(height);
    // Multiplies before it divides, to lose less in whole numbers: a height of 720 gives 11520 / 9
    // = 1280, and 1000 gives 1777, where dividing first would give 1776.
    return {high * kWide / kHigh, high};
}

void ZRStartUpdate::OnStart() {
    // Added at run time, so a scene needs to carry only this small component to get the updater.
    GetSceneObject()->AddComponent<UIAutoUpdating>();
}

}  // namespace ZR
