#include "ui/widgets/model_show/qv_model_show_manager.h"

#include "battle/model/battle_utils.h"
#include "core/log/qv_log.h"
#include "core/runtime/timing_mgr.h"
#include "tables/card.h"
#include "tables/rows/battles.h"
#include "tables/rows/cards.h"
#include "tables/zr_table.h"

void QVModelShowManager::Init() {}

void QVModelShowManager::UnInit() {}

void QVModelShowManager::ShowModel(int32_t cardId) {
    QVClient::TimingMgr::RunProcedureFiber(DoShowModel(cardId));
}

engine::Routine QVModelShowManager::DoShowModel(int32_t cardId) {
    const engine::Ref<Table::Card> tables = ZRTable::Instance()->card();
    // A missing row is logged by the lookup itself.
    const engine::Ref<Table::CardsDefine> card = tables->GetCardsByID(cardId);
    if (!card || card->IsMagic()) co_return;
    const engine::Ref<Table::BattleUnitDefine> unit = tables->GetBattleUnitByID(card->BattleShowIndex());
    if (!unit) co_return;
    const std::string builderPath = unit->BuilderPath();
    const engine::Ref<engine::AsyncOperation> modelLoad = QVClient::Battle::BattleUtils::LoadAsync(builderPath);
    if (!modelLoad) {
        QVClient::QVLog::Error("Load Battle Model Failed!! Path: {0} ", builderPath);
        co_return;
    }
    // TODO(wire): EntityManager::CreateEntity, the model from the loaded ActionSeqBuilder, with its render controller
    // TODO(wire): EntityManager::CreateEntity, the model plays IDLE at 1.0 with hold-stop from MAX
    // The base is loaded from this path once the model's entity can be made.
    const std::string basePath = QVClient::Battle::BattleUtils::GetKoupaiBuilderPath(1);
    static_cast<void>(basePath);
    // TODO(wire): EntityManager::CreateKoupaiEntity, the base from it at side 1, index 0
    // TODO(wire): UIInterface::ModelShowFinish, tell the scripts and the touch listener
    // TODO(wire): UIInterface::ModelShowFinish, then the model at defaultPos, defaultRot, defaultScale, idle again
    // TODO(wire): UIInterface::ModelShowFinish, then the base at (5.42, -17, 0), scale 20
    co_return;
}
