// The money-tree activity's object: today's shakes and the free flag, the
// strip's red dot, the four boxes and their bar, and the day change that
// brings the free shakes and the red dot back.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/common/events/MoneyTreeEvents.h"
#include "support/ModelsFixture.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/activity/ActivityMoneyTree.h"
#include "app/props/vipnumprop.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;
constexpr int64_t kTreeDay = 86400;

class MoneyTreeKind : public ModelsFixture {
 protected:
  MoneyTreeKind() {
    now = TimeEventM->getTimes() - TimeEventM->timeZoneDifTime();
    ObjNotificationM->addEventListener(MTREE_MARKER, [this](EventData*) { ++markerPosts; }, "mtree_probe");
  }
  ~MoneyTreeKind() override { ObjNotificationM->removeEventListener(MTREE_MARKER, "mtree_probe"); }
  std::vector<ActivityDataRow> rows() const {
    ServerFieldReader r("tree row");
    auto d = readActivityRow(r, {{"ActID", 12}, {"Idx", 3}, {"ActType", 61}, {"StartTime", now - kTreeDay},
                                 {"EndTime", now + 5 * kTreeDay}});
    EXPECT_TRUE(d) << r.faults();
    d->PropIdx = 3;
    d->IdxDis = 2;
    d->Idx = 1;
    return {*d};
  }
  static Json progress(Json cond) { return {{"ActType", 61}, {"ActCond", std::move(cond)}}; }
  int64_t now = 0;
  int markerPosts = 0;
};

TEST_F(MoneyTreeKind, TodaysShakesDecideTheFreeFlagAndTheStripsRedDot) {
  struct Case {
    const char* name;
    int64_t lastAgo;  // seconds before now of the last shake
    int64_t today;    // the record's shakes on that day
    int64_t kept;     // the shakes of today the object shows
    bool free;
  };
  const Case cases[] = {
      {"last shake yesterday", kTreeDay, 5, 0, true},
      {"four today", 60, 4, 4, true},
      {"five today", 60, 5, 5, false},
      {"nine today", 60, 9, 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ActivityM->setMTreeMarker(true);
    markerPosts = 0;
    ActivityObjMoneytree tree(rows());
    EXPECT_TRUE(tree.getIsFree());  // created free
    tree.setReceivedData(progress({{"LstOpenT", now - c.lastAgo}, {"CurOpenNum", c.today}, {"AllOpenNum", 120},
                                   {"IdxLst", {1, 0, 0, 0}}, {"BoxIDLst", {21841, 21842, 21843, 21844}}}));
    EXPECT_FALSE(tree.checkCanReceived());  // never an activity red dot
    EXPECT_FALSE(tree.getNeedMarker());
    EXPECT_EQ(tree.getCurOpenNum(), c.kept);
    EXPECT_EQ(tree.getAllOpenNum(), 120);
    EXPECT_EQ(tree.getIsFree(), c.free);
    EXPECT_EQ(ActivityM->mTreeMarker(), c.free);
    EXPECT_EQ(markerPosts, c.free ? 0 : 1);
  }
}

TEST_F(MoneyTreeKind, TheShakeSettersWriteTheProgressRowAndUseUpTheFreeShakes) {
  ActivityObjMoneytree tree(rows());
  EXPECT_EQ(tree.getPropIdx(), 3);
  EXPECT_EQ(tree.getRockGold(), 30);
  tree.setCurOpenNum(3);  // no progress row yet: only the object counts
  EXPECT_TRUE(tree.getIsFree());
  tree.setReceivedData(progress({{"CurOpenNum", 3}}));
  tree.setCurOpenNum(4);
  tree.setAllOpenNum(51);
  tree.setLstOpenT(now);
  EXPECT_TRUE(tree.getIsFree());
  EXPECT_EQ(markerPosts, 0);
  tree.setCurOpenNum(5);
  EXPECT_FALSE(tree.getIsFree());
  EXPECT_FALSE(ActivityM->mTreeMarker());
  EXPECT_EQ(markerPosts, 1);
  const Json& cond = tree.receivedData()->at("ActCond");
  EXPECT_EQ(cond.at("CurOpenNum"), 5);
  EXPECT_EQ(cond.at("AllOpenNum"), 51);
  EXPECT_EQ(cond.at("LstOpenT"), now);
  EXPECT_EQ(tree.getBoxState(1), ActivityObjMoneytree::kBoxOpenable);
  tree.setIdxLst(Json::array({1, 0, 0, 0, 1, 1}));  // beyond the fourth is dropped
  EXPECT_EQ(tree.getBoxState(1), ActivityObjMoneytree::kBoxOpened);
  EXPECT_EQ(tree.receivedData()->at("ActCond").at("IdxLst"), Json::array({1, 0, 0, 0}));
}

TEST_F(MoneyTreeKind, ADayChangeBringsTheFreeShakesAndTheRedDotBack) {
  ActivityObjMoneytree tree(rows());
  int redraws = 0;
  tree.setPassTodayCallback([&] { ++redraws; });
  tree.setReceivedData(progress({{"LstOpenT", now - 60}, {"CurOpenNum", 7}, {"AllOpenNum", 40}}));
  tree.checkCanReceived();
  ASSERT_FALSE(tree.getIsFree());
  ASSERT_FALSE(ActivityM->mTreeMarker());
  markerPosts = 0;
  tree.passToday();
  EXPECT_EQ(tree.getCurOpenNum(), 0);
  EXPECT_TRUE(tree.getIsFree());  // today's shakes are below the free ones again
  EXPECT_TRUE(ActivityM->mTreeMarker());
  EXPECT_EQ(markerPosts, 1);
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(tree.receivedData()->at("ActCond").at("CurOpenNum"), 0);
  EXPECT_EQ(tree.receivedData()->at("ActCond").at("LstOpenT"), 0);
  EXPECT_EQ(tree.getAllOpenNum(), 40);  // the whole activity's count stays
  // The zeroed record is no shake of today: a later check keeps the tree free.
  tree.checkCanReceived();
  EXPECT_TRUE(tree.getIsFree());
  // A removed callback is not called.
  tree.setPassTodayCallback(nullptr);
  tree.passToday();
  EXPECT_EQ(redraws, 1);
}

TEST_F(MoneyTreeKind, BoxesOpenAtTheirTotalsAndTheBarFillsAQuarterEach) {
  ActivityObjMoneytree tree(rows());
  EXPECT_EQ(tree.getBoxOpenNum(0), 0);
  EXPECT_EQ(tree.getBoxOpenNum(5), 0);
  EXPECT_EQ(tree.getBoxOpenNum(2), 150);
  struct Case {
    int64_t total;
    double fill;
    int box2;
  };
  const Case cases[] = {{0, 0, 1}, {50, 0.25, 1}, {100, 0.375, 1}, {149, 0.25 + 99.0 / 100 / 4, 1},
                        {150, 0.5, 2}, {600, 1, 2}, {700, 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    tree.setReceivedData(progress({{"AllOpenNum", c.total}, {"IdxLst", {0, 0, 0, 0}}}));
    tree.checkCanReceived();
    EXPECT_DOUBLE_EQ(tree.getBoxOpenprogress(), c.fill);
    EXPECT_EQ(tree.getBoxState(2), c.box2);
  }
  tree.setReceivedData(progress({{"AllOpenNum", 150}, {"IdxLst", {1, 1, 0, 0}}}));
  tree.checkCanReceived();
  EXPECT_EQ(tree.getBoxState(2), ActivityObjMoneytree::kBoxOpened);
  EXPECT_EQ(tree.getBoxState(3), ActivityObjMoneytree::kBoxClosed);
  // A box the flag list does not name stays closed, whatever the total.
  tree.setReceivedData(progress({{"AllOpenNum", 600}, {"IdxLst", {0, 0}}}));
  tree.checkCanReceived();
  EXPECT_EQ(tree.getBoxState(2), ActivityObjMoneytree::kBoxOpenable);
  EXPECT_EQ(tree.getBoxState(3), ActivityObjMoneytree::kBoxClosed);
}

TEST_F(MoneyTreeKind, ABoxShowsItsFixedContentsAsRewardRecords) {
  ActivityObjMoneytree tree(rows());
  const Json box1 = tree.getBoxReward(1);
  ASSERT_EQ(box1.size(), 3u);
  EXPECT_EQ(box1[0], (Json{{"ID", 1}, {"Param1", 20000}, {"Param2", 0}, {"Param3", 0}, {"CurValue", 0}}));
  EXPECT_EQ(box1[1], (Json{{"ID", 4}, {"Param1", 3}, {"Param2", 12001}, {"Param3", 0}, {"CurValue", 0}}));
  EXPECT_TRUE(tree.getBoxReward(0).empty());
  EXPECT_TRUE(tree.getBoxReward(5).empty());
  // The record's box ids win; one the table lacks shows nothing, an unreadable one keeps the table's.
  tree.setReceivedData(progress({{"BoxIDLst", Json::array({21844, 20999, "x"})}}));
  tree.checkCanReceived();
  EXPECT_EQ(tree.getBoxReward(1).size(), 4u);
  EXPECT_TRUE(tree.getBoxReward(2).empty());
  EXPECT_EQ(tree.getBoxIDLst()[2], 21843);
}

TEST_F(MoneyTreeKind, TheDaysShakesFollowTheVipLevel) {
  for (int vip : {0, 7, 15, 99}) {
    SCOPED_TRACE(vip);
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 20}, {"VipLvl", vip}});
    ActivityObjMoneytree tree(rows());
    const int lvl = std::min(vip, 15);
    EXPECT_EQ(tree.getMaxOpenNum(), props::vipnumprop().getProp(32, lvl)->Num);
    EXPECT_GE(tree.getMaxOpenNum(), 5);  // never fewer than the free shakes
  }
}

TEST_F(MoneyTreeKind, UnreadableCountsLeaveTheTreeAsItWas) {
  ActivityObjMoneytree tree(rows());
  tree.setReceivedData(progress({{"LstOpenT", now - 60}, {"CurOpenNum", 2}, {"AllOpenNum", 60}, {"IdxLst", {1, 0, 0, 0}}}));
  tree.checkCanReceived();
  tree.setReceivedData(progress({{"LstOpenT", now - 60}, {"CurOpenNum", 1e300}, {"AllOpenNum", -3}, {"IdxLst", "open"}}));
  tree.checkCanReceived();
  EXPECT_EQ(tree.getCurOpenNum(), 2);
  EXPECT_EQ(tree.getAllOpenNum(), 60);
  EXPECT_EQ(tree.getBoxState(1), ActivityObjMoneytree::kBoxOpened);
  tree.setReceivedData(Json::array());  // no record at all
  EXPECT_FALSE(tree.checkCanReceived());
  EXPECT_EQ(tree.getCurOpenNum(), 2);
}

}  // namespace
}  // namespace orv::app::models_test
