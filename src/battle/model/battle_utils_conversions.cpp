/*
 * Translates between the server's view of a battle and the client's: sides, room types and
 * reconnection steps, plus a few rules that depend on the battle type. Sides are relative on the
 * client, me or enemy, and absolute on the network, so both side conversions depend on the real
 * side held by BattleDataManager and need it to be set first. The two battle type switches mirror
 * each other and have to be extended together.
 */
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/global_data_define.h"
#include "player/pve/qv_game_pve_data_mgr.h"
#include "tables/card.h"
#include "tables/rows/battles.h"
#include "tables/zr_table.h"

namespace QVClient::Battle {

// Anything that is not the local player's real side counts as the enemy. With a real side of 2, an
// incoming 2 becomes me, while 1, but also 0 or 7, becomes enemy.
int32_t BattleUtils::TrasferSideNetToLocal(int32_t netSendSide) {
    return netSendSide == BattleDataManager::Ins()->MyRealSide() ? GlobalDataDefine::BATTLECAMP_ME()
                                                                 : GlobalDataDefine::BATTLECAMP_ENEMY();
}

// The reverse of the conversion above, with the same rule: every value other than BATTLECAMP_ME
// maps to the enemy's real side, so an invalid local side is not detected here.
int32_t BattleUtils::TransferSideLocalToNet(int32_t localSide) {
    auto data = BattleDataManager::Ins();
    return localSide == GlobalDataDefine::BATTLECAMP_ME() ? data->MyRealSide() : data->MyEnemyRealSide();
}

// The names do not match one to one: LADDER_ROOM is PVP and LADDERCOMPARE_ROOM is COMPETITION.
// Room types not listed become None.
BattleType BattleUtils::BattleTypeNetToLocal(Protocol::RoomType roomType) {
    using Protocol::RoomType;
    switch (roomType) {
        case RoomType::PVE_ROOM: return BattleType::PVE;
        case RoomType::LADDER_ROOM: return BattleType::PVP;
        case RoomType::ARENA_ROOM: return BattleType::ARENA;
        case RoomType::INFI_ROOM: return BattleType::INFI;
        case RoomType::RPG_ROOM: return BattleType::RPG;
        case RoomType::FAVOR_ROOM: return BattleType::FAVOR;
        case RoomType::FRIENDLY_ROOM: return BattleType::FRIEND;
        case RoomType::LADDERCOMPARE_ROOM: return BattleType::COMPETITION;
        case RoomType::CHAMP_ROOM: return BattleType::CHAMPIONSHIPS;
        default: return BattleType::None;
    }
}

// Gives back the room type that BattleTypeNetToLocal accepts for the same battle type. None and
// unlisted types become NULL_, so an unknown room type does not survive a round trip.
Protocol::RoomType BattleUtils::BattleTypeLocalToNet(BattleType bt) {
    using Protocol::RoomType;
    switch (bt) {
        case BattleType::PVE: return RoomType::PVE_ROOM;
        case BattleType::PVP: return RoomType::LADDER_ROOM;
        case BattleType::ARENA: return RoomType::ARENA_ROOM;
        case BattleType::INFI: return RoomType::INFI_ROOM;
        case BattleType::RPG: return RoomType::RPG_ROOM;
        case BattleType::FAVOR: return RoomType::FAVOR_ROOM;
        case BattleType::FRIEND: return RoomType::FRIENDLY_ROOM;
        case BattleType::COMPETITION: return RoomType::LADDERCOMPARE_ROOM;
        case BattleType::CHAMPIONSHIPS: return RoomType::CHAMP_ROOM;
        default: return RoomType::NULL_;
    }
}

// INFI is not in this list; code that wants it treated alike has to name it separately, as
// IfNeedMulligan does.
bool BattleUtils::IsPVPType(BattleType type) {
    switch (type) {
        case BattleType::PVP:
        case BattleType::ARENA:
        case BattleType::FRIEND:
        case BattleType::COMPETITION:
        case BattleType::CHAMPIONSHIPS: return true;
        default: return false;
    }
}

// The checks run from strongest to weakest: a recorded battle never has the swap, INFI and the PVP
// types always have it, and the remaining types ask the currently selected stage. A stage without
// a Battle row keeps the swap.
bool BattleUtils::IfNeedMulligan(BattleType curType) {
    if (BattleDataManager::Ins()->IfRecordProtoType()) return false;
    if (curType == BattleType::INFI || IsPVPType(curType)) return true;
    // A Battle row whose Mulligan column is 1 switches the swap off.
    constexpr int32_t kMulliganOff = 1;
    const int32_t stageId = QVGamePVEDataMgr::Ins()->CurPVESelectStageID();
    const Ref<Table::BattleDefine> row = ZRTable::Instance()->card()->GetBattleByID(stageId);
    return !(row && row->Mulligan() == kMulliganOff);
}

// The client has one state for both the step before and the step after a card change or
// deployment, so that distinction is lost here. Unlisted steps restart from Init.
QVBattleStateMachineBase::E_STATEENUM BattleUtils::SwitchStateEnum(
    Protocol::BattleReconnectionResponse::StepType netStep) {
    using Step = Protocol::BattleReconnectionResponse::StepType;
    using State = QVBattleStateMachineBase::E_STATEENUM;
    switch (netStep) {
        case Step::BEFORE_CHANGE_CARD:
        case Step::AFTER_CHANGE_CARD: return State::ChangeCard;
        case Step::BEFORE_DEPLOYMENT:
        case Step::AFTER_DEPLOYMENT: return State::Embattle;
        case Step::SHOW: return State::Acting;
        case Step::END: return State::Result;
        default: return State::Init;
    }
}

// quitValue is a set of side bits. A value of 3 contains sides 1 and 2, so both count as
// surrendered; side 2 against value 1 gives 0 and false. Side 0 can never match.
bool BattleUtils::CheckIsPlayerSurrender(int32_t playerSide, int32_t quitValue) {
    return (playerSide & quitValue) > 0;
}

}  // namespace QVClient::Battle
