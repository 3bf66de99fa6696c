// The union model and its tables: the formulas, the defaults without a
// union, liveness by day, the vote, the log cap, the mercenaries and the
// logout that leaves nothing of the account.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GameDataM.h"
#include "app/TimeEventM.h"
#include "app/common/events/UnionEvents.h"
#include "app/common/LuaDefine.h"
#include "support/ModelsFixture.h"
#include "app/models/ChatScheduler.h"
#include "app/models/ModM.h"
#include "app/models/Player.h"
#include "app/models/union/UnionM.h"
#include "app/props/unionbaseprop.h"
#include "app/props/unionlistprops.h"
#include "app/props/unionprogressprops.h"
#include "support/LogCapture.h"

namespace orv::app {
namespace {

using nlohmann::json;
namespace lua = luaDefine;

// A whole multiple of 86400, so kNow - 86400 falls exactly one day earlier, whatever the server's
// time zone.
constexpr int64_t kNow = 1767225600;  // the fixture's server time

// Each test starts from a fresh fixture with a player but no union; tests that need one call
// joinUnion or set the records themselves.
class UnionModelTest : public models_test::ModelsFixture {
 protected:
  // ID 1001 must match the PID that joinUnion puts in SelfMemIf and the key under which the last
  // test looks up the stored read mark. VipLvl 0 keeps VIP from unlocking mercenary sites until a
  // test raises it.
  UnionModelTest() { Player->init(json{{"ID", 1001}, {"Nickname", "Aster"}, {"Lvl", 30}, {"VipLvl", 0}}); }
  UnionModel& u() { return *UnionM; }
  // A union of the player with the player's own job.
  void joinUnion(int64_t job, json extra = json::object()) {
    // LastLiveT is today, so the 40 points count as current.
    u().setPerIf(json{{"UnionID", 77}, {"CurPlive", 40}, {"LastLiveT", kNow}});
    // MemNum agrees with the two entries in InMemLst, players 5 and 6. The member tests rely on
    // that starting count and on player 6 being at index 1.
    json rec{{"UnionID", 77}, {"UnionName", "Oak"}, {"Lvl", 3}, {"MemNum", 2}, {"SelfMemIf", {{"PID", 1001}, {"Job", job}}},
             {"InMemLst", json::array({{{"BaseIf", {{"PlayerID", 5}}}, {"Job", 3}}, {{"BaseIf", {{"PlayerID", 6}}}, {"Job", 3}}})}};
    // update replaces whole top-level keys and does not merge nested objects, so an extra
    // SelfMemIf would drop the job given above.
    rec.update(extra);
    u().setUnionIf(rec);
  }
};

TEST(UnionTables, FormulasAndLookups) {
  const auto& base = props::unionbaseprop();
  // The expected counts follow 20 + level: 1 gives 21 and 29 gives 49. From level 30 they stay at
  // 50, and at -15, where the sum would be 5, the floor of 10 holds.
  for (auto [level, members] : {std::pair{1, 21}, {29, 49}, {30, 50}, {45, 50}, {0, 20}, {-15, 10}})
    EXPECT_EQ(base.maxMemberNum(level), members) << level;
  EXPECT_EQ(base.mcryEarn(0, 5), 0);
  EXPECT_EQ(base.mcryEarn(-3, 5), 0);
  EXPECT_EQ(base.mcryEarn(5, -3), 0);
  // The earnings come back as an optional, hence the dereference, and are fractional arithmetic,
  // hence the tolerance.
  EXPECT_NEAR(*base.mcryEarn(20000, 3600), 1440, 1e-9);
  // Half of the input with the fraction kept: an integer division would give 499.
  EXPECT_EQ(base.mcryBtEarn(999), 499.5);
  // Five percent of the input, 1234 * 0.05 = 61.7, again without rounding.
  EXPECT_NEAR(*base.chlgInsEncCoin(1234), 61.7, 1e-9);
  // Three days in seconds (3 * 86400). The vote test below builds its login times on this number.
  EXPECT_EQ(base.getProp().ChaCanOfflineT, 259200);
  EXPECT_EQ(props::unionlogprop().getProp(9), nullptr);
  EXPECT_EQ(props::unioniconprop().getProp(13), nullptr);
  // An id without a row gives a null pointer, so this must stop the test before the next line
  // dereferences it.
  ASSERT_NE(props::unionlogprop().getProp(3), nullptr);
  // The empty pieces belong to the expected list; a loader that dropped them would change both the
  // count and the positions.
  EXPECT_EQ(props::unionlogprop().getProp(3)->Content.pieces, (std::vector<std::string>{"", "被", "", "移除了公会"}));
  EXPECT_EQ(props::shopuniongridprop().getProp(12)->NeedUnionLvl, 20);
  EXPECT_EQ(props::unionmcrysiteprop().getProp(1)->UnlockLvl, 1);
  // The chapters start after the union-instance band's first id.
  EXPECT_GT(props::unioninschapterprop().rows().front().EndID, lua::UNION_INS_START_ID);
  // The shipped tables pass the rule without a fault, which gives the next test its baseline.
  EXPECT_TRUE(props::checkUnionTables(props::UnionTables{base, props::unionupgradeprop(), props::unioninschapterprop(),
                                                          props::unioncontributeprop()})
                  .empty());
}

TEST(UnionTables, TheRuleRefusesLevelsChaptersAndDonationsOutOfLine) {
  // The tag argument only carries the table type to load; its value is never read.
  auto load = [](auto tag, const std::string& rows) {
    using T = decltype(tag);
    return T::load(rows, "test").table;
  };
  const auto levels = load(props::UnionUpgradeProp{}, R"({"table":"unionupgradeprop","keys":["Lvl"],
    "columns":[{"name":"Lvl","type":"int"},{"name":"NeedExp","type":"int"}],"rows":[[1,100],[2,100],[4,300]]})");
  const auto chapters = load(props::UnionInsChapterProp{}, R"({"table":"unioninschapterprop","keys":["ChapterID"],
    "columns":[{"name":"ChapterID","type":"int"},{"name":"Name_CN","type":"text"},{"name":"Name_EN","type":"text"},
      {"name":"Desc_CN","type":"text"},{"name":"Desc_EN","type":"text"},{"name":"NeedLiveness","type":"int"},
      {"name":"LimitTime","type":"int"},{"name":"EndID","type":"int"}],
    "rows":[[1,"a","a","d","d",0,100,40000]]})");
  const auto gifts = load(props::UnionContributeProp{}, R"({"table":"unioncontributeprop","keys":["Type"],
    "columns":[{"name":"Type","type":"int"},{"name":"Name_CN","type":"text"},{"name":"Name_EN","type":"text"},
      {"name":"CostType","type":"int"},{"name":"CostNum","type":"int"},{"name":"GetConV","type":"int"},
      {"name":"GetLiveness","type":"int"},{"name":"GetUnionExp","type":"int"}],"rows":[[2,"x","x",1,0,0,0,0]]})");
  // Loading accepts all three tables although their contents break the rule. The faults come from
  // checkUnionTables alone, so a failed load must not be mistaken for one.
  ASSERT_TRUE(levels && chapters && gifts);
  // The shipped base table stays in use because the expected top level depends on it: 50 members
  // are first reached at level 30, while the rows above stop at 4.
  const auto faults = props::checkUnionTables({props::unionbaseprop(), *levels, *chapters, *gifts});
  std::vector<std::string> columns;
  for (const auto& f : faults) columns.push_back(f.file + " " + f.column);
  // The vectors are compared in order, so this also fixes the sequence of the faults: upgrades,
  // chapters, then donations. The single donation row is reported twice, for its Type of 2 and for
  // its CostNum of 0.
  EXPECT_EQ(columns, (std::vector<std::string>{
                         "res/props/unionupgradeprop.json NeedExp",  // level 2 needs no more than level 1
                         "res/props/unionupgradeprop.json Lvl",      // level 3 missing
                         "res/props/unionupgradeprop.json Lvl",      // the top is not where 50 members start
                         "res/props/unioninschapterprop.json EndID",
                         "res/props/unioncontributeprop.json Type", "res/props/unioncontributeprop.json CostNum"}));
}

TEST_F(UnionModelTest, WithoutAUnionEveryGetterAnswersItsDefault) {
  EXPECT_EQ(u().getIsInited(), "no");
  EXPECT_EQ(u().getPerUnionID(), 0);
  EXPECT_EQ(u().getUnionName(), "empty");
  // Values that have no meaningful default answer nullopt, while the union id and level answer 0;
  // callers must tell the two apart.
  EXPECT_EQ(u().getChairmanID(), std::nullopt);
  EXPECT_EQ(u().getUnionLvl(), 0);
  EXPECT_EQ(u().getMemNum(), std::nullopt);
  EXPECT_EQ(u().getUnionIcon(), std::nullopt);
  EXPECT_EQ(u().getSelfMemIf(), json::object());
  EXPECT_EQ(u().getLJRecGold().gold, 0);
  EXPECT_FALSE(u().getLJRecGold().startT);
  EXPECT_FALSE(u().getIsChairman());
  EXPECT_EQ(u().getJoinUnionFreezingTimeNums(), 0);
  u().setUnionLvl(9);  // no record: nothing
  EXPECT_EQ(u().getUnionIf(), nullptr);
  u().setPerIf(json{{"CurPlive", 3}});  // a record without UnionID
  EXPECT_EQ(u().getPerUnionID(), 0);
  u().setUnionIf(json{{"Lvl", 2}});
  EXPECT_EQ(u().getUnionName(), "empty");  // a record without a name
  // The first request finds no union and the data are in.
  u().onFirstReq();
  EXPECT_EQ(u().getIsInited(), "yes");
  int answered = -1;
  // Both the initial value and the fallback are -1, so a 1 proves that the callback ran before the
  // call returned and that the reply carried an ErrCode.
  u().network().onGetMercenaryLstReq(false, [&](const json& r) { answered = r.value("ErrCode", -1); });
  EXPECT_EQ(answered, 1);
}

TEST_F(UnionModelTest, LivenessCountsTodayAndTheFreezeCountsDown) {
  u().setPerIf(json{{"UnionID", 5}, {"CurPlive", 40}, {"LastLiveT", kNow - 86400}, {"LastQUT", kNow - 1000}});
  EXPECT_EQ(u().getPerPlive(), 0);  // yesterday's liveness
  // Only the date changes here, and the 40 points are back: the getter hides old liveness without
  // erasing the stored value.
  u().setLastLiveT(kNow);
  EXPECT_EQ(u().getPerPlive(), 40);
  // The freeze lasts 3600 seconds from LastQUT: 3600 - 1000 = 2600 are left.
  EXPECT_EQ(u().getJoinUnionFreezingTimeNums(), 2600);
  runtime.clock.advance(3000);
  // The remainder is not clamped: 2600 - 3000 = -400. Callers must treat any value of 0 or less as
  // an ended freeze.
  EXPECT_EQ(u().getJoinUnionFreezingTimeNums(), -400);
}

TEST_F(UnionModelTest, TheVoteOpensAtThreeDaysAwayAndItsPeriodsEnd) {
  joinUnion(3);
  record({UNION_CHECK_MARKER, UNION_RPFLAG_MARKER});
  // One second short of the 259200 that open the vote, so the check must neither open it nor post
  // an event. The clock step below reaches the limit exactly, which already counts.
  u().setChairmanLastLoginT(kNow - 259199);
  u().checkIsOpenVote();
  EXPECT_FALSE(u().getIsOpenCompete());
  EXPECT_TRUE(posted.empty());
  runtime.clock.advance(1);
  u().checkIsOpenVote();
  EXPECT_TRUE(u().getIsOpenCompete());
  EXPECT_EQ(postedNames(), (std::vector<std::string>{std::string(UNION_CHECK_MARKER), std::string(UNION_RPFLAG_MARKER)}));
  // An online chairman keeps it closed, and both events still come.
  posted.clear();
  u().setChairmanOnlineFlag(1);
  // The setter does not take the value as given: with the chairman online, a request for true
  // still leaves the vote closed.
  u().setIsOpenCompete(true);
  EXPECT_FALSE(u().getIsOpenCompete());
  EXPECT_EQ(posted.size(), 2u);

  const int64_t vote = 172800;
  struct Case {
    int64_t sinceBase;
    int64_t endFromBase;
  };
  // Periods of two days count from the base, and the end is the first boundary strictly after now:
  // 10 seconds in ends at one period, exactly one period in ends at two. Before the base the
  // division must round down, not toward zero: -10 ends at 0, where truncation would give a whole
  // period.
  for (const Case& c : {Case{10, vote}, Case{vote, 2 * vote}, Case{-10, 0}, Case{-2 * vote - 10, -2 * vote}}) {
    // This login plus three days is kNow - sinceBase, the base used on the next line. A negative
    // sinceBase puts the base in the future. The chairman is still flagged online here, and the
    // end time is computed all the same.
    u().setChairmanLastLoginT(kNow - 259200 - c.sinceBase);
    const int64_t base = TimeEventM->getServTZTimes(kNow - c.sinceBase);
    EXPECT_EQ(u().getVoteEndTime(), base + c.endFromBase) << c.sinceBase;
  }
}

TEST_F(UnionModelTest, JobsRedPointMembersAndTheCity) {
  // Only the chairman and the vice chairman see the red point. Job 3 reads 0 from the same record,
  // yet the event is still posted once.
  for (auto [job, flag] : {std::pair{lua::UNION_JOB_CHAIRMAN, 1}, {lua::UNION_JOB_VICE_CHAIRMAN, 1}, {3, 0}}) {
    record({UNION_RPFLAG_MARKER});
    posted.clear();
    joinUnion(job, json{{"RPFlag", 1}});
    EXPECT_EQ(u().getRPFlag(), flag) << job;
    EXPECT_EQ(posted.size(), 1u);
  }
  posted.clear();
  joinUnion(3, json{{"RPFlag", 0}});  // a flag of 0 still sets and posts
  EXPECT_EQ(posted.size(), 1u);

  u().setMemLst(json::array({{{"BaseIf", {{"PlayerID", 5}}}, {"MemIf", {{"Job", lua::UNION_JOB_VICE_CHAIRMAN}, {"LastLoginT", 9}}}},
                             {{"BaseIf", {{"PlayerID", 6}}}, {"MemIf", {{"Job", 3}}}},
                             {{"MemIf", {{"Job", 3}}}}}));  // no BaseIf: left out
  EXPECT_EQ(u().getMemLst().size(), 2u);
  EXPECT_EQ(u().getMemViceChairmanNum(), 1);
  // The login time is found by player ID; an unknown ID answers 0 and not an error.
  EXPECT_EQ(u().getMemLstOneLastLoginTByPlayerID(5), 9);
  EXPECT_EQ(u().getMemLstOneLastLoginTByPlayerID(99), 0);
  u().setOneMemJob(6, lua::UNION_JOB_VICE_CHAIRMAN);
  EXPECT_EQ(u().getMemViceChairmanNum(), 2);
  // The job lives in two places, the member list and the union record's InMemLst, and setOneMemJob
  // must change both.
  EXPECT_EQ((*u().getUnionIf())["InMemLst"][1]["Job"], lua::UNION_JOB_VICE_CHAIRMAN);
  u().onPlayerBeKickout(6);  // the count stays
  EXPECT_EQ(u().getMemNum(), 2);
  EXPECT_EQ(u().getMemLst().count(6), 0u);
  EXPECT_EQ((*u().getUnionIf())["InMemLst"].size(), 1u);
  // Unlike the kick-out above, which drops the member from both lists but leaves MemNum at 2, this
  // call also lowers the count.
  u().removeOneMemIf(5);
  EXPECT_EQ(u().getMemNum(), 1);
  // The count is forced to 0 while a member is still listed, so the removal finds someone and
  // would otherwise take the count to -1.
  u().setMemNum(0);
  u().setMemLst(json::array({{{"BaseIf", {{"PlayerID", 8}}}}}));
  u().removeOneMemIf(8);
  EXPECT_EQ(u().getMemNum(), 0);  // never below 0
  u().onMemEnterUnionCity(json::array({{{"BaseIf", {{"PlayerID", 9}}}, {"Job", 3}}}));
  // Player 9 enters a second time with another job. One entry with Job 2 must remain, so the newer
  // record replaces the older one.
  u().onMemEnterUnionCity(json::array({{{"BaseIf", {{"PlayerID", 9}}}, {"Job", 2}}}));
  EXPECT_EQ((*u().getUnionIf())["InMemLst"].size(), 1u);
  EXPECT_EQ((*u().getUnionIf())["InMemLst"][0]["Job"], 2);
}

TEST_F(UnionModelTest, TheLogKeepsTheNewestFifty) {
  // Fills the log exactly to its cap with times 1001 to 1050; front is the oldest entry and back
  // the newest.
  for (int i = 1; i <= lua::MAX_UNION_LOG_NUM; ++i) u().addUnionLog(json{{"OPTime", 1000 + i}, {"LogType", 1}});
  u().addUnionLog(json{{"OPTime", 5}});  // older than all: dropped at once
  EXPECT_EQ(u().getUnionLogLst().front()["OPTime"], 1001);
  u().addUnionLog(json{{"OPTime", 2000}});  // newer: the oldest goes
  EXPECT_EQ(u().getUnionLogLst().size(), static_cast<size_t>(lua::MAX_UNION_LOG_NUM));
  EXPECT_EQ(u().getUnionLogLst().front()["OPTime"], 1002);
  EXPECT_EQ(u().getUnionLogLst().back()["OPTime"], 2000);
  test::LogCapture log;
  // A time that is not a number cannot be ordered: the entry is refused, the size stays at the
  // cap, and the log message names the field.
  u().addUnionLog(json{{"OPTime", "soon"}});
  EXPECT_EQ(u().getUnionLogLst().size(), static_cast<size_t>(lua::MAX_UNION_LOG_NUM));
  EXPECT_TRUE(log.contains("OPTime"));
}

TEST_F(UnionModelTest, GroupBuyRechargeResetsForANewActivity) {
  joinUnion(3, json{{"LJRecGold", 300}, {"ActStartT", 100}});
  EXPECT_EQ(u().getLJRecGold().gold, 300);
  // The hook now reports a start of 200 while the record was made for 100, so its 300 gold belongs
  // to another activity and reads as 0.
  u().groupBuyStartTime = [] { return std::optional<int64_t>(200); };
  EXPECT_EQ(u().getLJRecGold().gold, 0);
  EXPECT_EQ(u().getLJRecGold().startT, 200);
  // Gold stored with the current start time counts again.
  u().setLJRecGold(50, 200);
  EXPECT_EQ(u().getLJRecGold().gold, 50);
}

TEST_F(UnionModelTest, MercenaryHiresSitesAndPrices) {
  joinUnion(3);
  // A hire at 23:59 server time counts until midnight, not after.
  const int64_t late = TimeEventM->time(std::stoi(TimeEventM->getYearTime()), std::stoi(TimeEventM->getMonthTime()),
                                       std::stoi(TimeEventM->getDayTime()), 23, 59, 0);
  // Owner 5 appears twice, yesterday and today. If the first entry won, the hire would not count
  // as today's.
  u().setPerHierPlst(json::array({{{"HirePID", 5}, {"HireTime", late - 86400}}, {{"HirePID", 5}, {"HireTime", late}}}));
  EXPECT_TRUE(u().getCurMcryHasHireToday(5));  // the later entry of owner 5 stays
  EXPECT_FALSE(u().getCurMcryHasHireToday(6));
  TimeEventM->syncSevTime(late + 59);
  EXPECT_TRUE(u().getCurMcryHasHireToday(5));
  // late + 59 is still 23:59:59, while late + 61 is one second past midnight.
  TimeEventM->syncSevTime(late + 61);
  EXPECT_FALSE(u().getCurMcryHasHireToday(5));
  // The clock goes back to kNow so that the next hire is made today. Only then does the empty list
  // show that passToday clears hires, not that they aged out.
  TimeEventM->syncSevTime(kNow);
  u().setPerHierPlst(json::array({{{"HirePID", 5}, {"HireTime", kNow}}}));
  ModM->passToday();
  EXPECT_TRUE(u().getPerHierPlst().empty());

  u().setUnionLvl(1);
  EXPECT_TRUE(u().getMcrySiteIsUnlock(1));
  EXPECT_FALSE(u().getMcrySiteIsUnlock(3));
  Player->init(json{{"ID", 1001}, {"Lvl", 30}, {"VipLvl", 6}});
  EXPECT_TRUE(u().getMcrySiteIsUnlock(3));  // VIP 6 in a level-1 union
  // Site 2 opens at union level 10, and even VIP 15 does not replace that. Site 4 stays locked
  // with both.
  Player->init(json{{"ID", 1001}, {"Lvl", 30}, {"VipLvl", 15}});
  u().setUnionLvl(9);
  EXPECT_FALSE(u().getMcrySiteIsUnlock(2));
  u().setUnionLvl(10);
  EXPECT_TRUE(u().getMcrySiteIsUnlock(2));
  EXPECT_FALSE(u().getMcrySiteIsUnlock(4));
  EXPECT_EQ(u().getMcryPlaceGetGold(-1, 100), 0);
  EXPECT_NEAR(u().getMcryPlaceGetGold(20000, 3600), 1440, 1e-9);
  EXPECT_EQ(u().getMcryBtEarn(1001), 500.5);

  // The hero ID arrives as a string here, and the lookup by the number 12 must still find it.
  u().setSelfMcryIf(json::array({{{"Idx", 1}, {"HeroID", "12"}}, {{"Idx", 7}, {"HeroID", 3}}}));
  EXPECT_TRUE(u().getHeroHasPutted(12));
  EXPECT_FALSE(u().getHeroHasPutted(3));  // site 7 does not exist
  // A null record empties the site, and its hero counts as free again.
  u().setSelfMcryIfBySite(1, nullptr);
  EXPECT_FALSE(u().getHeroHasPutted(12));

  // Records are told apart by owner and hero together, so both of player 5's heroes stay. The
  // entry whose PlayerID is not a number is left out.
  u().setAllMcryIf(json::array({{{"PlayerID", 5}, {"HeroID", 7}, {"Lvl", 41}}, {{"PlayerID", 5}, {"HeroID", 8}, {"Lvl", 40}},
                                {{"PlayerID", "x"}, {"HeroID", 9}}}));
  EXPECT_EQ(u().getAllMcryIf().size(), 2u);
  ASSERT_NE(u().getAllMcryIfByPHID(5, 8), nullptr);
  u().removeAllMcryIf(5, 8);
  EXPECT_EQ(u().getAllMcryIfByPHID(5, 8), nullptr);
  u().setOneMcryMoreInfo(5, 7, json{{"ID", 7}});
  EXPECT_NE(u().getOneMcryMoreInfo(5, 7), nullptr);
}

TEST_F(UnionModelTest, LeavingAndLoggingOutLeaveNothingBehind) {
  // Fills the state that the union, the chat and the mercenaries keep, so that each check below
  // has something to lose.
  joinUnion(lua::UNION_JOB_CHAIRMAN, json{{"RPFlag", 1}});
  u().setIsInited("yes");
  u().setMemLst(json::array({{{"BaseIf", {{"PlayerID", 5}}}}}));
  u().setChairmanLastLoginT(kNow);
  u().setIsVoted(true);
  u().addUnionLog(json{{"OPTime", 1}});
  u().setPerHierPlst(json::array({{{"HirePID", 5}, {"HireTime", kNow}}}));
  u().addAllMcryIf(json{{"PlayerID", 5}, {"HeroID", 7}});
  u().setOneMcryMoreInfo(5, 7, json{{"ID", 7}});
  ChatScheduler->unionLastMsgID = 30;
  ChatScheduler->storeUnionReadMark(77, 30);

  // Leaving the union resets the chat's union read mark.
  u().clearUnionData("quit");
  EXPECT_TRUE(u().getAllMcryIf().empty());
  EXPECT_EQ(ChatScheduler->unionLastMsgID, 0);
  // The stored mark is overwritten with zeros, not deleted.
  EXPECT_EQ(GameDataM->peekDataByKey(GAMEDATA_SLOT_PLAYER, 1001, ChatSchedulerModel::kUnionReadMarkKey),
            (json{{"UnionID", 0}, {"LastMsgID", 0}}));

  // Leaving has just zeroed the mark, so it is stored again; otherwise the last check could not
  // show that a logout keeps it.
  ChatScheduler->storeUnionReadMark(77, 30);
  ModM->clear();
  EXPECT_EQ(u().getIsInited(), "no");
  EXPECT_EQ(u().getPerUnionID(), 0);
  EXPECT_TRUE(u().getMemLst().empty());
  EXPECT_FALSE(u().getChairmanLastLoginT());
  EXPECT_FALSE(u().getIsVoted());
  EXPECT_TRUE(u().getUnionLogLst().empty());
  EXPECT_TRUE(u().getPerHierPlst().empty());
  EXPECT_EQ(u().getOneMcryMoreInfo(5, 7), nullptr);
  // The logout keeps the stored read mark.
  EXPECT_EQ(GameDataM->peekDataByKey(GAMEDATA_SLOT_PLAYER, 1001, ChatSchedulerModel::kUnionReadMarkKey),
            (json{{"UnionID", 77}, {"LastMsgID", 30}}));
}

}  // namespace
}  // namespace orv::app
