/*
 * Builds battle cards from table rows and server records and keeps their changing state. The
 * creators go through CreateCardInstance, which takes an object from the pool, fills it with
 * InitCard, then lays the given cost and skill changes over the row's values. Later reports arrive
 * through ApplyBuffInfoCache, which overwrites attack, life and fly layer, while AddDp and the HP
 * methods change life in place. Rows are looked up through info() at each use, and a card without
 * a row gives an empty name and empty lists.
 */
#include "battle/model/units/zr_card.h"

#include <algorithm>

#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/global_data_define.h"
#include "core/runtime/mem_obj_pool.h"
#include "protocol/records/battle_board.h"
#include "tables/card.h"
#include "tables/rows/cards.h"
#include "tables/rows/decks.h"
#include "tables/rows/skills.h"
#include "tables/string_local.h"
#include "tables/zr_table.h"

namespace QVClient::Battle {

namespace {

Ref<Table::Card> Tables() {
    return ZRTable::Instance()->card();
}

// The search resumes behind the inserted text, so a `to` that contains `from` is not replaced
// again. `from` must not be empty, because an empty search matches at each position and the loop
// would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// Replaces placeholders one after another, from the first "{" to the "}" after it, until none is left. Text in which
// a "{" has no "}" after it keeps the rest as it stands.
void ReplaceEachPlaceholder(std::string& text, std::string_view with) {
    // Each round searches from the start of the text again, so `with` must not hold a complete
    // placeholder itself, or the loop would never end.
    for (;;) {
        const size_t open = text.find('{');
        if (open == std::string::npos) return;
        const size_t close = text.find('}', open);
        if (close == std::string::npos) return;
        // The + 1 takes the closing brace along: in "a{12}b" open is 1 and close is 4, so 4
        // characters are replaced.
        text.replace(open, close - open + 1, with);
    }
}

}  // namespace

ZRCard::ZRCard() = default;

// InitCard must run before the cost is set, because it writes the row's cost into Cost.
// Registration comes last, so the manager receives a card that already has its cost and skill
// changes.
Ref<ZRCard> ZRCard::CreateCardInstance(int32_t uid, int32_t typeId, int32_t cost,
                                       Ref<List<BattleActionSkillExpander>> list) {
    Ref<ZRCard> card = MemObjPool<ZRCard>::GetObj();
    card->InitCard(typeId);
    card->CardUID = uid;
    card->isBorned = false;
    if (cost != GlobalDataDefine::INVALID_INT) card->Cost = cost;
    if (list) card->SetSkillExpander(true, *list);
    if (uid > 0) BattleDataManager::Ins()->RegisterZRCardByCardUID(uid, card);
    return card;
}

Ref<ZRCard> ZRCard::CreateCardByTypeId(int32_t typeId) {
    return CreateCardInstance(0, typeId, GlobalDataDefine::INVALID_INT, nullptr);
}

Ref<ZRCard> ZRCard::CreateBlindCardStruct() {
    return CreateCardInstance(0, 0, 0, nullptr);
}

Ref<ZRCard> ZRCard::CreateByBattleActionCard(const BattleActionCard& actionCard) {
    Ref<ZRCard> card =
        CreateCardInstance(actionCard.uid, actionCard.cid, actionCard.Cost, actionCard.skillExpanderList);
    card->isBorned = actionCard.isMaterialized;
    return card;
}

Ref<ZRCard> ZRCard::CreateCardByNetCard(const Protocol::CardSimple& cardSimple) {
    Ref<List<BattleActionSkillExpander>> expanders;
    if (cardSimple.abilitie) expanders = BattleUtils::ChangeLocalSkillExpanders(*cardSimple.abilitie->skillExpander);
    Ref<ZRCard> card = CreateCardInstance(cardSimple.uid, cardSimple.cid, cardSimple.cost, expanders);
    if (cardSimple.abilitie) card->AddBuff(*cardSimple.abilitie);
    return card;
}

void ZRCard::InitCard(int32_t typeId) {
    CardTypeID = typeId;
    // Without a row, Cost, AP, maxdp and flyLayer keep what they held, which is 0 for an object
    // that came back through OnReturnToPool.
    if (auto row = info()) {
        Cost = row->Cost();
        AP = row->Atk();
        hp = row->Def();
        maxdp = row->Def();
        flyLayer = row->FlyLayer();
    }
    isBorned = false;
    count = 1;
}

Ref<Table::CardsDefine> ZRCard::info() const {
    return Tables()->GetCardsByID(CardTypeID);
}

std::string ZRCard::Name() const {
    auto row = info();
    return row ? row->Name() : std::string();
}

int32_t ZRCard::MAXHP() const {
    return CacheMaxHP() != 0 ? CacheMaxHP() : maxdp;
}

// Adds life and, unless `overflow` is set, cuts it to the reported maximum or else the row's Def.
// With a cap of 5, life 3 plus 4 gives 5. Life raised above the cap by an earlier overflow also
// falls back: 8 plus 1 gives 5.
void ZRCard::AddDp(int32_t value, bool overflow) {
    hp += value;
    if (overflow) return;
    int32_t cap = CacheMaxHP();
    if (cap == 0) {
        auto row = info();
        cap = row ? row->Def() : 0;
    }
    hp = std::min(hp, cap);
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

// Entries are stored by skill id, so a later entry for the same id replaces the earlier one.
// Without `needOverride`, ids that are not in the list keep their change.
void ZRCard::SetSkillExpander(bool needOverride, const std::vector<BattleActionSkillExpander>& list) {
    if (needOverride) mDictSkillExpander.clear();
    for (const auto& entry : list) mDictSkillExpander[entry.skillID] = entry;
}

// Rebuilds formatedDesc from the localised text on each call, so earlier replacements never pile
// up. The table text spells a line break as a backslash and an "n", which is turned into a real
// one first.
std::string ZRCard::Desc(int32_t descTextId) {
    formatedDesc = LuaInterface::StringLocal::GetString(descTextId);
    ReplaceAll(formatedDesc, "\\n", "\n");
    for (const auto& [skillId, change] : mDictSkillExpander) {
        if (skillId != 0) {
            ReplaceAll(formatedDesc, "{" + std::to_string(skillId) + "}", change.expander > 0 ? "(+)" : "(-)");
        } else {
            // Id 0 fills all placeholders still left, so entries after it in the map find none.
            // With 12 changed by +1 and then 0 by -3, "{12} {7}" becomes "(+) (-3)". The widening
            // to 64 bits lets the lowest int32_t value be negated without overflow.
            const std::string shown = change.expander > 0 ? Format("(+{0})", change.expander)
                                                          : Format("(-{0})", -static_cast<int64_t>(change.expander));
            ReplaceEachPlaceholder(formatedDesc, shown);
        }
    }
    // Placeholders that no change has filled are removed, so no braces with ids reach the player.
    ReplaceEachPlaceholder(formatedDesc, "");
    return formatedDesc;
}

std::vector<Ref<Table::SkillsDefine>> ZRCard::GetSkills() const {
    std::vector<Ref<Table::SkillsDefine>> skills;
    auto row = info();
    if (!row) return skills;
    // Ids without a row are kept as empty entries, so the result matches SkillList index for
    // index; check an entry before using it.
    for (int32_t id : *row->SkillList()) skills.push_back(Tables()->GetSkillsByID(id));
    return skills;
}

Ref<Table::SkillsDefine> ZRCard::GetPointingSkillFirst() const {
    auto row = info();
    if (!row) return nullptr;
    for (int32_t id : *row->SkillList()) {
        auto skill = Tables()->GetSkillsByID(id);
        if (skill && skill->Pointing() == Table::PoingtingType::Pointing) return skill;
    }
    return nullptr;
}

void ZRCard::GetKeywordInfo(std::vector<ZRBattleTipInfo>& retList) {
    retList.clear();
    auto row = info();
    if (!row) return;
    for (int32_t id : *row->Keywords()) {
        auto keyword = Tables()->GetKeywordsByID(id);
        if (!keyword) continue;
        ZRBattleTipInfo tip;
        tip.iconPath = keyword->Icon();
        tip.desc = Format("{0}:{1}", keyword->Name(), keyword->Desc());
        tip.name = keyword->Name();
        retList.push_back(std::move(tip));
    }
}

bool ZRCard::IsHeroSkillCard() const {
    auto row = info();
    return BattleDataManager::Ins()->IsHeroSkillCard(row ? row->ID() : CardTypeID);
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

void ZRCard::SubHP(int32_t value) {
    hp -= value;
}

// Haste counts from either source: the buffs known to the base class, or a passive skill of the
// card row, which needs no buff to be present.
bool ZRCard::HasHasteBuff() {
    if (BattleUnitDataModel::HasHasteBuff()) return true;
    auto row = info();
    if (!row) return false;
    for (int32_t id : *row->PassiveSkilllist()) {
        auto passive = Tables()->GetPassiveSkillsByID(id);
        if (passive && passive->PassiveEffectType() == Table::PassiveEffectType::Haste) return true;
    }
    return false;
}

// A report whose index is not valid against the last applied one is refused before anything
// changes. The cache is replaced first, then AP, hp and flyLayer are copied from it, and the index
// is remembered for the next check. maxdp keeps the base value.
bool ZRCard::ApplyBuffInfoCache(BattleActionAbilities& syncData) {
    if (!syncData.IndexPtr.IsApplyValid(mLastApplyInfoIndex)) return false;
    mBuffInfoCache = buffInfoCache(syncData);
    AP = CacheAP();
    hp = CacheCurHP();
    SetFlyLayer(CacheFlyLayer());
    mLastApplyInfoIndex = syncData.IndexPtr;
    return true;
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

// The skill changes must go here, because CreateCardInstance leaves the map alone when it gets no
// list, and a reused object would show the previous card's changes.
void ZRCard::OnReturnToPool() {
    BattleUnitDataModel::OnReturnToPool();
    Cost = 0;
    AP = 0;
    maxdp = 0;
    flyLayer = 0;
    mDictSkillExpander.clear();
}

}  // namespace QVClient::Battle
