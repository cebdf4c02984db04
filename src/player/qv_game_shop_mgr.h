// The shop's counter of purchases with currency, and the card bags and heroes on sale, which only the scripts fill.
//
//   if (QVGameShopMgr::Ins()->CheckCanBuy(bagId)) ShowBuyButton();

#pragma once

#include "core/runtime/singleton.h"

namespace Table {
class HeroesCostDefine;
class ShopCardBagDefine;
}  // namespace Table

namespace QVClient {

class QVGameShopMgr : public QVSingleton<QVGameShopMgr> {
public:
    // The shop needs no set-up, and both of these throw.
    void Init() override;
    void UnInit() override;

    // The lists themselves.
    Ref<List<Ref<Table::ShopCardBagDefine>>> GetValidCardBags();
    Ref<List<Ref<Table::HeroesCostDefine>>> GetValidHeroes();

    void SetBuyCount(int32_t count);
    void AddBuyCount(int32_t count);
    int32_t GetBuyCount();
    /// Whether the bag exists and fewer purchases than "ShopCurrencyBuyLimit" have been made; one counter serves every
    /// bag.
    bool CheckCanBuy(int32_t id);

private:
    const Ref<List<Ref<Table::ShopCardBagDefine>>> shopValidCardBags = MakeList<Ref<Table::ShopCardBagDefine>>();
    const Ref<List<Ref<Table::HeroesCostDefine>>> shopValidHeroes = MakeList<Ref<Table::HeroesCostDefine>>();
    /// Not reset at logout.
    int32_t buyCount = 0;
};

}  // namespace QVClient
