/*
 * Answers the friend calls without keeping any friend data: both counts come from one constant,
 * and the requests return at once.
 */
#include "player/qv_friend_mgr.h"

#include "core/log/log_util.h"

namespace QVClient {
namespace {

constexpr int32_t kFixedCount = 10;

}  // namespace

void QVFriendMgr::Init() {
    // An error-level line here marks only that the call was made, not that something failed.
    LogUtil::Error("好友数据初始化");
}

void QVFriendMgr::UnInit() {
    LogUtil::Error("好友数据清除");
}

int32_t QVFriendMgr::GetFriendCount() {
    return kFixedCount;
}

int32_t QVFriendMgr::GetApplyCount() {
    return kFixedCount;
}

void QVFriendMgr::ApplyFriend(int32_t /*userId*/) {}

void QVFriendMgr::DealApply(int32_t /*userId*/, bool /*agree*/) {}

void QVFriendMgr::DeleteFriend(int32_t /*userId*/) {}

void QVFriendMgr::GetUserInfo(int32_t /*userId*/) {}

void QVFriendMgr::InviteFriend(int32_t /*userId*/) {}

void QVFriendMgr::AcceptInvite() {}

void QVFriendMgr::ChatWithFriend(int32_t /*userId*/, std::string /*content*/) {}

}  // namespace QVClient
