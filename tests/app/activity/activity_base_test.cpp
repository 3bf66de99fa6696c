// The activity data object base on the server clock: its readers and their
// defaults, running, about to start and new at either side of each bound,
// the date texts in both languages and any device zone, the index mapping
// and the day change of the progress row.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "app/TimeEventM.h"
#include "app/common/LuaDefine.h"
#include "app/config/BuildConfig.h"
#include "app/models/ServerFields.h"
#include "app/models/activity/ActivityObjBase.h"
#include "native/DeviceZone.h"

namespace orv::app::activity_test {
namespace {

using Json = nlohmann::json;

// 2026-03-10 12:00 in UTC+8.
constexpr int64_t kNoon = 1773115200;

// Fixture with a server clock of its own, set to kNoon and installed as the global one. Rows
// written as kNoon plus or minus some seconds thus lie that far from now, whatever the machine's
// time is.
class ActivityBase : public ::testing::Test {
 protected:
  ActivityBase() {
    TimeEventM.install(&clock);
    clock.syncSevTime(kNoon);
  }
  // The clock is a member and dies right after this body, so it has to leave the global slot here.
  ~ActivityBase() override { TimeEventM.uninstall(&clock); }

  // Rows pass through the same reader as server data. A row it refuses fails the test with the
  // reader's faults and yields an empty row, so the test goes on without touching an empty
  // optional.
  static ActivityDataRow row(Json j) {
    ServerFieldReader r("test row");
    auto d = readActivityRow(r, j);
    EXPECT_TRUE(d.has_value()) << r.faults();
    return d.value_or(ActivityDataRow{});
  }
  // One row of an activity from `start` to `end`, seconds from now.
  static std::vector<ActivityDataRow> running(int64_t start, int64_t end, int kind = 0) {
    // Start and end are taken as given, so a case can also build a row that ends before it starts.
    return {row({{"ActID", 7}, {"Idx", 1}, {"ActKind", kind}, {"StartTime", kNoon + start}, {"EndTime", kNoon + end}})};
  }

  TimeEvent clock{8, DeviceZone{0, false}};
};

TEST_F(ActivityBase, WithoutRowsEveryReaderGivesItsDefault) {
  // An object without rows must be usable: texts come back empty, numbers 0, flags false, and
  // values that may be absent as nullopt.
  ActivityObjBase o({});
  EXPECT_EQ(o.firstDataObj(), nullptr);
  EXPECT_EQ(o.getTitle(), "");
  EXPECT_EQ(o.getActivityContent(), "");
  EXPECT_EQ(o.getDesc1(), "");
  EXPECT_EQ(o.getActivityContentImgPath(), std::nullopt);
  EXPECT_EQ(o.getActivityKind(), 0);
  EXPECT_EQ(o.getActivityID(), 0);
  EXPECT_EQ(o.getActivityType(), 0);
  EXPECT_EQ(o.getActivityFirstIdx(), 0);
  EXPECT_FALSE(o.getIsDailyFlag());
  EXPECT_EQ(o.getFirstEnc(), std::nullopt);
  EXPECT_EQ(o.getStartTimeSeconds(), std::nullopt);
  EXPECT_EQ(o.getActStartMonthDayStr(), "");
  EXPECT_FALSE(o.getIsActive());
  EXPECT_FALSE(o.getIsReadyActive());
  EXPECT_FALSE(o.getIsNew());
  // Index 1 matches no row here, and an unknown index counts as not yet reached.
  EXPECT_EQ(o.getCanReceiveTypeByIdx(1), kActRowNotYet);
  EXPECT_FALSE(o.getNeedMarker());
}

TEST_F(ActivityBase, ReadersOfTheFirstRow) {
  ActivityObjBase o({row({{"ActID", 42},
                          {"Idx", 1},
                          {"ActType", 22},
                          {"ActKind", 3},
                          {"DailyFlag", luaDefine::ACTIVITY_DAILY},
                          {"StartTime", kNoon},
                          {"EndTime", kNoon + 100},
                          {"ActTitle", "Harvest week"},
                          {"ActContent", "Log in each day."},
                          {"Desc1", "one"},
                          {"Desc2", "two"},
                          {"Target_P2", 2.5},
                          {"ActImgPath", "res/activity/harvest.png"},
                          {"EncIf", {{"EncInfo", Json::array({{{"ID", 2}, {"Param1", 50}, {"Param2", 0}}})}}}}),
                     row({{"ActID", 42}, {"Idx", 2}, {"StartTime", kNoon}, {"EndTime", kNoon + 100}, {"Target_P2", 7}})});
  EXPECT_EQ(o.getTitle(), "Harvest week");
  EXPECT_EQ(o.getActivityContent(), "Log in each day.");
  EXPECT_EQ(o.getDesc2(), "two");
  EXPECT_EQ(o.getActivityContentImgPath(), "res/activity/harvest.png");
  EXPECT_EQ(o.getActivityID(), 42);
  EXPECT_EQ(o.getActivityType(), 22);
  EXPECT_EQ(o.getActivityKind(), 3);
  EXPECT_TRUE(o.getIsDailyFlag());
  // The first argument is the row's index and the second the number of the target. Row 2 sets just
  // Target_P2, so (2, 1) is empty, as are row 3 and target 6, which do not exist.
  EXPECT_EQ(o.getCurItemTargetParam(1, 2), 2.5);
  EXPECT_EQ(o.getCurItemTargetParam(2, 2), 7.0);
  EXPECT_EQ(o.getCurItemTargetParam(2, 1), std::nullopt);
  EXPECT_EQ(o.getCurItemTargetParam(3, 2), std::nullopt);
  EXPECT_EQ(o.getCurItemTargetParam(1, 6), std::nullopt);
  // The row has no IconShow, so the first entry of its reward list is used.
  EXPECT_EQ(o.getFirstEnc(), (Json{{"ID", 2}, {"Param1", 50}, {"Param2", 0}}));
  EXPECT_EQ(o.getStartTimeSeconds(), kNoon);
  EXPECT_EQ(o.getActEndTimeSeconds(), kNoon + 100);
  // The base classifies nothing and never shows a red dot.
  for (int i : {0, 1, 2, 3}) EXPECT_EQ(o.getCanReceiveTypeByIdx(i), kActRowNotYet);
  EXPECT_FALSE(o.checkCanReceived());
  EXPECT_FALSE(o.getNeedMarker());
  EXPECT_FALSE(o.checkActivityHasAllReceived());
}

TEST_F(ActivityBase, TheIconEntryIsPreferredToTheFirstReward) {
  const Json enc{{"EncInfo", Json::array({{{"ID", 2}, {"Param1", 50}}})}};
  // Both sources are filled, with ID 2 in the rewards and ID 6 in IconShow, so the result tells
  // which one won. IconShow arrives as text in Lua table form and comes back as JSON.
  ActivityObjBase both({row({{"ActID", 1}, {"Idx", 1}, {"StartTime", 0}, {"EndTime", 1}, {"EncIf", enc},
                             {"IconShow", "{ID=6,Param1=1,Param2=30011}"}})});
  EXPECT_EQ(both.getFirstEnc(), (Json{{"ID", 6}, {"Param1", 1}, {"Param2", 30011}}));
  // Text that is no table counts as no icon entry, and the empty reward list offers nothing to
  // fall back on.
  ActivityObjBase neither({row({{"ActID", 1}, {"Idx", 1}, {"StartTime", 0}, {"EndTime", 1},
                                {"EncIf", {{"EncInfo", Json::array()}}}, {"IconShow", "os.exit()"}})});
  EXPECT_EQ(neither.getFirstEnc(), std::nullopt);
}

TEST_F(ActivityBase, RunningAboutToStartAndNewAtTheirBounds) {
  struct Case {
    const char* what;
    int64_t start, end;
    int kind;
    bool active, ready, isNew;
  };
  const int forever = luaDefine::KIND_FOREVER;
  // The start belongs to the running time and the end does not. About to start means less than
  // 86400 s ahead, with an end still to come; new means running and started less than 86400 s ago.
  // So 86399 counts and 86400 does not, on either side. The permanent kind is active whatever its
  // start and end, and can therefore be active and about to start at once.
  const Case cases[] = {
      {"now at the start", 0, 100, 0, true, false, true},
      {"now at the end", -100, 0, 0, false, false, false},
      {"a second before the end", -100, 1, 0, true, false, true},
      {"ended, permanent", -200, -100, forever, true, false, true},
      {"ended, another kind", -200, -100, 2, false, false, false},
      {"starts in 86399 s", 86399, 90000, 0, false, true, false},
      {"starts in 86400 s", 86400, 90000, 0, false, false, false},
      {"starts soon but ends before now (a broken row)", 10, -1, 0, false, false, false},
      {"started 86399 s ago", -86399, 100, 0, true, false, true},
      {"started 86400 s ago", -86400, 100, 0, true, false, false},
      {"permanent, not started: never new", 100, 200, forever, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ActivityObjBase o(running(c.start, c.end, c.kind));
    EXPECT_EQ(o.getIsActive(), c.active);
    EXPECT_EQ(o.getIsReadyActive(), c.ready);
    EXPECT_EQ(o.getIsNew(), c.isNew);
  }
}

TEST_F(ActivityBase, DateTextsInBothLanguages) {
  // 2016-09-15 23:30 in UTC+8; the end 2016-10-01 00:00.
  ActivityObjBase o({row({{"ActID", 1}, {"Idx", 1}, {"StartTime", 1473953400}, {"EndTime", 1475251200}})});
  // Neither form pads the month or day. The end is midnight in UTC+8, which is still 30 September
  // in UTC, so a reading in the wrong zone would show another date.
  for (const char* lang : {"cn", "en"}) {
    SCOPED_TRACE(lang);
    BuildConfig c;
    c.ORVANE_LANGUAGE = lang;
    // The language holds until the end of this pass, when the scoped configuration is destroyed.
    ScopedBuildConfig scoped(c);
    const bool en = std::string(lang) == "en";
    EXPECT_EQ(o.getActStartMonthDayStr(), en ? "2016/9/15" : "2016年9月15日");
    EXPECT_EQ(o.getActEndMonthDayStr(), en ? "2016/10/1" : "2016年10月1日");
  }
}

TEST_F(ActivityBase, AStartAtHalfPastElevenReadsAsItsDayInAnyDeviceZone) {
  BuildConfig c;
  c.ORVANE_LANGUAGE = "en";
  ScopedBuildConfig scoped(c);
  // Zones are in seconds east of UTC, 19800 being five and a half hours. At 13 hours east the
  // start already falls on 16 September at 04:30, so using the device's zone would change the day.
  for (int64_t zone : {-10 * 3600, 0, 8 * 3600, 13 * 3600, 19800}) {
    SCOPED_TRACE(zone);
    TimeEvent device{8, DeviceZone{zone, false}};
    TimeEventM.install(&device);
    ActivityObjBase o({row({{"ActID", 1}, {"Idx", 1}, {"StartTime", 1473953400}, {"EndTime", 1475251200}})});
    EXPECT_EQ(o.getActStartMonthDayStr(), "2016/9/15");
    EXPECT_EQ(o.getStartDataTime()->hour, 23);
    EXPECT_EQ(o.getStartDataTime()->minute, 30);
    // The device clock ends with this pass, so the fixture's clock is put back before that.
    TimeEventM.install(&clock);
  }
}

TEST_F(ActivityBase, ServerIndicesMapToClientIndices) {
  ActivityDataRow a = row({{"ActID", 1}, {"Idx", 3}, {"StartTime", 0}, {"EndTime", 1}});
  ActivityDataRow b = row({{"ActID", 1}, {"Idx", 5}, {"StartTime", 0}, {"EndTime", 1}});
  // The server index is the client index plus IdxDis: 1 + 2 = 3 and 2 + 3 = 5. The distance
  // differs by row because the server's numbers have a gap.
  a.Idx = 1, a.IdxDis = 2;
  b.Idx = 2, b.IdxDis = 3;
  ActivityObjBase o({a, b});
  EXPECT_EQ(o.getActivityFirstIdx(), 1);
  EXPECT_EQ(o.changeGetIdxToCIdx(3), 1);
  EXPECT_EQ(o.changeGetIdxToCIdx(5), 2);
  // 0 means no such row. 4 falls in the gap, and 1 is a client index that no row has as its server
  // index.
  EXPECT_EQ(o.changeGetIdxToCIdx(4), 0);
  EXPECT_EQ(o.changeGetIdxToCIdx(1), 0);
}

TEST_F(ActivityBase, TheDayChangeResetsTheRefreshAndCountsALoginDay) {
  struct Case {
    const char* what;
    Json progress;  // null: none held
    Json after;
  };
  // Two separate rules are covered. A refresh time goes to 0 if there is one and is not added if
  // there is none. The login days grow by one only when a last login is present and the count is a
  // number: 3 becomes 4, but 3 without LastLT and the text "3" stay as they are.
  const Case cases[] = {
      {"refresh, last login and days", {{"ActType", 22}, {"ActCond", {{"LstrefrT", 1773000000}, {"LastLT", 1773100000}, {"LJDays", 3}}}},
       {{"ActType", 22}, {"ActCond", {{"LstrefrT", 0}, {"LastLT", 1773100000}, {"LJDays", 4}}}}},
      {"days without a last login", {{"ActType", 22}, {"ActCond", {{"LstrefrT", 5}, {"LJDays", 3}}}},
       {{"ActType", 22}, {"ActCond", {{"LstrefrT", 0}, {"LJDays", 3}}}}},
      {"no refresh time", {{"ActType", 22}, {"ActCond", {{"LastLT", 9}, {"LJDays", 0}}}},
       {{"ActType", 22}, {"ActCond", {{"LastLT", 9}, {"LJDays", 1}}}}},
      {"days that are no number", {{"ActType", 22}, {"ActCond", {{"LastLT", 9}, {"LJDays", "3"}}}},
       {{"ActType", 22}, {"ActCond", {{"LastLT", 9}, {"LJDays", "3"}}}}},
      {"no counters", {{"ActType", 22}}, {{"ActType", 22}}},
      {"no progress row", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ActivityObjBase o(running(-10, 100));
    // For the null case nothing is set, so the object holds no progress row when the day changes.
    if (!c.progress.is_null()) o.setReceivedData(c.progress);
    o.passToday();
    if (c.after.is_null()) {
      // The day change must not create a progress row where none was held.
      EXPECT_FALSE(o.receivedData());
    } else {
      // The whole row is compared, so a counter added or lost along the way fails as well.
      EXPECT_EQ(o.receivedData(), std::optional<Json>(c.after));
    }
  }
}

TEST_F(ActivityBase, NewRowsKeepTheProgressRow) {
  ActivityObjBase o(running(-10, 100));
  o.setReceivedData({{"ActType", 2}, {"IdxLst", Json::array()}});
  // New rows replace the old ones, as the later end shows, while the player's progress, which is
  // set separately, stays.
  o.setData(running(-5, 200));
  EXPECT_EQ(o.getActEndTimeSeconds(), kNoon + 200);
  ASSERT_TRUE(o.receivedData());
  EXPECT_EQ((*o.receivedData())["ActType"], 2);
}

}  // namespace
}  // namespace orv::app::activity_test
