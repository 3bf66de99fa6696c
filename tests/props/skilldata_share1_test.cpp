// What the shipped skill mechanics rows of heroes 1 to 25 must hold: their
// keys beside the text table's, the hook shapes and constants that rows
// carry, the records' ids and targets, and the level values the rows' notes
// quote. The counts of their values are checked with the whole table's
// (skilldata_counts_test.cpp).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/props/skilldataprop.h"
#include "app/props/skillprop.h"

namespace orv::app::props {
namespace {

using Pair = std::pair<std::optional<double>, std::optional<double>>;

// Joins hero and slot as "14.1". Tests use the string as a set or map key and as the failure
// label, and split it at the dot to get both numbers back.
std::string keyOf(int hero, int idx) { return std::to_string(hero) + "." + std::to_string(idx); }
std::string keyOf(const SkillDataRow& r) { return keyOf(r.HeroID, r.SkillIdx); }

// The rows of this share: heroes 1 to 24 with all five slots, hero 25 with 0 to 2.
bool inShare(int hero, int idx) { return hero >= 1 && hero <= 25 && idx >= 0 && idx <= (hero == 25 ? 2 : 4); }

// Collects pointers to the table's own elements rather than copies, which is why the loop variable
// has to stay a reference: pointers to a copy would dangle after each pass.
std::vector<const SkillDataRow*> shareRows() {
  std::vector<const SkillDataRow*> out;
  for (const SkillDataRow& r : skilldataprop().rows())
    if (inShare(r.HeroID, r.SkillIdx)) out.push_back(&r);
  return out;
}

// Looks a row up by its key and reports a miss without ending the test. ASSERT cannot be used in a
// function that returns a value, so a missing row is recorded as a failure and the caller goes on.
const SkillDataRow& row(int hero, int idx) {
  const SkillDataRow* r = skilldataprop().getProp(hero, idx);
  EXPECT_NE(r, nullptr) << keyOf(hero, idx);
  // The static empty row gives the reference something that outlives the call, so a missing row
  // ends in failed checks instead of a null dereference.
  static const SkillDataRow none;
  return r ? *r : none;
}

// Takes the first two results of a formula as optionals, so a hook that gives fewer results can be
// told from one that gives zeros.
Pair two(const FormulaResult& f) { return {f.number(0), f.number(1)}; }

// The hurt hook with (A, targetHP, targetMaxHP, targetIdx, V, V2, R, L, S, level).
Pair hurt(const SkillDataRow& r, double A, double hp, double maxHp, double idx, double V, double V2, double R,
          double L = 0, double S = 0, double level = 10) {
  // The order is fixed by position: R, L, S, level at the end. The status hooks further down take
  // S before L, so argument lists cannot be copied from one kind to the other.
  return two(r.customSkillHurtValue.run({A, hp, maxHp, idx, V, V2, R, L, S, level}));
}

// A missing value never matches, not even a wanted 0. The tolerance is absolute and only absorbs
// floating point rounding, as in 0.7 * 200 + 30.
bool near(std::optional<double> got, double want) { return got && std::abs(*got - want) < 1e-9; }

::testing::AssertionResult isPair(const Pair& got, double flat, double k) {
  // Both results must be present and match. A hook that gives a single result fails here whatever
  // its value, so such hooks are checked through their count instead.
  if (near(got.first, flat) && near(got.second, k)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "gave (" << (got.first ? std::to_string(*got.first) : "none") << ", "
                                       << (got.second ? std::to_string(*got.second) : "none") << "), expected ("
                                       << flat << ", " << k << ")";
}

// Maps a column's name to the record member of the given row, so that tables of expectations can
// name columns as text. The result points into r and lives only as long as r does.
const BuffParamRecord* recordNamed(const SkillDataRow& r, const std::string& column) {
  // Holds pointers to members, not to records, so one map built on the first call serves every
  // row.
  static const std::map<std::string, BuffParamRecord SkillDataRow::*> columns = {
      {"BuffParam1", &SkillDataRow::BuffParam1},     {"BuffParam2", &SkillDataRow::BuffParam2},
      {"BuffParam3", &SkillDataRow::BuffParam3},     {"MyBuffParam1", &SkillDataRow::MyBuffParam1},
      {"MyBuffParam2", &SkillDataRow::MyBuffParam2}, {"AppearBuffParam", &SkillDataRow::AppearBuffParam},
      {"KillTargetE", &SkillDataRow::KillTargetE},   {"OEParam1", &SkillDataRow::OEParam1},
      {"OEParam2", &SkillDataRow::OEParam2},         {"OEParam3", &SkillDataRow::OEParam3},
      {"MyOEParam", &SkillDataRow::MyOEParam},       {"midEndMyBuff", &SkillDataRow::midEndMyBuff}};
  // An unknown name gives null. The callers dereference the result at once, so each name they pass
  // must be a key of this map, spelled exactly the same.
  auto it = columns.find(column);
  return it == columns.end() ? nullptr : &(r.*(it->second));
}

// The loops over all records walk this list. A new record column has to be added both here and in
// the map of recordNamed: missing here it goes unchecked, missing there it is a null dereference.
const char* const kRecordColumns[] = {"BuffParam1", "BuffParam2", "BuffParam3", "MyBuffParam1",
                                      "MyBuffParam2", "AppearBuffParam", "KillTargetE", "OEParam1",
                                      "OEParam2", "OEParam3", "MyOEParam", "midEndMyBuff"};

// ---- keys ---------------------------------------------------------------------

TEST(SkillDataShare1, KeysAreHeroes1To24And25To25Point2EachBesideItsTextRow) {
  std::set<std::string> keys;
  for (const SkillDataRow& r : skilldataprop().rows()) {
    // Runs for every row of the table, not just this share: mechanics without a text row are an
    // error for any hero.
    EXPECT_NE(skillprop().getProp(r.HeroID, r.SkillIdx), nullptr) << keyOf(r) << " has no text row";
    // Hero 25's skills 3 and 4 are rows of the next share.
    if (r.HeroID >= 1 && r.HeroID <= 25 && !(r.HeroID == 25 && r.SkillIdx >= 3)) {
      // After the condition above, this can only fail on a slot outside the allowed range, such as
      // a row 7.5, which would otherwise slip into the count.
      EXPECT_TRUE(inShare(r.HeroID, r.SkillIdx)) << keyOf(r) << " belongs to another share";
      keys.insert(keyOf(r));
    }
  }
  // 24 heroes with five slots and hero 25 with three: 24 * 5 + 3 = 123. The set folds duplicates,
  // so this counts distinct keys.
  EXPECT_EQ(keys.size(), 123u);
  for (int h = 1; h <= 25; ++h)
    for (int i = 0; i <= 4; ++i) {
      // The lookup goes through getProp on both tables, so it also shows that the rows found by
      // iteration can be reached by key.
      const bool text = skillprop().getProp(h, i) != nullptr;
      const bool data = skilldataprop().getProp(h, i) != nullptr;
      if (inShare(h, i)) {
        EXPECT_TRUE(text && data) << keyOf(h, i);
      }
    }
  // Slot 5 is one past the last slot, checked at the first and the last hero that have all five.
  EXPECT_EQ(skilldataprop().getProp(1, 5), nullptr);
  EXPECT_EQ(skilldataprop().getProp(24, 5), nullptr);
  for (const SkillDataRow* r : shareRows()) {
    EXPECT_EQ(keyOf(r->HeroID, r->SkillIdx), keyOf(*r));
  }
  // Unit ids at the borders of the ranges are used nowhere (the borders differ between readers).
  for (const SkillDataRow& r : skilldataprop().rows()) {
    // Both ids are checked over the whole table, because a row of any hero could land on a border.
    for (int id : {r.HeroID, r.CallerID}) {
      EXPECT_NE(id, 1000) << keyOf(r);
      EXPECT_NE(id, 10000) << keyOf(r);
    }
    for (const char* c : kRecordColumns) {
      const BuffParamRecord& rec = *recordNamed(r, c);
      // A record with buff 108 carries a unit id in p1, so it must keep off the same borders. p1
      // may also hold a value code instead of a number; the variant test skips those, since
      // std::get would throw on them.
      if (rec.buffID.value_or(0) == 108 && rec.p1 && std::holds_alternative<double>(*rec.p1)) {
        const double form = std::get<double>(*rec.p1);
        EXPECT_TRUE(form != 1000 && form != 10000) << keyOf(r) << " " << c;
      }
    }
  }
}

// ---- hooks --------------------------------------------------------------------

TEST(SkillDataShare1, NormalAttacksAndPlainPairsCarryTheirMultipliers) {
  const std::map<int, double> normal = {{1, 1},    {2, 0.6},  {3, 0.6},  {4, 0.65}, {5, 0.6},  {6, 0.55}, {7, 0.62},
                                        {8, 0.6},  {9, 0.6},  {10, 0.8}, {11, 1},   {12, 1.2}, {13, 0.6}, {14, 0.5},
                                        {15, 0.6}, {16, 0.63}, {17, 0.6}, {18, 0.66}, {19, 0.8}, {20, 0.6}, {21, 0.6},
                                        {22, 0.8}, {23, 0.7}, {24, 1.2}, {25, 1.1}};
  // The hook gets A = 500 and V = 123, yet the wanted pair is (0, k): a normal attack adds no flat
  // part, and the hook returns the bare multiplier, not k times A.
  for (const auto& [hero, k] : normal) {
    const SkillDataRow& r = row(hero, 0);
    EXPECT_EQ(r.getSkillHurtValueType, 5) << hero;
    EXPECT_TRUE(isPair(hurt(r, 500, 1, 1, 1, 123, 45, 6), 0, k)) << hero << ".0";
  }
  const std::map<std::string, double> plain = {
      {"14.1", 0.15}, {"19.1", 0.25}, {"6.1", 0.4},  {"10.1", 0.5}, {"10.3", 0.6}, {"20.1", 0.6}, {"4.1", 0.7},
      {"15.3", 0.9},  {"16.1", 0.9},  {"6.4", 1},    {"15.1", 1},   {"18.2", 1},   {"8.4", 1.1},  {"5.1", 1.2},
      {"21.2", 1.3},  {"9.2", 1.5},   {"11.3", 1.5}, {"22.1", 1.5}, {"4.3", 1.6},  {"11.2", 1.6}, {"3.2", 1.8},
      {"3.3", 1.8},   {"5.3", 1.8},   {"6.3", 1.8},  {"17.3", 1.8}, {"1.2", 2},    {"19.3", 2},   {"21.3", 2},
      {"23.1", 2},    {"22.3", 2.2},  {"12.1", 2.5}, {"16.2", 2.5}, {"24.1", 2.5}, {"12.3", 2.7}, {"25.1", 2.8},
      {"1.3", 3},     {"18.1", 3}};
  // Gathers the damaging hurt hook rows beyond slot 0. Each key of the plain table is struck off
  // below, so whatever remains has a shape of its own and must be listed by name.
  std::set<std::string> typeFive;
  for (const SkillDataRow* r : shareRows())
    if (r->SkillIdx > 0 && r->getSkillHurtValueType == 5 && r->NoHurtFlag == 0) typeFive.insert(keyOf(*r));
  for (const auto& [key, k] : plain) {
    // Splits the key at the dot: "14.1" gives hero 14 and slot 1.
    const int hero = std::stoi(key.substr(0, key.find('.')));
    const int idx = std::stoi(key.substr(key.find('.') + 1));
    // Here the flat part is V itself, 123, next to the row's multiplier. V2 = 45 and R = 6 are
    // passed as well and must not show in the result.
    EXPECT_TRUE(isPair(hurt(row(hero, idx), 500, 1, 1, 1, 123, 45, 6), 123, k)) << key;
    // erase returns 1 only while the key is still in the set, so a plain row that has another hurt
    // type or carries NoHurtFlag is reported here.
    EXPECT_EQ(typeFive.erase(key), 1u) << key << " is not a damaging row of the hurt hook";
  }
  // The five rows of their own shapes are all that is left.
  EXPECT_EQ(typeFive, (std::set<std::string>{"17.1", "2.1", "3.1", "4.4", "10.2"}));
}

// The inputs are mostly level 10 values that the last test of the file confirms: for 2.1, V is
// 1000 + 160 * 10 = 2600 and V2 is 155 + 30 * 10 = 455.
TEST(SkillDataShare1, TheRowsOfTheirOwnShapesGiveTheirPairs) {
  // 2.1: (V2, 2); 4.4: the multiplier alone; 17.1: (V, R / 100).
  EXPECT_TRUE(isPair(hurt(row(2, 1), 900, 1, 1, 2, 2600, 455, 0), 455, 2));
  // 1.83 is the level 1 value, 1.8 + 0.03. V is the multiplier itself here, so it comes back in
  // the second place and the flat part is 0.
  EXPECT_TRUE(isPair(hurt(row(4, 4), 900, 1, 1, 1, 1.83, 0, 0), 0, 1.83));
  // R is a percentage, so 29 becomes the multiplier 0.29, while V = 60 passes through as the flat
  // part.
  EXPECT_TRUE(isPair(hurt(row(17, 1), 900, 1, 1, 1, 60, 0, 29), 60, 0.29));
  // 3.1 at level 10 (V 660, R 27): below 27 percent (2 V, 6), at exactly 27 percent (V, 3).
  EXPECT_TRUE(isPair(hurt(row(3, 1), 900, 26, 100, 1, 660, 0, 27), 1320, 6));
  // The comparison is strict: 27 of 100 health is not below 27 percent, so the doubled pair no
  // longer applies.
  EXPECT_TRUE(isPair(hurt(row(3, 1), 900, 27, 100, 1, 660, 0, 27), 660, 3));
  // The same 27 percent on a larger health scale must fall on the same side, so the hook has to
  // compare the ratio and not the raw health.
  EXPECT_TRUE(isPair(hurt(row(3, 1), 900, 2700, 10000, 1, 660, 0, 27), 660, 3));
  // 10.2 at level 10 (R 23): the first listed unit (0, 1), every other (0, R / 100).
  EXPECT_TRUE(isPair(hurt(row(10, 2), 900, 1, 1, 1, 0, 0, 23), 0, 1));
  // targetIdx counts from 1. R = 21.5 + 0.15 * 10 = 23 gives 0.23 for the second unit.
  EXPECT_TRUE(isPair(hurt(row(10, 2), 900, 1, 1, 2, 0, 0, 23), 0, 0.23));
  // The seventh unit gets the same share as the second, so the multiplier does not fall further
  // along the list.
  EXPECT_TRUE(isPair(hurt(row(10, 2), 900, 1, 1, 7, 0, 0, 23), 0, 0.23));
  // Halo rows whose hook nothing runs: 3.4 a flat 0 alone, 8.2 nothing at all.
  const FormulaResult flat = row(3, 4).customSkillHurtValue.run({1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  // The count separates a hook that returns one 0 from one that returns nothing, which the value
  // alone would not show clearly.
  EXPECT_EQ(flat.count, 1);
  EXPECT_TRUE(near(flat.number(0), 0));
  EXPECT_EQ(row(8, 2).customSkillHurtValue.run({1, 1, 1, 1, 1, 1, 1, 1, 1, 1}).count, 0);
  // Rows of the plain hurt rule carry the filler A + V (8.1: 0.7 A + V) as one result.
  for (const SkillDataRow* r : shareRows()) {
    if (r->getSkillHurtValueType != 1) continue;
    // A = 200 and V = 30 give 230, or 170 for 8.1. The other arguments are non-zero, so a formula
    // that wrongly added one of them would miss the sum.
    const FormulaResult f = r->customSkillHurtValue.run({200, 1, 1, 1, 30, 7, 5, 3, 2, 10});
    EXPECT_EQ(f.count, 1) << keyOf(*r);
    EXPECT_TRUE(near(f.number(0), keyOf(*r) == "8.1" ? 0.7 * 200 + 30 : 230)) << keyOf(*r);
  }
}

TEST(SkillDataShare1, StatusHooksCarryTheirConstantsWhereTheRecordsSayZdy) {
  // One expected hook: the row, the record column, the field it computes and the pair it must
  // return. A row may appear more than once, as 9.1 does with two columns.
  struct Hook {
    const char* key;
    const char* column;
    const char* field;  // "p1p" or "p2p"
    double vTimes;      // the value is vTimes x V (0: the value is 0)
    double rate;
  };
  const Hook hooks[] = {
      {"2.1", "OEParam1", "p1p", 1, 10},      {"2.2", "BuffParam1", "p1p", 1, 8},
      {"2.3", "BuffParam1", "p1p", 1, 10},    {"2.4", "BuffParam1", "p2p", 1, 0.5},
      {"4.1", "BuffParam1", "p1p", 1, 0.15},  {"5.2", "BuffParam1", "p2p", 1, 0.2},
      {"5.3", "BuffParam2", "p1p", 0.2, 0.2}, {"7.3", "BuffParam1", "p1p", 1, 0.6},
      {"9.1", "BuffParam1", "p2p", 4, 0.5},   {"9.1", "AppearBuffParam", "p2p", 1, 0.3},
      {"12.2", "MyOEParam", "p1p", 1, 3.7},   {"13.0", "BuffParam1", "p1p", 0, 0.15},
      {"13.1", "BuffParam1", "p1p", 0.15, 0.15}, {"13.3", "BuffParam1", "p1p", 0.15, 0.15},
      {"14.1", "BuffParam2", "p1p", 1, 0.15}, {"18.3", "BuffParam1", "p1p", 1, 0.1},
      {"23.3", "BuffParam1", "p1p", 1, 0.25}, {"25.1", "MyOEParam", "p1p", 1, 4.2},
  };
  std::set<std::string> expected;
  for (const Hook& h : hooks) {
    const std::string key = h.key;
    const SkillDataRow& r = row(std::stoi(key.substr(0, key.find('.'))), std::stoi(key.substr(key.find('.') + 1)));
    const BuffParamRecord& rec = *recordNamed(r, h.column);
    const bool p1 = std::string(h.field) == "p1p";
    // The hook and the stored value are taken from the same field, since a p1p hook goes with p1
    // and a p2p hook with p2.
    const auto& fn = p1 ? rec.p1p : rec.p2p;
    const auto& value = p1 ? rec.p1 : rec.p2;
    // ASSERT, because the hook is dereferenced below and calling an empty optional would be
    // undefined.
    ASSERT_TRUE(fn.has_value()) << key << " " << h.column << " " << h.field;
    // The stored value must be the Custom code and not a number; that code is what marks the field
    // as computed by its hook.
    ASSERT_TRUE(value && std::holds_alternative<ValueCode>(*value) && std::get<ValueCode>(*value) == ValueCode::Custom)
        << key << " " << h.column;
    // (A, V, V2, R, S, L, level): S comes before L here.
    const Pair got = two(fn->run({777, 400, 90, 30, 8, 12, 10}));
    // With V = 400, the factor 0.2 of 5.3 gives (80, 0.2), the factor 4 of 9.1 gives (1600, 0.5),
    // and 13.0 gives (0, 0.15).
    EXPECT_TRUE(isPair(got, h.vTimes * 400, h.rate)) << key << " " << h.column << " " << h.field;
    expected.insert(key + " " + h.column + " " + h.field);
  }
  // Every "ZDY" of the share has its hook, and those above are all there are.
  std::set<std::string> found;
  for (const SkillDataRow* r : shareRows())
    for (const char* c : kRecordColumns) {
      const BuffParamRecord& rec = *recordNamed(*r, c);
      auto zdy = [](const std::optional<ParamValue>& v) {
        return v && std::holds_alternative<ValueCode>(*v) && std::get<ValueCode>(*v) == ValueCode::Custom;
      };
      // Marker and hook must come together: a Custom code without a hook fails, and so does a hook
      // beside a plain value.
      EXPECT_EQ(zdy(rec.p1), rec.p1p.has_value()) << keyOf(*r) << " " << c;
      EXPECT_EQ(zdy(rec.p2), rec.p2p.has_value()) << keyOf(*r) << " " << c;
      // p3 and keepTime have no hook checked here, so a Custom code in either would have nothing
      // to go with.
      EXPECT_FALSE(zdy(rec.p3) || zdy(rec.keepTime)) << keyOf(*r) << " " << c;
      if (rec.p1p) found.insert(keyOf(*r) + " " + c + " p1p");
      if (rec.p2p) found.insert(keyOf(*r) + " " + c + " p2p");
    }
  // Equality works both ways: a hook missing from the table above fails just as a listed one that
  // the rows lack.
  EXPECT_EQ(found, expected);
}

TEST(SkillDataShare1, CustomEffectsAreTheJumpsAndTheDrain) {
  for (const SkillDataRow* r : shareRows()) {
    const std::string key = keyOf(*r);
    // Exactly three rows of the share have an effect of their own; the final branch holds all
    // others to None, so a new effect must be given a branch here.
    const CustomEffectAction& e = r->customEffect;
    if (key == "1.3" || key == "18.1") {
      EXPECT_EQ(e.kind, CustomEffectAction::Kind::JumpBeside) << key;
      EXPECT_EQ(e.distance, 100) << key;
      EXPECT_EQ(r->ARangType, 1) << key;  // one target, so one jump per cast
    } else if (key == "21.2") {
      EXPECT_EQ(e.kind, CustomEffectAction::Kind::DrainEnergy);
      // The drained amount comes from the row's V2, not from a fixed number, so it follows the
      // skill's level.
      EXPECT_TRUE(e.amountIsV2);
    } else {
      EXPECT_EQ(e.kind, CustomEffectAction::Kind::None) << key;
    }
  }
}

// Checks every row of the share, summoning or not: rows outside the table must have caller id 0,
// the default strength hooks and a count of 1.
TEST(SkillDataShare1, SummonRowsCarryTheirStrengthAndCountHooks) {
  using Fn = std::function<double(double L, double O)>;
  auto dflt = [](double L, double O) { return 100 + L * O / 100; };
  auto k = [](double c) { return [c](double, double) { return c; }; };
  // Level and owner value multiply, and a share of the owner's value is added. For 7.1's attack at
  // L = 90 and O = 2000: 40 + 90 * 2000 / 360 + 0.2 * 2000 = 940.
  auto lin = [](double a, double b, double c) { return [a, b, c](double L, double O) { return a + L * O / b + c * O; }; };
  // The five functions are filled by position in the order hp, pAttack, mAttack, pArmor, mArmor;
  // swapping two entries would still compile.
  struct Summon {
    const char* key;
    int callerId;
    Fn hp, pAttack, mAttack, pArmor, mArmor;
  };
  // Strength hooks and caller id are independent: 11.1, 14.3, 16.1, 16.3 and 21.1 have id 0 but
  // still carry hooks that differ from the default.
  const Summon summons[] = {
      {"5.4", 1004, k(9), k(1), k(1), k(1), k(1)},
      {"7.1", 1002, k(0), lin(40, 360, 0.2), k(0), k(0), k(0)},
      {"7.4", 1003, k(9), lin(40, 150, 0.25), k(0), k(0), k(0)},
      {"8.1", 1006, lin(300, 90, 0.5), k(0), lin(40, 200, 0.1), lin(100, 90, 0.5), lin(100, 150, 0.3)},
      {"11.1", 0, k(5), k(5), k(5), k(5), k(5)},
      {"14.2", 1011, lin(150, 100, 0.2), k(0), lin(140, 150, 0.1), lin(100, 100, 0.3), lin(100, 150, 0.1)},
      {"14.3", 0, k(5), k(5), k(5), k(5), k(5)},
      {"16.1", 0, lin(100, 200, 0.1), lin(100, 150, 0.2), k(0), lin(40, 150, 0.1), lin(20, 150, 0.1)},
      {"16.3", 0, lin(100, 200, 0.1), lin(100, 150, 0.2), k(0), lin(40, 150, 0.1), lin(20, 150, 0.1)},
      {"21.1", 0, k(10), k(10), k(10), k(10), k(10)},
      {"24.3", 1014, lin(100, 200, 0.2), lin(40, 100, 0.3), k(0), lin(20, 150, 0.2), lin(10, 150, 0.25)},
  };
  // The map points into the array above, which outlives it within this test.
  std::map<std::string, const Summon*> byKey;
  for (const Summon& s : summons) byKey[s.key] = &s;
  for (const SkillDataRow* r : shareRows()) {
    const std::string key = keyOf(*r);
    auto it = byKey.find(key);
    const Summon* s = it == byKey.end() ? nullptr : it->second;
    EXPECT_EQ(r->CallerID, s ? s->callerId : 0) << key;
    const std::pair<const ArgsFormula*, Fn> cols[] = {
        {&r->CallerAddAddOwnerHP, s ? s->hp : Fn(dflt)},       {&r->CallerAddOwnerPAttack, s ? s->pAttack : Fn(dflt)},
        {&r->CallerAddOwnerMAttack, s ? s->mAttack : Fn(dflt)}, {&r->CallerAddOwnerPArmor, s ? s->pArmor : Fn(dflt)},
        {&r->CallerAddOwnerMArmor, s ? s->mArmor : Fn(dflt)}};
    // An owner value of 0 leaves only the constant part, while the others bring in the level term
    // and the owner's share. The odd 4321 would expose a rounded result.
    for (const auto& [hook, want] : cols)
      for (double L : {1.0, 10.0, 50.0, 90.0})
        for (double O : {0.0, 2000.0, 4321.0}) EXPECT_TRUE(near(hook->run({L, O}).number(), want(L, O))) << key;
    for (int L : {1, 9, 10, 19, 79, 80, 100}) {
      // 7.1 grows with level and stops at 9: level 9 gives 1.9, level 10 gives 2, level 79 gives
      // 8.9, level 80 reaches 9 and level 100 stays there. The hook returns the fraction as it is,
      // without rounding.
      const double want = key == "7.1" ? std::min(1.0 + L / 10.0, 9.0) : (key == "14.2" || key == "24.3") ? 2 : 1;
      EXPECT_TRUE(near(r->callerNumPerCall.run({double(L)}).number(), want)) << key << " at " << L;
    }
  }
  // The default hook: level 50 of an owner at 2000 gives 1100; level 10, 300; an owner at 0, exactly 100.
  const ArgsFormula& d = row(1, 1).CallerAddOwnerPAttack;
  EXPECT_TRUE(near(d.run({50, 2000}).number(), 1100));
  EXPECT_TRUE(near(d.run({10, 2000}).number(), 300));
  EXPECT_TRUE(near(d.run({37, 0}).number(), 100));
}

TEST(SkillDataShare1, EffectPointsTakeTheCastersTargetUpToHero11AndTheSkillTargetFrom12) {
  for (const SkillDataRow* r : shareRows()) {
    const bool caster = r->HeroID <= 11;
    // (skillTargetX, skillTargetY, casterTargetX, casterTargetY)
    auto at = [](const ArgsFormula& f) { return two(f.run({11, 22, 33, 44})); };
    EXPECT_TRUE(isPair(at(r->getPreExtEPos), caster ? 33 : 11, caster ? 44 : 22)) << keyOf(*r);
    EXPECT_TRUE(isPair(at(r->getLastExtEPos), caster ? 33 : 11, caster ? 44 : 22)) << keyOf(*r);
    // 8.2's mid point (first living summon, else the skill target) is carried in the skill-target shape.
    const bool midCaster = caster && keyOf(*r) != "8.2";
    EXPECT_TRUE(isPair(at(r->getMidExtEPos), midCaster ? 33 : 11, midCaster ? 44 : 22)) << keyOf(*r);
  }
}

// ---- records --------------------------------------------------------------------

TEST(SkillDataShare1, RecordsKeepTheirColumnsRules) {
  for (const SkillDataRow* r : shareRows()) {
    const std::string key = keyOf(*r);
    // Dereferenced without a check, so this relies on every row of the share having a text row,
    // which the keys test establishes.
    const int passive = skillprop().getProp(r->HeroID, r->SkillIdx)->IsPassive;
    // Appear records only on kind 0, one-shots on the caster never with a timed effect phase.
    if (!r->AppearBuffParam.empty()) {
      EXPECT_EQ(passive, 0) << key;
    }
    if (!r->MyOEParam.empty()) {
      EXPECT_LE(r->MidTime, 1) << key;
    }
    for (const char* c : kRecordColumns) {
      const BuffParamRecord& rec = *recordNamed(*r, c);
      // 2.1's OEParam1 is the single record aimed at target index 1. An unset index counts as 0,
      // the value wanted everywhere else.
      const int want = key == "2.1" && std::string(c) == "OEParam1" ? 1 : 0;
      if (!rec.empty()) {
        EXPECT_EQ(rec.targetIdx.value_or(0), want) << key << " " << c;
      }
    }
    // A kill record is the zero record, {} (15.3 alone) or a kind 2 or 3.
    const int kill = r->KillTargetE.buffID.value_or(0);
    EXPECT_TRUE(kill == 0 || kill == 2 || kill == 3) << key;
    if (r->KillTargetE.empty()) {
      EXPECT_EQ(key, "15.3");
    }
  }
}

// ---- the text table's level values -----------------------------------------------

TEST(SkillDataShare1, TheLevelValuesTheRowsQuoteAreTheTextRows) {
  // A level value written as a line: 1.1's V is 20 + 12 * level, so 140 at level 10.
  struct Quoted {
    const char* key;
    const char* value;  // "V", "V2", "R", "S"
    double a, b;        // a + b x level
  };
  const Quoted quoted[] = {
      {"1.1", "V", 20, 12},    {"1.2", "V", 80, 30},     {"1.3", "V", 300, 50},    {"1.4", "V", 3000, 400},
      {"2.1", "V", 1000, 160}, {"2.1", "V2", 155, 30},   {"2.2", "V", 1000, 180},  {"2.3", "V", 2000, 300},
      {"2.4", "V", 40, 5},     {"2.4", "V2", 300, 10},   {"3.1", "V", 160, 50},    {"3.1", "R", 25, 0.2},
      {"3.2", "V", 125, 40},   {"3.3", "V", 300, 45},    {"3.4", "V", 140, 6},     {"3.4", "V2", 250, 6},
      {"4.1", "V", 150, 40},   {"4.2", "V", 120, 6},     {"4.3", "V", 300, 40},    {"4.4", "V", 1.8, 0.03},
      {"5.1", "V", 200, 30},   {"5.1", "V2", 30, 3},     {"5.2", "V", 50, 13},     {"5.3", "V", 500, 55},
      {"6.1", "V", 34, 10},    {"6.2", "V", 10, 1.5},    {"6.3", "V", 300, 50},    {"6.4", "V", 200, 25},
      {"7.2", "S", 3, 0.03},   {"7.3", "V", 125, 9},     {"8.1", "V", 120, 20},    {"8.2", "V", 200, 10},
      {"8.3", "S", 6, 0.05},   {"8.3", "R", 35, 0.3},    {"8.4", "V", 300, 25},    {"9.1", "V", 10, 2},
      {"9.2", "V", 180, 20},   {"9.3", "V", 20, 2},      {"9.3", "V2", 80, 6},     {"9.4", "S", 4.5, 0.06},
      {"10.1", "V", 200, 20},  {"10.2", "R", 21.5, 0.15}, {"10.3", "V", 300, 30},  {"10.4", "V", 150, 8},
      {"10.4", "V2", 120, 5},  {"11.1", "V", 300, 35},   {"11.1", "S", 15, 0.15},  {"11.2", "V", 340, 50},
      {"11.3", "V", 350, 40},  {"11.4", "V", 150, 6},    {"11.4", "V2", 500, 30},  {"12.1", "V", 200, 50},
      {"12.1", "V2", 20, 7},   {"12.2", "V", 1800, 160}, {"12.3", "V", 300, 40},   {"12.4", "V", 300, 10},
      {"12.4", "V2", 350, 15}, {"13.1", "V", 100, 40},   {"13.2", "V", 8, 0.2},    {"13.3", "V", 150, 30},
      {"13.3", "V2", 60, 4},   {"13.4", "V", 50, 2},     {"13.4", "V2", 20, 2},    {"14.1", "V", 37, 5},
      {"14.3", "V", 125, 25},  {"14.3", "S", 18, 0.15},  {"14.4", "V", 150, 8},    {"15.1", "V", 120, 30},
      {"15.2", "S", 4, 0.1},   {"15.3", "V", 320, 35},   {"15.4", "V", 150, 2},
  };
  for (const Quoted& q : quoted) {
    const std::string key = q.key;
    const SkillRow* text = skillprop().getProp(std::stoi(key.substr(0, key.find('.'))), std::stoi(key.substr(key.find('.') + 1)));
    // Ends the test on a missing row, because the formula is read through this pointer next.
    ASSERT_NE(text, nullptr) << key;
    const std::string v = q.value;
    // Any name other than V, V2 or R falls through to S_Second, so a misspelled name in the table
    // would be compared with the wrong column.
    const LevelFormula& f = v == "V" ? text->V_Value : v == "V2" ? text->V2_Value : v == "R" ? text->R_Rate : text->S_Second;
    // Tries each level from 1 to 90, so a formula that bends or is capped inside that range is
    // caught too. ASSERT stops at the first mismatch, which keeps one wrong entry from printing up
    // to 90 failures.
    for (int level = 1; level <= 90; ++level)
      ASSERT_TRUE(near(f.at(level), q.a + q.b * level)) << key << " " << v << " at level " << level;
  }
}

}  // namespace
}  // namespace orv::app::props
