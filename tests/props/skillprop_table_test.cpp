// What the shipped skill text table must hold as a whole: its keys, the kinds
// and power weights, the shapes of the level values, the shapes and
// placeholders of the level descriptions, the per-hero rules of labels and
// attributes, the rows whose oddities readers keep, and texts that are real
// and each their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/props/core/Placeholder.h"
#include "app/props/heroprop.h"
#include "app/props/skilldataprop.h"
#include "app/props/skillprop.h"

namespace orv::app::props {
namespace {

// Builds keys such as "34.1" from unit 34, slot 1. Besides labelling failures, the string is
// compared with literals like "10023.2" in the exemptions below, so its format has to stay.
std::string keyOf(const SkillRow& r) { return std::to_string(r.HeroID) + "." + std::to_string(r.SkillIdx); }

// Unit numbers fall into three ranges throughout these tests: heroes up to 999, summons from 1000
// to 9999, monsters from 10000 up.
bool isHero(const SkillRow& r) { return r.HeroID >= 1 && r.HeroID <= 999; }
// Slot 0 is the normal attack, whose row has no name, area or values on a hero, so the skill rules
// start at slot 1.
bool isHeroSkill(const SkillRow& r) { return isHero(r) && r.SkillIdx >= 1; }

// ---- keys ----------------------------------------------------------------

struct KeySet {
  // Both ends belong to the band, so a single unit is written as {47, 47}.
  std::vector<std::pair<int, int>> units;  // inclusive bands
  // Each unit in the bands has all of these slots and no others.
  std::vector<int> indices;
};

// The sets multiply out to 46*5 + 2*1 + 43*2 + 2*1 + 5*3 + 2*3 = 341 keys for 100 units. Heroes 39
// and 46 are left out by the gaps between the bands.
const KeySet kKeySets[] = {
    {{{1, 38}, {40, 45}, {47, 47}, {10500, 10500}}, {0, 1, 2, 3, 4}},
    {{{1002, 1002}, {10026, 10026}}, {0}},
    {{{1003, 1003}, {1013, 1013}, {10001, 10020}, {10022, 10022}, {10024, 10025}, {10030, 10041}, {10043, 10043},
      {10045, 10049}},
     {0, 1}},
    {{{1004, 1004}, {1015, 1015}}, {1}},
    {{{1006, 1006}, {10021, 10021}, {10023, 10023}, {10042, 10042}, {10044, 10044}}, {0, 1, 2}},
    {{{1007, 1007}, {1010, 1010}}, {0, 2, 3}},
};

// Expands the bands into single keys and compares them with the table in both directions, so an
// extra row fails as surely as an absent one.
TEST(SkillTable, HoldsExactlyTheKeysOfEveryUnitThatFights) {
  const SkillProp& t = skillprop();
  std::set<std::pair<int, int>> expected;
  for (const KeySet& s : kKeySets)
    for (auto [from, to] : s.units)
      for (int u = from; u <= to; ++u)
        for (int i : s.indices) expected.insert({u, i});
  // Checks the expected list before the table. The set drops duplicates, so overlapping bands or a
  // mistyped end would show here and stop the test before it blames the data.
  ASSERT_EQ(expected.size(), 341u);

  std::set<std::pair<int, int>> found;
  for (const SkillRow& r : t.rows()) found.insert({r.HeroID, r.SkillIdx});
  // The set below would hide two rows with the same key. The row count and the set both coming to
  // 341 means that no key occurs twice.
  EXPECT_EQ(t.rowCount(), 341u);
  EXPECT_EQ(found, expected);
  // One first key per unit: 46 + 2 + 43 + 2 + 5 + 2 = 100.
  EXPECT_EQ(t.firstKeys().size(), 100u);
  // The rows can be listed and yet not be found by key, so the lookup is tried for every expected
  // key as well.
  for (auto [u, i] : expected) {
    EXPECT_NE(t.getProp(u, i), nullptr) << u << "." << i;
  }
  // The two numbers skipped inside the hero range must give null both for the unit as a whole and
  // for each slot, not an empty list or a blank row.
  for (int hero : {39, 46}) {
    EXPECT_EQ(t.keysUnder(hero), nullptr);
    for (int i = 0; i <= 4; ++i) {
      EXPECT_EQ(t.getProp(hero, i), nullptr);
    }
  }
}

// ---- kinds and power --------------------------------------------------------

TEST(SkillTable, KindsCountAndFollowTheHeroSlots) {
  std::map<int, int> kinds;
  // Each slot's counts add up to 45, the number of heroes, so changing one hero's kind moves two
  // numbers in the same slot.
  std::map<int, std::map<int, int>> heroSlotKinds;  // slot -> kind -> heroes
  for (const SkillRow& r : skillprop().rows()) {
    ++kinds[r.IsPassive];
    if (isHero(r)) ++heroSlotKinds[r.SkillIdx][r.IsPassive];
  }
  // Whole maps are compared, so a kind outside 0 to 4 would add an entry and fail. The counts add
  // up to the 341 rows.
  EXPECT_EQ(kinds, (std::map<int, int>{{0, 222}, {1, 69}, {2, 27}, {3, 17}, {4, 6}}));
  // Slots 0 and 1 are kind 0 for every hero. The later slots mix kinds, which is why they are
  // pinned by count.
  EXPECT_EQ(heroSlotKinds[0], (std::map<int, int>{{0, 45}}));
  EXPECT_EQ(heroSlotKinds[1], (std::map<int, int>{{0, 45}}));
  EXPECT_EQ(heroSlotKinds[2], (std::map<int, int>{{1, 35}, {2, 6}, {3, 2}, {4, 2}}));
  EXPECT_EQ(heroSlotKinds[3], (std::map<int, int>{{0, 44}, {2, 1}}));
  EXPECT_EQ(heroSlotKinds[4], (std::map<int, int>{{0, 1}, {1, 9}, {2, 19}, {3, 14}, {4, 2}}));

  // The summon and monster normal attacks that are passives and so never swing.
  std::set<int> passiveAttacks;
  // Only units outside the hero range are looked at, since the slot counts above already hold
  // every hero's slot 0 at kind 0.
  for (const SkillRow& r : skillprop().rows())
    if (!isHero(r) && r.SkillIdx == 0 && r.IsPassive != 0) passiveAttacks.insert(r.HeroID);
  EXPECT_EQ(passiveAttacks, (std::set<int>{1003, 1013, 10009, 10012, 10023, 10026}));
}

// Readers can take the weight at any level because the formula never depends on it. The test also
// holds which weights exist: 88 + 9 + 244 = 341 rows.
TEST(SkillTable, PowerIsAConstantWeight) {
  std::map<double, int> weights;
  for (const SkillRow& r : skillprop().rows()) {
    // Asserted first, because reading level 1 alone tells the whole weight only when the formula
    // is constant.
    ASSERT_TRUE(r.Power.isConstant()) << keyOf(r);
    ++weights[*r.Power.at(1)];
    if (isHeroSkill(r)) {
      // Hero skills all weigh 50. Normal attacks, summons and monsters may also weigh 0 or 5.
      EXPECT_EQ(*r.Power.at(1), 50) << keyOf(r);
    }
  }
  EXPECT_EQ(weights, (std::map<double, int>{{0, 88}, {5, 9}, {50, 244}}));
}

// ---- level values -----------------------------------------------------------

enum class Shape { Zero, Level, Rising, Falling, Quadratic, Other };

// A value's shape read from its values at a few levels (every value is a
// polynomial of the level of degree two at most).
Shape shapeOf(const LevelFormula& f) {
  // A constant counts as a shape only when it is 0. Any other constant is Other, which the column
  // test rejects, so a value that ignores the level cannot slip into the table.
  if (f.isConstant()) return *f.at(0) == 0 ? Shape::Zero : Shape::Other;
  double y[5];
  for (int x = 0; x < 5; ++x) {
    // A formula that gives no value at one of the levels 0 to 4 cannot be classified and falls to
    // Other.
    auto v = f.at(x);
    if (!v) return Shape::Other;
    y[x] = *v;
  }
  // The tolerance grows with the size of the numbers but never drops below 1e-9. Steps such as
  // 0.15 have no exact binary form, so differences that should be 0 come out slightly off.
  auto near = [](double a, double b) { return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(a) + std::abs(b)); };
  // First and second differences from level 0. For 800 + 40x they are 40 and 0; for x*x the values
  // 0, 1, 4, 9, 16 give 1 and 2.
  const double d1 = y[1] - y[0], d2 = (y[2] - y[1]) - d1;
  // The second difference one level further on, less the one from level 0, which is the third
  // difference. For x*x it is (9 - 8 + 1) - 2 = 0.
  const double d3 = (y[3] - 2 * y[2] + y[1]) - d2;
  // Two third differences, from levels 0 and 1, must vanish. For x*x the second is 16 - 27 + 12 -
  // 1 = 0, so it passes on as a polynomial of degree two.
  if (!near(d3, 0) || !near(y[4] - 3 * y[3] + 3 * y[2] - y[1], 0)) return Shape::Other;
  // Curved values leave here, so the tests below can read d1 as the slope of a straight line.
  if (!near(d2, 0)) return Shape::Quadratic;
  // The value is the level itself: 0 at level 0 and one more per level, as for a summoned creature
  // that is as strong as its skill.
  if (near(y[0], 0) && near(d1, 1)) return Shape::Level;
  // A rising or falling line must start above 0 at level 0. A line through 0 with a slope other
  // than 1, or one that starts below 0, ends up as Other.
  if (y[0] > 0 && d1 > 0) return Shape::Rising;
  if (y[0] > 0 && d1 < 0) return Shape::Falling;
  return Shape::Other;
}

// Classifies every value of the five columns and pins the count of each shape. The counts of a
// column add up to 341, so a value that becomes 0 or starts to grow shifts two of them.
TEST(SkillTable, LevelValuesKeepTheirShapes) {
  using M = std::map<Shape, int>;
  struct Column {
    const char* name;
    // A pointer to member lets one loop run over all five columns. It is applied to each row as
    // r.*c.value.
    LevelFormula SkillRow::*value;
    M expected;
  };
  const Column columns[] = {
      {"V_Value", &SkillRow::V_Value, M{{Shape::Zero, 131}, {Shape::Rising, 209}, {Shape::Quadratic, 1}}},
      {"V2_Value", &SkillRow::V2_Value, M{{Shape::Zero, 291}, {Shape::Rising, 50}}},
      {"R_Rate", &SkillRow::R_Rate, M{{Shape::Zero, 321}, {Shape::Rising, 19}, {Shape::Falling, 1}}},
      {"L_Level", &SkillRow::L_Level, M{{Shape::Zero, 327}, {Shape::Rising, 2}, {Shape::Level, 12}}},
      {"S_Second", &SkillRow::S_Second, M{{Shape::Zero, 321}, {Shape::Rising, 20}}},
  };
  for (const Column& c : columns) {
    M found;
    for (const SkillRow& r : skillprop().rows()) {
      const Shape s = shapeOf(r.*c.value);
      // Other has no entry in the expected maps, so the count would fail too. This check names the
      // row that caused it.
      EXPECT_NE(s, Shape::Other) << keyOf(r) << " " << c.name;
      ++found[s];
      if (isHero(r)) {
        // The one quadratic value belongs to summon row 1006.1, and hero values stay straight
        // lines.
        EXPECT_NE(s, Shape::Quadratic) << keyOf(r) << " " << c.name;
      }
    }
    EXPECT_EQ(found, c.expected) << c.name;
  }
  // The telling rows.
  const SkillProp& t = skillprop();
  // The counts above do not say which rows are the odd ones, so the single falling rate and the
  // single quadratic value are tied to their keys here.
  EXPECT_EQ(shapeOf(t.getProp(34, 1)->R_Rate), Shape::Falling);
  EXPECT_EQ(shapeOf(t.getProp(1006, 1)->V_Value), Shape::Quadratic);
  // The rate starts at 40 and loses 0.15 per level, so it stands at 39.85 on level 1.
  EXPECT_DOUBLE_EQ(*t.getProp(34, 1)->R_Rate.at(1), 40 - 0.15);
  EXPECT_DOUBLE_EQ(*t.getProp(42, 1)->R_Rate.at(1), 105);
  EXPECT_DOUBLE_EQ(*t.getProp(10500, 1)->R_Rate.at(1), 507);
  EXPECT_DOUBLE_EQ(*t.getProp(4, 4)->V_Value.at(1), 1.83);
  EXPECT_DOUBLE_EQ(*t.getProp(1003, 0)->V_Value.at(1), 840);
  // This monster attack fills all five columns at once, whereas a hero row fills at most three.
  const SkillRow& all5 = *t.getProp(10026, 0);
  for (auto col : {&SkillRow::V_Value, &SkillRow::V2_Value, &SkillRow::R_Rate, &SkillRow::L_Level, &SkillRow::S_Second})
    EXPECT_NE(shapeOf(all5.*col), Shape::Zero);
}

// ---- labels, values and attributes of hero rows -----------------------------

struct ValueColumn {
  // The short letter is used in the row tables below, while the column name is what a formula
  // reference in a level text carries. letterOf translates from the second to the first.
  const char* letter;
  LevelFormula SkillRow::*value;
  TextPair SkillRow::*label;
  const char* column;
};
// The order matters: the row tables list their values in this sequence, as in "V:Physical Damage;
// V2:Attack Power; S:Duration". Reordering the entries breaks those strings.
const ValueColumn kValues[] = {
    {"V", &SkillRow::V_Value, &SkillRow::V_Name, "V_Value"},
    {"V2", &SkillRow::V2_Value, &SkillRow::V2_Name, "V2_Value"},
    {"R", &SkillRow::R_Rate, &SkillRow::R_Name, "R_Rate"},
    {"L", &SkillRow::L_Level, &SkillRow::L_Name, "L_Level"},
    {"S", &SkillRow::S_Second, &SkillRow::S_Name, "S_Second"},
};

// Only a constant 0 counts as no value. A formula that is 0 at level 0 and grows from there, such
// as the plain level, counts as a value.
bool nonZero(const LevelFormula& f) { return shapeOf(f) != Shape::Zero; }

// Holds that a hero row has a label exactly where it has a value, so a reader may use either one
// to decide whether to show a line.
TEST(SkillTable, HeroRowsLabelExactlyTheirValues) {
  // Rows that keep an English label beside a zero value. Their Chinese label must still be empty,
  // because the Chinese rule has no exceptions.
  const std::set<std::string> zeroWithEnglishLabel = {"29.1", "41.3", "42.3"};
  std::set<std::string> foundZeroWithLabel;
  for (const SkillRow& r : skillprop().rows()) {
    if (!isHero(r)) continue;
    int values = 0;
    for (const ValueColumn& v : kValues) {
      const bool has = nonZero(r.*v.value);
      values += has;
      EXPECT_EQ(!(r.*v.label).cn.empty(), has) << keyOf(r) << " " << v.letter << " Chinese label";
      // True in two cases: a value without an English label, or an English label without a value.
      // The first fails on the next line, and the second is only noted and compared with the known
      // rows at the end.
      if ((r.*v.label).en.empty() == has) {
        EXPECT_FALSE(has) << keyOf(r) << " " << v.letter << " lacks its English label";
        foundZeroWithLabel.insert(keyOf(r));
      }
    }
    // No hero row carries more than three of the five values, and a normal attack carries none.
    EXPECT_LE(values, 3) << keyOf(r);
    if (r.SkillIdx == 0) {
      EXPECT_EQ(values, 0) << keyOf(r);
    }
  }
  // Compared as a set, so a known exception that disappears fails just like a new one.
  EXPECT_EQ(foundZeroWithLabel, zeroWithEnglishLabel);
}

// Attributes occur only on kinds 2 and 3, and each id must come from a fixed list for its column.
// The lists are upper bounds: an id that no row uses would not be noticed.
TEST(SkillTable, OnlySelfAndAllyHalosNameAttributes) {
  int first = 0, second = 0;
  std::map<int, int> byKind;
  for (const SkillRow& r : skillprop().rows()) {
    if (r.AttrID1 == 0 && r.AttrID2 == 0) continue;
    EXPECT_TRUE(r.IsPassive == 2 || r.IsPassive == 3) << keyOf(r);
    ++byKind[r.IsPassive];
    first += r.AttrID1 != 0;
    second += r.AttrID2 != 0;
    // The two columns have separate lists. Id 56, for example, may stand second but not first, and
    // 55 first but not second.
    static const std::set<int> kFirst = {11, 12, 13, 14, 15, 16, 51, 52, 55, 57, 58, 64, 66, 67, 68, 70, 72};
    static const std::set<int> kSecond = {11, 12, 13, 15, 56, 57, 61, 68, 70, 72};
    if (r.AttrID1) {
      EXPECT_TRUE(kFirst.count(r.AttrID1)) << keyOf(r) << " AttrID1 " << r.AttrID1;
    }
    if (r.AttrID2) {
      EXPECT_TRUE(kSecond.count(r.AttrID2)) << keyOf(r) << " AttrID2 " << r.AttrID2;
    }
  }
  // The 24 + 14 = 38 rows that name an attribute equal the 38 that fill AttrID1, so AttrID2 never
  // stands alone. Half of those rows, 19, fill both.
  EXPECT_EQ(byKind, (std::map<int, int>{{2, 24}, {3, 14}}));
  EXPECT_EQ(first, 38);
  EXPECT_EQ(second, 19);
}

// The share of heroes 1 to 35 and 36's first four rows.
TEST(SkillTable, TheFirstHeroShareCounts) {
  std::map<int, int> kinds;
  std::map<std::string, int> values;
  int attr1 = 0, attr2 = 0, rows = 0;
  for (const SkillRow& r : skillprop().rows()) {
    // Slot 0 is dropped as well, which leaves four skills for each of 35 heroes and three for hero
    // 36: 35*4 + 3 = 143.
    if (!isHeroSkill(r) || r.HeroID > 36 || (r.HeroID == 36 && r.SkillIdx == 4)) continue;
    ++rows;
    ++kinds[r.IsPassive];
    // The sum touches every letter for each row, so all five appear in the map even if one of them
    // counts 0.
    for (const ValueColumn& v : kValues) values[v.letter] += nonZero(r.*v.value);
    attr1 += r.AttrID1 != 0;
    attr2 += r.AttrID2 != 0;
  }
  EXPECT_EQ(rows, 143);
  EXPECT_EQ(kinds, (std::map<int, int>{{0, 72}, {1, 35}, {2, 21}, {3, 11}, {4, 4}}));
  EXPECT_EQ(values, (std::map<std::string, int>{{"V", 125}, {"V2", 28}, {"R", 13}, {"L", 8}, {"S", 11}}));
  EXPECT_EQ(attr1, 29);
  EXPECT_EQ(attr2, 15);
}

// ---- level descriptions -------------------------------------------------------

std::string valueColumnOf(const std::vector<SegmentTemplate::Item>& seg) {
  // A segment is its text followed, when it shows a value, by a reference to a formula column.
  // With fewer than two items it is plain text and the column comes back empty.
  if (seg.size() < 2) return {};
  const auto* ref = std::get_if<FormulaRef>(&seg[1]);
  // A second item that is not a formula reference gives "?", which no expected list contains, so
  // it shows up as a failure instead of passing for plain text.
  return ref ? ref->column : "?";
}

const std::string& textOf(const std::vector<SegmentTemplate::Item>& seg) {
  // The function returns a reference, so the empty answer has to outlive the call. A static string
  // does, where a local one would dangle.
  static const std::string kNone;
  const auto* s = seg.empty() ? nullptr : std::get_if<std::string>(&seg[0]);
  return s ? *s : kNone;
}

// Keeps only the placeholder pieces of a text, in order and without their braces. Callers add the
// braces again when they print or lay out the text.
std::vector<std::string> placeholdersIn(const std::string& text) {
  std::vector<std::string> out;
  for (const DescriptionPiece& p : splitPlaceholders(text))
    if (p.kind == DescriptionPiece::Kind::Placeholder) out.push_back(p.text);
  return out;
}

TEST(SkillTable, LevelDescriptionsKeepTheirShapesInBothLanguages) {
  struct Expected {
    // The last segment carries no value, so a list of n segments shows n - 1 values. Any list
    // therefore has at least one segment, even for an empty description.
    std::map<std::size_t, int> shapes;  // value segments -> lists
    std::map<std::string, int> columns;
  };
  // The two tallies check each other: 77*1 + 33*2 + 1*3 = 146 values, and the column counts also
  // add up to 146.
  const Expected cn{{{0, 230}, {1, 77}, {2, 33}, {3, 1}},
                    {{"V_Value", 69}, {"V2_Value", 36}, {"R_Rate", 17}, {"S_Second", 15}, {"L_Level", 9}}};
  // English has four values more, 150 in all, and they come from row 10023.2 alone. It adds one
  // each to V, R, S and L, and it moves from the lists without values to the one with four.
  const Expected en{{{0, 229}, {1, 77}, {2, 33}, {3, 1}, {4, 1}},
                    {{"V_Value", 70}, {"V2_Value", 36}, {"R_Rate", 18}, {"S_Second", 16}, {"L_Level", 10}}};
  for (bool english : {false, true}) {
    Expected found;
    for (const SkillRow& r : skillprop().rows()) {
      const SegmentTemplate& d = english ? r.LvlDsc.en : r.LvlDsc.cn;
      // The size is unsigned, so a list without segments would wrap to a huge key and fail the
      // comparison.
      ++found.shapes[d.segments.size() - 1];
      for (const auto& seg : d.segments)
        if (std::string c = valueColumnOf(seg); !c.empty()) ++found.columns[c];
      // A rate of a hero or summon is followed by its percent sign.
      if (r.HeroID < 10000) {
        // The percent sign opens the segment after the value, so the loop stops one short of the
        // end to have a next segment to look at.
        for (std::size_t i = 0; i + 1 < d.segments.size(); ++i) {
          if (valueColumnOf(d.segments[i]) == "R_Rate") {
            // Searching backwards from position 0 can match only at the start, so this reads as
            // "begins with %".
            EXPECT_EQ(textOf(d.segments[i + 1]).rfind('%', 0), 0u) << keyOf(r) << (english ? " en" : " cn");
          }
        }
      }
    }
    const Expected& want = english ? en : cn;
    EXPECT_EQ(found.shapes, want.shapes) << (english ? "en" : "cn");
    EXPECT_EQ(found.columns, want.columns) << (english ? "en" : "cn");
  }
}

TEST(SkillTable, EmptyDescriptionsWhereNothingIsShown) {
  int monsterSkillsEmptyCn = 0, monsterSkillsEmptyEn = 0, monsterSkills = 0, summonAttacksDescribed = 0;
  // An empty description is one segment with empty text, not an empty list.
  auto empty = [](const SegmentTemplate& d) { return d.segments.size() == 1 && textOf(d.segments[0]).empty(); };
  for (const SkillRow& r : skillprop().rows()) {
    if (isHero(r)) {
      // Works in both directions: a normal attack of a hero has no description, and each of its
      // skills has one.
      EXPECT_EQ(empty(r.LvlDsc.cn), r.SkillIdx == 0) << keyOf(r);
      EXPECT_EQ(empty(r.LvlDsc.en), r.SkillIdx == 0) << keyOf(r);
    } else if (r.HeroID >= 10000 && r.SkillIdx >= 1) {
      // Monster skills are mostly without text, so they are counted and not checked one by one.
      // Skill rows of summons fall through every branch here and are held by their own row table.
      ++monsterSkills;
      monsterSkillsEmptyCn += empty(r.LvlDsc.cn);
      monsterSkillsEmptyEn += empty(r.LvlDsc.en);
    } else if (r.SkillIdx == 0) {
      if (r.HeroID >= 10000) {
        EXPECT_TRUE(empty(r.LvlDsc.cn) && empty(r.LvlDsc.en)) << keyOf(r);
      }
      else summonAttacksDescribed += !empty(r.LvlDsc.cn);
    }
  }
  // One summon's normal attack repeats its skill's description.
  EXPECT_EQ(summonAttacksDescribed, 1);
  // Five monster skills are described in Chinese and six in English: 53 - 48 and 53 - 47.
  EXPECT_EQ(monsterSkills, 53);
  EXPECT_EQ(monsterSkillsEmptyCn, 48);
  EXPECT_EQ(monsterSkillsEmptyEn, 47);
}

// The placeholder forms of the table, on the text with its blanks taken out
// and one pair of brackets around the whole removed.
std::string formOf(std::string text) {
  // Blanks go first, so "(A + V)*0.3" and "(A+V)*0.3" end up as one form.
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  if (text.size() > 2 && text.front() == '(' && text.back() == ')') {
    int depth = 0;
    // A bracket at each end does not make a pair: in "(A+V)*(B)" the first one closes early. The
    // depth is followed up to the last character but one, and reaching 0 there means the outer
    // brackets must stay. For "(0.2*A+V)" it stays at 1, so they go.
    bool whole = true;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
      depth += text[i] == '(' ? 1 : text[i] == ')' ? -1 : 0;
      if (depth == 0) whole = false;
    }
    if (whole) text = text.substr(1, text.size() - 2);
  }
  // Each number becomes "k"; "V2" stays one name.
  std::string shape;
  for (std::size_t i = 0; i < text.size();) {
    // Digits and points are swallowed together, so 0.35 and 2 each become a single k.
    if (std::isdigit(static_cast<unsigned char>(text[i]))) {
      while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.')) ++i;
      shape += 'k';
    } else if (text.compare(i, 2, "V2") == 0) {
      shape += "V2";
      i += 2;
    } else {
      shape += text[i++];
    }
  }
  // Folds spellings that differ only in the order of a product, so 0.2*A+V counts as A*k+V. Forms
  // with V2 or with V in front stay apart, and two factors in one text are told apart as k and m.
  static const std::map<std::string, std::string> kForms = {
      {"A*k+V", "A*k+V"},     {"k*A+V", "A*k+V"},     {"A+V", "A+V"},         {"(A+V)*k", "(A+V)*k"},
      {"k*(A+V)", "(A+V)*k"}, {"(A+V)/k", "(A+V)/k"}, {"A/k+V", "A/k+V"},     {"k*A+V2", "k*A+V2"},
      {"V+k*A", "V+k*A"},     {"k*A+k*V", "k*A+m*V"}, {"A*k", "A*k"},
  };
  if (auto it = kForms.find(shape); it != kForms.end()) return it->second;
  // The text is kept in the key, so an unexpected form fails the count and prints itself in the
  // message.
  return "unknown: " + text;
}

// Counts the placeholder forms per language, then compares the two languages row by row. The
// second half evaluates the formulas, so the languages may write a product in a different order as
// long as the result is the same.
TEST(SkillTable, PlaceholdersKeepTheirFormsAndAgreeAcrossLanguages) {
  // The forms add up to the 114 placeholders expected in each language.
  const std::map<std::string, int> forms = {{"A*k+V", 92}, {"A+V", 7},   {"(A+V)*k", 5}, {"(A+V)/k", 3}, {"A/k+V", 2},
                                            {"k*A+V2", 2}, {"V+k*A", 1}, {"k*A+m*V", 1}, {"A*k", 1}};
  // Three sets of name values. A pair of formulas must agree on all of them, so a match by chance
  // at one set is not enough.
  const PlaceholderNames probes[] = {{301, 40, 7}, {1234, 0.11, 3.3}, {0, 540, 20}};
  for (bool english : {false, true}) {
    std::map<std::string, int> found;
    std::map<int, int> perText;
    int total = 0, rows = 0;
    for (const SkillRow& r : skillprop().rows()) {
      const SegmentTemplate& d = english ? r.LvlDsc.en : r.LvlDsc.cn;
      int inRow = 0;
      for (const auto& seg : d.segments) {
        const auto ph = placeholdersIn(textOf(seg));
        // Counts only segments that have placeholders, which keeps 0 out of the map.
        if (!ph.empty()) ++perText[static_cast<int>(ph.size())];
        for (const std::string& p : ph) {
          EXPECT_EQ(placeholderSyntaxFault(p), "") << keyOf(r) << " {" << p << "}";
          ++found[formOf(p)];
        }
        inRow += static_cast<int>(ph.size());
      }
      total += inRow;
      rows += inRow > 0;
    }
    EXPECT_EQ(total, 114) << (english ? "en" : "cn");
    EXPECT_EQ(rows, 99) << (english ? "en" : "cn");
    // 85*1 + 13*2 + 1*3 = 114 placeholders in 99 segments. As 99 rows have placeholders too, no
    // row spreads them over two segments.
    EXPECT_EQ(perText, (std::map<int, int>{{1, 85}, {2, 13}, {3, 1}})) << (english ? "en" : "cn");
    EXPECT_EQ(found, forms) << (english ? "en" : "cn");
  }

  // The two lists of a row agree in shape, value columns and placeholder values.
  for (const SkillRow& r : skillprop().rows()) {
    // Skipped because its two lists differ in length, which the assertion below would treat as an
    // error and end the test. It is checked by itself afterwards.
    if (keyOf(r) == "10023.2") continue;
    const auto& cn = r.LvlDsc.cn.segments;
    const auto& en = r.LvlDsc.en.segments;
    // Asserted because the loop runs to the Chinese length and indexes the English list with it.
    // The placeholder counts below are asserted for the same reason.
    ASSERT_EQ(cn.size(), en.size()) << keyOf(r);
    for (std::size_t i = 0; i < cn.size(); ++i) {
      EXPECT_EQ(valueColumnOf(cn[i]), valueColumnOf(en[i])) << keyOf(r) << " segment " << i + 1;
      const auto pc = placeholdersIn(textOf(cn[i]));
      const auto pe = placeholdersIn(textOf(en[i]));
      ASSERT_EQ(pc.size(), pe.size()) << keyOf(r) << " segment " << i + 1;
      for (std::size_t k = 0; k < pc.size(); ++k)
        for (const PlaceholderNames& n : probes)
          EXPECT_EQ(evaluatePlaceholder(pc[k], n).value, evaluatePlaceholder(pe[k], n).value)
              << keyOf(r) << " {" << pc[k] << "} / {" << pe[k] << "}";
    }
  }
  // The one row whose languages differ: no Chinese description, four values in English.
  const SkillRow& odd = *skillprop().getProp(10023, 2);
  EXPECT_EQ(odd.LvlDsc.cn.segments.size(), 1u);
  // The four values need a fifth, closing segment, which is the empty entry at the end of the
  // expected columns.
  ASSERT_EQ(odd.LvlDsc.en.segments.size(), 5u);
  std::vector<std::string> cols;
  for (const auto& seg : odd.LvlDsc.en.segments) cols.push_back(valueColumnOf(seg));
  EXPECT_EQ(cols, (std::vector<std::string>{"V_Value", "S_Second", "R_Rate", "L_Level", ""}));
}

// ---- texts -------------------------------------------------------------------

bool hasCjk(std::string_view s) {
  // Any code point of the unified ideographs (E4 B8 80 to E9 BF BF in UTF-8)
  // or of the full-width punctuation.
  for (std::size_t i = 0; i < s.size(); ++i) {
    // A plain char may be signed, and then a byte such as 0xE4 would be negative and never fall
    // into the range.
    const auto c = static_cast<unsigned char>(s[i]);
    // Testing each byte without decoding works because continuation bytes lie between 80 and BF,
    // so a byte from E4 to E9 can only start a character of three bytes.
    if (c >= 0xE4 && c <= 0xE9) return true;
    // EF starts other characters too, so the second byte decides. A full-width comma is EF BC 8C.
    // The length test keeps the look ahead inside the text.
    if (c == 0xEF && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xBC) return true;
  }
  return false;
}

std::string withoutDigitsAndName(std::string text, const std::string& name) {
  // An empty name would be found at position 0 every time and erase nothing, so the loop would
  // never end.
  if (!name.empty())
    for (auto at = text.find(name); at != std::string::npos; at = text.find(name)) text.erase(at, name.size());
  // Digits go after the name, so a name that contains digits is still found whole. What is left
  // makes two descriptions equal when they differ only in their numbers or in the hero they
  // mention.
  text.erase(std::remove_if(text.begin(), text.end(), [](unsigned char c) { return c >= '0' && c <= '9'; }),
             text.end());
  return text;
}

// Joins the words of all segments and leaves out the spliced values, which is enough to tell the
// language of a description.
std::string descriptionText(const SegmentTemplate& d) {
  std::string out;
  for (const auto& seg : d.segments) out += textOf(seg);
  return out;
}

// Every hero skill must have its name, description and area in both languages, each in its own
// script, and no two skills may share a name or a description. Rows of normal attacks must have
// all of these empty.
TEST(SkillTable, HeroSkillTextsAreRealDistinctAndInTheirLanguage) {
  std::map<std::string, std::string> namesCn, namesEn, dscCn, dscEn;
  int heroSkills = 0;
  for (const SkillRow& r : skillprop().rows()) {
    if (!isHero(r)) continue;
    const std::string key = keyOf(r);
    const TextPair* texts[] = {&r.Name, &r.Dsc, &r.Rang};
    if (r.SkillIdx == 0) {
      for (const TextPair* t : texts) {
        EXPECT_TRUE(t->cn.empty() && t->en.empty()) << key;
      }
      continue;
    }
    ++heroSkills;
    // The hero's own name is needed to strip it from the descriptions below. The assertion
    // protects that use of the pointer.
    const HeroRow* hero = heroprop().getProp(r.HeroID);
    ASSERT_NE(hero, nullptr) << key;
    for (const TextPair* t : texts) {
      EXPECT_FALSE(t->cn.empty()) << key;
      EXPECT_FALSE(t->en.empty()) << key;
      EXPECT_TRUE(hasCjk(t->cn)) << key << " " << t->cn;
      EXPECT_FALSE(hasCjk(t->en)) << key << " " << t->en;
    }
    EXPECT_TRUE(hasCjk(descriptionText(r.LvlDsc.cn))) << key;
    EXPECT_FALSE(hasCjk(descriptionText(r.LvlDsc.en))) << key;
    auto unique = [&](std::map<std::string, std::string>& seen, const std::string& text) {
      // emplace keeps the first owner of a text, so the message can name both the repeating skill
      // and the one that had it before.
      auto [it, fresh] = seen.emplace(text, key);
      EXPECT_TRUE(fresh) << key << " repeats " << it->second << ": " << text;
    };
    // Names are compared as they stand, but descriptions only after their numbers and the hero's
    // name are taken out. Copying a skill's text and changing just those still counts as a repeat.
    unique(namesCn, r.Name.cn);
    unique(namesEn, r.Name.en);
    unique(dscCn, withoutDigitsAndName(r.Dsc.cn, hero->Name.cn));
    unique(dscEn, withoutDigitsAndName(r.Dsc.en, hero->Name.en));
  }
  // 45 heroes with four skills each. The count shows that the loop really reached them all.
  EXPECT_EQ(heroSkills, 180);

  // Summons and monsters: a Chinese name on each skill row, nothing in English.
  for (const SkillRow& r : skillprop().rows()) {
    if (isHero(r)) continue;
    EXPECT_TRUE(r.Name.en.empty() && r.Dsc.en.empty() && r.Dsc.cn.empty()) << keyOf(r);
    if (r.SkillIdx >= 1) {
      EXPECT_TRUE(hasCjk(r.Name.cn)) << keyOf(r);
    }
    // This row has Chinese characters in its English area text, so the English checks leave it
    // out. The checks on its name and descriptions above still apply.
    if (keyOf(r) != "10023.2") {
      for (const ValueColumn& v : kValues) {
        EXPECT_FALSE(hasCjk((r.*v.label).en)) << keyOf(r);
      }
      EXPECT_FALSE(hasCjk(r.Rang.en)) << keyOf(r);
      EXPECT_FALSE(hasCjk(descriptionText(r.LvlDsc.en))) << keyOf(r);
    }
  }
}

TEST(SkillTable, HeroAreasAndLabelsArePairsOfTheirLists) {
  // Area texts are checked as pairs, so a valid Chinese text beside an English one from another
  // pair fails. Several Chinese wordings may share one English text, as the two for "Fanshaped
  // Area" do.
  const std::set<std::pair<std::string, std::string>> areas = {
      {"自己", "Oneself"},          {"单体", "Single Target"},     {"中范围", "Medium Range"},
      {"我方全体", "All Allies"},   {"线型", "Linear"},            {"敌方全体", "All Enemies"},
      {"身体周围", "Enemies Around"}, {"全屏", "All Enemies"},     {"面前矩形", "Square Area"},
      {"前方扇形", "Fanshaped Area"}, {"面前扇形", "Fanshaped Area"}, {"多目标", "Multiple Targets"},
      {"友方全体", "All Allies"},   {"友方单体", "Oneself"},       {"正前方", "Front"},
      {"我方群体", "All Allies"},   {"目标周围", "Around Target"}, {"守卫周围", "Guardians"},
      {"面前半圆/中范围", "Round Area/Medium Range"}, {"全体", "All Enemies"}, {"英雄身边", "Guardians"},
      {"正前方半圆", "Round Area"}, {"全体友方", "All Allies"},    {"自身周围", "Enemies Around"},
      {"自己中范围", "OneselfMedium Range"}, {"正前方扇形", "Fanshaped Area"}, {"目标点范围", "Around Target"},
  };
  // Chinese, English, the columns it may stand in.
  struct Label {
    // The texts must match to the last character, including full stops and double blanks. One
    // Chinese label may therefore have several entries, such as "Physical Crit." and "Physical
    // Crit".
    const char* cn;
    const char* en;
    // Letters separated by single blanks. The lookup depends on that.
    const char* columns;
  };
  const Label labels[] = {
      {"物理伤害", "Physical Damage", "V"},          {"法术伤害", "Magic Damage", "V R"},
      {"持续时间", "Duration", "S"},                 {"法术强度", "Magic Power", "V V2"},
      {"物理攻击", "Attack Power", "V V2"},          {"召唤物等级", "Summoned Creature Level", "L"},
      {"最大生命", "Max HP", "V V2"},                {"物理护甲", "Physical Defense", "V"},
      {"神圣伤害", "Holy Damage", "V V2"},           {"降低物理护甲", "Decrease Physical Defense", "V V2"},
      {"降低法术抗性", "Decrease Magic Defense", "V V2"}, {"战时生命回复", "In-battle HP Restore", "V2"},
      {"法术抗性", "Magic Defense", "V V2"},         {"治疗生命值", "Healing Effect", "V"},
      {"伤害加深", "Damage Amplifier", "V V2"},      {"变身时间", "Duration", "S"},
      {"减少受到伤害", "Reduce Damage Taken", "V V2"}, {"回复生命值", "HP Restore", "V V2"},
      {"物理暴击等级", "Physical Crit.", "V"},       {"暴击伤害等级", "Crit Damage", "V V2"},
      {"法术暴击等级", "Magic Power Crit.", "V"},    {"穿透护甲", "Armor Pierce", "V"},
      {"攻击伤害倍数", "Damage Multiplier", "V V2"}, {"双攻", "Attack", "V"},
      {"闪避等级", "Evade", "V"},                    {"燃烧能量", "Energy Drain", "V2"},
      {"暴伤等级", "Crit Damage", "V V2"},           {"物理暴击等级", "Physical Crit", "V"},
      {"吸收法术伤害", "Absorb Magic Damage", "V"},  {"吸收物理伤害", "Absorb Physical Damage", "V"},
      {"固定减伤", "Reduce Damage Taken", "V2"},     {"目标生命", "Target HP", "R"},
      {"额外攻击几率", "Combo Rate", "R"},           {"能量回复", "Energy Regeneration", "V"},
      {"承受伤害百分比", "Damage Taken Pct.", "R"},  {"治疗效果提高", "Healing Effect Boost", "V"},
      {"物理伤害百分比", "Physical Damage Pct.", "R"}, {"移动速度", "Movement Speed", "V"},
      {"法术总伤害", "Total Magic Damage", "V"},     {"命中等级", "Accuracy", "V"},
      {"法术伤害百分比", "Magic Damage Pct.", "R"},  {"初始能量", "Initial Energy", "V"},
      {"吸血等级", "vampire Lvl", "V2"},             {"法术反伤百分比", "Magic Reflection Pct.", "R"},
      {"伤害加深等级", "Damage Amplifier", "V"},     {"降低物理攻击", "Decrease Attack Power", "V"},
      {"血量百分比", "HP Pct.", "R"},                {"降低法术强度", "Decrease Magic Power", "V"},
      {"降低命中等级", "Decrease Accuracy", "V"},    {"吸血等级", "Leech", "V"},
      {"法术攻击", "Magic Power", "V"},              {"能量值", "Energy", "V"},
      {"生命值百分比", "HP Pct.", "R"},              {"吸收转化百分比", "Damage Convert Pct.", "R"},
      {"吸血百分比", "Vampire  Pct.", "R"},          {"回复最大生命", "Max HP", "V2"},
      {"降低损失血量", "Decrease HP Loss", "R"},     {"减少伤害百分比", "Damage Reduction Pct.", "R"},
      {"物理总伤害", "Total Physical Damage", "V"},  {"吸血等级", "Vampire Lvl", "V2"},
      {"忽视法抗", "Decrease Magic Defense", "V2"},  {"吸血比例", "Vampire  Pct.", "R"},
      {"降低双抗", "Defense Reduction", "V2"},       {"法术暴击等级", "Magic Power Crit", "V2"},
  };
  auto allowed = [&](const std::string& cn, const std::string& en, const std::string& letter) {
    for (const Label& l : labels) {
      if (cn != l.cn || en != l.en) continue;
      // The blanks around both sides make whole letters match. Without them "V" would be found
      // inside "V2", and a label meant for V2 alone would be accepted for V.
      std::string cols = std::string(" ") + l.columns + " ";
      // When the column does not fit, the search goes on, so the same pair may have a second entry
      // with other columns.
      if (cols.find(" " + letter + " ") != std::string::npos) return true;
    }
    return false;
  };
  for (const SkillRow& r : skillprop().rows()) {
    if (!isHeroSkill(r)) continue;
    EXPECT_TRUE(areas.count({r.Rang.cn, r.Rang.en})) << keyOf(r) << " " << r.Rang.cn << " / " << r.Rang.en;
    for (const ValueColumn& v : kValues) {
      const TextPair& l = r.*v.label;
      if (l.cn.empty()) continue;  // a zero value (and the three English labels beside one)
      EXPECT_TRUE(allowed(l.cn, l.en, v.letter)) << keyOf(r) << " " << v.letter << " " << l.cn << " / " << l.en;
    }
  }
}

// ---- the rows of heroes 36 (skills 3 and 4) to 47 ---------------------------------

const char* letterOf(const std::string& column) {
  // A column outside the five, or the "?" of valueColumnOf, gives "?", so an unexpected item is
  // visible in the layout.
  for (const ValueColumn& v : kValues)
    if (column == v.column) return v.letter;
  return "?";
}

// A level text as its layout: per segment its placeholders and "+" and the
// spliced value's letter ("text" for plain text), segments joined by " · ".
std::string layoutOf(const SegmentTemplate& d) {
  // For row 38.1 the first segment gives "{A*2.5+V} +S", the second "+V2" and the last "text".
  // Joined and without blanks that is "{A*2.5+V}+S·+V2·text".
  std::string out;
  for (const auto& seg : d.segments) {
    std::string part;
    for (const std::string& p : placeholdersIn(textOf(seg))) part += (part.empty() ? "{" : " {") + p + "}";
    if (std::string c = valueColumnOf(seg); !c.empty()) part += std::string(part.empty() ? "+" : " +") + letterOf(c);
    out += (out.empty() ? "" : " · ") + (part.empty() ? std::string("text") : part);
  }
  // Also removes blanks inside placeholders, so callers must strip their expected string in the
  // same way before comparing.
  out.erase(std::remove(out.begin(), out.end(), ' '), out.end());
  return out;
}

// Pins kind, attributes, area, labels and layout for each skill from 36.3 on. The row 36.3 also
// belongs to the counts of the first share, so a change to it can fail both tests.
TEST(SkillTable, TheLastHeroShareKeepsItsRowTable) {
  struct Expected {
    const char* key;
    int kind, attr1, attr2;
    const char* area;
    const char* values;  // letter:English label of each value that is not 0
    const char* layout;  // of the Chinese text
  };
  // Only values that are not 0 are listed, so the extra English labels of 41.3 and 42.3 do not
  // appear here.
  const Expected rows[] = {
      {"36.3", 0, 0, 0, "Enemies Around", "V:Total Physical Damage", "{A*2.8+V}"},
      {"36.4", 1, 0, 0, "All Allies", "V:Attack", "+V · text"},
      {"37.1", 0, 0, 0, "Oneself", "V:Attack Power", "+V · text"},
      {"37.2", 1, 0, 0, "Single Target", "V:Physical Damage", "{A*1.3+V} {(A + V)*0.3}"},
      {"37.3", 0, 0, 0, "Oneself", "S:Duration", "+S · text"},
      {"37.4", 2, 51, 57, "Oneself", "V:Physical Crit.; V2:Vampire Lvl", "+V · +V2 · text"},
      {"38.1", 0, 0, 0, "Single Target", "V:Physical Damage; V2:Attack Power; S:Duration", "{A*2.5+V} +S · +V2 · text"},
      {"38.2", 1, 0, 0, "Front", "V:Physical Damage", "{A*1.8+V}"},
      {"38.3", 0, 0, 0, "Linear", "V:Physical Damage", "{A*2.2+V} {A*0.1+V}"},
      {"38.4", 3, 11, 0, "All Allies", "V:Max HP", "+V · text"},
      {"40.1", 0, 0, 0, "Linear", "V:Magic Damage", "{A*1.5+V}"},
      {"40.2", 2, 13, 56, "Oneself", "V:Magic Power; V2:Decrease Magic Defense", "+V · +V2 · text"},
      {"40.3", 0, 0, 0, "Medium Range", "V:Magic Damage", "{A*0.6+V}"},
      {"40.4", 1, 0, 0, "Enemies Around", "V:Magic Damage", "{2*A+V}"},
      {"41.1", 0, 0, 0, "All Enemies", "V:Magic Damage", "{0.25*A + V}"},
      {"41.2", 1, 0, 0, "Medium Range", "S:Duration", "+S · text"},
      {"41.3", 0, 0, 0, "Square Area", "V:Magic Damage", "{A*1.8 + V}"},
      {"41.4", 3, 13, 0, "All Allies", "V:Magic Power", "+V · text"},
      {"42.1", 0, 0, 0, "Single Target", "V:Magic Damage; R:Vampire  Pct.", "{5*A+V} +R · text"},
      {"42.2", 2, 11, 61, "Oneself", "V:Max HP; V2:In-battle HP Restore", "+V · +V2 · text"},
      {"42.3", 0, 0, 0, "Enemies Around", "V:Magic Damage; V2:HP Restore", "{3*A+V} {4*A+V2}"},
      {"42.4", 2, 11, 70, "Oneself", "V:Max HP; V2:Reduce Damage Taken", "+V · +V2 · text"},
      {"43.1", 0, 0, 0, "Around Target", "V:Physical Damage; V2:Defense Reduction", "{1.5*A + V} +V2 · text"},
      {"43.2", 1, 0, 0, "Oneself", "L:Summoned Creature Level", "+L · text"},
      {"43.3", 0, 0, 0, "Single Target", "V:Physical Damage; V2:Energy Drain", "{3.5*A + V} +V2 · text"},
      {"43.4", 3, 68, 0, "All Allies", "V:Crit Damage", "+V · text"},
      {"44.1", 0, 0, 0, "Linear", "V:Physical Damage", "{1.2*A+V}"},
      {"44.2", 1, 0, 0, "All Allies", "V:Attack Power", "+V · text"},
      {"44.3", 0, 0, 0, "All Enemies", "V:Physical Damage", "{0.5*A+V}"},
      {"44.4", 2, 12, 0, "Oneself", "V:Physical Crit; V2:Crit Damage", "+V · +V2 · text"},
      {"45.1", 0, 0, 0, "Linear", "V:Physical Damage", "{3*A+V} {0.4*(A+V)}"},
      {"45.2", 1, 0, 0, "All Enemies", "V:Decrease Physical Defense", "+V · text"},
      {"45.3", 0, 0, 0, "Linear", "V:Physical Damage", "{1*A+V}"},
      {"45.4", 3, 55, 0, "All Allies", "V:Armor Pierce", "+V · text"},
      {"47.1", 0, 0, 0, "Linear", "V:Holy Damage", "{0.3*A + V}"},
      {"47.2", 1, 0, 0, "All Enemies", "S:Duration", "+S · text"},
      {"47.3", 0, 0, 0, "All Allies", "V:Physical Crit; V2:Magic Power Crit", "+V · +V2 · text"},
      {"47.4", 3, 0, 0, "All Allies", "V:HP Restore", "+V · text"},

  };
  for (const Expected& e : rows) {
    const auto dot = std::string_view(e.key).find('.');
    // The key is split at its dot: "36.3" gives unit 36 and slot 3. The slot is read as one
    // character, so it must be a single digit.
    const SkillRow* r = skillprop().getProp(std::stoi(std::string(e.key).substr(0, dot)), e.key[dot + 1] - '0');
    ASSERT_NE(r, nullptr) << e.key;
    EXPECT_EQ(r->IsPassive, e.kind) << e.key;
    EXPECT_EQ(r->AttrID1, e.attr1) << e.key;
    EXPECT_EQ(r->AttrID2, e.attr2) << e.key;
    EXPECT_EQ(r->Rang.en, e.area) << e.key;
    std::string values;
    // Builds the text in the order of kValues, with "; " between entries.
    for (const ValueColumn& v : kValues)
      if (nonZero(r->*v.value)) values += (values.empty() ? "" : "; ") + std::string(v.letter) + ":" + (r->*v.label).en;
    EXPECT_EQ(values, e.values) << e.key;
    std::string layout = e.layout;
    layout.erase(std::remove(layout.begin(), layout.end(), ' '), layout.end());
    EXPECT_EQ(layoutOf(r->LvlDsc.cn), layout) << e.key;
    // For English only the number of segments is compared here. That columns and placeholder
    // values agree is left to the placeholder test.
    EXPECT_EQ(r->LvlDsc.en.segments.size(), r->LvlDsc.cn.segments.size()) << e.key;
  }
  // No level text of these heroes or of a summon begins with a placeholder.
  for (const SkillRow& r : skillprop().rows()) {
    // Takes in the summons as well, because the range runs up to 9999. Of hero 36 only slots 3 and
    // 4 are looked at.
    if (!(r.HeroID >= 36 && r.HeroID <= 9999) || (r.HeroID == 36 && r.SkillIdx < 3)) continue;
    for (const SegmentTemplate* d : {&r.LvlDsc.cn, &r.LvlDsc.en}) {
      for (const auto& seg : d->segments) {
        // Applies to every segment, not just the first. An empty text passes, as the search finds
        // nothing in it.
        EXPECT_NE(textOf(seg).rfind('{', 0), 0u) << keyOf(r);
      }
    }
  }
  // The values these rows state in full.
  const SkillProp& t = skillprop();
  EXPECT_DOUBLE_EQ(*t.getProp(40, 1)->V_Value.at(1), 340);
  EXPECT_DOUBLE_EQ(*t.getProp(38, 1)->V2_Value.at(1), 275);
  EXPECT_DOUBLE_EQ(*t.getProp(38, 1)->S_Second.at(1), 10.1);
  EXPECT_DOUBLE_EQ(*t.getProp(37, 4)->V2_Value.at(1), 100);
  EXPECT_DOUBLE_EQ(*t.getProp(47, 4)->V_Value.at(1), 350);
  // Both crit values of this skill are meant to grow together, sampled here at level 7.
  EXPECT_DOUBLE_EQ(*t.getProp(47, 3)->V_Value.at(7), *t.getProp(47, 3)->V2_Value.at(7));
  // The summoned creature has the level of the skill, so level 13 gives 13.
  EXPECT_DOUBLE_EQ(*t.getProp(43, 2)->L_Level.at(13), 13);
  EXPECT_DOUBLE_EQ(*t.getProp(37, 3)->S_Second.at(1), 5.1);
}

// ---- the rows of summons and transformation forms ---------------------------------

TEST(SkillTable, SummonRowsKeepTheirRowTable) {
  // Compared with the hero table, this one adds the power, the Chinese area and the main value at
  // two levels, which fixes both start and step of a straight line.
  struct Expected {
    const char* key;
    int kind, power;
    const char* areaCn;
    const char* areaEn;
    const char* values;  // letter:English label (possibly empty) of each value that is not 0
    double v1, v2;       // V_Value at levels 1 and 2 (or R_Rate where V is 0)
    const char* layout;  // of the Chinese text; "none" for the empty form
  };
  const Expected rows[] = {
      {"1002.0", 0, 0, "", "", "", 0, 0, "none"},
      {"1003.0", 1, 50, "我方全体", "All Allies", "V:", 840, 880, "{(0.2*A + V)}"},
      {"1003.1", 1, 50, "我方全体", "All Allies", "V:HP Restore", 840, 880, "{(0.2*A + V)}"},
      {"1004.1", 3, 0, "我方全体", "All Allies", "R:Combo Rate", 16.1, 16.2, "+R · text"},
      {"1006.0", 0, 50, "", "", "", 0, 0, "none"},
      {"1006.1", 0, 50, "中范围", "Medium Range", "V:Magic Power", 5.31, 5.84, "+V · text"},
      {"1006.2", 2, 0, "中范围", "Medium Range", "V:", 36, 42, "{0.35*A + V}"},
      {"1007.0", 0, 50, "", "", "", 0, 0, "none"},
      {"1007.2", 1, 0, "线型", "Linear", "V:Magic Damage", 620, 700, "+V · text"},
      {"1007.3", 0, 50, "中范围", "Medium Range", "V:", 910, 970, "+V · text"},
      {"1010.0", 0, 0, "", "", "", 0, 0, "none"},
      {"1010.2", 1, 50, "中范围", "Medium Range", "V:Holy Damage; V2:Energy Drain", 130, 160, "{1.5*A+V} +V2 · text"},
      {"1010.3", 0, 0, "线型", "Linear", "V:Holy Damage", 540, 600, "{1.4*A + V}"},
      {"1013.0", 1, 50, "", "", "", 0, 0, "none"},
      {"1013.1", 1, 50, "线型", "Linear", "V:Magic Damage", 165, 180, "{2.5*A+V}"},
      {"1015.1", 4, 50, "敌方全体", "All Enemies", "R:Speed Reduction", 50.1, 50.2, "+R · text"},
  };
  int summonRows = 0;
  for (const SkillRow& r : skillprop().rows()) summonRows += r.HeroID >= 1000 && r.HeroID <= 9999;
  // The table above has 16 entries, so this count means that every summon row is covered. A new
  // summon row needs an entry there and a new number here.
  EXPECT_EQ(summonRows, 16);
  for (const Expected& e : rows) {
    const auto dot = std::string_view(e.key).find('.');
    const SkillRow* r = skillprop().getProp(std::stoi(std::string(e.key).substr(0, dot)), e.key[dot + 1] - '0');
    ASSERT_NE(r, nullptr) << e.key;
    EXPECT_EQ(r->IsPassive, e.kind) << e.key;
    EXPECT_EQ(*r->Power.at(1), e.power) << e.key;
    EXPECT_EQ(r->AttrID1, 0) << e.key;
    EXPECT_EQ(r->AttrID2, 0) << e.key;
    EXPECT_EQ(r->Rang.cn, e.areaCn) << e.key;
    EXPECT_EQ(r->Rang.en, e.areaEn) << e.key;
    // Summon rows never use the L and S columns, neither as labels nor as values.
    EXPECT_TRUE(r->L_Name.cn.empty() && r->L_Name.en.empty() && r->S_Name.cn.empty() && r->S_Name.en.empty()) << e.key;
    EXPECT_FALSE(nonZero(r->L_Level) || nonZero(r->S_Second)) << e.key;
    std::string values;
    for (const ValueColumn& v : kValues) {
      // A summon may have a value without an English label, which the table writes as "V:" with
      // nothing after it.
      if (nonZero(r->*v.value)) values += (values.empty() ? "" : "; ") + std::string(v.letter) + ":" + (r->*v.label).en;
    }
    EXPECT_EQ(values, e.values) << e.key;
    // A row with neither value falls to its R_Rate, which is a constant 0 and matches the two
    // zeros in the table. For 1004.1 the rate itself is read: 16.1, then 16.2.
    const LevelFormula& main = nonZero(r->V_Value) ? r->V_Value : r->R_Rate;
    // The values are decimals such as 5.31 that come out of a formula, so a tiny difference is
    // allowed.
    EXPECT_NEAR(*main.at(1), e.v1, 1e-9) << e.key;
    EXPECT_NEAR(*main.at(2), e.v2, 1e-9) << e.key;
    std::string layout = e.layout;
    layout.erase(std::remove(layout.begin(), layout.end(), ' '), layout.end());
    const bool none = layout == "none";
    const auto& cn = r->LvlDsc.cn.segments;
    // Handled apart because layoutOf writes "text" for any segment without placeholder or value,
    // even an empty one, and could not tell the two cases apart.
    if (none) {
      EXPECT_TRUE(cn.size() == 1 && textOf(cn[0]).empty()) << e.key;
    } else {
      EXPECT_EQ(layoutOf(r->LvlDsc.cn), layout) << e.key;
      // Stricter than the placeholder test: apart from blanks, both languages must write their
      // placeholders the same way, not just reach equal results.
      EXPECT_EQ(layoutOf(r->LvlDsc.en), layoutOf(r->LvlDsc.cn)) << e.key;
    }
  }
}

// ---- the rows whose oddities are kept ------------------------------------------

TEST(SkillTable, KeepsTheRowsReadersRelyOnAsTheyAre) {
  const SkillProp& t = skillprop();
  EXPECT_EQ(*t.getProp(44, 0)->Power.at(1), 50);
  const SkillRow& r444 = *t.getProp(44, 4);
  EXPECT_EQ(r444.AttrID1, 12);
  // A second value without a second attribute. Row 16.4 below is the reverse, so neither column
  // can be used to infer the other.
  EXPECT_EQ(r444.AttrID2, 0);
  EXPECT_TRUE(nonZero(r444.V2_Value));
  const SkillRow& r164 = *t.getProp(16, 4);
  EXPECT_EQ(r164.AttrID2, 13);
  EXPECT_FALSE(nonZero(r164.V2_Value));
  const SkillRow& r10061 = *t.getProp(1006, 1);
  // The two languages name different things here, so code must not derive one label from the
  // other.
  EXPECT_EQ(r10061.V_Name.cn, "减少伤害");
  EXPECT_EQ(r10061.V_Name.en, "Magic Power");
  const SkillRow& r100232 = *t.getProp(10023, 2);
  // This is why the text test leaves 10023.2 out of its English checks.
  EXPECT_TRUE(hasCjk(r100232.Rang.en));
  const SkillRow& r105001 = *t.getProp(10500, 1);
  // The rate has a value and a Chinese label but no English one. The rule that labels follow
  // values holds for hero rows only.
  EXPECT_FALSE(r105001.R_Name.cn.empty());
  EXPECT_TRUE(r105001.R_Name.en.empty());
  EXPECT_TRUE(nonZero(r105001.R_Rate));
  // Duplicate listings of one skill make one row.
  const SkillRow& r363 = *t.getProp(36, 3);
  // 540 at level 1 and 40 more per level, so 580 at level 2.
  EXPECT_DOUBLE_EQ(*r363.V_Value.at(1), 540);
  EXPECT_DOUBLE_EQ(*r363.V_Value.at(2) - *r363.V_Value.at(1), 40);
}

// ---- damage types --------------------------------------------------------------

// Each hero's damage type as its skills are written: 1 physical, 2 magic,
// 3 holy (the mean of both attacks). The hero table gives a holy hero
// either attack kind: hero 2 the spell one, 23 and 47 the physical.
const std::map<int, int> kSkillDamageType = {
    {1, 1},  {2, 3},  {3, 1},  {4, 1},  {5, 2},  {6, 2},  {7, 1},  {8, 2},  {9, 2},  {10, 1}, {11, 2}, {12, 1},
    {13, 1}, {14, 2}, {15, 2}, {16, 1}, {17, 2}, {18, 1}, {19, 1}, {20, 2}, {21, 1}, {22, 2}, {23, 3}, {24, 1},
    {25, 2}, {26, 2}, {27, 2}, {28, 2}, {29, 1}, {30, 2}, {31, 2}, {32, 2}, {33, 2}, {34, 1}, {35, 1}, {36, 1},
    {37, 1}, {38, 1}, {40, 2}, {41, 2}, {42, 2}, {43, 1}, {44, 1}, {45, 1}, {47, 3}};

// Ties three sources together: the list above, the hero table and the mechanics of the normal
// attack. A hero's damage type has to be changed in all of them.
TEST(SkillTable, HeroDamageTypesAgreeWithTheHeroTable) {
  for (auto [hero, type] : kSkillDamageType) {
    const HeroRow* h = heroprop().getProp(hero);
    ASSERT_NE(h, nullptr) << hero;
    // Types 1 and 2 must match directly. Type 3 does not occur as the hero table's kind, so hero 2
    // is expected as 2, and heroes 23 and 47 as 1.
    EXPECT_EQ(h->MPType, type != 3 ? type : hero == 2 ? 2 : 1) << "hero " << hero;
    // The normal attack's mechanics row deals the same type.
    const SkillDataRow* normal = skilldataprop().getProp(hero, 0);
    ASSERT_NE(normal, nullptr) << hero;
    // Unlike the hero table, the mechanics row states type 3 itself, so no translation is needed.
    EXPECT_EQ(normal->PMType, type) << "hero " << hero;
  }
  std::set<int> heroes;
  for (const SkillRow& r : skillprop().rows())
    if (isHero(r)) heroes.insert(r.HeroID);
  // Equal sizes, together with the membership check below, make the two sets of heroes equal.
  EXPECT_EQ(heroes.size(), kSkillDamageType.size());
  for (int h : heroes) {
    EXPECT_TRUE(kSkillDamageType.count(h)) << h;
  }
}

// The damage labels of a hero's skills speak of its own damage type.
TEST(SkillTable, DamageLabelsFollowTheHerosDamageType) {
  for (const SkillRow& r : skillprop().rows()) {
    if (!isHeroSkill(r)) continue;
    // at() throws for a hero that the list does not have, so a new hero must be entered there
    // first.
    const int type = kSkillDamageType.at(r.HeroID);
    // Only the first value's English label is read, and only two exact wordings count. "Total
    // Physical Damage" is not checked, and a holy hero may use neither of the two.
    const std::string& v = r.V_Name.en;
    if (v == "Physical Damage") {
      EXPECT_EQ(type, 1) << keyOf(r);
    }
    if (v == "Magic Damage") {
      EXPECT_EQ(type, 2) << keyOf(r);
    }
  }
}

}  // namespace
}  // namespace orv::app::props
