// The world boss: its status over the day's window on the server clock and
// the events when a window ends, windows that are not in use or not in time
// order, the record with the boss level and hit points derived from it, the
// getters before a record, the hit-point tenths, the rewards by rank band,
// the clear, and the record request against a loopback game server.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/battle/wave/MonsterBattleData.h"
#include "app/common/GlobalDefine.h"
#include "app/common/LuaDefine.h"
#include "support/ScreenFixture.h"
#include "app/models/worldboss/WorldBossM.h"
#include "app/battle/BattleEndRecords.h"
#include "app/battle/BattleFiles.h"
#include "app/models/privateShop/ShopRecords.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableFile.h"
#include "app/props/core/TableSet.h"
#include "app/props/worldbossbaseprop.h"
#include "app/props/worldbossstartlvlprop.h"
#include "app/UIControl.h"
#include "app/uitab/maincity/services/MainCityServices.h"
#include "app/common/events/BattleEvents.h"
#include "app/common/events/WorldBossEvents.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;

// The shipped base row with other window texts (start1, end1, ..., end3).
props::WorldBossBaseProp baseWithWindows(const std::vector<std::string>& texts) {
  const auto read = props::readTableFile(props::TableSource{}.fileFor("worldbossbaseprop"));
  EXPECT_TRUE(read.text);
  Json doc = Json::parse(read.text.value_or("{}"));
  for (size_t i = 0; i < texts.size(); ++i) doc["rows"][0][2 + i] = texts[i];
  auto loaded = props::WorldBossBaseProp::load(doc.dump(), "worldbossbaseprop.json");
  EXPECT_TRUE(loaded.ok());
  return std::move(*loaded.table);
}

double bossFullHP(int level) {
  auto side = battle::instance::getBattleData(luaDefine::WORLDBOSS_INS_ID, 0, {}, level);
  EXPECT_TRUE(side && !side->HeroIf.empty());
  return side && !side->HeroIf.empty() ? std::floor(side->HeroIf.front().Attr2.HP) : -1;
}

class WorldBoss : public ScreenFixture {
 protected:
  WorldBoss() { record({Battle_Terminal_Exern_Event, WORLD_BOSS_TIME_OUT}); }

  // Moves the server clock to that time of day and runs the status check.
  void at(int h, int m, int s, bool check = true) {
    TimeEventM->syncSevTime(1767225600);
    const int64_t now = TimeEventM->getTodayPassSecs();
    TimeEventM->syncSevTime(1767225600 + (h * 3600 + m * 60 + s - now));
    ASSERT_EQ(TimeEventM->getTodayPassSecs(), h * 3600 + m * 60 + s);
    if (check) WorldBossM->checkOpenTime();
  }
  // A server time (as the server sends it) of today at that time of day.
  int64_t serverAt(int h, int m, int s) const {
    return TimeEventM->getSecTimeByHMS(h, m, s) - TimeEventM->timeZoneDifTime();
  }
  static Json info(Json pub, Json per = Json::object()) {
    return {{"WBPubData", std::move(pub)}, {"WBPerData", std::move(per)}, {"RankLst", Json::array()}, {"Num", 2}};
  }
};

TEST_F(WorldBoss, TheStatusFollowsTheWindowAndItsEndIsToldOnceInOrder) {
  struct Step {
    int h, m, s;
    int status;
  };
  const Step steps[] = {{20, 4, 59, 1}, {20, 5, 1, 2}, {21, 5, 0, 3}, {21, 34, 59, 3}, {21, 35, 0, 1}, {21, 35, 1, 1}};
  std::vector<size_t> postedAfter;
  for (const Step& st : steps) {
    SCOPED_TRACE(std::to_string(st.h) + ":" + std::to_string(st.m) + ":" + std::to_string(st.s));
    ASSERT_NO_FATAL_FAILURE(at(st.h, st.m, st.s));
    EXPECT_EQ(WorldBossM->getWorldBossStatus(), st.status);
    postedAfter.push_back(posted.size());
  }
  EXPECT_EQ(postedAfter, (std::vector<size_t>{0, 0, 0, 0, 2, 2}));
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[0].name, Battle_Terminal_Exern_Event);
  EXPECT_TRUE(posted[0].payload.is_null());
  EXPECT_EQ(posted[1].name, WORLD_BOSS_TIME_OUT);
  EXPECT_EQ(posted[1].payload.value("showRemind", false), true);

  // Leaving the window into the hour before another start tells it too.
  ASSERT_NO_FATAL_FAILURE(at(21, 10, 0));
  posted.clear();
  const auto soonAfter = baseWithWindows({"2016-09-08 21:05:00", "2016-09-08 21:15:00", "2016-09-08 21:30:00",
                                          "2016-09-08 21:40:00"});
  props::ScopedTableStandIn<props::WorldBossBaseProp> twoWindows(soonAfter);
  ASSERT_NO_FATAL_FAILURE(at(21, 15, 0));
  EXPECT_EQ(WorldBossM->getWorldBossStatus(), 2);
  EXPECT_EQ(posted.size(), 2u);
}

TEST_F(WorldBoss, AfterTheWindowTheNextDaysWindowIsGivenAndDatesAreNotRead) {
  ASSERT_NO_FATAL_FAILURE(at(21, 34, 59, false));
  const int64_t start = TimeEventM->getSecTimeByHMS(21, 5, 0), end = TimeEventM->getSecTimeByHMS(21, 35, 0);
  EXPECT_EQ(WorldBossM->getWorldBossTime(), std::make_pair(start, end));
  ASSERT_NO_FATAL_FAILURE(at(22, 0, 0, false));
  EXPECT_EQ(WorldBossM->getWorldBossTime(), std::make_pair(start + 86400, end + 86400));

  const auto otherDates = baseWithWindows({"2031-02-28 21:05:00", "1999-12-31 21:35:00"});
  props::ScopedTableStandIn<props::WorldBossBaseProp> dated(otherDates);
  ASSERT_NO_FATAL_FAILURE(at(12, 0, 0, false));
  EXPECT_EQ(WorldBossM->getWorldBossTime(), std::make_pair(start, end));
}

TEST_F(WorldBoss, UnusedWindowsAreNeverTakenAndTheFirstCurrentOrAheadWins) {
  const int64_t day = 86400;
  const auto t = [](int h, int m) { return TimeEventM->getSecTimeByHMS(h, m, 0); };
  struct Case {
    std::vector<std::string> texts;
    int h, m;
    std::pair<int64_t, int64_t> expected;
  };
  const std::string unused = "0000-00-00 00:00:00";
  ASSERT_NO_FATAL_FAILURE(at(12, 0, 0, false));
  const Case cases[] = {
      // Only window 1 in use; after it, the next day's window 1.
      {{"2016-09-08 10:00:00", "2016-09-08 11:00:00", unused, unused, unused, unused}, 12, 0, {t(10, 0) + day, t(11, 0) + day}},
      // Out of time order: window 1 lies ahead, so it is taken though window 2 is current.
      {{"2016-09-08 20:00:00", "2016-09-08 21:00:00", "2016-09-08 11:00:00", "2016-09-08 13:00:00", unused, unused},
       12, 0, {t(20, 0), t(21, 0)}},
      // Window 1 is over and window 2 not in use: window 3, current, is taken.
      {{"2016-09-08 08:00:00", "2016-09-08 09:00:00", unused, unused, "2016-09-08 11:30:00", "2016-09-08 12:30:00"},
       12, 0, {t(11, 30), t(12, 30)}},
      // Every window over: the next day's window 1, though window 2 starts earlier in a day.
      {{"2016-09-08 08:00:00", "2016-09-08 09:00:00", "2016-09-08 06:00:00", "2016-09-08 07:00:00", unused, unused},
       12, 0, {t(8, 0) + day, t(9, 0) + day}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.texts[0] + " " + c.texts[2] + " " + c.texts[4]);
    const auto table = baseWithWindows(c.texts);
    props::ScopedTableStandIn<props::WorldBossBaseProp> in(table);
    EXPECT_EQ(WorldBossM->getWorldBossTime(), c.expected);
  }
}

TEST_F(WorldBoss, OpensFromTheTablesLevelAndTheClearForgetsTheAccount) {
  EXPECT_EQ(WorldBossM->openLvl(), 45);
  for (auto [level, open] : {std::pair<std::optional<int64_t>, bool>{std::nullopt, false}, {44, false}, {45, true}}) {
    WorldBossM->setIsOpen(level);
    EXPECT_EQ(WorldBossM->getIsOpen(), open);
  }
  ASSERT_NO_FATAL_FAILURE(at(21, 10, 0));
  WorldBossM->setData(info({{"BossLvl", 5}, {"CurHP", 10}, {"MaxHP", 20}, {"lastChlgRes", 0}}));
  WorldBossM->setBossIf({1, 10, 0, 20, 0});
  WorldBossM->setHasCDTime(true);
  WorldBossM->setIsOpenWorldBoss(false);
  WorldBossM->setKillerNickname("Rook");
  WorldBossM->setIsAutoFight(true);
  EXPECT_TRUE(WorldBossM->getIsStruggle(45, 100));
  WorldBossM->clear();
  EXPECT_FALSE(WorldBossM->getIsOpen());
  EXPECT_EQ(WorldBossM->getWorldBossStatus(), 1);
  EXPECT_TRUE(WorldBossM->getBossIf().empty());
  EXPECT_FALSE(WorldBossM->getHasCDTime());
  EXPECT_TRUE(WorldBossM->getIsOpenWorldBoss());
  EXPECT_FALSE(WorldBossM->hasData());
  EXPECT_EQ(WorldBossM->getKillerNickname(), "");
  EXPECT_FALSE(WorldBossM->getIsAutoFight());
  EXPECT_TRUE(WorldBossM->getIsStruggle(45, 100));
}

TEST_F(WorldBoss, BeforeARecordTheGettersGiveEmptyCopiesZeroAndFalse) {
  EXPECT_EQ(WorldBossM->getKillerNickname(), "");
  EXPECT_EQ(WorldBossM->getBossData(), WBPubData{});
  EXPECT_EQ(WorldBossM->getPerData(), WBPerData{});
  EXPECT_EQ(WorldBossM->getRankData(), Json::array());
  EXPECT_EQ(WorldBossM->getReadyPLst(), Json::array());
  EXPECT_EQ(WorldBossM->getPrepareAreaPNum(), 0);
  WorldBossM->setPrepareAreaPNum(4);
  EXPECT_EQ(WorldBossM->getPrepareAreaPNum(), 0);
  EXPECT_FALSE(WorldBossM->getBossIsDied());
  EXPECT_FALSE(WorldBossM->getBenginFlag());
  EXPECT_EQ(WorldBossM->getInspireNum(), 0);
  EXPECT_EQ(WorldBossM->getResetCDNum(), 0);
  EXPECT_EQ(WorldBossM->getCDEndTime(), 0);
  EXPECT_FALSE(WorldBossM->getHasCDTime());
  EXPECT_EQ(WorldBossM->getMaxPrepareAreaPNum(), luaDefine::MAX_PREPAREAREA_PNUM);
  EXPECT_EQ(WorldBossM->getFmtHeroLst().toJson(), (Json{{"HeroFmt", {{"Num", 0}, {"HeroLst", Json::array()}}}, {"Power", 0}}));
}

TEST_F(WorldBoss, TheRecordGivesTheBossLevelAndHitPoints) {
  const double full1 = bossFullHP(1), full7 = bossFullHP(7), full11 = bossFullHP(11);
  ASSERT_GT(full11, full1);

  // No level yet: the zone's first level, else level 1, at full hit points.
  sessionGlobals().ZoneID = 2;
  ASSERT_NO_FATAL_FAILURE(at(12, 0, 0));
  WorldBossM->setData(info({{"BossLvl", 0}, {"CurHP", 0}, {"MaxHP", 0}}));
  EXPECT_EQ(WorldBossM->getBossData().BossLvl, 1);
  EXPECT_EQ(WorldBossM->getBossData().CurHP, full1);
  EXPECT_EQ(WorldBossM->getBossData().MaxHP, full1);
  const auto zone2 = props::WorldBossStartLvlProp::load(
      R"({"table": "worldbossstartlvlprop", "keys": ["ZoneID"], "columns": [{"name": "ZoneID", "type": "int"},
          {"name": "BossStartLvl", "type": "int"}], "rows": [[2, 7]]})",
      "worldbossstartlvlprop.json");
  ASSERT_TRUE(zone2.ok());
  {
    props::ScopedTableStandIn<props::WorldBossStartLvlProp> in(*zone2.table);
    WorldBossM->setData(info({{"BossLvl", 0}}));
    EXPECT_EQ(WorldBossM->getBossData().BossLvl, 7);
    EXPECT_EQ(WorldBossM->getBossData().MaxHP, full7);
  }

  // Killed in its last window, outside a window: one level up at full hit points.
  WorldBossM->setBossIf({1, 5, 0, 9000, 0});
  WorldBossM->setData(info({{"BossLvl", 10}, {"CurHP", 0}, {"MaxHP", 9000}, {"lastChlgRes", 1}}));
  EXPECT_EQ(WorldBossM->getBossData().BossLvl, 11);
  EXPECT_EQ(WorldBossM->getBossData().CurHP, full11);
  EXPECT_TRUE(WorldBossM->getBossIf().empty());
  EXPECT_FALSE(WorldBossM->getBossIsDied());

  // In the window, once fought: the sent level and hit points stay and the
  // boss's record carries them into the next battle.
  ASSERT_NO_FATAL_FAILURE(at(21, 10, 0));
  WorldBossM->setData(info({{"BossLvl", 10}, {"CurHP", 500}, {"MaxHP", 9000}, {"FirstBT", serverAt(21, 6, 0)},
                            {"lastChlgRes", 1}}));
  EXPECT_TRUE(WorldBossM->getBenginFlag());
  EXPECT_EQ(WorldBossM->getBossData().BossLvl, 10);
  EXPECT_EQ(WorldBossM->getBossData().CurHP, 500);
  ASSERT_EQ(WorldBossM->getBossIf().size(), 1u);
  EXPECT_EQ(WorldBossM->getBossIf()[0].Idx, 1);
  EXPECT_EQ(WorldBossM->getBossIf()[0].CurHP, 500);
  EXPECT_EQ(WorldBossM->getBossIf()[0].MaxHP, 9000);
  auto side = WorldBossM->getBattleData();
  ASSERT_TRUE(side && side->HeroIf.size() == 1u);
  EXPECT_EQ(side->HeroIf[0].Attr2.HP, 9000);  // the battle starts it at CurHP from the record
  EXPECT_EQ(side->HeroIf[0].Lvl, 10);
  EXPECT_TRUE(side->HeroIf[0].Boss);

  // In the window, not fought yet (the first fight was yesterday's).
  WorldBossM->setData(info({{"BossLvl", 10}, {"CurHP", 0}, {"MaxHP", 9000}, {"FirstBT", serverAt(21, 6, 0) - 86400},
                            {"lastChlgRes", 1}}));
  EXPECT_EQ(WorldBossM->getBossData().BossLvl, 11);
  EXPECT_EQ(WorldBossM->getBossData().MaxHP, full11);
  EXPECT_TRUE(WorldBossM->getBossIf().empty());

  // A wrong-typed field reads as absent; the rest applies. Not an object: ignored.
  WorldBossM->setData(info({{"BossLvl", 3}, {"CurHP", "lots"}}, {{"InspireNum", 2}, {"LstInspireT", serverAt(21, 7, 0)}}));
  EXPECT_EQ(WorldBossM->getBossData().BossLvl, 3);
  EXPECT_EQ(WorldBossM->getInspireNum(), 2);
  EXPECT_EQ(WorldBossM->getInspireAddValue(), 20);
  EXPECT_EQ(WorldBossM->getPrepareAreaPNum(), 2);
  WorldBossM->setData(Json::array({1, 2}));
  EXPECT_EQ(WorldBossM->getBossData().BossLvl, 3);
  sessionGlobals().ZoneID = 0;
}

TEST_F(WorldBoss, TheCoolDownRunsFromTheLastChallenge) {
  ASSERT_NO_FATAL_FAILURE(at(21, 10, 0));
  WorldBossM->setData(info({{"BossLvl", 3}}, {{"LstChlgT", serverAt(21, 10, 30)}}));
  EXPECT_EQ(WorldBossM->getCDEndTime(), serverAt(21, 10, 30));
  EXPECT_TRUE(WorldBossM->getHasCDTime());
  ASSERT_NO_FATAL_FAILURE(at(21, 10, 30));
  EXPECT_FALSE(WorldBossM->getHasCDTime());
  // A challenge in the past never sets the flag.
  WorldBossM->setData(info({{"BossLvl", 3}}, {{"LstChlgT", serverAt(21, 0, 0)}}));
  EXPECT_FALSE(WorldBossM->getHasCDTime());
}

TEST_F(WorldBoss, EachTenthOfTheHitPointsAnswersOnce) {
  struct Case {
    double cur, max;
    bool expected;
  };
  const Case cases[] = {{45, 100, true}, {45, 100, false}, {41, 100, false}, {95, 100, false}, {0, 100, false},
                        {1, 0, false},   {1, -5, false},   {10, 100, true},  {90, 100, true},  {91, 100, false},
                        {-3, 100, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cur) + " of " + std::to_string(c.max));
    EXPECT_EQ(WorldBossM->getIsStruggle(c.cur, c.max), c.expected);
  }
  WorldBossM->resetStruggleFlag();
  EXPECT_TRUE(WorldBossM->getIsStruggle(45, 100));
}

TEST_F(WorldBoss, TheRewardsRunByBandFromTheBestRank) {
  WBPubData pub;
  pub.BossLvl = 1;
  WorldBossM->setBossData(pub);
  auto list = WorldBossM->getAwardRankLst();
  std::vector<std::string> ranks;
  for (const auto& a : list) ranks.push_back(a.Rank);
  EXPECT_EQ(ranks, (std::vector<std::string>{"1", "2", "3", "4-5", "6-10", "11-20", "21-50", "51-100", "101-9999"}));
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list[0].FontsType, 1);
  EXPECT_EQ(list[3].FontsType, 2);
  EXPECT_EQ(list[3].RankNum, 4);
  EXPECT_EQ(list[0].EncCoin, 1000000);
  EXPECT_EQ(list[0].EncBSoul, 750);
  EXPECT_EQ(list[0].EncGold, 0);
  EXPECT_EQ(list[0].ItemID, 0);
  EXPECT_EQ(list[1].EncBSoul, 675);  // 750 x 0.9
  pub.BossLvl = 90;
  WorldBossM->setBossData(pub);
  list = WorldBossM->getAwardRankLst();
  EXPECT_EQ(list[0].EncCoin, 8700000);
  EXPECT_EQ(list[0].EncBSoul, 1540);
  EXPECT_NEAR(list[4].EncCoin, 435 * 0.9 * 10000, 1e-6);  // rank 6
}

TEST_F(WorldBoss, TheRecordRequestStoresTheRepliesInfoAndCallsBack) {
  ASSERT_NO_FATAL_FAILURE(connect());
  ASSERT_NO_FATAL_FAILURE(at(12, 0, 0));
  peer.answer("msgid_P_GET_WB_INFO_REQ", "msgid_P_GET_WB_INFO_ACK",
              Json{{"ErrCode", 0}, {"Info", info({{"BossLvl", 4}, {"lastChlgRes", 0}})}}.dump());
  bool done = false;
  ASSERT_TRUE(WorldBossM->network().worldbossReq({false, [&] { done = true; }}));
  ASSERT_TRUE(until([&] { return done; }));
  EXPECT_EQ(bodies("msgid_P_GET_WB_INFO_REQ"), (std::vector<Json>{Json::object()}));
  EXPECT_EQ(WorldBossM->getBossData().BossLvl, 4);
  EXPECT_EQ(WorldBossM->getBossData().MaxHP, bossFullHP(4));
  // A reply without its record changes nothing.
  peer.answer("msgid_P_GET_WB_INFO_REQ", "msgid_P_GET_WB_INFO_ACK", Json{{"ErrCode", 0}}.dump());
  ASSERT_TRUE(WorldBossM->network().worldbossReq());
  ASSERT_TRUE(until([&] { return bodies("msgid_P_GET_WB_INFO_REQ").size() == 2; }));
  for (int i = 0; i < 20; ++i) pump();
  EXPECT_EQ(WorldBossM->getBossData().BossLvl, 4);
}

TEST_F(WorldBoss, TheCityAsksForTheRecordWhenOpenAndItsTickFollowsTheWindow) {
  ASSERT_NO_FATAL_FAILURE(connect());
  ASSERT_NO_FATAL_FAILURE(at(21, 34, 58, false));
  MainCityServices city{std::weak_ptr<UIControl>()};
  // Closed in the zone: nothing is asked.
  city.askWorldBoss();
  WorldBossM->setIsOpen(45);
  peer.answer("msgid_P_GET_WB_INFO_REQ", "msgid_P_GET_WB_INFO_ACK",
              Json{{"ErrCode", 0}, {"Info", info({{"BossLvl", 6}})}}.dump());
  city.askWorldBoss();
  ASSERT_TRUE(until([&] { return WorldBossM->getBossData().BossLvl == 6; }));
  EXPECT_EQ(bodies("msgid_P_GET_WB_INFO_REQ").size(), 1u);
  EXPECT_TRUE(posted.empty());
  // The service tick runs the status check: the window ends at 21:35.
  city.serviceTick();
  EXPECT_EQ(WorldBossM->getWorldBossStatus(), 3);
  EXPECT_TRUE(posted.empty());
  runFor(2.1);
  city.serviceTick();
  EXPECT_EQ(WorldBossM->getWorldBossStatus(), 1);
  EXPECT_EQ(posted.size(), 2u);
}

}  // namespace
}  // namespace orv::app::models_test
