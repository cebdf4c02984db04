/*
 * Starts the game's services, starts a smaller set for the story player's scene, and takes an
 * account down at logout. `Init` is a routine: it starts the services in one stretch, reads
 * settings from the loaded tables, waits for Lua, and then sets up the battle. The flag
 * `initialized` guards that part, while the PVE and story data load on every call. `Logout` tells
 * the scripts first, then clears the account's state and connection, and sends the game back to
 * the login procedure.
 */
#include "assets/asset_manager.h"
#include "assets/paths/resource_manager.h"
#include "assets/qv_asset_mgr.h"
#include "assets/sound/qv_audio_mgr.h"
#include "battle/hud/battle_api.h"
#include "battle/scene/builders/qv_card_builder_res_infos.h"
#include "boot/diagnostics/crash_reporter.h"
#include "boot/diagnostics/error_display.h"
#include "core/app/procedures.h"
#include "core/app/ui_defines.h"
#include "core/app/zr_loader.h"
#include "core/app/zr_root.h"
#include "core/debug/debug_interface.h"
#include "core/log/qv_log.h"
#include "core/runtime/mem_obj_pool.h"
#include "core/runtime/timing_mgr.h"
#include "core/settings/static_config.h"
#include "core/settings/zr_setting.h"
#include "engine/gui/debug_console.h"
#include "engine/object/strings.h"
#include "engine/scene/physics/physics.h"
#include "engine/scene/scene.h"
#include "lua/qv_lua_manager.h"
#include "net/login/platform/platform_sdk.h"
#include "net/login/qv_game_account_mgr.h"
#include "net/login/zr_net_client.h"
#include "net/login/zr_net_manager.h"
#include "net/login/zr_server_list.h"
#include "net/routing/qv_net_manager.h"
#include "player/pve/qv_game_pve_base_data_mgr.h"
#include "player/pve/qv_game_pve_data_mgr.h"
#include "player/qv_game_op_statistics_mgr.h"
#include "story/dialog_manager.h"
#include "tables/lua_conf_data.h"
#include "tables/string_local.h"
#include "tables/table_string.h"
#include "tables/zr_table.h"
#include "ui/input/qv_input_mgr.h"
#include "ui/qv_ui_manager.h"
#include "ui/widgets/ui_message_box.h"
#include "ui/windows/ui_controller_manager.h"

namespace ZR {

using QVClient::ProcedureInitLua, QVClient::QVLog, QVClient::QVLuaManager, QVClient::TimingMgr,
    QVClient::LuaInterface::StringLocal, Table::LuaConfData;

namespace {

constexpr int32_t kLoginAfterLogout = 4;
constexpr int32_t kUnsupportedTitle = 21, kUnsupportedText = 442;
constexpr std::string_view kDebugConsoleBundle = "atlas/debugconsole.dat";
constexpr std::string_view kDebugConsoleTemplate = "UI2/DebugConsole/DebugConsole";

/// Reads a global setting of the form "x,y". Anything else is logged and changes nothing.
void ReadOffset(std::string_view key, float& x, float& y) {
    const std::string setting = ZRTable::Instance()->GetGlobalStringValue(key);
    const std::vector<std::string> parts = engine::Strings::Split(setting, ",");
    const std::optional<float> first = engine::Strings::ParseFloat(parts[0]);
    // The size is tested first, so a text without a comma yields no second number instead of
    // reading past the end.
    const std::optional<float> second = parts.size() > 1 ? engine::Strings::ParseFloat(parts[1]) : std::nullopt;
    // Both numbers must parse before either is stored: "12,-8" gives 12 and -8, while "12" or
    // "12,a" leaves both targets as they were.
    if (!first || !second) return QVLog::Error("The setting {0} should be two numbers, not \"{1}\"", key, setting);
    x = *first;
    y = *second;
}

}  // namespace

Routine ZRRoot::Init() {
    if (!initialized) {
        // Nothing yields between here and the wait for Lua, so no other routine sees the services
        // half started. A second call during that wait skips this block and goes on to the PVE and
        // story steps without waiting for Lua itself.
        StartServices();
        // Set before the wait for Lua, so that a second start meanwhile repeats nothing.
        initialized = true;
        HERO_NODE_INDEX = ZRTable::Instance()->GetGlobalIntValue("SummonerIndex");
        HERO_SKILL_NODE_INDEX = ZRTable::Instance()->GetGlobalIntValue("SkillIndex");
        GIANT_NODE_INDEX = ZRTable::Instance()->GetGlobalIntValue("GiantIndex");
        InitUIData();

        const auto luaStart = QVClient::MemObjPool<ProcedureInitLua>::GetObj();
        luaStart->Excecute(ProcedureInitLua::Param{{{"globe.luaInit"}}});
        co_yield TimingMgr::WaitUntilDone(luaStart->curHandler());

        // Reached after Lua's start is done. `zrRootBehaviour` is made in `OnStart`, which must
        // therefore have run before this routine.
        zrRootBehaviour->DBGDisableLegacyUISound = QVLuaManager::Ins()->InitLegacySoundFlag();
        QVClient::QVNetManager::Ins()->RegisterMsgPoolInfo();
        LuaConfData::ClearLuaConfTableRefs();
        QVClient::Battle::BattleAPI::InitAllSingleton();
    }
    InitPVE();
    InitStory();
    InitStoryBG();
    co_yield TimingMgr::WaitEndOfFrame();
}

Routine ZRRoot::Reinit() {
    // Without this, `Init` would only load the PVE and story data again. Nothing is shut down
    // beforehand, so each step of `StartServices` has to bear being run a second time.
    initialized = false;
    co_yield TimingMgr::ProcedureWaitUntilDone(Init());
}

void ZRRoot::StartServices() {
    engine::Physics::SetStepsByItself(false);
    InitErrorDisplay();
    // Here and in `InitAVGSceneManagers`, the local strings and the Lua configuration tables come
    // ahead of `ZRTable`; keep that order when adding steps.
    StringLocal::Init();
    LuaConfData::LoadLuaConfTables();
    InitTable();
    InitServerList();
    InitUI();
    InitNet();
    InitQualitySetting();
    InitSound();
    InitEventListener();
}

void ZRRoot::InitErrorDisplay() {
    // A repeated start finds the component already there and adds no second one.
    goRoot->GetOrAddComponent<Framework::ErrorDisplay>();
}

void ZRRoot::InitTable() {
    ZRTable::Instance()->Init();
    QVClient::QVCardBuilderResInfos::Ins()->Init();
}

void ZRRoot::InitServerList() {
    QVClient::ZRServerList::Instance()->Load();
}

void ZRRoot::InitUI() {
    // Called for its side effect: making the instance registers the windows, before the UI manager
    // starts.
    UIDefines::Instance();
    QVClient::QVUIManager::Ins()->Init();
    QVClient::CustomInput::QVInputMgr::Ins()->Init();
}

void ZRRoot::InitNet() {
    const Ref<ZRNetClient> client = ZRNetClient::Instance();
    // The client is given its manager before it is launched. A repeated start gives the same
    // client a new manager.
    client->SetManager(Make<ZRNetManager>());
    client->isChangeIP = false;
    client->Launch(rootBehaviour);
    QVClient::QVNetManager::Ins()->Init();
}

void ZRRoot::InitQualitySetting() {
    // Null until this point, which `OnFixedUpdate` allows for. A repeated start puts a new object
    // here, so a reference kept from before no longer points to the current settings.
    setting = Make<ZRSetting>();
    setting->InitValues();
}

void ZRRoot::InitSound() {
    QVClient::QVAudioMgr::Ins()->Init();
}

void ZRRoot::InitEventListener() {}

void ZRRoot::InitUIData() {
    ReadOffset("TipsDisFix", itemTipsFixX, itemTipsFixY);
    ReadOffset("CardTipsDisFix", cardTipsFixX, cardTipsFixY);
}

void ZRRoot::InitPVE() {
    // If the first call throws, the second is skipped, and start-up goes on with the story data.
    try {
        QVClient::QVGamePVEBaseDataMgr::Ins()->Init();
        QVClient::QVGamePVEDataMgr::Ins()->Init();
    } catch (const std::exception& exception) {
        QVLog::Warning(exception.what());
    }
}

void ZRRoot::InitStory() {
    ZRLoader::Instance()->InitStory();
}

void ZRRoot::InitStoryBG() {
    ZRLoader::Instance()->InitStoryBGData();
}

bool ZRRoot::InitPlatformCheck() {
    if (PlatformSDK::GetIns()->CanSupportPlatform()) return true;
    // The box leaves the game only from its callback, and this method returns at once, so the
    // caller has to stop on false by itself.
    UIMessageBox::Instance()->Show(TableString::Get(kUnsupportedTitle), TableString::Get(kUnsupportedText),
                                   [] { ZRRoot::ExitGame(); });
    return false;
}

void ZRRoot::InitCrashReporter() {
    goRoot->GetOrAddComponent<Framework::CrashReporter>();
}

void ZRRoot::InitAtlas() {
    Framework::ResourceManager::Load("Atlas/MainOpaque");
}

void ZRRoot::InitPopManager() {}

void ZRRoot::openConsole() {
    // This also keeps a repeated call from registering the commands twice.
    if (engine::DebugConsole::Instance()) return;
    Framework::AssetManager::CreateAssetBundle(std::string(kDebugConsoleBundle));
    QVClient::QVAssetMgr::CreateUIGo(kDebugConsoleTemplate, nullptr);
    DebugInterface::AddAllDebugCommand();
}

void ZRRoot::InitLog() {
    if (!StaticConfig::LOG_ENTRY) return;
    DebugInterface::Add("tst", "", &DebugInterface::TestStage);
    // The plus sign turns the lambda into a plain function pointer. `Add` deduces the result and
    // parameter types from such a pointer, which it cannot do from a lambda.
    DebugInterface::Add(
        "luaContent", "", +[](std::string luaContent) { return QVClient::QVLuaManager::DoLuaString(luaContent); });
    QVLog::Info("初始化控制台成功");
}

void ZRRoot::Logout() {
    QVClient::Battle::BattleAPI::FireEventHandCardClear();
    for (const char* event : {"Guide_StopAll", "ClearUIStack", "Stronger_ClearData", "Game_Logout"}) {
        QVLuaManager::FireEventToLua(event);
    }
    QVClient::QVNetManager::Ins()->StopHeartBeat();
    ResetData();
    logicOrder = battleOrder = 0;
    // Has to come before the flag is cleared in the next statement, or the client would never be
    // logged out. The other steps run whether or not anyone was logged in.
    if (PlatformSDK::GetIns()->logined) ZRNetClient::Instance()->Logout();
    PlatformSDK::GetIns()->logined = false;
    QVClient::QVGameAccountMgr::Ins()->SetUIDLocal("");
    const Ref<ZRNetClient> client = ZRNetClient::Instance();
    client->isChangeIP = false;
    client->ResetConnection(false);
    QVLuaManager::ChangeProcedure("Login", kLoginAfterLogout);
    DialogManager::Ins()->ClearAllDialog();
    // Reset here and not in `ResetData`, so calling that alone leaves this flag and the two order
    // numbers as they are.
    isHomeAnimaEnd = false;
}

void ZRRoot::ResetData() {
    QVClient::QVGamePVEBaseDataMgr::Ins()->InitPVECfg();
    QVClient::QVGameOpStatisticsMgr::Ins()->ResetAllCount();
    // These members go back to the values they are declared with, so the home scene's intro plays
    // again.
    showLoginAnim = true;
    PVEDefaultDeckID = PVPDefaultDeckID = -1;
    QVClient::QVGamePVEDataMgr::Ins()->prizeInfo = nullptr;
}

void ZRRoot::OnBeforeSceneLoad() {
    if (engine::Scenes::Active()->Name() != "AVGPlayer") return;
    // The windows have to be registered before `ShowUI` below asks for one by name.
    UIDefines::Instance();
    Instance()->setting = Make<ZRSetting>();
    InitAVGSceneManagers();
    Framework::UIControllerManager::Instance()->ShowUI("AVGPlayer");
}

void ZRRoot::InitAVGSceneManagers() {
    // This path does not touch `initialized`, so a later `Init` still starts everything.
    StaticConfig::InitStaticConfig();
    LuaConfData::LoadLuaConfTables();
    StringLocal::Init();
    ZRTable::Instance()->Init();
    QVLuaManager::Ins()->Init();
    QVClient::QVUIManager::Ins()->Init();
}

}  // namespace ZR
