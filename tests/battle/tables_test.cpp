// The unit body and energy gain tables as the battle reads them.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "app/battle/BDefine.h"
#include "app/battle/BUnitBody.h"
#include "app/props/mpgetprop.h"
#include "app/battle/skill/BSkillFuncM.h"
#include "app/props/skilldataprop.h"
#include "app/battle/BattleLookups.h"
#include "app/props/skillheroprop.h"
#include "app/props/skillprop.h"
#include "support/LogCapture.h"

namespace orv::app::battle {
namespace {

using props::mpgetprop;
using props::skillheroprop;

TEST(BattleTables, UnitBodiesStandAtTheirIdsAndMissingRowsTakeDefaults) {
  const auto& table = skillheroprop();
  ASSERT_GE(table.rowCount(), 13u);
  for (std::size_t i = 0; i < table.rowCount(); ++i) {
    const auto& row = table.rows()[i];
    if (i < 13) {
      EXPECT_EQ(row.HeroID, static_cast<int>(i + 1));  // the heroes' rows stand at their ids
    }
    EXPECT_GT(row.Width, 0);
    EXPECT_GT(row.Hight, 0);
    EXPECT_GE(row.HurtIntTime, 0);
    EXPECT_GE(row.BTime, 0);
  }
  EXPECT_EQ(table.getSize(3), (std::pair<double, double>{189, 150}));
  EXPECT_DOUBLE_EQ(getHurtIntTime(8), 29 * SesPerFrame);
  EXPECT_DOUBLE_EQ(getBTime(4), 0.5 * SesPerFrame);
  EXPECT_EQ(getBTime(1), 0);
  // An id without a row: (100, 100), a stagger of 24 frames, a wait of 0.5 s.
  EXPECT_EQ(table.getProp(9999), nullptr);
  EXPECT_EQ(table.getSize(9999), (std::pair<double, double>{100, 100}));
  EXPECT_DOUBLE_EQ(getHurtIntTime(9999), 24 * SesPerFrame);
  EXPECT_DOUBLE_EQ(getHurtIntTime(9999), 1.0);
  EXPECT_EQ(getBTime(9999), 0.5);
  EXPECT_FALSE(table.isIntID(1, 2));
  EXPECT_FALSE(table.isDeIntID(9999, 2));
}

TEST(BattleTables, TheEnergyRowFillsBarsAsTheRowPositionsPromise) {
  const auto& row = mpgetprop().getProp();
  // Back rows fill the manual bar fastest from damage taken, front rows the AI bar.
  EXPECT_LT(row.FrontRowHP2MP, row.MidRowHP2MP);
  EXPECT_LT(row.MidRowHP2MP, row.LastRowHP2MP);
  EXPECT_GT(row.FrontRowHP2AIMP, row.MidRowHP2AIMP);
  EXPECT_GT(row.MidRowHP2AIMP, row.LastRowHP2AIMP);
  // A kill of a hero is worth more than any other kill; a hit gives at least 1.
  EXPECT_GT(row.KillGetMP, row.KillMonsterMP);
  EXPECT_GE(row.MinHP2MP, 1);
  EXPECT_GE(row.MinHP2AIMP, 0);
  for (int v : {row.NormalAGetMP, row.NormalAGetAIMP, row.PassiveAGetMP, row.PassiveAGetAIMP, row.KillGetMP,
                row.KillMonsterMP, row.LastRowHP2MP, row.FrontRowHP2AIMP})
    EXPECT_LE(v, MaxMP);
  // A front-row hero losing a tenth of its HP limit gains 60 and 50.
  EXPECT_EQ(row.FrontRowHP2MP / 10, 60);
  EXPECT_EQ(row.FrontRowHP2AIMP / 10, 50);
}

// What the battle assumes of every shipped mechanics row: a skill of a slot
// the units have, a text row beside it (a skill exists only where its text
// does) and rule numbers that all have rules.
TEST(BattleTables, EveryShippedSkillRowHasItsTextRowAndRulesForItsNumbers) {
  const auto& data = props::skilldataprop();
  const auto& text = props::skillprop();
  for (const props::SkillDataRow& r : data.rows()) {
    EXPECT_GE(r.SkillIdx, 0) << r.HeroID;
    EXPECT_LE(r.SkillIdx, 4) << r.HeroID;
    EXPECT_NE(text.getProp(r.HeroID, r.SkillIdx), nullptr) << r.HeroID << " " << r.SkillIdx;
    EXPECT_GE(r.PreTime, 0) << r.HeroID << " " << r.SkillIdx;
  }
  orv::test::LogCapture log;
  BSkillFuncM::auditRows(data, "skilldataprop");
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

// Every unit with skill rows has a body (a unit without one never staggers,
// so a wind-up that any damaging hit breaks would hold), the boss the
// largest; and the battle's door to the mechanics rows is the table's own.
TEST(BattleTables, EveryUnitWithSkillRowsHasABodyAndTheBattleReadsTheTablesOwnRows) {
  const auto& bodies = skillheroprop();
  std::set<int> units;
  for (const props::SkillDataRow& r : props::skilldataprop().rows()) units.insert(r.HeroID);
  for (int unit : units) EXPECT_NE(bodies.getProp(unit), nullptr) << unit;
  const auto boss = bodies.getSize(10500);
  for (const auto& row : bodies.rows())
    if (row.HeroID != 10500) {
      EXPECT_LT(row.Width * row.Hight, boss.first * boss.second) << row.HeroID;
    }
  const BattleLookups shipped = BattleLookups::shipped();
  for (auto [unit, idx] : {std::pair{10047, 0}, {10500, 4}, {1, 0}, {1015, 1}})
    EXPECT_EQ(shipped.skillDataRow(unit, idx), props::skilldataprop().getProp(unit, idx)) << unit << "." << idx;
  EXPECT_EQ(shipped.skillDataRow(10027, 0), nullptr);
  EXPECT_EQ(shipped.skillDataRow(10500, 5), nullptr);
}

}  // namespace
}  // namespace orv::app::battle
