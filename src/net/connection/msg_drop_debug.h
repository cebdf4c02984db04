// A tester's switch that makes the transport swallow chosen messages, to provoke lost replies and reconnects.
//
//   MsgDropDebug::InitMsgDropDebug();
//   MsgDropDebug::ResetDropDownCountList(25011, 2);   // the next two fight steps never arrive
//
// "Down" is from the server and "up" is to it. Until it is switched on, nothing here has any effect.

#pragma once

#include "core/runtime/prelude.h"
#include "engine/object/map.h"

namespace ZR::Framework {

class MsgDropDebug {
public:
    MsgDropDebug() = delete;

    /// Switches on, and forgets all counts.
    static void InitMsgDropDebug();
    static bool IsNoDebug();

    // A count of -1 removes the id. Any other that is not above 0 drops for ever.
    static void ResetDropDownCountList(int32_t msgId, int32_t count);
    static void ResetDropUpCountList(int32_t msgId, int32_t count);

    static bool CheckDropDown(int32_t msgId);
    static bool CheckDropUp(int32_t msgId);

    // These count one drop, and tell the scripts.
    static void MsgDown(int32_t msgId);
    static void MsgUp(int32_t msgId);

    // These answer with what is left; 0 for an id that has no count.
    static int32_t DelDownCount(int32_t msgId);
    static int32_t DelUpCount(int32_t msgId);
    static int32_t GetDropCount(int32_t msgId);
    static int32_t GetUpCount(int32_t msgId);

    static void LogDown(int32_t msgId);
    static void LogUp(int32_t msgId);

    static bool IsDebug;
    // By message id, how many are still to be dropped.
    static engine::OrderedMap<int32_t, int32_t> dropDownCountList;
    static engine::OrderedMap<int32_t, int32_t> dropUpCountList;
};

}  // namespace ZR::Framework
