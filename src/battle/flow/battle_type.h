// The kinds of battle, and the ways in which one ends.

#pragma once

#include <cstdint>

namespace QVClient {

/// Numbered differently from the server's `RoomType`: convert, never cast.
enum class BattleType : int32_t {
    None,
    PVP,
    ARENA,
    PVE,
    INFI,
    FAVOR,
    RPG,
    FRIEND,
    FAVORCHALLENGE,
    COMPETITION,
    CHAMPIONSHIPS
};

// TODO(wire): QVBattleData, let scripts reach this as QVBattleData.E_BATTLERESULT too
enum class E_BATTLERESULT : int32_t { None, Win, Lose, Draw };

}  // namespace QVClient
