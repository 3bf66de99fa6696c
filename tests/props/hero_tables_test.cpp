// Lookups of the hero, growth, recommendation and emblem tables, read from
// the shipped files.
#include <gtest/gtest.h>

#include "app/config/BuildConfig.h"
#include "app/props/attrOneToAttrTwo.h"
#include "app/props/commonprop.h"
#include "app/props/emblemprop.h"
#include "app/props/herocolorprop.h"
#include "app/props/herocommprop.h"
#include "app/props/herogemrecprop.h"
#include "app/props/heroprop.h"
#include "app/props/herorecommdequip.h"
#include "app/props/herostarprop.h"
#include "app/props/herotoherochipprop.h"
#include "app/props/heroupgradeprop.h"

namespace orv::app::props {
namespace {

// Equal sizes plus the presence of each wanted id mean that both maps hold the same ids, so an
// extra entry of amount 0 fails as well. Amounts are sums and products of doubles, hence the
// tolerance. A fatal assertion here leaves only this helper, and the calling test goes on.
void expectAmounts(const AttrAmounts& got, const AttrAmounts& want) {
  ASSERT_EQ(got.size(), want.size());
  for (const auto& [id, amount] : want) {
    // Checked before the lookup, because at() throws on a missing id.
    ASSERT_TRUE(got.count(id)) << "attribute " << id;
    EXPECT_NEAR(got.at(id), amount, 1e-9) << "attribute " << id;
  }
}

// Colours are not consecutive numbers: hero 1 goes 10, 20, 21, 30, 31, 32, 40. A neighbour has to
// be looked up among the hero's rows, since adding 1 to 21 would give a colour that does not
// exist.
TEST(HeroColorProp, LadderStepsForwardAndBack) {
  const HeroColorProp& t = herocolorprop();
  EXPECT_EQ(t.getNextHeroColorVal(1, 21), 30);
  EXPECT_EQ(t.getNextHeroColorVal(1, 10), 20);
  EXPECT_EQ(t.getNextHeroColorVal(1, 32), 40);
  EXPECT_EQ(t.getUponHeroColorVal(1, 31), 30);
  EXPECT_EQ(t.getUponHeroColorVal(1, 30), 21);
  EXPECT_EQ(t.getUponHeroColorVal(1, 40), 32);
  EXPECT_EQ(t.getUponHeroColorVal(1, 20), 10);
  // No value means the bottom of the ladder here, and an unknown hero in the next lines, so the
  // result alone does not tell the two apart.
  EXPECT_EQ(t.getUponHeroColorVal(1, 10), std::nullopt);
  EXPECT_EQ(t.getNextHeroColorVal(999, 10), std::nullopt);
  EXPECT_EQ(t.getUponHeroColorVal(999, 20), std::nullopt);
  for (int hero : t.firstKeys()) {
    // Relies on the keys under a hero being in ascending order, which makes the last one the top
    // colour.
    int top = t.keysUnder(hero)->back();
    EXPECT_EQ(t.getNextHeroColorVal(hero, top), std::nullopt) << hero;
  }
  EXPECT_EQ(t.getProp(7, 99), nullptr);
  EXPECT_EQ(t.getProp(999, 1), nullptr);
}

TEST(HeroColorProp, StepAttributesSumTheEmblemsConsumed) {
  const HeroColorProp& t = herocolorprop();
  expectAmounts(t.getToCurColorRefAddAttrLst(1, 20), {{11, 316}, {14, 1.6}, {12, 3.2}});
  // Each step counts only its own emblems and is not cumulative: attribute 11 falls from 316 at
  // colour 20 to 228 at colour 21. A hero's full gain needs the steps added up.
  expectAmounts(t.getToCurColorRefAddAttrLst(1, 21), {{11, 228}, {14, 11.2}, {15, 7.2}, {12, 12.8}});
  // The starting colour, a colour missing from the ladder and an unknown hero all give an empty
  // map, not an error.
  EXPECT_TRUE(t.getToCurColorRefAddAttrLst(1, 10).empty());
  EXPECT_TRUE(t.getToCurColorRefAddAttrLst(1, 25).empty());
  EXPECT_TRUE(t.getToCurColorRefAddAttrLst(999, 20).empty());

  // An emblem whose second attribute has amount 0 adds nothing for it.
  auto one = HeroColorProp::load(R"({"table": "herocolorprop", "keys": ["ID", "Color"],
    "columns": [{"name":"ID","type":"int"},{"name":"Color","type":"int"},{"name":"NeedLvl","type":"int"},
      {"name":"CostCoin","type":"int"},{"name":"Item1ID","type":"int"},{"name":"Item2ID","type":"int"},
      {"name":"Item3ID","type":"int"},{"name":"Item4ID","type":"int"},{"name":"Item1Num","type":"int"},
      {"name":"Item2Num","type":"int"},{"name":"Item3Num","type":"int"},{"name":"Item4Num","type":"int"}],
    "rows": [[1, 20, 1, 0, 24107, 24006, 0, 0, 3, 2, 0, 0]]})",
                                 "test");
  ASSERT_TRUE(one.ok());
  // Three of emblem 24107 at 2.4 each make 7.2. The two pieces of 24006 and the slots with id 0
  // add nothing, and the size check in the helper would catch a stray entry for the second
  // attribute.
  expectAmounts(one.table->getToCurColorRefAddAttrLst(1, 20), {{12, 7.2}});  // 24006 is no emblem
}

// The index runs from emblem to hero to one colour, so a hero who needs an emblem at several steps
// appears once, with the highest.
TEST(HeroColorProp, EmblemIndexKeepsTheHighestColourPerHero) {
  const HeroColorProp& t = herocolorprop();
  EXPECT_EQ(t.getEmblemID2HeroIDLst(24002).at(1), 21);
  EXPECT_EQ(t.getEmblemID2HeroIDLst(24004).at(1), 44);
  EXPECT_EQ(t.getEmblemID2HeroIDLst(24308).at(1), 31);
  // An id that is no emblem gives an empty map, where at() on a hero would throw.
  EXPECT_TRUE(t.getEmblemID2HeroIDLst(24006).empty());
}

TEST(HeroUpgradeProp, ExperienceAndStaminaWithDefaults) {
  const HeroUpgradeProp& t = heroupgradeprop();
  EXPECT_EQ(t.getToNextLvlNeedHeroExp(1), 18);
  EXPECT_EQ(t.getToNextLvlNeedHeroExp(89), 330000);
  // Level 90 is the last row, and its huge requirement takes the place of a next level.
  EXPECT_EQ(t.getToNextLvlNeedHeroExp(90), 999999999);
  EXPECT_EQ(t.getToNextLvlNeedPlayerExp(10), 130);
  EXPECT_EQ(t.getToNextLvlNeedPlayerExp(21), 150);
  EXPECT_EQ(t.getToNextLvlNeedPlayerExp(76), 4800);
  EXPECT_EQ(t.getPlayerMaxVit(1), 60);
  EXPECT_EQ(t.getPlayerMaxVit(90), 149);
  EXPECT_EQ(t.getPlayerMaxVit(91), 150);
  // Levels without a row read as 150, one above the 149 of level 90. A level of 0 therefore gives
  // the largest limit and not the smallest.
  EXPECT_EQ(t.getPlayerMaxVit(0), 150);
  EXPECT_EQ(t.rowCount(), 90u);
}

TEST(CommonProp, SettingsAndTheirFormulas) {
  const CommonRow& c = commonprop().getProp();
  // The same address twice: the settings are one row handed out by reference, which the references
  // in the cases below depend on.
  EXPECT_EQ(&c, &commonprop().getProp());
  EXPECT_EQ(c.MaxPlayerLvl, 90);
  EXPECT_EQ(c.HeroRestrictedLvl, 10);
  EXPECT_EQ(c.HeroMidOPenColor, 30);
  EXPECT_EQ(c.MaxSkillP, 20);
  EXPECT_EQ(c.SkillPRefreshCD, 120);
  EXPECT_EQ(c.VitRefreshCD, 360);
  EXPECT_EQ(c.HeroRebornBaseBackRate, 750);
  EXPECT_EQ(c.MaxHeroRebornBackRate, 1000);
  EXPECT_EQ(c.RuneGoodsID, 38011);
  struct Case {
    // Refers to the formula inside the settings row and makes no copy, so that row must outlive
    // the cases.
    const LevelFormula& f;
    double arg, expected;
  };
  for (const Case& k : {Case{c.SummonNeedCoin, 1, 1000}, Case{c.SummonNeedCoin, 3, 120000},
                        Case{c.SummonNeedCoin, 4, 500000}, Case{c.SummonNeedCoin, 6, 3000000},
                        Case{c.ChgNameCostGold, 0, 0}, Case{c.ChgNameCostGold, 1, 100},
                        Case{c.HRBackRateByReptLvl, 25, 100}, Case{c.HRBackRateByReptLvl, 9, 0}})
    EXPECT_EQ(getLvlAttr(k.f, k.arg), k.expected) << k.arg;
  EXPECT_EQ(herocommprop().getProp().MaxHeroColor, 50);
  EXPECT_EQ(herocommprop().getProp().MaxHeroStar, 5);
  const int chips[] = {7, 15, 25, 56};
  // Stars 1 to 4 convert into 7, 15, 25 and 56 chips. Star 5 is the maximum and has no row, so a
  // lookup for it returns null.
  for (int star = 1; star <= 4; ++star) EXPECT_EQ(herotoherochipprop().getProp(star)->HeroChipNum, chips[star - 1]);
  EXPECT_EQ(herotoherochipprop().getProp(5), nullptr);
}

TEST(HeroProp, ShardIndexAndTextPick) {
  const HeroProp& t = heroprop();
  EXPECT_EQ(t.getHeroIDByHChipID(30047), 47);
  EXPECT_EQ(t.getHeroIDByHChipID(30001), 1);
  // 0 means that no hero has this shard. 30039 looks like the shard of hero 39 and still gives 0,
  // so the hero id must come from the index and not from subtracting 30000.
  EXPECT_EQ(t.getHeroIDByHChipID(30039), 0);
  EXPECT_EQ(t.getHeroIDByHChipID(12), 0);
  const HeroRow* h = t.getProp(1);
  ASSERT_NE(h, nullptr);
  BuildConfig en;
  en.ORVANE_LANGUAGE = "en";
  BuildConfig cn;
  cn.ORVANE_LANGUAGE = "cn";
  {
    // The setting holds until the closing brace, so the two languages do not mix. The row was
    // fetched before either setting was made, which shows that the text is chosen when pick() is
    // called.
    ScopedBuildConfig s(en);
    EXPECT_EQ(h->Name.pick(), h->Name.en);
  }
  {
    ScopedBuildConfig s(cn);
    EXPECT_EQ(h->Name.pick(), h->Name.cn);
  }
  // With equal names both checks above would pass whichever language was picked.
  EXPECT_NE(h->Name.cn, h->Name.en);
}

TEST(HeroRecommendations, GemsAndEquipmentBands) {
  // The order of the list is part of the check, and no 0 from an unused column may appear in it.
  EXPECT_EQ(herogemrecprop().getRecommendGemAttrLst(1, 2), (std::vector<int>{72, 12, 55, 51}));
  EXPECT_EQ(herogemrecprop().getRecommendGemAttrLst(1, 1), (std::vector<int>{53, 54, 71, 64, 57, 68, 66, 60}));
  EXPECT_EQ(herogemrecprop().getRecommendGemAttrLst(1, 3), (std::vector<int>{70, 11, 14, 15, 61, 67}));
  EXPECT_TRUE(herogemrecprop().getRecommendGemAttrLst(1, 4).empty());

  const HeroRecommdEquip& e = herorecommdequip();
  // A level is matched to the band that contains it: 35 falls in the band 30 to 39, whose row is
  // fetched by its exact keys further down.
  EXPECT_EQ(e.getRecommendEquipLst(1, 35), (std::vector<int>{4, 5, 504, 505, 1028, 1029}));
  EXPECT_EQ(e.getRecommendEquipLst(1, 90), (std::vector<int>{11, 12, 511, 512, 1035, 1036}));
  EXPECT_EQ(e.getRecommendEquipLst(1, 9), (std::vector<int>{1, 501, 1025}));
  // Levels 0 and 91 lie just outside the bands and give an empty list, as does an unknown hero.
  EXPECT_TRUE(e.getRecommendEquipLst(1, 0).empty());
  EXPECT_TRUE(e.getRecommendEquipLst(1, 91).empty());
  EXPECT_TRUE(e.getRecommendEquipLst(999, 35).empty());
  ASSERT_NE(e.getProp(1, 30, 39), nullptr);
  // getProp matches the keys exactly and does not search by range, so a wrong end level finds
  // nothing although level 30 is in a band.
  EXPECT_EQ(e.getProp(1, 30, 40), nullptr);
  EXPECT_EQ(e.getAllRecommendEquiLstById(1).size(), 10u);
  EXPECT_EQ(e.getAllRecommendEquiLstById(1).at(90).EndLvl, 90);
  EXPECT_TRUE(e.getAllRecommendEquiLstById(999).empty());
}

TEST(EmblemProp, RowsAndGaps) {
  const EmblemProp& t = emblemprop();
  EXPECT_EQ(t.rowCount(), 56u);
  // Ids have gaps, so they cannot be walked as a plain range.
  EXPECT_EQ(t.getProp(24006), nullptr);
  EXPECT_EQ(t.getProp(24101), nullptr);
  const EmblemRow* r = t.getProp(24113);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->AddAttrID1, 13);
  EXPECT_DOUBLE_EQ(r->AddAttrVal1, 4.7);
  // A second attribute can be named and still have amount 0, so a non-zero id alone does not mean
  // a gain.
  EXPECT_EQ(r->AddAttrID2, 52);
  EXPECT_DOUBLE_EQ(r->AddAttrVal2, 0);
}

// A hero at level 1, star 1, colour 10 with nothing worn: primaries are the
// definition plus one level of star-1 growth; every other attribute is the
// definition plus what those primaries convert into.
TEST(HeroAttributes, HeroOneAtLevelOneStarOneColourTen) {
  const HeroRow& h = *heroprop().getProp(1);
  const HeroStarRow& s1 = *herostarprop().getProp(1, 1);
  const int level = 1;
  // Growth counts from level 1, so even a new hero has one level of it on top of the definition.
  AttrAmounts primaries = {{1, h.Forza + s1.UpForza * level}, {2, h.Wit + s1.UpWit * level},
                           {3, h.Agility + s1.UpAgility * level}};
  // Only these five come from the definition. The others, such as 51 and 53, enter the map when a
  // conversion first adds to them.
  AttrAmounts total = {{11, h.HP}, {12, h.PAttack}, {13, h.MAttack}, {14, h.PArmor}, {15, h.MArmor}};
  for (const auto& [p, amount] : primaries)
    for (const auto& [a, v] : attrOneToAttrTwo::getAttr2ByAttr1(p, amount, h.CareerID, h.MPType)) total[a] += v;
  // Shows that colour 10 adds nothing, so leaving emblems out of the totals is correct here.
  EXPECT_TRUE(herocolorprop().getToCurColorRefAddAttrLst(1, 10).empty());

  EXPECT_NEAR(primaries[1], 28.1, 1e-9);
  EXPECT_NEAR(primaries[3], 20.7, 1e-9);
  EXPECT_NEAR(primaries[2], 14.36, 1e-9);
  EXPECT_NEAR(total[11], 866.3, 1e-9);  // 220 + 28.1 x 23
  // 35 + 8.43 + 8.28 = 51.71: two primaries feed the same attribute, so conversions must add up
  // and not overwrite one another.
  EXPECT_NEAR(total[12], 35 + 28.1 * 0.3 + 20.7 * 0.4, 1e-9);
  // Hero 1 gets no spell attack although its second primary is 14.36, because the conversion also
  // depends on the career and damage type passed in.
  EXPECT_NEAR(total[13], 0, 1e-9);
  EXPECT_NEAR(total[14], 10 + 28.1 * 0.7, 1e-9);
  EXPECT_NEAR(total[15], 10 + 14.36 * 0.7, 1e-9);
  EXPECT_NEAR(total[51], 20.7 * 0.25, 1e-9);
  // Reading a missing id through the brackets gives 0, so this holds whether the conversion
  // returns 0 or leaves the attribute out.
  EXPECT_NEAR(total[52], 0, 1e-9);
  EXPECT_NEAR(total[53], 20.7 * 0.1, 1e-9);
  EXPECT_NEAR(total[54], 14.36 * 0.1, 1e-9);
}

}  // namespace
}  // namespace orv::app::props
