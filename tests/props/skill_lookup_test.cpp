// Looking skill rows up by unit and index, counting a unit's skills, and the
// level values and spliced description values of the shipped rows.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "app/props/core/LangPair.h"
#include "app/props/core/TextTemplate.h"
#include "app/props/skillprop.h"

namespace orv::app::props {
namespace {

TEST(SkillLookup, GivesTheRowOfAKeyAndNothingElse) {
  const SkillProp& t = skillprop();
  struct Case {
    int unit, idx;
    bool found;
  };
  const Case cases[] = {
      {10030, 0, true},  {10030, 1, true},  {10500, 4, true}, {1015, 1, true},   {1, 0, true},  {47, 4, true},
      {10030, 2, false}, {10500, 5, false}, {1015, 0, false}, {39, 1, false},    {46, 0, false}, {10027, 0, false},
      {1016, 1, false},  {1007, 1, false},  {1010, 1, false}, {1, 5, false},     {1, -1, false}, {0, 0, false},
  };
  for (const Case& c : cases) {
    const SkillRow* r = t.getProp(c.unit, c.idx);
    EXPECT_EQ(r != nullptr, c.found) << c.unit << "." << c.idx;
    if (r) {
      EXPECT_EQ(r->HeroID, c.unit);
      EXPECT_EQ(r->SkillIdx, c.idx);
    }
  }
  EXPECT_EQ(t.getProp(10500, 4), t.getProp(10500, 4));
  EXPECT_EQ(&skillprop(), &t);
}

TEST(SkillLookup, CountsAUnitsSkillsAsTheUnbrokenRunFromOne) {
  const SkillProp& t = skillprop();
  EXPECT_EQ(t.skillRunFromOne(10500), 4);
  EXPECT_EQ(t.skillRunFromOne(10042), 2);
  EXPECT_EQ(t.skillRunFromOne(10044), 2);
  for (int unit = 10030; unit <= 10049; ++unit)
    if (unit != 10042 && unit != 10044) {
      EXPECT_EQ(t.skillRunFromOne(unit), 1) << unit;
    }
  // Transformation forms have no skill 1 (the hero keeps its own).
  EXPECT_EQ(t.skillRunFromOne(1007), 0);
  EXPECT_EQ(t.skillRunFromOne(1010), 0);
  EXPECT_EQ(t.skillRunFromOne(1002), 0);
  EXPECT_EQ(t.skillRunFromOne(1006), 2);
  EXPECT_EQ(t.skillRunFromOne(1), 4);
  EXPECT_EQ(t.skillRunFromOne(39), 0);
  EXPECT_EQ(t.skillRunFromOne(10026), 0);
}

TEST(SkillLevelValues, TheShippedRowsGiveTheirValuesUnrounded) {
  const SkillProp& t = skillprop();
  // The one quadratic value, at whole levels and one the arena may pass.
  const LevelFormula& v = t.getProp(1006, 1)->V_Value;
  const std::pair<double, const char*> quadratic[] = {{1, "5.31"}, {3, "6.59"}, {27, "90.59"}, {10, "18"}};
  for (auto [level, shown] : quadratic) {
    EXPECT_EQ(formatDescriptionNumber(*v.at(level)), shown) << level;
  }
  // An arena defender at factor 1.3 fights skill level 25 at 32.5.
  EXPECT_EQ(formatDescriptionNumber(*t.getProp(13, 1)->V_Value.at(25 * 1.3)), "1400");
}

// The value a description splices at a level, and the text that follows it.
struct Splice {
  std::string value;
  std::string next;
};

std::vector<Splice> splices(const SkillRow& row, double level, bool english) {
  const auto segs = (english ? row.LvlDsc.en : row.LvlDsc.cn).render(level);
  std::vector<Splice> out;
  for (std::size_t i = 0; i < segs.size(); ++i)
    for (const SegmentItem& item : segs[i])
      if (const double* d = std::get_if<double>(&item)) {
        Splice s{formatDescriptionNumber(*d), {}};
        if (i + 1 < segs.size() && !segs[i + 1].empty())
          if (const auto* t = std::get_if<std::string>(&segs[i + 1][0])) s.next = *t;
        out.push_back(s);
      }
  return out;
}

TEST(SkillLevelValues, DescriptionsSpliceTheValuesOfTheirLevel) {
  const SkillProp& t = skillprop();
  for (bool english : {false, true}) {
    auto s412 = splices(*t.getProp(41, 2), 7, english);
    ASSERT_EQ(s412.size(), 1u);
    EXPECT_EQ(s412[0].value, "3.21");
    auto s472 = splices(*t.getProp(47, 2), 10, english);
    ASSERT_EQ(s472.size(), 1u);
    EXPECT_EQ(s472[0].value, "8");
    auto s421 = splices(*t.getProp(42, 1), 1, english);
    ASSERT_EQ(s421.size(), 1u);
    EXPECT_EQ(s421[0].value, "105");
    EXPECT_EQ(s421[0].next.rfind('%', 0), 0u) << s421[0].next;
    // A description is made anew at each level, equal for equal levels.
    EXPECT_EQ(t.getProp(8, 3)->LvlDsc.en.render(4), t.getProp(8, 3)->LvlDsc.en.render(4));
    EXPECT_EQ(splices(*t.getProp(8, 3), 3, english)[0].value, "35.9");
  }
}

TEST(SkillTexts, TheLanguagePicksEachTextAndEmptyStaysEmpty) {
  const SkillRow& hero = *skillprop().getProp(40, 1);
  EXPECT_EQ(hero.Rang.pick("en"), "Linear");
  EXPECT_EQ(hero.Rang.pick("cn"), "线型");
  EXPECT_EQ(hero.V_Name.pick("en"), "Magic Damage");
  EXPECT_EQ(hero.V_Name.pick("cn"), "法术伤害");
  EXPECT_EQ(hero.Name.pick("en"), hero.Name.en);
  EXPECT_EQ(hero.Dsc.pick("cn"), hero.Dsc.cn);
  EXPECT_NE(hero.Name.cn, hero.Name.en);
  // A monster's skill has only its Chinese name; English shows nothing.
  const SkillRow& monster = *skillprop().getProp(10500, 1);
  EXPECT_FALSE(monster.Name.pick("cn").empty());
  EXPECT_TRUE(monster.Name.pick("en").empty());
  EXPECT_TRUE(monster.R_Name.pick("en").empty());
  // A hero's normal attack is empty in both.
  const SkillRow& attack = *skillprop().getProp(40, 0);
  EXPECT_TRUE(attack.Name.pick("en").empty() && attack.Name.pick("cn").empty());
}

}  // namespace
}  // namespace orv::app::props
