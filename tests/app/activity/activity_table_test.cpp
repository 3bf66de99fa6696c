// The activity manager against a loopback game server: the table fetch with
// its spinner rule and the device cache, the rebuild into groups, data
// objects and the shown list, and the login progress.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameDataM.h"
#include "app/TimeEventM.h"
#include "app/common/LuaDefine.h"
#include "support/ModelsFixture.h"
#include "app/models/LoopbackGameSession.h"
#include "app/models/Player.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/activity/IconShow.h"
#include "support/LogCapture.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;
using ::orv::test::LoopbackGameSession;

// Both are in seconds, the unit of the table's StartTime and EndTime stamps.
constexpr int64_t kHour = 3600, kDay = 86400;

// Fixture for the table tests: a logged-in player, a loopback session that answers the fetches,
// and helpers that build rows and push tables through the real request and reply path. Tests call
// ActivityM->init before their first fetch, and those that loop over cases call it again for each
// one.
class ActivityTable : public ModelsFixture {
 protected:
  ActivityTable() {
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 20}, {"CTime", created()}});
    now = TimeEventM->getTimes() - TimeEventM->timeZoneDifTime();  // the clock's now as a table stamp
    // The hook records the id passed with each spinner, so a test can check both that a spinner
    // appeared and which request it belonged to. An empty list means the fetch went out silently.
    session.net.hooks().showSpinner = [this](int id) { spinners.push_back(id); };
  }
  // The player was created at 15:20 server time (UTC-4), four hours and forty minutes ago.
  static int64_t created() { return 1767225600 - kDay + 19 * kHour + 20 * 60; }

  // A server activity row of `type` running from `start` to `end` (seconds from now).
  Json row(int64_t id, int64_t type, int64_t idx, int64_t start, int64_t end, int kind = 0, int64_t showOrder = 1) const {
    // Times are offsets from now, so row(1, 2, 1, -kHour, kDay) started an hour ago and ends in a
    // day whatever the clock says. ActDays is fixed at 7, which the creation-day test relies on
    // for its end time.
    return {{"ActID", id},        {"Idx", idx},           {"ShowOrder", showOrder}, {"ActKind", kind},
            {"ActDays", 7},       {"ActType", type},      {"DailyFlag", 1},        {"StartTime", now + start},
            {"EndTime", now + end}, {"ActTitle", "Activity " + std::to_string(id)}, {"EncIf", {{"EncInfo", Json::array()}}}};
  }
  // Sends a fetch and answers it with `reply` (ErrCode 0 added).
  Json fetch(const std::string& type, Json reply, bool* done = nullptr) {
    // The callback holds a copy of the pointer, so a caller that passes none gets a callback that
    // does nothing. A flag that is passed must live until the reply has been handled.
    EXPECT_TRUE(ActivityM->doGetActPropFromSer(type, [done] {
      if (done) *done = true;
    }));
    // The request is taken off the session before the reply is sent, and is returned so that tests
    // can check the CliVerNum the client named.
    Json req = session.request(MsgID::msgid_P_GET_ACT_PROP_REQ);
    // An ErrCode given by the caller is kept; the refused-fetch test passes 4 this way.
    if (!reply.contains("ErrCode")) reply["ErrCode"] = 0;
    session.reply(MsgID::msgid_P_GET_ACT_PROP_ACK, reply);
    return req;
  }
  // A rebuild from these rows under a new version.
  void table(Json rows) { fetch("fromMenu", {{"SerVerNum", ++version}, {"ActLst", std::move(rows)}}); }
  // The version rises with every call, also across the cases of a loop, so a table cached by an
  // earlier call does not match it. With an equal version the cached table would stay in use.
  std::optional<Json> stored() const {
    return GameDataM->peekDataByKey(GAMEDATA_SLOT_PLAYER, Player->getID(), ActivityModel::kCacheKey);
  }
  // Reads the list through its public index, which runs from 1 to the total, and gives the
  // activity types in shown order.
  std::vector<int64_t> shown() const {
    std::vector<int64_t> out;
    for (int i = 1; i <= ActivityM->getActTotalNum(); ++i) out.push_back(ActivityM->getActivityTypeByIdx(i));
    return out;
  }

  LoopbackGameSession session;
  int64_t now = 0;
  int version = 0;
  std::vector<int> spinners;
};

TEST_F(ActivityTable, TheFirstFetchStoresTheTableAndAppliesTheLoginProgress) {
  // Login progress with three entries: type 2 will have an activity in the first table, type 23
  // will get one only in a later table, and the last has no ActType at all.
  const Json actIf{{"ActInfo",
                    {{"PlayerID", 9001},
                     {"Num", 2},
                     {"ActLst", Json::array({{{"ActType", 2}, {"IdxLst", Json::array({{{"Idx", 1}, {"Num", 1}}})}},
                                             {{"ActType", 23}, {"ActCond", {{"RcGold", 300}}}},
                                             {{"IdxLst", Json::array()}}})}}},
                   {"CBuyLFPNum", 12},
                   {"CRecPNum", 120},
                   {"ActStartT", now - kDay},
                   {"LottoLst", Json::array({{{"Name", "a"}}, {{"Name", "b"}}, 3})},
                   {"MTreeLst", Json::array({{{"Name", "c"}}})}};
  ActivityM->init(actIf);
  EXPECT_FALSE(ActivityM->isInitedPropFromSer());
  bool done = false;
  // Three rows make two activities: the two rows of type 2 share one object, and type 4 has its
  // own. That is why the total below is 2.
  const Json rows = Json::array({row(11, 2, 1, -kHour, kDay), row(11, 2, 2, -kHour, kDay), row(12, 4, 1, -kHour, kDay)});
  const int markers = ActivityM->markerUpdates();
  Json req = fetch("init", {{"SerVerNum", 7}, {"ActLst", rows}}, &done);
  // Nothing is cached yet, so the client names version 0.
  EXPECT_EQ(req, (Json{{"CliVerNum", 0}}));
  EXPECT_TRUE(spinners.empty());  // the first fetch goes out silently
  EXPECT_TRUE(done);
  EXPECT_TRUE(ActivityM->isInitedPropFromSer());
  EXPECT_FALSE(ActivityM->getActPropType());
  EXPECT_GT(ActivityM->markerUpdates(), markers);
  EXPECT_EQ(stored(), (Json{{"CliVerNum", 7}, {"activityprop", rows}}));

  ASSERT_EQ(ActivityM->getActTotalNum(), 2);
  // The pointer is kept to compare identity later: a rebuild must reuse the object of a type that
  // is still in the table, or the progress it received would be lost.
  ActivityObjBase* lvl = ActivityM->getDataObjByActivityType(2);
  ASSERT_NE(lvl, nullptr);
  EXPECT_EQ(lvl->getData().size(), 2u);
  ASSERT_TRUE(lvl->receivedData());
  EXPECT_EQ((*lvl->receivedData())["IdxLst"][0]["Num"], 1);
  // Type 23 has no activity yet: its progress waits for it.
  EXPECT_EQ(ActivityM->pendingProgress().count(23), 1u);
  EXPECT_EQ(ActivityM->getCBuyLFPNum(), 12);
  ASSERT_TRUE(ActivityM->groupBuyRec());
  EXPECT_EQ(ActivityM->groupBuyRec()->RecPNum, 120);
  EXPECT_EQ(ActivityM->lottoLst().size(), 2u);  // the entry that is no record is left out
  EXPECT_EQ(ActivityM->mTreeLst().size(), 1u);
  EXPECT_TRUE(ActivityM->mTreeMarker());

  // The next fetch names the cached version; an equal version brings no rows
  // and the objects, their progress and the stored cache stay.
  const Json before = *stored();
  // The stored version 7 equals the server's 7, so the reply carries no ActLst and the client goes
  // on with what it has.
  req = fetch("fromMenu", {{"SerVerNum", 7}});
  EXPECT_EQ(req, (Json{{"CliVerNum", 7}}));
  EXPECT_TRUE(spinners.empty());  // a cache with rows: no spinner either
  EXPECT_EQ(ActivityM->getDataObjByActivityType(2), lvl);
  ASSERT_TRUE(lvl->receivedData());
  EXPECT_EQ(stored(), before);

  // A later table with the recharge total: the kept progress is handed over.
  Json more = rows;
  more.push_back(row(13, 23, 1, -kHour, kDay));
  fetch("fromMenu", {{"SerVerNum", 8}, {"ActLst", more}});
  ASSERT_NE(ActivityM->getDataObjByActivityType(23), nullptr);
  ASSERT_TRUE(ActivityM->getDataObjByActivityType(23)->receivedData());
  EXPECT_EQ((*ActivityM->getDataObjByActivityType(23)->receivedData())["ActCond"]["RcGold"], 300);
  // Empty also means that the login entry without an ActType was not kept as pending.
  EXPECT_TRUE(ActivityM->pendingProgress().empty());
  // Version 8 did rebuild the table, yet type 2 still has the same object as after version 7.
  EXPECT_EQ(ActivityM->getDataObjByActivityType(2), lvl);
}

TEST_F(ActivityTable, TheSpinnerShowsForALaterFetchWithoutCachedRows) {
  ActivityM->init(Json::object());
  // This reply has a version but no ActLst, so there is nothing to build and the cache gets the
  // version alone.
  fetch("fromMenu", {{"SerVerNum", 3}});
  EXPECT_EQ(spinners, (std::vector<int>{MsgID::msgid_P_GET_ACT_PROP_REQ}));
  // A new version without rows stores a cache without rows: the spinner again.
  EXPECT_EQ(stored(), (Json{{"CliVerNum", 3}}));
  EXPECT_EQ(ActivityM->getActTotalNum(), 0);
  EXPECT_TRUE(ActivityM->isInitedPropFromSer());
  // The client now has version 3 cached, but the spinner rule looks at cached rows, not at the
  // version, so a second spinner appears.
  fetch("fromMenu", {{"SerVerNum", 3}});
  EXPECT_EQ(spinners.size(), 2u);
}

TEST_F(ActivityTable, ARefusedFetchChangesNothing) {
  ActivityM->init(Json::object());
  bool done = false;
  // The reply carries a new version and a valid row on purpose: the error code alone must keep
  // them out of the list and the cache, and the completion callback must not run.
  fetch("init", {{"ErrCode", 4}, {"SerVerNum", 9}, {"ActLst", Json::array({row(1, 2, 1, -kHour, kDay)})}}, &done);
  EXPECT_FALSE(done);
  EXPECT_FALSE(ActivityM->isInitedPropFromSer());
  EXPECT_EQ(ActivityM->getActTotalNum(), 0);
  EXPECT_FALSE(stored());
}

TEST_F(ActivityTable, AStoredCacheThatIsNoTableCountsAsNone) {
  // In order: an array instead of a record, a version given as text, a row that is a number, rows
  // given as text, and a missing version. One bad row is enough to reject the whole cache.
  const Json broken[] = {Json::array({1, 2}), Json{{"CliVerNum", "7"}, {"activityprop", Json::array()}},
                         Json{{"CliVerNum", 7}, {"activityprop", Json::array({row(1, 2, 1, 0, 1), 5})}},
                         Json{{"CliVerNum", 7}, {"activityprop", "rows"}}, Json{{"activityprop", Json::array()}}};
  for (const Json& b : broken) {
    SCOPED_TRACE(b.dump());
    ActivityM->init(Json::object());
    // The save goes to the slot selected here, which has to be the player's, since the fetch looks
    // for the cache there.
    ASSERT_TRUE(GameDataM->setState(GAMEDATA_SLOT_PLAYER, Player->getID()));
    ASSERT_TRUE(GameDataM->save(ActivityModel::kCacheKey, b));
    orv::test::LogCapture log;
    // The server's version 7 equals the one in some of the broken caches. Because the client named
    // 0, the rows are still applied rather than taken as unchanged.
    const Json req = fetch("init", {{"SerVerNum", 7}, {"ActLst", Json::array({row(1, 2, 1, -kHour, kDay)})}});
    EXPECT_EQ(req, (Json{{"CliVerNum", 0}}));
    EXPECT_TRUE(log.contains("stored activity table is unreadable"));
    // The whole table came and replaced it.
    EXPECT_EQ(ActivityM->getActTotalNum(), 1);
    EXPECT_EQ((*stored())["CliVerNum"], 7);
  }
}

TEST_F(ActivityTable, RowsOfAGroupAreNumberedInTheOrderOfTheServersIndices) {
  ActivityM->init(Json::object());
  Json second = row(21, 2, 3, -kHour, kDay);
  second["ActTitle"] = "Second";
  // The rows arrive with server index 5 before 3, so the order checked below comes from sorting
  // and not from arrival.
  table(Json::array({row(22, 2, 5, -kHour, kDay), second}));
  ActivityObjBase* o = ActivityM->getDataObjByActivityType(2);
  ASSERT_NE(o, nullptr);
  ASSERT_EQ(o->getData().size(), 2u);
  const auto& d = o->getData();
  // Server index 3 becomes position 1 and 5 becomes position 2. Idx is that position, IdxDis is
  // one more, and PropIdx keeps the server's index.
  EXPECT_EQ(std::vector<int64_t>({d[0].Idx, d[0].IdxDis, d[0].PropIdx, d[1].Idx, d[1].IdxDis, d[1].PropIdx}),
            std::vector<int64_t>({1, 2, 3, 2, 3, 5}));
  // Two activities of one start and kind are one group; the first row's gives the id and title.
  EXPECT_EQ(o->getActivityID(), 21);
  EXPECT_EQ(o->getTitle(), "Second");
  // The lookup goes from the server's index to the position: 5 belongs to the second row, so it
  // gives 2.
  EXPECT_EQ(o->changeGetIdxToCIdx(5), 2);
}

// Every case uses type 3 alone, so the candidates compete for one object and the total is 1 or 0.
// Running comes before not running, ordinary before permanent, then the earlier end, then the
// lower id.
TEST_F(ActivityTable, EachTypesGroupIsChosenByRunningKindAndEnd) {
  const int forever = luaDefine::KIND_FOREVER, openServer = luaDefine::KIND_OPENSERVER;
  struct Case {
    const char* what;
    Json rows;
    std::optional<int64_t> chosen;  // the chosen activity's id; nothing: no object
    bool listed;
  };
  // The ids are set against the expected rule where it matters. In the last case row 2 wins with
  // the higher id because it ends after one day instead of two; in the case before it both end
  // together, so 4 beats 9.
  const Case cases[] = {
      {"ordinary against permanent, both running",
       Json::array({row(2, 3, 1, -kHour, kDay, forever), row(1, 3, 1, -2 * kHour, kDay, 0)}), 1, true},
      {"ended yesterday against starting tomorrow",
       Json::array({row(1, 3, 1, -3 * kDay, -kDay), row(2, 3, 1, 10 * kHour, 5 * kDay)}), 2, true},
      {"starting in three days", Json::array({row(1, 3, 1, 3 * kDay, 5 * kDay)}), std::nullopt, false},
      {"ordinary and ended", Json::array({row(1, 3, 1, -3 * kDay, -kDay)}), std::nullopt, false},
      {"permanent after its end", Json::array({row(1, 3, 1, -3 * kDay, -kDay, forever)}), 1, true},
      {"open-server after its end: chosen, but not running", Json::array({row(1, 3, 1, -3 * kDay, -kDay, openServer)}),
       std::nullopt, false},
      {"two equal groups: the lower id", Json::array({row(9, 3, 1, -kHour, kDay), row(4, 3, 1, -2 * kHour, kDay)}), 4, true},
      {"both running and ordinary: the earlier end",
       Json::array({row(1, 3, 1, -kHour, 2 * kDay), row(2, 3, 1, -2 * kHour, kDay)}), 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ActivityM->init(Json::object());
    table(c.rows);
    ActivityObjBase* o = ActivityM->getDataObjByActivityType(3);
    // No object is expected, even when the case before this one had left an object for type 3.
    if (!c.chosen) {
      EXPECT_EQ(o, nullptr);
      EXPECT_EQ(ActivityM->getActTotalNum(), 0);
      continue;
    }
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->getActivityID(), *c.chosen);
    EXPECT_EQ(ActivityM->getActTotalNum(), c.listed ? 1 : 0);
  }
}

TEST_F(ActivityTable, TheShownListPutsWhatHasNotStartedLast) {
  ActivityM->init(Json::object());
  // Type 3 has the lowest ShowOrder, 1, but starts in an hour, so it goes last. The running ones
  // follow by ShowOrder: types 4 and 5 with 2, then type 2 with 3.
  table(Json::array({row(1, 2, 1, -kHour, kDay, 0, 3), row(2, 3, 1, kHour, kDay, 0, 1), row(3, 4, 1, -kHour, kDay, 0, 2),
                     row(4, 5, 1, -kHour, kDay, 0, 2)}));
  EXPECT_EQ(shown(), (std::vector<int64_t>{4, 5, 2, 3}));
  const auto& first = ActivityM->dataKeyArr().front();
  // The entry holds the activity id, type, show order and start time of the row with id 3.
  EXPECT_EQ(first, (ActivityListEntry{3, 4, 2, now - kHour}));
  // Indices run from 1 to 4 here; 0 and 5 lie just outside and give type 0.
  EXPECT_EQ(ActivityM->getActivityTypeByIdx(0), 0);
  EXPECT_EQ(ActivityM->getActivityTypeByIdx(5), 0);
}

TEST_F(ActivityTable, CreationDayTypesRunFromThePlayersFirstDay) {
  // The player was created at 15:20 server time yesterday.
  const int64_t day0 = TimeEventM->time(std::stoi(TimeEventM->getYearByTimes(created())),
                                        std::stoi(TimeEventM->getMonthByTimes(created())),
                                        std::stoi(TimeEventM->getDayByTimes(created())), 0, 0, 0);
  ASSERT_EQ(TimeEventM->getHourByTimes(created()), "15");
  // AfterDays moves the whole span: 0 starts it on the creation day, 1 on the day after.
  for (int after : {0, 1}) {
    SCOPED_TRACE(after);
    ActivityM->init(Json::object());
    Json r = row(5, 57, 1, 99 * kDay, 100 * kDay);  // its own times are replaced
    r["AfterDays"] = after;
    r.erase("StartTime");
    table(Json::array({r}));
    ActivityObjBase* o = ActivityM->getDataObjByActivityType(57);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->getStartTimeSeconds(), day0 + after * kDay);
    // ActDays is 7, so the span is 7 * 86400 - 1 = 604799 seconds and ends with the last second of
    // its seventh day.
    EXPECT_EQ(o->getActEndTimeSeconds(), day0 + after * kDay + 7 * kDay - 1);
  }
  // Without a creation time the row is skipped.
  Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 20}});
  ActivityM->init(Json::object());
  orv::test::LogCapture log;
  // The type 57 row has valid times of its own, but they do not stand in for the missing creation
  // time. The type 2 row next to it is still built.
  table(Json::array({row(5, 57, 1, -kHour, kDay), row(6, 2, 1, -kHour, kDay)}));
  EXPECT_EQ(ActivityM->getDataObjByActivityType(57), nullptr);
  EXPECT_NE(ActivityM->getDataObjByActivityType(2), nullptr);
  EXPECT_TRUE(log.contains("1 activity rows skipped"));
}

TEST_F(ActivityTable, IncompleteRowsAreSkippedWithOneLine) {
  ActivityM->init(Json::object());
  Json noId = row(1, 2, 1, -kHour, kDay), noIdx = row(2, 3, 1, -kHour, kDay), badEnd = row(3, 4, 1, -kHour, kDay);
  noId.erase("ActID");
  noIdx.erase("Idx");
  badEnd["EndTime"] = "soon";
  orv::test::LogCapture log;
  // Three records lack a usable field and are counted in one line; the 7 is no record and is
  // counted in another. The good row between them still makes its activity.
  table(Json::array({noId, noIdx, badEnd, row(4, 5, 1, -kHour, kDay), 7}));
  EXPECT_EQ(shown(), (std::vector<int64_t>{5}));
  EXPECT_TRUE(log.contains("3 activity rows skipped"));
  EXPECT_TRUE(log.contains("1 activity rows that are no record"));
}

TEST_F(ActivityTable, AnObjectGoesWithItsActivityAndANewOneStartsAfresh) {
  ActivityM->init(Json::object());
  table(Json::array({row(1, 2, 1, -kHour, kDay)}));
  // Type 2 has an object at this point, so the progress goes straight to it.
  ActivityM->updateOneActTypeData({{"ActType", 2}, {"IdxLst", Json::array()}});
  ASSERT_TRUE(ActivityM->getDataObjByActivityType(2)->receivedData());
  // The activity id stays 1 but the type changes, which is enough to drop the object of type 2
  // along with its progress.
  table(Json::array({row(1, 3, 1, -kHour, kDay)}));
  EXPECT_EQ(ActivityM->getDataObjByActivityType(2), nullptr);
  table(Json::array({row(1, 2, 1, -kHour, kDay)}));
  ASSERT_NE(ActivityM->getDataObjByActivityType(2), nullptr);
  EXPECT_FALSE(ActivityM->getDataObjByActivityType(2)->receivedData());
}

TEST_F(ActivityTable, TheClearForgetsEverythingOfThePlayer) {
  ActivityM->init(Json::object());
  table(Json::array({row(1, 2, 1, -kHour, kDay)}));
  // Type 40 has no activity, so this entry waits as pending progress and gives the clear something
  // to remove there.
  ActivityM->updateOneActTypeData({{"ActType", 40}});
  ActivityM->clear();
  EXPECT_EQ(ActivityM->getActTotalNum(), 0);
  EXPECT_TRUE(ActivityM->actObjArr().empty());
  EXPECT_TRUE(ActivityM->pendingProgress().empty());
  EXPECT_FALSE(ActivityM->actPropLocal());
  EXPECT_FALSE(ActivityM->isInitedPropFromSer());
}

TEST(ActivityIconShow, TheTextIsReadAsDataOnly) {
  struct Case {
    const char* text;
    std::optional<Json> entry;
  };
  // Accepted: comma or semicolon between fields, one trailing separator, free spaces, signs,
  // fractions and either kind of quote. Refused: a missing ID, unknown or repeated keys, empty
  // fields, text after the closing brace, calls and functions. The twenty-digit ID is beyond 64
  // bits and is refused rather than cut down.
  const Case cases[] = {
      {"{ID=3,Param1=500,Param2=0}", Json{{"ID", 3}, {"Param1", 500}, {"Param2", 0}}},
      {" { ID = 6 ; Param1 = 1 ; Param2 = 30011 ; } ", Json{{"ID", 6}, {"Param1", 1}, {"Param2", 30011}}},
      {"{ID=2,Param1=+5,Param2=-1,}", Json{{"ID", 2}, {"Param1", 5}, {"Param2", -1}}},
      {"{ID=2,Param1=1.5,UseIconType=\"big\"}", Json{{"ID", 2}, {"Param1", 1.5}, {"UseIconType", "big"}}},
      {"{ID=2,UseIconType='hero'}", Json{{"ID", 2}, {"UseIconType", "hero"}}},
      {"{ID=2,Param1=-.5}", Json{{"ID", 2}, {"Param1", -0.5}}},
      {"", std::nullopt},
      {"{}", std::nullopt},  // no ID
      {"{Param1=3}", std::nullopt},
      {"{ID=os.exit()}", std::nullopt},
      {"(function() return {ID=1} end)()", std::nullopt},
      {"{ID=1,Name=2}", std::nullopt},
      {"{ID=1,ID=2}", std::nullopt},
      {"{ID=1,,Param1=2}", std::nullopt},
      {"{ID=1} {ID=2}", std::nullopt},
      {"{ID=\"open}", std::nullopt},
      {"{ID=1.2.3}", std::nullopt},
      {"{ID=--1}", std::nullopt},
      {"{ID=99999999999999999999}", std::nullopt},
      {"{ID=1", std::nullopt},
      {"{[1]=2}", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parseIconShow(c.text), c.entry);
  }
  // Braces and quotes are closed here, but the quoted value is 600 characters long and the whole
  // text 616; it is refused too.
  EXPECT_EQ(parseIconShow("{ID=1,Param1=\"" + std::string(600, 'x') + "\"}"), std::nullopt);
}

}  // namespace
}  // namespace orv::app::models_test
