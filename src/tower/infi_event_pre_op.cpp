/*
 * Turns a chosen option into a request for one more pick. DoPreOp finds the option's row, looks
 * for a handler of effect A and then of effect B in the table that the constructor fills, and
 * calls it with the effect's order, the option's index and that effect's parameter. The handlers
 * only choose a view type and pass it to one of two helpers: card picks fire an event to the
 * scripts, while treasure and soul picks record their data and open the treasure view.
 */
#include "tower/infi_event_pre_op.h"

#include "lua/facades/ui_interface.h"
#include "lua/qv_lua_manager.h"
#include "tables/card.h"
#include "tables/rows/tower_map.h"
#include "tables/zr_table.h"
#include "tower/infi_procedure_service.h"

namespace ZR {
namespace {

using Table::ChoiceEffect;
using OpenType = InfiProcedureService::TreasureOpenType;
using DeckView = InfiProcedureService::E_DECKVIEWTYPE;

/// The scripts' deck view picks the card and sends the choice itself.
void OpenDeckView(DeckView type, int32_t evtIndex, int32_t order) {
    // The event takes the option's index before the order, while RecordTreasureViewData takes the
    // order first. Both are int32_t, so a swapped pair would still compile.
    QVClient::QVLuaManager::FireEventToLuaInt("Infi_TryOpenDeckView", static_cast<int32_t>(type), evtIndex, order, 0);
}

/// The treasure view sends the choice through the recorded option and order.
void OpenTreasureView(OpenType type, int32_t order, int32_t evtIndex, int32_t param1) {
    // Recording comes before opening, because OpenInfiTreasure takes no argument that could tell
    // the view which option and effect the pick is for.
    InfiProcedureService::Instance()->RecordTreasureViewData(type, order, evtIndex, param1);
    QVClient::LuaInterface::UIInterface::OpenInfiTreasure();
}

}  // namespace

// The effect kinds that need one more pick before the choice is sent.
InfiEventPreOp::InfiEventPreOp()
    : InfiEventTypeBase({
          {ChoiceEffect::RandTreasure, &InfiEventPreOp::RandTreasure},
          {ChoiceEffect::GetTreasure, &InfiEventPreOp::GetTreasure},
          {ChoiceEffect::CardForHP, &InfiEventPreOp::CardForHP},
          {ChoiceEffect::UpdateCard, &InfiEventPreOp::UpdateCard},
          {ChoiceEffect::DeleCard, &InfiEventPreOp::DeleCard},
          {ChoiceEffect::ChangeCard, &InfiEventPreOp::ChangeCard},
          {ChoiceEffect::CopyCard, &InfiEventPreOp::CopyCard},
          {ChoiceEffect::PurifyChoiceBadSoul, &InfiEventPreOp::PurifyChoiceBadSoul},
          {ChoiceEffect::PurifyChoiceSoul, &InfiEventPreOp::PurifyChoiceSoul},
          {ChoiceEffect::GetSoul, &InfiEventPreOp::GetSoul},
      }) {}

// At most one handler runs per call. If effect A's kind is not in the table and effect B is
// UpdateCard, an option with index 2 and param2 5 gives order 1 and param 5, and the deck view
// event carries index 2 and order 1.
bool InfiEventPreOp::DoPreOp(Ref<InfiEventService::InfiEvtOptData> data) {
    if (!data || !data->succeed) return false;
    const Ref<Table::InfiEventOptDefine> row = ZRTable::Instance()->card()->GetInfiEventOptByID(data->eventOptID);
    if (!row) return false;
    int32_t order = 0;
    int32_t param = data->param1;
    const InfiEventPreOpHandler* handler = QueryFuncByType(row->ChoiceEffectA());
    if (!handler) {
        order = 1;
        param = data->param2;
        handler = QueryFuncByType(row->ChoiceEffectB());
    }
    if (!handler) return false;
    (this->**handler)(order, data->index, param);
    // True means that a handler was called; neither helper reports back whether its view opened.
    return true;
}

void InfiEventPreOp::RandTreasure(int32_t order, int32_t evtIndex, int32_t param1) {
    OpenTreasureView(OpenType::From_Event_GetRandTreasure, order, evtIndex, param1);
}

void InfiEventPreOp::GetTreasure(int32_t order, int32_t evtIndex, int32_t param1) {
    OpenTreasureView(OpenType::From_Event_GetTreasure, order, evtIndex, param1);
}

// The deck handlers leave their parameter unnamed, since OpenDeckView has no place for it and
// sends a fixed 0 as the event's last argument.
void InfiEventPreOp::CardForHP(int32_t order, int32_t evtIndex, int32_t) {
    OpenDeckView(DeckView::EVENT_CARDFORHP, evtIndex, order);
}

void InfiEventPreOp::UpdateCard(int32_t order, int32_t evtIndex, int32_t) {
    OpenDeckView(DeckView::EVENT_UP, evtIndex, order);
}

void InfiEventPreOp::DeleCard(int32_t order, int32_t evtIndex, int32_t) {
    OpenDeckView(DeckView::EVENT_REMOVE, evtIndex, order);
}

void InfiEventPreOp::ChangeCard(int32_t order, int32_t evtIndex, int32_t) {
    OpenDeckView(DeckView::EVENT_MORPH, evtIndex, order);
}

void InfiEventPreOp::CopyCard(int32_t order, int32_t evtIndex, int32_t) {
    OpenDeckView(DeckView::EVENT_DUPLICATE, evtIndex, order);
}

void InfiEventPreOp::PurifyChoiceBadSoul(int32_t order, int32_t evtIndex, int32_t param1) {
    OpenTreasureView(OpenType::From_Event_RemoveBadSoul, order, evtIndex, param1);
}

void InfiEventPreOp::PurifyChoiceSoul(int32_t order, int32_t evtIndex, int32_t param1) {
    OpenTreasureView(OpenType::From_Event_RemoveSoul, order, evtIndex, param1);
}

void InfiEventPreOp::GetSoul(int32_t order, int32_t evtIndex, int32_t param1) {
    OpenTreasureView(OpenType::From_Event_GetSoul, order, evtIndex, param1);
}

}  // namespace ZR
