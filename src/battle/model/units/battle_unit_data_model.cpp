/*
 * Maintains a unit's buff list and turns it into effect events, tips and icons. A report goes
 * through AddBuff or RemoveBuff, which change the list and fire events per buff, and then hand the
 * record to the derived class's ApplyBuffInfoCache for the attack and life values. List and values
 * are therefore updated separately: a report refused as too old still changes the list, and the
 * refusal is logged. Buff ids are looked up in the passive or the skill table depending on the
 * buff's type.
 */
#include "battle/model/units/battle_unit_data_model.h"

#include <cmath>

#include "battle/hud/battle_api.h"
#include "battle/model/actions/battle_action_records.h"
#include "battle/model/global_data_define.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/continued_efx_events.h"
#include "battle/scene/entity_manager.h"
#include "core/log/qv_log.h"
#include "tables/card.h"
#include "tables/rows/decks.h"
#include "tables/rows/skills.h"
#include "tables/zr_table.h"

namespace QVClient::Battle {

namespace {

Ref<Table::PassiveSkillsDefine> PassiveRow(int32_t id) {
    return ZRTable::Instance()->card()->GetPassiveSkillsByID(id);
}

Ref<Table::SkillsDefine> SkillRow(int32_t id) {
    return ZRTable::Instance()->card()->GetSkillsByID(id);
}

// Active buffs are skipped because their ids belong to the skill table, where the same number is a
// different row. A passive id without a row counts as no match.
bool HasPassiveOfEffect(const std::vector<SkillBuff>& buffs, Table::PassiveEffectType effect) {
    for (const auto& buff : buffs) {
        if (buff.buffType != ClientBuffType::Passive) continue;
        auto row = PassiveRow(buff.buffId);
        if (row && row->PassiveEffectType() == effect) return true;
    }
    return false;
}

// What a buff shows in the tips, from whichever table its id belongs to.
struct TipColumns {
    Table::ShowBuffType showType = Table::ShowBuffType::None;
    int32_t keyword = 0;
    std::string icon;
    int32_t parm1 = 0;
    int32_t parm2 = 0;
    int32_t parm3 = 0;
    std::string chessIcon;
};

// The lambda is generic because the two row types share no type here but offer the same columns.
// An id without a row gives nullopt, which callers treat as nothing to show.
std::optional<TipColumns> TipColumnsOf(const SkillBuff& buff) {
    auto fill = [](const auto& row) {
        return TipColumns{row->ShowBuffType(), row->ShowBuffKeyWords(), row->ShowBuffIcon(), row->BuffParm1(),
                          row->BuffParm2(),    row->BuffParm3(),        row->ShowChessIcon()};
    };
    if (buff.buffType == ClientBuffType::Passive) {
        if (auto row = PassiveRow(buff.buffId)) return fill(row);
    } else if (buff.buffType == ClientBuffType::Active) {
        if (auto row = SkillRow(buff.buffId)) return fill(row);
    }
    return std::nullopt;
}

// Rounds to the nearest whole, halves away from zero: 2.5 gives "+3", 0.4 gives "0" and -1 gives
// "-1". The plus sign has to be added by hand, while the minus comes with the number.
std::string SignedWhole(float sum) {
    const auto whole = static_cast<int64_t>(std::lround(sum));
    return whole > 0 ? Format("+{0}", whole) : Format("{0}", whole);
}

void LogRejectedReport(std::string_view format, uint32_t entityId, const BattleActionAbilities& abilitie) {
    QVLog::BattleLog(format, EntityManager::Ins()->GetEntityLogStr(entityId), abilitie.atk, abilitie.maxDef,
                     abilitie.curDef, abilitie.IndexPtr.ToString());
}

}  // namespace

const SkillBuff BattleUnitDataModel::ControlSkillBuff{GlobalDataDefine::CONTROL_SKILLBUFF_ID, ClientBuffType::Active};

BattleUnitDataModel::buffInfoCache::buffInfoCache(const BattleActionAbilities& abilities)
    : AP(abilities.atk),
      MAXHP(abilities.maxDef),
      CurHP(abilities.curDef),
      FlyLayer(abilities.flyLayer),
      Prepared(abilities.isPrepare) {}

SkillBuff::SkillBuff(int32_t id, ClientBuffType type) : buffType(type), buffId(id) {}

bool SkillBuff::IsEqual(int32_t id, ClientBuffType type) const {
    return buffId == id && buffType == type;
}

void BattleUnitDataModel::AddHP(int32_t /*value*/) {}

void BattleUnitDataModel::SubHP(int32_t /*value*/) {}

void BattleUnitDataModel::AddBuff(BattleActionAbilities& abilitie) {
    AddBuff(abilitie, GlobalDataDefine::INVALID_ID);
}

// A network ability carries no place of its own here, so it is converted with AlwaysValid and
// passes any place check. The converted record is borrowed from the pool and goes back once
// AddBuff has finished with it, so nothing may keep a pointer to it.
void BattleUnitDataModel::AddBuff(const Protocol::Abilitie& netAb) {
    Ref<BattleActionAbilities> abilitie = BattleActionAbilities::ChangeNetToLocal(netAb, ActionIndexPtr::AlwaysValid);
    if (!abilitie) return;
    AddBuff(*abilitie);
    abilitie->ReturnToPool();
}

// Doesn't look for an idle buff already in the list, so two calls leave two entries. The HUD event
// goes out even for INVALID_ID; only the effect event depends on a real entity.
void BattleUnitDataModel::AddIdleSkillBuff(uint32_t entityId) {
    const SkillBuff idle(GlobalDataDefine::IDLE_SKILLBUFF_ID, ClientBuffType::Passive);
    bufferList.push_back(idle);
    if (entityId != GlobalDataDefine::INVALID_ID) {
        BattleAPI::FireEventAddContinuedEfx(entityId, idle, E_ContinuedEfxType::NORMAL);
    }
    BattleAPI::FireEventBattleHUDBuffShow(Ref<BattleUnitDataModel>(this), entityId);
}

// Each listed id takes out one entry, the first match of that type. If buff 7 is in the list
// twice, a report naming it once leaves one, and a report naming it twice removes both. Ids that
// aren't found are skipped without an event.
void BattleUnitDataModel::RemoveBuff(BattleActionAbilities& abilitie, uint32_t EntityId) {
    auto removeListed = [&](const std::vector<int32_t>& ids, ClientBuffType type) {
        for (int32_t id : ids) {
            const int32_t at = FindBuffer(id, type);
            if (at == GlobalDataDefine::INVALID_INDEX) continue;
            // Copied because the erase destroys or shifts the entry. Erasing before the event
            // means a listener that reads the list no longer finds the buff.
            const SkillBuff removed = bufferList[at];
            bufferList.erase(bufferList.begin() + at);
            BattleAPI::FireEventRemoveContinuedEfx(EntityId, removed, E_ContinuedEfxType::NORMAL,
                                                   Ref<BattleUnitDataModel>(this));
        }
    };
    // Copies: a listener may hand the record back while the events go out.
    const std::vector<int32_t> passives = abilitie.mListPassiveIds;
    const std::vector<int32_t> actives = abilitie.mListSkillIds;
    removeListed(passives, ClientBuffType::Passive);
    removeListed(actives, ClientBuffType::Active);
    if (!ApplyBuffInfoCache(abilitie)) {
        LogRejectedReport("Failed RemoveBuff: Entity Info: {0}, BuffID : {1} | {2} | {3} | {4}", EntityId, abilitie);
    }
}

bool BattleUnitDataModel::HasHasteBuff() {
    return HasPassiveOfEffect(bufferList, Table::PassiveEffectType::Haste);
}

bool BattleUnitDataModel::HasSpellResBuff() {
    return HasPassiveOfEffect(bufferList, Table::PassiveEffectType::SpellRes);
}

bool BattleUnitDataModel::IsBorned() const {
    return true;
}

int32_t BattleUnitDataModel::GetSid() const {
    return -1;
}

void BattleUnitDataModel::OnDataModelReturn() {}

// Adds an entry per listed id without checking for duplicates, so the same buff can stack. That is
// what lets RemoveBuff take away one stack at a time.
void BattleUnitDataModel::AddBuff(BattleActionAbilities& abilitie, uint32_t EntityId) {
    auto addListed = [&](const std::vector<int32_t>& ids, ClientBuffType type) {
        for (int32_t id : ids) {
            const SkillBuff buff(id, type);
            bufferList.push_back(buff);
            if (EntityId != GlobalDataDefine::INVALID_ID) {
                BattleAPI::FireEventAddContinuedEfx(EntityId, buff, E_ContinuedEfxType::NORMAL);
            }
        }
    };
    const std::vector<int32_t> passives = abilitie.mListPassiveIds;
    const std::vector<int32_t> actives = abilitie.mListSkillIds;
    addListed(passives, ClientBuffType::Passive);
    addListed(actives, ClientBuffType::Active);
    if (!ApplyBuffInfoCache(abilitie)) {
        LogRejectedReport("Failed AddBuff : Entity Info: {0}, BuffID : {1} | {2} | {3} | {4}", EntityId, abilitie);
    }
    // Looks at the whole list, not just the new ids, so the idle buff also goes when haste came
    // from an earlier report. It must run after both lists are added, or a haste buff in this
    // report would be missed.
    if (HasHasteBuff()) RemoveBuff(EntityId, GlobalDataDefine::IDLE_SKILLBUFF_ID);
}

void BattleUnitDataModel::RemoveBuff(BattleActionAbilities& abilitie) {
    RemoveBuff(abilitie, GlobalDataDefine::INVALID_ID);
}

void BattleUnitDataModel::RemoveBuff(uint32_t EntityId, int32_t buffID) {
    // The index only advances past entries that stay, because an erase moves the next entry into
    // the same position. Removing 5 from 5, 5, 9 erases twice at position 0 and then steps over 9.
    for (size_t i = 0; i < bufferList.size();) {
        if (bufferList[i].buffId != buffID) {
            ++i;
            continue;
        }
        const SkillBuff removed = bufferList[i];
        bufferList.erase(bufferList.begin() + static_cast<std::ptrdiff_t>(i));
        BattleAPI::FireEventRemoveContinuedEfx(EntityId, removed, E_ContinuedEfxType::NORMAL,
                                               Ref<BattleUnitDataModel>(this));
    }
}

// The position is good only until the list next changes, which is why RemoveBuff searches again
// for each id.
int32_t BattleUnitDataModel::FindBuffer(int32_t id, ClientBuffType type) const {
    for (size_t i = 0; i < bufferList.size(); ++i) {
        if (bufferList[i].IsEqual(id, type)) return static_cast<int32_t>(i);
    }
    return GlobalDataDefine::INVALID_INDEX;
}

std::vector<SkillBuff>& BattleUnitDataModel::GetBuffers() {
    return bufferList;
}

void BattleUnitDataModel::ClearBuff() {
    bufferList.clear();
}

// Only passive rows whose BuffType is 1 count; active buffs are never considered.
bool BattleUnitDataModel::HasGoodBuff() {
    for (const auto& buff : bufferList) {
        if (buff.buffType != ClientBuffType::Passive) continue;
        auto row = PassiveRow(buff.buffId);
        if (row && row->BuffType() == 1) return true;
    }
    return false;
}

// Works in two passes. The first turns Desc buffs into one tip per keyword and sets NumPlus buffs
// aside; the second folds those numbers into a single summary. The result is empty when no buff
// has anything to show.
std::map<int32_t, ZRBattleTipInfo> BattleUnitDataModel::GetBattleTipInfo() {
    std::map<int32_t, ZRBattleTipInfo> tips;
    std::vector<ZRBattleTipInfo> numbers;
    auto table = ZRTable::Instance()->card();
    for (const auto& buff : bufferList) {
        if (buff.buffId == GlobalDataDefine::IDLE_SKILLBUFF_ID) continue;
        auto columns = TipColumnsOf(buff);
        if (!columns || columns->showType == Table::ShowBuffType::None) continue;
        if (columns->showType == Table::ShowBuffType::Desc) {
            // The first buff with a keyword supplies the icon and the buffer; later ones are
            // dropped and don't raise count, which stays 1.
            if (tips.contains(columns->keyword)) continue;
            ZRBattleTipInfo tip;
            tip.buffer = buff;
            tip.iconPath = columns->icon;
            if (auto keyword = table->GetKeywordsByID(columns->keyword)) tip.desc = keyword->Name();
            tip.count = 1;
            tips.emplace(columns->keyword, std::move(tip));
        } else if (columns->showType == Table::ShowBuffType::NumPlus) {
            // A number buff whose keyword has a row of its own is left out of the sum.
            if (table->GetKeywordsByID(columns->keyword)) continue;
            ZRBattleTipInfo tip;
            tip.buffer = buff;
            tip.group = columns->parm1;
            tip.value1 = static_cast<float>(columns->parm2);
            tip.value2 = static_cast<float>(columns->parm3);
            tip.iconPath = columns->icon;
            tip.count = 1;
            numbers.push_back(std::move(tip));
        }
    }
    if (!numbers.empty()) {
        float sumA = 0;
        float sumB = 0;
        for (const auto& tip : numbers) {
            // Group 1 feeds the number before the slash and group 2 the one after it. Buffs of +2
            // and +1 in group 1 and -1 in group 2 give " +3/-1" with count 3. Other groups add to
            // count but not to either sum, and value2 isn't used here.
            if (tip.group == 1) sumA += tip.value1;
            if (tip.group == 2) sumB += tip.value1;
        }
        ZRBattleTipInfo summary;
        summary.buffer = numbers.front().buffer;
        summary.iconPath = numbers.front().iconPath;
        // A sum of zero is left out together with the slash. If both are zero, desc stays unset,
        // but the summary is still stored with its icon and count.
        if (sumA != 0 && sumB != 0) {
            summary.desc = " " + SignedWhole(sumA) + "/" + SignedWhole(sumB);
        } else if (sumA != 0) {
            summary.desc = " " + SignedWhole(sumA);
        } else if (sumB != 0) {
            summary.desc = " " + SignedWhole(sumB);
        }
        summary.count = static_cast<int32_t>(numbers.size());
        // The map is sorted by key, so the summary comes before tips with keyword ids of 0 and
        // above.
        tips[-1] = std::move(summary);
    }
    return tips;
}

std::vector<std::string> BattleUnitDataModel::GetBattleChessIcons() {
    std::vector<std::string> icons;
    for (const auto& buff : bufferList) {
        auto columns = TipColumnsOf(buff);
        if (!columns || columns->showType == Table::ShowBuffType::None || columns->chessIcon.empty()) continue;
        // Shows each icon once, in the order in which buffs first bring it. The linear search
        // keeps that order, which a set would lose.
        if (std::ranges::find(icons, columns->chessIcon) == icons.end()) icons.push_back(columns->chessIcon);
    }
    return icons;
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

void BattleUnitDataModel::OnReturnToPool() {
    PooledObject::OnReturnToPool();
    bufferList.clear();
    SetHP(0);
    // Needed for reuse: with (9, 4) left over from an earlier battle, a report at (1, 0) would be
    // refused as older.
    mLastApplyInfoIndex = ActionIndexPtr::Default;
    mBuffInfoCache = {};
    // Runs last so that a derived class's hook finds the shared state already emptied and can set
    // its own on top.
    OnDataModelReturn();
}

}  // namespace QVClient::Battle
