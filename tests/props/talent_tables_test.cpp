// Talents, selectable counts, reset prices and reputation levels.
#include <gtest/gtest.h>

#include "app/props/reputationprop.h"
#include "app/props/talentresetprop.h"
#include "app/props/talentskillprop.h"
#include "app/props/talentskillusenumprop.h"

namespace orv::app::props {
namespace {

// Pins the talent tables to concrete values where the whole-table rules only give bounds. Lookups
// by level or reset number are tried on both sides of each change, chosen talent rows are compared
// column by column, and the text templates are rendered to show that they print what the bonus
// formulas yield. Levels outside the ranges count as zero selectable talents: 0, -3 and 101 all
// give 0.
TEST(TalentSkillUseNumProp, SelectableCountByPlayerLevel) {
  const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {10, 0}, {11, 1}, {29, 1}, {30, 2}, {34, 2},
                                       {35, 3}, {44, 4}, {49, 5}, {50, 6}, {100, 6}, {101, 0}, {-3, 0}};
  for (auto [level, count] : cases) EXPECT_EQ(talentskillusenumprop().GetSelTltSklNum(level), count) << level;
}

TEST(TalentResetProp, PriceByResetNumber) {
  const LevelFormula& price = talentresetprop().getProp(1)->ResetCostCoin;
  // The formula's argument is the number of the reset, not a level. The pairs bracket each price
  // change: 20000 up to reset 3, 30000 from 4, 50000 from 7, 100000 from 12 and 200000 from 22.
  const std::pair<int, double> cases[] = {{1, 20000},  {3, 20000},  {4, 30000},  {6, 30000},  {7, 50000},
                                          {11, 50000}, {12, 100000}, {21, 100000}, {22, 200000}, {90, 200000}};
  for (auto [n, coin] : cases) EXPECT_EQ(getLvlAttr(price, n), coin) << n;
  EXPECT_EQ(talentresetprop().getProp(2), nullptr);
}

TEST(TalentSkillProp, AbsentIdsAndTellingRows) {
  // Apart from 0, these ids are the neighbours just outside the three blocks 4 to 15, 50 to 61 and
  // 100 to 111.
  for (int id : {0, 3, 16, 49, 62, 99, 112}) EXPECT_EQ(talentskillprop().getProp(id), nullptr) << id;

  struct Telling {
    int id, kind, layer, upLvl, points, prereq, prereqLvl, attr1;
    double perLevel1;
    int attr2;
    double perLevel2;
    int rate2;
  };
  const Telling rows[] = {
      {4, 1, 1, 3, 0, 0, 0, 12, 80, 0, 0, 0},
      {6, 1, 2, 5, 5, 4, 3, 72, 60, 0, 0, 0},
      {14, 1, 6, 10, 55, 12, 8, 13, 125, 13, 1.5, 1},
      {53, 2, 2, 5, 5, 51, 3, 11, 800, 0, 0, 0},
      {110, 3, 6, 10, 60, 108, 8, 17, 2, 72, 60, 0},
      // The rows the battle's talents are checked against.
      {15, 1, 6, 10, 60, 13, 8, 12, 125, 12, 1.5, 1},
      {58, 2, 5, 8, 35, 56, 8, 11, 800, 11, 2.5, 1},
      {111, 3, 6, 10, 55, 109, 8, 64, 15, 70, 50, 0},
  };
  for (const Telling& t : rows) {
    const TalentSkillRow* r = talentskillprop().getProp(t.id);
    ASSERT_NE(r, nullptr) << t.id;
    EXPECT_EQ(r->SubKind, t.kind) << t.id;
    EXPECT_EQ(r->Layer, t.layer) << t.id;
    EXPECT_EQ(r->UpLvl, t.upLvl) << t.id;
    // Layer 1 has no condition; elsewhere the condition's id is the talent's own tree.
    EXPECT_EQ(r->UnlockCdtID1, t.layer == 1 ? 0 : t.kind) << t.id;
    EXPECT_EQ(r->UnlockCdtID1TltP, t.points) << t.id;
    EXPECT_EQ(r->UnlockCdtID2, t.prereq) << t.id;
    EXPECT_EQ(r->UnlockCdtID2TltP, t.prereqLvl) << t.id;
    EXPECT_EQ(r->AddAttrID1, t.attr1) << t.id;
    EXPECT_EQ(r->AddValOrRate1, 0) << t.id;
    EXPECT_EQ(r->AddAttrVal1.at(1), t.perLevel1) << t.id;
    EXPECT_EQ(r->AddAttrID2, t.attr2) << t.id;
    // Rows without a second attribute must still yield 0 here, since an empty result would not
    // match.
    EXPECT_EQ(r->AddAttrVal2.at(1), t.perLevel2) << t.id;
    EXPECT_EQ(r->AddValOrRate2, t.rate2) << t.id;
  }
}

TEST(TalentSkillProp, TemplatesReadTheBonusFormulas) {
  const TalentSkillRow& t = *talentskillprop().getProp(14);
  EXPECT_EQ(t.AddAttrVal1.at(t.UpLvl), 1250);
  EXPECT_EQ(t.AddAttrVal2.at(t.UpLvl), 15);

  auto each = t.EachLvlAddAttrDec.en.render(1);
  ASSERT_EQ(each.size(), 3u);
  EXPECT_EQ(std::get<double>(each[0][2]), 125);
  EXPECT_EQ(std::get<double>(each[1][2]), 1.5);
  EXPECT_EQ(std::get<std::string>(each[1][0]).front(), '#');
  EXPECT_EQ(std::get<std::string>(each[2][1]), "%");

  // Level 10 gives 10 * 125 = 1250 and 10 * 1.5 = 15. The search for "+1250#" also shows that the
  // second label, with its leading hash sign, follows the first value directly.
  std::string cur = segmentsText(t.CurAttrLvlDec.cn.render(10));
  EXPECT_NE(cur.find("+1250#"), std::string::npos) << cur;
  EXPECT_NE(cur.find("+15%"), std::string::npos) << cur;
  EXPECT_EQ(t.FinalAddAttrDec.cn, "法术强度+1250#法术强度+15%");
  ASSERT_EQ(t.UpFlyWords.en.pieces.size(), 1u);
  // The fly text shows the gain of a single level, while FinalAddAttrDec above states the total at
  // the top level.
  EXPECT_EQ(t.UpFlyWords.en.pieces[0], "Magic Power+125#Magic Power+1.5%");

  // The defence talents 50 to 53 close their Chinese templates with "点".
  auto defence = talentskillprop().getProp(53)->CurAttrLvlDec.cn.render(2);
  EXPECT_EQ(std::get<std::string>(defence.back()[0]), "点");
  // Talent 53 gives 800 per level, so level 2 shows 1600.
  EXPECT_EQ(segmentsText(defence), "最大生命+1600点");
}

TEST(TalentSkillProp, EveryTemplateAtLevelZeroShowsZeros) {
  for (const TalentSkillRow& t : talentskillprop().rows()) {
    for (const SegmentTemplate* tpl : {&t.CurAttrLvlDec.cn, &t.CurAttrLvlDec.en, &t.EachLvlAddAttrDec.cn,
                                       &t.EachLvlAddAttrDec.en}) {
      // Level 0 has to render like any other level, with zeros for numbers; text items are passed
      // over.
      for (const Segment& seg : tpl->render(0))
        for (const SegmentItem& item : seg)
          if (auto* v = std::get_if<double>(&item)) {
            EXPECT_EQ(*v, 0) << t.ID;
          }
    }
  }
}

TEST(ReputationProp, LevelsAndTheValueToTheNext) {
  const ReputationProp& t = reputationprop();
  ASSERT_NE(t.getProp(21), nullptr);
  EXPECT_EQ(t.getProp(21)->ReptLvl, 21);
  EXPECT_EQ(t.getProp(0), nullptr);
  EXPECT_EQ(t.getToNextLvlNeedVal(1), t.getProp(1)->UpgradeNeedVal);
  // There is no value without a row for the level, and none at the last level either, so callers
  // have to handle an empty result in both cases.
  EXPECT_EQ(t.getToNextLvlNeedVal(0), std::nullopt);
  int last = t.firstKeys().back();
  EXPECT_EQ(t.getToNextLvlNeedVal(last), std::nullopt);
  EXPECT_TRUE(t.getToNextLvlNeedVal(last - 1).has_value());
}

}  // namespace
}  // namespace orv::app::props
