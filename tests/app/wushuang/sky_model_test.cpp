// The sky arena's model and protocol against a loopback game server: the
// login and the opening, the texts for no challenges and no zone rank, the
// zone helpers, the line-up hiding by rank, the season's end on the server
// clock, the outcome list, the arranged rank lists and the battle-over notice.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

#include "app/TimeEventM.h"
#include "app/ZoneM.h"
#include "app/battle/BDefine.h"
#include "app/common/events/SkyArenaEvents.h"
#include "app/common/LangM.h"
#include "support/ModelsFixture.h"
#include "app/models/Player.h"
#include "app/models/sky/skyM.h"
#include "app/network/MsgID.h"
#include "app/wushuang/SeriesLoopback.h"
#include "app/tools/DeviceBridge.h"
#include "platform/Device.h"
#include "platform/PhoneBridge.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;

// The session member is built before the constructor body runs, so the loopback already stands
// when listen() registers the notices. Each test then drives the model by setters, by a request
// and its reply, or by a pushed notice. The player's ID 9001 matters later: a ChalID equal to it
// means the player is the challenger.
class SkyArenaModelTest : public ModelsFixture {
 protected:
  SkyArenaModelTest() {
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 30}});
    skyM->network().listen();
    record({SKY_BATTLE_END, SKY_BECHL_START, SKY_SCORE_COUNT_NTF});
  }
  // A notice is a reply that no session.request() came before; the model takes it through the
  // handlers listen() set.
  void push(int id, const Json& body) { session.reply(id, body); }

  series_test::SeriesLoopback session;
};

TEST_F(SkyArenaModelTest, BeforeAnyRecordThePlayerHasNoChallengesAndNoSeason) {
  // The getter gives either a number or a text, so the variant's alternative is compared as well
  // as its value.
  EXPECT_EQ(skyM->getLeftChlgN(), (std::variant<int64_t, std::string>(getLangTxt("本周无参战资格"))));
  EXPECT_FALSE(skyM->getSkyOpenFlag());
  EXPECT_EQ(skyM->getZoneRank(), (std::variant<int64_t, std::string>(getLangTxt("未上榜"))));
  skyM->setZoneRank(3);
  // The number has to be an int64_t for the expected variant to hold the same alternative as the
  // model's.
  EXPECT_EQ(skyM->getZoneRank(), (std::variant<int64_t, std::string>(int64_t{3})));
  EXPECT_FALSE(skyM->getSkySeasonOverFlag());
  // The login of a player who has joined.
  skyM->applyLogin({{"JoinFlag", 1}, {"LeftChlgN", 4}, {"TotalPNum", 321}}, 7);
  // With JoinFlag 1 the same getter that gave the no-entry text now gives the number 4.
  EXPECT_EQ(skyM->getLeftChlgN(), (std::variant<int64_t, std::string>(int64_t{4})));
  EXPECT_TRUE(skyM->getSkyOpenFlag());
  EXPECT_EQ(skyM->getZoneID(), 7);
  skyM->clear();
  EXPECT_FALSE(skyM->getJoinFlag());
  EXPECT_EQ(skyM->getJoinTotal(), 0);
  // After the logout the zone is absent, which differs from a zone numbered 0.
  EXPECT_EQ(skyM->zoneID(), std::nullopt);
}

TEST_F(SkyArenaModelTest, TheOpeningTakesTheJoinFlagTheRecordAndTheSeason) {
  bool done = false;
  // The callback runs when the reply is taken, so done stays false until both session calls below
  // have been made.
  skyM->network().openSky([&done] { done = true; });
  session.request(MsgID::msgid_P_OPENARENA_SKY_REQ);
  session.reply(MsgID::msgid_P_OPENARENA_SKY_ACK,
                {{"ErrCode", 0},
                 {"SType", 1},
                 {"ZoneRank", 2},
                 {"JoinTotal", 321},
                 {"SkyCoin", 90},
                 {"SIf",
                  {{"Rank", 14},
                   {"SkyScore", 120},
                   {"NxBuyScore", 30},
                   {"LeftChlgN", 3},
                   {"LogLst", Json::array({{{"LogIf", {{"ChlgTime", 50}}}}, {{"LogIf", {{"ChlgTime", 20}}}}})}}}});
  ASSERT_TRUE(done);
  // The reply has no JoinFlag key; the flag comes out true from an accepted opening with SType 1.
  EXPECT_TRUE(skyM->getJoinFlag());
  EXPECT_EQ(skyM->getRank(), 14);
  EXPECT_EQ(skyM->getSkyScore(), 120);
  EXPECT_EQ(skyM->getNxBuyScore(), 30);
  EXPECT_EQ(skyM->getJoinTotal(), 321);
  EXPECT_EQ(Player->getSkyCoin(), 90);
  // The log is kept oldest first: the times 50 and 20 arrive in that order and are stored as 20,
  // 50. The peerless arena's log goes the other way, newest first.
  EXPECT_EQ(skyM->getLogLst(), Json::array({{{"LogIf", {{"ChlgTime", 20}}}}, {{"LogIf", {{"ChlgTime", 50}}}}}));
  // A purchase is paid with sky points.
  skyM->network().buyChlgNum([] {});
  EXPECT_EQ(session.request(MsgID::msgid_P_BUY_CHLG_SKY_REQ), (Json{{"NeedScore", 0}}));
  session.reply(MsgID::msgid_P_BUY_CHLG_SKY_ACK,
                {{"ErrCode", 0}, {"LeftChlgN", 4}, {"CurScore", 90}, {"CanBuyNum", 1}, {"NxBuyScore", 45}});
  // CurScore is the balance after the purchase and replaces the old one: 120 points less the price
  // of 30 leaves 90. The reply also brings the next price, 45.
  EXPECT_EQ(skyM->getSkyScore(), 90);
  EXPECT_EQ(skyM->getNxBuyScore(), 45);
}

TEST_F(SkyArenaModelTest, TheZoneNumberAndNameShownToPlayers) {
  platform::Device quarn(platform::DeviceSettings{"com.quarn.sky", "device_id.txt"});
  platform::Device other(platform::DeviceSettings{"com.velt.gf", "device_id.txt"});
  platform::PhoneBridge phone;
  DeviceBridge quarnBridge{quarn, phone}, otherBridge{other, phone};
  quarnBridge.setPlatform(platform::TargetPlatform::Windows);
  otherBridge.setPlatform(platform::TargetPlatform::Windows);
  // getRealZoneID is static and reads the installed bridge, so the same zone 25 gives 7 under the
  // first package name and stays 25 under the second. Each bridge is uninstalled before the next
  // is installed and before it goes out of scope.
  DeviceBridgeM.install(&quarnBridge);
  EXPECT_EQ(SkyArenaModel::getRealZoneID(25), 7);
  DeviceBridgeM.uninstall(&quarnBridge);
  DeviceBridgeM.install(&otherBridge);
  EXPECT_EQ(SkyArenaModel::getRealZoneID(25), 25);
  DeviceBridgeM.uninstall(&otherBridge);

  ZoneM->init(Json::array({{{"ZoneID", 3}, {"ZoneName", "Harbour"}}}));
  EXPECT_EQ(SkyArenaModel::getZoneNameByZoneID(3), "Harbour");
  EXPECT_EQ(SkyArenaModel::getZoneNameByZoneID(4), getLangTxt("未知区域"));
  // A number missing from the zone list and no number at all give the same fallback text.
  EXPECT_EQ(SkyArenaModel::getZoneNameByZoneID(std::nullopt), getLangTxt("未知区域"));
}

// The cases pin both sides of each limit. Of 100 players, ranks up to 10 show all three line-ups,
// 11 to 30 hide the third, 31 to 65 hide the second too, and from 66 all are hidden. The limits
// follow the share of the total, not the bare rank: rank 1 of 5 is 20 percent and hides the third.
// Rank 0 or a total of 0 hides everything.
TEST_F(SkyArenaModelTest, TheLineUpsShownByTheOpponentsRank) {
  struct Case {
    int64_t total, rank;
    bool hidden1, hidden2, hidden3;
  } cases[] = {
      {100, 10, false, false, false}, {100, 11, false, false, true}, {100, 30, false, false, true},
      {100, 31, false, true, true},   {100, 65, false, true, true},  {100, 66, true, true, true},
      {100, 0, true, true, true},     {5, 1, false, false, true},    {0, 1, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.total) + " players, rank " + std::to_string(c.rank));
    skyM->setJoinTotal(c.total);
    EXPECT_EQ(skyM->getFmtHideFlag(c.rank, 1), c.hidden1);
    EXPECT_EQ(skyM->getFmtHideFlag(c.rank, 2), c.hidden2);
    EXPECT_EQ(skyM->getFmtHideFlag(c.rank, 3), c.hidden3);
    // Line-ups are numbered 1 to 3; a number outside that range counts as hidden even for rank 10
    // of 100, where all three are shown.
    EXPECT_TRUE(skyM->getFmtHideFlag(c.rank, 0));
    EXPECT_TRUE(skyM->getFmtHideFlag(c.rank, 4));
  }
}

// The season counts as over from Sunday 22:00 through 23:59 and no longer at Monday 00:00.
// Saturday at the same hour does not count, nor does a Sunday evening with no joined players.
TEST_F(SkyArenaModelTest, TheSeasonEndsOnSundayAtTenInTheEveningByTheServerClock) {
  struct Case {
    int day, hour, minute;
    int64_t players;
    bool over;
  } cases[] = {
      {4, 21, 59, 321, false}, {4, 22, 0, 321, true},  {4, 23, 59, 321, true},
      {5, 0, 0, 321, false},   {3, 22, 0, 321, false}, {4, 22, 0, 0, false},
  };
  for (const Case& c : cases) {  // 4 January 2026 is a Sunday
    SCOPED_TRACE(std::to_string(c.day) + " " + std::to_string(c.hour) + ":" + std::to_string(c.minute));
    // Setting the server clock makes the result independent of the day on which the test runs.
    TimeEventM->syncSevTime(TimeEventM->time(2026, 1, c.day, c.hour, c.minute, 0));
    skyM->setJoinTotal(c.players);
    EXPECT_EQ(skyM->getSkySeasonOverFlag(), c.over);
  }
}

// A text is read character by character: non-digits are skipped ("11a01" gives 1, 1, 0, 1) and
// reading stops after four outcomes ("110111" gives the same). A number is taken at four digits,
// so 1101 works while 999 and 11010 give an empty list. Fractions, booleans, null and negative
// numbers give an empty list as well.
TEST_F(SkyArenaModelTest, TheOutcomeListOfTheLastSeries) {
  struct Case {
    Json chlgRlt;
    std::vector<int> outcome;
  } cases[] = {
      {"1101", {1, 1, 0, 1}},
      {1101, {1, 1, 0, 1}},
      {"0100", {0, 1, 0, 0}},
      {"110", {1, 1, 0}},
      {"11a01", {1, 1, 0, 1}},
      {"110111", {1, 1, 0, 1}},
      {999, {}},
      {11010, {}},
      {1101.5, {}},
      {true, {}},
      {nullptr, {}},
      {-1101, {}},
  };
  for (const Case& c : cases) {
    // A full list is stored first, so an empty outcome proves that a refused value clears the old
    // one instead of leaving it.
    skyM->setResult(Json("1111"));
    skyM->setResult(c.chlgRlt);
    EXPECT_EQ(skyM->getResult(), c.outcome) << c.chlgRlt.dump();
  }
}

TEST_F(SkyArenaModelTest, TheRankListsAreArrangedAndOverlongOnesRefused) {
  Json passed;
  int done = 0;
  // The reply is copied into passed, so it can still be compared after the callback has returned.
  skyM->network().getRankList([&](const Json& r) { ++done, passed = r; });
  session.request(MsgID::msgid_P_GETRANKLST_SKY_REQ);
  session.reply(MsgID::msgid_P_GETRANKLST_SKY_ACK,
                {{"ErrCode", 0},
                 {"SkyLst", Json::array({{{"Rank", 2}}, {{"Rank", 1}}})},
                 {"ZPLst", Json::array({{{"BaseIf", {{"SkyScore", 5}}}}, {{"BaseIf", {{"SkyScore", 9}}}}})},
                 {"ZoneLst", Json::array({{{"Score", 1}}, {{"Score", 7}}})}});
  ASSERT_EQ(done, 1);
  // SkyLst is ordered by rising Rank and marked localFlag false. ZPLst is ordered by falling
  // SkyScore, marked true and numbered in ScoreRank, so 9 comes before 5.
  EXPECT_EQ(passed["SkyLst"], Json::array({{{"Rank", 1}, {"localFlag", false}}, {{"Rank", 2}, {"localFlag", false}}}));
  EXPECT_EQ(passed["ZPLst"], Json::array({{{"BaseIf", {{"SkyScore", 9}}}, {"localFlag", true}, {"ScoreRank", 1}},
                                          {{"BaseIf", {{"SkyScore", 5}}}, {"localFlag", true}, {"ScoreRank", 2}}}));
  // Zones arrive without a rank; theirs is the position after ordering by falling Score.
  EXPECT_EQ(passed["ZoneLst"], Json::array({{{"Score", 7}, {"Rank", 1}}, {{"Score", 1}, {"Rank", 2}}}));
  // Each round overfills one list and leaves the other two out, so every list's limit is tested
  // alone.
  for (const char* key : {"SkyLst", "ZPLst", "ZoneLst"}) {
    skyM->network().getRankList([&](const Json&) { ++done; });
    session.request(MsgID::msgid_P_GETRANKLST_SKY_REQ);
    Json big = Json::array();
    for (int i = 0; i < 10001; ++i) big.push_back(0);
    session.reply(MsgID::msgid_P_GETRANKLST_SKY_ACK, {{"ErrCode", 0}, {key, big}});
  }
  // The count still stands at 1 from the first reply: an overlong list stops the callback, and no
  // shortened list is passed on.
  EXPECT_EQ(done, 1);
}

TEST_F(SkyArenaModelTest, TheBattleOverNoticeFillsTheOutcomeAndPostsWithoutPayload) {
  // The challenger is the player himself, so a running series does not count as being challenged.
  skyM->init(Json{{"Rank", 30}, {"BSID", 12}, {"ChalID", 9001}});
  EXPECT_FALSE(skyM->getIsBeChChlg());
  push(MsgID::msgid_P_ARENABTOVER_SKY_NTF,
       {{"BLIdx", 4}, {"BTRlt", battle::BWIN}, {"ChlgRlt", "1101"}, {"Rank", 25}, {"NxBuyScore", 12}, {"UpScore", 8}});
  EXPECT_EQ(skyM->getResult(), (std::vector<int>{1, 1, 0, 1}));
  EXPECT_EQ(skyM->getRank(), 25);
  EXPECT_EQ(skyM->getNxBuyScore(), 12);
  ASSERT_TRUE(skyM->getResultData());
  // The notice carries no BSID; the 12 in the result comes from the series in the record.
  EXPECT_EQ((*skyM->getResultData())["BSID"], 12);
  // The whole list is compared, so the notice makes exactly one post, and its payload is null.
  EXPECT_EQ(posted, (std::vector<Posted>{{std::string(SKY_BATTLE_END), nullptr}}));
  // Without a series or a challenger nobody challenges the player.
  skyM->init(Json{{"BSID", 3}});
  EXPECT_FALSE(skyM->getIsBeChChlg());
  push(MsgID::msgid_P_SKYSCORE_COUNT_NTF, {{"SkyCoin", 44}, {"SkyScore", 300}});
  EXPECT_EQ(Player->getSkyCoin(), 44);
  EXPECT_EQ(skyM->getSkyScore(), 300);
  EXPECT_EQ(posted.back().name, SKY_SCORE_COUNT_NTF);
  // This notice, unlike the battle-over one, posts a payload with the new coin count.
  EXPECT_EQ(posted.back().payload["SkyCoin"], 44);
}

}  // namespace
}  // namespace orv::app::models_test
