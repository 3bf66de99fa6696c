// The skill rows of the monster models (10001 to 10026, 10030 to 10049 and
// the world boss 10500): what all of them share, and each model's row table
// of kinds, power weights, value formulas, labels, areas and level texts,
// with the coefficient bounds of each batch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/props/core/Placeholder.h"
#include "app/props/skillprop.h"

namespace orv::app::props {
namespace {

// The ids start at 10001, so this takes in both batches and the boss 10500, which the first batch
// test below leaves out.
bool monsterRowIsModel(const SkillRow& r) { return r.HeroID >= 10000; }
bool monsterRowFirstBatch(const SkillRow& r) { return r.HeroID >= 10001 && r.HeroID <= 10026; }
// Gives keys such as "10042.2", so that rows can be gathered in sets and a failing comparison
// prints which rows differ.
std::string monsterRowKey(const SkillRow& r) { return std::to_string(r.HeroID) + "." + std::to_string(r.SkillIdx); }

// A value column read as a + b x L; nothing when it is not such a line.
struct MonsterLine {
  double a = 0, b = 0;
  // Compares the doubles exactly. That works because monsterLineOf rounds both coefficients first,
  // so a slope computed as a difference equals the literal written in a table.
  bool operator==(const MonsterLine&) const = default;
};
// Reads a from level 0 and b from the step to level 1, then uses levels 2 and 9 to confirm that
// the formula stays on that line. Callers compare the result with a MonsterLine directly: an empty
// result equals no line, so a formula of another shape fails the check.
std::optional<MonsterLine> monsterLineOf(const LevelFormula& f) {
  // Levels 2 and 9 give no coefficient, but without them any formula at all would pass as a line,
  // since two points fit one.
  auto y0 = f.at(0), y1 = f.at(1), y2 = f.at(2), y9 = f.at(9);
  if (!y0 || !y1 || !y2 || !y9) return std::nullopt;
  // The coefficients have a few decimal places: read them free of the
  // binary rounding of the difference.
  auto exact = [](double x) { return std::round(x * 1e6) / 1e6; };
  // For 2 + 0.1 x L the difference 2.1 - 2 is slightly off 0.1 in binary. Rounding to six decimals
  // brings it back to the same double as the literal 0.1.
  const MonsterLine l{exact(*y0), exact(*y1 - *y0)};
  // The tolerance grows with the size of the values but does not fall below 1e-9, so values near 0
  // are not held to an impossible precision.
  auto near = [](double p, double q) { return std::abs(p - q) <= 1e-9 * std::max(1.0, std::abs(p) + std::abs(q)); };
  if (!near(*y2, l.a + 2 * l.b) || !near(*y9, l.a + 9 * l.b)) return std::nullopt;
  return l;
}
// Being 0 at level 1 is not enough: a formula such as L - 1 is 0 there and rises afterwards. The
// constant test rules that out, so true means the column carries no value at any level.
bool monsterZero(const LevelFormula& f) { return f.isConstant() && f.at(1) == 0.0; }

// Pairs a value column with its label column through member pointers, so one loop can check the
// same rule on all five columns of any row.
struct MonsterValue {
  const char* letter;
  LevelFormula SkillRow::*value;
  TextPair SkillRow::*label;
};
// The order matters: the tests join letters in this order and compare the result with strings such
// as "V V2" or "L:; S:". Moving an entry breaks those expectations.
const MonsterValue kMonsterValues[] = {
    {"V", &SkillRow::V_Value, &SkillRow::V_Name},   {"V2", &SkillRow::V2_Value, &SkillRow::V2_Name},
    {"R", &SkillRow::R_Rate, &SkillRow::R_Name},    {"L", &SkillRow::L_Level, &SkillRow::L_Name},
    {"S", &SkillRow::S_Second, &SkillRow::S_Name},
};

// Looks for a UTF-8 lead byte from E4 to E9, the three-byte range that holds the common Chinese
// characters. Continuation bytes run from 80 to BF and cannot be mistaken for one. Full-width
// punctuation has other lead bytes (E3, EF), so a text of punctuation alone does not count.
bool monsterHasCjk(const std::string& s) {
  // Written as i + 2 < size rather than i < size - 2, because the unsigned subtraction would wrap
  // around for texts shorter than two bytes.
  for (std::size_t i = 0; i + 2 < s.size(); ++i) {
    // Plain char may be signed, in which case bytes from 80 up are negative and would fail the
    // range test without this cast.
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0xE4 && c <= 0xE9) return true;
  }
  return false;
}
// Counts the bytes that are not UTF-8 continuation bytes, one for each character: "单体" takes six
// bytes and gives 2.
std::size_t monsterCodePoints(const std::string& s) {
  return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// One segment holding the empty text: nothing shown.
bool monsterEmptyText(const SegmentTemplate& d) {
  // The shape is tested before the piece is read, since indexing an empty vector is undefined. A
  // template with no segments at all is therefore not an empty text here.
  if (d.segments.size() != 1 || d.segments[0].size() != 1) return false;
  const auto* s = std::get_if<std::string>(&d.segments[0][0]);
  return s && s->empty();
}
// One segment holding a plain sentence, without a spliced value or a placeholder.
bool monsterPlainSentence(const SegmentTemplate& d) {
  if (d.segments.size() != 1 || d.segments[0].size() != 1) return false;
  const auto* s = std::get_if<std::string>(&d.segments[0][0]);
  // A brace on either side marks a placeholder, so a text with even one unmatched brace is
  // refused.
  return s && !s->empty() && s->find('{') == std::string::npos && s->find('}') == std::string::npos;
}

// Fetches a row that the test expects to exist. A missing one is reported through EXPECT, since
// ASSERT needs a function returning void, and the test goes on with a default row.
const SkillRow& monsterRow(int model, int idx) {
  const SkillRow* r = skillprop().getProp(model, idx);
  EXPECT_NE(r, nullptr) << model << "." << idx;
  // Static, so that the returned reference stays valid after the call.
  static const SkillRow kNone;
  return r ? *r : kNone;
}

// Walks the whole table once and checks the rules that hold for both batches. Rows allowed to
// break a rule are gathered by key and compared with the exact set of exceptions, so both a new
// exception and a lost one fail.
TEST(SkillMonsterRows, EveryModelRowSharesTheCommonForm) {
  int rows = 0, first = 0;
  std::set<std::string> halos, valuedAttacks;
  for (const SkillRow& r : skillprop().rows()) {
    if (!monsterRowIsModel(r)) continue;
    ++rows;
    first += monsterRowFirstBatch(r);
    const std::string key = monsterRowKey(r);
    EXPECT_EQ(r.AttrID1, 0) << key;
    EXPECT_EQ(r.AttrID2, 0) << key;
    EXPECT_TRUE(r.Dsc.cn.empty() && r.Dsc.en.empty()) << key;
    EXPECT_TRUE(r.Name.en.empty()) << key;
    // Index 0 is the normal attack and has no name in either language; the other rows need a
    // Chinese name of two to six characters.
    if (r.SkillIdx == 0) {
      EXPECT_TRUE(r.Name.cn.empty()) << key;
      EXPECT_TRUE(r.IsPassive == 0 || r.IsPassive == 1) << key;
    } else {
      EXPECT_TRUE(monsterHasCjk(r.Name.cn)) << key;
      EXPECT_GE(monsterCodePoints(r.Name.cn), 2u) << key;
      EXPECT_LE(monsterCodePoints(r.Name.cn), 6u) << key;
      if (r.SkillIdx == 1) {
        EXPECT_TRUE(r.IsPassive == 0 || r.IsPassive == 1) << key;
      }
    }
    // Kinds 0 and 1 cover the other rows; a kind of 2 or more is an exception that has to be
    // listed below.
    if (r.IsPassive >= 2) halos.insert(key);
    // Fatal, because the next line dereferences the value. With a constant formula, level 1 speaks
    // for all levels.
    ASSERT_TRUE(r.Power.isConstant()) << key;
    const double power = *r.Power.at(1);
    if (r.SkillIdx == 0) {
      EXPECT_TRUE(power == 0 || power == 50) << key;
    } else {
      EXPECT_TRUE(power == 0 || power == 5 || power == 50) << key;
    }
    // Each value is 0, the level itself, or a + b x L rising from a > 0.
    bool anyValue = false;
    for (const MonsterValue& v : kMonsterValues) {
      const LevelFormula& f = r.*v.value;
      if (monsterZero(f)) continue;
      anyValue = true;
      auto line = monsterLineOf(f);
      ASSERT_TRUE(line) << key << " " << v.letter;
      const bool level = line->a == 0 && line->b == 1;
      EXPECT_TRUE(level || (line->a > 0 && line->b > 0)) << key << " " << v.letter;
    }
    if (r.SkillIdx == 0 && anyValue) valuedAttacks.insert(key);
  }
  // The first batch has 26 attacks, 25 rows at index 1 and 2 at index 2, which makes 53. The
  // second has 21 attacks and 26 skill rows, which makes 47.
  EXPECT_EQ(rows, 100);
  EXPECT_EQ(first, 53);
  EXPECT_EQ(halos, (std::set<std::string>{"10042.2"}));
  EXPECT_EQ(valuedAttacks, (std::set<std::string>{"10026.0"}));
  // Every model has a normal attack, and every one but 10026 its own skill.
  for (auto [from, to] : {std::pair{10001, 10026}, std::pair{10030, 10049}})
    for (int m = from; m <= to; ++m) {
      EXPECT_NE(skillprop().getProp(m, 0), nullptr) << m;
      // Compares presence with the expectation in both directions, so a row 1 appearing under
      // 10026 fails just as a missing one elsewhere does.
      EXPECT_EQ(skillprop().getProp(m, 1) != nullptr, m != 10026) << m;
    }
  for (int m : {10027, 10028, 10029, 10050}) {
    EXPECT_EQ(skillprop().keysUnder(m), nullptr) << m;
  }
}

TEST(SkillMonsterRows, TheFirstBatchKeepsItsRowTable) {
  struct Model {
    int model;
    int kind0, power0;
    int kind1, power1;  // -1: no row 1
    const char* values1;  // the value columns of row 1 that carry a formula
    MonsterLine v1;       // its V (or L) line
  };
  const Model models[] = {
      {10001, 0, 50, 0, 50, "V", {100, 60}}, {10002, 0, 50, 0, 50, "V", {123, 15}},
      {10003, 0, 50, 0, 50, "V", {2, 0.02}}, {10004, 0, 50, 0, 50, "V", {170, 20}},
      {10005, 0, 50, 0, 50, "V", {183, 10}}, {10006, 0, 0, 0, 50, "V", {100, 15}},
      {10007, 0, 0, 0, 50, "V", {150, 25}},  {10008, 0, 0, 0, 50, "V", {100, 23}},
      {10009, 1, 0, 1, 50, "V", {100, 18}},  {10010, 0, 0, 0, 50, "V", {72, 25}},
      {10011, 0, 0, 0, 50, "V", {172, 25}},  {10012, 1, 0, 1, 0, "V", {500, 40}},
      {10013, 0, 0, 1, 50, "V", {250, 55}},  {10014, 0, 0, 1, 50, "V", {200, 25}},
      {10015, 0, 0, 0, 50, "V", {100, 20}},  {10016, 0, 0, 0, 0, "V", {80, 10}},
      {10017, 0, 50, 0, 0, "V", {200, 32}},  {10018, 0, 50, 0, 0, "V", {200, 25}},
      {10019, 0, 50, 1, 0, "V", {100, 13}},  {10020, 0, 0, 0, 0, "V", {250, 45}},
      {10021, 0, 50, 1, 0, "L", {0, 1}},     {10022, 0, 50, 0, 0, "V", {125, 25}},
      {10023, 1, 0, 0, 5, "V", {200, 55}},   {10024, 0, 50, 0, 50, "V V2", {10, 12}},
      {10025, 0, 50, 0, 0, "V", {250, 50}},  {10026, 1, 50, -1, 0, "", {}},
  };
  for (const Model& m : models) {
    SCOPED_TRACE(m.model);
    const SkillRow& zero = monsterRow(m.model, 0);
    EXPECT_EQ(zero.IsPassive, m.kind0);
    EXPECT_EQ(*zero.Power.at(1), m.power0);
    if (m.kind1 < 0) {
      EXPECT_EQ(skillprop().getProp(m.model, 1), nullptr);
      // Without row 1 there is nothing more to compare, and the remaining fields of this entry are
      // mere fillers.
      continue;
    }
    const SkillRow& one = monsterRow(m.model, 1);
    EXPECT_EQ(one.IsPassive, m.kind1);
    EXPECT_EQ(*one.Power.at(1), m.power1);
    std::string values;
    for (const MonsterValue& v : kMonsterValues)
      if (!monsterZero(one.*v.value)) values += (values.empty() ? "" : " ") + std::string(v.letter);
    // Comparing the joined letters also proves that the other columns are 0: 10024 must give
    // exactly "V V2", the rest a single letter.
    EXPECT_EQ(values, m.values1);
    // 10021.1 carries its line in L while its V is 0; for the other models the line is read from
    // V.
    EXPECT_EQ(monsterLineOf(m.model == 10021 ? one.L_Level : one.V_Value), m.v1);
  }
  // The third rows, and the models with no row past index 1.
  const SkillRow& r212 = monsterRow(10021, 2);
  EXPECT_EQ(r212.IsPassive, 1);
  EXPECT_EQ(*r212.Power.at(1), 0);
  for (const MonsterValue& v : kMonsterValues) EXPECT_TRUE(monsterZero(r212.*v.value)) << v.letter;
  const SkillRow& r232 = monsterRow(10023, 2);
  EXPECT_EQ(r232.IsPassive, 1);
  EXPECT_EQ(*r232.Power.at(1), 5);
  EXPECT_EQ(monsterLineOf(r232.V_Value), (MonsterLine{200, 55}));
  EXPECT_EQ(monsterLineOf(monsterRow(10024, 1).V2_Value), (MonsterLine{10, 35}));
  for (int m = 10001; m <= 10026; ++m) {
    if (m != 10021 && m != 10023) {
      EXPECT_EQ(skillprop().getProp(m, 2), nullptr) << m;
    }
    EXPECT_EQ(skillprop().getProp(m, 3), nullptr) << m;
  }

  // Areas, labels and level texts: only where the batch has them.
  std::set<std::string> areas, texts, rates, levels, seconds, seconds2;
  // Gathers the keys of rows that fill an optional column. The sets are then compared whole, so a
  // column filled in an unexpected row shows up by key.
  for (const SkillRow& r : skillprop().rows()) {
    if (!monsterRowFirstBatch(r)) continue;
    const std::string key = monsterRowKey(r);
    if (!r.Rang.cn.empty() || !r.Rang.en.empty()) areas.insert(key);
    for (const MonsterValue& v : kMonsterValues) {
      EXPECT_TRUE((r.*v.label).cn.empty() && (r.*v.label).en.empty()) << key << " " << v.letter;
    }
    if (!monsterEmptyText(r.LvlDsc.cn) || !monsterEmptyText(r.LvlDsc.en)) texts.insert(key);
    // This set covers two columns, R and S: a value in either one puts the row in.
    if (!monsterZero(r.R_Rate) || !monsterZero(r.S_Second)) rates.insert(key);
    if (!monsterZero(r.L_Level)) levels.insert(key);
    if (!monsterZero(r.V2_Value)) seconds2.insert(key);
  }
  EXPECT_EQ(areas, (std::set<std::string>{"10001.0", "10001.1", "10023.1", "10023.2"}));
  EXPECT_EQ(texts, (std::set<std::string>{"10001.1", "10023.2"}));
  EXPECT_EQ(rates, (std::set<std::string>{"10026.0"}));
  EXPECT_EQ(levels, (std::set<std::string>{"10021.1", "10026.0"}));
  EXPECT_EQ(seconds2, (std::set<std::string>{"10024.1", "10026.0"}));
  const SkillRow& r10010 = monsterRow(10001, 0);
  EXPECT_EQ(r10010.Rang.cn, "正前方");
  EXPECT_EQ(r10010.Rang.en, "Front");
  const SkillRow& r10011 = monsterRow(10001, 1);
  EXPECT_EQ(r10011.Rang.cn, "自己");
  EXPECT_EQ(r10011.Rang.en, "Oneself");
  EXPECT_EQ(monsterRow(10023, 1).Rang.cn, "单体");
  EXPECT_TRUE(monsterRow(10023, 1).Rang.en.empty());
  EXPECT_EQ(r232.Rang.cn, "单体");
  EXPECT_EQ(r232.Rang.en, "正前方");

  // 10001.1's text in both languages: one segment holding (A + V)/10, no spliced value.
  for (const SegmentTemplate* d : {&r10011.LvlDsc.cn, &r10011.LvlDsc.en}) {
    ASSERT_EQ(d->segments.size(), 1u);
    ASSERT_EQ(d->segments[0].size(), 1u);
    const auto* text = std::get_if<std::string>(&d->segments[0][0]);
    ASSERT_NE(text, nullptr);
    std::vector<std::string> holes;
    // The split also yields the plain text around the placeholder; that is dropped, and the
    // comparison then demands exactly one placeholder.
    for (const DescriptionPiece& p : splitPlaceholders(*text))
      if (p.kind == DescriptionPiece::Kind::Placeholder) holes.push_back(p.text);
    EXPECT_EQ(holes, std::vector<std::string>{"(A + V)/10"});
  }
  EXPECT_TRUE(monsterHasCjk(std::get<std::string>(r10011.LvlDsc.cn.segments[0][0])));
  EXPECT_FALSE(monsterHasCjk(std::get<std::string>(r10011.LvlDsc.en.segments[0][0])));
  // 10023.2: nothing in Chinese; in English five Chinese segments splicing V, S, R and L.
  EXPECT_TRUE(monsterEmptyText(r232.LvlDsc.cn));
  ASSERT_EQ(r232.LvlDsc.en.segments.size(), 5u);
  const char* spliced[] = {"V_Value", "S_Second", "R_Rate", "L_Level"};
  for (std::size_t i = 0; i < 5; ++i) {
    const auto& seg = r232.LvlDsc.en.segments[i];
    ASSERT_FALSE(seg.empty());
    const auto* text = std::get_if<std::string>(&seg[0]);
    ASSERT_NE(text, nullptr) << i;
    // The first four segments are a text followed by a reference to a value column, in the order
    // of the list above; the fifth is text alone.
    if (i < 4) {
      EXPECT_TRUE(monsterHasCjk(*text)) << i;
      ASSERT_EQ(seg.size(), 2u) << i;
      const auto* ref = std::get_if<FormulaRef>(&seg[1]);
      ASSERT_NE(ref, nullptr) << i;
      EXPECT_EQ(ref->column, spliced[i]);
    } else {
      EXPECT_EQ(seg.size(), 1u);
    }
  }

  // The V lines of the 24 rows that have that shape (10003.1 is a multiple).
  std::vector<MonsterLine> lines;
  for (const SkillRow& r : skillprop().rows())
    if (monsterRowFirstBatch(r) && r.SkillIdx >= 1 && !monsterZero(r.V_Value) && monsterRowKey(r) != "10003.1")
      lines.push_back(*monsterLineOf(r.V_Value));
  ASSERT_EQ(lines.size(), 24u);
  // Maps from coefficient to number of rows. They are sorted by key, so the first and last entries
  // are the smallest and largest coefficient.
  std::map<double, int> as, bs;
  for (const MonsterLine& l : lines) {
    ++as[l.a];
    ++bs[l.b];
  }
  EXPECT_EQ(as.begin()->first, 10);
  EXPECT_EQ(as.rbegin()->first, 500);
  EXPECT_EQ(bs.begin()->first, 10);
  EXPECT_EQ(bs.rbegin()->first, 60);
  // Returns the entry with the highest count; on a tie max_element keeps the first, which is the
  // smaller coefficient. The map is taken by reference because the iterator points into it.
  auto modeOf = [](const std::map<double, int>& m) {
    return std::max_element(m.begin(), m.end(), [](auto& x, auto& y) { return x.second < y.second; });
  };
  EXPECT_EQ(modeOf(as)->first, 100);
  EXPECT_EQ(modeOf(as)->second, 6);
  EXPECT_EQ(modeOf(bs)->first, 25);
  EXPECT_EQ(modeOf(bs)->second, 6);

  // The fullest normal attack: every value a line of its own.
  const SkillRow& r260 = monsterRow(10026, 0);
  EXPECT_EQ(monsterLineOf(r260.V_Value), (MonsterLine{100, 10}));
  EXPECT_EQ(monsterLineOf(r260.V2_Value), (MonsterLine{100, 10}));
  for (const LevelFormula* f : {&r260.R_Rate, &r260.L_Level, &r260.S_Second})
    EXPECT_EQ(monsterLineOf(*f), (MonsterLine{2, 0.1}));
}

// Pins models 10030 to 10049 and the boss 10500: first the attacks, then each skill row, the
// Chinese labels, and last the bounds and frequencies of the coefficients per column.
TEST(SkillMonsterRows, TheSecondBatchKeepsItsRowTable) {
  // Index 0: a normal attack that acts, nothing else; Power by model.
  const std::set<int> attackPower50 = {10030, 10031, 10032, 10033, 10038, 10039, 10040, 10043, 10044, 10046, 10047};
  std::vector<int> models;
  for (int m = 10030; m <= 10049; ++m) models.push_back(m);
  models.push_back(10500);
  for (int m : models) {
    const SkillRow& zero = monsterRow(m, 0);
    EXPECT_EQ(zero.IsPassive, 0) << m;
    // Models absent from the set, the boss among them, must have a power of 0.
    EXPECT_EQ(*zero.Power.at(1), attackPower50.count(m) ? 50 : 0) << m;
    EXPECT_TRUE(zero.Rang.cn.empty() && zero.Rang.en.empty()) << m;
    EXPECT_TRUE(monsterEmptyText(zero.LvlDsc.cn) && monsterEmptyText(zero.LvlDsc.en)) << m;
  }

  struct Expected {
    int model, idx, kind;
    // For example "V:Attack; V2:Defense". A value without an English label leaves the part after
    // the colon empty, as in "L:; S:" for 10048.1.
    const char* values;  // letter:English label of each value with a formula
    int power;
  };
  const Expected rows[] = {
      {10030, 1, 0, "S:Duration", 50},
      {10031, 1, 0, "S:Duration", 50},
      {10032, 1, 0, "V:Physical Damage", 0},
      {10033, 1, 0, "V:", 50},
      {10034, 1, 0, "R:HP Restore Pct.", 50},
      {10035, 1, 1, "L:Summoned Creature Level", 50},
      {10036, 1, 0, "V:", 50},
      {10037, 1, 0, "V:Physical Damage", 50},
      {10038, 1, 0, "V:Physical Damage; V2:Physical Defense Reduction", 0},
      {10039, 1, 0, "V:Physical Damage", 50},
      {10040, 1, 0, "V:Magic Defense; V2:Physical Defense Reduction", 50},
      {10041, 1, 0, "V:Magic Damage", 50},
      {10042, 1, 0, "V:Attack; V2:Defense", 50},
      {10042, 2, 4, "V2:Defense Reduction", 0},
      {10043, 1, 0, "V:Attack Power; V2:Max HP", 0},
      {10044, 1, 0, "S:", 0},
      {10044, 2, 1, "R:Movement Speed", 50},
      {10045, 1, 0, "V:", 50},
      {10046, 1, 1, "V:", 50},
      {10047, 1, 0, "V:Magic Damage", 5},
      {10048, 1, 1, "L:; S:", 5},
      {10049, 1, 0, "V:Physical Damage", 5},
      {10500, 1, 0, "V:Attack Power; V2:Attack Power; R:", 5},
      {10500, 2, 1, "V:Attack Power; V2:Attack Power", 5},
      {10500, 3, 1, "V:Attack Power; V2:Attack Power", 5},
      {10500, 4, 1, "V2:Attack Power; L:Summoned Creature Level", 5},
  };
  int skillRows = 0;
  for (const SkillRow& r : skillprop().rows())
    skillRows += r.HeroID >= 10030 && r.SkillIdx >= 1;
  // The loop below visits just the listed rows, so this count is what catches a skill row added to
  // the data but not to the table.
  EXPECT_EQ(skillRows, static_cast<int>(std::size(rows)));
  for (const Expected& e : rows) {
    SCOPED_TRACE(std::to_string(e.model) + "." + std::to_string(e.idx));
    const SkillRow& r = monsterRow(e.model, e.idx);
    EXPECT_EQ(r.IsPassive, e.kind);
    EXPECT_EQ(*r.Power.at(1), e.power);
    std::string values;
    for (const MonsterValue& v : kMonsterValues) {
      const bool has = !monsterZero(r.*v.value);
      if (has) values += (values.empty() ? "" : "; ") + std::string(v.letter) + ":" + (r.*v.label).en;
      if (!has) {
        EXPECT_TRUE((r.*v.label).en.empty()) << v.letter;
      }
      // A column at 0 has no label; one without an English label has no
      // Chinese one either, but for 10500.1's armour loss.
      if (!has || (r.*v.label).en.empty()) {
        // 10500.1 has a value in R with a Chinese label and no English one. In the other cases
        // that reach this point the Chinese label must be empty too.
        const bool chineseOnly = e.model == 10500 && e.idx == 1 && std::string(v.letter) == "R";
        EXPECT_EQ((r.*v.label).cn.empty(), !chineseOnly) << v.letter;
      }
    }
    EXPECT_EQ(values, e.values);
    if (e.model == 10500) {
      EXPECT_TRUE(monsterPlainSentence(r.LvlDsc.cn));
      EXPECT_TRUE(monsterPlainSentence(r.LvlDsc.en));
      EXPECT_TRUE(monsterHasCjk(std::get<std::string>(r.LvlDsc.cn.segments[0][0])));
      EXPECT_FALSE(monsterHasCjk(std::get<std::string>(r.LvlDsc.en.segments[0][0])));
    } else {
      EXPECT_TRUE(r.Rang.cn.empty() && r.Rang.en.empty());
      EXPECT_TRUE(monsterEmptyText(r.LvlDsc.cn) && monsterEmptyText(r.LvlDsc.en));
    }
  }

  // The Chinese labels and the boss's areas.
  struct Label {
    int model, idx;
    // Names the label column to read, so one list can cover labels from different columns of the
    // same row.
    TextPair SkillRow::*column;
    const char* cn;
  };
  const Label labels[] = {
      {10030, 1, &SkillRow::S_Name, "持续时间"},       {10031, 1, &SkillRow::S_Name, "持续时间"},
      {10032, 1, &SkillRow::V_Name, "物理伤害"},       {10037, 1, &SkillRow::V_Name, "物理伤害"},
      {10038, 1, &SkillRow::V_Name, "物理伤害"},       {10039, 1, &SkillRow::V_Name, "物理伤害"},
      {10049, 1, &SkillRow::V_Name, "物理伤害"},       {10034, 1, &SkillRow::R_Name, "回复生命百分比"},
      {10035, 1, &SkillRow::L_Name, "召唤物等级"},     {10500, 4, &SkillRow::L_Name, "召唤物等级"},
      {10038, 1, &SkillRow::V2_Name, "降低物理护甲"},  {10040, 1, &SkillRow::V2_Name, "减物理护甲"},
      {10040, 1, &SkillRow::V_Name, "法术抗性"},       {10041, 1, &SkillRow::V_Name, "法术伤害"},
      {10047, 1, &SkillRow::V_Name, "法术伤害"},       {10042, 1, &SkillRow::V_Name, "双攻"},
      {10042, 1, &SkillRow::V2_Name, "双防"},          {10042, 2, &SkillRow::V2_Name, "降低双防"},
      {10043, 1, &SkillRow::V_Name, "物理攻击"},       {10500, 1, &SkillRow::V_Name, "物理攻击"},
      {10500, 2, &SkillRow::V_Name, "物理攻击"},       {10500, 3, &SkillRow::V_Name, "物理攻击"},
      {10043, 1, &SkillRow::V2_Name, "最大生命"},      {10044, 2, &SkillRow::R_Name, "移动速度"},
      {10500, 1, &SkillRow::V2_Name, "物理攻击"},      {10500, 2, &SkillRow::V2_Name, "物理攻击"},
      {10500, 3, &SkillRow::V2_Name, "物理攻击"},      {10500, 4, &SkillRow::V2_Name, "物理攻击"},
      {10500, 1, &SkillRow::R_Name, "减少护甲"},
  };
  for (const Label& l : labels) {
    EXPECT_EQ((monsterRow(l.model, l.idx).*l.column).cn, l.cn) << l.model << "." << l.idx;
  }
  EXPECT_TRUE(monsterRow(10500, 1).R_Name.en.empty());
  const std::pair<const char*, const char*> bossAreas[] = {
      {"敌方全体", "All Enemies"}, {"中范围", "Medium Range"}, {"单体", "Single Target"}, {"自己", "Oneself"}};
  // The boss's skills are numbered from 1 and the array from 0, hence i - 1 here and for the gains
  // further down.
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(monsterRow(10500, i).Rang.cn, bossAreas[i - 1].first) << i;
    EXPECT_EQ(monsterRow(10500, i).Rang.en, bossAreas[i - 1].second) << i;
  }

  // The coefficient bounds, column by column.
  struct Bounds {
    const char* letter;
    LevelFormula SkillRow::*value;
    // How many rows carry a value in this column. Checked before the bounds, which an empty list
    // would pass without testing anything.
    std::size_t rows;
    double aLow, aHigh, bLow, bHigh;
  };
  const Bounds bounds[] = {
      {"V", &SkillRow::V_Value, 17, 20, 300, 3, 35}, {"V2", &SkillRow::V2_Value, 9, 10, 400, 4, 180},
      {"R", &SkillRow::R_Rate, 3, 45, 500, 0.1, 7},  {"L", &SkillRow::L_Level, 3, 0, 2, 0.1, 1},
      {"S", &SkillRow::S_Second, 4, 2, 8, 0.05, 0.1},
  };
  // Counts by column letter and then by coefficient, filled in the loop and read after it. Doubles
  // can serve as keys because monsterLineOf rounds them, so equal coefficients fall on one entry.
  std::map<std::string, std::map<double, int>> as, bs;
  for (const Bounds& b : bounds) {
    SCOPED_TRACE(b.letter);
    std::vector<MonsterLine> lines;
    for (const SkillRow& r : skillprop().rows())
      if (r.HeroID >= 10030 && !monsterZero(r.*b.value)) lines.push_back(*monsterLineOf(r.*b.value));
    ASSERT_EQ(lines.size(), b.rows);
    for (const MonsterLine& l : lines) {
      EXPECT_GE(l.a, b.aLow);
      EXPECT_LE(l.a, b.aHigh);
      EXPECT_GE(l.b, b.bLow);
      EXPECT_LE(l.b, b.bHigh);
      ++as[b.letter][l.a];
      ++bs[b.letter][l.b];
    }
  }
  // Indexing a map creates a missing entry with 0, so a coefficient that has vanished fails the
  // comparison instead of throwing.
  EXPECT_EQ(as["V"][100], 6);
  EXPECT_EQ(bs["V"][10], 5);
  EXPECT_EQ(as["V2"][10], 2);
  EXPECT_EQ(as["V2"][40], 2);
  EXPECT_EQ(bs["V2"][5], 5);
  EXPECT_EQ(bs["V2"][180], 1);
  EXPECT_EQ(monsterLineOf(monsterRow(10043, 1).V2_Value)->b, 180);
  // Comparing the whole map also rules out any further slope, which the single lookups above do
  // not.
  EXPECT_EQ(bs["R"], (std::map<double, int>{{0.1, 2}, {7, 1}}));
  EXPECT_EQ(as["S"][8], 2);
  EXPECT_EQ(bs["S"], (std::map<double, int>{{0.05, 2}, {0.1, 2}}));
  EXPECT_EQ(monsterLineOf(monsterRow(10035, 1).L_Level), (MonsterLine{0, 1}));
  EXPECT_EQ(monsterLineOf(monsterRow(10500, 4).L_Level), (MonsterLine{0, 1}));
  EXPECT_EQ(monsterLineOf(monsterRow(10048, 1).L_Level), (MonsterLine{2, 0.1}));
  EXPECT_EQ(monsterLineOf(monsterRow(10048, 1).S_Second), (MonsterLine{2, 0.1}));

  // The values the rows state whole.
  EXPECT_EQ(monsterLineOf(monsterRow(10038, 1).V_Value), (MonsterLine{125, 30}));
  EXPECT_EQ(monsterLineOf(monsterRow(10038, 1).V2_Value), (MonsterLine{40, 5}));
  EXPECT_EQ(monsterLineOf(monsterRow(10500, 4).V2_Value), (MonsterLine{50, 5}));
  EXPECT_EQ(monsterLineOf(monsterRow(10042, 2).V2_Value), (MonsterLine{10, 5}));
  EXPECT_EQ(monsterLineOf(monsterRow(10036, 1).V_Value), (MonsterLine{240, 25}));
  EXPECT_EQ(monsterLineOf(monsterRow(10046, 1).V_Value), (MonsterLine{100, 10}));
  EXPECT_DOUBLE_EQ(*monsterRow(10030, 1).S_Second.at(60), 11);
  // The bounds leave one line for this value: 45 + 0.1 x 100 = 55, as a slope of 7 would already
  // give 700.
  EXPECT_DOUBLE_EQ(*monsterRow(10044, 2).R_Rate.at(100), 55);
  const double gains[] = {320, 130, 80, 100};
  // At level 10 the fourth gain follows from the line checked above: 50 + 5 x 10 = 100.
  for (int i = 1; i <= 4; ++i) EXPECT_DOUBLE_EQ(*monsterRow(10500, i).V2_Value.at(10), gains[i - 1]) << i;
  // This is the one row with slope 7: 500 + 7 x 10 = 570, where 500 is also the upper bound for a
  // in this column.
  EXPECT_DOUBLE_EQ(*monsterRow(10500, 1).R_Rate.at(10), 570);
}

}  // namespace
}  // namespace orv::app::props
