// The names of the scripts' events that host code listens to. A game's scripts must export each of them, with a
// number of its own above the host's events.

#pragma once

#include <string_view>

namespace testing_support {

inline constexpr std::string_view kHeardScriptEvents[] = {
    "FinishLuaAsyncLoad",
    "Guide_PanelOpen",
    "Guide_PanelClose",
    "LoadingWindowVideoFinished",
    "OnMainSceneHeroLoaded",
    "Guide_EnterMain",
    "Game_ConnectFailed",
    "Game_OnReconnected",
    "Battle_UpdateAutoFightState",
    "Guide_BanHandcardExcludeFirst",
    "BattleStartBtnClicked",
    "BattleReturnBtnClicked",
    "Battle_StartPlayRecord",
    "Guide_SetPushFilterFunc",
    "BeforeLoginProcFinished",
    "PVEMAP_CloseStageInfoFromLua",
    "PVEMAP_StageEnterBattleFromLua",
    "PVEMAP_ChangeChapterAndSectionFromLua",
    "Infi_EnterConfirm",
    "Guide_SetHitFilterFunc",
    "Guide_SetShowPointerFilterFunc",
    "Guide_ShowPushArrowFunc",
};

}  // namespace testing_support
