// The address of a place on the board: a client side (1 own, 2 enemy) and a node index within it (units 0 to 5, the
// front line 0 to 2 and the back line 3 to 5; the hero, hero-skill and giant nodes at the indexes of
// `BattleDataManager`; -1 for none). A plain value, copied freely.
//
//   BattlePosPointer front(GlobalDataDefine::BATTLECAMP_ENEMY(), 0);
//   QVLog::Info("Hit at {0}", front.MakeLog());

#pragma once

#include <cstdint>
#include <string>

namespace QVClient::Battle {

struct BattlePosPointer {
    /// Side -1, index -1: never valid.
    static const BattlePosPointer INVALID_POINTER;

    BattlePosPointer() = default;
    BattlePosPointer(int32_t side, int32_t index);

    int32_t ClientSide() const { return clientSide; }
    void SetClientSide(int32_t side) { clientSide = side; }
    int32_t Index() const { return index; }
    void SetIndex(int32_t value) { index = value; }
    void SetSide(int32_t side);
    /// `ClientSide` - 1: the place of the side's camp under the board root and of its player in per-side lists.
    int32_t SideDataIndex() const;

    /// Same side and same index.
    bool IsEqualTo(const BattlePosPointer& pointer) const;
    /// The side is at least 1.
    bool IsValid() const;
    /// The index is not -1.
    bool IsValidIndex() const;
    bool IsSameSide(const BattlePosPointer& pointer) const;
    bool IsSameSide(int32_t targetSide) const;
    bool IsSameIndex(int32_t targetIndex) const;
    /// Sides are allied when their remainders by 2 agree; a negative side keeps its sign, so -1 is nobody's ally.
    bool IsAlly(int32_t targetSide) const;
    bool IsHostile(int32_t targetSide) const;
    /// "Side : {0}, Index : {1}".
    std::string MakeLog() const;

private:
    int32_t clientSide = 0;
    int32_t index = 0;
};

}  // namespace QVClient::Battle
