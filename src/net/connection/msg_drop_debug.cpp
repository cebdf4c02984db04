/*
 * Keeps, for each direction, a map from message id to the number of drops left, under one switch
 * for both. A sender asks the Check method and, on a hit, calls the Msg method, which lowers the
 * count, erases it at 0 and fires a script event; the Log method then reports what is left. The
 * setters do nothing until InitMsgDropDebug has run, and running it again loses the counts.
 */
#include "net/connection/msg_drop_debug.h"

#include "core/log/qv_log.h"
#include "engine/object/reset.h"
#include "lua/qv_lua_manager.h"
#include "protocol/message_identifiers.h"

namespace ZR::Framework {

using QVClient::QVLog;

bool MsgDropDebug::IsDebug = false;
engine::OrderedMap<int32_t, int32_t> MsgDropDebug::dropDownCountList;
engine::OrderedMap<int32_t, int32_t> MsgDropDebug::dropUpCountList;

namespace {

using Counts = engine::OrderedMap<int32_t, int32_t>;

constexpr int32_t kRemove = -1;

// The switch and the maps are static and outlive any one game, so the reset has to put them back
// itself.
const engine::ResetHook switchOff{engine::ResetStage::Game, [] {
                                      MsgDropDebug::IsDebug = false;
                                      MsgDropDebug::dropDownCountList.clear();
                                      MsgDropDebug::dropUpCountList.clear();
                                  }};

void SetCount(Counts& counts, int32_t msgId, int32_t count) {
    if (count == kRemove) {
        counts.erase(msgId);
    } else {
        counts[msgId] = count;
    }
}

// Tests before reading, so that asking about an unknown id adds no entry, which would make the
// Check methods match it.
int32_t CountLeft(const Counts& counts, int32_t msgId) {
    return counts.contains(msgId) ? counts.at(msgId) : 0;
}

// Only exactly 0 ends a rule. A count of 2 goes to 1, then to 0 and is erased; a count set to 0
// goes to -1 at the first drop and stays. The event fires after each drop, not just the last.
void FinishDrop(Counts& counts, int32_t msgId, int32_t left) {
    if (left == 0) counts.erase(msgId);
    QVClient::QVLuaManager::FireEventToLua("RefreshCMDMSGSucc");
}

}  // namespace

void MsgDropDebug::InitMsgDropDebug() {
    IsDebug = true;
    dropDownCountList.clear();
    dropUpCountList.clear();
}

bool MsgDropDebug::IsNoDebug() {
    return !IsDebug;
}

void MsgDropDebug::ResetDropDownCountList(int32_t msgId, int32_t count) {
    if (IsDebug) SetCount(dropDownCountList, msgId, count);
}

void MsgDropDebug::ResetDropUpCountList(int32_t msgId, int32_t count) {
    if (IsDebug) SetCount(dropUpCountList, msgId, count);
}

// The id's presence decides, not its count, so a rule at 0 or below still matches.
bool MsgDropDebug::CheckDropDown(int32_t msgId) {
    return IsDebug && dropDownCountList.contains(msgId);
}

bool MsgDropDebug::CheckDropUp(int32_t msgId) {
    return IsDebug && dropUpCountList.contains(msgId);
}

void MsgDropDebug::MsgDown(int32_t msgId) {
    if (IsDebug) FinishDrop(dropDownCountList, msgId, DelDownCount(msgId));
}

void MsgDropDebug::MsgUp(int32_t msgId) {
    if (IsDebug) FinishDrop(dropUpCountList, msgId, DelUpCount(msgId));
}

int32_t MsgDropDebug::DelDownCount(int32_t msgId) {
    return CheckDropDown(msgId) ? --dropDownCountList[msgId] : 0;
}

int32_t MsgDropDebug::DelUpCount(int32_t msgId) {
    return CheckDropUp(msgId) ? --dropUpCountList[msgId] : 0;
}

// Reads the map even while the switch is off. After the last drop the entry is gone, so LogDown
// then reports 0.
int32_t MsgDropDebug::GetDropCount(int32_t msgId) {
    return CountLeft(dropDownCountList, msgId);
}

int32_t MsgDropDebug::GetUpCount(int32_t msgId) {
    return CountLeft(dropUpCountList, msgId);
}

void MsgDropDebug::LogDown(int32_t msgId) {
    if (IsDebug)
        QVLog::Info("[Net]MsgDropDebug LogDown : {0} SurplusCount : {1}", MessageIdentifiers::ID(msgId),
                    GetDropCount(msgId));
}

void MsgDropDebug::LogUp(int32_t msgId) {
    if (IsDebug)
        QVLog::Info("[Net]MsgDropDebug LogUp: {0} SurplusCount : {1} ", MessageIdentifiers::ID(msgId),
                    GetUpCount(msgId));
}

}  // namespace ZR::Framework
