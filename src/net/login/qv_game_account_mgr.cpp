#include "net/login/qv_game_account_mgr.h"

#include "battle/model/global_data_define.h"
#include "core/log/qv_log.h"
#include "lua/qv_lua_manager.h"
#include "protocol/records/common.h"

namespace QVClient {

void QVGameAccountMgr::Init() {
    QVLog::Error("QVGameAccountMgr needs no start-up step");
}

void QVGameAccountMgr::UnInit() {
    QVLog::Error("QVGameAccountMgr needs no shut-down step");
}

void QVGameAccountMgr::SetCounted(int32_t& field, int32_t value, std::string_view propertyName) {
    if (field == value) return;
    field = value;
    NotifyPropertyChanged(propertyName);
}

void QVGameAccountMgr::Setmoney(int32_t value) {
    SetCounted(mMoney, value, "money");
}

void QVGameAccountMgr::SetExp(int32_t value) {
    SetCounted(mExp, value, "exp");
}

void QVGameAccountMgr::SetLevel(int32_t value) {
    SetCounted(mLevel, value, "level");
}

void QVGameAccountMgr::SetDiamond(int32_t value) {
    SetCounted(mDiamond, value, "diamond");
}

void QVGameAccountMgr::SetAsh(int32_t value) {
    ash = value;
    NotifyPropertyChanged("ash");
}

void QVGameAccountMgr::SetJade(int32_t value) {
    jade = value;
    NotifyPropertyChanged("jade");
}

int32_t QVGameAccountMgr::side() const {
    return Battle::GlobalDataDefine::BATTLECAMP_ME();
}

void QVGameAccountMgr::NotifyPropertyChanged(std::string_view) {
    QVLuaManager::FireEventToLua("PropertyChanged");
}

void QVGameAccountMgr::SetUIDLocal(std::string val) {
    uid = std::move(val);
}

void QVGameAccountMgr::SetGenderLocal(int32_t localSelectionGender) {
    gender = localSelectionGender;
}

void QVGameAccountMgr::SyncGenderAndName(int32_t netGender, std::string netName) {
    localPlayerName = std::move(netName);
    gender = netGender;
}

bool QVGameAccountMgr::CheckHasPlayerName() const {
    return localPlayerName != uid;
}

void QVGameAccountMgr::SyncPlayerInfoFromNet(std::string newUid, Ref<Protocol::PlayerInfoSimple> playerInfo) {
    if (!playerInfo) {
        QVLog::Error("SyncPlayerInfoFromNet: the entry reply carries no player record");
        return;
    }
    localPlayerName = playerInfo->name;
    uid = std::move(newUid);
    Setmoney(playerInfo->money);
    SetDiamond(playerInfo->diamond);
    // Experience alone is written without an event.
    mExp = playerInfo->exp;
    SetLevel(playerInfo->level);
    gender = playerInfo->gender;
    SetAsh(playerInfo->ash);
    accountCreateTime = playerInfo->createTime;
}

void QVGameAccountMgr::SetPrizeInfo(Ref<Protocol::PrizeInfoSimple> simple) {
    if (!simple) {
        QVLog::Error("SetPrizeInfo: no reward bundle");
        return;
    }
    QVLuaManager::FireEventWithValues("AddCardsToCardMgr", {simple->cards});
    QVLuaManager::FireEventWithValues("AddItemToBag", {simple});
    if (const Ref<Protocol::LevelInfoSimple> levelInfo = simple->levelInfo) {
        SetLevel(levelInfo->level);
        SetExp(levelInfo->exp);
    }
    if (const Ref<Protocol::MoneySimple> totals = simple->money) {
        Setmoney(totals->gold);
        SetDiamond(totals->diamond);
        SetAsh(totals->ash);
        SetJade(totals->jade);
    }
    QVLuaManager::FireEventToLua("OnUpdateRes");
}

void QVGameAccountMgr::Cost(Ref<Protocol::PrizeInfoSimple> costInfo) {
    if (!costInfo) {
        QVLog::Error("Cost: no record of what was spent");
        return;
    }
    QVLuaManager::FireEventWithValues("RemoveCardsToCardMgr", {costInfo->cards});
    QVLuaManager::FireEventWithValues("RemoveItemToBag", {costInfo});
    if (const Ref<Protocol::MoneySimple> totals = costInfo->money) {
        Setmoney(totals->gold);
        SetDiamond(totals->diamond);
        SetAsh(totals->ash);
        SetJade(totals->jade);
    }
    QVLuaManager::FireEventToLua("OnUpdateRes");
}

}  // namespace QVClient
