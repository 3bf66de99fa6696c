// The shops' price currency by goods kind: the shipped rows, the load's
// check of CoinOrGold, and the rule that ties the merchant's rows to the
// goods catalogue's prices, each against a staged copy that breaks one.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "StagedTables.h"
#include "app/props/goodskindprop.h"
#include "app/props/goodsprop.h"
#include "app/props/shopkindprop.h"

namespace orv::app::props::shopkind_table_test {
namespace {

using staged_tables::rowOf;
using staged_tables::shippedDoc;
using staged_tables::stagedFaults;

TEST(ShopKindTable, TheMerchantPricesEveryKindOfTheCatalogue) {
  const ShopKindProp& t = shopkindprop();
  for (int kind : merchantGoodsKinds(goodskindprop())) {
    const ShopKindRow* row = t.getProp(ShopKindProp::kMysteryShop, kind);
    ASSERT_TRUE(row) << kind;
    EXPECT_TRUE(row->CoinOrGold == ShopKindProp::kCoin || row->CoinOrGold == ShopKindProp::kGold) << kind;
  }
  // Equipment and experience books for coin, soul stones for gold.
  EXPECT_EQ(t.getProp(5, 1)->CoinOrGold, 1);
  EXPECT_EQ(t.getProp(5, 3)->CoinOrGold, 1);
  EXPECT_EQ(t.getProp(5, 12)->CoinOrGold, 2);
  EXPECT_FALSE(t.getProp(6, 12));
  EXPECT_TRUE(checkShopKindTable(t, goodsprop(), goodskindprop(), "shopkindprop.json").empty());
}

TEST(ShopKindTable, CoinOrGoldIsOneOrTwo) {
  struct Case {
    int value;
    bool fault;
  };
  for (const Case& c : {Case{0, true}, Case{1, false}, Case{2, false}, Case{3, true}, Case{-1, true}}) {
    nlohmann::json doc = shippedDoc("shopkindprop");
    // Kind 7 (boxes) has no priced goods, so only the load's check speaks.
    rowOf(doc, 5, 7)[2] = c.value;
    const std::string faults = stagedFaults("shopkindprop", doc);
    EXPECT_EQ(faults.find("CoinOrGold") != std::string::npos, c.fault) << c.value << "\n" << faults;
  }
}

TEST(ShopKindTable, PricedKindsNeedARowInTheirGoodsCurrency) {
  struct Case {
    const char* what;
    int kind;
    int value;          // 0 drops the row
    const char* fault;  // empty: none
  };
  const Case cases[] = {
      {"soul stones without a row", 12, 0, "expected a row of the mystery shop for goods kind 12"},
      {"soul stones in coin", 12, 1, "expected goods 30001 of kind 12 to have a BuyCoin price"},
      {"equipment in gold", 1, 2, "to have a BuyGold price"},
      {"boxes, unpriced, without a row", 7, 0, ""},
      {"boxes, unpriced, in gold", 7, 2, ""},
  };
  for (const Case& c : cases) {
    nlohmann::json doc = shippedDoc("shopkindprop");
    auto& rows = doc["rows"];
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i][0] == 5 && rows[i][1] == c.kind) {
        if (c.value == 0) rows.erase(i);
        else rows[i][2] = c.value;
        break;
      }
    const std::string faults = stagedFaults("shopkindprop", doc);
    if (*c.fault) EXPECT_NE(faults.find(c.fault), std::string::npos) << c.what << "\n" << faults;
    else EXPECT_EQ(faults, "") << c.what;
  }
}

TEST(ShopKindTable, ANewlyPricedKindNeedsItsRow) {
  // A box given a coin price only, while boxes sell for gold: the rule names it.
  nlohmann::json goods = shippedDoc("goodsprop");
  const auto& cols = goods["columns"];
  size_t buyCoin = 0;
  for (size_t i = 0; i < cols.size(); ++i)
    if (cols[i]["name"] == "BuyCoin") buyCoin = i;
  ASSERT_NE(buyCoin, 0u);
  rowOf(goods, 20001)[buyCoin] = 500;
  EXPECT_NE(stagedFaults("goodsprop", goods).find("expected goods 20001 of kind 7 to have a BuyGold price"),
            std::string::npos);
}

}  // namespace
}  // namespace orv::app::props::shopkind_table_test
