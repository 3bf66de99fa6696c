// The selling and exchanging activity kinds on a fresh set of models: the
// discount factor, the discount sale's limits and VIP levels, the goods
// exchange's red dot, the stamina exchange's daily counts and the VIP bags.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "app/TimeEventM.h"
#include "support/ModelsFixture.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/vip/VipM.h"
#include "app/models/activity/ActivityShopKinds.h"
#include "app/props/vipbagprop.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;
constexpr int64_t kShopDay = 86400;

class ShopKinds : public ModelsFixture {
 protected:
  // The base time is read once with the zone offset taken off, so row windows and the stamps on
  // progress entries in one test are measured from the same second.
  ShopKinds() { now = TimeEventM->getTimes() - TimeEventM->timeZoneDifTime(); }
  void player(int gold, int vip) {
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 20}, {"Gold", gold}, {"VipLvl", vip}});
  }
  // Rows of `type` with these targets {P1, P2, P3, P5}; server indices from 3.
  std::vector<ActivityDataRow> rows(int type, std::vector<std::vector<double>> targets) const {
    std::vector<ActivityDataRow> out;
    int64_t i = 1;
    for (const auto& t : targets) {
      // The server index runs two ahead of the client index, so the first row is 3 to the server
      // and 1 to the getters that take a client index.
      Json j{{"ActID", 5}, {"Idx", i + 2}, {"ActType", type}, {"ActKind", 0}, {"StartTime", now - 3600},
             {"EndTime", now + kShopDay}};
      const char* keys[] = {"Target_P1", "Target_P2", "Target_P3", "Target_P5"};
      // A target list shorter than four leaves the remaining keys out of the row, which is how {0,
      // 0, 0} stands for a row with no Target_P5 at all. Four is the most it may hold, one per
      // key.
      for (size_t k = 0; k < t.size(); ++k) j[keys[k]] = t[k];
      ServerFieldReader r("test row");
      auto d = readActivityRow(r, j);
      EXPECT_TRUE(d) << r.faults();
      d->IdxDis = 2;
      d->PropIdx = i + 2;
      // The increment has to come last because PropIdx above reads the same i: the first row ends
      // with PropIdx 3 and Idx 1, and IdxDis 2 is the distance between them.
      d->Idx = i++;
      out.push_back(*d);
    }
    return out;
  }
  static std::vector<int> states(const ActivityObjBase& o, int64_t n) {
    std::vector<int> out;
    // Asks by client index, which starts at 1. In these tests 1 reads as bought or sold out, 3 as
    // buyable and 4 as not buyable yet.
    for (int64_t i = 1; i <= n; ++i) out.push_back(o.getCanReceiveTypeByIdx(i));
    return out;
  }
  int64_t now = 0;
};

TEST_F(ShopKinds, TheDiscountFactorIsTheFirstRowsOrOne) {
  EXPECT_EQ(ActivityObjDcnt(std::vector<ActivityDataRow>{}).getDcnt(), 1.0);
  ActivityObjDcnt d(rows(35, {{0, 0, 0, 0.8}, {0, 0, 0, 0.5}}));
  EXPECT_EQ(d.getDcnt(), 0.8);
  EXPECT_FALSE(d.checkCanReceived());
  EXPECT_FALSE(d.getNeedMarker());
  // A first row without a factor, or with 0, gives no discount rather than a free summon.
  EXPECT_EQ(ActivityObjDcnt(rows(35, {{0, 0, 0}})).getDcnt(), std::nullopt);
  EXPECT_EQ(ActivityObjDcnt(rows(35, {{0, 0, 0, 0}, {0, 0, 0, 0.5}})).getDcnt(), std::nullopt);
}

TEST_F(ShopKinds, OutlandishCountsFromTheServerSaturate) {
  player(1000, 3);
  ActivityObjDiscountSale s(rows(50, {{100, 0, 2, 5}, {100, 0, 9, 5}}));
  // 1e300 fits no 64-bit integer, so the count must clamp high instead of wrapping to a negative
  // number that would reopen the row. The entry with index -1e300 matches no row and must not
  // disturb the others.
  s.setReceivedData({{"IdxLst", Json::array({{{"Idx", 3}, {"Num", 1e300}}, {{"Idx", -1e300}, {"Num", 1}},
                                             {{"Idx", 4}, {"Num", "7"}}})}});
  EXPECT_FALSE(s.checkCanReceived());
  EXPECT_EQ(states(s, 2), (std::vector<int>{1, 3}));
  EXPECT_GT(s.getHasBuyItemNum(1), 1'000'000'000'000);
  EXPECT_EQ(s.getHasBuyItemNum(2), 0);  // a text is no count
  // A later progress row without the entry forgets the old count.
  s.setReceivedData({{"IdxLst", Json::array()}});
  // Called for its effect and not its result: the states below are read after the new progress has
  // been counted.
  s.checkCanReceived();
  EXPECT_EQ(s.getHasBuyItemNum(1), 0);
  EXPECT_EQ(states(s, 2), (std::vector<int>{3, 3}));

  ActivityObjExchangeVit v(rows(21, {{0}}));
  // Negative counts must read as 0 whether the stamp is absurd, as for type 1, or falls today, as
  // for type 2. A negative value let through would add to what the player may still exchange.
  v.setReceivedData({{"ActCond", {{"ExVitLst", Json::array({{{"Type", 1}, {"Num", -1e300}, {"LstExT", 1e300}},
                                                            {{"Type", 2}, {"Num", -4}, {"LstExT", now}}})}}}});
  EXPECT_EQ(v.getTodayExchangeNums(1), 0);
  EXPECT_EQ(v.getTodayExchangeNums(2), 0);
}

TEST_F(ShopKinds, ADiscountRowIsSoldOutAtItsLimitAndNeedsItsVipLevel) {
  player(1000, 3);
  // price, VIP needed, limit, discount
  ActivityObjDiscountSale s(rows(50, {{100, 0, 2, 5}, {100, 5, 9, 7}, {2000, 0, 9, 8}, {100, 3, 9, 9}}));
  // Server index 3 is row 1 with 2 of 2 bought, 6 is row 4 with 1 of 9, and 99 belongs to no row
  // and is ignored.
  s.setReceivedData({{"ActType", 50}, {"IdxLst", Json::array({{{"Idx", 3}, {"Num", 2}}, {{"Idx", 99}, {"Num", 9}}, {{"Idx", 6}, {"Num", 1}}})}});
  // False although row 4 can be bought: a discount sale does not light the red dot for a purchase
  // that is merely possible.
  EXPECT_FALSE(s.checkCanReceived());
  EXPECT_FALSE(s.getNeedMarker());
  // Sold out with diamonds to spare; VIP too low; too dear; buyable at exactly its level.
  EXPECT_EQ(states(s, 4), (std::vector<int>{1, 4, 4, 3}));
  EXPECT_EQ(s.getHasBuyItemNum(1), 2);
  EXPECT_EQ(s.getHasBuyItemNum(4), 1);
  EXPECT_EQ(s.getHasBuyItemNum(2), 0);
  EXPECT_EQ(s.getItemNum(), 4);
  EXPECT_EQ(s.getDisc(2), 7);
  EXPECT_EQ(s.getPrice(9), 0);
  EXPECT_EQ(s.getItemDataByIdx(9), nullptr);
  EXPECT_TRUE(s.getIsMeetNeedVipLvl(4));
  EXPECT_FALSE(s.getIsMeetNeedVipLvl(2));
  EXPECT_TRUE(s.getIsMeetNeedVipLvl(9));  // no row: 0 needed
}

TEST_F(ShopKinds, TheExchangeShowsADotUntilItsRowsAreUsedOrItsPanelOpened) {
  struct Case {
    const char* name;
    std::optional<Json> progress;
    bool clicked;
    bool dot;
  };
  auto made = [](int a, int b) {
    // The two rows allow 5 exchanges each, so a + b is weighed against 10: made(2, 1) leaves 7
    // open and made(5, 5) leaves none.
    return Json{{"ActType", 8}, {"IdxLst", Json::array({{{"Idx", 3}, {"Num", a}}, {{"Idx", 4}, {"Num", b}}})}};
  };
  const std::vector<Case> cases{
      {"no progress yet", std::nullopt, false, true},
      {"3 of 10 made", made(2, 1), false, true},
      {"10 of 10 made", made(5, 5), false, false},
      {"no progress, panel opened", std::nullopt, true, false},
      {"3 of 10, panel opened", made(2, 1), true, false},
  };
  for (const Case& c : cases) {
    ActivityObjExchange e(rows(8, {{20001, 2, 5}, {20002, 2, 5}}));
    if (c.progress) e.setReceivedData(*c.progress);
    e.checkCanReceived();
    if (c.clicked) {
      // The dot must go out with the click itself, before any recount, and the recount after it
      // must not light it again.
      e.setIsItemOnClick(true);
      EXPECT_FALSE(e.getNeedMarker()) << c.name;
    }
    EXPECT_EQ(e.checkCanReceived(), c.dot) << c.name;
    EXPECT_EQ(e.getNeedMarker(), c.dot) << c.name;
  }
  ActivityObjExchange e(rows(8, {{20001, 2, 5}}));
  // Two entries for one index add up, 2 + 1 = 3. The lookup takes the server index, unlike
  // getHasBuyItemNum above, which takes the client one.
  e.setReceivedData({{"IdxLst", Json::array({{{"Idx", 3}, {"Num", 2}}, {{"Idx", 3}, {"Num", 1}}, {{"Idx", 4}, {"Num", 7}}})}});
  EXPECT_EQ(e.getExchangeCount(3), 3);
  EXPECT_EQ(e.getExchangeCount(5), 0);
  e.setCurExchangeIdx(3);
  EXPECT_EQ(e.getCurExchangeIdx(), 3);
  EXPECT_FALSE(ActivityObjExchange(std::vector<ActivityDataRow>{}).checkCanReceived());  // no rows, no dot
}

TEST_F(ShopKinds, TheStaminaExchangeCountsTodayUpToItsDailyLimit) {
  ActivityObjExchangeVit v(rows(21, {{0}}));
  // One row is passed in and five items come out, so the item list does not follow the number of
  // rows.
  ASSERT_EQ(v.getItemNum(), 5);
  const ActVitExchangeItem* first = v.getItemDataByIdx(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->NeedVit, 6);
  EXPECT_EQ(first->DestGoodsID, 16001);
  EXPECT_EQ(first->Idx, 1);
  EXPECT_EQ(first->ActivityType, 21);
  EXPECT_EQ(v.getItemDataByIdx(5)->ExChgNumPerDay, 10);
  EXPECT_EQ(v.getItemDataByIdx(6), nullptr);
  EXPECT_EQ(v.getItemDataByIdx(0), nullptr);

  EXPECT_EQ(v.getTodayExchangeNums(2), 0);  // no progress
  // Exactly one day back always falls on the previous calendar day, whatever the hour at which the
  // test runs.
  const int64_t today = now, yesterday = now - kShopDay;
  v.setReceivedData({{"ActType", 21},
                     {"ActCond", {{"ExVitLst", Json::array({{{"Type", 2}, {"Num", 3}, {"LstExT", yesterday}},
                                                             {{"Type", 1}, {"Num", 7}, {"LstExT", today}},
                                                             {{"Type", 5}, {"Num", 7}, {"LstExT", today}},
                                                             {{"Type", 3}, {"Num", 4}}})}}}});
  EXPECT_EQ(v.getTodayExchangeNums(2), 0);  // yesterday's
  EXPECT_EQ(v.getTodayExchangeNums(1), 5);  // 7 today, limit 5
  EXPECT_EQ(v.getTodayExchangeNums(5), 7);  // under its limit of 10
  EXPECT_EQ(v.getTodayExchangeNums(3), 0);  // no time
  EXPECT_EQ(v.getTodayExchangeNums(4), 0);  // no entry
  EXPECT_FALSE(v.checkCanReceived());
  v.passToday();
  EXPECT_EQ(v.getTodayExchangeNums(1), 0);
  // The day change removes the list from the stored progress itself, so a later count cannot bring
  // the old exchanges back.
  EXPECT_FALSE(v.receivedData()->at("ActCond").contains("ExVitLst"));
}

TEST_F(ShopKinds, AVipBagAtThePlayersLevelIsBuyableUntilBought) {
  player(100000, 3);
  ActivityObjVipBag b(rows(45, {{0}}));
  // The vector counts from 0 while the getters count from 1, so bags[2] and
  // getCurItemNeedVipLvl(3) speak of the same bag.
  const auto& bags = b.getVipData();
  ASSERT_EQ(bags.size(), 15u);
  EXPECT_EQ(bags[2].Target_Param4, 3);
  EXPECT_EQ(b.getCurItemNeedVipLvl(3), 3);
  // Prices are compared with the prop table and not with literals, so a change of price there does
  // not break the test.
  EXPECT_EQ(b.getCurItemCurPrice(3), props::vipbagprop().getProp(3)->SaleGold);
  EXPECT_EQ(b.getCurItemCurPrice(16), 0);
  EXPECT_EQ(b.getCurItemOldPrice(3), props::vipbagprop().getProp(3)->FirstGold);
  EXPECT_EQ(b.getCurItemOldPrice(0), 0);
  EXPECT_EQ(b.getCurItemOldPrice(16), 0);
  EXPECT_FALSE(bags[2].EncIf["EncInfo"].empty());
  EXPECT_NE(bags[2].infoStr.find("3"), std::string::npos);
  EXPECT_TRUE(b.checkCanReceived());
  EXPECT_EQ(states(b, 5), (std::vector<int>{3, 3, 3, 4, 4}));
  // Purchases are read from vipM and not from the activity's own progress, so the object notices
  // them at its next check without a setReceivedData call.
  vipM->init(Json{{"VipBagLst", Json::array({1, 2, 3})}});
  EXPECT_FALSE(b.checkCanReceived());
  EXPECT_EQ(states(b, 4), (std::vector<int>{1, 1, 1, 4}));
  // The purchase reply's record form counts too.
  vipM->setVipBagLst(Json::array({{{"VipLvl", 3}}}));
  EXPECT_TRUE(b.checkCanReceived());
  EXPECT_EQ(states(b, 3), (std::vector<int>{3, 3, 1}));
  // Without the diamonds the bag waits.
  player(static_cast<int>(props::vipbagprop().getProp(1)->SaleGold) - 1, 3);
  EXPECT_FALSE(b.checkCanReceived());
  EXPECT_EQ(states(b, 3), (std::vector<int>{4, 4, 1}));
}

}  // namespace
}  // namespace orv::app::models_test
