// The acts that put units on the board and take them off when the server says so. Each presents its own action
// together with the directly following actions of its kind, which it takes from the list so that the walk does not
// play them again.

#pragma once

#include <vector>

#include "battle/acts/battle_co_act_base.h"

namespace QVClient::Battle {

/// Cards created by the server are shown at their positions; a giant shown in the start round replaces its side's
/// hero by an empty dummy.
class BattleMainAppear : public BattleCoActBase {
public:
    std::string CoTag() const override;
    RoutineHandle DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> bf) override;

protected:
    void OnReturnToPool() override;
    /// Whether the units come back as a giant leaves.
    virtual bool ByHuge() const;

    Routine Appear(Ref<ClientAction> action, Ref<BattleFullField> board);

    std::vector<Ref<ClientAction>> appearActions;
};

/// Units come back when a giant leaves.
class BattleMainAppearByHuge : public BattleMainAppear {
public:
    std::string CoTag() const override;

protected:
    bool ByHuge() const override;
};

/// Units leave the field: all face-down deaths in one frame, all removals in the next.
class BattleMainDisappear : public BattleCoActBase {
public:
    std::string CoTag() const override;
    RoutineHandle DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> bf) override;

protected:
    void OnReturnToPool() override;

private:
    Routine Disappear(Ref<ClientAction> action, Ref<BattleFullField> board);

    std::vector<Ref<ClientAction>> disappearsList;
};

/// Units leave the field to make room for a giant, each with the global leave sequence.
class BattleMainDisappearByHuge : public BattleCoActBase {
public:
    std::string CoTag() const override;
    RoutineHandle DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> bf) override;

protected:
    void OnReturnToPool() override;

private:
    Routine Disappear(Ref<ClientAction> action, Ref<BattleFullField> board);

    std::vector<Ref<ClientAction>> disappearsList;
};

}  // namespace QVClient::Battle
