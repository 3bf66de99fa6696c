/*
 * Sets up the state, clock origin and JSON records that the mystery shop tests run on. The
 * constructor names the events to record and then fixes base_, so a test can give its times as
 * small offsets in seconds. The cell, soul cell and guard builders feed shop(), whose result goes
 * to priShopM->init() or into a push. Events gather in posted, which count() and last() read, so a
 * test that counts from a given step clears it first.
 */
#pragma once
// The mystery shop over a fresh set of models on the virtual clock, with
// the shop's events recorded, a monster guard's instance of its own and
// builders of the records the server sends.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

#include "app/TimeEventM.h"
#include "app/common/BattleOverConstants.h"
#include "app/common/events/BagEvents.h"
#include "app/common/events/BattleEvents.h"
#include "app/common/events/ShopEvents.h"
#include "app/common/events/TowerEvents.h"
#include "support/ScreenFixture.h"
#include "app/models/privateShop/PriShopReplies.h"
#include "app/models/privateShop/priShopM.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableFile.h"
#include "app/props/core/TableSet.h"
#include "app/props/instanceprop.h"

namespace orv::app::models_test {

// The shipped instances and the monster guard's (monsters 10001 and 10003
// with boss 10002, level 35, colour 30, star 3).
inline props::InstanceProp shopInstancesWithGuard() {
  const auto read = props::readTableFile(props::TableSource{}.fileFor("instanceprop"));
  EXPECT_TRUE(read.text);
  // An unreadable file is reported by the check above, and the empty object still lets the parse
  // go through.
  nlohmann::json doc = nlohmann::json::parse(read.text.value_or("{}"));
  auto& rows = doc["rows"];
  // Rows are walked from the back, so an erase shifts just the rows already visited. The test i--
  // > 0 compares before it decrements, which ends the unsigned loop at row 0.
  for (size_t i = rows.size(); i-- > 0;)
    if (rows[i][0] == MSHOP_MONSTER_ID) rows.erase(i);
  // The row is positional, so its values must keep the table's column order. Monster 10001 stands
  // in two slots on purpose: the guard built from these four entries has three distinct heroes.
  rows.push_back({MSHOP_MONSTER_ID, 0, {120},
                  {{"fmt", {{{"ID", 10001}, {"FmtIdx", 1}}, {{"ID", 10003}, {"FmtIdx", 2}}, {{"ID", 10001}, {"FmtIdx", 3}}}},
                   {"timing", {{{"ID", 10002}, {"FmtIdx", 5}, {"FmtLR", 1}, {"AliveNum", 0}, {"Boss", 1}}}}},
                  nlohmann::json::array(), 35, 30, 3, 0, nlohmann::json::array(), nlohmann::json::array(),
                  nlohmann::json::array(), nlohmann::json::array(), "商人卫队", "Merchant's Guard", "", "", 0, 0,
                  nlohmann::json::array(), nlohmann::json::array(), 0, nlohmann::json::array()});
  auto loaded = props::InstanceProp::load(doc.dump(), "instanceprop.json");
  EXPECT_TRUE(loaded.ok());
  return std::move(*loaded.table);
}

class PrivateShopFixture : public ScreenFixture {
 protected:
  PrivateShopFixture() {
    record({PRIVATE_SHOP_SHOW, PRIVATE_SHOP_LEFT, PRIVATE_SHOP_CLGGOLD_CHANGE, PRIVATE_SHOP_CWATCH,
            PRIVATE_SHOP_AVG_REFRE, TOWER_PRISHOP_RESET_TIME, PRIVATE_SHOP_MSHOPBTOVER_NTF, Battle_Save_BLog_Event,
            PRIVATE_SHOP_GD_UNIONINFO, kShopChallengerCountEvent, PRIVATE_SHOP_GDPLAER_GDTIME, PRIVATE_SHOP_SET_ENC,
            PRIVATE_SHOP_SET_FMT, BAG_ADD_GOODS});
    // The zone difference comes off because at() hands this value back to syncSevTime and the
    // records carry it as server time.
    base_ = TimeEventM->getTimes() - TimeEventM->timeZoneDifTime();
  }

  // The server time `d` seconds from the fixture's start.
  int64_t serverAt(int64_t d) const { return base_ + d; }
  // Moves the clock to `d` seconds from the start.
  void at(int64_t d) { TimeEventM->syncSevTime(base_ + d); }

  static nlohmann::json cell(int id, int onSale = 1, double discnt = 1, int activity = 0) {
    return {{"GoodsIf", {{"ID", id}, {"Num", 1}}}, {"Discnt", discnt}, {"SelOutSt", onSale}, {"ActvtyFlag", activity}};
  }
  // The soul branch spells its keys GoodIf and Discount where the grid shop has GoodsIf and
  // Discnt, so the two builders cannot replace each other.
  static nlohmann::json chipCell(int id, int onSale = 1) {
    return {{"GoodIf", {{"ID", id}, {"Num", 2}}}, {"Discount", 1}, {"SelOutSt", onSale}};
  }
  // An id of 0 means the monster team. startT is an absolute server time, so pass serverAt(n),
  // unlike the offset that shop() takes.
  static nlohmann::json guard(int64_t id, int64_t term, int64_t startT = 0, int64_t gdTime = 3600,
                              const std::string& name = "Wren", int64_t unionId = 0) {
    return {{"PublicIf",
             {{"GdPID", id},
              {"LastGdPID", 0},
              {"MShopIdx", term},
              {"GdStartT", startT},
              {"GdTime", gdTime},
              {"EncCoin", 100},
              {"EncGold", 2},
              {"HeroFmt", {{"HeroLst", {{{"HeroID", 11}, {"FmtIdx", 5}, {"Lvl", 40}, {"Color", 3}, {"Star", 2}}}},
                           {"Num", 1}}}}},
            {"BaseIf", {{"MID", 11}, {"Nickname", name}, {"Lvl", 40}, {"UnionNi", ""}, {"UnionID", unionId}}}};
  }
  // A shop record arriving `arrival` seconds from the start for `stay` seconds.
  nlohmann::json shop(int64_t arrival, int64_t stay, nlohmann::json gd, int64_t ownTerm = 0) const {
    // Cell 2 is sold out and cell 3 is activity goods; several tests rest on both. An ownTerm
    // equal to the guard's term makes a challenge to a player guard paid.
    return {{"ShopIf",
             {{"MShopData", {{"ItemInfo", {cell(1001), cell(1002, 0), cell(1003, 1, 1, 1)}}, {"Num", 3}, {"RefrNum", 0}}},
              {"HCShopData", {{"ItemInfo", {chipCell(2001), chipCell(2002)}}, {"Num", 2}, {"RefrNum", 0}}},
              {"FirstRefrT", serverAt(arrival)},
              {"StayTime", stay},
              {"TrgrType", 1},
              {"MShopIdx", ownTerm},
              {"GdFlag", 0},
              {"RVGNum", 0},
              {"RVGState", 0}}},
            {"GdPlayerIf", std::move(gd)}};
  }
  int count(std::string_view name) const {
    int n = 0;
    for (const auto& p : posted) n += p.name == name;
    return n;
  }
  // The last post of that event, its payload without the bus's own "name".
  std::optional<Posted> last(std::string_view name) const {
    for (auto it = posted.rbegin(); it != posted.rend(); ++it)
      if (it->name == name) {
        // The copy leaves the recorded post whole when "name" is erased.
        Posted p = *it;
        if (p.payload.is_object()) p.payload.erase("name");
        return p;
      }
    return std::nullopt;
  }

  // The table is declared before the scoped object built from it: members are made in this order
  // and destroyed in reverse, so the table outlives that object.
  props::InstanceProp instances_ = shopInstancesWithGuard();
  props::ScopedTableStandIn<props::InstanceProp> guardInstance_{instances_};
  int64_t base_ = 0;
};

}  // namespace orv::app::models_test
