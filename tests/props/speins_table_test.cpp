// The special instances' table against what their screens and the fight
// launcher need of it: each line's levels in order with the instance the
// line's first id and the level name, one line-up type the launcher takes,
// one day's plays, the hosts' portraits of the result panel, and an
// instance row (with both languages) behind every level.
#include <gtest/gtest.h>

#include <map>

#include "app/common/GameplayConstants.h"
#include "app/props/instanceprop.h"
#include "app/props/speinsprop.h"

namespace orv::app::props {
namespace {

TEST(SpeInsTable, EveryLineHoldsItsLevelsInstancesAndOneLineUpTypeThatTheLauncherTakes) {
  const std::map<int, std::pair<int, int>> lines{
      {SPEINS_SELT_YPE_TRIAL, {TRIAL_START_INS_ID, MAX_SPE_INS_DIFFICULTY}},
      {SPEINS_SELT_YPE_BONE, {BONE_START_INS_ID, MAX_SPE_INS_DIFFICULTY}},
      {SPEINS_SELT_YPE_MAN, {MAN_START_INS_ID, MAX_MID_SPE_INS_DIFFICULTY}},
      {SPEINS_SELT_YPE_KNIFE, {KNIFE_START_INS_ID, MAX_MID_SPE_INS_DIFFICULTY}},
      {SPEINS_SELT_YPE_WOMAN, {WOMAN_START_INS_ID, MAX_MID_SPE_INS_DIFFICULTY}},
      {SPEINS_SELT_YPE_MAGIC, {MAGIC_START_INS_ID, MAX_MID_SPE_INS_DIFFICULTY}}};
  const std::map<int, int> types{{SPEINS_SELT_YPE_TRIAL, LINEUP_TYPE_INS}, {SPEINS_SELT_YPE_BONE, LINEUP_TYPE_INS},
                                 {SPEINS_SELT_YPE_MAN, FMT_MID_SPE_MAN_INS},
                                 {SPEINS_SELT_YPE_KNIFE, FMT_MID_SPE_KNIFE_INS},
                                 {SPEINS_SELT_YPE_WOMAN, FMT_MID_SPE_WOMAN_INS},
                                 {SPEINS_SELT_YPE_MAGIC, FMT_MID_SPE_MAGIC_INS}};
  std::map<int, int> levels, maxCount;
  for (const SpeInsRow& r : speinsprop().rows()) {
    ASSERT_TRUE(lines.count(r.Line)) << r.Line;
    const auto [start, most] = lines.at(r.Line);
    EXPECT_LE(r.Level, most) << r.Line;
    EXPECT_EQ(r.InsID, start + r.Level) << r.Line << "/" << r.Level;
    EXPECT_EQ(r.LineupType, types.at(r.Line)) << r.Line;
    const InstanceRow* ins = instanceprop().getProp(r.InsID, 0);
    ASSERT_TRUE(ins) << r.InsID;
    EXPECT_FALSE(ins->Name.cn.empty() || ins->Name.en.empty() || ins->Dsc.cn.empty() || ins->Dsc.en.empty())
        << r.InsID;
    EXPECT_FALSE(r.BattleBgPath.empty() || r.FontPath.empty()) << r.Line << "/" << r.Level;
    EXPECT_GT(r.MaxCount, 0);
    if (maxCount.count(r.Line)) {
      EXPECT_EQ(maxCount[r.Line], r.MaxCount) << r.Line;
    }
    maxCount[r.Line] = r.MaxCount;
    EXPECT_TRUE(r.LimitSex == 0 || r.LimitSex == 1 || r.LimitSex == 2) << r.Line;
    // The hosts of the trial and the bone line have their portraits; the middle lines none.
    const bool hosted = r.Line == SPEINS_SELT_YPE_TRIAL || r.Line == SPEINS_SELT_YPE_BONE;
    EXPECT_EQ(!r.BigHeroPath.empty(), hosted) << r.Line;
    ++levels[r.Line];
  }
  // Every line, its levels from 1 without a gap.
  for (const auto& [line, range] : lines) {
    ASSERT_GT(levels[line], 0) << line;
    for (int l = 1; l <= levels[line]; ++l) EXPECT_TRUE(speinsprop().getProp(line, l)) << line << "/" << l;
  }
}

}  // namespace
}  // namespace orv::app::props
