#pragma once
// What currency a shop prices each goods kind in: one row per (shop type,
// goods kind), CoinOrGold 1 for the goods' BuyCoin, 2 for its BuyGold.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

class TableSet;
class GoodsProp;
class GoodsKindProp;

struct ShopKindRow {
  int ShopType = 0;
  int GoodsKind = 0;
  int CoinOrGold = 0;  // 1 coin, 2 gold
};

class ShopKindProp : public KeyedTable<ShopKindRow, 2> {
 public:
  static constexpr std::string_view kName = "shopkindprop";
  static constexpr int kCoin = 1, kGold = 2;
  static constexpr int kMysteryShop = 5;
  static LoadResult<ShopKindProp> load(std::string_view text, const std::string& file);
};

const ShopKindProp& shopkindprop();

// The goods kinds the merchant's grid may deal: every kind of the goods-kind
// table (the server draws the grid from the whole catalogue).
std::vector<int> merchantGoodsKinds(const GoodsKindProp& kinds);

// Every goods kind the merchant may deal that has a goods row with a coin or
// gold price has a row of the mystery shop, and every such goods of the kind
// has a price in the row's currency.
std::vector<LoadError> checkShopKindTable(const ShopKindProp& shopKinds, const GoodsProp& goods,
                                          const GoodsKindProp& kinds, const std::string& file);
std::vector<LoadError> checkShopKindTable(TableSet& set);

}  // namespace orv::app::props
