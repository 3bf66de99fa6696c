// The world's sign-in and online gift in process: the fixture's relative
// times made absolute at seeding, today's sign-in once a day, make-ups at
// the table's rising prices until the diamonds run out, a top-up once, and
// the gift's data and seeded draws within the draws earned.
#include <gtest/gtest.h>

#include "ShippedFixture.h"
#include "app/devworld/InProcessWorld.h"
#include "platform/FileSystem.h"
#include "app/props/signgoodsprop.h"
#include "support/GameSessionPeers.h"
#include "support/TempDir.h"
#include "world/FixtureCheck.h"
#include "world/World.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/Reward.h"
#include "world/handlers/ZoneDate.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

class SignWorld : public test::InProcessWorldBase {
 protected:
  SignWorld() {
    WorldServices services;
    services.admit = [](const json& r) {
      return r.value("SID", "") == "ok" ? Admission{0, "acct", r.value("PlayerID", int64_t{0})} : Admission{19, {}, 0};
    };
    services.seedRecord = [](const std::string&) {
      json rewards = json::array();
      for (int i = 1; i <= 10; ++i) rewards.push_back({{"ID", 1}, {"Param1", 100 * i}, {"Param2", 0}});
      return json{{"PlayerIf", {{"Gold", 150}, {"Coin", 0}, {"VipLvl", 2}, {"Nickname", "紫菀"}}},
                  {"BagIf", {{"Num", 0}, {"GoodsLst", json::array()}}},
                  {"SignIf",
                   {{"LstSignT", -86400},
                    {"SignNum", 4},
                    {"ReSignNum", 0},
                    {"ServerOpentTime", -3456000},
                    {"SignLst", json::array({{{"SiVipLvl", 0}}, {{"SiVipLvl", 0}}, {{"SiVipLvl", 2}}, {{"SiVipLvl", 2}}})},
                    {"ShareT", 0}}},
                  {"OLBagIf",
                   {{"OnLineT", 400}, {"LstLoginT", 0}, {"DrawNum", 1}, {"LstDrawT", -60}, {"EncLst", {{"EncInfo", rewards}}}}}};
    };
    startWorld(std::move(services), [](World& w) {
      addSignHandlers(w);
      addOnlineBagHandlers(w);
    });
    // The 15th of the server month, so that the month has days behind it to make up.
    const int zone = world->config().zoneHours;
    const ZoneDate d = zoneDate(world->clock().nowSecs(), zone);
    std::string error;
    EXPECT_TRUE(world->moveClock(ClockStep{false, (15 - d.day) * 86400LL}, error)) << error;
  }
  // Noon of the next day, far from a day's change either way.
  void toNextNoon() {
    const int zone = world->config().zoneHours;
    const int64_t now = world->clock().nowSecs();
    std::string error;
    ASSERT_TRUE(world->moveClock(ClockStep{false, dayStart(now, zone) + 36 * 3600 - now}, error)) << error;
  }
  json entered(size_t s) { return json::parse(peers.framesNamed(s, "msgid_P_ENTERGS_ACK").back().body); }
  json sign(size_t s, int type, int idx) { return ask(s, "msgid_P_SIGN_IN_REQ", {{"Type", type}, {"SignIdx", idx}}); }
};

TEST_F(SignWorld, SignInMakeUpsAndATopUpArePricedAndPaidByTheTables) {
  const size_t s = enter();
  const json rec = entered(s);
  const int64_t now = world->clock().nowSecs();
  EXPECT_NEAR(rec["SignIf"]["LstSignT"].get<int64_t>(), now - 86400, 5);
  EXPECT_NEAR(rec["SignIf"]["ServerOpentTime"].get<int64_t>(), now - 3456000, 5);
  EXPECT_EQ(rec["SignIf"]["SignNum"], 4);

  const std::string month = app::props::SignGoodsProp::monthKey(zoneDate(now, world->config().zoneHours).month);
  json today = sign(s, 1, 5);
  ASSERT_EQ(today["ErrCode"], 0) << today.dump();
  EXPECT_EQ(today["SignNum"], 5);
  EXPECT_EQ(today["CurGold"], 150);
  EXPECT_EQ(today["SignLst"].back(), (json{{"SiVipLvl", 2}}));
  EXPECT_EQ(sign(s, 1, 6), (json{{"ErrCode", 49}}));  // once a day

  // Make-ups: 20, then 40, then 60 diamonds; the fourth (80) is more than is left.
  const int64_t gold[] = {130, 90, 30};
  for (int i = 0; i < 3; ++i) {
    json up = sign(s, 2, 6 + i);
    ASSERT_EQ(up["ErrCode"], 0) << up.dump();
    EXPECT_EQ(up["CurGold"], gold[i]);
    EXPECT_EQ(up["ReSignNum"], i + 1);
    EXPECT_EQ(up["SignNum"], 6 + i);
  }
  EXPECT_EQ(sign(s, 2, 9), (json{{"ErrCode", 41}}));
  EXPECT_EQ(sign(s, 2, 3), (json{{"ErrCode", 53}}));

  // The second reward (doubled from VIP 1) was collected at VIP 0: the top-up pays the double's extra once.
  const auto* second = app::props::signgoodsprop().entry(month, 2);
  ASSERT_NE(second, nullptr);
  json top = sign(s, 3, 2);
  ASSERT_EQ(top["ErrCode"], 0) << top.dump();
  EXPECT_EQ(top["SignLst"][1], (json{{"SiVipLvl", 2}}));
  ASSERT_EQ(top["EncIf"]["EncInfo"].size(), 1u);
  EXPECT_EQ(top["EncIf"]["EncInfo"][0]["ID"], second->ID);
  EXPECT_EQ(sign(s, 3, 2), (json{{"ErrCode", 49}}));
  EXPECT_EQ(sign(s, 3, 4), (json{{"ErrCode", 49}}));  // collected at its level
}

TEST_F(SignWorld, TheGiftDrawsWithinTheDrawsEarned) {
  const size_t s = enter();
  json data = ask(s, "msgid_P_GET_OLBAG_DATA_REQ", {{"Ext", 0}});
  ASSERT_EQ(data["ErrCode"], 0);
  EXPECT_EQ(data["OLBagIf"]["DrawNum"], 1);
  EXPECT_EQ(data["OLBagIf"]["OnLineT"], 400);
  // 400 s online earn two draws; one is used.
  json draw = ask(s, "msgid_P_DRAW_OLBAG_REQ", {{"Ext", 0}});
  ASSERT_EQ(draw["ErrCode"], 0) << draw.dump();
  EXPECT_EQ(draw["DrawNum"], 2);
  const int idx = draw["DrawIdx"].get<int>();
  ASSERT_GE(idx, 1);
  ASSERT_LE(idx, 10);
  EXPECT_EQ(draw["EncIf"], (json{{"ID", 1}, {"CurValue", 100 * idx}, {"Param2", 0}, {"Param3", 0}}));
  EXPECT_EQ(ask(s, "msgid_P_DRAW_OLBAG_REQ", {{"Ext", 0}}), (json{{"ErrCode", 49}}));
}

// The client counts the gift's draws from the entry record's start; the
// world counts from the same start, and keeps a session's time once it ends.
TEST_F(SignWorld, TheEntryCarriesTheStartTheWorldCountsFromAndAnEndedSessionStaysCounted) {
  ASSERT_NO_FATAL_FAILURE(toNextNoon());
  std::string error;
  size_t s = enter();
  const json first = entered(s)["OLBagIf"];
  EXPECT_NEAR(first["LstLoginT"].get<double>(), static_cast<double>(world->clock().nowSecs()), 2.0);
  ASSERT_TRUE(world->moveClock(ClockStep{false, 300}, error)) << error;
  peers.close(s);
  ASSERT_TRUE(until([&] { return !world->inGame(7); }));
  ASSERT_TRUE(world->moveClock(ClockStep{false, 100}, error)) << error;  // offline: not counted
  s = enter();
  const json second = entered(s)["OLBagIf"];
  EXPECT_NEAR(second["OnLineT"].get<double>(), first["OnLineT"].get<double>() + 300, 2.0);
  EXPECT_NEAR(second["LstLoginT"].get<double>(), static_cast<double>(world->clock().nowSecs()), 2.0);
}

// A client's clock may run a few seconds ahead of the world's: a draw asked
// for just before its step is given; one asked for well before is refused.
TEST_F(SignWorld, ADrawAFewSecondsBeforeItsStepIsGivenAndOneLongBeforeIsNot) {
  ASSERT_NO_FATAL_FAILURE(toNextNoon());
  std::string error;
  const size_t s = enter();
  // 400 s online earn the two draws of the 300 s step, one used a minute
  // ago; the third comes at 900 s.
  ASSERT_EQ(entered(s)["OLBagIf"]["OnLineT"], 400);
  ASSERT_EQ(ask(s, "msgid_P_DRAW_OLBAG_REQ", {{"Ext", 0}})["ErrCode"], 0);
  ASSERT_TRUE(world->moveClock(ClockStep{false, 470}, error)) << error;  // 870 s
  EXPECT_EQ(ask(s, "msgid_P_DRAW_OLBAG_REQ", {{"Ext", 0}}), (json{{"ErrCode", 49}}));
  ASSERT_TRUE(world->moveClock(ClockStep{false, 25}, error)) << error;  // 895 s
  EXPECT_EQ(ask(s, "msgid_P_DRAW_OLBAG_REQ", {{"Ext", 0}})["ErrCode"], 0);
}

// A reconnection of the same client run (its serials go on) does not set
// the online count back: the client counted on through the gap.
TEST_F(SignWorld, AReconnectionGoesOnCountingTheOnlineTime) {
  ASSERT_NO_FATAL_FAILURE(toNextNoon());
  std::string error;
  const size_t s = enter();
  const json first = entered(s)["OLBagIf"];
  ASSERT_EQ(ask(s, "msgid_P_GET_OLBAG_DATA_REQ", {{"Ext", 0}})["ErrCode"], 0);
  ASSERT_TRUE(world->moveClock(ClockStep{false, 200}, error)) << error;
  const size_t again = peers.open(port);
  peers.setNextSerial(again, 1000);
  peers.send(again, "msgid_P_ENTERGS_REQ", json{{"SID", "ok"}, {"PlayerID", 7}}.dump());
  ASSERT_TRUE(until([&] { return !peers.framesNamed(again, "msgid_P_ENTERGS_ACK").empty(); }));
  const json second = entered(again)["OLBagIf"];
  auto counted = [&](const json& bag) {
    return bag["OnLineT"].get<double>() + static_cast<double>(world->clock().nowSecs()) - bag["LstLoginT"].get<double>();
  };
  EXPECT_NEAR(counted(second), counted(first), 2.0);
  EXPECT_GE(counted(second), first["OnLineT"].get<double>() + 200 - 2);
}

TEST_F(SignWorld, ANewDayGivesTheGiftsDrawsBackAsTheDayOnlineTimeEarnsThem) {
  const size_t s = enter();
  ASSERT_EQ(ask(s, "msgid_P_DRAW_OLBAG_REQ", {{"Ext", 0}})["ErrCode"], 0);
  ASSERT_EQ(ask(s, "msgid_P_DRAW_OLBAG_REQ", {{"Ext", 0}}), (json{{"ErrCode", 49}}));
  // To 400 s into the next server day.
  const int zone = world->config().zoneHours;
  const int64_t now = world->clock().nowSecs();
  const int64_t next = dayStart(now, zone) + 86400 + 400;
  std::string error;
  ASSERT_TRUE(world->moveClock(ClockStep{false, next - now}, error)) << error;
  json data = ask(s, "msgid_P_GET_OLBAG_DATA_REQ", {{"Ext", 0}});
  EXPECT_EQ(data["OLBagIf"]["DrawNum"], 0);
  EXPECT_EQ(data["OLBagIf"]["OnLineT"], 0);
  // 400 s of the new day earn two draws; the seeded draws name gifts of the list.
  for (int used = 1; used <= 2; ++used) {
    json draw = ask(s, "msgid_P_DRAW_OLBAG_REQ", {{"Ext", 0}});
    ASSERT_EQ(draw["ErrCode"], 0) << draw.dump();
    EXPECT_EQ(draw["DrawNum"], used);
    const int idx = draw["DrawIdx"].get<int>();
    EXPECT_GE(idx, 1);
    EXPECT_LE(idx, 10);
  }
  EXPECT_EQ(ask(s, "msgid_P_DRAW_OLBAG_REQ", {{"Ext", 0}}), (json{{"ErrCode", 49}}));
}

TEST(SignFixtureCheck, TheShippedSectionsPassAndBrokenOnesAreNamed) {
  const json shipped = orv::test::shippedFixture("entergame.json");
  EXPECT_EQ(checkEnterGameRecord(shipped), "");
  struct Case {
    const char* section;
    const char* key;
    json value;
    const char* fault;
  };
  const Case cases[] = {
      {"SignIf", "LastSignT", 1, "SignIf holds unknown key \"LastSignT\""},
      {"SignIf", "LstSignT", 5, "SignIf: LstSignT is no whole number from -316224000 to 0"},
      {"SignIf", "SignNum", 3, "SignIf: SignLst holds one entry per sign-in (SignNum)"},
      {"SignIf", "ReSignNum", 5, "SignIf: ReSignNum is more than SignNum"},
      {"OLBagIf", "DrawNum", 6, "OLBagIf: DrawNum is no whole number from 0 to 5"},
      {"OLBagIf", "EncLst", json{{"EncInfo", json::array({{{"ID", 4}, {"Param1", 1}, {"Param2", 99999}}})}},
       "OLBagIf: goods 99999 has no row in goodsprop"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    json rec = shipped;
    rec[c.section][c.key] = c.value;
    EXPECT_EQ(checkEnterGameRecord(rec), c.fault);
  }
}

}  // namespace
}  // namespace orv::devserver::world
