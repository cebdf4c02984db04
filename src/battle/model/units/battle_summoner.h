// A side's hero in a battle: its life, and its normal and temporary mana. Normal mana is capped at the round's grant
// and spent last; the rest is temporary.
//
//   summoner->SetSP(5, 0);
//   summoner->SubSP(card->Cost);

#pragma once

#include "battle/model/units/battle_unit_data_model.h"

namespace QVClient::Battle {

class BattleSummoner : public BattleUnitDataModel {
public:
    /// Runs `Reset`.
    BattleSummoner();

    /// Full life from the global setting "SummonerMaxHP", no normal mana, no report applied yet.
    void Reset();
    /// `CurSP` + `TempSP`.
    int32_t TotalSP() const;
    /// Never below 0.
    void SubHp(int32_t sub);
    void SetHp(int32_t hp);
    void SetMaxHp(int32_t hp);
    /// Mana above this round's grant becomes temporary.
    void AddSP(int32_t add);
    /// Spends temporary mana first.
    void SubSP(int32_t sub);
    void SetSP(int32_t curNormalSp, int32_t curTempSp);
    void SetMaxSP(int32_t maxSp);

    int32_t HP() const override;
    void SetHP(int32_t value) override;
    /// Limited to `MaxHp`.
    void AddHP(int32_t value) override;
    /// Never below 0.
    void SubHP(int32_t value) override;
    bool ApplyBuffInfoCache(BattleActionAbilities& syncData) override;

    int32_t CurSP = 0;
    int32_t TempSP = 0;
    int32_t MaxSP = 0;
    int32_t CurRoundSP = 0;
    int32_t CurRoundTmpSP = 0;
    int32_t MaxHp = 0;
    /// The hero's unit type id.
    int32_t SummonerTypeId = 0;

private:
    void _addhp(int32_t value, bool overflow);

    int32_t hp = 0;
};

}  // namespace QVClient::Battle
