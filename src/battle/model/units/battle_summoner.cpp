/*
 * Keeps a hero's life and its two mana pools, and takes life from server reports that pass the
 * place check. SetSP sets the round's grant, which AddSP then uses as the limit for normal mana,
 * so it has to run first in a round.
 */
#include "battle/model/units/battle_summoner.h"

#include <algorithm>

#include "battle/model/actions/battle_action_records.h"
#include "tables/zr_table.h"

namespace QVClient::Battle {

BattleSummoner::BattleSummoner() : BattleUnitDataModel() {
    Reset();
}

void BattleSummoner::Reset() {
    hp = ZRTable::Instance()->GetGlobalIntValue("SummonerMaxHP");
    MaxHp = hp;
    CurSP = 0;
    mLastApplyInfoIndex = ActionIndexPtr::Default;
}

int32_t BattleSummoner::TotalSP() const {
    return CurSP + TempSP;
}

void BattleSummoner::SubHp(int32_t sub) {
    hp = std::max(hp - sub, 0);
}

void BattleSummoner::SetHp(int32_t hp) {
    this->hp = hp;
}

void BattleSummoner::SetMaxHp(int32_t hp) {
    MaxHp = hp;
}

// With CurSP 3, TempSP 1 and a grant of 5, adding 4 fills CurSP to 5 and leaves TempSP at 3.
// TempSP must be computed before CurSP is overwritten.
void BattleSummoner::AddSP(int32_t add) {
    if (CurSP + add > CurRoundSP) {
        TempSP = CurSP + add + TempSP - CurRoundSP;
        CurSP = CurRoundSP;
    } else {
        CurSP += add;
    }
}

// With TempSP 2 and CurSP 4, spending 5 empties TempSP and leaves CurSP at 1.
void BattleSummoner::SubSP(int32_t sub) {
    if (TempSP < sub) {
        CurSP = CurSP + TempSP - sub;
        TempSP = 0;
    } else {
        TempSP -= sub;
    }
}

void BattleSummoner::SetSP(int32_t curNormalSp, int32_t curTempSp) {
    CurRoundSP = curNormalSp;
    CurRoundTmpSP = curTempSp;
    CurSP = CurRoundSP;
    TempSP = CurRoundTmpSP;
}

void BattleSummoner::SetMaxSP(int32_t maxSp) {
    MaxSP = maxSp;
}

int32_t BattleSummoner::HP() const {
    return hp;
}

void BattleSummoner::SetHP(int32_t value) {
    hp = value;
}

void BattleSummoner::AddHP(int32_t value) {
    _addhp(value, false);
}

void BattleSummoner::SubHP(int32_t value) {
    SubHp(value);
}

bool BattleSummoner::ApplyBuffInfoCache(BattleActionAbilities& syncData) {
    if (!syncData.IndexPtr.IsApplyValid(mLastApplyInfoIndex)) return false;
    // Must come before the next two lines, which read life back out of this cache. A refused
    // report returns earlier and changes nothing.
    mBuffInfoCache = buffInfoCache(syncData);
    hp = CacheCurHP();
    MaxHp = CacheMaxHP();
    mLastApplyInfoIndex = syncData.IndexPtr;
    return true;
}

void BattleSummoner::_addhp(int32_t value, bool overflow) {
    hp += value;
    if (!overflow) hp = std::min(hp, MaxHp);
}

}  // namespace QVClient::Battle
