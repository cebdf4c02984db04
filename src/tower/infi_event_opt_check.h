// Tests an event option against the run before the player may choose it: the server's verdict first, then effect A's
// check and, when that passes, effect B's. The checks are a table keyed by effect kind; a kind without one passes.
//
//   const auto code = InfiEventOptCheck().DoCheck(option);   // Table::InfiEvtChkCode::SILVER_NOT_ENOUGH, ...

#pragma once

#include <cstdint>

#include "tower/infi_event_service.h"
#include "tower/infi_event_type_base.h"

namespace ZR {

class InfiEventOptCheck;

/// One effect kind's check, with the parameter of the effect under test.
using InfiEventCheckHandler = Table::InfiEvtChkCode (InfiEventOptCheck::*)(int32_t);

class InfiEventOptCheck : public InfiEventTypeBase<InfiEventCheckHandler> {
public:
    InfiEventOptCheck();

    /// `SUCCESS` without a row; `SERVER_INVALID`, asking the run nothing, when the server refused it.
    Table::InfiEvtChkCode DoCheck(Ref<InfiEventService::InfiEvtOptData> runtimeData);

private:
    Table::InfiEvtChkCode GiveTreasure(int32_t p);
    Table::InfiEvtChkCode LostRandCoin(int32_t p);
    Table::InfiEvtChkCode LostCoin(int32_t p);
    Table::InfiEvtChkCode GiveCard(int32_t p);
    Table::InfiEvtChkCode UpdateCard(int32_t p);
    Table::InfiEvtChkCode DeleCard(int32_t p);
    Table::InfiEvtChkCode ChangeCard(int32_t p);
    Table::InfiEvtChkCode CopyCard(int32_t p);
    Table::InfiEvtChkCode UpdateRandCard(int32_t p);
    Table::InfiEvtChkCode DeleRandCard(int32_t p);
    Table::InfiEvtChkCode ChangeRandCard(int32_t p);
    Table::InfiEvtChkCode CopyRandCard(int32_t p);
    Table::InfiEvtChkCode GetCard(int32_t p);
    Table::InfiEvtChkCode GetRandCard(int32_t p);
    Table::InfiEvtChkCode GiveDesTreasure(int32_t p);
    Table::InfiEvtChkCode GiveDesCard(int32_t p);
    Table::InfiEvtChkCode PurifyRandBadSoul(int32_t p);
    Table::InfiEvtChkCode PurifyBadSoul(int32_t p);
    Table::InfiEvtChkCode PurifyChoiceBadSoul(int32_t p);
    Table::InfiEvtChkCode PurifyRandSoul(int32_t p);
    Table::InfiEvtChkCode PurifySoul(int32_t p);
    Table::InfiEvtChkCode PurifyChoiceSoul(int32_t p);

    // The basic tests that the handlers combine.
    Table::InfiEvtChkCode treasureExists(int32_t id);
    Table::InfiEvtChkCode coinEnough(int32_t n);
    Table::InfiEvtChkCode handCardExist(int32_t id);
    Table::InfiEvtChkCode noMoreHandCard();
    Table::InfiEvtChkCode allCardIsUpgradTop();
    Table::InfiEvtChkCode cardCountLimitation();
    Table::InfiEvtChkCode hasBadSoul();
    Table::InfiEvtChkCode hasBadSoulByID(int32_t id);
    Table::InfiEvtChkCode hasSoul();
    Table::InfiEvtChkCode hasSoulByID(int32_t id);
};

}  // namespace ZR
