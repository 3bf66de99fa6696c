// The tester's battle by hand: --dev-battle names a battle fixture, which is
// read with the battle library's checked reader and fought on the battle
// screen with the fixture's own skill rows and seeds.
#include "BattleFixture.h"

#include "app/ScenesM.h"
#include "app/battle/BattleRunner.h"
#include "app/host/CommandLine.h"
#include "app/host/DevBattle.h"
#include "app/uitab/uiBattle/UIBNetHandler.h"
#include "support/CheckoutPaths.h"

namespace orv::app::battlem_test {
namespace {

using DevBattle = BattleFixture;

#ifdef ORVANE_DEV_TOOLS  // a release client's command line knows no tester entry
TEST_F(DevBattle, TheCommandLineNamesTheFixture) {
  std::string error;
  auto o = parseCommandLine({"--headless", "--dev-battle", "fight.json"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->devBattle, "fight.json");
  EXPECT_FALSE(parseCommandLine({"--dev-battle"}, error));
  EXPECT_NE(error.find("--dev-battle"), std::string::npos);
  EXPECT_FALSE(parseCommandLine({"--dev-battle", ""}, error));
}
#endif

TEST_F(DevBattle, AFixtureThatDoesNotReadOpensNothingAndSaysWhy) {
  std::string fault;
  EXPECT_FALSE(readDevBattle(files.file("absent.json"), fault));
  EXPECT_NE(fault.find("absent.json"), std::string::npos);
  const std::string broken = std::string(orv::test::battleSkirmishFixture());
  const std::string dir = broken.substr(0, broken.rfind('/'));
  EXPECT_FALSE(readDevBattle(dir + "/broken_fmtidx.json", fault));
  EXPECT_NE(fault.find("FmtIdx"), std::string::npos) << fault;
  EXPECT_FALSE(screen());
}

TEST_F(DevBattle, TheSkirmishIsFoughtWithItsOwnSkillRowsAndSeeds) {
  std::string fault;
  auto fixture = readDevBattle(orv::test::battleSkirmishFixture(), fault);
  ASSERT_TRUE(fixture) << fault;
  const BattleSeeds seeds = fixture->setup.seeds;
  const auto skills = fixture->setup.skills;
  ASSERT_TRUE(skills);
  BattleM->recordBattles(true);
  ASSERT_TRUE(startDevBattle(*fixture, fault)) << fault;
  load();
  ASSERT_TRUE(screen());
  ASSERT_TRUE(BattleM->session().running());
  EXPECT_EQ(BattleM->skillTables(), skills);
  ASSERT_TRUE(BattleM->lastRecord());
  EXPECT_EQ(BattleM->lastRecord()->setup.seeds, seeds);
  EXPECT_EQ(screen()->myData().HeroIf.size(), fixture->setup.side1.HeroIf.size());
  fight(200);
  ASSERT_TRUE(screen() && screen()->result());
  EXPECT_EQ(screen()->net()->droppedBodies(), 0);
}

// The engine runs on its own unscaled clock: the view's time scale (the
// speed-up) changes nothing of the battle, whose record replays to the
// same hash chain.
TEST_F(DevBattle, TheSkirmishGivesOneHashChainAtViewTimeScalesOneAndTwoPointThree) {
  std::vector<std::vector<uint64_t>> chains;
  for (double scale : {1.0, 2.3}) {
    SCOPED_TRACE(scale);
    std::string fault;
    auto fixture = readDevBattle(orv::test::battleSkirmishFixture(), fault);
    ASSERT_TRUE(fixture) << fault;
    BattleM->recordBattles(true);
    ASSERT_TRUE(startDevBattle(*fixture, fault)) << fault;
    load();
    ASSERT_TRUE(BattleM->session().running());
    director->setTimeScale(scale);
    fight(200);
    ASSERT_TRUE(screen() && screen()->result());
    const battle::BattleReplayRecord* record = BattleM->lastRecord();
    ASSERT_NE(record, nullptr);
    battle::BSBattle fresh;
    battle::BattleRunner runner(fresh);
    const battle::BattleReplayResult replayed = runner.replay(*record);
    EXPECT_FALSE(replayed.firstMismatch) << replayed.problem;
    chains.push_back(record->hashes);
    for (const auto& name : ScenesM->realNamesOf(BattleManager::kBattleScreenName)) ScenesM->destroyCCSUI(name);
    for (int i = 0; i < 4; ++i) pump();
    ASSERT_FALSE(screen());
  }
  ASSERT_EQ(chains.size(), 2u);
  EXPECT_EQ(chains[0], chains[1]);
}

}  // namespace
}  // namespace orv::app::battlem_test
