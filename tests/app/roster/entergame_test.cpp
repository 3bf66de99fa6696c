// End to end: the full enter-game record fills the roster, the line-ups of
// every type and the talents, a side can be built from what came in, and a
// second account that enters after a logout finds nothing of the first.
#include <gtest/gtest.h>

#include <map>

#include "app/common/GameplayConstants.h"
#include "app/models/ModM.h"
#include "app/roster/RosterFixture.h"
#include "support/LogCapture.h"
#include "support/TestData.h"

namespace orv::app::roster_test {
namespace {

using EnterGame = RosterFixture;

// The line-up the record gives for each type, read here from the record itself.
std::map<int, LineUp> lineUpsOf(const json& record, int64_t ownId) {
  std::map<int, LineUp> out;
  for (const json& e : record["FmtIf"]["FmtIf"]) {
    LineUp l;
    int k = 1;
    for (const json& s : e["HeroIf"]) {
      const int hero = s["HeroID"].get<int>();
      const int64_t hire = s["HirePID"].get<int64_t>();
      if (hero != 0) l.set(k, SlotRecord{hire == 0 ? ownId : hire, hero});
      ++k;
    }
    out[e["FmtType"].get<int>()] = l;
  }
  return out;
}

TEST_F(EnterGame, TheFullRecordFillsTheRosterTheLineUpsAndTheTalents) {
  const json full = orv::test::testDataJson("entergame_full.json");
  orv::test::LogCapture logs;
  ModM->init(full);
  for (const std::string& line : logs.errors())
    for (const char* ours : {"HeroM", "hero block", "FmtM", "FmtIf", "talent"})
      EXPECT_EQ(line.find(ours), std::string::npos) << line;

  // The roster: every block, in the order sent.
  std::vector<int> ids;
  for (const json& b : full["HeroLst"]["HeroIf"]) ids.push_back(b["ID"].get<int>());
  EXPECT_EQ(HeroM->getIDs(), ids);
  EXPECT_EQ(HeroM->getHeroNum(), 45);
  EXPECT_EQ(HeroM->getHeroById(1)->getData().lvl, 6);
  EXPECT_GT(HeroM->getOwnerHeroAllPower(), 0);

  // The line-ups of every type, own heroes under the player's id.
  const std::map<int, LineUp> expected = lineUpsOf(full, Player->getID());
  ASSERT_EQ(expected.size(), static_cast<size_t>(MAX_FMT_INS));
  for (const auto& [type, l] : expected) EXPECT_EQ(FmtM->get(type), l) << type;
  EXPECT_EQ(FmtM->fmtNum(), 38);
  int hiredInTower = 0;  // the climb tower's line-up holds player 5001's hero 7
  for (int k = 1; k <= kLineUpSlots; ++k)
    hiredInTower += FmtM->get(FMT_CLIMB_INS).slot(k) == FmtSlot{SlotRecord{5001, 7}};
  EXPECT_EQ(hiredInTower, 1);

  // The talents.
  EXPECT_EQ(talentM->getReptLv(), 3);
  EXPECT_EQ(talentM->getReptVal(), 120);
  EXPECT_EQ(talentM->getTalentList().size(), 2u);
  EXPECT_EQ(talentM->getTalentObjByIdx(4)->getLvl(), 2);
  EXPECT_EQ(talentM->getSeltal().size(), 6u);
  EXPECT_EQ(talentM->getReputationProp().ReptLvl, 3);

  // A campaign side from the saved line-up.
  FmtM->setFight(FmtM->getNormal());
  auto side = FmtM->getBattleData(LINEUP_TYPE_INS);
  ASSERT_TRUE(side);
  EXPECT_EQ(side->PlayerID, 10001);
  EXPECT_EQ(side->TltNum, 6);
  size_t filled = 0;
  for (int k = 1; k <= kLineUpSlots; ++k) filled += !FmtM->getNormal().slot(k).empty();
  EXPECT_EQ(side->HeroIf.size(), filled);

  // A second account after the logout.
  ModM->clear();
  ModM->init(orv::test::testDataJson("entergame_minimal.json"));
  EXPECT_EQ(HeroM->getIDs(), std::vector<int>{1});
  EXPECT_EQ(HeroM->getHeroById(1)->getData().lvl, 1);
  for (int type = 1; type <= MAX_FMT_INS; ++type) EXPECT_TRUE(FmtM->get(type).allEmpty()) << type;
  EXPECT_EQ(FmtM->getFight(), LineUp{});
  EXPECT_EQ(talentM->getReptLv(), 0);
  EXPECT_TRUE(talentM->getTalentList().empty());
  EXPECT_EQ(talentM->getBattleData().TltSklBag, std::vector<battle::TalentEntry>{});
}

}  // namespace
}  // namespace orv::app::roster_test
