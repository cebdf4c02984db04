// The last steps of a run: open the packs, preload what every screen needs, and hand over to the scripts' login.

#include "assets/asset_manager.h"
#include "assets/bundles/bundle_assets.h"
#include "assets/paths/atlas_sprites.h"
#include "assets/qv_asset_mgr.h"
#include "binding/compiled_patch.h"
#include "binding/lua_vm.h"
#include "boot/data/game_consts.h"
#include "boot/data/pack.h"
#include "boot/data/package_manager.h"
#include "boot/data/table_loader.h"
#include "boot/update/patcher/game_patcher.h"
#include "boot/update/updater/game_updater.h"
#include "core/app/zr_root.h"
#include "core/log/qv_log.h"
#include "core/runtime/timing_mgr.h"
#include "core/settings/game_local_data_manager.h"
#include "core/settings/static_config.h"
#include "core/util/signed_script.h"
#include "engine/animation/animator.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/io/path.h"
#include "engine/object/strings.h"
#include "engine/os/application.h"
#include "engine/os/device.h"
#include "engine/routine/component_routines.h"
#include "engine/scene/scene_object.h"
#include "lua/qv_lua_manager.h"
#include "net/login/platform_config.h"
#include "ui/qv_game_utils.h"
#include "ui/qv_safe_area_config_utils.h"

namespace ZR::Framework {
namespace {

using QVClient::QVLog, QVClient::TimingMgr;
using Error = GameUpdater::UpdateError;

constexpr int32_t kStepPreloadScheduled = 200019;
constexpr int32_t kStepPreload = 200020;
constexpr int32_t kStepHandOver = 200021;
constexpr int32_t kStepHandOverRunning = 200022;
constexpr int32_t kStepCodePatch = 200023;
constexpr int32_t kStepPreloaded = 200024;
constexpr std::string_view kShaderBundle = "shader.dat";
constexpr std::string_view kCommonShaderVariants = "Assets/GameResource/Shader/ShaderVariants/common.shadervariants";
constexpr std::string_view kCodePatch = "Mendo/MainAssembly.patch.bytes";
constexpr std::string_view kBenchmarkKey = "_QV_Benchmark_";
constexpr float kSkippingSpeed = 10000;
constexpr float kLogUploadCoolDown = 600;

void CollectGarbage() {
    const Ref<QVClient::QVLuaManager> lua = QVClient::QVLuaManager::Ins();
    if (const Ref<binding::LuaVm> vm = lua->LuaEnv()) vm->CollectGarbage();
}

/// The first pack of the download folder that the client's key does not open, by its path in that folder.
std::optional<std::string> PakThatDoesNotOpen() {
    for (const std::string& name : std::vector(PackageManager::pakList)) {
        const std::string path = PackageManager::GetPakPath(name);
        try {
            Pack::Open(PackageManager::GetPakLoadPath() + path, GameConsts::pakKey);
        } catch (const std::exception&) {
            return path;
        }
    }
    return {};
}

/// Whether the pack is byte for byte the package's copy or the one that the patch list hands out: extracted or
/// downloaded again, it would be the same.
bool IsAsShipped(const std::string& path) {
    try {
        const std::string md5 = GamePatcher::MD5File(PackageManager::GetPakLoadPath() + path);
        const std::string packaged = engine::Path::Join(engine::DataFolders::PackagedRaw(), path);
        if (engine::File::Exists(packaged) && GamePatcher::MD5File(packaged) == md5) return true;
        return GamePatcher::patchList && GamePatcher::GetServerFileMd5(path) == md5;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

void GameUpdater::PacksDoNotOpen() {
    const std::optional<std::string> path = PakThatDoesNotOpen();
    if (path && IsAsShipped(*path)) {
        _dataMismatch = true;
        return SetError(
            Format("InitAllPak failed. {0} is as the game was installed or updated with, and this program's "
                   "pack key does not open it: the installed game does not match the program",
                   *path),
            Error::InitAllPakFailed);
    }
    SetError(path ? Format("InitAllPak failed. {0} does not open", *path) : "InitAllPak failed.",
             Error::InitAllPakFailed);
}

void GameUpdater::PreloadResources() {
    RecordStep(kStepPreloadScheduled);
    SetCurStage(UpdateStage::PreloadingResources);
    StartRoutine(this, DelayPreloadResources());
}

Routine GameUpdater::DelayPreloadResources() {
    co_yield engine::Wait::EndOfFrame();
    co_yield engine::Wait::EndOfFrame();
    DoPreloadResources();
}

void GameUpdater::DoPreloadResources() {
    RecordStep(kStepPreload);
    if (!_waitingBeforeLoginEnd && m_BeforeLogin && m_BeforeLogin->IsActiveInHierarchy()) {
        _waitingBeforeLoginEnd = true;
        return;
    }
    _waitingBeforeLoginEnd = false;

    if (GamePatcher::serverTag.empty()) GamePatcher::serverTag = GamePatcher::serverName;
    QVLog::Info("serverTag: {0}", GamePatcher::serverTag);
    if (!PackageManager::InitAllPak()) return PacksDoNotOpen();
    QVClient::QVAssetMgr::Ins()->TryResetI18NTag();

    if (StaticConfig::RUN_VIA_BUNDLES) {
        BundleAssets::LoadBundleList(false);
        AtlasSprites::LoadSpriteAtlasDict();
        GamePatcher::RefreshAllPatchedABLoadPath();
        for (const std::string& bundle : GameConsts::persistentBundles) AssetManager::CreateAssetBundle(bundle);
        if (StaticConfig::WARMUP_SHADER) {
            AssetManager::LoadAllShaders(std::string(kShaderBundle), "");
            AssetManager::LoadAllShaders(std::string(kShaderBundle), kCommonShaderVariants);
        } else {
            AssetManager::CreateAssetBundle(std::string(kShaderBundle));
        }
        CollectGarbage();
    }

    QVClient::QVAssetMgr::Ins()->LoadI18NConfig();
    QVClient::QVAssetMgr::Ins()->LoadFontFallback();
    QVClient::QVSafeAreaConfigUtils::Instance()->LoadSafeAreaOffset();
    OnPreloadResources();
}

void GameUpdater::OnPreloadResources() {
    RecordStep(kStepPreloaded);
    SetCurStage(UpdateStage::BenchmarkTesting);
    BenchmarkTest();
}

void GameUpdater::BenchmarkTest() {
    try {
        const std::string stored = GameLocalDataManager::GetString(std::string(kBenchmarkKey) + GamePatcher::serverTag);
        std::optional<float> score;
        try {
            if (!stored.empty()) score = engine::Strings::ToFloat(stored);
        } catch (const engine::FormatError&) {
            score.reset();
        }
        if (score) {
            QVLog::Info("Benchmark TestScore : {0}", *score);
        } else {
            std::string ext;
            if (const std::string app = engine::Application::Version(); !app.empty()) ext += "aver" + app;
            if (!_clientVersion.empty()) ext += "cver" + _clientVersion;
            GamePatcher::DeviceReport(0, 0, ext);
        }
        OnBenchmarkTestFinish(true);
    } catch (const std::exception& error) {
        QVLog::Error("BenchmarkTest error: {0}", error.what());
        GamePatcher::UploadRecentLogFiles("benchmarkstart", "benchmarkstart", QVClient::QVGameUtils::GetDeviceID(),
                                          kLogUploadCoolDown);
        OnBenchmarkTestFinish(true);
    }
}

void GameUpdater::OnBenchmarkTestFinish(bool) {
    SetProgress(1);
    Starting();
}

void GameUpdater::Starting() {
    RecordStep(kStepHandOver);
    SetCurStage(UpdateStage::StartingGame);
    TimingMgr::RunProcedureFiber(DelayStartLogin());
}

Routine GameUpdater::DelayStartLogin() {
    RecordStep(kStepHandOverRunning);
    co_yield TimingMgr::WaitEndOfFrame();
    ZR::PlatformConfig::Instance()->Load();
    AssetManager::Initialize();
    TryLoadFix();
    co_yield TimingMgr::ProcedureWaitUntilDone(ZR::ZRRoot::Instance()->Init());
    QVClient::QVLuaManager::ChangeProcedure("Login", 0);
    StaticConfig::ClearStaticConfigDict();
    CollectGarbage();
}

void GameUpdater::TryLoadFix() {
    try {
        RecordStep(kStepCodePatch);
        const std::optional<Bytes> patch = TableLoader::FromFile(kCodePatch);
        if (!patch) return;
        const Bytes key = QVClient::SignedScript::PackagedKey();
        // Unsigned code never runs: without the build's own key there is nothing to check the patch against.
        if (key.empty()) return QVLog::Error("TryLoadFix: the build has no patch key; the code patch is not loaded.");
        binding::LoadCompiledPatch(*patch, key);
        QVLog::Info("TryLoadFix: code patch loaded.");
    } catch (const std::exception& error) {
        QVLog::Error("TryLoadFix error: {0}", error.what());
    }
}

void GameUpdater::SkipBeforeLoginAnim() {
    if (m_BeforeLogin && m_BeforeLogin->IsActiveInHierarchy() && m_BeforeLoginAnimator)
        m_BeforeLoginAnimator->speed = kSkippingSpeed;
}

}  // namespace ZR::Framework
