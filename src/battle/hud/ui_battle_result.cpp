#include "battle/hud/ui_battle_result.h"

#include "battle/flow/qv_battle_data.h"
#include "battle/hud/battle_api.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/global_data_define.h"
#include "core/app/zr_loader.h"
#include "lua/qv_lua_manager.h"
#include "player/pve/chapter_data.h"
#include "player/pve/qv_game_pve_base_data_mgr.h"
#include "player/pve/qv_game_pve_data_mgr.h"
#include "story/story_time_line.h"
#include "tables/rows/interface.h"
#include "tables/rows/pve.h"

namespace ZR {

using QVClient::BattleType;
using QVClient::QVLuaManager;
using QVClient::Battle::BattleDataManager;
using QVClient::Battle::QVBattleData;

namespace {

QVBattleData::E_BATTLERESULT CurrentResult() {
    const Ref<QVBattleData> battle = BattleDataManager::Ins()->BattleData();
    return battle ? battle->BattleResult() : QVBattleData::E_BATTLERESULT::None;
}

/// The end story of the PVE stage just fought, 0 for none.
int32_t PVEStageEndTalkId() {
    const auto progress = QVClient::QVGamePVEDataMgr::Ins();
    const auto stages = QVClient::QVGamePVEBaseDataMgr::Ins();
    if (!progress || !stages) return 0;
    const Ref<QVClient::StageData> stage =
        stages->GetStage(progress->CurPVESelectChapterId(), progress->CurPVESelectStageID());
    if (!stage || !stage->stageInfo) return 0;
    return stage->stageInfo->EndTalkId();
}

}  // namespace

void UIBattleResult::OnContinue(BattleType type) {
    BattleDataManager::Ins()->SetGameSpeed(QVClient::Battle::GlobalDataDefine::NORAML_SPPED);
    battleType = type;
    switch (type) {
        case BattleType::None:
        case BattleType::PVE: {
            using Result = QVBattleData::E_BATTLERESULT;
            const Result result = CurrentResult();
            if (result != Result::Win && result != Result::None) break;
            if (const int32_t endTalkId = PVEStageEndTalkId(); endTalkId != 0) {
                if (ZR::ZRLoader::Instance()->storyData->GetStoryInfo(endTalkId, true)) {
                    QVLuaManager::ChangeProcedure("AVG", endTalkId, Bind(this, &UIBattleResult::OnBattleEndTalkEnd));
                    return;
                }
            }
            break;
        }
        case BattleType::INFI:
            // TODO(wire): InfiStageService::IfInfiTotalWin, when true: QVLuaManager::InfiShowBG(false), then
            // TODO(wire): InfiProcedureService::GetDialogIdByType, id of E_DIALOG_FINISH (3); when not 0
            // TODO(wire): InfiProcedureService::GetDialogIdByType, ChangeProcedure("AVG", id, OnBattleEndTalkEnd),
            // return
            // TODO(wire): InfiEventService::CurSelectedIndex, otherwise when not -1: GetOptDataByIndex's option row
            // TODO(wire): InfiEventService::GetOptDataByIndex, its InfiEventOptDefine EndAvg when not 0 played so
            break;
        default: break;
    }
    OnBattleEndTalkEnd();
}

void UIBattleResult::OnBattleEndTalkEnd() {
    QVClient::Battle::BattleAPI::FireEventUIBattleSwitchAVGBlackScreenObj(false);
    if (battleType != BattleType::INFI) {
        QVLuaManager::TryEnterMainProcedure(Table::LoadingType::BattleToMain, false);
        return;
    }
    // TODO(wire): InfiProcedureService::SetProcedure, ENTRY (0) when CurrentResult() is Draw; otherwise EVENT (8)
    // TODO(wire): InfiProcedureService::InfiRoundOver, for EVENT: InfiEventService::CurSelectedIndex >= 0, not over
    QVLuaManager::TryEnterMainProcedure(Table::LoadingType::BattleToMain, true);
}

}  // namespace ZR
