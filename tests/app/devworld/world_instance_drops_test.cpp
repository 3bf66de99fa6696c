// The development server's campaign fight: the start answer names the drops
// rolled on the client's drop table (EIData), the fight's report pays those
// items, and a stage not open or without the stamina is refused.
#include <functional>
#include <map>
#include <set>

#include "HonestEvidence.h"
#include "WorldFixture.h"
#include "app/props/instanceitemprop.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app::devworld_test {
namespace {

// Starts a server with one account and enters with it. A test that needs another player state
// passes `edit`, which changes a copy of the shipped record and leaves the shared one alone.
class InstanceDropsWorld : public WorldFixture {
 protected:
  void start(const std::function<void(json&)>& edit = nullptr) {
    dir.write("fixtures/battleend.json", *orv::fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/battleend.json"));
    if (edit) {
      json own = json::parse(*orv::fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/entergame.json"));
      edit(own);
      // Written before startServer, because the server reads its fixtures when it starts.
      dir.write("fixtures/entergame." + accountName(1) + ".json", own.dump());
    }
    startServer(1);
    logIn(1);
    s = enter(1, &entry);
  }
  json entry;
  size_t s = 0;
};

// What the start answer promises and what the report pays are summed per item and must be equal.
// The fight is repeated because the drops are rolled anew, and each dropped item must be in the
// table's row for stage 1, sub-stage 1.
TEST_F(InstanceDropsWorld, TheStartAnswerNamesTheRolledDropsAndTheReportPaysThem) {
  start();
  const auto* row = props::instanceitemprop().getProp(1, 1);
  ASSERT_NE(row, nullptr);
  std::set<int64_t> possible;
  for (const auto& d : row->drops) possible.insert(d.ID);
  for (int fight = 0; fight < 3; ++fight) {
    SCOPED_TRACE(fight);
    json ack = ask(s, "msgid_P_INSTP_REQ", {{"ID", 1}, {"SID", 1}, {"Num", 2}});
    ASSERT_EQ(ack["ErrCode"], 0);
    std::map<int64_t, int64_t> dropped;
    for (const json& d : ack["EIData"]) {
      EXPECT_TRUE(possible.count(d["ID"].get<int64_t>())) << d;
      // Added up, since the same item may be listed more than once.
      dropped[d["ID"].get<int64_t>()] += d["Num"].get<int64_t>();
    }
    json end = ask(s, "msgid_P_INSTBO_REQ",
                   {{"ItemID", 1},
                    {"BRet", 1},
                    {"Star", 3},
                    {"BoxNum", 0},
                    {"BossD", 0},
                    {"BMData", devserver::world::test::stageEvidence(1, 1)}});
    ASSERT_EQ(end["PassFlag"], 1);
    // Only rewards with ID 4 are items, with the item in Param2 and the count in Param1; the other
    // kinds are no drops and are skipped. A fight that drops nothing must leave both maps empty.
    std::map<int64_t, int64_t> paid;
    for (const json& r : end["PassLvlIf"][0]["Enc"]["EncInfo"])
      if (r["ID"] == 4) paid[r["Param2"].get<int64_t>()] += r["Param1"].get<int64_t>();
    EXPECT_EQ(paid, dropped);
    EXPECT_EQ(end["InsIf"]["ID"], 1);
    EXPECT_EQ(end["InsIf"]["SID"], 1);
  }
}

TEST_F(InstanceDropsWorld, AStageNotOpenOrWithoutTheStaminaIsRefused) {
  start([](json& own) { own["PlayerIf"]["VitIf"]["CurVit"] = 5; });
  // The fixture player is at sub-stage 1 of stage 16: its 2 comes next.
  EXPECT_EQ(ask(s, "msgid_P_INSTP_REQ", {{"ID", 17}, {"SID", 0}})["ErrCode"], 19);
  EXPECT_EQ(ask(s, "msgid_P_INSTP_REQ", {{"ID", 10005}, {"SID", 0}})["ErrCode"], 19);
  // This stage is the next one open, so only the stamina can refuse it; the different code shows
  // which of the two rules applied.
  EXPECT_EQ(ask(s, "msgid_P_INSTP_REQ", {{"ID", 16}, {"SID", 2}})["ErrCode"], 53);  // 6 stamina, 5 held
}

}  // namespace
}  // namespace orv::app::devworld_test
