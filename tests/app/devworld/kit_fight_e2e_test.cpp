// Heroes 30, 36, 38, 43 and 47 of the enter-game record fight the first
// stage end to end against the built server: the side built from the
// player's heroes, the battle entered through the battle manager with
// automatic play on, every hero fighting with its shipped skill rows, and
// the result reported to the server, which answers it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/BattleM.h"
#include "app/NetworkM.h"
#include "app/battle/BDefine.h"
#include "app/battle/hero/BHero.h"
#include "app/battle/player/BPlayer.h"
#include "app/battle/skill/BSkill.h"
#include "app/battle/wave/MonsterBattleData.h"
#include "app/common/ClientConstants.h"
#include "app/login/DevServerClient.h"
#include "app/models/FmtM.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/network/MsgID.h"
#include "app/props/skilldataprop.h"
#include "app/uitab/uiBattle/UIBPlayer.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "app/battlem/ShownScreens.h"

namespace orv::app {
namespace {

class KitFightE2E : public DevServerClient {
 protected:
  // These tests read the notifications the battle screen handled.
  UIBattleController::KeepNotices keepNotices;
  void SetUp() override {
    server = std::make_unique<DevServerProcess>(serverDir);
    ASSERT_NO_FATAL_FAILURE(enterMainCity());
  }
  std::shared_ptr<UIBattleController> screen() const { return shownBattleScreen(); }
};

class StartOwner : public MsgOwner {
 public:
  void registerMsg(int) override {}
};

TEST_F(KitFightE2E, FiveHeroesOfTheRecordFightTheFirstStageOnAutomaticPlayAndTheServerAnswersTheResult) {
  const int ids[5] = {30, 36, 38, 43, 47};
  LineUp line;
  for (int k = 1; k <= 5; ++k) {
    ASSERT_NE(HeroM->getHeroById(ids[k - 1]), nullptr) << ids[k - 1];
    line.set(k, FmtSlot::bare(ids[k - 1]));
  }
  FmtM->setFight(line);
  std::optional<battle::SideBattleData> mine = FmtM->getBattleData();
  std::optional<battle::SideBattleData> theirs = battle::instance::getBattleData(1, 0);
  ASSERT_TRUE(mine);
  ASSERT_TRUE(theirs);
  ASSERT_EQ(mine->HeroIf.size(), 5u);
  std::optional<MsgData> answer, started;
  NetworkM->regExtCB(MsgID::msgid_P_INSTBO_ACK, [&](MsgData& d) { answer = d; });
  // The fight's start, as the stage's launch asks for it: the server holds
  // the report to the fight it started.
  StartOwner owner;
  NetworkM->registerMsg(
      MsgID::msgid_P_INSTP_ACK, [&started](int32_t, uint32_t, int32_t, MsgData& d) { started = d; }, &owner, true);
  NetworkM->sendMsg(MsgID::msgid_P_INSTP_REQ,
                    MsgData{{"ID", 1}, {"SID", 0}, {"Num", 2}, {"McryIf", {{"HirePID", 0}, {"HeroID", 0}}}});
  ASSERT_TRUE(until([&] { return started.has_value(); }, 30.0, 1.0 / 32));
  NetworkM->unregisterMsg(MsgID::msgid_P_INSTP_ACK, &owner);
  ASSERT_EQ(started->value("ErrCode", 0), 0) << started->dump();

  battle::BattleParams p;
  p.PvpType = EPVP_PVEIns;
  p.insID = {1, 0};
  BattleM->battle(std::move(*mine), std::move(*theirs), std::move(p));
  ASSERT_TRUE(until([&] { return screen() && screen()->uiC() && BattleM->session().running(); }, 30.0, 1.0 / 32));

  // Every hero fights with its own shipped rows, all four skills built.
  const int64_t pid = Player->getID();
  for (int k = 1; k <= 5; ++k) {
    const battle::BHero* h = BattleM->session().getHero(pid, k);
    ASSERT_NE(h, nullptr) << k;
    EXPECT_EQ(h->getHID(), ids[k - 1]);
    for (int i = 0; i <= 4; ++i) {
      const battle::BSkill* s = h->skill(i);
      ASSERT_NE(s, nullptr) << ids[k - 1] << "." << i;
      EXPECT_EQ(&s->skillD(), props::skilldataprop().getProp(ids[k - 1], i)) << ids[k - 1] << "." << i;
    }
  }
  ASSERT_NE(screen()->player1(), nullptr);
  if (!screen()->player1()->autoPlay()) screen()->player1()->onSelectAuto();
  ASSERT_TRUE(screen()->player1()->autoPlay());
  ASSERT_TRUE(until([&] { return BattleM->session().player1() && BattleM->session().player1()->autoFlag(); }, 5.0, 1.0 / 32));

  ASSERT_TRUE(until([&] { return screen() && screen()->result(); }, 240.0, 1.0 / 24));
  EXPECT_TRUE(battle::isWin(screen()->result()->first)) << screen()->result()->first;
  // The heroes cast skills of their rows on their own.
  std::set<int> casters;
  for (const auto& s : screen()->seen())
    if (s.msgId == battle::MSGID_preattack_NTF && s.body.value("PID", int64_t{0}) == pid && s.body.value("SID", 0) > 0)
      casters.insert(s.body.value("ID", 0));
  EXPECT_FALSE(casters.empty());

  // The report (1103) is answered.
  ASSERT_TRUE(until([&] { return answer.has_value(); }, 30.0, 1.0 / 32));
  EXPECT_FALSE(answer->contains("ErrCode") && (*answer)["ErrCode"] != 0) << answer->dump();
  EXPECT_EQ(answer->value("PassFlag", -1), 1) << answer->dump();
  for (const auto& line : logs.lines()) {
    EXPECT_EQ(line.find("no mechanics row"), std::string::npos) << line;
    EXPECT_EQ(line.find("has no skill rows"), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace orv::app
