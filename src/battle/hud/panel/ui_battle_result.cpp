/*
 * Closes a finished battle by playing an end story first, where one applies, and then returning to
 * the main procedure. OnContinue records the battle type and looks for a story id. With one, it
 * starts the "AVG" procedure and hands over OnBattleEndTalkEnd as the callback; without one, it
 * calls that method directly. Either way OnBattleEndTalkEnd does the leaving, and it reads the
 * battle type that OnContinue stored, so OnContinue has to come first.
 */
#include "battle/hud/panel/ui_battle_result.h"

#include "battle/flow/qv_battle_data.h"
#include "battle/hud/battle_api.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/global_data_define.h"
#include "core/app/zr_loader.h"
#include "core/settings/game_local_data_manager.h"
#include "engine/io/preferences.h"
#include "lua/qv_lua_manager.h"
#include "player/pve/chapter_data.h"
#include "player/pve/qv_game_pve_base_data_mgr.h"
#include "player/pve/qv_game_pve_data_mgr.h"
#include "story/story_time_line.h"
#include "tables/card.h"
#include "tables/rows/interface.h"
#include "tables/rows/pve.h"
#include "tables/rows/tower_map.h"
#include "tables/zr_table.h"
#include "tower/infi_event_service.h"
#include "tower/infi_procedure_service.h"
#include "tower/infi_stage_service.h"

namespace ZR {

using QVClient::BattleType;
using QVClient::QVLuaManager;
using QVClient::Battle::BattleDataManager;
using QVClient::Battle::QVBattleData;

namespace {

/// The end story of a stage won whose telling has begun and not yet ended, kept on the device for each account at
/// once, so that a telling cut off by the end of the program is not lost: the campaign's map tells it when it opens
/// next. Cleared once the story has been told to its end or skipped.
constexpr std::string_view kUntoldEndStory = "PVE_END_STORY_UNTOLD";

/// A story that the catalogue lacks would never end, and the result screen would wait for ever.
bool HasStory(int32_t id) {
    const Ref<Framework::StoryTimeLine> catalogue = ZRLoader::Instance()->storyData;
    return catalogue && catalogue->GetStoryInfo(id, true);
}

// Gives None when there is no battle data, so callers need no null check of their own.
QVBattleData::E_BATTLERESULT CurrentResult() {
    const Ref<QVBattleData> battle = BattleDataManager::Ins()->BattleData();
    return battle ? battle->BattleResult() : QVBattleData::E_BATTLERESULT::None;
}

/// The end story of the PVE stage just fought, 0 for none.
int32_t PVEStageEndTalkId() {
    const auto progress = QVClient::QVGamePVEDataMgr::Ins();
    const auto stages = QVClient::QVGamePVEBaseDataMgr::Ins();
    if (!progress || !stages) return 0;
    // The stage is looked up by the chapter and stage currently selected, so that selection must
    // still be the one just fought when the result screen continues.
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
            // None passes as well as Win, so a stage whose battle left no result still gets its
            // end story. Any other result goes straight to the exit.
            if (result != Result::Win && result != Result::None) break;
            if (const int32_t endTalkId = PVEStageEndTalkId(); endTalkId != 0 && HasStory(endTalkId)) {
                // The mark is written and saved before the story starts; set afterwards, it would
                // miss a program that ends during the telling.
                GameLocalDataManager::SetInt(kUntoldEndStory, endTalkId);
                engine::Preferences::Save();
                QVLuaManager::ChangeProcedure("AVG", endTalkId, Bind(this, &UIBattleResult::OnBattleEndTalkEnd));
                return;
            }
            break;
        }
        case BattleType::INFI: {
            const Delegate<void()> onEnd = Bind(this, &UIBattleResult::OnBattleEndTalkEnd);
            // A total win is settled here alone: it plays the finish dialog or nothing, and the
            // story of a selected event option is not considered.
            if (InfiStageService::Instance()->IfInfiTotalWin()) {
                QVLuaManager::InfiShowBG(false);
                const int32_t id =
                    InfiProcedureService::Instance()->GetDialogIdByType(InfiProcedureService::E_DIALOG::FINISH);
                if (id != 0 && HasStory(id)) {
                    QVLuaManager::ChangeProcedure("AVG", id, onEnd);
                    return;
                }
                break;
            }
            const Ref<InfiEventService> events = InfiEventService::Instance();
            // An index of -1 means that no event option is selected, so there is no option whose
            // story could be told.
            if (events->CurSelectedIndex() == -1) break;
            const Ref<InfiEventService::InfiEvtOptData> option = events->GetOptDataByIndex(events->CurSelectedIndex());
            const Ref<Table::InfiEventOptDefine> row =
                option ? ZRTable::Instance()->card()->GetInfiEventOptByID(option->eventOptID) : nullptr;
            // The row is null when the option has no data, and an EndAvg of 0 means no story; both
            // fall through to the plain exit.
            if (row && row->EndAvg() != 0 && HasStory(row->EndAvg())) {
                QVLuaManager::ChangeProcedure("AVG", row->EndAvg(), onEnd);
                return;
            }
            break;
        }
        default: break;
    }
    // Reached by every case that started no story. The cases that started one have returned
    // already, because the story calls this method itself when it ends, and calling it here too
    // would leave the battle under the running story.
    OnBattleEndTalkEnd();
}

void UIBattleResult::OnBattleEndTalkEnd() {
    // The key is looked up first, so that leaving without a mark costs no delete and no save.
    if (GameLocalDataManager::GetInt(kUntoldEndStory, 0) != 0) {
        GameLocalDataManager::DeleteKey(kUntoldEndStory);
        engine::Preferences::Save();
    }
    QVClient::Battle::BattleAPI::FireEventUIBattleSwitchAVGBlackScreenObj(false);
    if (battleType != BattleType::INFI) {
        QVLuaManager::TryEnterMainProcedure(Table::LoadingType::BattleToMain, false);
        return;
    }
    const Ref<InfiProcedureService> procedure = InfiProcedureService::Instance();
    // A draw is tested first and goes to ENTRY even with an option selected. Otherwise EVENT needs
    // a selected option and a round that is not over: index 2 in a running round gives EVENT,
    // while index -1 leaves the current procedure as it was.
    if (CurrentResult() == QVBattleData::E_BATTLERESULT::Draw) {
        procedure->SetCurProcedure(E_INFIPROCEDURE::ENTRY);
    } else if (InfiEventService::Instance()->CurSelectedIndex() >= 0 && !procedure->InfiRoundOver()) {
        procedure->SetCurProcedure(E_INFIPROCEDURE::EVENT);
    }
    QVLuaManager::TryEnterMainProcedure(Table::LoadingType::BattleToMain, true);
}

}  // namespace ZR
