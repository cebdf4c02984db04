// The scrolling announcements, in arrival order, and whether the one on show runs through the marquee again. The
// server may withdraw one: it then leaves the queue after its current pass, or after one pass if it is still waiting.
//
//   while (lamps->HasMsg()) { Show(lamps->GetCurrMsg()); if (!lamps->TurnNextMsgRound()) ... }

#pragma once

#include <deque>
#include <set>
#include <string>

#include "core/runtime/singleton.h"

namespace Protocol {
class AnnounceLamp;
}

namespace QVClient {

class QVGameAnnounceLampMgr final : public QVSingleton<QVGameAnnounceLampMgr> {
public:
    QVGameAnnounceLampMgr();

    /// Ready once made: nothing calls these, and they throw.
    void Init() override;
    void UnInit() override;

    void PushMsg(const Ref<Protocol::AnnounceLamp>& msg);
    bool HasMsg() const;
    /// Empty when nothing is queued.
    std::string GetCurrMsg() const;
    /// 0 when nothing is queued.
    int32_t GetCurrRepeateTimes() const;
    /// Called after each pass of the announcement on show: true when it runs again. False with nothing queued.
    bool TurnNextMsgRound();
    /// Withdraws the announcement with that id, or the next to come with it.
    void RemoveMsg(int32_t id);
    /// Where the marquee has the announcement on show, kept for the screen.
    float PlayOffset() const;
    void SetPlayOffset(float value);

private:
    bool TryRemoveMsg();
    void ResetOffset();

    std::deque<Ref<Protocol::AnnounceLamp>> msgQueue;
    std::set<int32_t> cancelIDs;
    int32_t playedCount = 0;
    float playOffset = 0;
};

}  // namespace QVClient
