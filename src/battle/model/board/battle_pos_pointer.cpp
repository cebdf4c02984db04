/*
 * Compares and classifies board addresses by side and index alone, without looking anything up on
 * the board.
 */
#include "battle/model/board/battle_pos_pointer.h"

#include "battle/model/global_data_define.h"
#include "core/runtime/prelude.h"

namespace QVClient::Battle {

const BattlePosPointer BattlePosPointer::INVALID_POINTER{GlobalDataDefine::BATTLE_PTR_INVALID,
                                                         GlobalDataDefine::BATTLE_PTR_INVALID};

BattlePosPointer::BattlePosPointer(int32_t side, int32_t index) : clientSide(side), index(index) {}

void BattlePosPointer::SetSide(int32_t side) {
    clientSide = side;
}

// Side 1 gives 0 and side 2 gives 1; an unset side 0 gives -1, so test `IsValid` before using the
// result as a list place.
int32_t BattlePosPointer::SideDataIndex() const {
    return clientSide - 1;
}

bool BattlePosPointer::IsEqualTo(const BattlePosPointer& pointer) const {
    return clientSide == pointer.clientSide && index == pointer.index;
}

// Tests the side alone: a default pointer (side 0, index 0) fails here yet passes `IsValidIndex`.
bool BattlePosPointer::IsValid() const {
    return clientSide >= 1;
}

bool BattlePosPointer::IsValidIndex() const {
    return index != GlobalDataDefine::BATTLE_PTR_INVALID;
}

bool BattlePosPointer::IsSameSide(const BattlePosPointer& pointer) const {
    return clientSide == pointer.clientSide;
}

bool BattlePosPointer::IsSameSide(int32_t targetSide) const {
    return clientSide == targetSide;
}

bool BattlePosPointer::IsSameIndex(int32_t targetIndex) const {
    return index == targetIndex;
}

// Sides 1 and 3 both leave 1 and count as allies, as do 2 and 4, which leave 0.
bool BattlePosPointer::IsAlly(int32_t targetSide) const {
    return clientSide % GlobalDataDefine::BATTLE_MAX_SIDE == targetSide % GlobalDataDefine::BATTLE_MAX_SIDE;
}

bool BattlePosPointer::IsHostile(int32_t targetSide) const {
    return !IsAlly(targetSide);
}

std::string BattlePosPointer::MakeLog() const {
    return Format("Side : {0}, Index : {1}", clientSide, index);
}

}  // namespace QVClient::Battle
