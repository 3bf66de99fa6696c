// The development server's main-city pushes, in process on the shipped
// citypushes.json and pvpstart.json: the account's four pushes after a fresh
// entry (a module record's ModData as its JSON text), a second fresh entry
// dropping the first one's timers, the control path's repeat; the answer to
// an invitation (refused, accepted with the duel's start and its battle,
// never sent, given twice, from an inviter no duel can be fought against);
// the clock set just before midnight; the fixture's checks.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ShippedFixture.h"
#include "app/devworld/InProcessWorld.h"
#include "platform/FileSystem.h"
#include "world/ServerClock.h"
#include "world/World.h"
#include "world/handlers/CityPushesFixture.h"
#include "world/handlers/Handlers.h"
#include "app/devworld/WorldSteps.h"

namespace orv::devserver::world::city_pushes_test {
namespace {

using nlohmann::json;

json shipped(const char* name) { return orv::app::devworld_test::shippedFixture(name); }

// The shipped pushes of the city account under "acct7" (player 7), each
// `after` seconds after the entry.
json pushesFor7(int64_t after, int64_t inviter = 0) {
  json pushes = shipped("citypushes.json")["accounts"]["12345"];
  for (json& p : pushes) p["AfterSecs"] = after;
  if (inviter) pushes[0]["Body"]["ChalIf"]["PlayerIf"]["BaseIf"]["PlayerID"] = inviter;
  return {{"accounts", {{"acct7", pushes}}}};
}

constexpr int64_t kBrisk = 30003;  // the shipped invitation's sender, a player of the free duels

constexpr const char* kPushNames[] = {"msgid_P_BT_INVT_NTF", "msgid_P_MODDATA_NTF", "msgid_P_NEW_ACHIEVE_NTF",
                                      "msgid_P_UGOODS_CHANGE_NTF"};

class CityPushWorld : public test::InProcessWorldBase {
 protected:
  void start(int64_t after = 0, int64_t inviter = 0) {
    WorldServices services;
    services.admit = [](const json& r) {
      return Admission{0, "acct" + std::to_string(r.value("PlayerID", int64_t{0})), r.value("PlayerID", int64_t{0})};
    };
    // The free-duel account's record: it holds a saved free-duel line-up.
    const json seed = shipped("entergame.23456.json");
    services.seedRecord = [seed](const std::string&) { return seed; };
    services.fixtures["citypushes"] = pushesFor7(after, inviter);
    services.fixtures["pvpstart"] = shipped("pvpstart.json");
    json ladder = shipped("ladder.json");
    ladder["battleSpeed"] = 60;
    services.fixtures["ladder"] = std::move(ladder);
    startWorld(std::move(services), addAllHandlers);
  }
  size_t pushed(size_t s) const {
    size_t n = 0;
    for (const char* name : kPushNames) n += peers.framesNamed(s, name).size();
    return n;
  }
  json lastOf(size_t s, const char* name) const {
    auto got = peers.framesNamed(s, name);
    return got.empty() ? json() : json::parse(got.back().body);
  }
  // Polls for `secs` of real time (for what must not come).
  void pollFor(double secs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(secs * 1000));
    while (std::chrono::steady_clock::now() < end) poll();
  }
  json answer(size_t s, int accept, int64_t inviter) {
    return ask(s, "msgid_P_PROC_INVT_REQ", {{"IsAcpt", accept}, {"ChalID", inviter}});
  }
};

TEST_F(CityPushWorld, AFreshEntryGetsTheAccountsFourPushesAndTheControlPathRepeatsThem) {
  start();
  const size_t s = enter(7);
  ASSERT_TRUE(until([&] { return pushed(s) == 4; }));
  for (const char* name : kPushNames) EXPECT_EQ(peers.framesNamed(s, name).size(), 1u) << name;
  const json invitation = lastOf(s, "msgid_P_BT_INVT_NTF");
  EXPECT_EQ(invitation["ChalIf"]["PlayerIf"]["BaseIf"]["PlayerID"], kBrisk);
  // The module record goes out as JSON text, with its count.
  const json mod = lastOf(s, "msgid_P_MODDATA_NTF");
  EXPECT_EQ(mod["Num"], 1);
  ASSERT_TRUE(mod["ModIf"][0]["ModData"].is_string());
  EXPECT_EQ(json::parse(mod["ModIf"][0]["ModData"].get<std::string>())["Energy"], 35);
  EXPECT_EQ(lastOf(s, "msgid_P_NEW_ACHIEVE_NTF")["Achieve"]["Achieve"]["AchieveID"], 21);
  EXPECT_EQ(lastOf(s, "msgid_P_UGOODS_CHANGE_NTF")["GoodsLst"][0]["GoodsIf"]["ID"], 30001);

  std::string text;
  const ControlCommand* repeat = world->command("citypushes");
  ASSERT_TRUE(repeat);
  EXPECT_TRUE((*repeat)({"acct7", "2"}, text)) << text;  // one push at once
  ASSERT_TRUE(until([&] { return pushed(s) == 5; }));
  EXPECT_EQ(peers.framesNamed(s, "msgid_P_NEW_ACHIEVE_NTF").size(), 2u);
  EXPECT_TRUE((*repeat)({"acct7"}, text)) << text;  // the whole list on its timers
  ASSERT_TRUE(until([&] { return pushed(s) == 9; }));

  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {}, {"acct7", "4"}, {"acct7", "x"}, {"acct7", "-1"}, {"acct8"}, {"acct7", "1", "2"}}) {
    EXPECT_FALSE((*repeat)(bad, text)) << (bad.empty() ? "" : bad[0]);
    EXPECT_FALSE(text.empty());
  }
}

TEST_F(CityPushWorld, ASecondFreshEntryDropsTheTimersOfTheFirst) {
  start(1);
  const size_t first = enter(7);
  const size_t second = enter(7);  // the first session is sent away
  ASSERT_TRUE(until([&] { return pushed(second) == 4; }));
  pollFor(0.3);
  EXPECT_EQ(pushed(second), 4u);
  EXPECT_EQ(pushed(first), 0u);
}

TEST_F(CityPushWorld, AnInvitationIsAnsweredOnceAndAnAcceptedOneStartsTheDuelAgainstTheInviter) {
  start();
  const size_t s = enter(7);
  ASSERT_TRUE(until([&] { return pushed(s) == 4; }));

  EXPECT_EQ(answer(s, 1, 3003)["ErrCode"], 53);  // nobody of that id invited
  EXPECT_EQ(answer(s, 1, kBrisk)["ErrCode"], 0);
  ASSERT_TRUE(until([&] { return !peers.framesNamed(s, "msgid_P_PVPB_NTF").empty(); }));
  const json start = lastOf(s, "msgid_P_PVPB_NTF");
  EXPECT_EQ(start["ErrCode"], 0);
  EXPECT_EQ(start["PvpType"], 1);
  EXPECT_EQ(start["EInfo"]["PlayerID"], kBrisk);
  EXPECT_EQ(start["EInfo"]["Nickname"], "疾风");
  EXPECT_EQ(start["MInfo"]["PlayerID"], 7);
  EXPECT_FALSE(start["MInfo"]["HeroIf"].empty());
  // The duel's loading progress is now the invited player's to report, and
  // once both sides are loaded the world fights the battle.
  EXPECT_EQ(ask(s, "msgid_P_PVPB_PERC_REQ", {{"PlayerID", 7}, {"PerCent", 100}})["PlayerID2"], kBrisk);
  EXPECT_TRUE(until([&] { return !peers.framesNamed(s, "msgid_P_PVPB_DATA_NTF").empty(); }));

  EXPECT_EQ(answer(s, 1, kBrisk)["ErrCode"], 53);  // answered already

  // A refusal is answered and starts nothing.
  std::string text;
  ASSERT_TRUE((*world->command("citypushes"))({"acct7", "0"}, text)) << text;
  ASSERT_TRUE(until([&] { return peers.framesNamed(s, "msgid_P_BT_INVT_NTF").size() == 2; }));
  EXPECT_EQ(answer(s, 0, kBrisk)["ErrCode"], 0);
  pollFor(1.3);
  EXPECT_EQ(peers.framesNamed(s, "msgid_P_PVPB_NTF").size(), 1u);

  // A body without its fields closes only this session.
  peers.send(s, "msgid_P_PROC_INVT_REQ", json{{"IsAcpt", 2}, {"ChalID", kBrisk}}.dump());
  EXPECT_TRUE(until([&] { return peers.closedByPeer(s); }));
}

TEST_F(CityPushWorld, AnAcceptedInvitationFromSomebodyNoDuelCanBeFoughtAgainstIsRefusedAtOnce) {
  // Rook of pvpstart.json is no player of the free duels: the desk could
  // never start his battle, so the client must not wait on its loading.
  start(0, 2002);
  const size_t s = enter(7);
  ASSERT_TRUE(until([&] { return pushed(s) == 4; }));
  EXPECT_EQ(answer(s, 1, 2002)["ErrCode"], 0);
  ASSERT_TRUE(until([&] { return !peers.framesNamed(s, "msgid_P_PVPB_NTF").empty(); }));
  EXPECT_EQ(lastOf(s, "msgid_P_PVPB_NTF"), (json{{"ErrCode", 53}}));
  EXPECT_TRUE(peers.framesNamed(s, "msgid_P_PVPB_DATA_NTF").empty());
}

TEST_F(CityPushWorld, TheClockStepsToJustBeforeTheServersMidnight) {
  start(3600);
  std::string error;
  for (int64_t before : {90, 1}) {
    auto step = parseClockStep("midnight-" + std::to_string(before) + "s");
    ASSERT_TRUE(step);
    ASSERT_TRUE(world->moveClock(*step, error)) << error;
    const ServerClock& c = world->clock();
    const int64_t left = c.midnightOf(c.today() + 1) - c.nowSecs();
    EXPECT_GE(left, before - 1);
    EXPECT_LE(left, before);
  }
  EXPECT_EQ(parseClockStep("midnight-2m")->beforeMidnight.value_or(-1), 120);
  for (const char* bad : {"midnight-", "midnight-1d", "midnight--5", "midnight-+5", "midnight-reset", "midnight-5x"})
    EXPECT_FALSE(parseClockStep(bad)) << bad;
}

TEST(CityPushesFixture, TheShippedFileReadsAndEachFaultIsNamed) {
  const std::set<std::string> accounts{"12345", "81818"};
  const json good = shipped("citypushes.json");
  EXPECT_EQ(checkCityPushesFixture(good, accounts), "");

  struct Case {
    const char* what;
    std::function<void(json&)> change;
    const char* fault;  // a part of the fault's text
  };
  const std::vector<Case> cases = {
      {"not a record", [](json& f) { f = json::array(); }, "no record"},
      {"unknown top key", [](json& f) { f["extra"] = 1; }, "unknown key extra"},
      {"unknown account", [](json& f) { f["accounts"]["99999"] = json::array(); }, "99999 is no account"},
      {"a list too long", [](json& f) { f["accounts"]["81818"] = json::array(); f["accounts"]["81818"].get_ref<json::array_t&>().resize(33, f["accounts"]["12345"][1]); }, "at most 32"},
      {"a late push", [](json& f) { f["accounts"]["12345"][0]["AfterSecs"] = 3601; }, "AfterSecs"},
      {"a negative time", [](json& f) { f["accounts"]["12345"][0]["AfterSecs"] = -1; }, "AfterSecs"},
      {"another message", [](json& f) { f["accounts"]["12345"][0]["Msg"] = "msgid_P_KICKOUT_NTF"; }, "is none of"},
      {"unknown push key", [](json& f) { f["accounts"]["12345"][0]["When"] = 1; }, "unknown key When"},
      {"no inviter id", [](json& f) { f["accounts"]["12345"][0]["Body"]["ChalIf"]["PlayerIf"]["BaseIf"].erase("PlayerID"); }, "PlayerID"},
      {"no inviter name", [](json& f) { f["accounts"]["12345"][0]["Body"]["ChalIf"]["PlayerIf"]["BaseIf"]["Nickname"] = ""; }, "Nickname"},
      {"no base", [](json& f) { f["accounts"]["12345"][0]["Body"]["ChalIf"]["PlayerIf"] = 1; }, "BaseIf is no record"},
      {"no module records", [](json& f) { f["accounts"]["12345"][1]["Body"]["ModIf"] = json::array(); }, "ModIf"},
      {"no building", [](json& f) { f["accounts"]["12345"][1]["Body"]["ModIf"][0].erase("BuildID"); }, "BuildID"},
      {"module data a number", [](json& f) { f["accounts"]["12345"][1]["Body"]["ModIf"][0]["ModData"] = 5; }, "ModData"},
      {"an achievement of no row", [](json& f) { f["accounts"]["12345"][2]["Body"]["Achieve"]["Achieve"]["AchieveID"] = 19; }, "no row"},
      {"no goods list", [](json& f) { f["accounts"]["12345"][3]["Body"].erase("GoodsLst"); }, "GoodsLst"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json f = good;
    c.change(f);
    const std::string fault = checkCityPushesFixture(f, accounts);
    EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
  }
  // A module record may carry a text as it is (the client's reading of a
  // broken one is then a fixture away).
  json text = good;
  text["accounts"]["12345"][1]["Body"]["ModIf"][0]["ModData"] = "not json";
  EXPECT_EQ(checkCityPushesFixture(text, accounts), "");
}

}  // namespace
}  // namespace orv::devserver::world::city_pushes_test
