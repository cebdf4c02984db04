// The count-downs of the opening-hand swap and of a deployment round against a live opponent, which drive the battle
// panel through Lua events until the round's deadline, and the wait that plays the own hero's voice at a moment of a
// deployment round.
//
//   Ref<BattleCoSubBase> countDown = BattleAPI::StartPVPEmbattleCountDown();
//   countDown->StopProcedure();   // the round was confirmed in time: no end event

#pragma once

#include <cstdint>
#include <string>

#include "battle/acts/battle_co_sub_base.h"
#include "battle/scene/builders/card_builders.h"

namespace QVClient::Battle {

/// What the two count-downs differ in: the deadline, the lead of the button effect and the Lua events.
class BattleSubCountDownBase : public BattleCoSubBase {
public:
    struct Param : ISubCoParam {};

    NO_SCRIPT Routine DoExcecute(Boxed<ISubCoParam> param) override;

protected:
    /// The round's deadline on the real-time clock.
    virtual float Deadline() const = 0;
    /// Seconds before the deadline at which the button effect is signalled.
    virtual float EffectLead() const = 0;
    virtual void Begin() const = 0;
    virtual void ShowLeft(float seconds) const = 0;
    virtual void ShowEffect() const = 0;
    virtual void End() const = 0;

    void OnReturnToPool() override;

private:
    Routine ButtonEffect(float deadline);

    RoutineHandle countDownTimer;
    RoutineHandle btnEfxCo;
};

class BattleSubChangeCardCountDown : public BattleSubCountDownBase {
public:
    std::string CoTag() const override;

protected:
    float Deadline() const override;
    float EffectLead() const override;
    void Begin() const override;
    void ShowLeft(float seconds) const override;
    void ShowEffect() const override;
    void End() const override;
};

class BattleSubPVPEmbattleCountDown : public BattleSubCountDownBase {
public:
    std::string CoTag() const override;

protected:
    float Deadline() const override;
    float EffectLead() const override;
    void Begin() const override;
    void ShowLeft(float seconds) const override;
    void ShowEffect() const override;
    void End() const override;
};

/// Plays one waiting voice of the own hero once the deployment round has lasted as long as the voice's setting says.
class BattleSubWaitEmbattle : public BattleCoSubBase {
public:
    struct Param : ISubCoParam {
        E_HEROVOICE voiceType = E_HEROVOICE::Thinking_1;
    };

    std::string CoTag() const override;
    NO_SCRIPT Routine DoExcecute(Boxed<ISubCoParam> param) override;

protected:
    void OnReturnToPool() override;

private:
    /// Polls once a second of the battle clock until the unscaled time has reached `playTime`.
    static Routine PlayVoiceAt(float playTime, E_HEROVOICE voiceType);

    RoutineHandle countDownTimer;
};

}  // namespace QVClient::Battle
