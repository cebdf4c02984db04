/*
 * Drives the running game from the engine's callbacks. Each frame adds to the gathered times, runs
 * a logic tick when enough has come together, then updates the battle's rendering and looks at the
 * back key. The physics callback steps the battle separately, on unscaled time. Leaving the game
 * passes through a confirm box or straight to the platform SDK, and quitting shuts down the
 * battle, Lua, assets, tables and packages in turn.
 */
#include "core/app/zr_root.h"

#include "assets/asset_manager.h"
#include "assets/qv_asset_mgr.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/hud/battle_api.h"
#include "battle/model/battle_data_manager.h"
#include "boot/data/package_manager.h"
#include "core/app/battle_game_phase.h"
#include "core/app/main_game_phase.h"
#include "core/log/qv_reporter.h"
#include "core/settings/zr_setting.h"
#include "engine/input/input.h"
#include "engine/os/application.h"
#include "engine/os/device.h"
#include "engine/time/clock.h"
#include "engine/ui/controls/drop_down.h"
#include "lua/qv_lua_manager.h"
#include "net/login/platform/platform_sdk.h"
#include "net/login/zr_net_client.h"
#include "story/dialog_manager.h"
#include "tables/card.h"
#include "tables/lua_conf_data.h"
#include "tables/rows/skills.h"
#include "tables/table_string.h"
#include "tables/zr_table.h"
#include "ui/widgets/ui_message_box.h"
#include "ui/windows/ui_controller_manager.h"

namespace ZR {

using engine::Clock, QVClient::QVLuaManager, QVClient::QVReporter;

namespace {

/// The texts of the box that the back key shows.
constexpr int32_t kExitTitle = 174;
constexpr int32_t kExitQuestion = 398;

}  // namespace

ZRRoot::ZRRoot() : mainPhase(Make<MainGamePhase>("Main")), battlePhase(Make<BattleGamePhase>("Battle")) {
    // A window that listens to the framework's events stops with its window.
    Framework::UIControllerManager::Instance()->eventOnRemoveController +=
        [events = Weak<Framework::GameEventSystem>(gameEventSystem)](Ref<Framework::UIController> window) {
            // The handler holds the event system weakly, so it does not keep the system alive and
            // does nothing once that is gone.
            const Ref<Framework::GameEventSystem> system = events.Lock();
            if (const auto listener = engine::Cast<Framework::GameEventListener>(window); system && listener)
                system->RemoveListener(listener);
        };
}

void ZRRoot::OnStart() {
    engine::Device::SetKeepAwake(true);
    engine::Input::SetMultiTouch(true);
    zrRootBehaviour = goRoot->AddComponent<ZRRootBehaviour>();
}

void ZRRoot::OnUpdate() {
    GameRoot::OnUpdate();

    elapsedTime += Clock::DeltaTime();
    elapsedTimeLogic += Clock::DeltaTime();
    elapsedUnscaleTime += Clock::UnscaledDeltaTime();
    // The threshold is 1/16 s, or 0.0625. At 60 frames a second the sum reaches about 0.067 on the
    // fourth frame, and the tick receives all of that. The test counts scaled time, so slowed game
    // time makes ticks rarer while the unscaled sum they pass on grows.
    if (elapsedTimeLogic >= 1.f / LOGIC_FRAME_PER_SECOND) {
        LogicUpdate(elapsedTime, elapsedUnscaleTime);
        // What has gathered beyond one tick is dropped, not carried over.
        elapsedTimeLogic = elapsedTime = elapsedUnscaleTime = 0;
    }

    QVClient::Battle::BattleAPI::RenderUpdate(Clock::UnscaledDeltaTime());
    UpdateKeyDown();
}

// The network and the reporter get scaled time, the battle's logic unscaled time; keep the two
// apart when adding a service.
void ZRRoot::LogicUpdate(float deltaTime, float unscaleDeltaTime) {
    Framework::AssetManager::Update();
    ZRNetClient::Instance()->Tick(deltaTime);
    DialogManager::Ins()->Update();
    QVReporter::Ins()->Update(deltaTime);
    QVClient::Battle::BattleAPI::LogicUpdate(unscaleDeltaTime);
}

void ZRRoot::OnFixedUpdate() {
    const float step = Clock::FixedUnscaledDeltaTime();
    // Until `setting` has been created, the lower rate applies.
    if (setting && setting->enableFPSHigh) {
        StepBattle(step);
    } else if (deltaTime > 0) {
        // With a step of 0.02, the first call only holds it back; the second passes on 0.04 and
        // sets the member to zero, so no time is lost between pairs.
        StepBattle(std::exchange(deltaTime, 0) + step);
    } else {
        deltaTime = step;
    }
}

void ZRRoot::StepBattle(float stepTime) {
    QVClient::Battle::BattleAPI::FixedUpdate(stepTime);
}

void ZRRoot::OnPause(bool pause) {
    ZRNetClient::Instance()->OnApplicationPause(pause);
    // Runs on pausing and on resuming alike, since the flag goes to the network client alone.
    QVReporter::Ins()->SaveReporter();
}

void ZRRoot::OnQuit() {
    QVClient::Battle::BattleAPI::UnInitSingleton();
    QVLuaManager::Ins()->UnInit();
    QVClient::QVAssetMgr::Ins()->UnInit();
    Table::LuaConfData::DeleteLuaConfTables();
    Framework::PackageManager::CloseAllPak();
}

void ZRRoot::UpdateKeyDown() {
    OnPhoneButtonClicked();
    UpdateConsole();
}

void ZRRoot::OnPhoneButtonClicked() {
    if (!engine::Input::KeyWentDown(engine::Key::Escape)) return;
    // Escape closes an open list, such as the login window's language menu, and nothing more.
    if (engine::DropDown::TakesEscape()) return;
    if (PlatformSDK::GetIns()->UseSDKCloseWindow()) return PlatformSDK::GetIns()->ExitGame();
    UIMessageBox::Instance()->ShowConfirmBox(TableString::Get(kExitTitle), TableString::Get(kExitQuestion),
                                             Bind(this, &ZRRoot::OnExitGameOK), nullptr);
}

void ZRRoot::UpdateConsole() {}

void ZRRoot::OnExitGameOK() {
    // Asked again here, because the answer to the box comes later than the key press.
    if (PlatformSDK::GetIns()->UseSDKCloseWindow()) return PlatformSDK::GetIns()->ExitGame();
    ExitGame();
}

void ZRRoot::ExitGame() {
    engine::Application::Quit();
}

Ref<List<Ref<Table::HeroeUniqueSkillsDefine>>> ZRRoot::GetHeroSkill(int32_t heroId) {
    auto skills = MakeList<Ref<Table::HeroeUniqueSkillsDefine>>(*ZRTable::Instance()->card()->HeroeUniqueSkills);
    // Erases from a new list, so the table keeps its rows, though the rows themselves are shared.
    // A hero without skills gets an empty list, not null.
    std::erase_if(*skills, [heroId](const auto& skill) { return skill->Hero() != heroId; });
    return skills;
}

void ZRRoot::Surrender() {
    QVClient::Battle::BattleDataManager::Ins()->BattleData()->Surrender();
}

QVClient::BattleType ZRRoot::CurrBattleType() const {
    return QVClient::Battle::BattleDataManager::Ins()->BattleData()->BattleType();
}

}  // namespace ZR
