// Two sub-procedures of the battle screen: the opening versus show, held long enough for the heroes' introductions,
// and the UI effect of a hand card on its way to, into or back to the hand, which then hands the card to its fan.
//
//   co_yield TimingMgr::WaitUntilDone(BattleAPI::StartSubUIInteraction(card, path, heroNode, false, 0, 1, true,
//                                                                      false));

#pragma once

#include <cstdint>
#include <string>

#include "battle/acts/battle_co_sub_base.h"
#include "battle/model/board/battle_pos_pointer.h"

namespace ZR {
class HandCard;
}

namespace QVClient::Battle {

/// Holds the versus show for the rest of its minimum time or for the heroes' introductions, whichever is longer.
class BattleSubBattleStartVS : public BattleCoSubBase {
public:
    struct Param : ISubCoParam {
        /// Seconds the opening has already lasted.
        float passTime = 0;
    };

    std::string CoTag() const override;
    NO_SCRIPT Routine DoExcecute(Boxed<ISubCoParam> param) override;

    /// The minimum length of the show: 3 seconds in a tutorial stage.
    float DefaultDuration() const;
    /// Plays both heroes' introductions and answers their summed length in seconds.
    float PlayHeroVoice();
};

/// Plays a hand card's UI effect as an entity on the card, optionally with its element effect first, and then adds
/// the card to its side's fan.
class BattleSubUIInteraction : public BattleCoSubBase {
public:
    struct Param : ISubCoParam {
        Ref<ZR::HandCard> handCard;
        /// The asset path of a `UIEffectBuilder`.
        std::string builderPath;
        /// The side, and position, the effect belongs to.
        BattlePosPointer pointer;
        bool showElementEffect = false;
        /// Which card of a multi-card draw this is, and of how many.
        int32_t curIndex = 0;
        int32_t maxCount = 0;
        bool needAddHandCardList = false;
        bool ifAddFree = false;
    };

    std::string CoTag() const override;
    NO_SCRIPT Routine DoExcecute(Boxed<ISubCoParam> param) override;
};

}  // namespace QVClient::Battle
