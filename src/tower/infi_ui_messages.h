// The two framework messages by which the tower's services talk to its host panels. A service keeps one object of
// each for its whole life and posts that same object every time, so two posts in one frame deliver it twice, with the
// fields as they stand when the queue is drained.
//
//   auto msg = InfiProcedureService::Instance()->MainUIEvt;
//   msg->type = ZRGE_InfiUIMSG::MSGTYPE::REFRESH_SHOP;
//   ZRRoot::Instance()->GameEventSystem()->PostMessage(msg);

#pragma once

#include <cstdint>

#include "core/runtime/framework/game_event.h"
#include "core/runtime/prelude.h"
#include "engine/math/vec.h"

namespace engine {
class Toggle;
}  // namespace engine

namespace ZR {

/// The tower UI message; listeners register for its class name.
class ZRGE_InfiUIMSG : public Framework::GameEvent {
public:
    enum class MSGTYPE : int32_t {
        REFRESH_PROC = 0,
        OPEN_DECK_VIEW = 1,
        OPEN_TREASURE_VIEW = 2,
        BATTLE_RESULT_SEL_ITEM = 3,
        BATTLE_RESULT_SEL_FINISH = 4,
        REFRESH_SHOP = 5,
        CAMP_RECOVER_FINISH = 6,
        ENTRY_CONFIM = 7,
        TREASURE_SEL_END_DRAG = 8,
        TREASURE_SEL_REFRESH = 9,
    };

    ZRGE_InfiUIMSG();

    MSGTYPE type = MSGTYPE::REFRESH_PROC;
    /// Belongs to the scripts.
    int32_t selectedType = 0;
    /// The shop slot of `REFRESH_SHOP`.
    int32_t slotIndex = 0;
    /// The dragged treasure of `TREASURE_SEL_END_DRAG`.
    int32_t treasureIndex = 0;
    /// Where that drag ended, in screen coordinates.
    engine::Vec3 inputScreenPoint{};
};

/// The tower selection message; listeners register for its class name.
class ZRGE_InfiSelMSG : public Framework::GameEvent {
public:
    enum class MSGTYPE : int32_t {
        SEL_CLASS = 0,
        SEL_HERO = 1,
        SEL_CONSUME = 2,
        POP_PREVIEW = 3,
        CLOSE_PREVIEW = 4,
        SEL_EVT = 5,
        SHOW_UPGRADE = 6,
    };

    ZRGE_InfiSelMSG();

    MSGTYPE type = MSGTYPE::SEL_CLASS;
    /// The fields that host code does not write belong to the scripts.
    Ref<engine::Toggle> toggleCtl;
    int32_t classCfgId = 0;
    int32_t heroId = 0;
    int32_t foldedCost = 0;
    /// The event option index of `SEL_EVT`.
    int32_t selectEvt = 0;
    int32_t optParam1 = 0;
    int32_t optParam2 = 0;
    /// The card of `POP_PREVIEW` and `SHOW_UPGRADE`.
    int32_t cardId = 0;
};

}  // namespace ZR
