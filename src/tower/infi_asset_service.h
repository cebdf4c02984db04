// The run's silver, and the deck and treasure questions that the event checks ask. The deck and treasures live in the
// scripts, so each question calls their bound function at the moment it is asked.
//
//   if (InfiAssetService::Instance()->Silver() < cost) return Table::InfiEvtChkCode::SILVER_NOT_ENOUGH;

#pragma once

#include <cstdint>

#include "core/runtime/prelude.h"
#include "core/runtime/singleton.h"

namespace ZR {

class InfiAssetService : public Framework::Singleton<InfiAssetService> {
public:
    int32_t Silver() const;
    /// Stores the count and fires "OnUpdateRes", also when it does not change.
    void SetSilver(int32_t value);

    /// The run's deck is full.
    bool CheckHandCardCountLimit();
    int32_t GetCurCardCount();
    bool IfHandCardExist(int32_t cardId);
    /// Every card of the deck is upgraded as far as it goes.
    bool IfAllCardUpgradeToMost();
    bool IfTreasureExist(int32_t treasureId);
    bool HasBadSoul();
    bool HasBadSoul(int32_t id);
    bool HasSoul();
    bool HasSoul(int32_t id);

private:
    int32_t m_silverCnt = 0;
};

}  // namespace ZR
