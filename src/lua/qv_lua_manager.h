// The owner of the game's Lua VM, and everything that the host tells the scripts or asks of them.
//
//   QVLuaManager::OpenLuaUI("UIPanelShop");
//   if (QVLuaManager::Ins()->CheckChapterUnlock(3)) ...
//
// Until the scripts' functions are bound, events are dropped and questions give 0, false or none. An error of a script
// reaches the caller as `binding::LuaError`. The source is split in three: the VM, the typed calls and the events.

#pragma once

#include <initializer_list>
#include <memory>
#include <optional>

#include "battle/flow/battle_type.h"
#include "battle/flow/qv_battle_data.h"
#include "binding/lua_handle.h"
#include "core/runtime/singleton.h"

namespace Table {
enum class LoadingType : int32_t;
}

namespace QVClient {

struct LuaCoreCallbacks;
struct LuaGameCallbacks;

class QVLuaManager : public QVSingleton<QVLuaManager> {
public:
    // The types of the scripts' functions that the host calls.
    // The two dispatchers stay Lua's functions, which know their VM.
    using LuaUpdateDelegate = Delegate<void(float unscaledDelt, float delta)>;
    using LuaResourceFinishCallBack = Delegate<void(int32_t handlerHash)>;
    using LuaFireEvent = binding::LuaFunction;
    using LuaFireEventWithInt = binding::LuaFunction;
    using LuaMemProfiler = Delegate<void()>;
    using LuaGetDownMsgBuff = Delegate<binding::LuaTable(std::string)>;
    using LuaRegisterProtoPoolInfo = Delegate<void(std::string)>;
    using LuaGetDeckListCallBack = Delegate<binding::LuaTable()>;
    using LuaGetGiftCountCallBack = Delegate<int32_t()>;
    using LuaGetActivityCountCallBack = Delegate<int32_t()>;
    using LuaCheckHasActivityRewardCallBack = Delegate<bool()>;
    using LuaPVEDataMgrSetCurStageGroupId = Delegate<int32_t(int32_t)>;
    using LuaPVEDataMgrSetCurPVESelectChapterId = Delegate<int32_t(int32_t)>;
    using LuaPVEDataMgrSetCurPVESelectSectionId = Delegate<int32_t(int32_t)>;
    using LuaPVEDataMgrSetCurPVESelectStageID = Delegate<int32_t(int32_t)>;
    using LuaPVEDataMgrSetFinalWizardLevelID = Delegate<int32_t(int32_t)>;
    using LuaPVEDataMgrSetCurStageIsClear = Delegate<bool(bool)>;
    using LuaPVEDataMgrGetCurStageGroupId = Delegate<int32_t()>;
    using LuaPVEDataMgrGetCurPVESelectChapterId = Delegate<int32_t()>;
    using LuaPVEDataMgrGetCurPVESelectSectionId = Delegate<int32_t()>;
    using LuaPVEDataMgrGetCurPVESelectStageID = Delegate<int32_t()>;
    using LuaPVEDataMgrGetFinalWizardLevelID = Delegate<int32_t()>;
    using LuaPVEDataMgrGetCurStageIsClear = Delegate<bool()>;
    using LuaPVEDataMgrSetCurrentCanFightStage = Delegate<int32_t(int32_t)>;
    using LuaPVEDataMgrSetLastFightStage = Delegate<int32_t(int32_t)>;
    using LuaPVEDataMgrSetCurrentCanFightSection = Delegate<int32_t(int32_t)>;
    using LuaPVEDataMgrSetLastFightSection = Delegate<int32_t(int32_t)>;
    using LuaPVEDataMgrSetCurrentCanFigheChapter = Delegate<int32_t(int32_t)>;
    using LuaPVEDataMgrSetLastFightChapter = Delegate<int32_t(int32_t)>;
    using LuaPVEDataMgrGetCurrentCanFightStage = Delegate<int32_t()>;
    using LuaPVEDataMgrGetLastFightStage = Delegate<int32_t()>;
    using LuaPVEDataMgrGetCurrentCanFightSection = Delegate<int32_t()>;
    using LuaPVEDataMgrGetLastFightSection = Delegate<int32_t()>;
    using LuaPVEDataMgrGetCurrentCanFigheChapter = Delegate<int32_t()>;
    using LuaPVEDataMgrGetLastFightChapter = Delegate<int32_t()>;
    using LuaCheckPVEHasGuide = Delegate<bool(int32_t)>;
    using LuaCheckSectionUnlock = Delegate<bool(int32_t)>;
    using LuaCheckChapterUnlock = Delegate<bool(int32_t)>;
    using LuaInfiSelHero = Delegate<int32_t()>;
    using LuaInfiCurHP = Delegate<int32_t()>;
    using LuaInfiMaxHP = Delegate<int32_t()>;
    using LuaInfiCheckHandCardCountLimit = Delegate<bool()>;
    using LuaInfiGetCurCardCount = Delegate<int32_t()>;
    using LuaInfiHasCard = Delegate<bool(int32_t)>;
    using LuaInfiIsAllCardTop = Delegate<bool()>;
    using LuaInfiGetCampRecoverAddPercent = Delegate<int32_t()>;
    using LuaInfiTreasureExist = Delegate<bool(int32_t)>;
    using LuaInfiHasBadSoul = Delegate<bool()>;
    using LuaInfiHasBadSoulByID = Delegate<bool(int32_t)>;
    using LuaInfiHasSoul = Delegate<bool()>;
    using LuaInfiHasSoulByID = Delegate<bool(int32_t)>;
    using LuaInfiGetUsedTreasureInBattleBySkillID = Delegate<int32_t(int32_t)>;
    using LuaInfiGetCurrentDiffID = Delegate<int32_t()>;

    QVLuaManager();
    ~QVLuaManager() override;

    /// Boots and binds in one call. The game's own start-up takes the three steps below, with frames between them.
    void Init() override;
    /// Closes the VM.
    void UnInit() override;

    /// Runs "Boot" in a new VM. One from before stays open, and bound, until the functions are bound again.
    void RequireBoot(bool async);
    /// Binds the tick and the events.
    void GetLuaCoreFunc();
    /// Binds the typed calls, and reads the two time-outs.
    void GetLuaGameFunc();

    /// None before the boot and after `UnInit`.
    NO_SCRIPT Ref<binding::LuaVm> LuaEnv() const;
    /// A module's script, by its name exactly as `require` was given it.
    static std::optional<Bytes> CustomLoader(std::string_view filepath);
    /// Runs the text unchecked: whoever has it from the network verifies it first. Logs a failure and answers false.
    static bool DoLuaString(std::string_view luaContent);
    /// None without a VM.
    static binding::LuaTable NewLuaTable();
    /// The values under the keys from 1, where an absent one leaves a gap; none without a VM.
    NO_SCRIPT static binding::LuaTable NewLuaTable(std::initializer_list<binding::Argument> values);

    /// Ticks the scripts with this frame's own times; the argument is not used.
    void Update(float fDeltaTime);

    float LuaDefConnectingWaittime() const;
    float LuaDefaultGameMsgTime() const;
    bool InitLegacySoundFlag();
    void ShowLuaMemeory();
    void CallLuaResFinish(int32_t handlerHash);
    /// An emptied table from the scripts' pool for messages of that type.
    binding::LuaTable GetMsgPooledObj(std::string downMsgName);
    void RegisterMsgPoolInfo(std::string msgDescName);

    /// With `disposed`, a table that has been delivered is released.
    static void FireEventToLua(std::string_view evtName, binding::LuaTable evtParam = {}, bool disposed = true);
    static void FireEventToLuaInt(std::string_view evtName, int32_t p1 = 0, int32_t p2 = 0, int32_t p3 = 0,
                                  int32_t p4 = 0);
    /// Fires the event with a new table of the values under the keys from 1; without a VM it is dropped.
    NO_SCRIPT static void FireEventWithValues(std::string_view evtName,
                                              std::initializer_list<binding::Argument> values);
    /// The bus number of an event that the scripts export; the least `int32_t` for any other.
    int32_t QueryLuaEvtId(std::string_view luaEvtName) const;

    // Typed calls, each to one function of the scripts.

    // Decks, gifts and activities.
    binding::LuaTable GetDeckList();
    int32_t GetGiftCount();
    int32_t GetActivityCount();
    bool CheckHasActivityReward();

    // PVE progress.
    int32_t SetCurStageGroupId(int32_t ID);
    int32_t SetCurPVESelectChapterId(int32_t ID);
    int32_t SetCurPVESelectSectionId(int32_t ID);
    int32_t SetCurPVESelectStageID(int32_t ID);
    int32_t SetFinalWizardLevelID(int32_t ID);
    bool SetCurStageIsClear(bool state);
    int32_t GetCurStageGroupId();
    int32_t GetCurPVESelectChapterId();
    int32_t GetCurPVESelectSectionId();
    int32_t GetCurPVESelectStageID();
    int32_t GetFinalWizardLevelID();
    bool GetCurStageIsClear();
    int32_t SetCurrentCanFightStage(int32_t ID);
    int32_t SetLastFightStage(int32_t ID);
    int32_t SetCurrentCanFightSection(int32_t ID);
    int32_t SetLastFightSection(int32_t ID);
    int32_t SetCurrentCanFigheChapter(int32_t ID);
    int32_t SetLastFightChapter(int32_t ID);
    int32_t GetCurrentCanFightStage();
    int32_t GetLastFightStage();
    int32_t GetCurrentCanFightSection();
    int32_t GetLastFightSection();
    int32_t GetCurrentCanFigheChapter();
    int32_t GetLastFightChapter();
    bool CheckPVEHasGuide(int32_t enamyID);
    bool CheckSectionUnlock(int32_t sectionID);
    bool CheckChapterUnlock(int32_t chapterID);

    // The infinite tower.
    int32_t GetInfiSelHero();
    int32_t GetInfiCurHP();
    int32_t GetInfiMaxHP();
    SCRIPT_METHOD bool InfiCheckHandCardCountLimit();
    int32_t GetInfiGetCurCardCount();
    bool GetHasCard(int32_t cid);
    bool IsInfiAllCardTop();
    SCRIPT_METHOD int32_t InfiGetCampRecoverAddPercent();
    bool InfiTreasureExist(int32_t tid);
    SCRIPT_METHOD bool InfiHasBadSoul();
    bool InfiHasBadSoulByID(int32_t tid);
    SCRIPT_METHOD bool InfiHasSoul();
    bool InfiHasSoulByID(int32_t tid);
    int32_t InfiGetUsedTreasureInBattleBySkillID(int32_t sid);
    SCRIPT_METHOD int32_t InfiGetCurrentDiff();

    // Events, each under one fixed name. A listener gets a table of the arguments, four integers, or nothing.

    static void EventHomeAnimationEnd();

    // Panels and controls.
    /// `openParm` is passed by reference, and stays the caller's to release.
    static void OpenLuaUI(std::string_view luaPanelName, binding::LuaTable openParm = {});
    static void CloseLuaUI(std::string_view luaPanelName, bool popLastLayer);
    static void HideLuaUI(std::string_view luaPanelName);
    static void ShowLuaUI(std::string_view luaPanelName);
    static void ShowItemTips(int32_t itemId);
    static void CreateDynamicControl(int32_t goId, std::string_view luaCtlName, std::string_view ctlParentScopePath);
    static void CreateDynamicShopCardBagControl(int32_t goId);
    static void DestroyDynamicControl(int32_t goId);
    static void SetCommonCardBlocksRaycasts(bool isBlock, int32_t goid);
    static void RefreshCardView();

    // The game's flow.
    /// For a story, the callback runs when that has ended.
    static void ChangeProcedure(std::string_view procedureName, int32_t intParam, Delegate<void()> callback = nullptr);
    static void TryEnterMainProcedure(Table::LoadingType loadingType, bool isInfi);

    // The infinite tower.
    static void InfiChangeProcedure(Table::LoadingType lt);
    static void InfiSetProcedure(int32_t state);
    static void InfiChangeTitleState(int32_t state);
    static void InfiEventRefreshTitle(bool needBack);
    static void InfiSendBattleRewardGot(int32_t type);
    static void InfiSendToSelectHero(int32_t id);
    static void InfiShowBG(bool isShow);
    static void InfiReqEnter();

    // Messages.
    /// A floating message.
    static void PlayOSD(std::string_view content);
    static void ShowOSDError(int32_t error);

    // The tutorial.
    static void GuideReturnBtnOpretaOK();
    static void GuidePutCardDataOK();
    static void GuideReturnCardDataOK();
    static void GuidePutCardOk(bool bNeedPointing, int32_t index);
    static void GuideMagicCardPointing(bool success);
    static void GuideReturnCard();
    static void GuideStartDragCard();
    static void GuideClickHandCard();
    static void GuideSelectCard();
    static void GuideCardReturnToHand();
    static void GuideBattleWin();
    static void GuideBattleLose();
    static void GuideBattleUseSkill();
    static void GuideEmbattleBegin(int32_t round);
    static void GuideSetPlayerName();
    static void GuideChapterMapItemInComplete();
    static void GuideShowMask(bool isShow);
    static void GuideSwapCardConfirmed();

    // The battle screen.
    static void ShowBattleSkillReady(int32_t playerSide);
    static void HideBattleSkillReady(int32_t side);
    static void OnSelPlayerSP(int32_t side);
    static void OnSelPlayerHP(int32_t side);
    static void OnDeckUpdate(int32_t playerSide, bool updateDeck, bool updateGrave);
    /// Only in a battle of the tower.
    static void OnShowBattleInfiTreasureEffect(int32_t skillID);
    static void RefreshHeroSkillCard(int32_t side);
    /// Sends the player's side, its total less its temporary SP, its temporary SP and its maximum.
    static void UIBattleUpdateSPShow(int32_t side);
    static void UIBattleActionSPEffect(int32_t side, int32_t curSp, int32_t tempSp, int32_t maxSp);
    static void UIBattlePreviewSPEffect(int32_t cost);
    static void UIBattleUseSPEffect(int32_t cost, bool isUse);
    static void UIBattleSetStartBtnState(bool isEnable);
    static void UIBattleSetStartBtnEffectState(bool isEnable);
    static void UIBattleShowRoundBeginTip();
    static void UIBattleShowRoundDuringTip();
    static void UIBattleShowRoundEndTip();
    static void UIBattleHideAllRoundTip();
    static void UIBattleInitBattlePlayerInfo();
    static void UIBattleChangeCardShowSwitchMask(bool isShow);
    static void UIBattleChangeCardShowSwitchContent(bool isShow);
    static void UIBattleChangeCardCountDownStart();
    static void UIBattleChangeCardSetCountDown(float time);
    static void UIBattleChangeCardCountDownEnd();
    static void UIBattleChangeCardCountDownEffect();
    static void UIBattleEmbattleCountDownStart();
    static void UIBattleEmbattleCountDownEffect();
    static void UIBattleEmbattleCountDownRedScreen();
    static void UIBattleEmbattleSetCountDown(float time);
    static void UIBattleEmbattleCountDownEnd();
    static void UIBattleSetRoundTipState(bool isShow);
    static void UIBattleUpdateRoundTip();
    static void UIBattleOpenWaitingPanel(bool isResultWaiting);
    static void UIBattleCloseWaitingPanel(bool isResultWaiting);
    static void UIBattleShowAutoSkillEffect(int32_t side);
    static void UIBattleSetReturnBtnState(bool isShow);
    static void UIBattleSetUIOperation(bool isShow);
    static void UIBattleCloseAutoFightTip();
    static void UIBattleTryStopAutoFight();
    /// Tells that the opponent surrendered, or, with `left`, that it left the battle and did not come back.
    static void UIBattleOpenSurrenderTip(bool left = false);
    static void UIBattleShowBornBar(int32_t side, int32_t cardId);
    static void UIBattleUpdateBossInfo(int32_t side);
    static void UIBattleSetBossInfoVisible(int32_t side, bool isVisible);
    static void BattleHistoryShowNextLog(bool isUpdateStep, bool isUpdateSlot);
    static void RefreshFailCount(BattleType battleType, Battle::QVBattleData::E_BATTLERESULT resultType);

    // Waiting, tips, the home screen and the account.
    static void ShowCommonWaiting();
    static void CloseCommonWaiting();
    static void OnGameReconnected();
    static void OnBattleReconnected();
    static void FavorRefreshData();
    static void ShowCardTips(int32_t cardId);
    static void TipsStartShow();
    static void TipsEndShow();
    static void ChangeBoardGirl(int32_t heroID);
    static void ChangeBoardGirl2DLive(int32_t heroID);
    /// Switches a notice marker.
    static void RefreshRPState(int32_t type, bool state);
    static void RefreshBindAccountShow(int32_t isShow);

private:
    Ref<binding::LuaVm> luaEnv;
    std::unique_ptr<LuaCoreCallbacks> core;
    std::unique_ptr<LuaGameCallbacks> game;
    float mConnectingWaittime = 0;
    float mDefaultGameMsgTime = 0;
};

}  // namespace QVClient
