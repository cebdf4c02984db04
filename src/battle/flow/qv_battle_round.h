// A round's record: its deadline and time-out penalty, and its action lists. Round 0 is the start round (the opening
// hand and its swap); normal rounds carry the server's round number and the player's deployment actions.

#pragma once

#include <limits>

#include "core/runtime/pooled_object.h"

namespace QVClient::Battle {

class QVActionList;
class BattleDeploymentAction;

class QVBattleRoundBase : public PooledObject {
public:
    void InitRoundData(int32_t r);
    void RecordPenaltyInfo(int32_t count, int32_t penaltySec);

    /// The deadline of the round's player phase, in whole seconds on the real-time stamp clock.
    int32_t TimeOut = 0;
    /// Start round: the opening actions; normal round: the deal actions.
    Ref<QVActionList> CachedActionList;
    /// The invalid number until the round is given one.
    int32_t RoundNum = std::numeric_limits<int32_t>::min();
    /// Deployment time-outs that the server counted for this round.
    int32_t PenalyTimes = 0;
    /// Seconds taken off this round's deployment time for them.
    int32_t PenalySecs = 0;

protected:
    void OnGetFromPool() override;
    void OnReturnToPool() override;
};

class QVStartBattleRound : public QVBattleRoundBase {
public:
    /// The swap has been sent or acknowledged.
    bool SwapLocalConfirm() const;
    /// Marks the swap's list locally confirmed and tells the scripts.
    void SwapLocalConfirmed();
    /// Ends with the swap's list server-confirmed.
    void SwapServerConfirmed();
    void RevertLocalConfirmed();

    /// The actions of the card-change reply.
    Ref<QVActionList> ActActionList;

protected:
    void OnGetFromPool() override;
    void OnReturnToPool() override;
};

class QVNormalBattleRound : public QVBattleRoundBase {
public:
    static Ref<QVNormalBattleRound> Create();

    /// The fight actions.
    Ref<QVActionList> ActActionList;
    /// The local player's deployment actions in input order; the round owns them.
    const Ref<List<Ref<BattleDeploymentAction>>> playerActions = MakeList<Ref<BattleDeploymentAction>>();

protected:
    void OnGetFromPool() override;
    void OnReturnToPool() override;
};

}  // namespace QVClient::Battle
