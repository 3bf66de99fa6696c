// Attribute kinds, the primary-to-secondary conversion and battle power.
#include <gtest/gtest.h>

#include "app/config/BuildConfig.h"
#include "app/props/attr1to2prop.h"
#include "app/props/attr2DefineProp.h"
#include "app/props/attrOneToAttrTwo.h"
#include "app/props/attrkindprop.h"
#include "app/props/careerkindprop.h"
#include "support/LogCapture.h"

namespace orv::app::props {
namespace {

using attrOneToAttrTwo::getAttr2ByAttr1;

// Checks how amounts of a primary attribute become secondary attributes, and how attributes add up
// to battle power. Conversions run through getAttr2ByAttr1 and are compared by expectNine over the
// full set of secondary ids. Two tests go below that, to the rows of attr1to2prop, to show that
// the stored row stays unchanged and which row stands in for a bad id. The rest reads the tables
// that supply the ids, names and weights.
constexpr int kStrength = 1, kIntelligence = 2, kAgility = 3;
constexpr int kPhysical = 1, kSpell = 2;

// Ids left out of nonZero must be present with 0, so a bonus that lands on the wrong attribute
// fails as well. The size check comes first because at() throws on a missing id.
void expectNine(const AttrAmounts& got, const AttrAmounts& nonZero) {
  ASSERT_EQ(got.size(), 9u);
  for (int id : attr2DefineProp::getKeys()) {
    double want = nonZero.count(id) ? nonZero.at(id) : 0.0;
    EXPECT_NEAR(got.at(id), want, 1e-9) << "attribute " << id;
  }
}

TEST(AttrConversion, MainAttributeBonusByPrimaryAndDamageType) {
  expectNine(getAttr2ByAttr1(kAgility, 1, kAgility, kSpell), {{13, 1.0}, {52, 0.3}, {53, 0.1}});
  expectNine(getAttr2ByAttr1(kAgility, 1, kAgility, kPhysical), {{12, 1.2}, {51, 0.3}, {53, 0.1}});
  // Intelligence on a physical hero has no bonus: exactly the stored row.
  expectNine(getAttr2ByAttr1(kIntelligence, 1, kIntelligence, kPhysical), {{15, 0.7}, {54, 0.1}});
  expectNine(getAttr2ByAttr1(kIntelligence, 1, kIntelligence, kSpell), {{13, 1.2}, {15, 0.7}, {54, 0.1}});
  // Strength stores 18 HP a point, and as the main attribute it gains 5 more: 10 times 23 is 230.
  // Below, where agility is the main attribute, -2 times the plain 18 gives -36.
  expectNine(getAttr2ByAttr1(kStrength, 10, kStrength, kPhysical), {{11, 230}, {12, 3}, {14, 7}});
  // Not the main attribute: no bonus. Negative amounts take away.
  expectNine(getAttr2ByAttr1(kStrength, -2, kAgility, kPhysical), {{11, -36}, {12, -0.6}, {14, -1.4}});
  // Without a main attribute the stored row is used.
  expectNine(getAttr2ByAttr1(kAgility, 1, std::nullopt, kSpell), {{13, 0.4}, {52, 0.25}, {53, 0.1}});
  // No damage type, or an unknown one, has no row: no entries.
  EXPECT_TRUE(getAttr2ByAttr1(kStrength, 10).empty());
  EXPECT_TRUE(getAttr2ByAttr1(kStrength, 10, kStrength, 3).empty());
}

TEST(AttrConversion, BonusIsAppliedToACopy) {
  // Reads the same row twice. If the bonus were added to the stored row, the second read would
  // carry it twice, and the plain row read at the end would no longer give 0.4.
  auto first = attr1to2prop().getPropByCareerID(kAgility, kAgility, kPhysical);
  auto second = attr1to2prop().getPropByCareerID(kAgility, kAgility, kPhysical);
  ASSERT_TRUE(first && second);
  EXPECT_DOUBLE_EQ(first->PAttack, second->PAttack);
  EXPECT_DOUBLE_EQ(attr1to2prop().getProp(kAgility, kPhysical)->PAttack, 0.4);
}

TEST(AttrConversion, PrimaryOutOfRangeLogsAndUsesStrengthPhysical) {
  // Has to exist before the lookup, so that the message is logged while it listens.
  test::LogCapture log;
  // The spell type is dropped along with the bad id: the row returned is strength with physical
  // damage. Its HP is 18 and not 23, although the main attribute passed equals the id.
  auto row = attr1to2prop().getPropByCareerID(4, 4, kSpell);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->Attr1ID, kStrength);
  EXPECT_EQ(row->MPType, kPhysical);
  EXPECT_DOUBLE_EQ(row->HP, 18);  // no bonus
  EXPECT_TRUE(log.contains("Attr1ID err"));
}

TEST(AttrPower, WeightsAndColumnMap) {
  // 100 HP at 0.25 and 10 attack at 5 make 25 + 50 = 75.
  EXPECT_DOUBLE_EQ(attrOneToAttrTwo::getPowerByAttrs({{11, 100}, {12, 10}}), 75);
  EXPECT_DOUBLE_EQ(attrOneToAttrTwo::getPowerByHeroAttrs({{11, 100}, {12, 10}}), 75);
  EXPECT_EQ(attrOneToAttrTwo::getPowerByAttr2(13, 2), 8);
  EXPECT_EQ(attrOneToAttrTwo::getPowerByAttr2(5, 10), 0);
  // Id 4 has no row and gives no value, unlike id 5, whose weight is 0. In the sum below, an id
  // without a row adds nothing.
  EXPECT_EQ(attrOneToAttrTwo::getPowerByAttr2(4, 1), std::nullopt);
  EXPECT_DOUBLE_EQ(attrOneToAttrTwo::getPowerByAttrs({{11, 100}, {4, 1000}}), 25);

  auto keys = attr2DefineProp::getKeys();
  EXPECT_EQ(std::vector<int>(keys.begin(), keys.end()), (std::vector<int>{11, 12, 13, 14, 15, 51, 52, 53, 54}));
  EXPECT_EQ(attr2DefineProp::getKeyByDefine("PCrit"), 51);
  EXPECT_EQ(attr2DefineProp::getKeyByDefine("MDeCrit"), 54);
  // "Forza" is a name in attrkindprop, but a primary attribute, so the lookup among the secondary
  // ones finds nothing.
  EXPECT_EQ(attr2DefineProp::getKeyByDefine("Forza"), std::nullopt);
}

TEST(AttrKindProp, NamesAndWeightsOfTheStatedRows) {
  struct Row {
    int id;
    const char* name;
    const char* cn;
    const char* en;
    const char* level;
    double weight;
  };
  const Row rows[] = {
      {1, "Forza", "力量", "Strength", "1级属性", 9},       {2, "Wit", "智力", "Intellect", "1级属性", 9},
      {3, "Agility", "敏捷", "Agility", "1级属性", 9},      {5, "Holyattack", "神圣攻击", "Holy Attack", "2级属性", 0},
      {11, "HP", "最大生命", "Max HP", "2级属性", 0.25},    {12, "PAttack", "物理攻击", "Attack Power", "2级属性", 5},
      {13, "MAttack", "法术强度", "Magic Power", "2级属性", 4},
  };
  BuildConfig en;
  en.ORVANE_LANGUAGE = "en";
  // Desc.pick() is expected to return the English text in the loop, so the language has to be set
  // before it.
  ScopedBuildConfig scope(en);
  for (const Row& r : rows) {
    const AttrKindRow* k = attrkindprop().getProp(r.id);
    ASSERT_NE(k, nullptr) << r.id;
    EXPECT_EQ(k->Name, r.name);
    EXPECT_EQ(k->Desc.cn, r.cn);
    EXPECT_EQ(k->Desc.pick(), r.en);
    EXPECT_EQ(k->AttrLvlDesc, r.level);
    EXPECT_DOUBLE_EQ(k->ToPowerConvFactor, r.weight);
  }
  EXPECT_EQ(attrkindprop().getProp(1)->Desc2.en, "Affects the hero's max HP and physical defense.");
  EXPECT_EQ(attrkindprop().getProp(1)->Desc2.cn, "英雄的力量，影响生命值和物理护甲。");
  EXPECT_EQ(attrkindprop().getProp(4), nullptr);
}

TEST(CareerKindProp, NamesTheCodes) {
  // The codes run from 0 to 10, which makes 11 rows and leaves 11 as the first code without one.
  EXPECT_EQ(careerkindprop().rowCount(), 11u);
  EXPECT_EQ(careerkindprop().getProp(0)->Name_CN, "没有职业");
  EXPECT_EQ(careerkindprop().getProp(3)->Name_CN, "双攻输出（神圣）");
  EXPECT_EQ(careerkindprop().getProp(10)->Desc_CN, "治疗加成");
  EXPECT_EQ(careerkindprop().getProp(11), nullptr);
}

}  // namespace
}  // namespace orv::app::props
