// The kinds of battle.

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

}  // namespace QVClient
