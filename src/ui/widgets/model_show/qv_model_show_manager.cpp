#include "ui/widgets/model_show/qv_model_show_manager.h"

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
    // TODO(wire): BattleUtils::LoadAsync, load unit->BuilderPath(); none started logs "Load Battle Model Failed!! Path:
    // {0} " and ends
    // TODO(wire): EntityManager::CreateEntity, make the model from the loaded ActionSeqBuilder, play IDLE at 1.0 with
    // hold-stop from MAX and add its render controller
    // TODO(wire): EntityManager::CreateKoupaiEntity, load BattleUtils::GetKoupaiBuilderPath of the model's side and
    // make the base at side 1, index 0
    // TODO(wire): UIInterface::ModelShowFinish, tell the scripts and the touch listener, then place the model at
    // defaultPos, defaultRot, defaultScale (idle again) and the base at (5.42, -17, 0) scale 20
    co_return;
}
