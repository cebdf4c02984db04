// The put of one formation card of a side whose board is rebuilt from its formation data (the enemy, or the own side
// under auto fight): a card pushed this round replays its push along the recorded path, a card already shown at its
// node is corrected in place, and any other is put as usual.
//
//   co_yield TimingMgr::WaitUntilDone(BattleAPI::StartPutCardMoveCard(BattlePosPointer(2, 1), card));

#pragma once

#include "battle/acts/sub/battle_sub_put_card.h"

namespace QVClient::Battle {

class BattlePlayerData;
class Entity;

class BattleSubPutCard_MoveCard : public BattleSubPutCardBase {
public:
    struct Param : PutCardParamBase {
        Param(std::string sName, BattlePosPointer pointer, Ref<ZRCard> card);
    };

    std::string CoTag() const override;
    NO_SCRIPT Routine DoExcecuteEvent(Boxed<ISubCoParam> param) override;
    NO_SCRIPT Routine CallBackAfterPut(Boxed<ISubCoParam> param, Ref<BattleFullField> fullField) override;

    /// The card registered for the entity standing at the position, or none.
    Ref<ZRCard> GetZRCard(BattlePosPointer pointer);
    /// The first entity of the side, in the camp's order, whose registered card has that unique id.
    Ref<Entity> GetEntityByCardUId(int32_t uId, int32_t side);
    /// Makes the position show its formation card: the card that was pushed from it when `isPush`, else its own.
    Routine TryCorrectExistsDeployment(std::string scopeName, BattlePosPointer pointer,
                                       Ref<BattlePlayerData> playerData, bool isPush);

private:
    /// The base's put, whose after-put step is this class's.
    Routine PlainPut(std::string scopeName, BattlePosPointer pointer, Ref<ZRCard> card);
};

}  // namespace QVClient::Battle
