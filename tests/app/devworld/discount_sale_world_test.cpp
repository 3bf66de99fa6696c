// The shipped discount sales against the world in process: every row of
// every sale bought up to its limit and refused past it, its VIP level and
// its price each checked either side, and the discounts the shop shows.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "app/devworld/InProcessWorld.h"
#include "app/devworld/WorldSteps.h"
#include "world/World.h"
#include "world/handlers/ActivityFixture.h"
#include "world/handlers/Handlers.h"

namespace orv::devserver::world {
namespace discount_sale_world_test {
namespace {

using nlohmann::json;
using orv::app::devworld_test::shippedFixture;

// Checks the discount sales of the shipped activities fixture, mostly by buying from a world that
// runs inside the test process. Sales are picked out by activity type, and prices, VIP levels and
// limits are read from the rows themselves, so the purchase tests follow the data when it changes.
// For a purchase, the fixture seeds a player's record, enters the player and sends the request to
// the activity handlers. The last two tests need no world: one collects the discounts on offer,
// the other feeds broken rows to the fixture check.
bool isSale(const json& a) {
  const int type = a["ActType"].get<int>();
  return type == 50 || type == 51 || type == 52 || type == 59;
}

class DiscountSaleWorld : public test::InProcessWorldBase {
 protected:
  void SetUp() override {
    WorldServices services;
    services.admit = admitByPlayerId;
    // The lambda looks into seeds when the world asks for a record, so players can be added after
    // the world has started. It holds this, so the world must not ask once the fixture is gone.
    services.seedRecord = [this](const std::string& account) { return seeds[account]; };
    services.fixtures["activities"] = shippedFixture("activities.json");
    startWorld(std::move(services), [](World& w) { addActivityHandlers(w); });
  }
  // The seed must be stored before enter, under the id as text, which is also the account name.
  // The bag and the activity list start empty, so counts begin at zero.
  size_t player(int64_t id, int64_t vip, int64_t gold) {
    seeds[std::to_string(id)] = {{"PlayerIf", {{"Gold", gold}, {"Coin", 0}, {"VipLvl", vip}, {"Nickname", "S"}}},
                                 {"BagIf", {{"Num", 0}, {"GoodsLst", json::array()}}},
                                 {"ActIf", {{"ActInfo", {{"ActLst", json::array()}}}}}};
    return enter(id);
  }
  json buy(size_t s, const json& act, const json& row) {
    return ask(s, "msgid_P_RCV_ACTIVITY_ENC_REQ", {{"ActID", act["ActID"]}, {"Idx", row["Idx"]}});
  }
  int64_t goldOf(int64_t id) {
    // The state is keyed by account, so the id is used twice: to ask for the state and to find the
    // record in it.
    return world->stateOf(std::to_string(id))[std::to_string(id)]["PlayerIf"]["Gold"].get<int64_t>();
  }
  std::map<std::string, json> seeds;
};

TEST_F(DiscountSaleWorld, EveryRowSellsUpToItsLimitAndNoFurther) {
  // VIP 15 is the highest level a row may ask for, so no row is refused for its level. The million
  // diamonds have to last for all sales together, since one player buys everything.
  const size_t s = player(1, 15, 1'000'000);
  int64_t gold = 1'000'000;
  int rows = 0;
  const json shipped = shippedFixture("activities.json");
  for (const json& act : shipped["Activities"]) {
    if (!isSale(act)) continue;
    for (const json& row : act["Rows"]) {
      SCOPED_TRACE("activity " + act["ActID"].dump() + " row " + row["Idx"].dump());
      ++rows;
      const int64_t price = row["Target_P1"].get<int64_t>(), limit = row["Target_P3"].get<int64_t>();
      for (int64_t n = 1; n <= limit; ++n) {
        const json got = buy(s, act, row);
        // The default of -1 makes a reply without an ErrCode fail instead of passing as a success.
        ASSERT_EQ(got.value("ErrCode", -1), 0) << got.dump();
        gold -= price;
        EXPECT_EQ(got["CurGold"], gold);
        EXPECT_EQ(got["EncLst"]["EncNum"], row["EncIf"]["EncInfo"].size());
        bool counted = false;
        // The reply must count this row's purchases so far: after the second one, its Num is 2.
        for (const json& e : got["ActLst"][0]["IdxLst"])
          if (e["Idx"] == row["Idx"]) counted = e["Num"] == n;
        EXPECT_TRUE(counted) << got["ActLst"].dump();
      }
      // One purchase past the limit answers 49, and the balance below must not move.
      EXPECT_EQ(buy(s, act, row).value("ErrCode", -1), 49);
      EXPECT_EQ(goldOf(1), gold);
    }
  }
  // Guards against a pass in which the loops found hardly any sale rows.
  EXPECT_GE(rows, 13);
}

TEST_F(DiscountSaleWorld, TheVipLevelAndThePriceAreCheckedEitherSide) {
  // Every check gets a new player, so no earlier purchase or balance affects it.
  int64_t id = 100;
  const json shipped = shippedFixture("activities.json");
  for (const json& act : shipped["Activities"]) {
    if (!isSale(act)) continue;
    for (const json& row : act["Rows"]) {
      SCOPED_TRACE("activity " + act["ActID"].dump() + " row " + row["Idx"].dump());
      const int64_t price = row["Target_P1"].get<int64_t>(), vip = row["Target_P2"].get<int64_t>();
      // A row open to VIP 0 has no lower level to try. Otherwise the buyer holds the full price,
      // so only the level can be the reason for 39.
      if (vip > 0) {
        EXPECT_EQ(buy(player(++id, vip - 1, price), act, row).value("ErrCode", -1), 39);
        EXPECT_EQ(goldOf(id), price);
      }
      // A free row cannot be missed by one diamond. For a price of 100 the buyer has 99 and the
      // right level, so the answer is 41.
      if (price > 0) {
        EXPECT_EQ(buy(player(++id, vip, price - 1), act, row).value("ErrCode", -1), 41);
        EXPECT_EQ(goldOf(id), price - 1);
      }
      // Exactly the level and exactly the price are enough, and nothing is left over.
      const json got = buy(player(++id, vip, price), act, row);
      EXPECT_EQ(got.value("ErrCode", -1), 0) << got.dump();
      EXPECT_EQ(got["CurGold"], 0);
    }
  }
}

TEST(DiscountSaleFixture, TheSalesTheShopPagesShowEachDiscount) {
  std::map<int, std::set<double>> discounts;
  std::map<int, size_t> rows;
  const json shipped = shippedFixture("activities.json");
  for (const json& act : shipped["Activities"])
    if (isSale(act))
      for (const json& row : act["Rows"]) {
        // A row without Target_P5 counts as undiscounted, 1.0. The set compares doubles exactly,
        // which works because the fixture's 0.6 and the literal below parse to the same value.
        discounts[act["ActType"].get<int>()].insert(row.value("Target_P5", 1.0));
        ++rows[act["ActType"].get<int>()];
      }
  const std::set<double> all{0.6, 0.7, 1.0};
  EXPECT_EQ(discounts[50], all);
  EXPECT_EQ(discounts[52], all);
  EXPECT_EQ(rows[52], 7u);  // two pages of six
  EXPECT_EQ(rows[59], 1u);
}

TEST(DiscountSaleFixture, ASaleRowWithoutTermsTheShopReadsIsRefused) {
  // One message covers price, level and limit, so a fault in any of the three is reported with the
  // same text.
  const char* terms =
      "activity 136 row 1 sells without a Target_P1 price, a Target_P2 VIP level of 0 to 15 and a Target_P3 limit of 1 "
      "to 9999";
  const char* factor = "activity 136 row 1 has a Target_P5 discount outside 0 (excluded) to 1";
  struct Case {
    const char* key;
    json value;  // null: the key goes
    const char* fault;
  };
  // The refused values lie just past the bounds: 1.01 and 0 for the discount, 16 for the level, 0
  // for the limit, -1 for the price. A price of 1.5 is refused too, as it is no whole number.
  const Case cases[] = {
      {"Target_P5", 1, ""},     {"Target_P5", nullptr, ""}, {"Target_P5", 0.01, ""},   {"Target_P5", 1.01, factor},
      {"Target_P5", 0, factor}, {"Target_P5", 7, factor},   {"Target_P3", 0, terms},   {"Target_P3", nullptr, terms},
      {"Target_P2", 16, terms}, {"Target_P1", -1, terms},   {"Target_P1", 1.5, terms},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.value.dump());
    // A fresh copy for each case keeps one case's change out of the next.
    json a = shippedFixture("activities.json");
    for (json& act : a["Activities"])
      if (act["ActID"] == 136) {
        if (c.value.is_null()) act["Rows"][0].erase(c.key);
        else act["Rows"][0][c.key] = c.value;
      }
    EXPECT_EQ(checkActivitiesFixture(a), c.fault);
  }
}

}  // namespace
}  // namespace discount_sale_world_test
}  // namespace orv::devserver::world
