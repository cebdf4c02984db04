/*
 * Keeps announcements queued and decides after each pass whether the front one plays again.
 * PushMsg appends, the getters read the front, and TurnNextMsgRound moves the queue on. RemoveMsg
 * leaves just an id in cancelIDs, which is compared with the front entry when a pass ends.
 * playedCount belongs to the front entry, so it goes back to 0 whenever that entry leaves.
 */
#include "player/qv_game_announce_lamp_mgr.h"

#include "core/log/qv_log.h"
#include "engine/object/error.h"
#include "protocol/records/notices.h"

namespace QVClient {

QVGameAnnounceLampMgr::QVGameAnnounceLampMgr() = default;

void QVGameAnnounceLampMgr::Init() {
    throw engine::Error("QVGameAnnounceLampMgr.Init is not implemented");
}

void QVGameAnnounceLampMgr::UnInit() {
    throw engine::Error("QVGameAnnounceLampMgr.UnInit is not implemented");
}

void QVGameAnnounceLampMgr::PushMsg(const Ref<Protocol::AnnounceLamp>& msg) {
    QVLog::Warning("PushMsg");
    if (!msg) {
        QVLog::Error("An absent announcement was not queued");
        return;
    }
    msgQueue.push_back(msg);
}

bool QVGameAnnounceLampMgr::HasMsg() const {
    return !msgQueue.empty();
}

std::string QVGameAnnounceLampMgr::GetCurrMsg() const {
    return msgQueue.empty() ? "" : msgQueue.front()->content;
}

int32_t QVGameAnnounceLampMgr::GetCurrRepeateTimes() const {
    return msgQueue.empty() ? 0 : msgQueue.front()->circleTimes;
}

// The withdrawal check comes before the count, so a withdrawn announcement gets no further pass.
// With circleTimes 3 the answers are true, true, false; with 0 or less there is still one pass.
bool QVGameAnnounceLampMgr::TurnNextMsgRound() {
    if (msgQueue.empty()) return false;
    if (TryRemoveMsg()) return false;
    ResetOffset();
    ++playedCount;
    if (playedCount < msgQueue.front()->circleTimes) return true;
    msgQueue.pop_front();
    playedCount = 0;
    return false;
}

// A withdrawn head leaves where it stands, its offset kept.
bool QVGameAnnounceLampMgr::TryRemoveMsg() {
    // Reads the front unchecked, so the caller must have ruled out an empty queue.
    const int32_t id = msgQueue.front()->id;
    if (!cancelIDs.contains(id)) return false;
    msgQueue.pop_front();
    cancelIDs.erase(id);
    playedCount = 0;
    return true;
}

void QVGameAnnounceLampMgr::ResetOffset() {
    playOffset = 0;
}

void QVGameAnnounceLampMgr::RemoveMsg(int32_t id) {
    cancelIDs.insert(id);
}

float QVGameAnnounceLampMgr::PlayOffset() const {
    return playOffset;
}

void QVGameAnnounceLampMgr::SetPlayOffset(float value) {
    playOffset = value;
}

}  // namespace QVClient
