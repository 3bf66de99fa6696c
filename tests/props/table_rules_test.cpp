// What the shipped content promises about each whole table: counts, key
// ranges, value bounds and shapes. Rows beyond the fully stated ones are
// authored content, so these rules are what keeps them honest.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/props/attrkindprop.h"
#include "app/props/careerkindprop.h"
#include "app/props/emblemprop.h"
#include "app/props/herocolorprop.h"
#include "app/props/herogemrecprop.h"
#include "app/props/heroprop.h"
#include "app/props/equipprop.h"
#include "app/props/herorecommdequip.h"
#include "app/props/herostarprop.h"
#include "app/props/herotoherochipprop.h"
#include "app/props/heroupgradeprop.h"
#include "app/props/reputationprop.h"
#include "app/props/talentskillprop.h"
#include "app/props/talentskillusenumprop.h"

namespace orv::app::props {
namespace {

// Holds the shipped tables to rules for whole tables, and hero 1 also to literal values. The hero
// tests share two lists: heroIds() fixes which 45 heroes exist and in what order, and
// kColourLadder fixes the colour codes of each. Tables are checked against each other too, so a
// hero's star, career kind, emblems and equipment ids must lead to rows elsewhere. The talent test
// derives tree and layer from the id through talentKind() and talentLayer(). New heroes or talents
// need these lists and formulas changed along with the content.
std::vector<int> heroIds() {
  std::vector<int> ids;
  for (int i = 1; i <= 38; ++i) ids.push_back(i);
  for (int i = 40; i <= 45; ++i) ids.push_back(i);
  ids.push_back(47);
  return ids;
}

// Must stay ascending and complete: each hero's key list is compared with it as a whole, so a
// missing, extra or misplaced code fails.
const std::vector<int> kColourLadder = {10, 20, 21, 30, 31, 32, 40, 41, 42, 43, 44, 50};

TEST(HeroPropRules, FortyFiveHeroesWithinTheirColumnBounds) {
  const HeroProp& t = heroprop();
  EXPECT_EQ(t.firstKeys(), heroIds());
  for (const HeroRow& h : t.rows()) {
    SCOPED_TRACE("hero " + std::to_string(h.ID));
    EXPECT_EQ(h.ClipItemID, 30000 + h.ID);
    EXPECT_EQ(t.getHeroIDByHChipID(h.ClipItemID), h.ID);
    // The star rules below use CareerID - 1 as an index into arrays of three, so they depend on
    // this range.
    EXPECT_TRUE(h.CareerID >= 1 && h.CareerID <= 3);
    EXPECT_TRUE(h.MPType == 1 || h.MPType == 2);
    EXPECT_TRUE(h.PosType >= 1 && h.PosType <= 3);
    EXPECT_TRUE(h.CampKind == 1 || h.CampKind == 2);
    EXPECT_TRUE(h.Sex == 1 || h.Sex == 2);
    EXPECT_TRUE(h.RealStar >= 1 && h.RealStar <= 7);
    EXPECT_NE(herotoherochipprop().getProp(h.Star), nullptr);  // duplicates and recruiting key on it
    EXPECT_NE(careerkindprop().getProp(h.CareerKind), nullptr);
    EXPECT_EQ(h.CareerKind2, 0);
    EXPECT_EQ(h.CareerKind3, 0);
    EXPECT_TRUE(h.InitHateValue == 999 || h.InitHateValue == 900 || h.InitHateValue == 850);
    EXPECT_EQ(h.MSpeed, 155);
    EXPECT_TRUE(h.ASpeed >= 50 && h.ASpeed <= 60);
    EXPECT_TRUE(h.OpenFlag == 0 || h.OpenFlag == 1);
    EXPECT_EQ(h.OutTime, "0000-00-00 00:00:00");
    EXPECT_EQ(h.ReChargeFlag + h.SoulFlag + h.VipLvl, 0);
    EXPECT_FALSE(h.Name.cn.empty() || h.Name.en.empty() || h.Desc.cn.empty() || h.Desc.en.empty());
    // Both attacks are left out of this list, since only the one matching the damage type has to
    // be positive: hero 1 has MPType 1 with PAttack 35 and MAttack 0.
    for (double v : {h.Forza, h.Agility, h.Wit, h.HP, h.PArmor, h.MArmor}) EXPECT_GT(v, 0);
    EXPECT_GT(h.MPType == 1 ? h.PAttack : h.MAttack, 0);  // the attack of its damage type
  }
}

TEST(HeroPropRules, HeroOneIsAsStated) {
  const HeroRow& h = *heroprop().getProp(1);
  const int ints[] = {h.CareerID, h.CareerKind, h.CampKind, h.MPType, h.PosType, h.InitHateValue,
                      h.Sex,      h.Star,       h.RealStar, h.ClipItemID, h.OpenFlag};
  EXPECT_EQ(std::vector<int>(std::begin(ints), std::end(ints)),
            (std::vector<int>{1, 1, 2, 1, 1, 999, 1, 1, 1, 30001, 1}));
  const double nums[] = {h.Forza, h.Agility, h.Wit, h.HP, h.PAttack, h.MAttack, h.PArmor, h.MArmor, h.MSpeed, h.ASpeed};
  EXPECT_EQ(std::vector<double>(std::begin(nums), std::end(nums)),
            (std::vector<double>{25, 19, 13, 220, 35, 0, 10, 10, 155, 50}));
}

TEST(HeroColorPropRules, EveryHeroWalksTheWholeLadderWithRealEmblems) {
  const HeroColorProp& t = herocolorprop();
  EXPECT_EQ(t.firstKeys(), heroIds());
  for (int hero : heroIds()) {
    SCOPED_TRACE("hero " + std::to_string(hero));
    ASSERT_NE(t.keysUnder(hero), nullptr);
    EXPECT_EQ(*t.keysUnder(hero), kColourLadder);
    // Starting below zero lets the first code hold 0 for level and coins; later codes may repeat
    // the previous value but not go under it.
    int lastLvl = -1, lastCoin = -1;
    for (int code : kColourLadder) {
      const HeroColorRow& r = *t.getProp(hero, code);
      EXPECT_GE(r.NeedLvl, lastLvl);
      EXPECT_LE(r.NeedLvl, 90);
      EXPECT_GE(r.CostCoin, lastCoin);
      lastLvl = r.NeedLvl;
      lastCoin = r.CostCoin;
      const std::pair<int, int> items[] = {
          {r.Item1ID, r.Item1Num}, {r.Item2ID, r.Item2Num}, {r.Item3ID, r.Item3Num}, {r.Item4ID, r.Item4Num}};
      for (auto [id, num] : items) {
        // A slot is either filled or empty: 24002 with 4 passes and so does 0 with 0, but 24002
        // with 0 fails.
        EXPECT_EQ(id == 0, num == 0) << code;
        if (id != 0) {
          EXPECT_NE(emblemprop().getProp(id), nullptr) << code << " emblem " << id;
        }
      }
      if (code == 10) {
        EXPECT_EQ(r.CostCoin + r.Item1ID, 0);
      }
    }
  }
}

TEST(HeroColorPropRules, HeroOneStepsAreAsStated) {
  struct Step {
    int code, lvl, coin;
    std::vector<std::pair<int, int>> emblems;
  };
  // Covers the ten codes between 10 and 50; the two ends are left to the ladder rule above. Slot
  // order counts in the comparison: code 30 has emblem 24103 second, while code 31 has 24203
  // there.
  const Step steps[] = {
      {20, 1, 1000, {{24002, 4}, {24102, 1}, {24202, 1}, {24307, 4}}},
      {21, 8, 5000, {{24002, 5}, {24102, 4}, {24312, 3}, {24202, 4}}},
      {30, 18, 20000, {{24003, 12}, {24103, 5}, {24313, 6}, {24203, 8}}},
      {31, 28, 30000, {{24003, 14}, {24203, 6}, {24313, 8}, {24308, 11}}},
      {32, 38, 120000, {{24003, 15}, {24103, 8}, {24313, 9}, {24203, 14}}},
      {40, 48, 500000, {{24004, 20}, {24104, 16}, {24314, 20}, {24204, 24}}},
      {41, 58, 2000000, {{24004, 30}, {24204, 18}, {24314, 24}, {24309, 28}}},
      {42, 68, 5000000, {{24004, 40}, {24104, 20}, {24314, 28}, {24204, 32}}},
      {43, 78, 10000000, {{24004, 48}, {24204, 24}, {24314, 32}, {24309, 36}}},
      {44, 83, 20000000, {{24004, 60}, {24104, 30}, {24314, 40}, {24204, 40}}},
  };
  for (const Step& s : steps) {
    const HeroColorRow& r = *herocolorprop().getProp(1, s.code);
    EXPECT_EQ(r.NeedLvl, s.lvl) << s.code;
    EXPECT_EQ(r.CostCoin, s.coin) << s.code;
    std::vector<std::pair<int, int>> got = {
        {r.Item1ID, r.Item1Num}, {r.Item2ID, r.Item2Num}, {r.Item3ID, r.Item3Num}, {r.Item4ID, r.Item4Num}};
    EXPECT_EQ(got, s.emblems) << s.code;
  }
}

TEST(HeroStarPropRules, TenStarsPerHeroOnTheSharedCostLadder) {
  const HeroStarProp& t = herostarprop();
  // The three arrays are indexed by star - 1. Star 5 takes 150 clips, 3000000 coins and colour 10,
  // while star 6 takes 100 clips, no coins and colour 40.
  const int clip[] = {10, 20, 50, 100, 150, 100, 150, 200, 250, 300};
  const int coin[] = {1000, 30000, 120000, 500000, 3000000, 0, 0, 0, 0, 0};
  const int colour[] = {10, 10, 10, 10, 10, 40, 41, 42, 43, 44};
  for (int hero : heroIds()) {
    SCOPED_TRACE("hero " + std::to_string(hero));
    ASSERT_NE(t.keysUnder(hero), nullptr);
    EXPECT_EQ(*t.keysUnder(hero), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    const int main = heroprop().getProp(hero)->CareerID;
    // Zero forces star 6 to cost some runes, and each later star must cost more than the one
    // before: hero 1 has 20, 50, 100 and 150 for stars 6 to 9.
    int lastRunes = 0;
    for (int star = 1; star <= 10; ++star) {
      const HeroStarRow& r = *t.getProp(hero, star);
      EXPECT_EQ(r.ClipNum, clip[star - 1]) << star;
      EXPECT_EQ(r.CostCoin, coin[star - 1]) << star;
      EXPECT_EQ(r.AwakenNeedColor, colour[star - 1]) << star;
      // Wit comes before agility because the position must equal the primary id minus one. Hero 1
      // has CareerID 1 and growth {3.1, 1.36, 1.7} at star 1, so growth[0] = 3.1 is both the
      // maximum and the expected value.
      const double growth[] = {r.UpForza, r.UpWit, r.UpAgility};  // by primary id 1, 2, 3
      const double caps[] = {r.AwakenForzaMax, r.AwakenWitMax, r.AwakenAgilityMax};
      for (double g : growth) EXPECT_GT(g, 0) << star;
      // Values are compared, not positions, so an attribute that ties with the primary one still
      // passes.
      EXPECT_EQ(*std::max_element(std::begin(growth), std::end(growth)), growth[main - 1]) << star;
      if (star <= 5) {
        EXPECT_EQ(r.AwakenCostRune, 0) << star;
        for (double c : caps) EXPECT_EQ(c, 0) << star;
      } else {
        EXPECT_GT(r.AwakenCostRune, lastRunes) << star;
        lastRunes = r.AwakenCostRune;
        EXPECT_EQ(*std::max_element(std::begin(caps), std::end(caps)), caps[main - 1]) << star;
      }
      EXPECT_GT(r.WashCostBSoul, 0);
    }
  }
}

TEST(HeroStarPropRules, HeroOneStarsAreAsStated) {
  struct S {
    double f, a, w;
    int clip, coin, colour, runes;
    double cf, ca, cw;
  };
  const S stars[] = {
      {3.1, 1.7, 1.36, 10, 1000, 10, 0, 0, 0, 0},          {1.55, 0.85, 0.68, 20, 30000, 10, 0, 0, 0, 0},
      {2.33, 1.28, 1.02, 50, 120000, 10, 0, 0, 0, 0},      {3.57, 1.96, 1.56, 100, 500000, 10, 0, 0, 0, 0},
      {4.96, 2.72, 2.18, 150, 3000000, 10, 0, 0, 0, 0},    {3.72, 1.8, 1.44, 100, 0, 40, 20, 503, 243, 194},
      {4.96, 2.4, 1.91, 150, 0, 41, 50, 1173, 566, 452},   {6.2, 3, 2.39, 200, 0, 42, 100, 2010, 971, 776},
      {7.44, 3.59, 2.87, 250, 0, 43, 150, 3015, 1456, 1163},
  };
  // Nine stars are stated; star 10 is left to the rule above. Doubles are compared exactly, so a
  // cell must yield the very value of the literal.
  for (int i = 0; i < 9; ++i) {
    const HeroStarRow& r = *herostarprop().getProp(1, i + 1);
    const S& s = stars[i];
    EXPECT_EQ((std::vector<double>{r.UpForza, r.UpAgility, r.UpWit, r.AwakenForzaMax, r.AwakenAgilityMax, r.AwakenWitMax}),
              (std::vector<double>{s.f, s.a, s.w, s.cf, s.ca, s.cw}))
        << "star " << i + 1;
    EXPECT_EQ((std::vector<int>{r.ClipNum, r.CostCoin, r.AwakenNeedColor, r.AwakenCostRune, r.WashCostBSoul}),
              (std::vector<int>{s.clip, s.coin, s.colour, s.runes, 50}))
        << "star " << i + 1;
  }
}

TEST(RecommendationRules, GemListsAndEquipmentBands) {
  std::set<int> gemAttrs = {11, 12, 13, 14, 15};
  for (int a = 51; a <= 76; ++a) gemAttrs.insert(a);
  for (int hero : heroIds()) {
    SCOPED_TRACE("hero " + std::to_string(hero));
    ASSERT_NE(herogemrecprop().keysUnder(hero), nullptr);
    EXPECT_EQ(*herogemrecprop().keysUnder(hero), (std::vector<int>{1, 2, 3}));
    for (int kind = 1; kind <= 3; ++kind) {
      auto ids = herogemrecprop().getProp(hero, kind)->gemAttrIds();
      // Splits the list into a used part and a tail of zeros. {11, 51, 0} passes with two gems,
      // while {11, 0, 51} fails because 51 follows the first zero. A full list has an empty tail,
      // which passes.
      auto firstZero = std::find(ids.begin(), ids.end(), 0);
      EXPECT_TRUE(std::all_of(firstZero, ids.end(), [](int v) { return v == 0; }));  // no gaps
      // The set drops duplicates, so {11, 11, 0} leaves one element against a distance of two and
      // fails.
      std::set<int> seen(ids.begin(), firstZero);
      EXPECT_EQ(seen.size(), static_cast<size_t>(firstZero - ids.begin()));        // no repeats
      EXPECT_GT(seen.size(), 0u);
      for (int a : seen) EXPECT_TRUE(gemAttrs.count(a)) << a;
    }

    const auto& bands = herorecommdequip().getAllRecommendEquiLstById(hero);
    // Gathers the bands as inclusive level ranges for one comparison at the end; the expected list
    // leaves no gap from 1 to 90, and its last band is level 90 alone.
    std::vector<std::pair<int, int>> ranges;
    for (const auto& [begin, band] : bands) {
      ranges.emplace_back(begin, band.EndLvl);
      EXPECT_FALSE(band.Items.empty());
      for (int item : band.Items) {
        EXPECT_TRUE(item >= 1 && item <= 10000) << item;
        // The pages skip an id without an equipment row.
        EXPECT_NE(equipprop().getProp(item), nullptr) << item;
      }
    }
    EXPECT_EQ(ranges, (std::vector<std::pair<int, int>>{{1, 9}, {10, 19}, {20, 29}, {30, 39}, {40, 49},
                                                        {50, 59}, {60, 69}, {70, 79}, {80, 89}, {90, 90}}));
  }
}

TEST(EmblemPropRules, RunsOfFourShareFamilyAndAttributes) {
  const EmblemProp& t = emblemprop();
  EXPECT_EQ(t.rowCount(), 56u);
  // Steps from family to family, relying on each one filling four neighbouring keys: 56 rows make
  // 14 families. A family of another length would shift every start after it.
  for (std::size_t i = 0; i < t.firstKeys().size(); i += 4) {
    const EmblemRow& first = *t.getProp(t.firstKeys()[i]);
    EXPECT_TRUE(first.SubKind >= 1 && first.SubKind <= 4);
    for (int k = 1; k < 4; ++k) {
      const EmblemRow* r = t.getProp(first.ID + k);
      ASSERT_NE(r, nullptr) << first.ID + k;
      EXPECT_EQ(r->SubKind, first.SubKind);
      EXPECT_EQ(r->AddAttrID1, first.AddAttrID1);
      EXPECT_EQ(r->AddAttrID2, first.AddAttrID2);
    }
    // The id after a family has to be free, so two families can't run together.
    EXPECT_EQ(t.getProp(first.ID + 4), nullptr) << first.ID;
  }
}

TEST(LevelTableRules, NinetyConsecutiveLevels) {
  const HeroUpgradeProp& t = heroupgradeprop();
  ASSERT_EQ(t.rowCount(), 90u);
  for (int level = 1; level <= 90; ++level) {
    const HeroUpgradeRow& r = *t.getProp(level);
    EXPECT_EQ(r.MaxVit, 59 + level);
    if (level == 1) {
      EXPECT_EQ(r.HeroNextLvlNeedExp + r.PlayerNextLvlNeedExp, 0);
    } else {
      EXPECT_GE(r.HeroNextLvlNeedExp, t.getProp(level - 1)->HeroNextLvlNeedExp);
    }
  }
}

TEST(AttrKindPropRules, OneRowPerAttributeIdAndRowFive) {
  // The ids are not dense: 4, 6 to 10 and 18 to 50 have no row, so a loop over a plain range would
  // meet null rows. The 37 ids are compared in order.
  std::vector<int> ids = {1, 2, 3, 5, 11, 12, 13, 14, 15, 16, 17};
  for (int a = 51; a <= 76; ++a) ids.push_back(a);
  EXPECT_EQ(attrkindprop().firstKeys(), ids);
  for (const AttrKindRow& r : attrkindprop().rows()) {
    EXPECT_FALSE(r.Name.empty() || r.Desc.cn.empty() || r.Desc.en.empty() || r.Desc2.cn.empty() || r.Desc2.en.empty())
        << r.AttrID;
    EXPECT_EQ(r.AttrLvlDesc, r.AttrID <= 3 ? "1级属性" : "2级属性") << r.AttrID;
    EXPECT_GE(r.ToPowerConvFactor, 0) << r.AttrID;
  }
}

// Each tree has its own block of ids: 4 to 15, 50 to 61 and 100 to 111. The limits 48 and 98 fall
// in the gaps, so the answer means something only for ids in a block.
int talentKind(int id) { return id < 48 ? 1 : id < 98 ? 2 : 3; }
// Two neighbouring ids share a layer, as the integer division drops the remainder. Each base lies
// two below the first id of its tree, so layers start at 1: ids 4 and 5 give 2 / 2 and 3 / 2, both
// 1, and id 15 gives 13 / 2 = 6.
int talentLayer(int id) {
  const int base = talentKind(id) == 1 ? 2 : talentKind(id) == 2 ? 48 : 98;
  return (id - base) / 2;
}

TEST(TalentSkillPropRules, TreeConditionsAndBonuses) {
  const TalentSkillProp& t = talentskillprop();
  std::vector<int> ids;
  for (int base : {2, 48, 98})
    for (int n = 1; n <= 6; ++n) {
      ids.push_back(base + 2 * n);
      ids.push_back(base + 2 * n + 1);
    }
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(t.firstKeys(), ids);

  const int maxLevel[] = {0, 3, 5, 5, 8, 8, 10};
  // Talents whose second bonus is a percentage; the first bonus is a fixed amount in every row.
  const std::set<int> percentRows = {14, 15, 58, 60, 61, 104, 105, 106, 107, 108};
  const std::set<std::pair<std::string, std::string>> ranges = {
      {"全体英雄", "All heroes"}, {"物理及神圣英雄", "Physical and holy heroes"}, {"法术及神圣英雄", "Magic and holy heroes"}};
  auto bonusAttr = [](int a) { return (a >= 11 && a <= 17) || (a >= 51 && a <= 75); };
  int withPrereq = 0;
  for (const TalentSkillRow& r : t.rows()) {
    SCOPED_TRACE("talent " + std::to_string(r.ID));
    EXPECT_EQ(r.SubKind, talentKind(r.ID));
    EXPECT_EQ(r.Layer, talentLayer(r.ID));
    EXPECT_EQ(r.UpLvl, maxLevel[r.Layer]);
    if (r.Layer == 1) {
      EXPECT_EQ(r.UnlockCdtID1 + r.UnlockCdtID1TltP + r.UnlockCdtID2, 0);
    } else {
      // Beyond layer 1 the first condition names the talent's own tree, with a point total from
      // the set allowed for its layer: 55 or 60 in layer 6.
      EXPECT_EQ(r.UnlockCdtID1, r.SubKind);
      const std::set<int> allowed[] = {{}, {}, {5}, {15, 20}, {25}, {35, 45}, {55, 60}};
      EXPECT_TRUE(allowed[r.Layer].count(r.UnlockCdtID1TltP)) << r.UnlockCdtID1TltP;
    }
    if (r.UnlockCdtID2 != 0) {
      ++withPrereq;
      // A prerequisite lies one layer earlier in the same tree and is needed at its top level:
      // talent 14 in layer 6 requires talent 12 in layer 5 at level 8.
      const TalentSkillRow* pre = t.getProp(r.UnlockCdtID2);
      ASSERT_NE(pre, nullptr);
      EXPECT_EQ(pre->SubKind, r.SubKind);
      EXPECT_EQ(pre->Layer, r.Layer - 1);
      EXPECT_EQ(r.UnlockCdtID2TltP, pre->UpLvl);
    } else {
      EXPECT_EQ(r.UnlockCdtID2TltP, 0);
    }

    EXPECT_EQ(r.AddValOrRate1, 0);
    EXPECT_EQ(r.AddValOrRate2, percentRows.count(r.ID) ? 1 : 0);
    EXPECT_TRUE(bonusAttr(r.AddAttrID1));
    if (r.AddAttrID2 != 0) {
      EXPECT_TRUE(bonusAttr(r.AddAttrID2));
    }
    // Proportional: the level times a constant of the row; 0 where no attribute.
    const std::pair<const LevelFormula*, int> bonuses[] = {{&r.AddAttrVal1, r.AddAttrID1}, {&r.AddAttrVal2, r.AddAttrID2}};
    for (auto [f, attr] : bonuses) {
      // The value at level 1 serves as the rate for all levels: 125 for talent 14, hence 1250 at
      // level 10. A formula that yields nothing becomes -1 and fails the bounds below, so it can't
      // pass for a zero bonus.
      double perLevel = f->at(1).value_or(-1);
      for (int level = 0; level <= r.UpLvl; ++level) EXPECT_DOUBLE_EQ(f->at(level).value_or(-1), perLevel * level);
      if (attr == 0) {
        EXPECT_EQ(perLevel, 0);
      } else if (f == &r.AddAttrVal2 && r.AddValOrRate2 == 1) {
        EXPECT_TRUE(perLevel >= 1.25 && perLevel <= 2.5) << perLevel;
      } else {
        EXPECT_TRUE(perLevel >= 1 && perLevel <= 3000) << perLevel;
      }
    }
    // An empty result would not equal 0, so these formulas have to yield an actual zero at the top
    // level.
    for (const LevelFormula* f : {&r.ExtParam1_1, &r.ExtParam1_2, &r.ExtParam2_1, &r.ExtParam2_2})
      EXPECT_EQ(f->at(r.UpLvl), 0);

    EXPECT_TRUE(ranges.count({r.Rang.cn, r.Rang.en}));
    EXPECT_EQ(r.FinalAddAttrDec.cn.find('#') != std::string::npos, r.AddAttrID2 != 0);
    EXPECT_EQ(r.UpFlyWords.cn.pieces.size(), 1u);
    EXPECT_EQ(r.UpFlyWords.en.pieces.size(), 1u);
    // Segment shape: {label, "+", value}, a second one labelled "#..." when
    // there is a second attribute, then the closing unit segment.
    for (const SegmentTemplate* tpl : {&r.CurAttrLvlDec.cn, &r.CurAttrLvlDec.en, &r.EachLvlAddAttrDec.cn,
                                       &r.EachLvlAddAttrDec.en}) {
      auto segs = tpl->render(r.UpLvl);
      ASSERT_EQ(segs.size(), r.AddAttrID2 != 0 ? 3u : 2u);
      EXPECT_EQ(std::get<std::string>(segs[0][1]), "+");
      // std::get throws if the item holds another type, so a number stored as text fails here too.
      EXPECT_EQ(std::get<double>(segs[0][2]), *r.AddAttrVal1.at(r.UpLvl));
      if (r.AddAttrID2 != 0) {
        EXPECT_EQ(std::get<std::string>(segs[1][0]).front(), '#');
        EXPECT_EQ(std::get<double>(segs[1][2]), *r.AddAttrVal2.at(r.UpLvl));
      }
      const Segment& closing = segs.back();
      if (r.AddValOrRate2 == 1) {
        EXPECT_EQ(closing, (Segment{std::string(), std::string("%"), std::string()}));
      } else if (tpl == &r.CurAttrLvlDec.cn || tpl == &r.EachLvlAddAttrDec.cn) {
        EXPECT_EQ(closing, (Segment{std::string(r.ID >= 50 && r.ID <= 53 ? "点" : "")}));
      } else {
        EXPECT_EQ(closing, (Segment{std::string()}));
      }
    }
  }
  // Of the 30 talents beyond layer 1, the other 11 unlock by points alone.
  EXPECT_EQ(withPrereq, 19);
}

TEST(TalentTablesRules, CountRangesAndReputationLevels) {
  const auto& use = talentskillusenumprop();
  EXPECT_EQ(use.firstKeys(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  // The level at which the coming range has to start, which rules out gaps and overlaps. The range
  // for no talents starts at 1 and ends at 10, so next becomes 11 and the range for one talent
  // must begin there.
  int next = 1;
  for (int key = 0; key <= 6; ++key) {
    const auto& r = *use.getProp(key);
    EXPECT_EQ(r.PlayerLvlFloor, next);
    EXPECT_GE(r.PlayerLvlCeil, r.PlayerLvlFloor);
    EXPECT_EQ(r.UswTltSklNum, key);
    next = r.PlayerLvlCeil + 1;
  }
  const ReputationProp& rep = reputationprop();
  for (std::size_t i = 0; i < rep.firstKeys().size(); ++i) {
    const ReputationRow& r = *rep.getProp(rep.firstKeys()[i]);
    EXPECT_EQ(r.ReptLvl, static_cast<int>(i + 1));
    EXPECT_EQ(r.TltPoint, r.ReptLvl);  // one talent point per level
    EXPECT_FALSE(r.Name_CN.empty());
    // The last level has no next one, so its value is left unchecked.
    if (i + 1 < rep.firstKeys().size()) {
      EXPECT_GT(r.UpgradeNeedVal, 0);
    }
  }
}

}  // namespace
}  // namespace orv::app::props
