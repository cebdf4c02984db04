#include "player/internal/logged_in_account.h"

namespace QVClient::PlayerData {
namespace {

constexpr int32_t kFirstLevel = 1;

}  // namespace

std::string LoggedInUserId() {
    // TODO(wire): QVGameAccountMgr::UID, answer with it
    return "";
}

int32_t LoggedInLevel() {
    // TODO(wire): QVGameAccountMgr::Level, answer with it
    return kFirstLevel;
}

int32_t LoggedInExp() {
    // TODO(wire): QVGameAccountMgr::Exp, answer with it
    return 0;
}

}  // namespace QVClient::PlayerData
