/*
 * Registers a fixed table of window names and template paths with the framework's window manager,
 * and tells whether a screen is open to the player. The registration sits in the constructor, so
 * the first use of the singleton performs it, and must come before a window is shown by its name.
 * The lock test keeps nothing and looks up the table row and the stage at each call.
 */
#include "core/app/ui_defines.h"

#include "player/pve/qv_game_pve_data_mgr.h"
#include "tables/card.h"
#include "tables/rows/interface.h"
#include "tables/zr_table.h"
#include "ui/windows/ui_controller_manager.h"

namespace ZR {
namespace {

struct Window {
    std::string_view name;
    std::string_view templatePath;
};

constexpr Window kWindows[] = {
    {"SexSet", "UI/Main/SexSet"},
    {"NameSet", "UI/Main/NameSet"},
    {"DeckNameSet", "UI/Deck/DeckNameSet"},
    {"CardTips", "UI/Common/CardTips"},
    {"MagicCardTips", "UI/Common/MagicCardTips"},
    {"ItemTips", "UI/Common/ItemTips"},
    {"QuestionnaireWindow", "UI/Common/QuestionnaireWindow"},
    {"TestStageWindow", "UI/TestStage/TestStageWindow"},
    {"GenderSelect", "UI/GenderSelect/GenderSelect"},
    {"BattleTips", "UI2/Battle/BattleDetial/Panel_BattleDetail"},
    {"BattleCardView", "UI2/Battle/BattleCardView"},
    {"Cutin", "UI/Battle/Cutin"},
    {"MovPlayer", "UI2/Common/MovPlayer"},
    {"Gift", "UI/Main/Gift"},
    {"CardMaking", "UI/Common/CardMaking"},
    {"Arena", "UI/PVP/ArenaUI"},
    {"ArenaTicket", "UI/PVP/ArenaTicket"},
    {"DailySignIn", "UI/Common/DailySignInWindow"},
    {"HelpPanel", "UI/InfiniteTower/HelpPanel"},
    {"TeachReward", "UI2/Main/TeachWindow"},
    {"AVGPlayer", "UI/AVGPlayer/AVGPlayer"},
    {"CGCanvas", "UI/AVGPlayer/CGCanvas"},
    {"LoadWaiting", "UI2/Common/UILoadWaiting"},
};

}  // namespace

UIDefines::UIDefines() {
    const Ref<Framework::UIControllerManager> windows = Framework::UIControllerManager::Instance();
    for (const Window& window : kWindows)
        windows->RegisterUI(std::string(window.name), std::string(window.templatePath));
}

bool ZRUICtrlManager::IsUIAllowActivation(std::string_view uiPath) {
    const Ref<Table::UICtrlDefine> lock = ZRTable::Instance()->card()->GetUICtrlByUIPath(uiPath);
    // A path without a row in the table is open.
    if (!lock) return true;
    const Ref<QVClient::StageData> stage = QVClient::QVGamePVEDataMgr::Ins()->GetStage(lock->PVEProgressStageID());
    // A row whose stage is not found stays locked, the opposite of a missing row.
    return stage && stage->isClear();
}

}  // namespace ZR
