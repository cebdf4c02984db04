/*
 * Keeps the buff state of a battle unit: a list of `SkillBuff` entries identified by id and type
 * together, and a cached set of ability numbers read through the `Cache...` getters. The short
 * `AddBuff` and `RemoveBuff` overloads forward to the ones that also take an entity id. Returning
 * the unit to its pool empties the list and resets the cache, so the next use starts without the
 * previous unit's state.
 */
#include "battle/model/battle_unit_data_model.h"

#include "battle/model/battle_action_records.h"
#include "battle/model/global_data_define.h"
#include "battle/model/unbuilt.h"

namespace QVClient::Battle {

const SkillBuff BattleUnitDataModel::ControlSkillBuff{GlobalDataDefine::CONTROL_SKILLBUFF_ID, ClientBuffType::Active};

// Copies the numbers by value, so later changes to `abilities` do not reach the cache. The defence
// values `maxDef` and `curDef` become the `MAXHP` and `CurHP` that the getters report.
BattleUnitDataModel::buffInfoCache::buffInfoCache(const BattleActionAbilities& abilities)
    : AP(abilities.atk),
      MAXHP(abilities.maxDef),
      CurHP(abilities.curDef),
      FlyLayer(abilities.flyLayer),
      Prepared(abilities.isPrepare) {}

SkillBuff::SkillBuff(int32_t id, ClientBuffType type) : buffType(type), buffId(id) {}

// The same id under another `ClientBuffType` counts as a different buff.
bool SkillBuff::IsEqual(int32_t id, ClientBuffType type) const {
    return buffId == id && buffType == type;
}

void BattleUnitDataModel::AddHP(int32_t /*value*/) {}

void BattleUnitDataModel::SubHP(int32_t /*value*/) {}

// `INVALID_ID` fills the entity id parameter, for callers that have no entity to name.
void BattleUnitDataModel::AddBuff(BattleActionAbilities& abilitie) {
    AddBuff(abilitie, GlobalDataDefine::INVALID_ID);
}

void BattleUnitDataModel::AddBuff(const Protocol::Abilitie& /*netAb*/) {
    BATTLE_UNBUILT();
}

void BattleUnitDataModel::AddIdleSkillBuff(uint32_t /*entityId*/) {
    BATTLE_UNBUILT();
}

void BattleUnitDataModel::RemoveBuff(BattleActionAbilities& /*abilitie*/, uint32_t /*EntityId*/) {
    BATTLE_UNBUILT();
}

bool BattleUnitDataModel::HasHasteBuff() {
    BATTLE_UNBUILT();
    return false;
}

bool BattleUnitDataModel::HasSpellResBuff() {
    BATTLE_UNBUILT();
    return false;
}

bool BattleUnitDataModel::IsBorned() const {
    return true;
}

int32_t BattleUnitDataModel::GetSid() const {
    return -1;
}

void BattleUnitDataModel::OnDataModelReturn() {}

void BattleUnitDataModel::AddBuff(BattleActionAbilities& /*abilitie*/, uint32_t /*EntityId*/) {
    BATTLE_UNBUILT();
}

void BattleUnitDataModel::RemoveBuff(BattleActionAbilities& abilitie) {
    RemoveBuff(abilitie, GlobalDataDefine::INVALID_ID);
}

void BattleUnitDataModel::RemoveBuff(uint32_t /*EntityId*/, int32_t /*buffID*/) {
    BATTLE_UNBUILT();
}

// The first match wins. With entries of ids 5 and 7, both `Active`, looking for 7 as `Active`
// gives 1, and looking for 9 gives `INVALID_INDEX`. The result is a position in the list, so it
// holds only until entries are added or removed before it.
int32_t BattleUnitDataModel::FindBuffer(int32_t id, ClientBuffType type) const {
    for (size_t i = 0; i < bufferList.size(); ++i) {
        if (bufferList[i].IsEqual(id, type)) return static_cast<int32_t>(i);
    }
    return GlobalDataDefine::INVALID_INDEX;
}

// Hands out the live list, not a copy: edits by the caller change this unit, and references to
// entries die when the list grows or is cleared.
std::vector<SkillBuff>& BattleUnitDataModel::GetBuffers() {
    return bufferList;
}

void BattleUnitDataModel::ClearBuff() {
    bufferList.clear();
}

bool BattleUnitDataModel::HasGoodBuff() {
    BATTLE_UNBUILT();
    return false;
}

std::map<int32_t, ZRBattleTipInfo> BattleUnitDataModel::GetBattleTipInfo() {
    BATTLE_UNBUILT();
    return {};
}

std::vector<std::string> BattleUnitDataModel::GetBattleChessIcons() {
    BATTLE_UNBUILT();
    return {};
}

int32_t BattleUnitDataModel::CacheAP() const {
    return mBuffInfoCache.AP;
}

int32_t BattleUnitDataModel::CacheMaxHP() const {
    return mBuffInfoCache.MAXHP;
}

int32_t BattleUnitDataModel::CacheCurHP() const {
    return mBuffInfoCache.CurHP;
}

int32_t BattleUnitDataModel::CacheFlyLayer() const {
    return mBuffInfoCache.FlyLayer;
}

// A pooled object is reused without being constructed again, so a field added to this class needs
// its reset here too.
void BattleUnitDataModel::OnReturnToPool() {
    PooledObject::OnReturnToPool();
    bufferList.clear();
    SetHP(0);
    mLastApplyInfoIndex = ActionIndexPtr::Default;
    mBuffInfoCache = {};
    // Runs last, when the fields above already hold their reset values.
    OnDataModelReturn();
}

}  // namespace QVClient::Battle
