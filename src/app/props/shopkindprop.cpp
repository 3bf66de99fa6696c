/*
 * Loads the currency each shop uses per goods kind and checks the mystery shop's rows against the
 * goods catalogue. The load looks at this table alone: key ranges and the currency code. The
 * cross-table check needs the goods and goods-kind tables as well, so it runs on a TableSet whose
 * tables have been read. Both report problems as lists of LoadError, with keys written in the same
 * form.
 */
#include "app/props/shopkindprop.h"

#include <map>

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"
#include "app/props/core/TableSet.h"
#include "app/props/goodskindprop.h"
#include "app/props/goodsprop.h"

namespace orv::app::props {

namespace {

std::string rowKey(int shopType, int kind) {
  return "ShopType " + std::to_string(shopType) + ", GoodsKind " + std::to_string(kind);
}

}  // namespace

LoadResult<ShopKindProp> ShopKindProp::load(std::string_view text, const std::string& file) {
  using R = ShopKindRow;
  // The two columns form one key, so a goods kind can have a row in several shops, each with its
  // own currency.
  Schema<R> s("shopkindprop", {"ShopType", "GoodsKind"});
  s.keyRange("ShopType", 1, 99, "a shop type");
  s.keyRange("GoodsKind", 1, 999, "a goods kind");
  s.col("ShopType", &R::ShopType).col("GoodsKind", &R::GoodsKind).col("CoinOrGold", &R::CoinOrGold);
  auto result = loadTable<ShopKindProp>(s, text, file);
  if (!result.ok()) return result;
  std::vector<LoadError> faults;
  int rowNo = 0;
  for (const R& row : result.table->rows()) {
    ++rowNo;
    // A code other than 1 or 2 has to be stopped here, because the check further down treats
    // whatever is not coin as gold.
    if (row.CoinOrGold != kCoin && row.CoinOrGold != kGold)
      faults.push_back(LoadError{file, rowNo, rowKey(row.ShopType, row.GoodsKind), "CoinOrGold",
                                 "expected 1 (coin) or 2 (gold), not " + std::to_string(row.CoinOrGold)});
  }
  if (!faults.empty()) return LoadResult<ShopKindProp>::failure(std::move(faults));
  return result;
}

const ShopKindProp& shopkindprop() { return shippedTable<ShopKindProp>(); }

std::vector<int> merchantGoodsKinds(const GoodsKindProp& kinds) {
  std::vector<int> out;
  for (const GoodsKindRow& row : kinds.rows()) out.push_back(row.GoodsKindID);
  return out;
}

// Works kind by kind: groups the priced goods, then looks up the mystery shop's row for each kind
// of the catalogue. At most one fault is reported per kind.
std::vector<LoadError> checkShopKindTable(const ShopKindProp& shopKinds, const GoodsProp& goods,
                                          const GoodsKindProp& kinds, const std::string& file) {
  // The priced goods of each kind: the first, and the first not priced in
  // the kind's currency.
  std::map<int, std::vector<const GoodsRow*>> priced;
  // Goods with neither price are left out, so they call for no shop row. The map keeps pointers
  // into the rows of `goods`, which must outlive it.
  for (const GoodsRow& row : goods.rows())
    if (row.BuyCoin > 0 || row.BuyGold > 0) priced[row.GoodsKind].push_back(&row);
  std::vector<LoadError> faults;
  for (int kind : merchantGoodsKinds(kinds)) {
    auto it = priced.find(kind);
    // A kind without priced goods needs no row.
    if (it == priced.end()) continue;
    const std::string key = rowKey(ShopKindProp::kMysteryShop, kind);
    const ShopKindRow* row = shopKinds.getProp(ShopKindProp::kMysteryShop, kind);
    if (!row) {
      faults.push_back(LoadError{
          file, 0, key, "GoodsKind",
          "expected a row of the mystery shop for goods kind " + std::to_string(kind) + ", whose goods have prices"});
      continue;
    }
    for (const GoodsRow* g : it->second) {
      const bool inCoin = row->CoinOrGold == ShopKindProp::kCoin;
      // Goods priced in both currencies pass under either code. With code 2, goods with BuyCoin
      // 100 and BuyGold 0 are a fault, although they do have a price.
      if ((inCoin ? g->BuyCoin : g->BuyGold) > 0) continue;
      faults.push_back(LoadError{file, 0, key, "CoinOrGold",
                                 "expected goods " + std::to_string(g->ID) + " of kind " + std::to_string(kind) +
                                     " to have a " + (inCoin ? "BuyCoin" : "BuyGold") + " price"});
      // The first goods without the needed price is enough to show the row is wrong for its kind.
      break;
    }
  }
  return faults;
}

std::vector<LoadError> checkShopKindTable(TableSet& set) {
  // A table that failed to load is empty; its own faults already fail the set.
  if (!set.slot<ShopKindProp>()->errors.empty() || !set.slot<GoodsProp>()->errors.empty()) return {};
  return checkShopKindTable(set.slot<ShopKindProp>()->table, set.slot<GoodsProp>()->table,
                            set.slot<GoodsKindProp>()->table, set.source().fileFor(ShopKindProp::kName));
}

}  // namespace orv::app::props
