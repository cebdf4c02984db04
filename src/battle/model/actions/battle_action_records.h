// The client's records of what a server action carries: its hits, a unit's abilities after a hit, the cards and heroes
// it touches, a unit's talk and a skill's expander. The intake makes them from the wire; acts, models and the HUD
// read them.
//
//   for (auto& hit : action->BattleHits()) if (hit->abilitie) model->ApplyAbilities(*hit->abilitie);

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "battle/model/board/battle_pos_pointer.h"
#include "battle/model/units/action_index_ptr.h"
#include "core/runtime/pooled_object.h"
#include "protocol/records/battle_action.h"

namespace Protocol {
class Abilitie;
class Battlefield;
class SkillExpander;
}  // namespace Protocol

namespace QVClient::Battle {

/// The signed change the server applies to one skill.
struct BattleActionSkillExpander {
    int32_t skillID = 0;
    int32_t expander = 0;

    BattleActionSkillExpander() = default;
    explicit BattleActionSkillExpander(const Protocol::SkillExpander& net);
};

/// A card a hit touches. A value, but its expander list is shared by every copy.
struct BattleActionCard {
    /// The card's unique id in this battle.
    int32_t uid = 0;
    /// The card type id.
    int32_t cid = 0;
    int32_t Cost = 0;
    /// The card already stands on the board as a unit.
    bool isMaterialized = false;
    Protocol::LocationStatus locationStatus = Protocol::LocationStatus::DEFAULT_LOCATION_STATUS;
    Ref<List<BattleActionSkillExpander>> skillExpanderList;

    BattleActionCard() = default;
    /// With a new, empty expander list.
    explicit BattleActionCard(const Protocol::CardRelated& net);
    /// Location status `DEFAULT_LOCATION_STATUS`.
    BattleActionCard(int32_t uid, int32_t cid, int32_t cost, bool isMaterialized,
                     Ref<List<BattleActionSkillExpander>> skillExpanderList);

    /// "BattleCard uid: {0} | cid: {1} | Cost: {2} | IsBorn: {3} | Locatioin: {4}".
    std::string ToString() const;
};

/// A unit's abilities and stats as a hit reports them, with the place of the action that carried them.
class BattleActionAbilities : public PooledObject {
public:
    std::vector<int32_t> mListSkillIds;
    std::vector<int32_t> mListPassiveIds;
    std::vector<int32_t> mListAruaIds;
    std::vector<BattleActionSkillExpander> skillExpanders;
    int32_t atk = 0;
    int32_t curDef = 0;
    int32_t maxDef = 0;
    bool isPrepare = false;
    /// Non-zero for a flying unit.
    int32_t flyLayer = 0;
    ActionIndexPtr IndexPtr;

    /// A pooled block filled from the wire, carrying `indexPtr`.
    static Ref<BattleActionAbilities> ChangeNetToLocal(const Protocol::Abilitie& abilitie, ActionIndexPtr indexPtr);

protected:
    /// Empties the lists, zeroes the numbers and sets `IndexPtr` to `AlwaysValid`, so a reused block differs from a
    /// fresh one, whose `IndexPtr` is `Default`.
    void OnReturnToPool() override;
};

/// One hit of an action.
class BattleActionHit : public PooledObject {
public:
    /// Where the hit comes from; the invalid pointer when the wire has none.
    BattlePosPointer attackerPointer = BattlePosPointer::INVALID_POINTER;
    /// Where it lands; the invalid pointer when the wire has none.
    BattlePosPointer fieldPointer = BattlePosPointer::INVALID_POINTER;
    int32_t HitValue = 0;
    /// The buff the hit applies or removes; 0 for none.
    int32_t bufferId = 0;
    Ref<BattleActionAbilities> abilitie;
    std::optional<BattleActionCard> card;

    /// "HitInfo: b1: {0} | b2: {1} | BufferId: {2} | HitVal: {3} | Card: {4}".
    std::string ToString() const override;

protected:
    /// Gives the ability block back to its pool.
    void OnReturnToPool() override;
};

/// One side's hero after an action.
class BattleActionHero {
public:
    int32_t heroID = 0;
    int32_t heroSkillID = 0;
    int32_t heroSkillCD = 0;
    int32_t curMana = 0;
    int32_t tmpMana = 0;
    int32_t maxMana = 0;
    int32_t curHP = 0;
    int32_t maxHP = 0;
    int32_t atk = 0;
    int32_t handCount = 0;
    int32_t deckCount = 0;
    int32_t cemeteryCount = 0;

    /// The client camp.
    int32_t HeroSide() const { return heroSide; }
    /// Takes a server side and stores its client camp.
    void SetHeroSide(int32_t netSide);

private:
    int32_t heroSide = 0;
};

/// What a unit says during an action.
class BattleActionTalk : public PooledObject {
public:
    /// The speaking unit.
    BattlePosPointer field = BattlePosPointer::INVALID_POINTER;
    std::vector<int32_t> talkIDs;

    /// Sets the speaker from a wire position, converting its side.
    void AddBattleActionPointer(const Protocol::Battlefield& netField);

protected:
    void OnReturnToPool() override;
};

}  // namespace QVClient::Battle
