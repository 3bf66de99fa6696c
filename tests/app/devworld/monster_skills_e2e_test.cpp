// A campaign stage fought on the shipped skill rows, end to end against the
// built server: the server starts the stage, heroes 14 and 16 of the
// enter-game record fight its monsters (colour 30) through BattleM.battle on
// automatic play, the monsters cast their skill 1, the heroes' summons fight
// on their models' rows, and the stage's report, whose monsters are not the
// stage's own, is refused by the server.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

#include "app/BattleM.h"
#include "app/MsgOwner.h"
#include "app/NetworkM.h"
#include "app/battle/BDefine.h"
#include "app/battle/hero/BHero.h"
#include "app/battle/skill/BSkill.h"
#include "app/battle/wave/MonsterBattleData.h"
#include "app/common/GlobalDefine.h"
#include "app/login/DevServerClient.h"
#include "app/models/FmtM.h"
#include "app/models/Player.h"
#include "app/network/MsgID.h"
#include "app/uitab/uiBattle/UIBPlayer.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "app/battlem/ShownScreens.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app {
namespace {

// The stage: models 10009 and 10010 at colour 30. They stand at the heroes'
// level (the stage's line-up at a level the caller gives, as for a boss the
// server keeps), so that the fight outlasts the summoners' first casts.
constexpr int kMonsterStageId = 2, kMonsterStageSid = 1, kMonsterLevel = 28;

class MonsterStageOwner final : public MsgOwner {
 public:
  void registerMsg(int) override {}
};

class MonsterSkillsRoad : public DevServerClient {
 protected:
  // These tests read the notifications the battle screen handled.
  UIBattleController::KeepNotices keepNotices;
  void SetUp() override {
    auto text = fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/battleend.json");
    ASSERT_TRUE(text);
    serverDir.write("fixtures/battleend.json", *text);
    server = std::make_unique<DevServerProcess>(serverDir);
    ASSERT_NO_FATAL_FAILURE(enterMainCity());
  }
  std::shared_ptr<UIBattleController> screen() const { return shownBattleScreen(); }
  MonsterStageOwner owner;
};

TEST_F(MonsterSkillsRoad, Heroes14And16FightAStagesMonstersOnTheShippedRowsAndTheServerAnswersItsReport) {
  // The server starts the stage.
  std::optional<MsgData> started;
  NetworkM->registerMsg(
      MsgID::msgid_P_INSTP_ACK, [&](int32_t, uint32_t, int32_t, MsgData& ack) { started = ack; }, &owner);
  NetworkM->sendMsg(MsgID::msgid_P_INSTP_REQ, MsgData{{"ID", kMonsterStageId}, {"SID", kMonsterStageSid}, {"Num", 2}});
  ASSERT_TRUE(until([&] { return started.has_value(); }, 20.0));
  NetworkM->unregisterMsg(MsgID::msgid_P_INSTP_ACK, &owner);

  LineUp line;
  line.set(1, FmtSlot(SlotRecord{Player->getID(), 14}));
  line.set(2, FmtSlot(SlotRecord{Player->getID(), 16}));
  FmtM->setFight(line);
  std::optional<battle::SideBattleData> mine = FmtM->getBattleData();
  std::optional<battle::SideBattleData> theirs = battle::instance::getBattleData(kMonsterStageId, kMonsterStageSid, {}, kMonsterLevel);
  ASSERT_TRUE(mine && theirs);
  ASSERT_EQ(mine->HeroIf.size(), 2u);
  for (const auto& m : theirs->HeroIf) EXPECT_GE(m.Color, 10) << m.monsterID();

  std::optional<MsgData> answered;
  NetworkM->regExtCB(MsgID::msgid_P_INSTBO_ACK, [&](MsgData& a) { answered = a; });
  BattleM->setSeedSource([] { return battle::BattleSeeds{7, 8}; });  // one fight, run after run
  battle::BattleParams p;
  p.PvpType = EPVP_PVEIns;
  p.insID = {kMonsterStageId, kMonsterStageSid};
  BattleM->battle(std::move(*mine), std::move(*theirs), std::move(p));
  ASSERT_TRUE(until([&] { return screen() && screen()->uiC() && BattleM->session().running(); }, 30.0, 1.0 / 32));
  ASSERT_TRUE(until([&] { return screen()->player1() != nullptr; }, 10.0, 1.0 / 32));
  screen()->player1()->onSelectAuto();
  ASSERT_TRUE(screen()->player1()->autoPlay());
  screen()->sendSpeedUp(3);

  // Summons as they are born: (side, place) -> summon id; checked while the
  // battle still holds them.
  std::map<std::pair<int64_t, int>, int> summons;
  std::map<int, int> summonModelRow;  // summon id -> the model of its normal attack's row
  std::size_t read = 0;
  auto watch = [&] {
    const auto& seen = screen()->seen();
    for (; read < seen.size(); ++read) {
      if (seen[read].msgId != battle::MSGID_monster_birth_NTF) continue;
      const MsgData& b = seen[read].body;
      const int id = b["HData"].value("MonsterID", 0);
      if (id != 1011 && id != 1009) continue;
      const int64_t pid = b.value("PID", int64_t{0});
      const int place = b["HData"].value("FmtIdx", 0);
      summons[{pid, place}] = id;
      if (const battle::BHero* s = BattleM->session().getHero(pid, place); s && s->skill(0))
        summonModelRow[id] = s->skill(0)->skillD().HeroID;
    }
    return screen()->result().has_value();
  };
  ASSERT_TRUE(until(watch, 240.0, 1.0 / 32));
  const int result = screen()->result()->first;
  const double fought = BattleM->session().getBTime();

  // The monsters' skill 1 wind-ups on their side.
  int monsterCasts = 0;
  for (const auto& s : screen()->seen())
    if (s.msgId == battle::MSGID_preattack_NTF && s.body.value("PID", int64_t{-1}) == 0 && s.body.value("SID", -1) == 1)
      ++monsterCasts;
  EXPECT_GT(monsterCasts, 0);
  EXPECT_EQ(summonModelRow[1011], 10001) << "result " << result << " after " << fought << " s";
  int curses = 0, heroCasts = 0;
  for (const auto& s : screen()->seen()) {
    if (s.msgId == battle::MSGID_change_status_NTF && s.body.value("Status", 0) == 34 && s.body.value("OpType", 0) == 1) ++curses;
    if (s.msgId == battle::MSGID_preattack_NTF && s.body.value("PID", int64_t{0}) != 0 && s.body.value("SID", 0) == 1) ++heroCasts;
  }
  EXPECT_EQ(summonModelRow[1009], 10006) << "result " << result << " after " << fought << " s, curses " << curses << " casts " << heroCasts;
  for (const auto& line : logs.lines()) {
    EXPECT_EQ(line.find("but no mechanics row"), std::string::npos) << line;
    EXPECT_EQ(line.find("fights without skills"), std::string::npos) << line;
  }

  // The report (1103) and the server's answer to it: the monsters stood at
  // a level of the test's own, so the report's evidence shows no monsters of
  // the stage the server started, and the server refuses it.
  ASSERT_TRUE(until([&] { return answered.has_value(); }, 20.0, 1.0 / 32));
  EXPECT_EQ(*answered, (MsgData{{"ErrCode", 53}})) << answered->dump();
}

}  // namespace
}  // namespace orv::app
