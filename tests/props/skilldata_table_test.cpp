// The skill mechanics table as a whole: every unit that fights has its rows,
// keyed exactly as the skill text table, each unit with the skill indices
// its kind gives it, and the codes spread over the rows as counted.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/props/skilldataprop.h"
#include "app/props/skillprop.h"

namespace orv::app::props {
namespace {

std::map<int, std::set<int>> indicesByUnit() {
  std::map<int, std::set<int>> units;
  for (const SkillDataRow& r : skilldataprop().rows()) units[r.HeroID].insert(r.SkillIdx);
  return units;
}

TEST(SkillDataTable, HoldsEveryRowOfTheHundredUnits) {
  const SkillDataProp& t = skilldataprop();
  EXPECT_EQ(t.rows().size(), 341u);
  const auto units = indicesByUnit();
  EXPECT_EQ(units.size(), 100u);
  int heroes = 0, forms = 0, models = 0;
  for (const auto& [unit, idx] : units) {
    if (unit < 1000) ++heroes;
    else if (unit < 10000) ++forms;
    else ++models;
  }
  EXPECT_EQ(heroes, 45);
  EXPECT_EQ(forms, 8);
  EXPECT_EQ(models, 47);
  for (int unit : {39, 46, 1001, 1005, 1008, 1011, 1016, 10027, 10028, 10029, 10050, 10499, 10501})
    EXPECT_EQ(units.count(unit), 0u) << unit;
  // The index sets by unit.
  const std::set<int> all = {0, 1, 2, 3, 4}, pair = {0, 1}, three = {0, 1, 2}, forms3 = {0, 2, 3};
  std::map<std::set<int>, std::set<int>> byShape;
  for (const auto& [unit, idx] : units) byShape[idx].insert(unit);
  EXPECT_EQ(byShape[all].size(), 46u);
  EXPECT_EQ(byShape[pair].size(), 43u);
  EXPECT_EQ(byShape[{0}], (std::set<int>{1002, 10026}));
  EXPECT_EQ(byShape[{1}], (std::set<int>{1004, 1015}));
  EXPECT_EQ(byShape[three], (std::set<int>{1006, 10021, 10023, 10042, 10044}));
  EXPECT_EQ(byShape[forms3], (std::set<int>{1007, 1010}));
  EXPECT_EQ(byShape.size(), 6u);
  EXPECT_TRUE(byShape[all].count(10500));
  for (const auto& [unit, idx] : units) {
    if (unit < 1000) {
      EXPECT_EQ(idx, all) << unit;
    }
  }
}

TEST(SkillDataTable, KeysAreTheTextTablesAndEachRowRepeatsItsKey) {
  std::set<std::pair<int, int>> data, text;
  for (const SkillDataRow& r : skilldataprop().rows()) {
    EXPECT_TRUE(data.insert({r.HeroID, r.SkillIdx}).second) << r.HeroID << "." << r.SkillIdx;
    const SkillDataRow* found = skilldataprop().getProp(r.HeroID, r.SkillIdx);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, &r);
  }
  for (const SkillRow& r : skillprop().rows()) text.insert({r.HeroID, r.SkillIdx});
  EXPECT_EQ(data, text);
}

TEST(SkillDataTable, CodesSpreadOverTheRowsAsCounted) {
  std::map<int, int> firsts, areas, kills;
  std::map<std::string, int> records;
  for (const SkillDataRow& r : skilldataprop().rows()) {
    ++firsts[r.ckFirstTargetType];
    ++areas[r.ARangType];
    ++kills[r.KillTargetE.buffID.value_or(0)];
    const std::pair<const char*, const BuffParamRecord*> recs[] = {
        {"BuffParam1", &r.BuffParam1}, {"BuffParam2", &r.BuffParam2},         {"BuffParam3", &r.BuffParam3},
        {"MyBuffParam1", &r.MyBuffParam1}, {"MyBuffParam2", &r.MyBuffParam2}, {"AppearBuffParam", &r.AppearBuffParam},
        {"OEParam1", &r.OEParam1},     {"OEParam2", &r.OEParam2},             {"OEParam3", &r.OEParam3},
        {"MyOEParam", &r.MyOEParam},   {"midEndMyBuff", &r.midEndMyBuff}};
    for (const auto& [name, rec] : recs)
      if (!rec->empty()) ++records[name];
  }
  EXPECT_EQ(firsts, (std::map<int, int>{{1, 152}, {2, 58}, {3, 1}, {5, 3}, {6, 70}, {8, 5}, {9, 5}, {11, 27}, {12, 16},
                                        {13, 2}, {17, 1}, {18, 1}}));
  EXPECT_EQ(areas, (std::map<int, int>{{1, 195}, {2, 16}, {4, 17}, {5, 24}, {6, 11}, {7, 2}, {9, 30}, {10, 7},
                                       {11, 1}, {13, 1}, {14, 5}, {15, 8}, {17, 4}, {18, 1}, {19, 2}, {20, 3},
                                       {21, 4}, {22, 2}, {23, 4}, {24, 1}, {25, 1}, {26, 2}}));
  EXPECT_EQ(kills, (std::map<int, int>{{0, 269}, {2, 53}, {3, 18}, {4, 1}}));  // 0 counts the empty records too
  EXPECT_EQ(records, (std::map<std::string, int>{{"BuffParam1", 160}, {"BuffParam2", 32}, {"BuffParam3", 4},
                                                 {"MyBuffParam1", 56}, {"MyBuffParam2", 18}, {"AppearBuffParam", 20},
                                                 {"OEParam1", 12}, {"OEParam2", 1}, {"MyOEParam", 4}}));
}

}  // namespace
}  // namespace orv::app::props
