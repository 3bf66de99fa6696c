// The development server's special lines against the built server: a
// line's later level waits for stars on the one before, its plays a day are
// counted over fights and sweeps alike and refused once used up, a sweep
// takes a three-star level only, costs the VIP level's diamonds and no card
// and pays like a won fight, and a second login is given the plays again.
#include "HonestEvidence.h"
#include "WorldFixture.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/props/speinsprop.h"
#include "app/props/vipnumprop.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app::devworld_test {
namespace {

constexpr int kOutOfChallenges = 94, kUnmatch = 19;

class SpeInsWorld : public WorldFixture {
 protected:
  void SetUp() override {
    dir.write("fixtures/battleend.json", *orv::fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/battleend.json"));
    startServer(1);
    logIn(1);
    s = enter(1, &entry);
  }
  json start(int64_t id) { return ask(s, "msgid_P_INSTP_REQ", {{"ID", id}, {"SID", 0}}); }
  json win(int64_t id, int stars) {
    return ask(s, "msgid_P_INSTBO_REQ",
               {{"ItemID", 1},
                {"BRet", 1},
                {"Star", stars},
                {"BoxNum", 0},
                {"BossD", 0},
                {"BMData", devserver::world::test::stageEvidence(id, 0)}});
  }
  json sweep(int64_t id) { return ask(s, "msgid_P_ONHOOK_REQ", {{"InsID", id}, {"Num", 1}}); }
  json entry;
  size_t s = 0;
};

TEST_F(SpeInsWorld, ALaterLevelWaitsForStarsOnTheLevelBefore) {
  const int64_t bone1 = BONE_START_INS_ID + 1, bone2 = BONE_START_INS_ID + 2;
  ASSERT_FALSE(entry["InstIf"].contains("Bone"));
  EXPECT_EQ(start(bone2)["ErrCode"], kUnmatch);
  ASSERT_EQ(start(bone1).value("ErrCode", 0), 0);
  json won = win(bone1, 1);
  ASSERT_EQ(won["PassFlag"], 1) << won;
  EXPECT_EQ(won["InsType"], INS_TYPE_SPE);
  EXPECT_EQ(won["InsIf"]["InsIf"][0]["InsID"], bone1);
  EXPECT_EQ(start(bone2).value("ErrCode", 0), 0);
}

TEST_F(SpeInsWorld, FightsAndSweepsShareTheLinesPlaysAndAreRefusedOnceTheyAreUsed) {
  const int64_t trial1 = TRIAL_START_INS_ID + 1;
  const int max = props::speinsprop().getProp(SPEINS_SELT_YPE_TRIAL, 1)->MaxCount;
  ASSERT_EQ(max, 2);
  ASSERT_EQ(entry["InstIf"]["Trial"]["InsIf"][0]["Score"], 3);  // the fixture's three-star level 1
  // A level below three stars is never swept.
  EXPECT_EQ(sweep(MAN_START_INS_ID + 1)["ErrCode"], kUnmatch);

  json swept = sweep(trial1);
  ASSERT_EQ(swept.value("ErrCode", 0), 0) << swept;
  EXPECT_EQ(swept["InsType"], INS_TYPE_SPE);
  EXPECT_EQ(swept["InsIf"]["Num"], 1);
  EXPECT_EQ(swept["InsIf"]["InsIf"][0]["LPNum"], 1);
  EXPECT_EQ(swept["PassLvlIf"].size(), 1u);
  // A line's sweep takes no sweep card but its VIP level's diamonds (VIP 2: 20).
  const int64_t price = props::vipnumprop().getProp(EVF_SpeInsHookCostGold, 2)->Num;
  ASSERT_EQ(price, 20);
  EXPECT_EQ(swept["CurGold"], entry["PlayerIf"]["Gold"].get<int64_t>() - price);
  EXPECT_GE(swept["CurOhINum"], 6);

  ASSERT_EQ(start(trial1).value("ErrCode", 0), 0);
  json won = win(trial1, 3);
  ASSERT_EQ(won["PassFlag"], 1) << won;
  EXPECT_EQ(won["InsIf"]["Num"], max);

  // Both plays are used: the next fight and the next sweep are refused and change nothing.
  EXPECT_EQ(start(trial1)["ErrCode"], kOutOfChallenges);
  EXPECT_EQ(sweep(trial1)["ErrCode"], kOutOfChallenges);
  const json line = state(1)[std::to_string(playerOf(1))]["InstIf"]["Trial"];
  EXPECT_EQ(line["Num"], max);
  EXPECT_EQ(line["InsIf"][0]["LPNum"], max);
  // The bone line's plays are its own.
  EXPECT_EQ(start(BONE_START_INS_ID + 1).value("ErrCode", 0), 0);

  // A second login is given the plays of today.
  json again;
  enter(1, &again);
  EXPECT_EQ(again["InstIf"]["Trial"]["Num"], max);
  EXPECT_EQ(again["InstIf"]["Trial"]["InsIf"][0]["LPNum"], max);
}

}  // namespace
}  // namespace orv::app::devworld_test
