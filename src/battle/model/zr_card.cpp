/*
 * Keeps a card's cost, fly layer, life and skill changes as plain fields that the setters write
 * without checks. The readers return these fields as they stand, apart from MAXHP, which prefers
 * the reported maximum. Two reset hooks share the cleaning: OnDataModelReturn handles isBorned and
 * count, and OnReturnToPool handles the numbers and the skill changes.
 */
#include "battle/model/zr_card.h"

#include "battle/model/battle_data_manager.h"
#include "battle/model/global_data_define.h"
#include "battle/model/unbuilt.h"
#include "tables/rows/cards.h"
#include "tables/rows/skills.h"

namespace QVClient::Battle {

ZRCard::ZRCard() {}

Ref<ZRCard> ZRCard::CreateCardInstance(int32_t /*uid*/, int32_t /*typeId*/, int32_t /*cost*/,
                                       Ref<List<BattleActionSkillExpander>> /*list*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

Ref<ZRCard> ZRCard::CreateCardByTypeId(int32_t typeId) {
    return CreateCardInstance(0, typeId, GlobalDataDefine::INVALID_INT, nullptr);
}

Ref<ZRCard> ZRCard::CreateBlindCardStruct() {
    return CreateCardInstance(0, 0, 0, nullptr);
}

Ref<ZRCard> ZRCard::CreateByBattleActionCard(const BattleActionCard& /*actionCard*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

Ref<ZRCard> ZRCard::CreateCardByNetCard(const Protocol::CardSimple& /*cardSimple*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

void ZRCard::InitCard(int32_t /*typeId*/) {
    BATTLE_UNBUILT();
}

Ref<Table::CardsDefine> ZRCard::info() const {
    BATTLE_UNBUILT();
    return nullptr;
}

std::string ZRCard::Name() const {
    BATTLE_UNBUILT();
    return {};
}

// A cached maximum of 0 means that none was reported. With maxdp 4, a cache of 0 gives 4 and a
// cache of 6 gives 6.
int32_t ZRCard::MAXHP() const {
    return CacheMaxHP() != 0 ? CacheMaxHP() : maxdp;
}

void ZRCard::AddDp(int32_t /*value*/, bool /*overflow*/) {
    BATTLE_UNBUILT();
}

void ZRCard::SetCost(int32_t newCost) {
    Cost = newCost;
}

void ZRCard::SetFlyLayer(int32_t layer) {
    flyLayer = layer;
}

bool ZRCard::IsFlyMonster() const {
    return flyLayer != 0;
}

// Merges by skill id: an entry for a known id overwrites it, and the last of several entries with
// one id wins. An empty list with `needOverride` just clears the changes.
void ZRCard::SetSkillExpander(bool needOverride, const std::vector<BattleActionSkillExpander>& list) {
    if (needOverride) mDictSkillExpander.clear();
    for (const auto& entry : list) mDictSkillExpander[entry.skillID] = entry;
}

std::string ZRCard::Desc(int32_t /*descTextId*/) {
    BATTLE_UNBUILT();
    return {};
}

std::vector<Ref<Table::SkillsDefine>> ZRCard::GetSkills() const {
    BATTLE_UNBUILT();
    return {};
}

Ref<Table::SkillsDefine> ZRCard::GetPointingSkillFirst() const {
    BATTLE_UNBUILT();
    return nullptr;
}

void ZRCard::GetKeywordInfo(std::vector<ZRBattleTipInfo>& /*retList*/) {
    BATTLE_UNBUILT();
}

bool ZRCard::IsHeroSkillCard() const {
    BATTLE_UNBUILT();
    return false;
}

int32_t ZRCard::HP() const {
    return hp;
}

void ZRCard::SetHP(int32_t value) {
    hp = value;
}

void ZRCard::AddHP(int32_t value) {
    AddDp(value, false);
}

// Life can fall below 0 here: 2 minus 5 leaves -3.
void ZRCard::SubHP(int32_t value) {
    hp -= value;
}

bool ZRCard::HasHasteBuff() {
    BATTLE_UNBUILT();
    return false;
}

bool ZRCard::ApplyBuffInfoCache(BattleActionAbilities& /*syncData*/) {
    BATTLE_UNBUILT();
    return false;
}

bool ZRCard::IsBorned() const {
    return isBorned;
}

int32_t ZRCard::GetSid() const {
    return CardUID;
}

void ZRCard::OnDataModelReturn() {
    isBorned = false;
    count = 1;
}

// The base class is reset first, then the fields of this class. Clearing the map keeps one card's
// skill changes from reaching the next user of the pooled object.
void ZRCard::OnReturnToPool() {
    BattleUnitDataModel::OnReturnToPool();
    Cost = 0;
    AP = 0;
    maxdp = 0;
    flyLayer = 0;
    mDictSkillExpander.clear();
}

}  // namespace QVClient::Battle
