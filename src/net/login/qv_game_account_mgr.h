// The logged-in account as the server last described it: who the player is and what the account counts. It never
// works a value out itself; every change of a counted value is announced to the scripts as "PropertyChanged".
//
//   QVGameAccountMgr::Ins()->SetUIDLocal(uid);
//   QVGameAccountMgr::Ins()->SetPrizeInfo(reply->prizeInfo);

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/runtime/singleton.h"

namespace Protocol {
class PlayerInfoSimple;
class PrizeInfoSimple;
}  // namespace Protocol

namespace QVClient {

class QVGameAccountMgr : public QVSingleton<QVGameAccountMgr> {
public:
    /// The model needs no start-up or shut-down step; neither is supported.
    void Init() override;
    void UnInit() override;

    /// Empty while nobody is logged in.
    const std::string& UID() const { return uid; }
    const std::string& LocalPlayerName() const { return localPlayerName; }
    int64_t AccountCreateTime() const { return accountCreateTime; }
    void SetAccountCreateTime(int64_t value) { accountCreateTime = value; }
    /// 0 picks the first of two text variants, 1 the second.
    int32_t Gender() const { return gender; }

    // Counted values. The first four announce a change only; ash and jade announce every write.
    int32_t money() const { return mMoney; }
    void Setmoney(int32_t value);
    int32_t Exp() const { return mExp; }
    void SetExp(int32_t value);
    int32_t Level() const { return mLevel; }
    void SetLevel(int32_t value);
    int32_t Diamond() const { return mDiamond; }
    void SetDiamond(int32_t value);
    int32_t Ash() const { return ash; }
    void SetAsh(int32_t value);
    int32_t Jade() const { return jade; }
    void SetJade(int32_t value);

    /// The player's own camp in a battle.
    int32_t side() const;

    /// Tells the scripts that a counted value changed; which one is not passed on.
    void NotifyPropertyChanged(std::string_view propertyName);

    void SetUIDLocal(std::string val);
    /// The player's own choice, before the server has confirmed it.
    void SetGenderLocal(int32_t localSelectionGender);
    /// What the server confirmed.
    void SyncGenderAndName(int32_t netGender, std::string netName);
    /// Whether the player has chosen a name: a new account is named after its user id.
    bool CheckHasPlayerName() const;

    // Updates from the server's records.
    /// The profile at entry and after a reconnection. Jade is not in it and keeps its value.
    void SyncPlayerInfoFromNet(std::string uid, Ref<Protocol::PlayerInfoSimple> playerInfo);
    /// A grant. Its money and level records hold the new totals.
    void SetPrizeInfo(Ref<Protocol::PrizeInfoSimple> simple);
    /// A spending. Its money record holds the new totals too.
    void Cost(Ref<Protocol::PrizeInfoSimple> costInfo);

private:
    void SetCounted(int32_t& field, int32_t value, std::string_view propertyName);

    std::string uid;
    std::string localPlayerName;
    int64_t accountCreateTime = 0;
    int32_t gender = 0;
    int32_t mMoney = 0;
    int32_t mExp = 0;
    int32_t mLevel = 0;
    int32_t mDiamond = 0;
    int32_t ash = 0;
    int32_t jade = 0;
};

}  // namespace QVClient
