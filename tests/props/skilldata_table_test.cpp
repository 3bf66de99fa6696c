// The skill mechanics table as a whole: every unit that fights has its rows,
// keyed exactly as the skill text table, each unit with the skill indices
// its kind gives it. How its values spread over the rows is checked in
// skilldata_counts_test.cpp.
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

}  // namespace
}  // namespace orv::app::props
