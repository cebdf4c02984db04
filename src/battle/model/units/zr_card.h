// One card of the battle, wherever it is (deck, hand, board, grave): its type, cost, attack, life, fly layer, the
// server's changes to its skills, and the texts made from its table rows.
//
//   Ref<ZRCard> card = ZRCard::CreateCardByTypeId(typeId);
//   label->SetText(card->Desc(card->info()->Desc));

#pragma once

#include <string>
#include <vector>

#include "battle/model/actions/battle_action_records.h"
#include "battle/model/units/battle_unit_data_model.h"
#include "engine/object/map.h"

namespace Protocol {
class CardSimple;
}  // namespace Protocol

namespace Table {
class CardsDefine;
class SkillsDefine;
}  // namespace Table

namespace QVClient::Battle {

class ZRCard : public BattleUnitDataModel {
public:
    ZRCard();

    /// A pooled card; a `cost` of `INVALID_INT` keeps the row's cost, and a positive `uid` registers the card.
    static Ref<ZRCard> CreateCardInstance(int32_t uid, int32_t typeId, int32_t cost,
                                          Ref<List<BattleActionSkillExpander>> list);
    /// With the card row's cost.
    static Ref<ZRCard> CreateCardByTypeId(int32_t typeId);
    /// A face-down card: type 0, cost 0, not registered.
    static Ref<ZRCard> CreateBlindCardStruct();
    static Ref<ZRCard> CreateByBattleActionCard(const BattleActionCard& actionCard);
    /// `isBorned` stays false: callers set it from the wire's `isMaterialized`.
    static Ref<ZRCard> CreateCardByNetCard(const Protocol::CardSimple& cardSimple);

    void InitCard(int32_t typeId);
    /// The card row, looked up on each read; none when the type has no row.
    Ref<Table::CardsDefine> info() const;
    std::string Name() const;
    /// The reported maximum life, or the row's `Def` before any report.
    int32_t MAXHP() const;
    void AddDp(int32_t value, bool overflow);
    void SetCost(int32_t newCost);
    void SetFlyLayer(int32_t layer);
    bool IsFlyMonster() const;
    /// With `needOverride` the earlier changes are dropped first.
    void SetSkillExpander(bool needOverride, const std::vector<BattleActionSkillExpander>& list);
    /// The localised text with each skill placeholder replaced by the sign of its change.
    std::string Desc(int32_t descTextId);
    /// An id without a row gives an empty entry.
    std::vector<Ref<Table::SkillsDefine>> GetSkills() const;
    /// The first skill whose `Pointing` is 1, or none.
    Ref<Table::SkillsDefine> GetPointingSkillFirst() const;
    /// Empties the list, then adds one entry for each keyword of the card row that has a row.
    void GetKeywordInfo(std::vector<ZRBattleTipInfo>& retList);
    bool IsHeroSkillCard() const;

    int32_t HP() const override;
    void SetHP(int32_t value) override;
    void AddHP(int32_t value) override;
    /// No lower limit.
    void SubHP(int32_t value) override;
    bool HasHasteBuff() override;
    bool ApplyBuffInfoCache(BattleActionAbilities& syncData) override;
    bool IsBorned() const override;
    /// The unique id.
    int32_t GetSid() const override;
    void OnDataModelReturn() override;

    /// The unique id in this battle; 0 for a card made from a type id only, or a face-down one.
    int32_t CardUID = 0;
    int32_t CardTypeID = 0;
    int32_t Cost = 0;
    int32_t AP = 0;
    /// The row's `Def`: the base maximum life.
    int32_t maxdp = 0;
    int32_t flyLayer = 0;
    /// Skill id to the server's change, in insertion order.
    engine::OrderedMap<int32_t, BattleActionSkillExpander> mDictSkillExpander;
    int32_t count = 1;
    std::string formatedDesc;
    /// The card stands materialised on the board.
    bool isBorned = false;

protected:
    void OnReturnToPool() override;

private:
    int32_t hp = 0;
};

}  // namespace QVClient::Battle
