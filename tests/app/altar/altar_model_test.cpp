// The altar model on the virtual server clock: the free coin and diamond
// cooldowns and counts of a record read on either side of the server zone's
// midnight, the day change, the first summons, the checked record fields,
// the diamond ten-summon discount of a running activity and the ten price.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/NetworkM.h"
#include "app/TimeEventM.h"
#include "app/common/events/AltarEvents.h"
#include "app/common/LuaDefine.h"
#include "support/ModelsFixture.h"
#include "app/models/altar/AltarM.h"
#include "app/models/activity/ActivityM.h"
#include "support/LogCapture.h"
#include "support/ScriptedTcpPeer.h"

namespace orv::app::altar_test {
namespace {

using Json = nlohmann::json;

// Loads JSON records into the shared altarM model at a chosen server time and checks the
// cooldowns, counts and prices it then reports. The first fixture writes its times as offsets from
// one midnight and counts the day-change events. The second answers the activity request through a
// scripted peer, so a discount reaches the model as a server reply would. The clock is set before
// a record is loaded or passToday is called, because the results depend on the time at that
// moment.
class AltarModelTest : public models_test::ModelsFixture {
 protected:
  AltarModelTest() {
    // Midnight that starts 2026-03-15 on the server's own zone.
    midnight = TimeEventM->time(2026, 3, 15, 0, 0, 0);
    // Needed before a test triggers a day change, since passTodayPosts counts these events among
    // the recorded posts.
    record({ALTAR_PASSTODAY_UPDATE});
  }
  // Returns void because ASSERT_TRUE can only be used in a function without a return value.
  void at(int64_t serverSecs) { ASSERT_TRUE(TimeEventM->syncSevTime(serverSecs)); }
  // An altar record; times are seconds from midnight, nullopt for 0 (never).
  static Json altarIf(int64_t first, std::optional<int64_t> coinLast, int64_t used, std::optional<int64_t> dmdLast,
                      int64_t m) {
    // "Never" has to be a plain 0, not m + 0, which would mean a summon made exactly at midnight.
    // The last two values are fixed at 4 and 7 so that tests can tell that they came through
    // unchanged.
    return {{"FirstInTime", m + first},
            {"CoinFreeClNum", used},
            {"CoinLastFreeClT", coinLast ? m + *coinLast : 0},
            {"DmdLastFreeClT", dmdLast ? m + *dmdLast : 0},
            {"DmdByOneNum", 4},
            {"SoulNum", 7}};
  }
  // The count covers the whole test, as nothing here empties the list; a second day change
  // therefore gives 2, not 1.
  int passTodayPosts() const {
    int n = 0;
    for (const auto& p : posted) n += p.name == ALTAR_PASSTODAY_UPDATE;
    return n;
  }

  int64_t midnight = 0;
};

TEST_F(AltarModelTest, FreeSummonsOfARecordReadOnEitherSideOfTheServerMidnight) {
  constexpr int64_t kDay = 86400;
  // Times are offsets from midnight, the expected results are seconds left. In the first row the
  // record began at -10 and is read at 5, so 15 of the diamond's 1200 s have passed and 1185
  // remain. In the row with the diamond used at -3600 and read at 100, 3700 of 82800 s have
  // passed, leaving 79100.
  struct Case {
    const char* what;
    int64_t first;                    // FirstInTime, from midnight
    std::optional<int64_t> coinLast;  // CoinLastFreeClT, from midnight
    int64_t used;                     // CoinFreeClNum
    std::optional<int64_t> dmdLast;   // DmdLastFreeClT, from midnight
    int64_t now;                      // when the record comes and is read, from midnight
    // The cooldown and the count are separate conditions, and a coin summon is free only when the
    // first is 0 and the second is above 0. The row with five used today has no cooldown left and
    // is still not free.
    int64_t cnCD, cnLeft;
    bool cnFree;
    int64_t gdCD;
    bool gdFree;
  } cases[] = {
      {"never used: a coin summon free at once, the count kept", -10, std::nullopt, 2, std::nullopt, 5, 0, 3, true,
       1185, false},
      {"never used diamond: 1200 s from FirstInTime, across midnight", -300, std::nullopt, 0, std::nullopt, 899, 0, 5,
       true, 1, false},
      {"never used diamond: free on the 1200th second", -300, std::nullopt, 0, std::nullopt, 900, 0, 5, true, 0, true},
      {"diamond used yesterday evening: 82800 s from that time", -kDay, std::nullopt, 0, -3600, 100, 0, 5, true, 79100,
       false},
      {"diamond used a day ago: free, never negative", -3 * kDay, std::nullopt, 0, -kDay, 100, 0, 5, true, 0, true},
      {"coin used up yesterday: five back, 600 s from midnight", -kDay, -120, 5, -kDay, 60, 540, 5, false, 0, true},
      {"coin used a second before midnight, read at midnight", -kDay, -1, 3, -kDay, 0, 600, 5, false, 0, true},
      {"coin used yesterday, read the same evening: today's count", -kDay, -601, 4, -kDay, -1, 0, 1, true, 0, true},
      {"coin used up today: no free summon though the cooldown is 0", -kDay, 30, 5, -kDay, 1000, 0, 0, false, 0, true},
      {"coin cooldown one second short", -kDay, 30, 2, -kDay, 629, 1, 3, false, 0, true},
      {"coin cooldown over on its last second", -kDay, 30, 2, -kDay, 630, 0, 3, true, 0, true},
      {"more used than the day allows: none left, not below 0", -kDay, 30, 9, -kDay, 1000, 0, 0, false, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the previous row's record, so that no row can pass on values left over from the one
    // before it.
    altarM->clear();
    at(midnight + c.now);
    altarM->init(altarIf(c.first, c.coinLast, c.used, c.dmdLast, midnight));
    EXPECT_EQ(altarM->getCnFreeCD(), c.cnCD);
    EXPECT_EQ(altarM->getCnFreeCount(), c.cnLeft);
    EXPECT_EQ(altarM->boolCnFree(), c.cnFree);
    EXPECT_EQ(altarM->getGdFreeCD(), c.gdCD);
    EXPECT_EQ(altarM->boolGdFree(), c.gdFree);
    EXPECT_EQ(altarM->getCnMaxFreeNum(), 5);
    EXPECT_EQ(altarM->getDmdByOneNum(), 4);
    EXPECT_EQ(altarM->getSoulNum(), 7);
  }
}

TEST_F(AltarModelTest, TheDayChangeGivesTheCoinSummonsBackAndLeavesTheDiamondAlone) {
  at(midnight - 60);
  altarM->init(altarIf(-2 * 86400, -300, 5, -600, midnight));
  ASSERT_EQ(altarM->getCnFreeCount(), 0);
  // Used at -600 and read at -60, the diamond has 82800 - 540 = 82260 s left here. The clock then
  // moves on 120 s across midnight, which is the only change the later check allows.
  const int64_t diamondBefore = altarM->getGdFreeCD();
  at(midnight + 60);
  // The second pass shows that repeating the day change at the same time alters no value: the coin
  // cooldown is still counted from midnight, 600 - 60 = 540, and not from the call. Only the event
  // is posted again.
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    altarM->passToday();
    EXPECT_EQ(altarM->getCnFreeCD(), 540);  // free again from 00:10
    EXPECT_EQ(altarM->getCnFreeCount(), 5);
    EXPECT_EQ(altarM->data().coinLastFreeClT, midnight);
    EXPECT_EQ(altarM->getGdFreeCD(), diamondBefore - 120);
    EXPECT_EQ(altarM->getDmdByOneNum(), 4);
    EXPECT_EQ(altarM->getSoulNum(), 7);
    EXPECT_EQ(passTodayPosts(), run);
  }
}

TEST_F(AltarModelTest, APaidFirstCoinSummonCountsOnlyFromTheNextDay) {
  at(midnight - 3600);
  altarM->init(altarIf(-86400, std::nullopt, 0, std::nullopt, midnight));
  ASSERT_EQ(altarM->getCnFreeCD(), 0);
  // Marks the first coin summon as made without storing a time for it. The mark shows its effect
  // at the day change, where the cooldown starts from midnight: five seconds later, 600 - 5 = 595
  // remain.
  altarM->setCnFst();
  EXPECT_EQ(altarM->getCnFreeCD(), 0);  // the running cooldown stays
  EXPECT_TRUE(altarM->boolCnFree());
  at(midnight + 5);
  altarM->passToday();
  EXPECT_EQ(altarM->getCnFreeCD(), 595);
  // Never used at the day change: free at once from FirstInTime.
  altarM->init(altarIf(-86400, std::nullopt, 0, std::nullopt, midnight));
  // The fresh record replaces the earlier mark, so this day change takes the never-used path and
  // sets the last free time to FirstInTime, a day before midnight. The 600 s are long over by
  // then.
  altarM->passToday();
  EXPECT_EQ(altarM->getCnFreeCD(), 0);
  EXPECT_EQ(altarM->data().coinLastFreeClT, midnight - 86400);
}

TEST_F(AltarModelTest, AFreeSummonStoredByTheScreenRestartsItsCooldown) {
  at(midnight + 3600);
  altarM->init(altarIf(-86400, std::nullopt, 0, std::nullopt, midnight));
  // The mark alone leaves the cooldown at 0; it is the time stored next that starts the 600 s, and
  // the number stored after that which lowers the count from 5 to 4.
  altarM->setCnFst();
  altarM->setCoinLastFreeClT(midnight + 3600);
  altarM->setCnNum(1);
  EXPECT_EQ(altarM->getCnFreeCD(), 600);
  EXPECT_EQ(altarM->getCnNum(), 1);
  EXPECT_EQ(altarM->getCnFreeCount(), 4);
  altarM->setGdFst();
  altarM->setDmdLastFreeClT(midnight + 3600);
  EXPECT_EQ(altarM->getGdFreeCD(), 82800);
  EXPECT_FALSE(altarM->boolGdFree());
  altarM->setDmdByOneNum(9);
  altarM->setSoulNum(14);
  EXPECT_EQ(altarM->getDmdByOneNum(), 9);
  EXPECT_EQ(altarM->getSoulNum(), 14);
}

TEST_F(AltarModelTest, ClearLeavesNoFreeSummonUntilTheNextRecord) {
  at(midnight + 3600);
  altarM->init(altarIf(-86400, std::nullopt, 0, std::nullopt, midnight));
  altarM->setDmdTenCost(2550);
  altarM->clear();
  EXPECT_FALSE(altarM->hasRecord());
  // The used count is back at 0, yet nothing is free: without a record the model reports no free
  // summon of either kind.
  EXPECT_FALSE(altarM->boolCnFree());
  EXPECT_FALSE(altarM->boolGdFree());
  EXPECT_EQ(altarM->getCnNum(), 0);
  EXPECT_EQ(altarM->getDmdTenCost(), 3000);  // the table's price again
}

TEST_F(AltarModelTest, BrokenFieldsKeepWhatTheModelHeldWithOneLogLine) {
  at(midnight + 3600);
  altarM->init(altarIf(-86400, 30, 2, -600, midnight));
  // A copy, so it keeps the values from the good record whatever the later loads do to the model.
  const auto held = altarM->data();
  // Each row spoils one field of a record that otherwise equals the one already held. A null value
  // stands for leaving the key out altogether.
  struct Case {
    const char* what;
    const char* key;
    Json value;
  } cases[] = {
      {"a text count", "CoinFreeClNum", "3"},
      {"a negative count", "DmdByOneNum", -1},
      {"a fraction", "SoulNum", 1.5},
      {"a time past the clock's range", "DmdLastFreeClT", int64_t{1} << 50},
      {"a negative time", "CoinLastFreeClT", -5},
      {"an absent time", "FirstInTime", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json rec = altarIf(-86400, 30, 2, -600, midnight);
    if (c.value.is_null()) rec.erase(c.key);
    else rec[c.key] = c.value;
    // A new capture for each row, opened before the load, so a line logged for an earlier row
    // cannot satisfy the checks.
    orv::test::LogCapture log;
    altarM->init(rec);
    EXPECT_TRUE(log.contains("altar record")) << c.key;
    EXPECT_TRUE(log.contains(c.key));
    EXPECT_EQ(altarM->data().cnFreeNum, held.cnFreeNum);
    EXPECT_EQ(altarM->data().coinLastFreeClT, held.coinLastFreeClT);
    EXPECT_EQ(altarM->data().dmdLastFreeClT, held.dmdLastFreeClT);
    EXPECT_EQ(altarM->data().firstInTime, held.firstInTime);
    EXPECT_EQ(altarM->getDmdByOneNum(), 4);
    EXPECT_EQ(altarM->getSoulNum(), 7);
    // The coin was used at 30 and it is now 3600, so its 600 s are over. The diamond was used at
    // -600, which makes 4200 s gone.
    EXPECT_EQ(altarM->getCnFreeCD(), 0);
    EXPECT_EQ(altarM->getGdFreeCD(), 82800 - 4200);
  }
  // No record at all: nothing changes.
  orv::test::LogCapture log;
  // An array in place of an object is refused as a whole and logged; the count of 2 from the good
  // record stays.
  altarM->init(Json::array());
  EXPECT_TRUE(log.contains("altar record"));
  EXPECT_EQ(altarM->getCnNum(), 2);
}

TEST_F(AltarModelTest, TheTenPriceFollowsTheDiscountToTheDiamond) {
  EXPECT_EQ(altarM->getCoinDcnt(), 0.9);
  EXPECT_EQ(altarM->getDmdTenCost(), 3000);
  // The price is the factor times the table's 3000, as a whole number: 0.33 gives 990, and 0.0001
  // gives 0.3, which becomes 0. Every row starts from 3000 and not from the price stored by the
  // row before; otherwise 0.85 after 2700 would give 2295 instead of 2550.
  struct Case {
    double factor;
    int64_t price;
  } cases[] = {{0.9, 2700}, {0.85, 2550}, {0.8, 2400}, {0.7, 2100}, {0.33, 990}, {1.0, 3000}, {0.0001, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(altarM->dmdTenCostFor(c.factor), c.price) << c.factor;
    altarM->setDmdTenCost(altarM->dmdTenCostFor(c.factor));
    EXPECT_EQ(altarM->getDmdTenCost(), c.price);
  }
}

class AltarDiscount : public models_test::ModelsFixture {
 protected:
  AltarDiscount() {
    // Taken once, and all activity windows are offsets from it. The nearest edge is an hour away,
    // so the seconds spent waiting for replies cannot move a row across it.
    now = TimeEventM->getTimes() - TimeEventM->timeZoneDifTime();
    EXPECT_TRUE(connectTo(peer, [&] { pump(); }));
    ActivityM->init(Json::object());
  }
  void pump() { models_test::pumpWith(peer); }
  // Carries no Target_P5, so a row used as it stands is an activity without a factor.
  Json row(int64_t id, int64_t type, int64_t start, int64_t end) const {
    return {{"ActID", id},
            {"Idx", 1},
            {"ShowOrder", 1},
            {"ActKind", 0},
            {"ActDays", 7},
            {"ActType", type},
            {"DailyFlag", 1},
            {"StartTime", now + start},
            {"EndTime", now + end},
            {"ActTitle", "A"},
            {"EncIf", {{"EncInfo", Json::array()}}}};
  }
  // The answer is scripted before the request goes out, with a higher version number each time.
  // The marker count is read before polling, so the wait ends only on an update that arrives
  // during it, or fails after 5 s.
  void table(const Json& rows) {
    peer.answer("msgid_P_GET_ACT_PROP_REQ", "msgid_P_GET_ACT_PROP_ACK",
                Json{{"ErrCode", 0}, {"SerVerNum", ++version}, {"ActLst", rows}}.dump());
    ASSERT_TRUE(ActivityM->doGetActPropFromSer(ActivityModel::kFetchFromMenu));
    const int before = ActivityM->markerUpdates();
    ASSERT_TRUE(orv::test::pollUntil([&] { return ActivityM->markerUpdates() > before; }, [&] { pump(); }, 5.0));
  }

  orv::test::ScriptedTcpPeer peer;
  int64_t now = 0;
  int version = 0;
};

TEST_F(AltarDiscount, TheRunningActivitysFactorElseThePlainTenth) {
  // Before the activity table has come.
  EXPECT_EQ(altarM->getDmdDcnt().factor, 0.9);
  EXPECT_FALSE(altarM->getDmdDcnt().active);
  // A factor is used only while its activity runs and only if it is present and not above 1. In
  // the other rows the result falls back to 0.9 and is reported as not active, even when the
  // activity itself is running.
  struct Case {
    const char* what;
    Json factor;
    int64_t start, end;
    double want;
    bool active;
  } cases[] = {
      {"running at 0.8", 0.8, -3600, 86400, 0.8, true},
      {"running at 0.85", 0.85, -3600, 86400, 0.85, true},
      {"not started yet", 0.8, 3600, 86400, 0.9, false},
      {"ended", 0.8, -86400, -3600, 0.9, false},
      {"running with no factor", nullptr, -3600, 86400, 0.9, false},
      {"running with a factor above 1", 1.5, -3600, 86400, 0.9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json ten = row(1, luaDefine::ACT_DmdTenCNum_Dcnt, c.start, c.end);
    if (!c.factor.is_null()) ten["Target_P5"] = c.factor;
    table(Json::array({ten}));
    // Exact comparison works although the factor has travelled as JSON text, because the library
    // writes doubles so that they read back unchanged.
    EXPECT_EQ(altarM->getDmdDcnt().factor, c.want);
    EXPECT_EQ(altarM->getDmdDcnt().active, c.active);
  }
}

}  // namespace
}  // namespace orv::app::altar_test
