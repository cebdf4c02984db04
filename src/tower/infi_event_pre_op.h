// Runs the pre-operation of an event option whose effect needs one more pick from the player: it opens the scripts'
// deck view or the treasure view in place of sending the choice, and that view sends the choice with the pick. The
// pre-operations are a table keyed by effect kind; effect A's wins when both effects have one.
//
//   if (!InfiEventService::Instance()->DoEvtPreOp(option)) ZRNetClient::Ins()->InfiSelectEvt(option->index, ...);

#pragma once

#include <cstdint>

#include "tower/infi_event_service.h"
#include "tower/infi_event_type_base.h"

namespace ZR {

class InfiEventPreOp;

/// One effect kind's pre-operation: `order` 0 for effect A and 1 for B, the option's `index`, the effect's parameter.
using InfiEventPreOpHandler = void (InfiEventPreOp::*)(int32_t order, int32_t evtIndex, int32_t param1);

class InfiEventPreOp : public InfiEventTypeBase<InfiEventPreOpHandler> {
public:
    InfiEventPreOp();

    /// True when a pre-operation ran; never for an option that will fail or has no row.
    bool DoPreOp(Ref<InfiEventService::InfiEvtOptData> data);

private:
    void RandTreasure(int32_t order, int32_t evtIndex, int32_t param1);
    void GetTreasure(int32_t order, int32_t evtIndex, int32_t param1);
    void CardForHP(int32_t order, int32_t evtIndex, int32_t param1);
    void UpdateCard(int32_t order, int32_t evtIndex, int32_t param1);
    void DeleCard(int32_t order, int32_t evtIndex, int32_t param1);
    void ChangeCard(int32_t order, int32_t evtIndex, int32_t param1);
    void CopyCard(int32_t order, int32_t evtIndex, int32_t param1);
    void PurifyChoiceBadSoul(int32_t order, int32_t evtIndex, int32_t param1);
    void PurifyChoiceSoul(int32_t order, int32_t evtIndex, int32_t param1);
    void GetSoul(int32_t order, int32_t evtIndex, int32_t param1);
};

}  // namespace ZR
