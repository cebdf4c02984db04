/*
 * Checks purchases against one running counter and a limit read from the tables at each check. The
 * check does not count a purchase itself; callers do that with AddBuyCount, or overwrite the total
 * with SetBuyCount.
 */
#include "player/qv_game_shop_mgr.h"

#include "engine/object/error.h"
#include "tables/card.h"
#include "tables/rows/heroes.h"
#include "tables/rows/shops.h"
#include "tables/zr_table.h"

namespace QVClient {

void QVGameShopMgr::Init() {
    throw engine::Error("QVGameShopMgr.Init is not implemented");
}

void QVGameShopMgr::UnInit() {
    throw engine::Error("QVGameShopMgr.UnInit is not implemented");
}

Ref<List<Ref<Table::ShopCardBagDefine>>> QVGameShopMgr::GetValidCardBags() {
    return shopValidCardBags;
}

Ref<List<Ref<Table::HeroesCostDefine>>> QVGameShopMgr::GetValidHeroes() {
    return shopValidHeroes;
}

void QVGameShopMgr::SetBuyCount(int32_t count) {
    buyCount = count;
}

void QVGameShopMgr::AddBuyCount(int32_t count) {
    buyCount += count;
}

int32_t QVGameShopMgr::GetBuyCount() {
    return buyCount;
}

bool QVGameShopMgr::CheckCanBuy(int32_t id) {
    if (!ZRTable::Instance()->card()->GetShopCardBagByID(id)) return false;
    // Strictly below the limit: if it is 5, a count of 4 still passes and a count of 5 does not.
    return buyCount < ZRTable::Instance()->GetGlobalIntValue("ShopCurrencyBuyLimit");
}

}  // namespace QVClient
