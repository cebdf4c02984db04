/*
 * Forwards the account singleton's id, level and experience, so that callers need not include the
 * account manager's header.
 */
#include "player/internal/logged_in_account.h"

#include "net/login/qv_game_account_mgr.h"

namespace QVClient::PlayerData {

std::string LoggedInUserId() {
    return QVGameAccountMgr::Ins()->UID();
}

int32_t LoggedInLevel() {
    return QVGameAccountMgr::Ins()->Level();
}

int32_t LoggedInExp() {
    return QVGameAccountMgr::Ins()->Exp();
}

}  // namespace QVClient::PlayerData
