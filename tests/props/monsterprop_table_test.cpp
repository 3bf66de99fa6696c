// The monster table as shipped: its keys and families, every row's columns
// against the shapes and curves of the format, the coefficients within their
// bounds, the elite and second copies against their bases row by row, and
// the loader's refusals of broken rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "MonsterTableText.h"
#include "app/common/IdRanges.h"
#include "app/props/callerprop.h"
#include "app/props/heroprop.h"
#include "app/props/monstercolorattrprop.h"
#include "app/props/monsterprop.h"

namespace orv::app::props::monster_table_test {
namespace {

// Comparisons between two rows run over levels 1 to this one. The shape checks go 20 levels
// further, to 120, so a curve that only bends away after level 100 is still caught.
constexpr int kMaxCheckedLevel = 100;

// EXPECT rather than ASSERT, because a function that returns a value can't use the fatal form. A
// column that gives no number marks the test as failed and counts as 0, and the remaining levels
// and rows are still checked.
double at(const LevelFormula& f, double level) {
  const std::optional<double> v = f.at(level);
  EXPECT_TRUE(v) << "no number at level " << level;
  return v.value_or(0);
}

// Coefficients read back with a little rounding, so that 0.1 + 0.2 counts as 0.3.
double tidy(double v) { return std::round(v * 1e6) / 1e6; }

// b is the reference value. The margin is one millionth of b, but never less than one millionth:
// for an HP of 1,000,000 it is 1, for a value of 0.5 or 0 it is 0.000001. Without that floor a
// reference of 0 would ask for exact equality.
bool close(double a, double b) { return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(b)); }

// ---- reference curves, written out from the format's tables ----------------

double hitRung(int n, double L) {
  // The pieces of each rung meet where they change. Rung 1 reaches 120 at level 60 from both
  // sides, and rung 3 gives 240 + 8 × 15 = 360 at 75, where the last piece starts. Any n other
  // than 1 or 2 is read as rung 3.
  if (n == 1) return L < 60 ? 2 * L : 120 + 3 * (L - 60);
  if (n == 2) return L < 60 ? 3 * L : 180 + 6 * (L - 60);
  return L < 60 ? 4 * L : L < 75 ? 240 + 8 * (L - 60) : 360 + 10 * (L - 75);
}
// As with Hit, the pieces join without a jump: rung 3 reaches 150 at level 60 and 150 + 5 × 15 =
// 225 at 75. Level 59 gives 147.5 and level 76 gives 231.5, the values the step test expects of
// 12030.
double dodgeRung(int n, double L) {
  if (n == 1) return L < 60 ? 1.5 * L : 90 + 2 * (L - 60);
  if (n == 2) return L < 60 ? 2 * L : 120 + 4 * (L - 60);
  return L < 60 ? 2.5 * L : L < 75 ? 150 + 5 * (L - 60) : 225 + 6.5 * (L - 75);
}
// Rung 2 already has the step at 75 that Hit and Dodge have on rung 3 alone, and its numbers are
// those of Hit's rung 3. Rung 1 bends at 60 only: level 76 gives 180 + 6 × 16 = 276. Rung 3 joins
// at 360 + 10 × 15 = 510.
double deCritRung(int n, double L) {
  if (n == 1) return L < 60 ? 3 * L : 180 + 6 * (L - 60);
  if (n == 2) return L < 60 ? 4 * L : L < 75 ? 240 + 8 * (L - 60) : 360 + 10 * (L - 75);
  return L < 60 ? 6 * L : L < 75 ? 360 + 10 * (L - 60) : 510 + 14 * (L - 75);
}
// Unlike the other rungs this one jumps: rung 1 is 0 at level 54 and 100 at 55. From there it is
// continuous, with 100 + 5 × 20 = 200 at 75. The test for 55 must come first, since the later
// pieces would give non-zero values below it.
double penRung(int n, double L) {
  if (L < 55) return 0;
  if (n == 1) return L < 75 ? 100 + 5 * (L - 55) : 200 + 15 * (L - 75);
  if (n == 2) return L < 75 ? 150 + 8 * (L - 55) : 310 + 20 * (L - 75);
  return L < 75 ? 180 + 10 * (L - 55) : 380 + 25 * (L - 75);
}
// Level 55 itself already belongs to the upper part and gives exactly the start value. With start
// 60 and slope 4 the values are 0 at 54, 60 at 55 and 64 at 56.
double fromFiftyFive(double start, double slope, double L) { return L < 55 ? 0 : start + slope * (L - 55); }
// Gives 0 up to level 54, 125 at 55 and 125 + 25 × 45 = 1250 at level 100.
double late(double L) { return fromFiftyFive(125, 25, L); }
// x is the slope below 55 and z the slope from there on. Both halves give 55 × x at level 55, so
// there is no jump: with x 6 and z 19 the values at 54, 55 and 56 are 324, 330 and 349.
double pair(double x, double z, double L) { return L < 55 ? x * L : 55 * x + z * (L - 55); }

// An AddHurt curve: x 0 is the late form.
struct Curve {
  // With x at 0 the value of z plays no part in the curve, but it still counts in comparisons, so
  // the late form has to keep z at 0 to equal kLate.
  double x = 0, z = 0;
  // Compares x and z exactly. This works because curves are built from kLate or through pairOf,
  // which gives one fixed z for each x. The counting tests rely on it.
  bool operator==(const Curve&) const = default;
  // Being callable lets a Curve be handed straight to sameCurve as the wanted function.
  double operator()(double L) const { return x == 0 ? late(L) : pair(x, z, L); }
};
constexpr Curve kLate{};
// z follows from x by this table, and a larger x goes with a smaller z, so curves that rise fast
// early rise more slowly after 55. An x that isn't in the table makes at() throw. The keys are
// doubles looked up exactly, which holds because each of them has an exact binary form.
Curve pairOf(double x) {
  static const std::map<double, double> z = {{1.5, 26}, {2, 25}, {3, 24}, {4, 22}, {6, 19}, {8, 16}, {10, 13}, {12, 10}};
  return Curve{x, z.at(x)};
}

// The rungs (Hit, Dodge, de-crit, penetration) of a profile; elite profiles
// are one rung higher in every column.
std::array<int, 4> rungsOf(int profile, bool elite) {
  // One line for each profile, in the order Hit, Dodge, de-crit, penetration. Profile 1, for
  // instance, takes rung 1 of Hit and rung 2 of Dodge. No entry is above 2, so the elite step up
  // ends at rung 3, the highest that the curves above know.
  static constexpr std::array<std::array<int, 4>, 3> kRungs = {{{1, 2, 2, 1}, {1, 1, 1, 1}, {2, 1, 1, 2}}};
  // Profiles count from 1, so the value must be 1, 2 or 3; nothing checks it here. The array is
  // copied, so raising the rungs below leaves the table as it is. Profile 3 as an elite becomes 3,
  // 2, 2, 3.
  std::array<int, 4> r = kRungs[static_cast<std::size_t>(profile - 1)];
  if (elite)
    for (int& n : r) ++n;
  return r;
}

// ---- shapes -------------------------------------------------------------------

double hpShape(double L) { return (40 + L / 2) * L; }
// At level 60 this is 8.5 × 60 = 510, so a column of 50 + 1.1 × this shape gives 611 there. It is
// 0 at level 0 and 2.6 at level 1, the two points fit() reads from.
double attackShape(double L) { return (2.5 + L / 10) * L; }
// A named function for the plain L, so that armour and crit columns can go through fit() like HP
// and attack.
double linear(double L) { return L; }

// a + b × g(L), read from the formula at levels 0 and 1 and checked at every
// level up to the last one checked; nothing when the column has another shape.
struct Fit {
  // a is the constant term and b the multiplier of the shape. A default Fit, both 0, also stands
  // in for a column that didn't fit, see coefficientsOf.
  double a = 0, b = 0;
};
// Works for shapes with g(0) = 0 and g(1) not 0, which holds for the three above. For the HP of
// 10002, level 0 gives a = 300, level 1 gives 429.6, and 129.6 / 40.5 makes b = 3.2.
std::optional<Fit> fit(const LevelFormula& f, double (*g)(double)) {
  Fit out;
  // Tidied so that a coefficient equals the literal the tests write for it. Without this, the
  // subtraction and division would leave tiny remainders and the exact comparisons and counts
  // further down would fail.
  out.a = tidy(at(f, 0));
  out.b = tidy((at(f, 1) - out.a) / g(1));
  // Two points give some a and b for any column at all. It is this pass over levels 0 to 120 that
  // shows whether the column really has the shape.
  for (int L = 0; L <= kMaxCheckedLevel + 20; ++L)
    if (!close(at(f, L), out.a + out.b * g(L))) return std::nullopt;
  return out;
}

// Compares whole levels from 0 to 120 and stops at the first that differs. It says nothing about
// how the formula is written: a constant 0 and a formula worth 0 pass alike, which is why the
// helpers below also look at isConstant.
bool sameCurve(const LevelFormula& f, const std::function<double(double)>& want) {
  for (int L = 0; L <= kMaxCheckedLevel + 20; ++L)
    if (!close(at(f, L), want(L))) return false;
  return true;
}
// Stricter than sameCurve: both must also be constants, or both formulas. Equal values written in
// the two different ways are refused.
bool sameFormula(const LevelFormula& a, const LevelFormula& b) {
  return a.isConstant() == b.isConstant() && sameCurve(a, [&](double L) { return at(b, L); });
}
// A plain constant in the table, not a formula that comes out as 0; formulaOfZero is the opposite
// case. A constant has one value, so a single level is enough.
bool plainZero(const LevelFormula& f) { return f.isConstant() && at(f, 0) == 0; }
// For cells such as L × 0: written as a formula, yet 0 at each level checked. A plain 0 in such a
// cell fails.
bool formulaOfZero(const LevelFormula& f) { return !f.isConstant() && sameCurve(f, [](double) { return 0.0; }); }

// ---- the categorical columns the format gives ------------------------------------

struct Base {
  // mp is the expected MPType: with 1 the tests take PAttack as the row's main attack, with 2
  // MAttack. profile picks the line in rungsOf and runs from 1 to 3. model is usually the key
  // itself; 10027, 10028 and 11006 point to another unit.
  int key, model, career, mp, atkSpeed, mvSpeed, profile;
  Curve addHurt;
};
// The base monsters 10001 to 10049 (10026 to 10028 with their roles), 11006.
const std::vector<Base>& bases() {
  // The values stand in the order of the fields of Base. The list is built once and never changed,
  // so the pointers that baseOf hands out stay valid for the whole run. 10500 has no entry,
  // because it follows none of the common rules.
  static const std::vector<Base> b = {
      {10001, 10001, 1, 1, 40, 110, 1, pairOf(2)},  {10002, 10002, 1, 1, 45, 115, 1, pairOf(3)},
      {10003, 10003, 3, 1, 75, 145, 1, kLate},      {10004, 10004, 3, 1, 60, 120, 3, kLate},
      {10005, 10005, 1, 2, 45, 110, 1, pairOf(3)},  {10006, 10006, 1, 1, 55, 125, 1, pairOf(6)},
      {10007, 10007, 2, 2, 55, 115, 2, kLate},      {10008, 10008, 1, 1, 45, 110, 1, pairOf(3)},
      {10009, 10009, 2, 2, 40, 80, 2, pairOf(8)},   {10010, 10010, 1, 1, 50, 125, 1, pairOf(6)},
      {10011, 10011, 2, 2, 60, 135, 2, pairOf(3)},  {10012, 10012, 3, 1, 60, 100, 3, pairOf(2)},
      {10013, 10013, 3, 1, 50, 100, 2, kLate},      {10014, 10014, 3, 1, 75, 148, 3, kLate},
      {10015, 10015, 1, 1, 50, 100, 1, pairOf(3)},  {10016, 10016, 2, 2, 40, 100, 2, pairOf(2)},
      {10017, 10017, 2, 2, 55, 115, 2, pairOf(2)},  {10018, 10018, 1, 1, 50, 120, 1, pairOf(2)},
      {10019, 10019, 1, 1, 50, 110, 1, pairOf(3)},  {10020, 10020, 1, 2, 55, 90, 2, pairOf(3)},
      {10021, 10021, 2, 2, 60, 100, 2, pairOf(6)},  {10022, 10022, 3, 2, 60, 105, 3, pairOf(6)},
      {10023, 10023, 2, 2, 50, 120, 3, kLate},      {10024, 10024, 2, 1, 50, 100, 1, pairOf(8)},
      {10025, 10025, 1, 2, 55, 100, 1, pairOf(8)},  {10026, 10026, 1, 1, 0, 0, 2, kLate},
      {10027, 2, 1, 2, 55, 135, 2, pairOf(6)},      {10028, 10021, 2, 2, 90, 165, 2, kLate},
      {10030, 10030, 1, 1, 55, 120, 1, pairOf(6)},  {10031, 10031, 1, 2, 65, 125, 1, pairOf(2)},
      {10032, 10032, 3, 1, 60, 125, 3, pairOf(3)},  {10033, 10033, 3, 1, 65, 115, 2, pairOf(3)},
      {10034, 10034, 2, 2, 60, 130, 2, pairOf(8)},  {10035, 10035, 1, 2, 55, 110, 1, pairOf(12)},
      {10036, 10036, 2, 2, 65, 120, 2, pairOf(12)}, {10037, 10037, 1, 1, 65, 130, 1, pairOf(6)},
      {10038, 10038, 3, 1, 60, 125, 2, pairOf(4)},  {10039, 10039, 3, 1, 65, 150, 3, pairOf(10)},
      {10040, 10040, 2, 2, 60, 135, 3, pairOf(6)},  {10041, 10041, 1, 2, 55, 115, 2, pairOf(4)},
      {10042, 10042, 3, 2, 25, 165, 2, pairOf(8)},  {10043, 10043, 1, 1, 60, 110, 1, pairOf(4)},
      {10044, 10044, 2, 2, 70, 130, 2, pairOf(2)},  {10045, 10045, 3, 1, 75, 160, 3, pairOf(3)},
      {10046, 10046, 1, 2, 60, 130, 1, pairOf(3)},  {10047, 10047, 2, 2, 55, 110, 2, pairOf(2)},
      {10048, 10048, 2, 2, 65, 145, 2, pairOf(3)},  {10049, 10049, 3, 1, 70, 145, 2, pairOf(4)},
      {11006, 1006, 1, 2, 53, 110, 2, pairOf(3)},
  };
  return b;
}
// Gives null for a key without an entry, such as 10500 or an elite key. Most callers use the
// result unchecked, so they must turn a copy's key into its base's with baseKeyOf and take their
// keys from rowsOf, which leaves 10500 out.
const Base* baseOf(int key) {
  for (const Base& b : bases())
    if (b.key == key) return &b;
  return nullptr;
}

// The elite copies' AddHurt: x of the pair, 0 for the late form.
const std::map<int, double>& eliteAddHurt() {
  // Each elite key needs an entry, since addHurtOf looks it up with at(), which throws when the
  // key is missing. The curve isn't derived from the base: 12008 has x 2 while 10008 has 3.
  static const std::map<int, double> x = {
      {12001, 8},  {12002, 6},  {12003, 0},  {12004, 0},  {12005, 3},  {12006, 3},  {12007, 0},  {12008, 2},
      {12009, 2},  {12010, 2},  {12011, 3},  {12012, 6},  {12013, 0},  {12014, 0},  {12015, 8},  {12016, 8},
      {12017, 6},  {12018, 6},  {12019, 4},  {12020, 6},  {12021, 2},  {12022, 3},  {12023, 0},  {12024, 8},
      {12025, 12}, {12030, 12}, {12031, 8},  {12032, 6},  {12033, 10}, {12034, 4},  {12035, 4},  {12036, 4},
      {12037, 2},  {12038, 2},  {12039, 2},  {12040, 2},  {12041, 2},  {12042, 2},  {12043, 2},  {12044, 2},
      {12045, 2},  {12046, 2},  {12047, 2},  {12048, 3},  {12049, 2},  {13006, 2}};
  return x;
}
// The elite copies of the second batch with speeds of their own.
const std::map<int, std::pair<int, int>>& eliteSpeeds() {
  // An elite key that isn't listed takes the speeds of its base. The pairs are attack speed first,
  // then move speed.
  static const std::map<int, std::pair<int, int>> s = {
      {12030, {60, 115}}, {12031, {55, 120}}, {12032, {65, 125}}, {12033, {60, 125}},
      {12034, {65, 115}}, {12035, {60, 130}}, {12036, {55, 110}}, {12037, {65, 120}},
      {12038, {65, 130}}, {12039, {60, 125}}, {12041, {65, 150}}, {13006, {55, 115}}};
  return s;
}

// 12008 gives 10008, 13006 gives 11006 and 14036 gives 10036; a base key comes back unchanged. The
// test for 14001 has to stand before the one for 12001, or second copies would be taken for elites
// and 14001 would give 12001.
int baseKeyOf(int key) {
  if (key == 13006) return 11006;
  if (key >= 14001) return key - 4000;
  if (key >= 12001) return key - 2000;
  return key;
}
// A plain range that also takes in numbers without a row, such as 12026. It is meant for keys that
// come from expectedKeys.
bool isElite(int key) { return key >= 12001 && key <= 13006; }
// Open at the top, so a later key such as 14039 would count as a second copy too. rowsOf keeps
// such keys away by walking expectedKeys, which ends at 14038.
bool isSecond(int key) { return key >= 14001; }

// Built in rising order, because the key test compares it element by element with the sorted keys
// of the table. The sum is 28 + 20 + 2 + 25 + 20 + 1 + 25 + 9 = 130. 10026 to 10028 have neither
// an elite nor a second copy, hence the gaps after 12025 and 14025.
std::vector<int> expectedKeys() {
  std::vector<int> k;
  for (int i = 10001; i <= 10028; ++i) k.push_back(i);
  for (int i = 10030; i <= 10049; ++i) k.push_back(i);
  k.push_back(10500);
  k.push_back(11006);
  for (int i = 12001; i <= 12025; ++i) k.push_back(i);
  for (int i = 12030; i <= 12049; ++i) k.push_back(i);
  k.push_back(13006);
  for (int i = 14001; i <= 14025; ++i) k.push_back(i);
  for (int i = 14030; i <= 14038; ++i) k.push_back(i);
  return k;
}

// A missing row is reported as a failure without ending the test. The caller then gets a reference
// to an empty row that lives for the whole run, so the checks on the remaining keys still take
// place.
const MonsterRow& row(int key) {
  const MonsterRow* r = monsterprop().getProp(key);
  if (!r) ADD_FAILURE() << "no row " << key;
  static const MonsterRow none;
  return r ? *r : none;
}

// The profile a row stands on and whether it is an elite one.
std::pair<int, bool> profileOf(int key) {
  // Second copies stand on profile 2 whatever their base has: 14001 uses it although 10001 is of
  // profile 1. An elite keeps the profile of its base, and the flag tells rungsOf to go one rung
  // up. 10500 must not be passed, as it has no base entry to read.
  if (isSecond(key)) return {2, false};
  return {baseOf(baseKeyOf(key))->profile, isElite(key)};
}

// The AddHurt curve a row must carry.
Curve addHurtOf(int key) {
  // Elites take their curve from the list and never from the base. The 0 has to be caught before
  // pairOf, which has no entry for it and would throw.
  if (isElite(key)) {
    const double x = eliteAddHurt().at(key);
    return x == 0 ? kLate : pairOf(x);
  }
  // The rule for second copies goes by the career of the base: career 1 gets the (3, 24) pair, the
  // others the late form. The keys named here depart from it and must be tested first. 14018
  // (career 1) gives 90 at level 30, and 14012 (career 3) gives 0 until level 54.
  if (isSecond(key)) {
    const int career = baseOf(baseKeyOf(key))->career;
    if (key == 14001 || key == 14002) return pairOf(1.5);
    if (key == 14006 || key == 14019 || key == 14025) return kLate;
    if (key == 14036) return pairOf(2);
    if (key == 14038) return pairOf(3);
    return career == 1 ? pairOf(3) : kLate;
  }
  return baseOf(key)->addHurt;
}

// The tests built on the common rules take their keys here. 10500 is dropped before pick is asked,
// because it has no entry in bases() and its columns have forms of their own. The result keeps the
// rising order of expectedKeys.
std::vector<int> rowsOf(const std::function<bool(int)>& pick) {
  std::vector<int> out;
  for (int k : expectedKeys())
    if (k != 10500 && pick(k)) out.push_back(k);
  return out;
}

// ---- the whole table -------------------------------------------------------------

TEST(MonsterTable, HoldsTheFamiliesKeysWithTheKeyAsIdAndItsModelsRowsElsewhere) {
  std::vector<int> keys;
  for (const MonsterRow& r : monsterprop().rows()) {
    keys.push_back(r.ID);
    EXPECT_TRUE(idInRange(r.ID, MONSTER_MIN_ID, MONSTER_MAX_ID)) << r.ID;
    EXPECT_NE(r.ID, MONSTER_MIN_ID);
    EXPECT_NE(r.ModelID, CALLER_MIN_ID) << r.ID;
    EXPECT_NE(r.ModelID, MONSTER_MIN_ID) << r.ID;
    // The unit reads its own row under its model, in the table of its kind.
    if (r.ModelID > MONSTER_MIN_ID) {
      // The largest range is tested first, as a monster model is also above the summon limit.
      // 10028 with model 10021 is looked up here, 11006 with model 1006 in the caller table, and
      // 10027 with model 2 in the hero table.
      EXPECT_TRUE(monsterprop().getProp(r.ModelID)) << r.ID;
    } else if (r.ModelID > CALLER_MIN_ID) {
      EXPECT_TRUE(callerprop().getProp(r.ModelID)) << r.ID;
    } else {
      EXPECT_TRUE(heroprop().getProp(r.ModelID)) << r.ID;
    }
  }
  // 1000 and 10000 sit on the edges of the id ranges: no unit is known by them.
  for (const CallerRow& c : callerprop().rows()) {
    EXPECT_NE(c.ID, CALLER_MIN_ID);
    EXPECT_NE(c.ModelID, CALLER_MIN_ID) << c.ID;
    EXPECT_NE(c.ModelID, MONSTER_MIN_ID) << c.ID;
  }
  // These families end at 14038; the later rows have their own checks.
  std::sort(keys.begin(), keys.end());
  // Needs the sorted order: it cuts everything from the first key of 14039 or more. When there is
  // no such key, find_if returns the end and nothing is removed.
  keys.erase(std::find_if(keys.begin(), keys.end(), [](int k) { return k >= 14039; }), keys.end());
  // Comparing the full lists catches a missing key, an extra one and a key that occurs twice. The
  // fixed size after it guards expectedKeys itself against a change to its ranges.
  EXPECT_EQ(keys, expectedKeys());
  EXPECT_EQ(keys.size(), 130u);
  for (int gap : {10000, 10029, 10050, 10499, 10501, 11005, 11007, 12026, 12029, 12050, 13005, 14026, 14029})
    EXPECT_FALSE(monsterprop().getProp(gap)) << gap;
}

TEST(MonsterTable, EveryRowHasItsModelCareerDamageTypeAndSpeeds) {
  for (int key : rowsOf([](int) { return true; })) {
    const Base& b = *baseOf(baseKeyOf(key));
    const MonsterRow& r = row(key);
    EXPECT_EQ(r.ModelID, b.model) << key;
    EXPECT_EQ(r.CareerID, b.career) << key;
    EXPECT_EQ(r.MPType, b.mp) << key;
    std::pair<int, int> speeds{b.atkSpeed, b.mvSpeed};
    // Speeds of the elite's own replace the pair of the base. Rows without an entry, second copies
    // among them, must keep the base's speeds unchanged.
    if (auto own = eliteSpeeds().find(key); own != eliteSpeeds().end()) speeds = own->second;
    EXPECT_EQ(std::make_pair(r.AtkSpeed, r.MvSpeed), speeds) << key;
  }
  // The elite speeds of 12031 to 12039 and 12041 are the base row's one place back.
  for (int key = 12031; key <= 12041; ++key) {
    // 12040 has no entry in eliteSpeeds: it keeps the speeds of its own base, so the shift doesn't
    // apply to it.
    if (key == 12040) continue;
    // One place back means that 12031 carries the speeds of 10030, which are 55 and 120, and 12039
    // those of 10038. 12041 skips a place and takes 10039's, 65 and 150.
    const Base& back = *baseOf(key == 12041 ? 10039 : key - 2001);
    EXPECT_EQ(std::make_pair(row(key).AtkSpeed, row(key).MvSpeed), std::make_pair(back.atkSpeed, back.mvSpeed)) << key;
  }
}

TEST(MonsterTable, TertiaryColumnsFollowTheRowsProfileAndTheCommonFormulas) {
  for (int key : rowsOf([](int) { return true; })) {
    const MonsterRow& r = row(key);
    const auto [profile, elite] = profileOf(key);
    // In the order Hit, Dodge, de-crit, penetration, as indexed below. 12040 stands on profile 3
    // as an elite, so its Hit is on rung 3 and gives 236 at level 59.
    const std::array<int, 4> n = rungsOf(profile, elite);
    EXPECT_TRUE(sameCurve(r.Hit, [&](double L) { return hitRung(n[0], L); })) << key;
    EXPECT_TRUE(sameCurve(r.Dodge, [&](double L) { return dodgeRung(n[1], L); })) << key;
    EXPECT_TRUE(sameCurve(r.PDeCrit, [&](double L) { return deCritRung(n[2], L); })) << key;
    EXPECT_TRUE(sameFormula(r.MDeCrit, r.PDeCrit)) << key;
    // Penetration stands in the column of the row's own damage type. The other column must be a
    // formula worth 0; a plain 0 there fails.
    const LevelFormula& pen = r.MPType == 1 ? r.PDeArmor : r.MDeArmor;
    const LevelFormula& other = r.MPType == 1 ? r.MDeArmor : r.PDeArmor;
    EXPECT_TRUE(sameCurve(pen, [&](double L) { return penRung(n[3], L); })) << key;
    EXPECT_TRUE(formulaOfZero(other)) << key;
    // This and the next four columns are the same in each row checked here, whatever its profile:
    // 0 up to level 54, then a start value and a slope. VampireLvl is 60 at 55 and 64 at 56.
    EXPECT_TRUE(sameCurve(r.VampireLvl, [](double L) { return fromFiftyFive(60, 4, L); })) << key;
    EXPECT_TRUE(sameCurve(r.HPRef, [](double L) { return fromFiftyFive(200, 80, L); })) << key;
    EXPECT_TRUE(sameCurve(r.CritV, [](double L) { return fromFiftyFive(75, 15, L); })) << key;
    EXPECT_TRUE(sameCurve(r.DecHurt, [](double L) { return fromFiftyFive(125, 25, L); })) << key;
    EXPECT_TRUE(sameCurve(r.DecCritHurt, [](double L) { return fromFiftyFive(75, 15, L); })) << key;
    for (const LevelFormula* zero : {&r.CureE, &r.DecMP, &r.Thump}) EXPECT_TRUE(formulaOfZero(*zero)) << key;
    const Curve curve = addHurtOf(key);
    EXPECT_TRUE(sameCurve(r.AddHurt, curve)) << key << " AddHurt";
  }
}

TEST(MonsterTable, PrimaryColumnsHaveTheirShapes) {
  // 10026 to 10028 are left out because they don't keep to the shapes: the HP of 10026 is 320 × L,
  // and that of 10027 grows with 50 + L/2 instead of 40 + L/2. Their columns are checked against
  // whole formulas in the next test.
  for (int key : rowsOf([](int k) { return k < 10026 || k > 10028; })) {
    const MonsterRow& r = row(key);
    EXPECT_TRUE(fit(r.HP, hpShape)) << key;
    const LevelFormula& main = r.MPType == 1 ? r.PAttack : r.MAttack;
    const LevelFormula& other = r.MPType == 1 ? r.MAttack : r.PAttack;
    EXPECT_TRUE(fit(main, attackShape)) << key;
    // The other attack is the plain 0, but in 10001, 10015 and their copies.
    const int base = baseKeyOf(key);
    // These two and their copies hit with both kinds of attack. The multiplier of the second
    // attack is 2 in each of them; the constant is 25 for 10001 and its copies, 15 for 12015 and 0
    // for 10015 and 14015. So 12001 gives 25 + 2 × 2.6 = 30.2 at level 1.
    if (base == 10001 || base == 10015) {
      EXPECT_FALSE(other.isConstant()) << key;
      const auto f = fit(other, attackShape);
      ASSERT_TRUE(f) << key;
      EXPECT_EQ(f->b, 2) << key;
      EXPECT_EQ(f->a, base == 10001 ? 25 : key == 12015 ? 15 : 0) << key;
    } else {
      EXPECT_TRUE(plainZero(other)) << key;
    }
    EXPECT_TRUE(fit(r.PArmor, linear)) << key;
    EXPECT_TRUE(fit(r.MArmor, linear)) << key;
    // A crit column has to be a formula even where it is worth 0, and it has no constant term, so
    // crit is 0 at level 0. ASSERT on the fit is needed because the next line reads through the
    // optional.
    for (const LevelFormula* crit : {&r.PCrit, &r.MCrit}) {
      ASSERT_FALSE(crit->isConstant()) << key;
      const auto f = fit(*crit, linear);
      ASSERT_TRUE(f) << key;
      EXPECT_EQ(f->a, 0) << key;
    }
    // The crit of the other damage type is L × 0, but 10041's physical crit.
    const LevelFormula& otherCrit = r.MPType == 1 ? r.MCrit : r.PCrit;
    // The exception is for the base row alone. Its elite 12041 is also a magic row and must have a
    // physical crit of 0.
    const bool physicalCritInMagicRow = key == 10041;
    // Only magic rows are held to 0 here. Physical rows may carry a magic crit: the second copies
    // from 14030 on have 1 × L, which a later test checks.
    if (r.MPType == 2 && !physicalCritInMagicRow) {
      EXPECT_EQ(fit(otherCrit, linear)->b, 0) << key;
    }
  }
}

TEST(MonsterTable, TheRowsGivenWholeAreAsStated) {
  struct Case {
    int key;
    const char* column;
    // A pointer to the column, so one table of cases can name any formula column of a row. The
    // text beside it serves the failure message.
    LevelFormula MonsterRow::*col;
    std::function<double(double)> want;
  };
  const Case cases[] = {
      {10002, "HP", &MonsterRow::HP, [](double L) { return 300 + hpShape(L) * 3.2; }},
      {10002, "PAttack", &MonsterRow::PAttack, [](double L) { return 55 + attackShape(L) * 0.8; }},
      {10002, "PArmor", &MonsterRow::PArmor, [](double L) { return 5.6 * L; }},
      {10002, "MArmor", &MonsterRow::MArmor, [](double L) { return 4.6 * L; }},
      {10002, "PCrit", &MonsterRow::PCrit, [](double L) { return 2 * L; }},
      {10026, "HP", &MonsterRow::HP, [](double L) { return 320 * L; }},
      {10026, "PArmor", &MonsterRow::PArmor, [](double L) { return 3 * L; }},
      {10026, "MArmor", &MonsterRow::MArmor, [](double L) { return 3 * L; }},
      {10027, "HP", &MonsterRow::HP, [](double L) { return 1000 + (50 + L / 2) * L; }},
      {10027, "MAttack", &MonsterRow::MAttack, [](double L) { return 80 + (4 + L / 9) * L; }},
      {10027, "PArmor", &MonsterRow::PArmor, [](double L) { return 13 * L; }},
      {10027, "MArmor", &MonsterRow::MArmor, [](double L) { return 10 * L + 5; }},
      {10027, "MCrit", &MonsterRow::MCrit, [](double L) { return L; }},
      {10028, "HP", &MonsterRow::HP, [](double L) { return 600 + hpShape(L) * 1.6; }},
      {10028, "MAttack", &MonsterRow::MAttack, [](double L) { return 25 + attackShape(L) / 2; }},
      {10028, "PArmor", &MonsterRow::PArmor, [](double L) { return 10 + 4 * L; }},
      {10028, "MArmor", &MonsterRow::MArmor, [](double L) { return 2 * L + 10; }},
      {10030, "HP", &MonsterRow::HP, [](double L) { return 800 + hpShape(L) * 3; }},
      {10030, "PAttack", &MonsterRow::PAttack, [](double L) { return 50 + attackShape(L) * 1.1; }},
      {10030, "PArmor", &MonsterRow::PArmor, [](double L) { return 10 + 7 * L; }},
      {10030, "MArmor", &MonsterRow::MArmor, [](double L) { return 6 * L; }},
      {10042, "HP", &MonsterRow::HP, [](double L) { return 230 + hpShape(L) * 0.8; }},
      {10042, "MAttack", &MonsterRow::MAttack, [](double L) { return 40 + attackShape(L) * 1.5; }},
      {10042, "PArmor", &MonsterRow::PArmor, [](double L) { return 10 + 3.5 * L; }},
      {10042, "MCrit", &MonsterRow::MCrit, [](double L) { return 2 * L; }},
      {11006, "HP", &MonsterRow::HP, [](double L) { return 1000 + hpShape(L) * 2.8; }},
      {11006, "MAttack", &MonsterRow::MAttack, [](double L) { return 100 + attackShape(L) * 1.1; }},
      {11006, "MArmor", &MonsterRow::MArmor, [](double L) { return 6.5 * L + 5; }},
      {12008, "HP", &MonsterRow::HP, [](double L) { return 2200 + hpShape(L) * 9.6; }},
      {12008, "PAttack", &MonsterRow::PAttack, [](double L) { return 55 + attackShape(L) * 0.7; }},
      {12008, "MArmor", &MonsterRow::MArmor, [](double L) { return 4 * L + 5; }},
      {12015, "HP", &MonsterRow::HP, [](double L) { return 2000 + hpShape(L) * 9.15; }},
      {12015, "MAttack", &MonsterRow::MAttack, [](double L) { return 15 + attackShape(L) * 2; }},
      {12023, "MAttack", &MonsterRow::MAttack, [](double L) { return 140 + attackShape(L) * 3.8; }},
      {12023, "PArmor", &MonsterRow::PArmor, [](double L) { return 5 + 1.5 * L; }},
      {12025, "HP", &MonsterRow::HP, [](double L) { return 3500 + hpShape(L) * 9.9; }},
      {12025, "MArmor", &MonsterRow::MArmor, [](double L) { return 8 * L + 5; }},
      {12041, "MAttack", &MonsterRow::MAttack, [](double L) { return attackShape(L) * 1.25; }},
      {12041, "PArmor", &MonsterRow::PArmor, [](double L) { return 5 + 5 * L; }},
      {12041, "MArmor", &MonsterRow::MArmor, [](double L) { return 8.5 * L; }},
      {12043, "HP", &MonsterRow::HP, [](double L) { return 3200 + hpShape(L) * 7.5; }},
      {12043, "PAttack", &MonsterRow::PAttack, [](double L) { return 55 + attackShape(L) * 1.25; }},
      {13006, "HP", &MonsterRow::HP, [](double L) { return 3000 + hpShape(L) * 8.4; }},
      {13006, "MArmor", &MonsterRow::MArmor, [](double L) { return 6.5 * L + 5; }},
      {14001, "PArmor", &MonsterRow::PArmor, [](double L) { return 10 + 3.5 * L; }},
      {14001, "MArmor", &MonsterRow::MArmor, [](double L) { return 3 * L; }},
      {14007, "PArmor", &MonsterRow::PArmor, [](double L) { return 8 + 1.5 * L; }},
      {14007, "MArmor", &MonsterRow::MArmor, [](double L) { return 2 * L; }},
      {14022, "HP", &MonsterRow::HP, [](double L) { return 190 + hpShape(L) * 0.7; }},
      {14022, "PArmor", &MonsterRow::PArmor, [](double L) { return 1.8 * L; }},
      {14022, "MCrit", &MonsterRow::MCrit, [](double L) { return 2.5 * L; }},
  };
  // Compared through sameCurve, so the cases fix the values at levels 0 to 120 and not the way a
  // formula is written: attackShape / 2 and attackShape × 0.5 are the same here.
  for (const Case& c : cases) EXPECT_TRUE(sameCurve(row(c.key).*c.col, c.want)) << c.key << " " << c.column;
  // 10500 is linear in every column, with eight plain zeros.
  const MonsterRow& boss = row(10500);
  // Each column is a + b × L. HP, for instance, is 1,000,000 + 500,000 × L, which makes 1,500,000
  // at level 1.
  const struct {
    LevelFormula MonsterRow::*col;
    double a, b;
  } linearColumns[] = {{&MonsterRow::HP, 1000000, 500000}, {&MonsterRow::PAttack, 2000, 20},
                       {&MonsterRow::MAttack, 2500, 25},    {&MonsterRow::PArmor, 1000, 15},
                       {&MonsterRow::MArmor, 450, 10},      {&MonsterRow::PCrit, 100, 10},
                       {&MonsterRow::Hit, 80, 10},          {&MonsterRow::Dodge, 20, 2},
                       {&MonsterRow::PDeCrit, 20, 3},       {&MonsterRow::MDeCrit, 15, 2},
                       {&MonsterRow::PDeArmor, 80, 8},      {&MonsterRow::CritV, 10, 1},
                       {&MonsterRow::DecHurt, 100, 10},     {&MonsterRow::AddHurt, 150, 15}};
  for (const auto& c : linearColumns) EXPECT_TRUE(sameCurve(boss.*c.col, [&](double L) { return c.a + c.b * L; }));
  for (LevelFormula MonsterRow::*zero : {&MonsterRow::CureE, &MonsterRow::DecCritHurt, &MonsterRow::DecMP,
                                         &MonsterRow::HPRef, &MonsterRow::MCrit, &MonsterRow::MDeArmor,
                                         &MonsterRow::Thump, &MonsterRow::VampireLvl})
    EXPECT_TRUE(plainZero(boss.*zero));
  // The MPType is 2, yet in the lists above the penetration that grows stands in PDeArmor and
  // MDeArmor is a plain 0. The rule of the common rows would fail here, one more reason why rowsOf
  // drops this key.
  EXPECT_EQ(std::make_tuple(boss.AtkSpeed, boss.CareerID, boss.MPType, boss.ModelID, boss.MvSpeed),
            std::make_tuple(65, 1, 2, 10500, 110));
}

// The wanted values are written as numbers, not computed with the reference curves. A slip in
// hitRung, pair or the shapes that happened to agree with the table would pass the tests above but
// fail here.
TEST(MonsterTable, ShapesAndRungsAtTheLevelsAroundEachStep) {
  struct Case {
    int key;
    const char* column;
    LevelFormula MonsterRow::*col;
    int level;
    double want;
  };
  // The levels sit on both sides of a change: 54, 55 and 56 for AddHurt and penetration, 59, 60,
  // 74 and 75 for the rungs. The HP of 10030 at 60 is 800 + 3 × (70 × 60) = 13400.
  const Case cases[] = {
      {10030, "HP", &MonsterRow::HP, 60, 13400},          {10030, "PAttack", &MonsterRow::PAttack, 60, 611},
      {10030, "AddHurt", &MonsterRow::AddHurt, 54, 324},  {10030, "AddHurt", &MonsterRow::AddHurt, 55, 330},
      {10030, "AddHurt", &MonsterRow::AddHurt, 56, 349},  {10030, "PDeArmor", &MonsterRow::PDeArmor, 54, 0},
      {10030, "PDeArmor", &MonsterRow::PDeArmor, 55, 100}, {10030, "PDeArmor", &MonsterRow::PDeArmor, 74, 195},
      {10030, "PDeArmor", &MonsterRow::PDeArmor, 75, 200}, {10030, "PDeCrit", &MonsterRow::PDeCrit, 59, 236},
      {10030, "PDeCrit", &MonsterRow::PDeCrit, 60, 240},  {10030, "PDeCrit", &MonsterRow::PDeCrit, 74, 352},
      {10030, "PDeCrit", &MonsterRow::PDeCrit, 75, 360},  {10002, "AddHurt", &MonsterRow::AddHurt, 54, 162},
      {10002, "AddHurt", &MonsterRow::AddHurt, 55, 165},  {10003, "AddHurt", &MonsterRow::AddHurt, 54, 0},
      {10003, "AddHurt", &MonsterRow::AddHurt, 55, 125},  {10016, "HP", &MonsterRow::HP, 1, 64.425},
      {10028, "MAttack", &MonsterRow::MAttack, 60, 280},  {10026, "HP", &MonsterRow::HP, 60, 19200},
      {10500, "HP", &MonsterRow::HP, 1, 1500000},         {10500, "HP", &MonsterRow::HP, 2, 2000000},
      {10500, "PAttack", &MonsterRow::PAttack, 1, 2020},  {10500, "MAttack", &MonsterRow::MAttack, 1, 2525},
      {10500, "PArmor", &MonsterRow::PArmor, 1, 1015},    {10500, "MArmor", &MonsterRow::MArmor, 1, 460},
      {10500, "PCrit", &MonsterRow::PCrit, 1, 110},       {10500, "Hit", &MonsterRow::Hit, 1, 90},
      {10500, "Dodge", &MonsterRow::Dodge, 1, 22},        {10500, "PDeCrit", &MonsterRow::PDeCrit, 1, 23},
      {10500, "MDeCrit", &MonsterRow::MDeCrit, 1, 17},    {10500, "PDeArmor", &MonsterRow::PDeArmor, 1, 88},
      {10500, "CritV", &MonsterRow::CritV, 1, 11},        {10500, "DecHurt", &MonsterRow::DecHurt, 1, 110},
      {10500, "AddHurt", &MonsterRow::AddHurt, 1, 165},
      // Elite copies.
      {12008, "HP", &MonsterRow::HP, 1, 2588.8},          {12008, "HP", &MonsterRow::HP, 60, 42520},
      {10008, "HP", &MonsterRow::HP, 1, 729.6},           {10008, "HP", &MonsterRow::HP, 60, 14040},
      {13006, "HP", &MonsterRow::HP, 1, 3340.2},          {11006, "HP", &MonsterRow::HP, 1, 1113.4},
      {13006, "HP", &MonsterRow::HP, 60, 38280},          {12031, "MAttack", &MonsterRow::MAttack, 1, 3.77},
      {12031, "MAttack", &MonsterRow::MAttack, 60, 739.5}, {10031, "MAttack", &MonsterRow::MAttack, 1, 78.38},
      {10031, "MAttack", &MonsterRow::MAttack, 60, 738},  {12034, "MAttack", &MonsterRow::MAttack, 63, 970.2},
      {10034, "MAttack", &MonsterRow::MAttack, 63, 972.04}, {12040, "Hit", &MonsterRow::Hit, 59, 236},
      {12040, "Hit", &MonsterRow::Hit, 60, 240},          {12040, "Hit", &MonsterRow::Hit, 74, 352},
      {12040, "Hit", &MonsterRow::Hit, 75, 360},          {12040, "Hit", &MonsterRow::Hit, 76, 370},
      {12030, "Dodge", &MonsterRow::Dodge, 59, 147.5},    {12030, "Dodge", &MonsterRow::Dodge, 76, 231.5},
      {12025, "AddHurt", &MonsterRow::AddHurt, 54, 648},  {12025, "AddHurt", &MonsterRow::AddHurt, 55, 660},
      {10025, "AddHurt", &MonsterRow::AddHurt, 54, 432},  {10025, "AddHurt", &MonsterRow::AddHurt, 55, 440},
      {12030, "AddHurt", &MonsterRow::AddHurt, 54, 648},  {12030, "AddHurt", &MonsterRow::AddHurt, 55, 660},
      {12030, "AddHurt", &MonsterRow::AddHurt, 56, 670},  {12043, "AddHurt", &MonsterRow::AddHurt, 56, 135},
      {12005, "MArmor", &MonsterRow::MArmor, 1, 13},      {12030, "MArmor", &MonsterRow::MArmor, 10, 60},
      {13006, "MArmor", &MonsterRow::MArmor, 10, 70},     {12039, "MCrit", &MonsterRow::MCrit, 10, 15},
      {12015, "MAttack", &MonsterRow::MAttack, 1, 20.2},  {12001, "MAttack", &MonsterRow::MAttack, 1, 30.2},
      {12003, "PAttack", &MonsterRow::PAttack, 60, 662},  {10003, "PAttack", &MonsterRow::PAttack, 60, 896},
      // Second copies.
      {14025, "HP", &MonsterRow::HP, 1, 1308.65},         {14025, "HP", &MonsterRow::HP, 60, 15035},
      {14007, "PArmor", &MonsterRow::PArmor, 60, 98},     {14007, "MArmor", &MonsterRow::MArmor, 60, 120},
      {10007, "PArmor", &MonsterRow::PArmor, 60, 152},    {10007, "MArmor", &MonsterRow::MArmor, 60, 180},
      {14005, "PArmor", &MonsterRow::PArmor, 60, 142},    {14005, "MArmor", &MonsterRow::MArmor, 60, 288},
      {14017, "PArmor", &MonsterRow::PArmor, 80, 173},    {10017, "PArmor", &MonsterRow::PArmor, 80, 173},
      {14017, "MArmor", &MonsterRow::MArmor, 80, 144},    {10017, "MArmor", &MonsterRow::MArmor, 80, 224},
      {14022, "Hit", &MonsterRow::Hit, 59, 118},          {14022, "MDeArmor", &MonsterRow::MDeArmor, 55, 100},
      {14022, "MDeArmor", &MonsterRow::MDeArmor, 75, 200}, {14001, "PDeCrit", &MonsterRow::PDeCrit, 76, 276},
      {14018, "AddHurt", &MonsterRow::AddHurt, 30, 90},   {14012, "AddHurt", &MonsterRow::AddHurt, 54, 0},
      {14012, "AddHurt", &MonsterRow::AddHurt, 55, 125},
  };
  for (const Case& c : cases) EXPECT_NEAR(at(row(c.key).*c.col, c.level), c.want, 1e-9) << c.key << " " << c.column << " " << c.level;
  // 12031 passes its base's magic attack only from level 60, 12034 from 64,
  // 12041 from 25 and 12040 from 78.
  for (const auto& [elite, from] : {std::pair{12031, 60}, {12034, 64}, {12041, 25}, {12040, 78}}) {
    // This line and the next pin the level of the change: at the level before, the elite may at
    // most equal its base; at the level itself it must be greater. For 12031 that is 718.62
    // against 719.28 at 59, and 739.5 against 738 at 60.
    EXPECT_LE(at(row(elite).MAttack, from - 1), at(row(elite - 2000).MAttack, from - 1)) << elite;
    EXPECT_GT(at(row(elite).MAttack, from), at(row(elite - 2000).MAttack, from)) << elite;
  }
  // The curves at level 100: late, (3, 24), (1.5, 26), (2, 25).
  EXPECT_DOUBLE_EQ(at(row(14003).AddHurt, 100), 1250);
  // 55 × 3 + 24 × 45 = 1245, a little under the late form's 1250. The (1.5, 26) pair ends above
  // both, with 82.5 + 1170 = 1252.5.
  EXPECT_DOUBLE_EQ(at(row(14005).AddHurt, 100), 1245);
  EXPECT_DOUBLE_EQ(at(row(14001).AddHurt, 100), 1252.5);
  EXPECT_DOUBLE_EQ(at(row(14036).AddHurt, 100), 1235);
}

// ---- counts and bounds --------------------------------------------------------------

struct Spread {
  // Gathers one coefficient over a group of rows: its bounds and how often each value occurs. Both
  // bounds stay 0 when nothing was added, so an empty group would show up as bounds of 0.
  double least = 0, greatest = 0;
  std::map<double, int> counts;
  // The value is rounded before it becomes a map key, so 0.30000000000000004 and 0.3 are counted
  // together. The first value has to set both bounds; otherwise the initial 0 would remain the
  // least of a group of positive values.
  void add(double v) {
    v = tidy(v);
    if (counts.empty()) least = greatest = v;
    least = std::min(least, v);
    greatest = std::max(greatest, v);
    ++counts[v];
  }
  // Rounds the value asked for in the same way as add does, so a literal finds its entry. A value
  // that never occurred gives 0.
  int count(double v) const {
    auto it = counts.find(tidy(v));
    return it == counts.end() ? 0 : it->second;
  }
  // v is the most common value, held by `n` rows; no other value as often.
  bool mostCommon(double v, int n) const {
    // The count must be exactly n, not at least n, so one more row with this value also fails. A
    // tie with another value fails in the loop below.
    if (count(v) != n) return false;
    for (const auto& [value, c] : counts)
      if (value != tidy(v) && c >= n) return false;
    return true;
  }
};

// attack belongs to the row's main attack, PAttack or MAttack depending on MPType. The second
// attack of 10001 and 10015 isn't held here.
struct Coefficients {
  Fit hp, attack, pArmor, mArmor, pCrit, mCrit;
};
// A column that doesn't have the shape counts as a = 0, b = 0 without a failure at this point.
// PrimaryColumnsHaveTheirShapes is the test that reports the wrong shape; here it would only show
// as an odd bound or count.
Coefficients coefficientsOf(int key) {
  const MonsterRow& r = row(key);
  Coefficients c;
  c.hp = fit(r.HP, hpShape).value_or(Fit{});
  c.attack = fit(r.MPType == 1 ? r.PAttack : r.MAttack, attackShape).value_or(Fit{});
  c.pArmor = fit(r.PArmor, linear).value_or(Fit{});
  c.mArmor = fit(r.MArmor, linear).value_or(Fit{});
  c.pCrit = fit(r.PCrit, linear).value_or(Fit{});
  c.mCrit = fit(r.MCrit, linear).value_or(Fit{});
  return c;
}

// The function is given the key, not the row, so it can read a fitted coefficient or an expected
// value such as the x of addHurtOf.
Spread spreadOf(const std::vector<int>& keys, const std::function<double(int)>& of) {
  Spread s;
  for (int k : keys) s.add(of(k));
  return s;
}

// Exact comparison of doubles works because the bounds were tidied, which gives the same double as
// the short decimal literal. The bounds must be reached as well as kept: a least value above the
// stated one fails too.
void expectBounds(const Spread& s, double least, double greatest, const char* what) {
  EXPECT_EQ(s.least, least) << what;
  EXPECT_EQ(s.greatest, greatest) << what;
}

TEST(MonsterTable, TheFamiliesCountsOfProfilesCareersDamageTypesAndCurves) {
  auto count = [](const std::vector<int>& keys, const std::function<bool(int)>& pick) {
    // Returns a signed count, which is why the expected values below have no u suffix while those
    // compared with size() do.
    return std::count_if(keys.begin(), keys.end(), pick);
  };
  // 28 rows, 10001 to 10028. The numbers below leave the rest unsaid: 12 and 11 rows on profiles 1
  // and 2 leave 5 for profile 3, and 13 and 9 on careers 1 and 2 leave 6 for career 3.
  const std::vector<int> first = rowsOf([](int k) { return k <= 10028; });
  EXPECT_EQ(count(first, [](int k) { return profileOf(k).first == 1; }), 12);
  EXPECT_EQ(count(first, [](int k) { return profileOf(k).first == 2; }), 11);
  EXPECT_EQ(count(first, [](int k) { return row(k).CareerID == 1; }), 13);
  EXPECT_EQ(count(first, [](int k) { return row(k).CareerID == 2; }), 9);
  EXPECT_EQ(count(first, [](int k) { return row(k).MPType == 1; }), 15);
  // profileOf and addHurtOf give what the tests expect, not what the table holds. These counts
  // therefore check the lists at the top of the file, while the counts by CareerID and MPType read
  // the rows themselves.
  EXPECT_EQ(count(first, [](int k) { return addHurtOf(k) == kLate; }), 8);
  EXPECT_EQ(count(first, [](int k) { return addHurtOf(k) == pairOf(3); }), 7);
  const std::vector<int> second = rowsOf([](int k) { return k >= 10030 && k <= 10049; });
  EXPECT_EQ(count(second, [](int k) { return profileOf(k).first == 1; }), 6);
  EXPECT_EQ(count(second, [](int k) { return profileOf(k).first == 2; }), 10);
  EXPECT_EQ(count(second, [](int k) { return row(k).MPType == 1; }), 9);
  EXPECT_EQ(count(second, [](int k) { return addHurtOf(k) == kLate; }), 0);
  const std::vector<int> elites = rowsOf(isElite);
  EXPECT_EQ(elites.size(), 46u);
  EXPECT_EQ(count(elites, [](int k) { return addHurtOf(k) == kLate; }), 6);
  EXPECT_EQ(count(rowsOf([](int k) { return k >= 12030 && k <= 13006; }), [](int k) { return addHurtOf(k) == pairOf(2); }),
            13);
  // 25 + 9 rows: the bases 10001 to 10025 and 10030 to 10038 have a second copy, 10039 to 10049
  // and 11006 have none.
  const std::vector<int> copies = rowsOf(isSecond);
  EXPECT_EQ(copies.size(), 34u);
  EXPECT_EQ(count(copies, [](int k) { return addHurtOf(k) == kLate; }), 20);
  EXPECT_EQ(count(copies, [](int k) { return addHurtOf(k) == pairOf(3); }), 11);
  EXPECT_EQ(count(copies, [](int k) { return row(k).MPType == 1; }), 19);
  // Every profile count of the format: 18, 21 (with 11006 and no copy), 9 bases.
  const std::vector<int> basesAll = rowsOf([](int k) { return k < 12000; });
  EXPECT_EQ(count(basesAll, [](int k) { return profileOf(k).first == 1; }), 18);
  EXPECT_EQ(count(basesAll, [](int k) { return profileOf(k).first == 2; }), 22);
  EXPECT_EQ(count(basesAll, [](int k) { return profileOf(k).first == 3; }), 9);
}

TEST(MonsterTable, CoefficientsOfTheOrdinaryBasesLieWithinTheirBounds) {
  // 10026 to 10028 stay out, as the HP of two of them would fit no shape and enter the spreads as
  // zeros.
  const std::vector<int> rows1 = rowsOf([](int k) { return k <= 10025; });
  // Makes a function from key to one number. The two member pointers apply from left to right: the
  // first picks the column's Fit, the second its a or b. They are captured by value, since the
  // returned function outlives this call.
  auto of = [](double Fit::*part, Fit Coefficients::*column) {
    return [=](int k) { return coefficientsOf(k).*column.*part; };
  };
  // Despite its name it picks the rows of the given MPType, so it is called with 2 to get the
  // magic rows as well.
  auto physical = [&](const std::vector<int>& keys, int mp) {
    std::vector<int> out;
    for (int k : keys)
      if (row(k).MPType == mp) out.push_back(k);
    return out;
  };
  {
    const Spread hpA = spreadOf(rows1, of(&Fit::a, &Coefficients::hp));
    expectBounds(hpA, 30, 1175, "HP a");
    EXPECT_TRUE(hpA.mostCommon(600, 4));
    const Spread hpC = spreadOf(rows1, of(&Fit::b, &Coefficients::hp));
    expectBounds(hpC, 0.45, 3.3, "HP c");
    // No multiplier is shared by more than two rows, and the five values on the next line are
    // shared by exactly two.
    for (const auto& [v, n] : hpC.counts) EXPECT_LE(n, 2) << v;
    for (double twice : {0.6, 2.0, 3.0, 3.1, 3.2}) EXPECT_EQ(hpC.count(twice), 2) << twice;
    const Spread pa = spreadOf(physical(rows1, 1), of(&Fit::a, &Coefficients::attack));
    expectBounds(pa, 50, 100, "physical attack a");
    for (double twice : {50, 55, 70, 80, 100}) EXPECT_EQ(pa.count(twice), 2) << twice;
    const Spread pc = spreadOf(physical(rows1, 1), of(&Fit::b, &Coefficients::attack));
    expectBounds(pc, 0.7, 1.7, "physical attack c");
    for (double twice : {0.7, 0.8, 0.85, 1.7}) EXPECT_EQ(pc.count(twice), 2) << twice;
    const Spread ma = spreadOf(physical(rows1, 2), of(&Fit::a, &Coefficients::attack));
    expectBounds(ma, 45, 188, "magic attack a");
    EXPECT_EQ(ma.count(55), 2);
    EXPECT_EQ(ma.count(65), 2);
    const Spread mc = spreadOf(physical(rows1, 2), of(&Fit::b, &Coefficients::attack));
    expectBounds(mc, 1.0, 3.8, "magic attack c");
    EXPECT_TRUE(mc.mostCommon(1.2, 3));
    const Spread paA = spreadOf(rows1, of(&Fit::a, &Coefficients::pArmor));
    expectBounds(paA, 0, 10, "PArmor a");
    EXPECT_TRUE(paA.mostCommon(10, 8));
    const Spread paB = spreadOf(rows1, of(&Fit::b, &Coefficients::pArmor));
    expectBounds(paB, 1.3, 6, "PArmor b");
    EXPECT_TRUE(paB.mostCommon(4.5, 3));
    const Spread maB = spreadOf(rows1, of(&Fit::b, &Coefficients::mArmor));
    expectBounds(maB, 1.8, 8, "MArmor b");
    EXPECT_TRUE(maB.mostCommon(4, 5));
    const Spread pcr = spreadOf(physical(rows1, 1), of(&Fit::b, &Coefficients::pCrit));
    expectBounds(pcr, 1, 5, "PCrit b");
    EXPECT_TRUE(pcr.mostCommon(1, 7));
    const Spread mcr = spreadOf(physical(rows1, 2), of(&Fit::b, &Coefficients::mCrit));
    expectBounds(mcr, 0, 3, "MCrit b");
    EXPECT_TRUE(mcr.mostCommon(3, 4));
    // In these rows the crit of the other damage type is 0 both ways round. That doesn't carry
    // over to the next batch, where physical rows may have a magic crit.
    for (int k : physical(rows1, 1)) EXPECT_EQ(coefficientsOf(k).mCrit.b, 0) << k;
    for (int k : physical(rows1, 2)) EXPECT_EQ(coefficientsOf(k).pCrit.b, 0) << k;
  }
  // Here both kinds of attack are taken together in one spread, unlike the first group, where
  // physical and magic rows have separate bounds.
  const std::vector<int> rows2 = rowsOf([](int k) { return k >= 10030 && k <= 10049; });
  {
    const Spread hpA = spreadOf(rows2, of(&Fit::a, &Coefficients::hp));
    expectBounds(hpA, 100, 800, "HP a");
    EXPECT_TRUE(hpA.mostCommon(500, 4));
    const Spread hpC = spreadOf(rows2, of(&Fit::b, &Coefficients::hp));
    expectBounds(hpC, 0.8, 3, "HP c");
    EXPECT_TRUE(hpC.mostCommon(0.8, 4));
    const Spread aA = spreadOf(rows2, of(&Fit::a, &Coefficients::attack));
    expectBounds(aA, 30, 100, "attack a");
    EXPECT_TRUE(aA.mostCommon(75, 4));
    const Spread aC = spreadOf(rows2, of(&Fit::b, &Coefficients::attack));
    expectBounds(aC, 0.9, 1.7, "attack c");
    EXPECT_TRUE(aC.mostCommon(1, 5));
    const Spread paA = spreadOf(rows2, of(&Fit::a, &Coefficients::pArmor));
    expectBounds(paA, 0, 10, "PArmor a");
    EXPECT_TRUE(paA.mostCommon(10, 8));
    EXPECT_EQ(paA.count(0), 2);
    const Spread paB = spreadOf(rows2, of(&Fit::b, &Coefficients::pArmor));
    expectBounds(paB, 3, 7, "PArmor b");
    EXPECT_TRUE(paB.mostCommon(3, 4));
    const Spread maB = spreadOf(rows2, of(&Fit::b, &Coefficients::mArmor));
    expectBounds(maB, 2.7, 9, "MArmor b");
    EXPECT_TRUE(maB.mostCommon(3, 6));
    const Spread pcr = spreadOf(rows2, of(&Fit::b, &Coefficients::pCrit));
    expectBounds(pcr, 0, 5, "PCrit b");
    EXPECT_TRUE(pcr.mostCommon(0, 10));
    const Spread mcr = spreadOf(rows2, of(&Fit::b, &Coefficients::mCrit));
    expectBounds(mcr, 0, 2, "MCrit b");
    EXPECT_TRUE(mcr.mostCommon(1, 10));
    const Spread x = spreadOf(rows2, [](int k) { return addHurtOf(k).x; });
    EXPECT_TRUE(x.mostCommon(3, 5));
  }
}

// ---- the copies against their bases ----------------------------------------------

TEST(MonsterTable, EliteCopiesFollowTheirBasesByTheEliteRule) {
  // Each set names the elites of 12001 to 12025 that depart in one respect, and each branch below
  // also checks the opposite: a key outside its set must show no change at all. An edit to one of
  // these rows may therefore need its key moved into or out of a set.
  const std::set<int> tripled = {12001, 12002, 12005, 12008, 12010, 12013, 12015, 12018, 12019, 12020, 12024, 12025};
  const std::set<int> mArmorRaised = {12003, 12004, 12007, 12017, 12021, 12022, 12023};
  const std::set<int> pArmorRaised = {12003, 12004, 12007, 12011, 12016, 12017, 12021, 12022, 12023};
  const std::set<int> attackCLowered = {12003, 12004, 12007, 12012, 12014, 12016, 12017, 12021};
  // Filled only from the first batch, 12001 to 12025. The second batch has its own bounds in the
  // next test.
  Spread hpA, hpC, atkA, atkC, paB, maB;
  for (int key : rowsOf(isElite)) {
    const int baseKey = baseKeyOf(key);
    const MonsterRow& e = row(key);
    const MonsterRow& b = row(baseKey);
    const Coefficients ec = coefficientsOf(key), bc = coefficientsOf(baseKey);
    // Names marked, descriptions kept (the Chinese of 12042 names one more stat).
    std::string baseCn = b.Name.cn;
    // The base names of these two end in a bracketed part that the elites drop, so both elites
    // carry the same Chinese name. Cutting at the byte is possible because in UTF-8 an ASCII
    // bracket never occurs inside another character.
    if (key == 12048 || key == 12049) baseCn = baseCn.substr(0, baseCn.find('('));
    EXPECT_EQ(e.Name.cn, baseCn + "(精英)") << key;
    EXPECT_EQ(e.Name.en, b.Name.en + " (Elite)") << key;
    EXPECT_EQ(e.Desc.en, b.Desc.en) << key;
    if (key == 12042) {
      EXPECT_NE(e.Desc.cn, b.Desc.cn);
    } else {
      EXPECT_EQ(e.Desc.cn, b.Desc.cn) << key;
    }
    // Never below the base in the tertiary columns (one rung higher in each).
    for (int L = 1; L <= kMaxCheckedLevel; ++L) {
      // Strictly greater, which is why the loop starts at 1: at level 0 these curves are 0 for
      // both rows. Penetration isn't compared, since it is 0 for both below level 55.
      EXPECT_GT(at(e.Hit, L), at(b.Hit, L)) << key << " " << L;
      EXPECT_GT(at(e.Dodge, L), at(b.Dodge, L)) << key << " " << L;
      EXPECT_GT(at(e.PDeCrit, L), at(b.PDeCrit, L)) << key << " " << L;
    }
    EXPECT_TRUE(sameFormula(e.PCrit, b.PCrit) || key == 12041) << key;
    EXPECT_TRUE(sameFormula(e.MCrit, b.MCrit) || key == 12039) << key;
    EXPECT_GT(ec.hp.a, bc.hp.a) << key;
    EXPECT_GT(ec.hp.b, bc.hp.b) << key;
    // The constant term of an elite's HP is a multiple of 100, with 12042 as the one exception.
    EXPECT_TRUE(key == 12042 || std::fmod(ec.hp.a, 100) == 0) << key;
    if (key <= 12025) {
      EXPECT_EQ(ec.mArmor.a, 5) << key;
      if (tripled.count(key)) {
        // Near instead of equal, because 3 times a tidied value such as 3.3 needn't be the same
        // double as 9.9. For 12008 this is 3 × 3.2 = 9.6.
        EXPECT_NEAR(ec.hp.b, 3 * bc.hp.b, 1e-9) << key;
        EXPECT_EQ(ec.attack.b, bc.attack.b) << key;
      } else {
        EXPECT_GE(ec.hp.b, 3.6) << key;
        EXPECT_LE(ec.hp.b, 7.5) << key;
        // Rows that aren't tripled grow by 3.5 to 10 times, with a multiplier between 3.6 and 7.5.
        // The margin of 1e-9 lets a ratio exactly on the limit pass in spite of division error.
        EXPECT_GE(ec.hp.b / bc.hp.b, 3.5 - 1e-9) << key;
        EXPECT_LE(ec.hp.b / bc.hp.b, 10 + 1e-9) << key;
      }
      // The difference is tidied once more: subtracting two rounded doubles can leave a remainder
      // around 1e-16, and the comparison with 0 below would then fail.
      const double mRaise = tidy(ec.mArmor.b - bc.mArmor.b), pRaise = tidy(ec.pArmor.b - bc.pArmor.b);
      if (mArmorRaised.count(key)) {
        EXPECT_GE(mRaise, 0.2) << key;
        EXPECT_LE(mRaise, 1.0) << key;
      } else {
        EXPECT_EQ(mRaise, 0) << key;
      }
      if (pArmorRaised.count(key)) {
        EXPECT_GE(pRaise, 0.2) << key;
        EXPECT_LE(pRaise, 1.8) << key;
      } else {
        EXPECT_EQ(pRaise, 0) << key;
      }
      EXPECT_EQ(ec.pArmor.a, key == 12004 ? 5 : bc.pArmor.a) << key;
      // Positive means that the elite has less than its base.
      const double cDrop = tidy(bc.attack.b - ec.attack.b), aDrop = tidy(bc.attack.a - ec.attack.a);
      if (attackCLowered.count(key)) {
        EXPECT_GE(cDrop, 0.1) << key;
        EXPECT_LE(cDrop, 0.5) << key;
        EXPECT_GE(ec.attack.b, 1.2) << key;
        EXPECT_LE(ec.attack.b, 1.6) << key;
      } else {
        EXPECT_EQ(cDrop, 0) << key;
      }
      // The constant term of the attack is kept, or falls by 10 to 50. 12002 is the exception: its
      // drop of -5 means a rise, from 55 to 60.
      EXPECT_TRUE(aDrop == 0 || (aDrop >= 10 && aDrop <= 50) || (key == 12002 && aDrop == -5)) << key;
      hpA.add(ec.hp.a);
      hpC.add(ec.hp.b);
      atkA.add(ec.attack.a);
      atkC.add(ec.attack.b);
      paB.add(ec.pArmor.b);
      maB.add(ec.mArmor.b);
    } else {
      // The second batch departs: no 5 on MArmor (13006 keeps its base's),
      // raised attack multipliers, magic attacks mostly without a constant.
      EXPECT_EQ(ec.mArmor.a, key == 13006 ? 5 : 0) << key;
      // MArmor's multiplier is the base's but in five rows.
      const bool ownMArmor = key == 12032 || key == 12034 || key == 12036 || key == 12039 || key == 12041;
      // Compares two yes-or-no answers, so it fails in both directions: when a row outside the
      // five differs from its base, and when one of the five doesn't.
      EXPECT_EQ(tidy(ec.mArmor.b) == tidy(bc.mArmor.b), !ownMArmor) << key;
      // 13006 sits among the second batch by number but follows the rule of the tripled rows: its
      // HP multiplier is 3 × 2.8 = 8.4 and its attack multiplier is the base's.
      if (key == 13006) {
        EXPECT_NEAR(ec.hp.b, 3 * bc.hp.b, 1e-9);
        EXPECT_EQ(ec.attack.b, bc.attack.b);
      } else if (key == 12039) {
        EXPECT_LT(ec.attack.b, bc.attack.b);
      } else {
        EXPECT_GT(ec.attack.b, bc.attack.b) << key;
      }
    }
  }
  expectBounds(hpA, 400, 3500, "elite HP a");
  EXPECT_TRUE(hpA.mostCommon(1000, 4));
  expectBounds(hpC, 3.6, 9.9, "elite HP c");
  EXPECT_EQ(hpC.count(4.5), 3);
  EXPECT_EQ(hpC.count(6), 3);
  expectBounds(atkA, 25, 188, "elite attack a");
  EXPECT_EQ(atkA.count(50), 3);
  EXPECT_EQ(atkA.count(100), 3);
  expectBounds(atkC, 0.7, 3.8, "elite attack c");
  EXPECT_TRUE(atkC.mostCommon(1.2, 6));
  expectBounds(paB, 1.5, 6, "elite PArmor b");
  EXPECT_TRUE(paB.mostCommon(4.5, 5));
  expectBounds(maB, 2.5, 8, "elite MArmor b");
  EXPECT_TRUE(maB.mostCommon(4, 7));
  // The magic elites of the second batch without a constant term.
  for (int key : {12031, 12034, 12035, 12036, 12040, 12041, 12044, 12046, 12047}) {
    EXPECT_EQ(coefficientsOf(key).attack.a, 0) << key;
  }
}

TEST(MonsterTable, TheSecondEliteBatchsCoefficientsLieWithinTheirBounds) {
  // 21 rows: 12030 to 12049 and 13006. 13006 counts here although its coefficients follow the
  // first batch's rule, so the bounds must allow for it.
  const std::vector<int> elites = rowsOf([](int k) { return k >= 12030 && k <= 13006; });
  auto of = [](double Fit::*part, Fit Coefficients::*column) {
    return [=](int k) { return coefficientsOf(k).*column.*part; };
  };
  auto kind = [&](int mp) {
    std::vector<int> out;
    for (int k : elites)
      if (row(k).MPType == mp) out.push_back(k);
    return out;
  };
  EXPECT_EQ(kind(1).size(), 9u);
  const Spread hpA = spreadOf(elites, of(&Fit::a, &Coefficients::hp));
  expectBounds(hpA, 750, 3500, "HP a");
  EXPECT_TRUE(hpA.mostCommon(3000, 5));
  const Spread hpC = spreadOf(elites, of(&Fit::b, &Coefficients::hp));
  expectBounds(hpC, 2, 10, "HP c");
  EXPECT_TRUE(hpC.mostCommon(8, 3));
  const Spread pa = spreadOf(kind(1), of(&Fit::a, &Coefficients::attack));
  expectBounds(pa, 55, 95, "physical attack a");
  EXPECT_TRUE(pa.mostCommon(85, 3));
  const Spread pc = spreadOf(kind(1), of(&Fit::b, &Coefficients::attack));
  expectBounds(pc, 1.25, 1.6, "physical attack c");
  EXPECT_EQ(pc.count(1.3), 2);
  EXPECT_EQ(pc.count(1.55), 2);
  const Spread ma = spreadOf(kind(2), of(&Fit::a, &Coefficients::attack));
  // Nine of the twelve magic rows have no constant term, the same nine keys that the test before
  // names. With the 0 already fixed, only the upper bound is left to state.
  EXPECT_EQ(ma.count(0), 9);
  EXPECT_EQ(ma.greatest, 100);
  const Spread mc = spreadOf(kind(2), of(&Fit::b, &Coefficients::attack));
  expectBounds(mc, 1.1, 1.8, "magic attack c");
  EXPECT_TRUE(mc.mostCommon(1.35, 3));
  const Spread paA = spreadOf(elites, of(&Fit::a, &Coefficients::pArmor));
  expectBounds(paA, 0, 10, "PArmor a");
  EXPECT_TRUE(paA.mostCommon(5, 8));
  EXPECT_EQ(paA.count(10), 6);
  const Spread paB = spreadOf(elites, of(&Fit::b, &Coefficients::pArmor));
  expectBounds(paB, 3, 7, "PArmor b");
  EXPECT_TRUE(paB.mostCommon(5, 5));
  const Spread maB = spreadOf(elites, of(&Fit::b, &Coefficients::mArmor));
  expectBounds(maB, 3, 9, "MArmor b");
  EXPECT_TRUE(maB.mostCommon(3, 6));
  const Spread pcr = spreadOf(kind(1), of(&Fit::b, &Coefficients::pCrit));
  expectBounds(pcr, 1, 5, "PCrit b");
  for (double twice : {1.0, 2.0, 2.5}) EXPECT_EQ(pcr.count(twice), 2) << twice;
  for (int k : kind(2)) EXPECT_EQ(coefficientsOf(k).pCrit.b, 0) << k;
  const Spread mcr = spreadOf(elites, of(&Fit::b, &Coefficients::mCrit));
  expectBounds(mcr, 0, 2, "MCrit b");
  EXPECT_TRUE(mcr.mostCommon(1, 11));
  EXPECT_EQ(mcr.count(0), 3);
}

TEST(MonsterTable, SecondCopiesAreTheirBasesWithLighterArmour) {
  // Count the copies whose armour multiplier is exactly two thirds of the base's, rounded to one
  // decimal. The others only have to come near it.
  int pExact = 0, mExact = 0;
  Spread pB, mB;
  for (int key : rowsOf(isSecond)) {
    const int baseKey = baseKeyOf(key);
    const MonsterRow& s = row(key);
    const MonsterRow& b = row(baseKey);
    EXPECT_EQ(s.ModelID, baseKey) << key;
    EXPECT_EQ(std::tie(s.Name.cn, s.Name.en, s.Desc.cn, s.Desc.en), std::tie(b.Name.cn, b.Name.en, b.Desc.cn, b.Desc.en))
        << key;
    // These columns are taken over unchanged and in the same form, so an edit to one of them in a
    // base row has to be made in its second copy too.
    for (LevelFormula MonsterRow::*same : {&MonsterRow::HP, &MonsterRow::PAttack, &MonsterRow::MAttack,
                                           &MonsterRow::PCrit, &MonsterRow::MCrit})
      EXPECT_TRUE(sameFormula(s.*same, b.*same)) << key;
    const Coefficients sc = coefficientsOf(key), bc = coefficientsOf(baseKey);
    EXPECT_EQ(sc.pArmor.a, bc.pArmor.a) << key;
    EXPECT_EQ(sc.mArmor.a, 0) << key;
    // Two thirds of the base's multiplier, rounded to one decimal. 10007 has 2.4 for PArmor, which
    // gives 1.6; its copy has 1.5, so it is within the margin but not counted as exact. Its MArmor
    // of 3 gives 2, which the copy has exactly.
    const double twoThirdsP = std::round(bc.pArmor.b * 2 / 3 * 10) / 10, twoThirdsM = std::round(bc.mArmor.b * 2 / 3 * 10) / 10;
    // 14017 keeps the PArmor of its base, 173 at level 80 in both. It would fail the strict
    // comparison below and isn't counted in pExact; its MArmor is lighter like the others'.
    if (key == 14017) {
      EXPECT_EQ(sc.pArmor.b, bc.pArmor.b);
    } else {
      EXPECT_LT(sc.pArmor.b, bc.pArmor.b) << key;
      EXPECT_LE(std::fabs(sc.pArmor.b - twoThirdsP), 0.5 + 1e-9) << key;
      EXPECT_GE(sc.pArmor.b / bc.pArmor.b, 0.55 - 1e-9) << key;
      EXPECT_LE(sc.pArmor.b / bc.pArmor.b, 0.77 + 1e-3) << key;
      pExact += tidy(sc.pArmor.b) == tidy(twoThirdsP);
    }
    EXPECT_LT(sc.mArmor.b, bc.mArmor.b) << key;
    EXPECT_LE(std::fabs(sc.mArmor.b - twoThirdsM), 0.7 + 1e-9) << key;
    EXPECT_GE(sc.mArmor.b / bc.mArmor.b, 0.575 - 1e-9) << key;
    EXPECT_LE(sc.mArmor.b / bc.mArmor.b, 0.76 + 1e-9) << key;
    mExact += tidy(sc.mArmor.b) == tidy(twoThirdsM);
    pB.add(sc.pArmor.b);
    mB.add(sc.mArmor.b);
    // Never above the base in the tertiary columns; below 55 at most 3 × L.
    const LevelFormula& sPen = s.MPType == 1 ? s.PDeArmor : s.MDeArmor;
    const LevelFormula& bPen = b.MPType == 1 ? b.PDeArmor : b.MDeArmor;
    for (int L = 1; L <= kMaxCheckedLevel; ++L) {
      EXPECT_LE(at(s.Hit, L), at(b.Hit, L)) << key;
      EXPECT_LE(at(s.Dodge, L), at(b.Dodge, L)) << key;
      EXPECT_LE(at(s.PDeCrit, L), at(b.PDeCrit, L)) << key;
      EXPECT_LE(at(sPen, L), at(bPen, L)) << key;
      // The copies carry the late form, which is 0 here, or a pair with x of at most 3. From 55 on
      // the bound would no longer hold, as the late form jumps to 125 and rises by 25 a level.
      if (L < 55) {
        EXPECT_LE(at(s.AddHurt, L), 3 * L) << key;
      }
    }
  }
  // Out of 33 copies, as 14017 is left out; mExact is out of all 34.
  EXPECT_EQ(pExact, 13);
  EXPECT_EQ(mExact, 17);
  expectBounds(pB, 1, 4.8, "second-copy PArmor b");
  EXPECT_EQ(pB.count(2), 4);
  EXPECT_EQ(pB.count(3.5), 4);
  expectBounds(mB, 1.2, 6, "second-copy MArmor b");
  EXPECT_TRUE(mB.mostCommon(1.8, 4));
  // What the copies keep of their bases lies within the family's bounds.
  const std::vector<int> copies = rowsOf(isSecond);
  auto of = [](double Fit::*part, Fit Coefficients::*column) {
    return [=](int k) { return coefficientsOf(k).*column.*part; };
  };
  auto kind = [&](int mp) {
    std::vector<int> out;
    for (int k : copies)
      if (row(k).MPType == mp) out.push_back(k);
    return out;
  };
  const Spread hpA = spreadOf(copies, of(&Fit::a, &Coefficients::hp));
  expectBounds(hpA, 30, 1175, "second-copy HP a");
  EXPECT_TRUE(hpA.mostCommon(500, 5));
  const Spread hpC = spreadOf(copies, of(&Fit::b, &Coefficients::hp));
  expectBounds(hpC, 0.45, 3.3, "second-copy HP c");
  EXPECT_EQ(hpC.count(2), 4);
  EXPECT_EQ(hpC.count(3), 4);
  for (const auto& [v, n] : hpC.counts) EXPECT_LE(n, 4) << v;
  const Spread aA = spreadOf(copies, of(&Fit::a, &Coefficients::attack));
  expectBounds(aA, 45, 188, "second-copy attack a");
  EXPECT_TRUE(aA.mostCommon(75, 5));
  const Spread aC = spreadOf(copies, of(&Fit::b, &Coefficients::attack));
  expectBounds(aC, 0.7, 3.8, "second-copy attack c");
  EXPECT_TRUE(aC.mostCommon(1.2, 5));
  const Spread paA = spreadOf(copies, of(&Fit::a, &Coefficients::pArmor));
  expectBounds(paA, 0, 10, "second-copy PArmor a");
  EXPECT_TRUE(paA.mostCommon(10, 10));
  EXPECT_EQ(paA.count(0), 5);
  const Spread pc = spreadOf(kind(1), of(&Fit::b, &Coefficients::pCrit));
  expectBounds(pc, 1, 5, "second-copy PCrit b");
  EXPECT_TRUE(pc.mostCommon(1, 9));
  EXPECT_EQ(pc.count(5), 3);
  const Spread mc = spreadOf(kind(2), of(&Fit::b, &Coefficients::mCrit));
  expectBounds(mc, 0, 3, "second-copy MCrit b");
  EXPECT_TRUE(mc.mostCommon(1, 5));
  EXPECT_EQ(mc.count(3), 4);
  // The physical copies split by batch: those of 10001 to 10025 have no magic crit, those from
  // 14030 on have 1 × L, as their bases do.
  for (int k : kind(1)) EXPECT_EQ(coefficientsOf(k).mCrit.b, k >= 14030 ? 1 : 0) << k;
}

TEST(MonsterTable, TextsAreWrittenInBothLanguagesAndBaseNamesAreDistinct) {
  // Names must be distinct among the base rows only. Second copies repeat the texts of their
  // bases, so they are left out.
  std::set<std::string> cn, en;
  for (int key : rowsOf([](int k) { return k < 12000; })) {
    const MonsterRow& r = row(key);
    for (const std::string* t : {&r.Name.cn, &r.Name.en, &r.Desc.cn, &r.Desc.en}) EXPECT_FALSE(t->empty()) << key;
    if (key >= 10026 && key <= 10028) {
      EXPECT_EQ(r.Desc.cn, r.Name.cn) << key;
      EXPECT_EQ(r.Desc.en, r.Name.en) << key;
    }
    // insert reports false when the name is already in the set, so the failure names the later of
    // the two rows.
    EXPECT_TRUE(cn.insert(r.Name.cn).second) << key;
    EXPECT_TRUE(en.insert(r.Name.en).second) << key;
  }
  // Dropping the bracketed part leaves the two elites with one Chinese name; the English names
  // still tell them apart.
  EXPECT_EQ(row(12048).Name.cn, row(12049).Name.cn);
  EXPECT_NE(row(12048).Name.en, row(12049).Name.en);
  // Checked by hand, since rowsOf never gives 10500.
  EXPECT_FALSE(row(10500).Name.en.empty());
}

TEST(MonsterTable, ColourRatesStartAtOneAndNeverFall) {
  // The map puts the colours in rising order, which the comparison of neighbours below depends on;
  // the order of the rows in the table doesn't matter. Should a colour occur twice, the later row
  // counts.
  std::map<int, double> rates;
  for (const MonsterColorAttrRow& r : monstercolorattrprop().rows()) rates[r.Color] = r.AttrRate;
  // Has to end the test if it fails: reading rates[10] on the next line would otherwise add the
  // colour with a rate of 0.
  ASSERT_TRUE(rates.count(10));
  EXPECT_EQ(rates[10], 1);
  double previous = 0;
  for (const auto& [colour, rate] : rates) {
    // Equal rates for neighbouring colours are allowed; only a fall is an error.
    EXPECT_GE(rate, previous) << colour;
    previous = rate;
  }
  EXPECT_TRUE(rates.count(50));  // the grade-5 escort cart's colour
}

// ---- the loader's refusals --------------------------------------------------------------

using monster_test_support::expectSecondRowRefused;
using monster_test_support::tableWith;

// Writes one table row as JSON text. The cells go by position, so their order matters: HP is
// followed by 21 zeros for the other formula columns, 22 in all. hp is inserted as it stands, so a
// formula must bring its own quotes while a number such as 1 goes without.
std::string rowCells(int id, int model, int career, int mp, const std::string& hp) {
  std::string r = "[50, " + std::to_string(career) + ", \"d\", \"d\", " + std::to_string(id) + ", " + std::to_string(mp) +
                  ", " + std::to_string(model) + ", 100, \"n\", \"n\", " + hp;
  for (int i = 1; i < 22; ++i) r += ", 0";
  return r + "]";
}

TEST(MonsterTableLoad, RefusesABrokenRowNamingItsRowAndColumn) {
  const std::string good = rowCells(10001, 10001, 1, 1, "\"return 10 + L\"");
  // The good row has to load by itself first. Otherwise the refusals below could come from it and
  // not from the broken row beside it.
  ASSERT_TRUE(MonsterProp::load(tableWith(good), "res/props/monsterprop.json").ok());
  struct Case {
    std::string row;
    const char* column;
    const char* says;
  };
  // Each broken row has one thing wrong, so the column named in the refusal can't be another one.
  // The model follows the id in the id cases for that reason. Both sides of the id range are
  // tried, 9999 and 100000, and the two model cases differ: 10077 is a monster number without a
  // row here, 0 is no model number at all.
  const Case cases[] = {
      {rowCells(9999, 9999, 1, 1, "1"), "ID", "is not a monster id"},
      {rowCells(100000, 100000, 1, 1, "1"), "ID", "is not a monster id"},
      {rowCells(10002, 10002, 1, 1, "\"return 10 +\""), "HP", "compile"},
      {rowCells(10002, 10002, 4, 1, "1"), "CareerID", "expected 1 to 3, found 4"},
      {rowCells(10002, 10002, 1, 3, "1"), "MPType", "expected 1 to 2, found 3"},
      {rowCells(10002, 10077, 1, 1, "1"), "ModelID", "has no row of its own"},
      {rowCells(10002, 0, 1, 1, "1"), "ModelID", "expected a hero, summon or monster model"},
  };
  for (const Case& c : cases) expectSecondRowRefused(good, c.row, c.column, c.says);
}

}  // namespace
}  // namespace orv::app::props::monster_table_test
