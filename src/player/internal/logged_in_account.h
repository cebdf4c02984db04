// What the player data needs to know of the account that is logged in.

#pragma once

#include <cstdint>
#include <string>

namespace QVClient::PlayerData {

/// The logged-in account's user id.
std::string LoggedInUserId();
/// The account level.
int32_t LoggedInLevel();
/// The account's total experience.
int32_t LoggedInExp();

}  // namespace QVClient::PlayerData
