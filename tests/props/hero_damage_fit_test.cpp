// What each hero is given must serve the damage it deals: the emblems of its
// colour steps and the gem attributes and equipment recommended for it. The
// check runs over every set of tables, and its faults fail the set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/props/HeroDamageFit.h"
#include "app/props/TableRegistry.h"
#include "app/props/attr1to2prop.h"
#include "app/props/core/TableSet.h"
#include "app/props/emblemprop.h"
#include "app/props/equipprop.h"
#include "app/props/gemprop.h"
#include "app/props/herocolorprop.h"
#include "app/props/herogemrecprop.h"
#include "app/props/heroprop.h"
#include "app/props/herorecommdequip.h"
#include "support/TempDir.h"

namespace orv::app::props {
namespace {

// Heroes of the shipped table: 1 physical, 5 spell, 2 holy (spell attack
// kind, two-attack career). One misfit row in each table, every other row
// fits, including emblems that add both lines (24302), none (24002, 24317) or
// a second attribute of amount 0 (24107, 24112).
constexpr const char* kColours = R"({"table": "herocolorprop", "keys": ["ID", "Color"],
  "columns": [{"name": "ID", "type": "int"}, {"name": "Color", "type": "int"}, {"name": "NeedLvl", "type": "int"},
    {"name": "CostCoin", "type": "int"}, {"name": "Item1ID", "type": "int"}, {"name": "Item2ID", "type": "int"},
    {"name": "Item3ID", "type": "int"}, {"name": "Item4ID", "type": "int"}, {"name": "Item1Num", "type": "int"},
    {"name": "Item2Num", "type": "int"}, {"name": "Item3Num", "type": "int"}, {"name": "Item4Num", "type": "int"}],
  "rows": [[1, 20, 1, 1000, 24002, 24302, 24107, 24202, 4, 1, 1, 4],
           [1, 21, 8, 5000, 24002, 24022, 24312, 24202, 5, 4, 3, 4],
           [5, 20, 1, 1000, 24317, 24112, 24207, 24302, 4, 1, 1, 4],
           [2, 20, 1, 1000, 24107, 24112, 24202, 24207, 4, 1, 1, 4]]})";

constexpr const char* kGemRecs = R"({"table": "herogemrecprop", "keys": ["HeroID", "EKind"],
  "columns": [{"name": "HeroID", "type": "int"}, {"name": "EKind", "type": "int"}, {"name": "GemAttrID1", "type": "int"},
    {"name": "GemAttrID2", "type": "int"}, {"name": "GemAttrID3", "type": "int"}, {"name": "GemAttrID4", "type": "int"},
    {"name": "GemAttrID5", "type": "int"}, {"name": "GemAttrID6", "type": "int"}, {"name": "GemAttrID7", "type": "int"},
    {"name": "GemAttrID8", "type": "int"}, {"name": "GemAttrID9", "type": "int"}, {"name": "GemAttrID10", "type": "int"}],
  "rows": [[1, 2, 72, 12, 55, 51, 53, 54, 0, 0, 0, 0],
           [5, 1, 52, 53, 54, 58, 0, 0, 0, 0, 0, 0],
           [5, 2, 13, 56, 12, 52, 0, 0, 0, 0, 0, 0],
           [2, 2, 12, 13, 72, 55, 56, 51, 52, 0, 0, 0]]})";

// Items of the shipped equipment table: 1 and 9001 physical, 9004 spell,
// 9003 every line, 9005 a line code outside 1 to 3 (every line). By career
// kind: 1 fits kind 1 (hero 1) only, 9001 kind 5 only, 9004 kind 8 only, the
// bow 25 kind 6 (hero 5), the robe 513 kinds 8, 9 and 6, 9003 and 9005 every
// kind; 603 is no equipment at all, which is left to the table's own rules.
constexpr const char* kEquipRecs = R"({"table": "herorecommdequip", "keys": ["HeroID", "BeginLvl", "EndLvl"],
  "columns": [{"name": "HeroID", "type": "int"}, {"name": "BeginLvl", "type": "int"}, {"name": "EndLvl", "type": "int"},
    {"name": "ItemID1", "type": "int"}, {"name": "ItemID2", "type": "int"}, {"name": "ItemID3", "type": "int"},
    {"name": "ItemID4", "type": "int"}, {"name": "ItemID5", "type": "int"}, {"name": "ItemID6", "type": "int"}],
  "rows": [[1, 1, 9, 1, 9001, 9003, 0, 0, 0],
           [1, 10, 19, 1, 603, 0, 0, 0, 0],
           [5, 1, 9, 25, 9005, 9003, 1, 513, 0],
           [2, 1, 9, 9004, 9003, 0, 0, 0, 0]]})";

const std::vector<std::string> kMisfits = {
    "res/props/herocolorprop.json: row 2 (ID 1, Color 21), column Item2ID: "
    "emblem 24022 serves spell attacks only (MCrit) and hero 1 deals physical damage",
    "res/props/herogemrecprop.json: row 3 (HeroID 5, EKind 2), column GemAttrID3: "
    "gem attribute 12 (PAttack) serves physical attacks only and hero 5 deals spell damage",
    "res/props/herorecommdequip.json: row 1 (HeroID 1, BeginLvl 1, EndLvl 9), column ItemID2: "
    "item 9001 fits career kinds \"5\", which hero 1 (CareerKind 1) cannot wear",
    "res/props/herorecommdequip.json: row 3 (HeroID 5, BeginLvl 1, EndLvl 9), column ItemID4: "
    "item 1 is physical equipment (EpCareerID 1), which hero 5 (MPType 2) cannot wear",
    "res/props/herorecommdequip.json: row 3 (HeroID 5, BeginLvl 1, EndLvl 9), column ItemID4: "
    "item 1 fits career kinds \"1\", which hero 5 (CareerKind 6) cannot wear",
    "res/props/herorecommdequip.json: row 4 (HeroID 2, BeginLvl 1, EndLvl 9), column ItemID1: "
    "item 9004 fits career kinds \"8\", which hero 2 (CareerKind 3) cannot wear",
};

std::vector<std::string> described(const std::vector<LoadError>& faults) {
  std::vector<std::string> out;
  for (const LoadError& e : faults) out.push_back(e.describe());
  return out;
}

TEST(HeroDamageFit, EachMisfitIsNamedByTableRowKeysColumnAndItem) {
  auto colours = HeroColorProp::load(kColours, "fixture");
  auto gemRecs = HeroGemRecProp::load(kGemRecs, "fixture");
  auto equipRecs = HeroRecommdEquip::load(kEquipRecs, "fixture");
  ASSERT_TRUE(colours.ok() && gemRecs.ok() && equipRecs.ok());
  const HeroFitTables tables{heroprop(), *colours.table, emblemprop(), *gemRecs.table, *equipRecs.table, equipprop()};
  EXPECT_EQ(described(checkHeroDamageFit(tables, TableSource{})), kMisfits);
}

TEST(HeroDamageFit, AStagedSetWithAMisfitIsRefused) {
  test::TempDir staged;
  staged.write("res/props/herocolorprop.json", kColours);
  staged.write("res/props/herogemrecprop.json", kGemRecs);
  const std::vector<LoadError> faults = checkTableFilesUnder(staged.path());
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_EQ(faults[0].file, staged.file("res/props/herocolorprop.json"));
  EXPECT_EQ(faults[0].rowKey, "ID 1, Color 21");
  EXPECT_EQ(faults[1].file, staged.file("res/props/herogemrecprop.json"));
  EXPECT_EQ(faults[1].column, "GemAttrID3");

  std::vector<LoadError> refused;
  EXPECT_EQ(buildTableSet(TableSource{staged.path()}, refused), nullptr);
  EXPECT_EQ(refused.size(), 2u);
}

TEST(HeroDamageFit, EveryShippedHeroIsGivenWhatServesItsDamage) {
  const std::vector<LoadError> faults = checkHeroDamageFit(tablesInForce());
  for (const LoadError& e : faults) ADD_FAILURE() << e.describe();
  // Not vacuous: every hero has colour steps and gem lists, and a shipped
  // item of a line is among the recommendations.
  EXPECT_EQ(herocolorprop().firstKeys(), heroprop().firstKeys());
  EXPECT_EQ(herogemrecprop().firstKeys(), heroprop().firstKeys());
  EXPECT_FALSE(herorecommdequip().getRecommendEquipLst(1, 1).empty());
  ASSERT_NE(equipprop().getProp(herorecommdequip().getRecommendEquipLst(1, 1).front()), nullptr);
}

// The attack lines agree with the tables that state one: each gem's line and
// the conversion of primaries, which gives a damage type only its own line.
TEST(HeroDamageFit, AttackLinesAgreeWithTheGemAndConversionTables) {
  EXPECT_EQ(attackLineOfAttr(12), kPhysicalLine);
  EXPECT_EQ(attackLineOfAttr(56), kSpellLine);
  for (int defensive : {11, 14, 15, 53, 54, 58, 72}) EXPECT_EQ(attackLineOfAttr(defensive), std::nullopt) << defensive;

  for (const GemRow& g : gemprop().rows()) {
    if (auto line = attackLineOfAttr(g.AddAttrID)) {
      EXPECT_EQ(g.EpCareerID, *line) << "gem " << g.ID;
    }
  }
  for (const Attr1to2Row& r : attr1to2prop().rows()) {
    const std::pair<int, double> gains[] = {{12, r.PAttack}, {13, r.MAttack}, {51, r.PCrit}, {52, r.MCrit}};
    for (auto [attr, amount] : gains) {
      if (amount != 0) {
        EXPECT_EQ(attackLineOfAttr(attr), r.MPType) << "primary " << r.Attr1ID << " attribute " << attr;
      }
    }
  }
}

}  // namespace
}  // namespace orv::app::props
