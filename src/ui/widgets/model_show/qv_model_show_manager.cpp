/*
 * Builds two entities in turn, the card's battle model and the base beneath it, and passes both to
 * the scripts. `ShowModel` starts `DoShowModel` as a routine, which goes from card row to unit row
 * to builder path, waits for the load and creates the entity, then does the same for the base. A
 * missing row or entity ends the routine, so `ModelShowFinish` runs only when both entities exist.
 */
#include "ui/widgets/model_show/qv_model_show_manager.h"

#include "battle/model/battle_utils.h"
#include "battle/model/board/battle_pos_pointer.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "core/log/qv_log.h"
#include "core/runtime/timing_mgr.h"
#include "engine/scene/async_operation.h"
#include "lua/facades/ui_interface.h"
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
    // The unit is found by the card's `BattleShowIndex`, not by the card id.
    const engine::Ref<Table::BattleUnitDefine> unit = tables->GetBattleUnitByID(card->BattleShowIndex());
    if (!unit) co_return;
    using QVClient::Battle::EntityManager;
    using Tag = QVClient::ActionSeqBuilder::E_SEQTAG;
    const std::string builderPath = unit->BuilderPath();
    const engine::Ref<engine::AsyncOperation> builderLoad = QVClient::Battle::BattleUtils::LoadAsync(builderPath);
    // A null handle means there is nothing to wait for, so this test has to come before the yield.
    if (!builderLoad) {
        QVClient::QVLog::Error("Load Battle Model Failed!! Path: {0} ", builderPath);
        co_return;
    }
    co_yield QVClient::TimingMgr::WaitUntilDone(builderLoad);
    const engine::Ref<QVClient::ActionSeqBuilder> builder =
        QVClient::Battle::BattleUtils::CastObjectAsBuilder<QVClient::ActionSeqBuilder>(builderLoad, builderPath);
    const engine::Ref<QVClient::Battle::Entity> model = EntityManager::Ins()->CreateEntity(builder, nullptr);
    if (!model) co_return;
    model->StartBattleSequnce(Tag::IDLE, 1.0f, true, Tag::MAX);
    model->AddRenderController();

    // The base depends on the model's side, so its load cannot start until the model entity
    // exists.
    const std::string koupaiPath = QVClient::Battle::BattleUtils::GetKoupaiBuilderPath(model->BattleSide());
    const engine::Ref<engine::AsyncOperation> koupaiLoad = QVClient::Battle::BattleUtils::LoadAsync(koupaiPath);
    // A null handle only skips the wait here; the routine still tries to create the base, and the
    // null test on `koupai` decides whether it goes on.
    if (koupaiLoad) co_yield QVClient::TimingMgr::WaitUntilDone(koupaiLoad);
    const engine::Ref<QVClient::KouPaiBuilder> koupaiBuilder =
        QVClient::Battle::BattleUtils::CastObjectAsBuilder<QVClient::KouPaiBuilder>(koupaiLoad, koupaiPath);
    QVClient::Battle::BattlePosPointer base(1, 0);
    const engine::Ref<QVClient::Battle::Entity> koupai =
        EntityManager::Ins()->CreateKoupaiEntity(koupaiBuilder, base, false);
    if (!koupai) co_return;

    // The scripts receive the pair before the placing below, so a position or scale that they give
    // either entity during this call is overwritten.
    QVClient::LuaInterface::UIInterface::ModelShowFinish(model, koupai);
    // Without a scene object only the activation is skipped; placing and idling still follow.
    if (engine::Ref<engine::SceneObject> go = model->EntityGo()) go->SetActive(true);
    model->InitPosition(defaultPos, defaultRot);
    model->SetScale(defaultScale);
    model->StartBattleSequnce(Tag::IDLE, 1.0f, true, Tag::MAX);
    // The base has its own fixed place and scale and does not follow `defaultPos`: with the
    // defaults it lies 17 units below the model and 5.42 to the side.
    koupai->InitPosition(engine::Vec3(5.42f, -17, 0), std::nullopt);
    koupai->SetScale(engine::Vec3(20, 20, 20));
    co_return;
}
