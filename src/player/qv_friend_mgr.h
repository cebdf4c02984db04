// The host's face of the friend features, which the scripts carry out: its operations do nothing here, and its two
// counts are fixed.

#pragma once

#include <string>

#include "core/runtime/singleton.h"

namespace QVClient {

class QVFriendMgr : public QVSingleton<QVFriendMgr> {
public:
    // Each only logs a line.
    void Init() override;
    void UnInit() override;

    /// Always 10.
    int32_t GetFriendCount();
    /// Always 10.
    int32_t GetApplyCount();

    void ApplyFriend(int32_t userId);
    void DealApply(int32_t userId, bool agree);
    void DeleteFriend(int32_t userId);
    void GetUserInfo(int32_t userId);
    void InviteFriend(int32_t userId);
    void AcceptInvite();
    void ChatWithFriend(int32_t userId, std::string content);
};

}  // namespace QVClient
