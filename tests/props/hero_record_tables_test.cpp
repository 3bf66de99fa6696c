// The tables the hero record reads beside the hero tables: skill prices and
// texts, the artifact tables, equipment, gems and the feature unlocks, each
// checked against what its rules state about the whole table.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "app/common/ClientConstants.h"
#include "app/props/artifactprop.h"
#include "app/props/artifactstarprop.h"
#include "app/props/artifactupgradeprop.h"
#include "app/props/artresonanceheroattrprop.h"
#include "app/props/artresonanceunlockprop.h"
#include "app/props/buildopenprop.h"
#include "app/props/equipprop.h"
#include "app/props/gemprop.h"
#include "app/props/heroprop.h"
#include "app/props/skillprop.h"
#include "app/props/skillupprop.h"

namespace orv::app::props {
namespace {

// Three closed ranges with gaps between them, so 4 to 10, 18 to 50 and anything above 76 are
// refused. 0 is refused as well, which is why a caller that allows an empty attribute slot tests
// for 0 itself.
bool inFamilies(int id) { return (id >= 1 && id <= 3) || (id >= 11 && id <= 17) || (id >= 51 && id <= 76); }

// The price bands of raising a skill from level L: first level of the band,
// then base + step x (L - offset), for slots 1 and 2, slot 3 and slot 4.
struct Band {
  // Both ends belong to the band, and the test asks for the price at each. The first band is the
  // single level 1, so that level is simply asked twice.
  int first, last;
  // Index 0 serves slots 1 and 2 together, index 1 slot 3 and index 2 slot 4.
  int64_t base[3], step[3];
  // From level 11 on this is the last level before the band, so the band's first level already
  // pays one step: level 11 in slot 1 costs 2000 + 300 x (11 - 10) = 2300.
  int offset;
};
// The bands cover levels 1 to 90 without gap or overlap. From level 11 on, each base equals the
// price at the last level of the band before: slot 1 at level 20 costs 2000 + 300 x 10 = 5000, the
// base of band 21 to 30. Changing one step therefore means changing the bases after it too.
const Band kBands[] = {
    {1, 1, {200, 4300, 20500}, {0, 0, 0}, 0},
    {2, 10, {0, 4000, 20000}, {200, 300, 500}, 0},
    {11, 20, {2000, 7000, 25000}, {300, 500, 1000}, 10},
    {21, 30, {5000, 12000, 35000}, {500, 800, 1500}, 20},
    {31, 35, {10000, 20000, 50000}, {800, 1200, 2500}, 30},
    {36, 40, {14000, 26000, 62500}, {1100, 1500, 3500}, 35},
    {41, 45, {19500, 33500, 80000}, {1500, 1900, 5000}, 40},
    {46, 50, {27000, 43000, 105000}, {2000, 2400, 7000}, 45},
    {51, 55, {37000, 55000, 140000}, {2500, 3500, 10000}, 50},
    {56, 60, {49500, 72500, 190000}, {3100, 5500, 15000}, 55},
    {61, 65, {65000, 100000, 265000}, {4000, 8000, 20000}, 60},
    {66, 70, {85000, 140000, 365000}, {6000, 12000, 25000}, 65},
    {71, 75, {115000, 200000, 490000}, {8000, 18000, 30000}, 70},
    {76, 80, {155000, 290000, 640000}, {10000, 25000, 40000}, 75},
    {81, 85, {205000, 415000, 840000}, {15000, 35000, 60000}, 80},
    {86, 90, {280000, 590000, 1140000}, {20000, 50000, 80000}, 85},
};

// Prices are recomputed from the bands above and compared with what the table's own formulas give.
// Only band edges are asked, because a wrong base, step or boundary shows there first.
TEST(SkillUpPropRules, EveryBandEdgeOfEverySlot) {
  const SkillUpProp& t = skillupprop();
  EXPECT_EQ(t.firstKeys(), (std::vector<int>{1, 2, 3, 4}));
  for (int slot = 1; slot <= 4; ++slot) {
    const SkillUpRow& row = *t.getProp(slot);
    EXPECT_EQ(row.Idx, slot);
    EXPECT_EQ(row.OpenNeedHeroColor, slot * 10);
    // The expected prices below leave this column out, so a base other than 0 would need a
    // matching change in the bands.
    EXPECT_EQ(row.UpBaseCoin, 0);
    // Maps slots 1, 2, 3, 4 to columns 0, 0, 1, 2 of the band arrays.
    const int column = slot <= 2 ? 0 : slot - 2;
    for (const Band& b : kBands)
      for (int level : {b.first, b.last}) {
        // Slot 4 at level 30, for example: 50000 = 35000 + 1500 x (30 - 20).
        int64_t expected = b.base[column] + b.step[column] * (level - b.offset);
        EXPECT_EQ(t.getUpCost(slot, level), expected) << "slot " << slot << " level " << level;
      }
    // Levels outside 1 to 90 read as price 0 and not as an error, so a caller cannot take 0 to
    // mean that a raise is on offer.
    for (int level : {0, -1, 91, 200}) EXPECT_EQ(t.getUpCost(slot, level), 0) << "slot " << slot << " level " << level;
  }
  // Slots 1 and 2 share one formula.
  ASSERT_NE(t.getProp(1)->UpIncCoinPerLvl.formula(), nullptr);
  EXPECT_EQ(t.getProp(1)->UpIncCoinPerLvl.formula()->text(), t.getProp(2)->UpIncCoinPerLvl.formula()->text());
  // There is no row for slot 5, and the price again falls back to 0.
  EXPECT_EQ(t.getUpCost(5, 10), 0);
}

// The hero model reads rows 0 to 4 of every hero it is given without testing
// them (the whole table's rules are checked with the table itself).
TEST(SkillPropRules, EveryHeroOfTheHeroTableHasItsFiveRows) {
  const SkillProp& t = skillprop();
  for (int hero : heroprop().firstKeys()) {
    for (int idx = 0; idx <= 4; ++idx) {
      SCOPED_TRACE("hero " + std::to_string(hero) + " skill " + std::to_string(idx));
      // A missing row ends the whole test at the assertion below, before the row is dereferenced.
      const SkillRow* r = t.getProp(hero, idx);
      ASSERT_NE(r, nullptr);
      for (int id : {r->AttrID1, r->AttrID2}) {
        // 0 stands for a slot without an attribute. Any other id has to lie in one of the three
        // ranges.
        EXPECT_TRUE(id == 0 || inFamilies(id)) << id;
      }
      // Row 0 is left out of the Power check.
      if (idx >= 1) {
        // Four levels spread over the range show that Power stays at 50 whatever the level. A
        // formula without a value gives an empty optional, which is unequal to 50 and fails too.
        for (int level : {1, 2, 45, 90}) {
          EXPECT_EQ(getLvlAttr(r->Power, level), 50);
        }
      }
    }
    // Together with the loop this fixes the count at exactly five: index 5 must not exist.
    EXPECT_EQ(t.getProp(hero, 5), nullptr);
  }
  // Hero 1 as the record tests know it.
  EXPECT_EQ(t.getProp(1, 4)->AttrID1, Attr_HP);
  // IsPassive is no yes-or-no flag: hero 1 alone has 2, 1 and 0 for skills 4, 2 and 3, so testing
  // it for truth would merge two cases.
  EXPECT_EQ(t.getProp(1, 4)->IsPassive, 2);
  EXPECT_EQ(getLvlAttr(t.getProp(1, 4)->V_Value, 1), 3400);
  EXPECT_EQ(t.getProp(1, 2)->IsPassive, 1);
  EXPECT_EQ(t.getProp(1, 3)->IsPassive, 0);
}

TEST(ArtifactTableRules, LevelCostsStarStepsAndGrids) {
  const ArtifactUpgradeProp& up = artifactupgradeprop();
  // Fatal on purpose of the loop below, which dereferences the row of each level from 1 to 90.
  ASSERT_EQ(up.rowCount(), 90u);
  int64_t spent = 0;
  for (int level = 1; level <= 90; ++level) {
    const ArtifactUpgradeRow& r = *up.getProp(level);
    EXPECT_EQ(r.Level, level);
    // Level 10 costs 100 + 20 x 9 = 280 and level 11 jumps to 500. Level 61 needs its own case,
    // since the last formula would give 5100 for it; level 62 costs 5200 and level 90 costs 8000.
    int expected = level <= 10 ? 100 + 20 * (level - 1)
                 : level <= 30 ? 500 + 25 * (level - 11)
                 : level <= 60 ? 1500 + 50 * (level - 31)
                 : level == 61 ? 5000
                               : 5000 + 100 * (level - 60);
    EXPECT_EQ(r.NeedMagicStone, expected) << level;
    spent += r.NeedMagicStone;
    // Running totals at the ends of the first three ranges, a second check on the formula above:
    // ten levels from 100 to 280 sum to 1900. Levels that are not in the map are skipped.
    const std::map<int, int64_t> sums = {{10, 1900}, {30, 16650}, {60, 83400}};
    if (auto it = sums.find(level); it != sums.end()) {
      EXPECT_EQ(spent, it->second) << level;
    }
  }
  EXPECT_EQ(spent, 279800);
  EXPECT_EQ(up.getProp(91), nullptr);

  int items = 0;
  for (int star = 1; star <= 5; ++star) {
    // 10, 15, 20, 25 and 30 items, which is where the total of 100 comes from.
    EXPECT_EQ(artifactstarprop().getProp(star)->NeedItemNum, 5 + 5 * star);
    items += artifactstarprop().getProp(star)->NeedItemNum;
  }
  EXPECT_EQ(items, 100);
  EXPECT_EQ(artifactstarprop().getProp(6), nullptr);

  // Indexed by grid minus 1. The levels are the same 0, 10, 30 and 60 at which the next test
  // expects an artifact's four attributes to unlock.
  const int needLvl[] = {0, 10, 30, 60}, needNum[] = {1, 2, 4, 8};
  for (int g = 1; g <= 4; ++g) {
    const ArtResonanceUnlockRow& r = *artresonanceunlockprop().getProp(g);
    EXPECT_EQ(r.NeedLvl, needLvl[g - 1]);
    EXPECT_EQ(r.NeedItemID, 38001);
    EXPECT_EQ(r.NeedItemNum, needNum[g - 1]);
  }
}

TEST(ArtifactTableRules, ArtifactsAndTheirPartners) {
  const ArtifactProp& t = artifactprop();
  // An empty table would pass the loop below without checking anything.
  ASSERT_GT(t.rowCount(), 0u);
  // Kept outside the loop so that names are compared across artifacts as well as within one.
  std::map<int, std::string> names;
  for (const ArtifactRow& r : t.rows()) {
    SCOPED_TRACE("artifact " + std::to_string(r.ArtifactID));
    EXPECT_NE(heroprop().getProp(r.ArtifactID), nullptr);  // the artifact id is a hero id
    EXPECT_FALSE(r.Name.cn.empty() || r.Name.en.empty());
    EXPECT_TRUE(r.AddFinalAttrRate == 25 || r.AddFinalAttrRate == 30);
    // The final attribute may not be a primary: with ids 1 to 3 shut out, 11 to 17 and 51 to 76
    // remain.
    EXPECT_TRUE(inFamilies(r.FinalAttrID) && r.FinalAttrID > 3);
    EXPECT_TRUE(r.addAttrID(4) >= 1 && r.addAttrID(4) <= 3);  // the fourth attribute is a primary
    const int unlock[] = {0, 10, 30, 60};
    for (int i = 1; i <= 4; ++i) {
      EXPECT_EQ(r.attrUseLvl(i), unlock[i - 1]);
      EXPECT_TRUE(inFamilies(r.addAttrID(i)));
      // k x n: nothing at the unlock level, k for every level after it.
      const double k = getLvlAttr(r.addAttrValue(i), 1).value_or(0);
      // A missing value was read as 0 above, so it fails here as well.
      EXPECT_GT(k, 0);
      EXPECT_EQ(getLvlAttr(r.addAttrValue(i), 0), 0);
      EXPECT_DOUBLE_EQ(getLvlAttr(r.addAttrValue(i), 90).value_or(0), 90 * k);
      // emplace leaves an existing entry alone, so the iterator points at the name first seen for
      // this attribute and a later, different name fails the comparison.
      auto [it, fresh] = names.emplace(r.addAttrID(i), r.addAttrName_CN(i));
      EXPECT_EQ(it->second, r.addAttrName_CN(i)) << "one name per attribute";
    }
    // Its four grids: four different partners, none itself, each with rows.
    std::set<int> partners;
    for (int g = 1; g <= 4; ++g) {
      const ArtResonanceHeroAttrRow* row = artresonanceheroattrprop().getProp(r.ArtifactID, g);
      ASSERT_NE(row, nullptr) << "grid " << g;
      EXPECT_NE(row->ResHeroID, r.ArtifactID);
      EXPECT_NE(heroprop().getProp(row->ResHeroID), nullptr);
      // A set drops repeats, so the size of 4 checked after the loop proves that the partners
      // differ.
      partners.insert(row->ResHeroID);
      EXPECT_EQ(row->ResHeroArtLvlAddRate, 1);
      // Ten whole steps rising strictly from star 1 to 10, the ends held beyond.
      double last = 0;
      // Starting from 0 makes star 1 prove a positive value, and the fallback of -1 makes a
      // missing value fail the comparison.
      for (int star = 1; star <= 10; ++star) {
        double v = getLvlAttr(row->ResHeroStarAddValue, star).value_or(-1);
        EXPECT_GT(v, last) << "grid " << g << " star " << star;
        EXPECT_EQ(v, std::floor(v));
        last = v;
      }
      EXPECT_EQ(getLvlAttr(row->ResHeroStarAddValue, 0), getLvlAttr(row->ResHeroStarAddValue, 1));
      EXPECT_EQ(getLvlAttr(row->ResHeroStarAddValue, 12), getLvlAttr(row->ResHeroStarAddValue, 10));
    }
    EXPECT_EQ(partners.size(), 4u);
  }
  // Hero 1 grid 3 (base 37.5) rounds each star's value half up.
  std::vector<double> g3;
  for (int star = 1; star <= 10; ++star)
    g3.push_back(*getLvlAttr(artresonanceheroattrprop().getProp(1, 3)->ResHeroStarAddValue, star));
  // The exact values pin the rounding: star 1 is 37.5 raised to 38, and 113 is three times the
  // base, 112.5, where rounding half to even would give 112.
  EXPECT_EQ(g3, (std::vector<double>{38, 60, 83, 113, 150, 188, 225, 270, 315, 375}));
  EXPECT_EQ(getLvlAttr(artresonanceheroattrprop().getProp(1, 1)->ResHeroStarAddValue, 4), 10800);
  // Artifact ids are hero ids, but the reverse does not hold for each number: 39 has no artifact
  // row.
  EXPECT_EQ(artifactprop().getProp(39), nullptr);
}

TEST(GoodsTableRules, EquipmentGemsAndFeatureUnlocks) {
  for (const EquipRow& r : equipprop().rows()) {
    SCOPED_TRACE("item " + std::to_string(r.ID));
    // Equipment ids stop at 10000, and the gems read below start at 10001.
    EXPECT_TRUE(r.ID >= 1 && r.ID <= 10000);
    EXPECT_TRUE(r.SubKind >= 1 && r.SubKind <= 3);
    EXPECT_FALSE(r.Name_CN.empty());
    // An attribute the item does not give is absent from the map, not present with amount 0.
    for (const auto& [id, v] : r.baseAttr()) {
      EXPECT_NE(v, 0) << id;
    }
    // Level 0 adds nothing, and level 91 against 90 gives an empty map instead of being cut down
    // to 90.
    EXPECT_TRUE(r.strenAttr(0, 90).empty());
    EXPECT_TRUE(r.strenAttr(91, 90).empty());
  }
  // The sword "长剑": 10 physical attack and 150 HP, 0.4 and 4 a strengthening level.
  const EquipRow& sword = *equipprop().getProp(1);
  EXPECT_EQ(sword.baseAttr(), (AttrAmounts{{11, 150}, {12, 10}}));
  // Ten levels: 10 x 4 = 40 HP and 10 x 0.4 = 4 attack, without the base amounts.
  EXPECT_EQ(sword.strenAttr(10, 90), (AttrAmounts{{11, 40}, {12, 4}}));
  EXPECT_EQ(equipprop().getProp(5)->baseAttr(), (AttrAmounts{{11, 2400}, {12, 78}, {14, 21}, {61, 112}}));

  const int attack[] = {20, 40, 60, 100, 200, 400, 650, 1000, 2000};
  for (int i = 0; i < 9; ++i) {
    // Ids 10001 to 10009 follow the array in order, and 10010 is a gap, so the next series cannot
    // be reached by counting on.
    const GemRow& g = *gemprop().getProp(10001 + i);
    EXPECT_EQ(g.AddAttrID, 12);
    EXPECT_EQ(g.AddAttrVal, attack[i]);
    EXPECT_EQ(g.EpCareerID, 1);
    EXPECT_EQ(g.FitInlayEquipKind, 2);
  }
  EXPECT_EQ(gemprop().getProp(10010), nullptr);
  EXPECT_EQ(gemprop().getProp(10014)->AddAttrVal, 100);

  EXPECT_EQ(buildopenprop().openLevel(ESCORT_OPEN), 30);
  EXPECT_EQ(buildopenprop().openLevel(EBK_Talent), 38);
  EXPECT_EQ(buildopenprop().openLevel(EBK_Arena), 8);
  EXPECT_EQ(buildopenprop().getProp(EBK_EliteInstance)->IID, 7);
  EXPECT_EQ(buildopenprop().getProp(EBK_Mail)->Name.en, "Mails");
  // An unknown feature gives no level at all, which a caller must keep apart from a level of 0.
  EXPECT_EQ(buildopenprop().openLevel(99), std::nullopt);
}

}  // namespace
}  // namespace orv::app::props
