// The root of the game: it starts every service in a fixed order, drives them, and holds what many of them share.
//
//   co_yield TimingMgr::ProcedureWaitUntilDone(ZRRoot::Instance()->Init());
//
// The main loop is in zr_root.cpp; start-up and logout are in zr_root_start_up.cpp.

#pragma once

#include "core/app/game_root.h"
#include "engine/routine/routine.h"

namespace QVClient {
enum class BattleType : int32_t;
}

namespace Table {
class HeroeUniqueSkillsDefine;
}

namespace ZR {

class BattleGamePhase;
class MainGamePhase;
class ZRSetting;

class ZRRoot : public Framework::GameRoot<ZRRoot> {
public:
    /// Developers' switches and tuning values. Others also use it as the owner of their routines.
    class ZRRootBehaviour : public Component {
    public:
        /// Tower events show their option's index and their id.
        bool DBGInfiEvtOpt = false;
        bool DBGInfiTreasureItem = false;
        bool DBGInfiDialog = false;
        bool DBGDisableLegacyUISound = false;
        /// A hand card tilts while it is dragged.
        bool DBGMOVINGTWEEN = false;
        bool DBGResetInfi = false;
        bool DBGResetArena = false;
        bool DBGArenaAnim = false;
        bool DBGXScreen = false;
        bool DBG_BATTLECHAR_SHAREDMAT = false;
        /// The pointer's movement in a frame above which a card begins to tilt.
        float DBGMOVINGTH = 8;
        /// The movement down to which the tilt goes on following.
        float DBGSTOPMOVINGTH = 3;
        float DBGSPEEDSCALE = 1.5f;
        float DBGDEGREE = 3;
        /// A model's missing quality variant is logged.
        bool DBGShowLoadModelError = false;
    };

    /// Of game time; there is never more than one tick in a frame.
    static constexpr int32_t LOGIC_FRAME_PER_SECOND = 16;

    ZRRoot();

    // The main loop.

    void OnStart() override;
    void OnUpdate() override;
    /// Runs the battle's fixed step: each time with the high frame rate, otherwise every second time.
    void OnFixedUpdate() override;
    void OnPause(bool pause) override;
    void OnQuit() override;

    /// The logic tick, with the times that have gathered since the last.
    void LogicUpdate(float deltaTime, float unscaleDeltaTime);
    void UpdateKeyDown();
    void OnPhoneButtonClicked();
    void UpdateConsole();
    /// The player has confirmed leaving.
    void OnExitGameOK();
    static void ExitGame();

    /// The running battle is lost in its current round; nothing is sent.
    void Surrender();
    /// The kind of the running battle.
    QVClient::BattleType CurrBattleType() const;

    /// A new list, in the order of the table.
    Ref<List<Ref<Table::HeroeUniqueSkillsDefine>>> GetHeroSkill(int32_t heroId);

    // Start-up and logout.

    /// Starts the services unless that has been done, and loads the PVE and story data. For the procedure scheduler.
    Routine Init();
    /// Starts the services once more.
    Routine Reinit();
    void Logout();
    /// Forgets what belongs to the account.
    void ResetData();

    /// The steps of `Init`.
    void InitErrorDisplay();
    void InitTable();
    void InitServerList();
    void InitUI();
    void InitNet();
    void InitQualitySetting();
    void InitSound();
    void InitEventListener();
    void InitUIData();
    /// A failure is only a warning.
    void InitPVE();
    void InitStory();
    void InitStoryBG();

    // Steps that only scripts take.
    bool InitPlatformCheck();
    void InitCrashReporter();
    void InitAtlas();
    void InitPopManager();

    // For the developer; nothing calls them.
    /// Creates the in-game debug console unless there is one, and registers its commands.
    void openConsole();
    /// With `LOG_ENTRY` on, registers the test-stage and Lua commands with the console.
    void InitLog();

    /// When the first scene is the story player's, starts just what that needs. The program hangs this on
    /// `SceneEvents::beforeFirstScene`.
    static void OnBeforeSceneLoad();
    static void InitAVGSceneManagers();

    // The board's node indexes, from the global settings.
    int32_t HERO_NODE_INDEX = 0;
    int32_t HERO_SKILL_NODE_INDEX = 0;
    int32_t GIANT_NODE_INDEX = 0;

    Ref<MainGamePhase> mainPhase;
    Ref<BattleGamePhase> battlePhase;
    Ref<ZRSetting> setting;
    Ref<ZRRootBehaviour> zrRootBehaviour;
    bool initialized = false;

    std::string loginToken;
    // The last order numbers accepted on the two message channels.
    uint32_t logicOrder = 0;
    uint32_t battleOrder = 0;

    /// Whether the home scene plays its intro.
    bool showLoginAnim = true;
    bool isHomeAnimaEnd = false;

    // What these mean is up to the scripts.
    bool showLoginGirlAction = false;
    bool isMainSceneOperation = false;
    int32_t AVGBGHighTextureLevel = 0;
    int32_t PVEDefaultDeckID = -1;
    int32_t PVPDefaultDeckID = -1;
    float itemTipsFixX = 0;
    float itemTipsFixY = 0;
    float cardTipsFixX = 0;
    float cardTipsFixY = 0;

    // The frame times since the last logic tick.
    float elapsedTime = 0;
    float elapsedUnscaleTime = 0;
    float elapsedTimeLogic = 0;
    /// The physics step that is held back for the battle's next fixed step.
    float deltaTime = 0;

private:
    void StartServices();
    void StepBattle(float stepTime);
};

}  // namespace ZR
