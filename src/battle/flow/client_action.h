// One action of a round as the client plays it: the server's action converted to client sides and records, with its
// place in the round and its play and merge state.

#pragma once

#include <string>

#include "battle/model/actions/battle_action_records.h"
#include "battle/model/board/battle_pos_pointer.h"
#include "core/runtime/pooled_object.h"
#include "protocol/records/battle_action.h"

namespace Protocol {
class Battlefield;
class Hit;
class HeroInfo;
}  // namespace Protocol

namespace QVClient::Battle {

class BattleActionHit;
class BattleActionHero;
class BattleActionTalk;

class ClientAction : public PooledObject {
public:
    enum class E_CLIENTACTIONSTATE : int32_t {
        NOTPLAYED = 0,
        /// Merged into the previous skill action of the same unit; only its ability part is left to process.
        MERGE_SAMEUNIT = 1,
        /// Played in parallel by the action it was merged into.
        MERGE_SAMETYPE = 2,
        PLAYED = 3,
        MAX = 4
    };

    ClientAction();

    void InitAction(int32_t r, int32_t i);
    /// Appends the converted place, or the invalid pointer when the wire has none.
    void AddBattlePointer(Ref<Protocol::Battlefield> netPos);
    /// A wire place with a side below 1 gives the invalid pointer.
    static void ChangeBattlePointerNetToLocal(Ref<Protocol::Battlefield> bfPos, BattlePosPointer& pointer);
    void AddBattleHits(Ref<Protocol::Hit> netHit);
    /// Appends a copy.
    void AddBattleActionHero(const BattleActionHero& hero);

    BattlePosPointer AttackerPointer() const;
    BattlePosPointer VictimPointer() const;
    Ref<List<Ref<BattleActionHit>>> HitInfos() const { return mListHitInfos; }
    void SetHitInfos(Ref<List<Ref<BattleActionHit>>> value) { mListHitInfos = std::move(value); }
    Ref<List<BattleActionHero>> HeroActionInfos() const { return mListHeros; }
    void SetHeroActionInfos(Ref<List<BattleActionHero>> value);

    void MarkState(E_CLIENTACTIONSTATE state);
    void MarkAsPlayed();
    void MarkAsSameUnitMerge();
    void MarkAsSameTypeMerge();
    bool IfActionNeedPlay() const;
    bool IfNeedProcessAbilityExtra() const;
    /// The action may join a skill group.
    bool IfSelectedAsSameGroup() const;
    /// A parallel action is linked.
    bool IfNeedUpdateActionIndex() const;
    /// Links `action` to be played in parallel with this one.
    void MergeSameTypeAction(Ref<ClientAction> action);
    /// Takes `heroList` in place of this action's own hero list; shared, not copied.
    void MergeSameUnitAction(Ref<List<BattleActionHero>> heroList);
    /// One log line of the action, headed by `typeMsg`.
    std::string MakeActionLog(std::string typeMsg) const;

    /// Position in its round's action list.
    int32_t Index = 0;
    /// 0 for the start round.
    int32_t Round = 0;
    E_CLIENTACTIONSTATE ActionState = E_CLIENTACTIONSTATE::NOTPLAYED;
    /// A same-type action merged into this one and played with it.
    Ref<ClientAction> parllelPlayedAction;
    Protocol::Action::AttackType actionType = Protocol::Action::AttackType::Born;
    /// An active skill row, or a passive one when `IsPassive`.
    int32_t SkillId = 0;
    bool IsPassive = false;
    /// The attacker (from the wire's `b1`), then the victim (from `b2`).
    std::vector<BattlePosPointer> mListPtrs;
    /// In server order; owned.
    Ref<List<Ref<BattleActionHit>>> mListHitInfos = MakeList<Ref<BattleActionHit>>();
    Ref<List<BattleActionHero>> mListHeros = MakeList<BattleActionHero>();
    /// Owned; none without talk.
    Ref<BattleActionTalk> talk;
    /// The skill plays without its ultra cut-in.
    bool IsSkipCutin = false;

protected:
    void OnReturnToPool() override;

private:
    /// The hero list came from elsewhere and may still be another action's: the next use starts a list of its own.
    bool borrowedHeroList = false;
};

/// A side's hits of one action, in the order in which they are shown. The hits stay owned by their action.
class SortedHitInfo : public PooledObject {
public:
    static Ref<SortedHitInfo> CreateHitInfoBySide(int32_t side);
    /// Groups the hits by side into `list`.
    static void SortByActionHitInfo(Ref<List<Ref<SortedHitInfo>>> list, Ref<List<Ref<BattleActionHit>>> hits);

    void Init(int32_t side);
    void AddInfo(Ref<BattleActionHit> hit);
    const Ref<List<Ref<BattleActionHit>>>& HitInfo() const { return hitInfo; }

    /// Client side, 1 or 2.
    int32_t Side = 0;
    Ref<List<Ref<BattleActionHit>>> hitInfo = MakeList<Ref<BattleActionHit>>();

protected:
    void OnReturnToPool() override;
};

}  // namespace QVClient::Battle
