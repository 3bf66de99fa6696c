// Leaving a half-PvP battle unfinished reports it lost by escape as the
// battle screen closes, exactly once; a finished battle, sparring and the
// campaign report nothing on the way out.
#include "BattleFixture.h"

#include "app/ScenesM.h"
#include "app/common/ClientConstants.h"
#include "app/network/MsgID.h"

namespace orv::app::battlem_test {
namespace {

class EscapeReport : public BattleFixture {
 protected:
  void open(int mode, InsKey ins) {
    ASSERT_NO_FATAL_FAILURE(connect());
    BattleM->battle(mySide({1, 2}), enemySide({1, 2}, mode > 0 ? 2002 : 0), paramsOf(mode, ins));
    load();
    ASSERT_TRUE(BattleM->session().running());
    runFor(1.0);
  }
};

TEST_F(EscapeReport, AnUnfinishedArenaBattleReportsOnceAsTheScreenCloses) {
  ASSERT_NO_FATAL_FAILURE(open(EPVP_Arean, {30002, 0}));
  const std::string evidence = battle::toJson(BattleM->session().evidence()).dump();
  closeBattleScreen();
  closeBattleScreen();
  const auto sent = reports();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["Star"], 0);
  EXPECT_EQ(sent[0]["PvpType"], EPVP_Arean);
  EXPECT_EQ(sent[0]["BRet"], BLOSE_ESCAPE);
  EXPECT_EQ(sent[0]["P"], (nlohmann::json{{"P1", 0}, {"P2", 0}, {"P3", 0}}));
  ASSERT_TRUE(sent[0]["BMData"].is_string());
  EXPECT_EQ(sent[0]["BMData"], evidence);
  EXPECT_FALSE(Player->inBattle);
}

TEST_F(EscapeReport, NothingAfterTheEndInSparringOrInTheCampaign) {
  ASSERT_NO_FATAL_FAILURE(open(EPVP_Arean, {30002, 0}));
  screen()->sendExit();
  ASSERT_TRUE(screen()->result());
  closeBattleScreen();
  // The end's own result report (star at least 1), and no escape report
  // (star 0) after it.
  const auto sent = reports();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["Star"], 1);

  for (int mode : {EPVP_Study, EPVP_PVEIns}) {
    SCOPED_TRACE(mode);
    BattleM->battle(mySide({1, 2}), enemySide({1, 2}, mode > 0 ? 2002 : 0), paramsOf(mode, {mode > 0 ? 30002 : 1, mode > 0 ? 0 : 1}));
    load();
    ASSERT_TRUE(BattleM->session().running());
    runFor(0.5);
    closeBattleScreen();
    EXPECT_EQ(reports().size(), 1u);
  }
}

}  // namespace
}  // namespace orv::app::battlem_test
