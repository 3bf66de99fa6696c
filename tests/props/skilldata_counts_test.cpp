// The counts the skill mechanics table is documented with, checked on the
// shipped table: how many rows hold a value or a value in a range, how many
// distinct values a column takes, which rows carry each hook shape and
// record kind. Each case names its column, the value or range, the rows
// expected and the rows it counts over: the whole table (341 rows), the 123
// rows of heroes 1 to 25 (hero 25's skills 0 to 2), the 53 monster rows from
// 10023.2 on, or the rows with an effect phase.
//
// Two documented totals cannot hold beside rows that are written out value
// by value, and there the written rows decide; the cases say so where they
// stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/props/skilldataprop.h"
#include "app/props/skillprop.h"

namespace orv::app::props {
namespace table_counts {
namespace {

using Row = SkillDataRow;
using Pick = std::function<bool(const Row&)>;
using Get = std::function<double(const Row&)>;
using Keys = std::set<std::string>;

// ---- scopes ---------------------------------------------------------------------

enum class Scope { Table, Heroes1To25, Monsters53, EffectPhase };

// Wording for the failure messages of expectCases, so a wrong count tells which rows it was taken
// over.
const char* scopeName(Scope s) {
  switch (s) {
    case Scope::Table: return "the whole table";
    case Scope::Heroes1To25: return "heroes 1 to 25";
    case Scope::Monsters53: return "the monster rows from 10023.2 on";
    case Scope::EffectPhase: return "the rows with an effect phase";
  }
  // Reached only by a value outside the enumeration; the switch has no default, so a compiler can
  // still warn when a new scope lacks its case.
  return "";
}

// Decides whether a row belongs to a scope by its keys or, for EffectPhase, by its MidTime. The
// two hero and monster scopes cut through a unit: 25.2 is in and 25.3 is out, 10023.2 is in and
// 10023.1 is out.
bool inScope(Scope s, const Row& r) {
  switch (s) {
    case Scope::Table: return true;
    case Scope::Heroes1To25: return r.HeroID <= 24 || (r.HeroID == 25 && r.SkillIdx <= 2);
    case Scope::Monsters53: return r.HeroID > 10023 || (r.HeroID == 10023 && r.SkillIdx == 2);
    // A MidTime of 1 would count as no effect phase. The casting test pins that no row holds 1, so
    // on this table the condition selects the same rows as a MidTime above 0.
    case Scope::EffectPhase: return r.MidTime > 1;
  }
  return false;
}

// Builds the "unit.index" name, such as 10023.2, by which the expected lists and the failure
// messages refer to a row.
std::string keyOf(const Row& r) { return std::to_string(r.HeroID) + "." + std::to_string(r.SkillIdx); }

// The kind stands in the skill text table, not in the mechanics row, and is looked up by the same
// two keys. A row without a text gives -1, which equals neither 0 nor 1 and so shows up in tests
// for "not passive" or "not active".
int kindOf(const Row& r) {
  const SkillRow* text = skillprop().getProp(r.HeroID, r.SkillIdx);
  return text ? text->IsPassive : -1;
}

// The scope is tested before the pick, so a pick is not evaluated on rows outside it. That lets a
// case state a rule that holds only within its scope.
int countIn(Scope s, const Pick& pick) {
  int n = 0;
  for (const Row& r : skilldataprop().rows()) n += inScope(s, r) && pick(r) ? 1 : 0;
  return n;
}

// Collects over the whole table; a pick that concerns part of it has to test the scope itself, as
// inM does further down.
Keys keysWhere(const Pick& pick) {
  Keys out;
  for (const Row& r : skilldataprop().rows())
    if (pick(r)) out.insert(keyOf(r));
  return out;
}

// Makes the expected set from literals. A key written twice collapses into one, so the size of a
// set can be smaller than the written list.
Keys keys(std::initializer_list<const char*> list) { return Keys(list.begin(), list.end()); }

// An absent result matches nothing, and neither does NaN, since its comparison is false. The
// tolerance of 1e-9 absorbs the rounding of formula results such as V / 9.
bool near(std::optional<double> got, double want) { return got && std::abs(*got - want) < 1e-9; }

// ---- columns --------------------------------------------------------------------

double value(int v) { return v; }
// These overloads let COLUMN read int, double and OptionalInt members alike as a double.
double value(double v) { return v; }
// A cell the table leaves out matches no value.
double value(const OptionalInt& v) {
  // NaN fails ==, >= and <=, so a missing cell is counted neither by spread nor by within and does
  // not enter valuesOf. Where a missing cell should count as a value, the tests use valueOr
  // instead.
  return v.value ? *v.value : std::numeric_limits<double>::quiet_NaN();
}

// Pairs a column's name, for messages, with a function that reads it from a row, so one helper can
// serve members of different types.
struct Column {
  const char* name;
  Get get;
};
// The member's own name is turned into the text, so the name in a message cannot drift from the
// column being read.
#define COLUMN(c) \
  Column { #c, [](const Row& r) { return value(r.c); } }

// ---- cases ----------------------------------------------------------------------

struct Case {
  std::string what;
  Scope scope;
  // Holds for the rows to be counted; it may also state an implication, in which case the expected
  // count is the whole scope.
  Pick pick;
  int rows;
};

// std::to_string writes six decimals, so trailing zeros are trimmed: 0.100000 becomes 0.1. For
// 100.000000 the trimming stops at the point, which is then dropped, so the zeros of 100 itself
// survive.
std::string num(double v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s;
}

// Rows holding each value.
std::vector<Case> spread(const Column& c, std::vector<std::pair<double, int>> counts, Scope s = Scope::Table) {
  std::vector<Case> out;
  // Values are compared exactly, which suits cells read from the table as they stand. A count of 0
  // is a statement too: it says that no row holds the value, as for Event 1.
  for (const auto& [v, n] : counts)
    out.push_back({std::string(c.name) + " " + num(v), s, [get = c.get, want = v](const Row& r) { return get(r) == want; }, n});
  return out;
}

// Rows holding a value from lo to hi.
Case within(const Column& c, double lo, double hi, int n, Scope s = Scope::Table) {
  // Both ends belong to the range. Together with the counts of the values left outside, this
  // accounts for a whole column without listing what lies between.
  return {std::string(c.name) + " " + num(lo) + " to " + num(hi), s,
          [get = c.get, lo, hi](const Row& r) { const double v = get(r); return v >= lo && v <= hi; }, n};
}

Case rowsWhere(std::string what, Pick pick, int n, Scope s = Scope::Table) { return {std::move(what), s, pick, n}; }

void expectCases(const std::vector<Case>& cases) {
  // EXPECT and not ASSERT, so one wrong count does not hide the others.
  for (const Case& c : cases) EXPECT_EQ(countIn(c.scope, c.pick), c.rows) << c.what << ", over " << scopeName(c.scope);
}

// Distinct values of a column among the rows holding a value from lo to hi.
struct Distinct {
  // Complements the row counts: rows may keep their number while their values merge or split, and
  // only the number of distinct values shows that.
  Column column;
  double lo, hi;
  int values;
  Scope scope = Scope::Table;
};

// Missing cells have to stay out of the set, because NaN has no place in its ordering. The range
// test does this by itself, since both comparisons are false for NaN; a range of -1e9 to 1e9
// therefore means any value that is present.
std::set<double> valuesOf(const Column& c, Scope s, double lo, double hi) {
  std::set<double> out;
  for (const Row& r : skilldataprop().rows()) {
    const double v = c.get(r);
    if (inScope(s, r) && v >= lo && v <= hi) out.insert(v);
  }
  return out;
}

// Every value of a column within [lo, hi], both ends held (over the rows `keep` admits).
struct Bounds {
  // States that both lo and hi really occur, which within cannot show: there a range that is too
  // wide would still give the right count.
  Column column;
  double lo, hi;
  Scope scope = Scope::Table;
  // Admits all rows unless a case narrows it. The effect times and UseAng need this, because their
  // many zero rows would otherwise be the lower end.
  Pick keep = [](const Row&) { return true; };
};

// ---- hooks ----------------------------------------------------------------------

using Pair = std::pair<std::optional<double>, std::optional<double>>;
// Takes the first two results of a formula; a formula that returns one leaves the second empty,
// and near then refuses it.
Pair pairOf(const FormulaResult& f) { return {f.number(0), f.number(1)}; }

// Arguments for trying a hurt hook. The level values are all different, so a hook that returns one
// of them reveals which it used. The target stands at full health, 100 of 100, and first in the
// list.
struct HurtArgs {
  // The order matters: constantK fills its second set by position, so a member moved here would
  // silently change what that set means.
  double A = 1000, hp = 100, maxHp = 100, idx = 1, V = 7, V2 = 11, R = 13, L = 17, S = 19, level = 23;
};
// The one place that fixes the order in which the ten arguments are handed to the hook.
FormulaResult hurtRun(const Row& r, const HurtArgs& a) {
  return r.customSkillHurtValue.run({a.A, a.hp, a.maxHp, a.idx, a.V, a.V2, a.R, a.L, a.S, a.level});
}

// The pair a hurt hook gives whatever the target, its place in the list and the
// level values other than V: (0, k) or (V, k); nothing for the other shapes.
std::optional<double> constantK(const Row& r, bool flatIsV) {
  // The hook is a formula, so its shape is found by running it twice with arguments that differ in
  // all but maxHp. The second run has the target at 1 of 100 health and third in the list, which
  // exposes a rate that depends on either.
  const HurtArgs base;
  const HurtArgs other{77, 1, 100, 3, 99, 3, 50, 2, 3, 5};
  const FormulaResult a = hurtRun(r, base), b = hurtRun(r, other);
  // Both runs must give two results with the same rate. A hook like that of 10.2, whole for the
  // first target and reduced for the next, drops out here.
  if (a.count != 2 || b.count != 2 || !near(a.number(1), *b.number(1))) return std::nullopt;
  // The flat part must follow V, 7 in the first run and 99 in the second, or be 0 in both. A fixed
  // flat value of 7 would pass the first run alone.
  if (flatIsV ? !(near(a.number(0), base.V) && near(b.number(0), other.V))
              : !(near(a.number(0), 0) && near(b.number(0), 0)))
    return std::nullopt;
  return a.number(1);
}

// Rows by the constant k of their (0, k) or (V, k) hurt hook.
std::map<double, Keys> byConstantK(bool flatIsV) {
  // Looks only at rows whose getSkillHurtValueType is 5. Rows of the plain rule carry a hook as
  // well, and 10032.1 even returns a (V, k) pair there, so without this test it would appear in
  // the lists.
  std::map<double, Keys> out;
  for (const Row& r : skilldataprop().rows())
    if (r.getSkillHurtValueType == 5)
      if (const auto k = constantK(r, flatIsV)) out[*k].insert(keyOf(r));
  return out;
}

// skillMaxRateF at levels 1 to 3.
struct MaxRate {
  // The number of results tells a single formula from a pair; it is kept from the last level
  // tried.
  int results = 0;
  // Index 0 holds level 1. A result the formula does not give is NaN, so the shape tests below
  // come out false for it.
  double first[3] = {}, second[3] = {};
};
// Samples three levels because that is the least that tells a straight line from a curve.
MaxRate maxRateOf(const Row& r) {
  MaxRate m;
  for (int l = 1; l <= 3; ++l) {
    const FormulaResult f = r.skillMaxRateF.run({double(l)});
    m.results = f.count;
    m.first[l - 1] = f.number(0).value_or(std::nan(""));
    m.second[l - 1] = f.number(1).value_or(std::nan(""));
  }
  return m;
}
// Compared exactly, since a constant goes through no arithmetic. Three NaN are not constant, so a
// missing second result does not pass as one.
bool constant(const double v[3]) { return v[0] == v[1] && v[1] == v[2]; }
// Two equal steps make a line: 350, 400, 450 passes, while 1, 4, 9 has steps of 3 and 5 and fails.
// A constant passes as well, with slope 0.
bool linear(const double v[3]) { return std::abs((v[2] - v[1]) - (v[1] - v[0])) < 1e-9; }
double slope(const double v[3]) { return v[1] - v[0]; }
// Goes one step back from level 1 to level 0, which gives the a of a + b x level. For 350, 400,
// 450 the slope is 50 and the offset 300.
double offset(const double v[3]) { return v[0] - slope(v); }
// True for k x level without an offset, at all three sampled levels.
bool times(const double v[3], double k) { return near(v[0], k) && near(v[1], 2 * k) && near(v[2], 3 * k); }

// (n, 100 x level) with its n.
Pick maxRateHundreds(double n) {
  // Returns the pick for one n, so the same shape can be counted and listed for 4, 2 and 10.
  return [n](const Row& r) {
    const MaxRate m = maxRateOf(r);
    return m.results == 2 && constant(m.first) && near(m.first[0], n) && times(m.second, 100);
  };
}
// (n, a + b x level), a formula other than 100 x level.
bool maxRatePairOfFormula(const Row& r) {
  // Excludes 100 x level, so a row is not counted both here and by maxRateHundreds. Pairs whose
  // first result grows with the level are left out too, since the first must be constant; they are
  // gathered separately as fourL.
  const MaxRate m = maxRateOf(r);
  return m.results == 2 && constant(m.first) && linear(m.second) && !times(m.second, 100);
}
// One result, k x level.
Pick maxRateTimes(double k) {
  // A pair does not match even when its first result is k x level, because the number of results
  // must be 1.
  return [k](const Row& r) { const MaxRate m = maxRateOf(r); return m.results == 1 && times(m.first, k); };
}

// Effect points: (skillTargetX, skillTargetY, casterTargetX, casterTargetY).
enum class Point { SkillTarget, CasterTarget, Other };
// Four different coordinates go in, so the two that come back tell whose position the formula
// takes. A point that mixes the two targets or shifts one is Other and fails either expectation.
Point pointOf(const ArgsFormula& f) {
  const Pair p = pairOf(f.run({11, 22, 33, 44}));
  if (near(p.first, 11) && near(p.second, 22)) return Point::SkillTarget;
  if (near(p.first, 33) && near(p.second, 44)) return Point::CasterTarget;
  return Point::Other;
}

// The summon strength hook of most rows: 100 + level x owner / 100.
bool defaultStrength(const ArgsFormula& f) {
  // Nine samples, with the owner at 0 among them, so that both the fixed 100 and the growing part
  // are seen: level 10 with an owner value of 700 gives 100 + 70 = 170.
  for (double level : {1.0, 10.0, 57.0})
    for (double owner : {0.0, 700.0, 2000.0})
      if (!near(f.run({level, owner}).number(), 100 + level * owner / 100)) return false;
  return true;
}

// ---- records --------------------------------------------------------------------

struct RecordColumn {
  // Ties a record column's name to the member that holds it and to the family of rules its records
  // obey. The family decides how buffID is read: as a status id, a one-shot kind or a kill kind.
  const char* name;
  BuffParamRecord Row::*field;
  enum Kind { Status, OneShot, Kill } kind;
};
// The order matters to placedRecords, which visits the columns of a row in this sequence. A record
// column missing here would escape all checks that go through that list.
const RecordColumn kRecords[] = {
    {"BuffParam1", &Row::BuffParam1, RecordColumn::Status},
    {"BuffParam2", &Row::BuffParam2, RecordColumn::Status},
    {"BuffParam3", &Row::BuffParam3, RecordColumn::Status},
    {"MyBuffParam1", &Row::MyBuffParam1, RecordColumn::Status},
    {"MyBuffParam2", &Row::MyBuffParam2, RecordColumn::Status},
    {"AppearBuffParam", &Row::AppearBuffParam, RecordColumn::Status},
    {"midEndMyBuff", &Row::midEndMyBuff, RecordColumn::Status},
    {"OEParam1", &Row::OEParam1, RecordColumn::OneShot},
    {"OEParam2", &Row::OEParam2, RecordColumn::OneShot},
    {"OEParam3", &Row::OEParam3, RecordColumn::OneShot},
    {"MyOEParam", &Row::MyOEParam, RecordColumn::OneShot},
    {"KillTargetE", &Row::KillTargetE, RecordColumn::Kill},
};

const RecordColumn& recordColumn(const std::string& name) {
  for (const RecordColumn& c : kRecords)
    if (name == c.name) return c;
  // A misspelt name fails the test and then falls back to the first column, because a reference
  // has to be returned.
  ADD_FAILURE() << "no record column " << name;
  return kRecords[0];
}

// The kill record of no kill effect that rows write out field by field.
bool zeroKill(const BuffParamRecord& k) {
  // The fields are optional, and an empty optional does not equal 0. So this record with its zeros
  // written out is told apart from an empty record, and the two are counted separately.
  return k.breakVoidCtl == 0 && k.buffID == 0 && k.cd == 0 && k.targetIdx == 0 && !k.keepTime && !k.p1 && !k.p2 &&
         !k.p3 && !k.p1p && !k.p2p;
}

// A parameter is absent, a number or a code; absent and number both give false here.
bool isCode(const std::optional<ParamValue>& v, ValueCode code) {
  return v && std::holds_alternative<ValueCode>(*v) && std::get<ValueCode>(*v) == code;
}
// Gives nothing both for an absent parameter and for a code, so a caller that must tell these two
// apart has to test the parameter itself.
std::optional<double> numberIn(const std::optional<ParamValue>& v) {
  if (v && std::holds_alternative<double>(*v)) return std::get<double>(*v);
  return std::nullopt;
}

// Every non-empty record of the table, with its row and column.
struct Placed {
  // The three pointers refer into the loaded table and into kRecords; nothing is copied, so the
  // table must stay loaded while a list of these is in use.
  const Row* row;
  const RecordColumn* column;
  const BuffParamRecord* record;
};
// Keeps table order, and the order of kRecords within a row. Empty records are skipped, so the
// checks built on this list concern only records that hold something.
std::vector<Placed> placedRecords() {
  std::vector<Placed> out;
  for (const Row& r : skilldataprop().rows())
    for (const RecordColumn& c : kRecords)
      if (!(r.*(c.field)).empty()) out.push_back({&r, &c, &(r.*(c.field))});
  return out;
}

// ---- the whole table: casting, timing, presentation -------------------------------

TEST(SkillDataCounts, CastingTimingAndPresentationColumnsSpreadAsDocumented) {
  // Stops the test if the table has another size, because many counts below are written as 341
  // minus the rows already named.
  ASSERT_EQ(skilldataprop().rows().size(), 341u);
  std::vector<Case> cases;
  auto add = [&](std::vector<Case> more) { cases.insert(cases.end(), more.begin(), more.end()); };
  add(spread(COLUMN(SkillIdx), {{0, 98}, {1, 96}, {2, 53}, {3, 48}, {4, 46}}));
  add(spread(COLUMN(CD), {{30, 279}, {0, 10}, {999, 1}}));
  // All rows besides the ten at 0 and the one at 999 lie in the range, so together the three
  // statements cover the table.
  cases.push_back(within(COLUMN(CD), 2, 50, 341 - 10 - 1));
  add(spread(COLUMN(CanUseAfterStartTime), {{0, 292}, {2.8, 1}}));
  // The 49 rows that are not 0 all lie in this range, the one at 2.8 among them.
  cases.push_back(within(COLUMN(CanUseAfterStartTime), 1, 18, 341 - 292));
  add(spread(COLUMN(Rate), {{100, 309}, {0, 7}}));
  add(spread(COLUMN(Event), {{0, 325}, {1, 0}, {2, 6}, {3, 4}, {4, 4}, {5, 2}}));
  add(spread(COLUMN(EventParam1), {{0, 337}, {50, 1}, {65, 1}, {75, 1}, {100, 1}}));
  add(spread(COLUMN(UseAng), {{0, 289}, {999, 2}, {1136, 7}, {1200, 2}}));
  // The named values take 300 rows, so the remaining 41 have to lie between 160 and 600.
  cases.push_back(within(COLUMN(UseAng), 160, 600, 341 - 289 - 2 - 7 - 2));
  // Hate: 0 in 71 rows, then 999, 380 and 100 the commonest.
  add(spread(COLUMN(AttackHateValue), {{0, 71}, {999, 20}, {380, 12}, {100, 10}}));
  // Spans the whole column, so it also shows that no row leaves this cell out: a missing one would
  // be NaN and lower the count.
  cases.push_back(within(COLUMN(AttackHateValue), 0, 1000, 341));
  add(spread(COLUMN(IntType), {{1, 173}, {2, 151}, {6, 11}, {3, 4}, {4, 2}, {5, 0}}));
  add(spread(COLUMN(NotBeIntFlag), {{0, 333}, {1, 4}, {2, 4}}));
  add(spread(COLUMN(ClrNormalACDFlag), {{0, 325}, {1, 16}}));
  cases.push_back(rowsWhere("ClrNormalACDFlag 1 on a normal attack",
                            [](const Row& r) { return r.ClrNormalACDFlag == 1 && r.SkillIdx == 0; }, 1));
  add(spread(COLUMN(SplitCallFlag), {{0, 339}, {1, 2}}));
  add(spread(COLUMN(PreTime), {{24, 59}, {0, 3}, {1, 1}}));
  // The 24 frames counted just above fall inside this range and are counted again; only 0 and 1
  // lie outside it.
  cases.push_back(within(COLUMN(PreTime), 4, 77, 341 - 3 - 1));
  // The count of 0 for the value 1 matters to inScope, whose limit for an effect phase is a
  // MidTime above 1.
  add(spread(COLUMN(MidTime), {{0, 315}, {1, 0}}));
  cases.push_back(within(COLUMN(MidTime), 6, 49, 26));
  add(spread(COLUMN(LastTime), {{24, 56}, {0, 3}}));
  cases.push_back(within(COLUMN(LastTime), 12, 73, 341 - 3));
  add(spread(COLUMN(MDelayTime), {{0, 340}, {10, 1}}));
  // The one row with a delay has no effect phase for it. The cell may be missing, so it is read
  // with 0 as the fallback.
  cases.push_back(rowsWhere("MDelayTime on a row without an effect phase", [](const Row& r) {
    return r.MDelayTime.valueOr(0) > 0 && r.MidTime <= 1; }, 1));
  add(spread(COLUMN(PExtEffectTime), {{0, 330}}));
  cases.push_back(within(COLUMN(PExtEffectTime), 27, 76, 11));
  add(spread(COLUMN(MExtEffectTime), {{0, 335}, {10, 2}, {14, 1}, {20, 1}, {23, 1}, {26, 1}}));
  add(spread(COLUMN(MKeepOnFlag), {{1, 4}}));
  // Four rows carry the flag, and this asks for four with both flag and effect, so none has the
  // flag alone.
  cases.push_back(rowsWhere("MKeepOnFlag 1 with an effect-phase extra effect",
                            [](const Row& r) { return r.MKeepOnFlag == 1 && r.MExtEffectTime > 0; }, 4));
  add(spread(COLUMN(LExtEffectTime), {{0, 315}}));
  cases.push_back(within(COLUMN(LExtEffectTime), 11, 78, 26));
  add(spread(COLUMN(ShakeTime), {{0, 291}, {0.1, 34}, {0.2, 9}, {0.3, 1}, {0.4, 1}, {0.5, 2}, {1, 2}, {3, 1}}));
  cases.push_back(within(COLUMN(ShakeX), 0, 70, 341));
  cases.push_back(within(COLUMN(ShakeY), 0, 95, 341));
  // The z-orders of the extra effects that play.
  struct Order {
    // Joins an order column with the time column that says whether its effect plays; an order
    // beside a time of 0 is not counted here.
    const char* what;
    int Row::*order;
    int Row::*time;
    std::vector<std::pair<int, int>> rows;
  };
  // Each list adds up to the rows in which that effect plays: 7 + 2 + 1 + 1 = 11 for the first, 6
  // for the second and 26 for the third. No other order can therefore occur beside a playing
  // effect.
  const Order orders[] = {
      {"PExtEffectOrder", &Row::PExtEffectOrder, &Row::PExtEffectTime, {{0, 7}, {-1, 2}, {300, 1}, {999, 1}}},
      {"MExtEffectOrder", &Row::MExtEffectOrder, &Row::MExtEffectTime, {{0, 5}, {-1, 1}}},
      {"LExtEffectOrder", &Row::LExtEffectOrder, &Row::LExtEffectTime, {{0, 16}, {-1, 4}, {999, 4}, {1, 1}, {300, 1}}},
  };
  for (const Order& o : orders)
    for (const auto& [v, n] : o.rows)
      cases.push_back(rowsWhere(std::string(o.what) + " " + std::to_string(v) + " with its effect",
                                [order = o.order, time = o.time, want = v](const Row& r) {
                                  return r.*time > 0 && r.*order == want;
                                },
                                n));
  // Kinds from the text table: rate skills that always pass, the normal attacks that never do.
  cases.push_back(rowsWhere("rate skills at Rate 100", [](const Row& r) {
    return kindOf(r) == 1 && r.Event == 0 && r.Rate == 100; }, 45));
  // Seven rows have Rate 0 in all, and these are six of them.
  cases.push_back(rowsWhere("passive normal attacks at Rate 0", [](const Row& r) {
    return r.SkillIdx == 0 && kindOf(r) == 1 && r.Event == 0 && r.Rate == 0; }, 6));
  // A row without a text would also be counted, since its kind is -1.
  cases.push_back(rowsWhere("an Event on a row that is not passive", [](const Row& r) {
    return r.Event != 0 && kindOf(r) != 1; }, 3));
  expectCases(cases);

  // The limits of 1e9 on either side stand for no limit.
  const Distinct distinct[] = {
      {COLUMN(HeroID), 0, 1e9, 100},
      {COLUMN(CD), 2, 50, 18},
      {COLUMN(CanUseAfterStartTime), 1, 18, 16},  // 1 to 18 in 15 whole values and one 2.8
      {COLUMN(Rate), -1e9, 1e9, 13},
      {COLUMN(UseAng), -1e9, 1e9, 24},
      {COLUMN(AttackHateValue), -1e9, 1e9, 73},
      {COLUMN(PreTime), 4, 77, 57},
      {COLUMN(MidTime), 1, 1e9, 15},
      {COLUMN(LastTime), 12, 73, 47},
  };
  for (const Distinct& d : distinct)
    EXPECT_EQ(valuesOf(d.column, d.scope, d.lo, d.hi).size(), std::size_t(d.values))
        << d.column.name << " from " << d.lo << " to " << d.hi;
  // Names the thirteen values themselves, so a swap of one rate for another is seen even though
  // their number stays the same.
  EXPECT_EQ(valuesOf(COLUMN(Rate), Scope::Table, -1e9, 1e9),
            (std::set<double>{0, 10, 15, 20, 30, 33, 50, 60, 70, 75, 80, 90, 100}));
  EXPECT_EQ(valuesOf(COLUMN(CanUseAfterStartTime), Scope::Table, 1, 18).count(2.8), 1u);
  // After 0, no hate value is as common as 100's ten rows.
  std::map<int, int> hate;
  // Counts the rows per value, with a missing cell taken as 0; the comparison that follows leaves
  // 0 out.
  for (const Row& r : skilldataprop().rows()) ++hate[r.AttackHateValue.valueOr(0)];
  for (const auto& [v, n] : hate)
    if (v != 0 && v != 999 && v != 380 && v != 100) {
      EXPECT_LT(n, 10) << "hate " << v;
    }

  // The extra-effect times and UseAng leave their zero rows out, because the lower end is that of
  // the rows that use the column. The shake offsets keep theirs, since 0 is itself their lower
  // end.
  const Bounds bounds[] = {
      {COLUMN(PExtEffectTime), 27, 76, Scope::Table, [](const Row& r) { return r.PExtEffectTime > 0; }},
      {COLUMN(LExtEffectTime), 11, 78, Scope::Table, [](const Row& r) { return r.LExtEffectTime > 0; }},
      {COLUMN(ShakeX), 0, 70},
      {COLUMN(ShakeY), 0, 95},
      {COLUMN(UseAng), 160, 1200, Scope::Table, [](const Row& r) { return r.UseAng > 0; }},
  };
  for (const Bounds& b : bounds) {
    const std::set<double> got = [&] {
      std::set<double> out;
      for (const Row& r : skilldataprop().rows())
        if (inScope(b.scope, r) && b.keep(r)) out.insert(b.column.get(r));
      return out;
    }();
    // An empty set has no first element to read, so the test stops here rather than go on to the
    // two ends.
    ASSERT_FALSE(got.empty()) << b.column.name;
    EXPECT_EQ(*got.begin(), b.lo) << b.column.name;
    EXPECT_EQ(*got.rbegin(), b.hi) << b.column.name;
  }
  // Four orders on two rows stand without their extra effect.
  int dead = 0;
  // Orders and rows are counted apart, because one row can hold more than one order whose effect
  // does not play: four orders on two rows.
  Keys deadRows;
  for (const Row& r : skilldataprop().rows())
    for (auto [o, t] : {std::pair{&Row::PExtEffectOrder, &Row::PExtEffectTime},
                        std::pair{&Row::MExtEffectOrder, &Row::MExtEffectTime},
                        std::pair{&Row::LExtEffectOrder, &Row::LExtEffectTime}})
      if (r.*o != 0 && r.*t == 0) {
        ++dead;
        deadRows.insert(keyOf(r));
      }
  EXPECT_EQ(dead, 4);
  EXPECT_EQ(deadRows.size(), 2u);
}

// ---- the whole table: targeting, area and effect phase ------------------------------

TEST(SkillDataCounts, TargetingAreaAndEffectPhaseColumnsSpreadAsDocumented) {
  std::vector<Case> cases;
  auto add = [&](std::vector<Case> more) { cases.insert(cases.end(), more.begin(), more.end()); };
  // The counts add up to 341, so they describe the column fully. The codes with 0 rows are named
  // to show that they are known but unused by this table.
  add(spread(COLUMN(ckFirstTargetType), {{1, 152}, {6, 70}, {2, 58}, {11, 25}, {12, 18}, {8, 5}, {9, 5}, {5, 3},
                                         {13, 2}, {3, 1}, {17, 1}, {18, 1}, {4, 0}, {7, 0}, {10, 0}, {14, 0},
                                         {15, 0}, {16, 0}}));
  add(spread(COLUMN(Change2SkillTarget), {{1, 338}, {0, 3}}));
  add(spread(COLUMN(ARangType), {{1, 195}, {9, 30}, {5, 24}, {2, 15}, {4, 15}, {6, 12}, {10, 10}, {15, 8},
                                 {14, 4}, {17, 4}, {21, 4}, {23, 4}, {20, 3}, {7, 2}, {19, 2}, {22, 2},
                                 {26, 2}, {11, 1}, {13, 1}, {18, 1}, {24, 1}, {25, 1}, {3, 0}, {8, 0},
                                 {12, 0}, {16, 0}}));
  add(spread(COLUMN(ARang), {{0, 72}, {100, 33}, {250, 25}, {999, 23}, {1136, 19}, {200, 16}, {300, 11}, {280, 9},
                             {350, 9}, {1200, 2}}));
  // Covers the rows whose reach is not 0, 999, 1136 or 1200, which are 225; the commoner values
  // such as 100 and 250 are among them.
  cases.push_back(within(COLUMN(ARang), 80, 700, 341 - 72 - 23 - 19 - 2));
  // The table has 98 rows with SkillIdx 0, so this holds for all of them: no normal attack has a
  // reach of 0, 999 excepted from nothing.
  cases.push_back(rowsWhere("a normal attack reaching 100 to 1136", [](const Row& r) {
    return r.SkillIdx == 0 && r.ARang >= 100 && r.ARang <= 1136; }, 98));
  add(spread(COLUMN(ANum), {{0, 336}, {1, 2}, {3, 2}, {2, 1}}));
  add(spread(COLUMN(midAttackEffectType), {{1, 314}, {2, 17}, {3, 4}, {7, 3}, {6, 2}, {5, 1}, {4, 0}}));
  add(spread(COLUMN(endMidAttackType), {{1, 328}, {5, 5}, {2, 3}, {6, 3}, {3, 2}, {4, 0}}));
  add(spread(COLUMN(midECD), {{2, 324}, {1, 5}, {0.3, 4}, {0.4, 2}, {0, 1}, {0.2, 1}, {0.25, 1}, {0.6, 1},
                              {1.25, 1}, {99, 1}}));
  add(spread(COLUMN(midEKeepTime), {{0, 334}, {8, 2}, {1, 1}, {2, 1}, {5, 1}, {6, 1}, {10, 1}}));
  add(spread(COLUMN(midENum), {{0, 323}, {3, 5}, {5, 5}, {12, 3}, {15, 2}, {1, 1}, {6, 1}, {20, 1}}));
  add(spread(COLUMN(midEndHurt), {{0, 336}, {1, 5}}));
  // Expects the whole table, so a first use of this record column makes the test fail and calls
  // for a look at the code that reads it.
  cases.push_back(rowsWhere("midEndMyBuff empty", [](const Row& r) { return r.midEndMyBuff.empty(); }, 341));
  // The rows with an effect phase.
  cases.push_back(rowsWhere("MidTime above 1", [](const Row&) { return true; }, 26, Scope::EffectPhase));
  // The counts are those of the 26 phase rows alone. Against the whole table, effect 1 shrinks
  // from 314 rows to 2, because it is the value a row without a phase normally holds.
  add(spread(COLUMN(midAttackEffectType), {{1, 2}, {2, 16}, {3, 4}, {5, 1}, {6, 0}, {7, 3}}, Scope::EffectPhase));
  add(spread(COLUMN(endMidAttackType), {{1, 16}, {2, 2}, {3, 2}, {5, 3}, {6, 3}}, Scope::EffectPhase));
  add(spread(COLUMN(midEndHurt), {{1, 3}}, Scope::EffectPhase));
  // Their pairs: repeated hits to a count, charges to within 100, one hit for a time, dashes.
  const std::pair<std::pair<int, int>, int> pairs[] = {{{2, 1}, 16}, {{1, 5}, 2}, {{5, 5}, 1}, {{3, 2}, 2},
                                                       {{3, 3}, 2},  {{7, 6}, 3}};
  // The six pairs add up to 26, so no other combination of effect and end rule occurs in a row
  // with a phase.
  for (const auto& [p, n] : pairs)
    cases.push_back(rowsWhere("effect " + std::to_string(p.first) + " with end rule " + std::to_string(p.second),
                              [effect = p.first, end = p.second](const Row& r) {
                                return r.midAttackEffectType == effect && r.endMidAttackType == end;
                              },
                              n, Scope::EffectPhase));
  // Written as an implication: rows with another effect pass at once, so the expected number is
  // the whole scope of 26. One repeated-hit row out of range would make it 25.
  cases.push_back(rowsWhere("effect 2 of 3 to 20 hits 0.2 to 2 s apart", [](const Row& r) {
    return r.midAttackEffectType != 2 || (r.midENum >= 3 && r.midENum <= 20 && r.midECD >= 0.2 && r.midECD <= 2); },
                            26, Scope::EffectPhase));
  cases.push_back(rowsWhere("effect 3 held 6 to 10 s", [](const Row& r) {
    return r.midAttackEffectType != 3 || (r.midEKeepTime >= 6 && r.midEKeepTime <= 10); }, 26, Scope::EffectPhase));
  // Rows without an effect phase whose phase columns are not the common ones.
  auto leftoverPhase = [](const Row& r) {
    // True for a row without a phase in which at least one phase column differs from its resting
    // value: 1, 1, 0, 2, 0 and 0 in the order tested.
    return r.MidTime <= 1 && (r.midAttackEffectType != 1 || r.endMidAttackType != 1 || r.midEndHurt != 0 ||
                              r.midECD != 2 || r.midEKeepTime != 0 || r.midENum != 0);
  };
  cases.push_back(rowsWhere("phase values without an effect phase", leftoverPhase, 4));
  expectCases(cases);

  // Gathers only the values that differ from the resting ones, so a row caught for one column adds
  // nothing to the sets of the others.
  std::set<int> effects, ends, hurts;
  for (const Row& r : skilldataprop().rows())
    if (leftoverPhase(r)) {
      if (r.midAttackEffectType != 1) effects.insert(r.midAttackEffectType);
      if (r.endMidAttackType != 1) ends.insert(r.endMidAttackType);
      if (r.midEndHurt != 0) hurts.insert(r.midEndHurt);
    }
  // Agrees with the counts above: effect 2 stands in 17 rows of the table but 16 with a phase, and
  // effect 6 in two rows, none with a phase.
  EXPECT_EQ(effects, (std::set<int>{2, 6}));
  EXPECT_EQ(ends, (std::set<int>{2, 5}));
  EXPECT_EQ(hurts, (std::set<int>{1}));
  // Repeated hits take 3 to 20 ticks 0.2 to 2 s apart, single hits hold 6 to
  // 10 s, and the three end hits of a phase close charges.
  std::set<double> ticks, gaps, holds;
  std::set<int> endHits;
  for (const Row& r : skilldataprop().rows()) {
    // The limits concern running phases only; the leftover values of other rows, such as a midECD
    // of 99, must not widen them.
    if (r.MidTime <= 1) continue;
    if (r.midAttackEffectType == 2) {
      ticks.insert(r.midENum);
      gaps.insert(r.midECD);
    }
    if (r.midAttackEffectType == 3) holds.insert(r.midEKeepTime);
    if (r.midEndHurt == 1) endHits.insert(r.midAttackEffectType);
  }
  EXPECT_EQ(*ticks.begin(), 3);
  EXPECT_EQ(*ticks.rbegin(), 20);
  EXPECT_EQ(*gaps.begin(), 0.2);
  EXPECT_EQ(*gaps.rbegin(), 2);
  EXPECT_EQ(*holds.begin(), 6);
  EXPECT_EQ(*holds.rbegin(), 10);
  // Effect 1 stands in two phase rows and effect 5 in one, so the three end hits counted earlier
  // belong to exactly these rows.
  EXPECT_EQ(endHits, (std::set<int>{1, 5}));
  EXPECT_EQ(valuesOf(COLUMN(ARang), Scope::Table, -1e9, 1e9).size(), 60u);
  // The three rows that keep their own target: on a random enemy, the weakest one, the caster itself.
  std::multiset<int> keepers;
  for (const Row& r : skilldataprop().rows())
    if (r.Change2SkillTarget.valueOr(1) == 0) keepers.insert(r.ckFirstTargetType);
  // A multiset keeps repeats, so this fixes both the three target codes and that each belongs to
  // one row.
  EXPECT_EQ(keepers, (std::multiset<int>{6, 9, 12}));
  // The one row of scattered strike points winds up for 62 frames.
  for (const Row& r : skilldataprop().rows())
    if (r.ARangType == 24) {
      EXPECT_EQ(r.PreTime, 62) << keyOf(r);
    }
}

// ---- the whole table: damage, hits, projectiles, summons -----------------------------

TEST(SkillDataCounts, DamageProjectileAndSummonColumnsSpreadAsDocumented) {
  // The per-value lists of this test mostly add up to 341. FlyType and CallerID give only their
  // zero rows here, and their other values are listed one by one after the cases.
  std::vector<Case> cases;
  auto add = [&](std::vector<Case> more) { cases.insert(cases.end(), more.begin(), more.end()); };
  add(spread(COLUMN(PMType), {{1, 180}, {2, 144}, {3, 17}}));
  add(spread(COLUMN(getSkillHurtValueType), {{1, 189}, {5, 152}}));
  add(spread(COLUMN(MustCritFlag), {{0, 340}, {1, 1}}));
  add(spread(COLUMN(NoHurtFlag), {{0, 216}, {1, 125}}));
  add(spread(COLUMN(HitEType), {{2, 225}, {12, 21}, {3, 20}, {7, 19}, {8, 18}, {13, 9}, {4, 8}, {6, 5}, {9, 3},
                                {10, 3}, {15, 2}, {18, 2}, {21, 2}, {11, 1}, {17, 1}, {19, 1}, {20, 1}}));
  add(spread(COLUMN(HitGiddyTime), {{0, 340}, {2, 1}}));
  add(spread(COLUMN(FlyType), {{0, 264}}));
  add(spread(COLUMN(FlySpeed), {{600, 271}, {800, 28}, {700, 10}, {900, 5}, {400, 3}, {1200, 3}, {500, 2}, {550, 2},
                                {750, 2}, {1000, 2}, {1100, 2}, {100, 1}, {220, 1}, {300, 1}, {850, 1}, {860, 1},
                                {1250, 1}, {1400, 1}, {1500, 1}, {2800, 1}, {5500, 1}, {6000, 1}}));
  add(spread(COLUMN(FlyHurtType), {{0, 318}, {4, 8}, {5, 8}, {1, 2}, {3, 2}, {6, 2}, {2, 1}}));
  // The two rows carry a rule that belongs to projectiles although their FlyType is 0.
  cases.push_back(rowsWhere("a bouncing rule on a melee row", [](const Row& r) {
    return r.FlyType == 0 && (r.FlyHurtType == 3 || r.FlyHurtType == 5); }, 2));
  add(spread(COLUMN(FlyP1), {{0, 335}, {7, 3}, {3, 2}, {5, 1}}));
  cases.push_back(rowsWhere("FlyPos {0, 0}", [](const Row& r) { return r.FlyPos.x == 0 && r.FlyPos.y == 0; }, 302));
  // Excludes the origin by name, since y may be 0 or negative and x begins at 10. All 39 rows with
  // another position must lie in the box.
  cases.push_back(rowsWhere("FlyPos x 10 to 180, y -40 to 60", [](const Row& r) {
    return !(r.FlyPos.x == 0 && r.FlyPos.y == 0) && r.FlyPos.x >= 10 && r.FlyPos.x <= 180 && r.FlyPos.y >= -40 &&
           r.FlyPos.y <= 60; }, 341 - 302));
  add(spread(COLUMN(CallerID), {{0, 328}}));
  add(spread(COLUMN(CallerKeepTime), {{10, 325}, {30, 5}, {40, 2}, {50, 2}, {255, 2}, {8, 1}, {9, 1}, {18, 1},
                                      {20, 1}, {25, 1}}));
  add(spread(COLUMN(CallerMP), {{0, 329}, {900, 5}, {1000, 4}, {800, 2}, {500, 1}}));
  add(spread(COLUMN(MaxCallerNum), {{0, 326}, {2, 6}, {1, 5}, {9, 2}, {3, 1}, {8, 1}}));
  add(spread(COLUMN(CallerBirthPosType), {{0, 337}, {1, 2}, {4, 1}, {5, 1}, {2, 0}, {3, 0}}));
  // Compares with the resting values, of which CallerKeepTime's is 10 and not 0. Four rows without
  // a CallerID still differ in at least one of these columns.
  cases.push_back(rowsWhere("summon values without a summon", [](const Row& r) {
    return r.CallerID == 0 && (r.CallerKeepTime != 10 || r.CallerMP != 0 || r.MaxCallerNum != 0 ||
                               r.CallerBirthPosType != 0); }, 4));
  cases.push_back(rowsWhere("a summon's birth stun on a summoning row", [](const Row& r) {
    return r.HitGiddyTime != 0 && r.CallerID != 0; }, 1));
  expectCases(cases);

  // 64 projectile kinds, each in one to three rows.
  std::map<int, int> kinds;
  // Counts the rows per kind; the 77 rows that are not FlyType 0 spread over the kinds listed
  // next.
  for (const Row& r : skilldataprop().rows())
    if (r.FlyType != 0) ++kinds[r.FlyType];
  std::set<int> want;
  // Ranges with both ends included, and a single kind written as a range of one. The gaps, such as
  // 10, 12 and 15, are kinds that must not occur.
  for (auto [lo, hi] : {std::pair{1, 9}, {11, 11}, {13, 14}, {16, 18}, {20, 20}, {23, 27}, {29, 36}, {38, 47},
                        {49, 59}, {61, 74}})
    for (int k = lo; k <= hi; ++k) want.insert(k);
  std::set<int> got;
  for (const auto& [k, n] : kinds) {
    got.insert(k);
    EXPECT_TRUE(n >= 1 && n <= 3) << "projectile kind " << k << " in " << n << " rows";
  }
  // Checks the written ranges themselves before they are compared, so a slip in one of them is not
  // mistaken for a change in the table.
  EXPECT_EQ(want.size(), 64u);
  EXPECT_EQ(got, want);
  // The thirteen summons, one row each.
  std::multiset<int> callers;
  for (const Row& r : skilldataprop().rows())
    if (r.CallerID != 0) callers.insert(r.CallerID);
  EXPECT_EQ(callers, (std::multiset<int>{1002, 1003, 1004, 1006, 1008, 1011, 1013, 1014, 1015, 1016, 1017, 1018, 1019}));
  // Names the rows as well as the ids, so a summon moved from one skill to another is noticed.
  EXPECT_EQ(keysWhere([](const Row& r) { return r.CallerID != 0; }),
            keys({"5.4", "7.1", "7.4", "8.1", "14.2", "24.3", "30.1", "43.2", "10021.1", "10035.1", "10044.2",
                  "10046.1", "10500.4"}));
  // Summons start with 500 to 1000 energy.
  for (const Row& r : skilldataprop().rows())
    if (r.CallerMP != 0) {
      EXPECT_TRUE(r.CallerMP >= 500 && r.CallerMP <= 1000) << keyOf(r);
    }
}

// ---- the whole table: hooks -------------------------------------------------------

TEST(SkillDataCounts, HookShapesStandOnTheirDocumentedRows) {
  std::vector<Case> cases;
  // Summon strength: the default in all but the rows that set their own. The
  // armour hooks are documented as default in 326 rows, but the rows written
  // out with their own armour hooks are sixteen, as for HP and physical
  // attack: 325.
  cases.push_back(rowsWhere("CallerAddAddOwnerHP default", [](const Row& r) { return defaultStrength(r.CallerAddAddOwnerHP); }, 325));
  // 325 is 341 less the sixteen rows with a strength of their own. The magic-attack column reaches
  // the same number with a slightly different sixteen, which the sets below spell out.
  cases.push_back(rowsWhere("CallerAddOwnerPAttack default", [](const Row& r) { return defaultStrength(r.CallerAddOwnerPAttack); }, 325));
  cases.push_back(rowsWhere("CallerAddOwnerMAttack default", [](const Row& r) { return defaultStrength(r.CallerAddOwnerMAttack); }, 325));
  cases.push_back(rowsWhere("CallerAddOwnerPArmor default", [](const Row& r) { return defaultStrength(r.CallerAddOwnerPArmor); }, 325));
  cases.push_back(rowsWhere("CallerAddOwnerMArmor default", [](const Row& r) { return defaultStrength(r.CallerAddOwnerMArmor); }, 325));
  // Type 5 stands in 152 rows, but five of them also set NoHurtFlag; they are listed by key
  // further down.
  cases.push_back(rowsWhere("the hurt hook evaluated", [](const Row& r) {
    return r.getSkillHurtValueType == 5 && r.NoHurtFlag == 0; }, 147));
  // With the default arguments A + V is 1000 + 7. Of the 189 rows of the plain rule, 187 hold
  // this; 8.1 and 10032.1 hold something else and are asked separately.
  cases.push_back(rowsWhere("the filler A + V of the plain hurt rule", [](const Row& r) {
    const FormulaResult f = hurtRun(r, {});
    return r.getSkillHurtValueType == 1 && f.count == 1 && near(f.number(0), 1000 + 7); }, 187));
  cases.push_back(rowsWhere("customEffect empty", [](const Row& r) {
    return r.customEffect.kind == CustomEffectAction::Kind::None; }, 335));
  // Asked at three levels, so a number that grows with the level does not pass for a constant 1.
  // The seven other rows are named below: four give 2, two give 3 and 7.1 depends on the level.
  cases.push_back(rowsWhere("callerNumPerCall 1", [](const Row& r) {
    for (double l : {1.0, 9.0, 50.0}) if (!near(r.callerNumPerCall.run({l}).number(), 1)) return false;
    return true; }, 334));
  expectCases(cases);

  // Makes a pick for a fixed number of summons per call at all three levels.
  auto callsAt = [](double n) {
    return [n](const Row& r) {
      for (double l : {1.0, 9.0, 50.0})
        if (!near(r.callerNumPerCall.run({l}).number(), n)) return false;
      return true;
    };
  };
  EXPECT_EQ(keysWhere(callsAt(2)), keys({"14.2", "24.3", "10035.1", "10046.1"}));
  EXPECT_EQ(keysWhere(callsAt(3)), keys({"10021.1", "10500.4"}));
  // The hook of 7.1 does not round: level 19 gives 2.9 and level 79 gives 8.9. Its cap of 9 is
  // reached exactly at level 80 and still holds at 100, so the levels on both sides of it are
  // tried.
  const Row& pack = *skilldataprop().getProp(7, 1);
  for (double l : {1.0, 9.0, 10.0, 19.0, 79.0, 80.0, 100.0})
    EXPECT_TRUE(near(pack.callerNumPerCall.run({l}).number(), std::min(1 + l / 10, 9.0))) << l;
  // Non-default armour hooks: the same sixteen rows in both columns.
  auto ownArmour = [](const Row& r) { return !defaultStrength(r.CallerAddOwnerPArmor); };
  // The count of 325 alone would allow the two armour columns to differ in different rows;
  // comparing the sets rules that out.
  EXPECT_EQ(keysWhere(ownArmour), keysWhere([](const Row& r) { return !defaultStrength(r.CallerAddOwnerMArmor); }));
  const Keys ownStrength = keysWhere([](const Row& r) { return !defaultStrength(r.CallerAddAddOwnerHP); });
  EXPECT_EQ(keysWhere([](const Row& r) { return !defaultStrength(r.CallerAddOwnerPAttack); }), ownStrength);
  // The magic-attack hook has its own strength on 10046.1 and the default on 43.2, the reverse of
  // the other columns. One leaves and one joins, so the count stays sixteen.
  Keys ownMagic = ownStrength;
  ownMagic.erase("43.2");
  ownMagic.insert("10046.1");
  EXPECT_EQ(keysWhere([](const Row& r) { return !defaultStrength(r.CallerAddOwnerMAttack); }), ownMagic);
  EXPECT_EQ(ownStrength, keysWhere(ownArmour));
  // This set is not that of the summoning rows: 11.1, for one, has its own strength without a
  // CallerID, while 10044.2 summons with the default.
  EXPECT_EQ(keysWhere(ownArmour),
            keys({"5.4", "7.1", "7.4", "8.1", "11.1", "14.2", "14.3", "16.1", "16.3", "21.1", "24.3", "30.1", "43.2",
                  "10021.1", "10035.1", "10500.4"}));

  // The hurt pairs (0, k), all of them normal attacks, and (V, k), by k.
  const std::map<double, Keys> zeroK = {
      {0.5, keys({"14.0"})}, {0.55, keys({"6.0"})},
      {0.6, keys({"2.0", "3.0", "5.0", "8.0", "9.0", "13.0", "15.0", "17.0", "20.0", "21.0", "30.0", "32.0", "33.0"})},
      {0.62, keys({"7.0"})}, {0.63, keys({"16.0"})}, {0.65, keys({"4.0", "41.0"})}, {0.66, keys({"18.0", "29.0"})},
      {0.7, keys({"23.0", "43.0"})}, {0.78, keys({"26.0"})},
      {0.8, keys({"10.0", "19.0", "22.0", "28.0", "31.0", "34.0", "36.0", "37.0", "40.0", "45.0"})},
      {1, keys({"1.0", "11.0", "27.0", "1007.0"})}, {1.1, keys({"25.0"})},
      {1.2, keys({"12.0", "24.0", "35.0", "42.0"})}, {2, keys({"47.0"})}};
  // The keys are doubles and are compared exactly with what the hooks return, so a k has to be
  // written here as the literal the table uses.
  const std::map<double, Keys> vK = {
      {0.15, keys({"14.1"})}, {0.25, keys({"19.1"})}, {0.3, keys({"32.1", "47.1"})}, {0.4, keys({"6.1"})},
      {0.5, keys({"10.1", "34.3", "44.3"})}, {0.6, keys({"10.3", "20.1", "40.3"})}, {0.7, keys({"4.1"})},
      {0.9, keys({"15.3", "16.1"})}, {1, keys({"6.4", "15.1", "18.2", "41.1", "45.3"})},
      {1.1, keys({"8.4", "33.1"})}, {1.2, keys({"5.1", "26.1", "35.1", "44.1", "10004.1"})},
      {1.3, keys({"21.2", "37.2"})}, {1.4, keys({"1010.3"})},
      {1.5, keys({"9.2", "11.3", "22.1", "29.2", "35.3", "40.1", "43.1", "1010.2", "10022.1", "10024.1"})},
      {1.6, keys({"4.3", "11.2", "28.1"})}, {1.7, keys({"10005.1"})},
      {1.8, keys({"3.2", "3.3", "5.3", "6.3", "17.3", "25.3", "33.3", "38.2", "41.3"})},
      {2, keys({"1.2", "19.3", "21.3", "23.1", "26.3", "30.3", "40.4"})}, {2.2, keys({"22.3", "38.3"})},
      {2.5, keys({"12.1", "16.2", "24.1", "27.1", "38.1", "1007.2", "1007.3", "1013.1", "10007.1"})},
      {2.7, keys({"12.3"})}, {2.8, keys({"25.1", "27.3", "36.3", "10002.1"})},
      {3, keys({"1.3", "18.1", "29.3", "34.1", "42.3", "45.1", "10006.1", "10008.1", "10010.1", "10018.1", "10019.1"})},
      {3.5, keys({"35.2", "36.1", "43.3"})}, {4, keys({"10012.1", "10023.2"})}, {4.5, keys({"10023.1"})},
      {5, keys({"42.1", "10013.1"})}};
  // 3.1's pair depends on the target's health and is no (V, k): ask it at a low target.
  const std::map<double, Keys> gotZeroK = byConstantK(false);
  std::map<double, Keys> gotVK = byConstantK(true);
  for (auto& [k, rows] : gotVK) rows.erase("3.1");
  // A k left without rows would still be an entry of the map and make it unequal to the expected
  // one.
  std::erase_if(gotVK, [](const auto& kv) { return kv.second.empty(); });
  EXPECT_EQ(gotZeroK, zeroK);
  EXPECT_EQ(gotVK, vK);
  // Sums the expected lists, not the table. A key written twice under one k collapses in its set
  // and would show up here.
  std::size_t zeroRows = 0, vRows = 0;
  for (const auto& [k, rows] : zeroK) zeroRows += rows.size();
  for (const auto& [k, rows] : vK) vRows += rows.size();
  EXPECT_EQ(zeroRows, 44u);
  // 44 and 94 make 138 of the 152 rows of type 5. The other fourteen have shapes of their own and
  // are asked one by one below.
  EXPECT_EQ(vRows, 94u);
  for (const auto& [k, rows] : zeroK)
    for (const std::string& key : rows) EXPECT_EQ(key.substr(key.find('.')), ".0") << key;
  // The hurt hooks of their own shapes, and those nothing evaluates.
  auto hurt = [](const char* key, const std::function<void(HurtArgs&)>& set) {
    // Splits the key at its point to find the row, then lets the caller change just the arguments
    // that matter; the rest keep their defaults.
    const std::string k = key;
    const Row& r = *skilldataprop().getProp(std::stoi(k.substr(0, k.find('.'))), std::stoi(k.substr(k.find('.') + 1)));
    HurtArgs a;
    set(a);
    return pairOf(hurtRun(r, a));
  };
  auto is = [](const Pair& p, double flat, double k) { return near(p.first, flat) && near(p.second, k); };
  // A quarter of V comes as the flat part beside a rate of 0.25: V 40 gives 10. Hook 10025.1 does
  // the same with a fifth.
  EXPECT_TRUE(is(hurt("10017.1", [](HurtArgs& a) { a.V = 40; }), 10, 0.25));
  EXPECT_TRUE(is(hurt("10033.1", [](HurtArgs& a) { a.V = 40; }), 10, 0.25));
  EXPECT_TRUE(is(hurt("10025.1", [](HurtArgs& a) { a.V = 40; }), 8, 0.2));
  // R is read as a percentage here: 30 becomes the rate 0.3, and V passes through as the flat
  // part.
  EXPECT_TRUE(is(hurt("17.1", [](HurtArgs& a) { a.V = 40; a.R = 30; }), 40, 0.3));
  // Takes its flat part from V2 and not from V, so the two are set to different numbers.
  EXPECT_TRUE(is(hurt("2.1", [](HurtArgs& a) { a.V = 40; a.V2 = 9; }), 9, 2));
  // V is the rate itself in this hook, and the flat part is 0.
  EXPECT_TRUE(is(hurt("4.4", [](HurtArgs& a) { a.V = 1.9; }), 0, 1.9));
  // Health of 12 out of 100 lies below R at 13 and doubles both parts, 40 to 80 and 3 to 6. At 13
  // nothing is doubled, so the limit is strict.
  EXPECT_TRUE(is(hurt("3.1", [](HurtArgs& a) { a.hp = 12; a.V = 40; a.R = 13; }), 80, 6));
  EXPECT_TRUE(is(hurt("3.1", [](HurtArgs& a) { a.hp = 13; a.V = 40; a.R = 13; }), 40, 3));
  // The first target takes the whole hurt and the second R percent of it, 0.3 for 30; the place in
  // the list counts from 1.
  EXPECT_TRUE(is(hurt("10.2", [](HurtArgs& a) { a.idx = 1; a.R = 30; }), 0, 1));
  EXPECT_TRUE(is(hurt("10.2", [](HurtArgs& a) { a.idx = 2; a.R = 30; }), 0, 0.3));
  EXPECT_TRUE(is(hurt("44.0", [](HurtArgs& a) { a.idx = 3; }), 0, 0.24));
  EXPECT_TRUE(is(hurt("1010.0", [](HurtArgs& a) { a.idx = 5; }), 0, 0.72));
  EXPECT_TRUE(is(hurt("10003.1", [](HurtArgs& a) { a.level = 10; }), 0, 2.2));
  // These rows are of type 5 but set NoHurtFlag, so they are the five that separate 152 from 147.
  EXPECT_EQ(keysWhere([](const Row& r) { return r.getSkillHurtValueType == 5 && r.NoHurtFlag == 1; }),
            keys({"3.4", "8.2", "28.3", "41.1", "42.3"}));
  // The plain rule's fillers that are not A + V.
  const Pair filler = hurt("8.1", [](HurtArgs& a) { a.A = 100; a.V = 40; });
  // The filler of 8.1 weighs A by 0.7 and returns a single number, 70 + 40 = 110. The missing
  // second result is checked too, because pairOf would carry it.
  EXPECT_TRUE(near(filler.first, 0.7 * 100 + 40));
  EXPECT_FALSE(filler.second);
  EXPECT_TRUE(is(hurt("10032.1", [](HurtArgs& a) { a.V = 40; }), 40, 1.5));
  const auto results = [](const char* key) {
    const std::string k = key;
    return hurtRun(*skilldataprop().getProp(std::stoi(k.substr(0, k.find('.'))), std::stoi(k.substr(k.find('.') + 1))), {});
  };
  // A single result of 0 and no result at all are different shapes, so the number of results is
  // checked and not only the value.
  EXPECT_EQ(results("3.4").count, 1);
  EXPECT_TRUE(near(results("3.4").number(0), 0));
  EXPECT_EQ(results("8.2").count, 0);
  EXPECT_EQ(results("28.3").count, 0);

  // Custom effects.
  using K = CustomEffectAction::Kind;
  // The drained amount is either the row's V2 or a fixed number. Both forms are listed, and with
  // the two jumps they make up the six rows whose customEffect is not empty.
  EXPECT_EQ(keysWhere([](const Row& r) { return r.customEffect.kind == K::DrainEnergy && r.customEffect.amountIsV2; }),
            keys({"21.2", "43.3", "1010.2"}));
  EXPECT_EQ(keysWhere([](const Row& r) {
    return r.customEffect.kind == K::DrainEnergy && !r.customEffect.amountIsV2 && r.customEffect.amount == 1000; }),
            keys({"10005.1"}));
  EXPECT_EQ(keysWhere([](const Row& r) { return r.customEffect.kind == K::JumpBeside; }), keys({"1.3", "18.1"}));

  // Effect points: the caster's target for heroes 1 to 11, four summon rows and
  // the monster models 10001 to 10010; the skill's target everywhere else.
  auto casterPoint = [](const Row& r) {
    // States the expected rule in one place; the loop then holds the three hooks of each row
    // against it, so a new row has to fit the rule or be added here.
    const std::string k = keyOf(r);
    return r.HeroID <= 11 || k == "1004.1" || k == "1006.0" || k == "1006.1" || k == "1015.1" ||
           (r.HeroID >= 10001 && r.HeroID <= 10010);
  };
  int casterRows = 0;
  for (const Row& r : skilldataprop().rows()) {
    const Point want = casterPoint(r) ? Point::CasterTarget : Point::SkillTarget;
    casterRows += casterPoint(r) ? 1 : 0;
    EXPECT_EQ(pointOf(r.getPreExtEPos), want) << keyOf(r);
    EXPECT_EQ(pointOf(r.getLastExtEPos), want) << keyOf(r);
    // 8.2's mid point, the first summon's, is carried as the skill's target.
    EXPECT_EQ(pointOf(r.getMidExtEPos), keyOf(r) == "8.2" ? Point::SkillTarget : want) << keyOf(r);
  }
  // Pins how many rows the rule selects, since a rule and a table that changed together would
  // otherwise still agree.
  EXPECT_EQ(casterRows, 79);

  // skillMaxRateF, which nothing evaluates: its shapes and their rows.
  std::vector<Case> rates;
  // These shapes exclude one another. Their seven counts add up to 333, and the five rows of
  // fourL, the two of single and the one of constantTwo bring them to 341, so the whole table is
  // accounted for.
  rates.push_back(rowsWhere("skillMaxRateF (4, 100 L)", maxRateHundreds(4), 101));
  rates.push_back(rowsWhere("skillMaxRateF (2, 100 L)", maxRateHundreds(2), 40));
  rates.push_back(rowsWhere("skillMaxRateF (10, 100 L)", maxRateHundreds(10), 1));
  rates.push_back(rowsWhere("skillMaxRateF 4 L", maxRateTimes(4), 69));
  rates.push_back(rowsWhere("skillMaxRateF 800 L", maxRateTimes(800), 2));
  rates.push_back(rowsWhere("skillMaxRateF 400 L", maxRateTimes(400), 1));
  rates.push_back(rowsWhere("skillMaxRateF (n, a + b L)", maxRatePairOfFormula, 119));
  expectCases(rates);
  // The table has 98 normal attacks, and 101 less these three is 98, so all normal attacks share
  // this shape.
  EXPECT_EQ(keysWhere([](const Row& r) { return maxRateHundreds(4)(r) && r.SkillIdx != 0; }),
            keys({"44.1", "10034.1", "10037.1"}));
  EXPECT_EQ(keysWhere(maxRateHundreds(2)),
            keys({"31.1",    "31.2",    "31.4",    "32.2",    "32.4",    "33.2",    "34.2",    "34.4",
                  "35.4",    "36.2",    "36.4",    "37.1",    "37.3",    "37.4",    "38.2",    "40.2",
                  "41.2",    "41.4",    "42.2",    "43.2",    "43.4",    "44.2",    "44.3",    "44.4",
                  "47.1",    "47.2",    "47.3",    "47.4",    "1006.2",  "10023.2", "10042.1", "10042.2",
                  "10043.1", "10044.1", "10044.2", "10046.1", "10047.1", "10048.1", "10049.1", "10500.4"}));
  EXPECT_EQ(keysWhere(maxRateHundreds(10)), keys({"38.4"}));
  EXPECT_EQ(keysWhere(maxRateTimes(800)), keys({"25.2", "25.4"}));
  EXPECT_EQ(keysWhere(maxRateTimes(400)), keys({"26.2"}));
  // (4 L, a + b L), with their a and b.
  std::map<std::string, std::pair<double, double>> fourL;
  // The extremes start reversed, so the first matching row replaces them.
  double nLo = 1e9, nHi = -1e9, aLo = 1e9, aHi = -1e9, bLo = 1e9, bHi = -1e9;
  std::map<std::string, std::pair<double, double>> single;
  Keys constantTwo;
  for (const Row& r : skilldataprop().rows()) {
    const MaxRate m = maxRateOf(r);
    // Keeps the a and b of the second result, so 13.1 with 350 at level 1 and 400 at level 2 is
    // stored as 300 and 50.
    if (m.results == 2 && times(m.first, 4) && linear(m.second)) fourL[keyOf(r)] = {offset(m.second), slope(m.second)};
    if (maxRatePairOfFormula(r)) {
      nLo = std::min(nLo, m.first[0]);
      nHi = std::max(nHi, m.first[0]);
      aLo = std::min(aLo, offset(m.second));
      aHi = std::max(aHi, offset(m.second));
      bLo = std::min(bLo, slope(m.second));
      bHi = std::max(bHi, slope(m.second));
    }
    // A constant is taken first because it would also pass as linear. The other branch asks for an
    // offset, which keeps the k x level rows, counted above, out of single.
    if (m.results == 1 && constant(m.first)) {
      if (near(m.first[0], 2)) constantTwo.insert(keyOf(r));
    } else if (m.results == 1 && linear(m.first) && !near(offset(m.first), 0)) {
      single[keyOf(r)] = {offset(m.first), slope(m.first)};
    }
  }
  EXPECT_EQ(fourL, (std::map<std::string, std::pair<double, double>>{
                       {"13.1", {300, 50}}, {"17.1", {180, 40}}, {"21.3", {422, 72}}, {"30.2", {300, 45}},
                       {"30.3", {300, 45}}}));
  // The size has to be checked before the look-ups below, because operator[] adds an entry for a
  // key that is missing.
  EXPECT_EQ(single.size(), 2u);
  // Slope and offset come from subtracting results, so fractions like 0.03 are compared with a
  // tolerance; the whole numbers of fourL are exact.
  EXPECT_TRUE(near(single["4.4"].first, 10) && near(single["4.4"].second, 0.03));
  EXPECT_TRUE(near(single["10003.1"].first, 3) && near(single["10003.1"].second, 0.01));
  EXPECT_EQ(constantTwo, keys({"10.2"}));
  // Range of n over the 119 pairs; the next lines do the same for a and b.
  EXPECT_DOUBLE_EQ(nLo, 0.25);
  EXPECT_DOUBLE_EQ(nHi, 800);
  EXPECT_DOUBLE_EQ(aLo, 10);
  EXPECT_DOUBLE_EQ(aHi, 650);
  EXPECT_DOUBLE_EQ(bLo, 8);
  EXPECT_DOUBLE_EQ(bHi, 100);
}

// The 43 hooks behind "ZDY", as (value, rate) at A 1000, V 7, V2 11, R 13, S 17, L 19, level 23.
TEST(SkillDataCounts, TheStatusHooksAreTheFortyThreeDocumented) {
  // Describes a hook by factors instead of results, so that one formula for the expected value
  // serves all the shapes listed.
  struct Hook {
    const char* key;
    const char* column;
    const char* field;
    double vTimes;   // the value is vTimes x V ...
    double v2Times;  // ... plus v2Times x V2
    double rate;     // the rate (NaN: the rate is V2)
  };
  // NaN marks a rate that is not fixed. It can be recognised with isnan and cannot collide with a
  // real rate, as 0 could.
  const double v2 = std::nan("");
  const Hook hooks[] = {
      // (V, r)
      {"2.2", "BuffParam1", "p1p", 1, 0, 8},        {"2.3", "BuffParam1", "p1p", 1, 0, 10},
      {"4.1", "BuffParam1", "p1p", 1, 0, 0.15},     {"7.3", "BuffParam1", "p1p", 1, 0, 0.6},
      {"18.3", "BuffParam1", "p1p", 1, 0, 0.1},     {"23.3", "BuffParam1", "p1p", 1, 0, 0.25},
      {"28.3", "BuffParam1", "p1p", 1, 0, 0.3},     {"38.3", "BuffParam1", "p1p", 1, 0, 0.15},
      {"10500.2", "BuffParam1", "p1p", 1, 0, 0.75}, {"2.4", "BuffParam1", "p2p", 1, 0, 0.5},
      {"5.2", "BuffParam1", "p2p", 1, 0, 0.2},      {"1006.2", "BuffParam1", "p2p", 1, 0, 0.35},
      {"14.1", "BuffParam2", "p1p", 1, 0, 0.15},    {"31.3", "BuffParam2", "p1p", 1, 0, 0.15},
      {"41.1", "MyBuffParam1", "p1p", 1, 0, 0.25},  {"10015.1", "MyBuffParam1", "p1p", 1, 0, 1.4},
      {"12.2", "MyOEParam", "p1p", 1, 0, 3.7},      {"25.1", "MyOEParam", "p1p", 1, 0, 4.2},
      {"2.1", "OEParam1", "p1p", 1, 0, 10},         {"31.1", "OEParam1", "p1p", 1, 0, 0.35},
      {"1003.0", "OEParam1", "p1p", 1, 0, 0.2},     {"1003.1", "OEParam1", "p1p", 1, 0, 0.2},
      {"42.3", "OEParam1", "p2p", 1, 0, 3},         {"9.1", "AppearBuffParam", "p2p", 1, 0, 0.3},
      // (c x V, c)
      {"13.1", "BuffParam1", "p1p", 0.15, 0, 0.15}, {"13.3", "BuffParam1", "p1p", 0.15, 0, 0.15},
      {"28.1", "BuffParam1", "p1p", 0.15, 0, 0.15}, {"1007.2", "BuffParam1", "p1p", 0.15, 0, 0.15},
      {"37.2", "BuffParam1", "p1p", 0.3, 0, 0.3},   {"45.1", "BuffParam1", "p1p", 0.4, 0, 0.4},
      {"10009.1", "BuffParam1", "p1p", 0.5, 0, 0.5}, {"5.3", "BuffParam2", "p1p", 0.2, 0, 0.2},
      // (V / n, r)
      {"10001.1", "BuffParam1", "p1p", 0.1, 0, 0.1}, {"10039.1", "BuffParam1", "p1p", 0.5, 0, 0.5},
      {"10020.1", "BuffParam1", "p1p", 1.0 / 9, 0, 5.0 / 9}, {"10011.1", "BuffParam1", "p2p", 0.25, 0, 0.5},
      // (4 x V, 0.5)
      {"9.1", "BuffParam1", "p2p", 4, 0, 0.5},
      // (0, r)
      {"13.0", "BuffParam1", "p1p", 0, 0, 0.15},    {"10036.0", "BuffParam1", "p1p", 0, 0, 0.3},
      {"10038.0", "BuffParam1", "p1p", 0, 0, 0.25}, {"10500.4", "BuffParam1", "p1p", 0, 0, 0.5},
      // (0, V2) and (V2, 4)
      {"32.3", "MyBuffParam1", "p1p", 0, 0, v2},    {"42.3", "OEParam2", "p2p", 0, 1, 4},
  };
  // Gathers the place of each hook while it is checked, for the comparison with the table in the
  // other direction afterwards.
  Keys documented;
  for (const Hook& h : hooks) {
    const std::string key = h.key;
    const Row& r = *skilldataprop().getProp(std::stoi(key.substr(0, key.find('.'))), std::stoi(key.substr(key.find('.') + 1)));
    const BuffParamRecord& rec = r.*(recordColumn(h.column).field);
    const bool p1 = std::string(h.field) == "p1p";
    // A reference to the optional formula inside the record, so nothing is copied and its absence
    // can still be tested.
    const std::optional<ArgsFormula>& fn = p1 ? rec.p1p : rec.p2p;
    const std::string where = key + " " + h.column + " " + h.field;
    // The formula is run next, so a hook that is not there must end the test first.
    ASSERT_TRUE(fn.has_value()) << where;
    const Pair got = pairOf(fn->run({1000, 7, 11, 13, 17, 19, 23}));
    // Two examples: 9.1's BuffParam1 expects 4 x 7 = 28, and 42.3's OEParam2 expects 0 x 7 + 1 x
    // 11 = 11.
    EXPECT_TRUE(near(got.first, h.vTimes * 7 + h.v2Times * 11)) << where;
    EXPECT_TRUE(near(got.second, std::isnan(h.rate) ? 11 : h.rate)) << where;
    documented.insert(where);
  }
  // The places form a set, so a line entered twice would leave fewer than 43.
  EXPECT_EQ(documented.size(), 43u);
  // Every "ZDY" has its hook and no hook stands without one; only p1p and p2p
  // occur, in nine fields of seven record columns.
  Keys found;
  std::set<std::string> fields, columns;
  for (const Placed& p : placedRecords()) {
    const BuffParamRecord& rec = *p.record;
    const std::string where = keyOf(*p.row) + " " + p.column->name;
    // Equality of the two conditions covers both directions: a code without its formula fails, and
    // so does a formula without the code.
    EXPECT_EQ(isCode(rec.p1, ValueCode::Custom), rec.p1p.has_value()) << where;
    EXPECT_EQ(isCode(rec.p2, ValueCode::Custom), rec.p2p.has_value()) << where;
    EXPECT_FALSE(isCode(rec.p3, ValueCode::Custom) || isCode(rec.keepTime, ValueCode::Custom)) << where;
    EXPECT_FALSE(rec.p3p || rec.keepTimep) << where;
    // Pointers to the two optionals let the same steps serve both without copying a formula.
    for (const auto& [name, hook] : {std::pair{"p1p", &rec.p1p}, std::pair{"p2p", &rec.p2p}})
      if (hook->has_value()) {
        found.insert(where + " " + name);
        fields.insert(std::string(p.column->name) + " " + name);
        columns.insert(p.column->name);
      }
  }
  // Holds the table against the list, so a hook added to a row and not entered above is found as
  // well.
  EXPECT_EQ(found, documented);
  EXPECT_EQ(fields.size(), 9u);
  EXPECT_EQ(columns.size(), 7u);
}

// ---- the whole table: records --------------------------------------------------------

TEST(SkillDataCounts, RecordsHoldTheDocumentedKindsAndCounts) {
  std::vector<Case> cases;
  // The zero for OEParam3 and midEndMyBuff says that these columns are unused in the whole table.
  const std::pair<const char*, int> nonEmpty[] = {
      {"BuffParam1", 160}, {"BuffParam2", 32}, {"BuffParam3", 4}, {"MyBuffParam1", 56}, {"MyBuffParam2", 18},
      {"AppearBuffParam", 20}, {"OEParam1", 12}, {"OEParam2", 1}, {"OEParam3", 0}, {"MyOEParam", 4},
      {"midEndMyBuff", 0},
      // Documented as 278, 206 of them without a kill effect; but the rows
      // written out value by value hold the zero kill record wherever they
      // name no kill effect, which makes 321 records, 249 of them of kind 0.
      {"KillTargetE", 321}};
  for (const auto& [name, n] : nonEmpty)
    cases.push_back(rowsWhere(std::string(name) + " not empty",
                              [f = recordColumn(name).field](const Row& r) { return !(r.*f).empty(); }, n));
  // Together with the twenty records counted above, the 0 means that all of them sit on skills of
  // kind 0.
  cases.push_back(rowsWhere("AppearBuffParam on a skill that is not active", [](const Row& r) {
    return !r.AppearBuffParam.empty() && kindOf(r) != 0; }, 0));
  // The four kinds add up to the 321 records, so no other kill kind occurs. A record without a
  // buffID counts as kind 0.
  for (auto [kind, n] : {std::pair{0, 249}, {2, 54}, {3, 17}, {4, 1}})
    cases.push_back(rowsWhere("kill kind " + std::to_string(kind), [want = kind](const Row& r) {
      return !r.KillTargetE.empty() && r.KillTargetE.buffID.value_or(0) == want; }, n));
  expectCases(cases);

  const std::vector<Placed> placed = placedRecords();
  std::map<int, int> statuses, oneShots;
  std::set<double> periods, raised, lowered;
  int breaking = 0, appearRaises63 = 0, appearLowers63 = 0;
  std::vector<std::string> singledOut;
  for (const Placed& p : placed) {
    const BuffParamRecord& rec = *p.record;
    const std::string where = keyOf(*p.row) + " " + p.column->name;
    const int id = rec.buffID.value_or(0);
    // Gathers the exceptions instead of failing at each, so the whole list can be compared once
    // after the loop. Its order is that of placedRecords.
    if (rec.targetIdx.value_or(0) != 0) singledOut.push_back(std::string(p.column->name) + " " + std::to_string(*rec.targetIdx));
    breaking += rec.breakVoidCtl.value_or(0) == 1 ? 1 : 0;
    EXPECT_FALSE(isCode(rec.p1, ValueCode::AttackPlusV2) || isCode(rec.p2, ValueCode::AttackPlusV2)) << where;
    // An absent p3 is allowed; one that is present must not be a code.
    EXPECT_TRUE(!rec.p3 || numberIn(rec.p3)) << where << ": p3 is only a number";
    switch (p.column->kind) {
      case RecordColumn::Status:
        // An id of 0 names no status, so such a record enters neither the counts nor the duration
        // checks.
        if (id == 0) break;
        ++statuses[id];
        if (rec.cd) periods.insert(*rec.cd);
        // A duration given as a number is either 0.1 to 15 or one of two large values, 999 and
        // 9999. Otherwise it is left out or is the code S.
        if (const auto k = numberIn(rec.keepTime)) {
          EXPECT_TRUE((*k >= 0.1 && *k <= 15) || *k == 999 || *k == 9999) << where << " lasts " << *k;
        } else {
          EXPECT_TRUE(!rec.keepTime || isCode(rec.keepTime, ValueCode::S)) << where;
        }
        // For statuses 116 and 117, p2 is collected when it is a number; it is the attribute that
        // the status raises or lowers.
        if (id == 116 && numberIn(rec.p2)) raised.insert(*numberIn(rec.p2));
        if (id == 117 && numberIn(rec.p2)) lowered.insert(*numberIn(rec.p2));
        if (std::string(p.column->name) == "AppearBuffParam" && numberIn(rec.p2) == 63.0) {
          appearRaises63 += id == 116 ? 1 : 0;
          appearLowers63 += id == 117 ? 1 : 0;
        }
        break;
      case RecordColumn::OneShot:
        // Counted without skipping 0, so a one-shot record without a kind would appear in the map
        // compared at the end.
        ++oneShots[id];
        EXPECT_EQ(rec.breakVoidCtl.value_or(0), 0) << where;
        EXPECT_FALSE(rec.keepTime) << where;
        break;
      case RecordColumn::Kill:
        EXPECT_EQ(rec.breakVoidCtl.value_or(0), 0) << where;
        EXPECT_EQ(rec.cd.value_or(0), 0) << where;
        // Kind 4 must take its p1 from V2, whereas kinds 2 and 3 must have none.
        if (id == 4) {
          EXPECT_TRUE(isCode(rec.p1, ValueCode::V2)) << where;
        }
        if (id == 2 || id == 3) {
          EXPECT_FALSE(rec.p1) << where;
        }
        break;
    }
  }
  EXPECT_EQ(singledOut, (std::vector<std::string>{"OEParam1 1"}));
  EXPECT_EQ(breaking, 5);
  // 74 status ids, 116 the commonest.
  std::set<int> ids;
  // Only the ids are compared here; the rows behind the commonest follow.
  for (const auto& [id, n] : statuses) ids.insert(id);
  std::set<int> want;
  for (auto [lo, hi] : {std::pair{1, 24}, {26, 32}, {34, 41}, {45, 47}, {49, 59}, {63, 63}, {65, 69}, {71, 71},
                        {73, 76}, {102, 102}, {104, 106}, {108, 108}, {111, 111}, {114, 114}, {116, 117}, {119, 119}})
    for (int i = lo; i <= hi; ++i) want.insert(i);
  // Checks the written ranges before the table is compared with them.
  EXPECT_EQ(want.size(), 74u);
  EXPECT_EQ(ids, want);
  for (auto [id, n] : {std::pair{116, 95}, {1, 29}, {20, 12}, {11, 11}, {9, 7}, {57, 7}, {117, 7}})
    EXPECT_EQ(statuses[id], n) << "status " << id;
  // Each remaining status stays below the 7 rows of the rarest one named above, so the list of the
  // commonest is complete.
  for (const auto& [id, n] : statuses)
    if (id != 116 && id != 1 && id != 20 && id != 11 && id != 9 && id != 57 && id != 117) {
      EXPECT_LT(n, 7) << "status " << id;
    }
  EXPECT_EQ(periods, (std::set<double>{0, 0.3, 0.5, 0.8, 1, 2, 8, 15, 99, 344, 666, 777, 888, 999, 5555, 9998, 9999}));
  EXPECT_EQ(appearRaises63, 15);
  EXPECT_EQ(appearLowers63, 1);
  EXPECT_EQ(lowered, (std::set<double>{12, 13, 14, 15, 63}));
  std::set<double> attributes = raised;
  // Both directions use the same numbering of attributes, so their union is what is compared.
  attributes.insert(lowered.begin(), lowered.end());
  EXPECT_EQ(attributes, (std::set<double>{11, 12, 13, 14, 15, 16, 51, 52, 55, 56, 57, 58, 61, 63, 64, 65, 66, 67, 68,
                                          70, 72}));
  // One-shot kinds: ten of them, 2 and 5 the heals.
  EXPECT_EQ(oneShots[2] + oneShots[5], 6);
  // Takes the two heals out, since only their sum is fixed. The eight kinds left hold 11 records,
  // and with the 6 heals they make the 17 one-shot records counted at the start.
  oneShots.erase(2);
  oneShots.erase(5);
  EXPECT_EQ(oneShots, (std::map<int, int>{{10, 1}, {11, 2}, {12, 2}, {13, 2}, {14, 1}, {15, 1}, {17, 1}, {18, 1}}));
}

// ---- the 123 rows of heroes 1 to 25 -------------------------------------------------

TEST(SkillDataCounts, HeroRowsOneToTwentyFiveHoldTheirCommonValuesAndSpreads) {
  constexpr Scope H = Scope::Heroes1To25;
  // Without the right number of rows the counts below would mean nothing, so the test stops here.
  ASSERT_EQ(countIn(H, [](const Row&) { return true; }), 123);
  std::vector<Case> cases;
  auto add = [&](std::vector<Case> more) { cases.insert(cases.end(), more.begin(), more.end()); };
  // From here each line gives the commonest value and its rows; the rows left over hold other
  // values that are not listed.
  add(spread(COLUMN(CD), {{30, 93}}, H));
  add(spread(COLUMN(CanUseAfterStartTime), {{0, 99}}, H));
  add(spread(COLUMN(Rate), {{100, 108}}, H));
  add(spread(COLUMN(Event), {{0, 118}}, H));
  add(spread(COLUMN(EventParam1), {{0, 121}}, H));
  add(spread(COLUMN(UseAng), {{0, 107}}, H));
  add(spread(COLUMN(Change2SkillTarget), {{1, 122}}, H));
  add(spread(COLUMN(ClrNormalACDFlag), {{0, 112}}, H));
  // 123 is the whole scope, so no row of these heroes sets the flag.
  add(spread(COLUMN(SplitCallFlag), {{0, 123}}, H));
  add(spread(COLUMN(MidTime), {{0, 114}}, H));
  add(spread(COLUMN(MDelayTime), {{0, 123}}, H));
  add(spread(COLUMN(NotBeIntFlag), {{0, 122}}, H));
  add(spread(COLUMN(MustCritFlag), {{0, 122}}, H));
  add(spread(COLUMN(HitGiddyTime), {{0, 122}}, H));
  add(spread(COLUMN(ANum), {{0, 121}}, H));
  add(spread(COLUMN(midAttackEffectType), {{1, 114}}, H));
  add(spread(COLUMN(endMidAttackType), {{1, 119}}, H));
  add(spread(COLUMN(midECD), {{2, 116}}, H));
  add(spread(COLUMN(midEKeepTime), {{0, 119}}, H));
  add(spread(COLUMN(midENum), {{0, 117}}, H));
  add(spread(COLUMN(midEndHurt), {{0, 122}}, H));
  add(spread(COLUMN(HitEType), {{2, 79}}, H));
  add(spread(COLUMN(FlyType), {{0, 94}}, H));
  add(spread(COLUMN(FlySpeed), {{600, 94}}, H));
  add(spread(COLUMN(FlyHurtType), {{0, 115}}, H));
  add(spread(COLUMN(FlyP1), {{0, 123}}, H));
  cases.push_back(rowsWhere("FlyPos {0, 0}", [](const Row& r) { return r.FlyPos.x == 0 && r.FlyPos.y == 0; }, 98, H));
  // Leaves six summoning rows: 5.4, 7.1, 7.4, 8.1, 14.2 and 24.3 of the list in the summon test.
  add(spread(COLUMN(CallerID), {{0, 117}}, H));
  add(spread(COLUMN(CallerKeepTime), {{10, 115}}, H));
  add(spread(COLUMN(CallerMP), {{0, 117}}, H));
  add(spread(COLUMN(MaxCallerNum), {{0, 115}}, H));
  add(spread(COLUMN(CallerBirthPosType), {{0, 120}}, H));
  add(spread(COLUMN(ShakeTime), {{0, 107}}, H));
  // The resting value of the shake offsets is 10 here and not 0; a row without a shake still holds
  // it.
  add(spread(COLUMN(ShakeX), {{10, 107}}, H));
  add(spread(COLUMN(ShakeY), {{10, 108}}, H));
  // The extra-effect columns: 0 in 116 to 122 rows each.
  for (const Column& c : {COLUMN(PExtEffectOrder), COLUMN(PExtEffectTime), COLUMN(MExtEffectOrder),
                          COLUMN(MExtEffectTime), COLUMN(LExtEffectOrder), COLUMN(LExtEffectTime), COLUMN(MKeepOnFlag)}) {
    const int zero = countIn(H, [get = c.get](const Row& r) { return get(r) == 0; });
    // Only the range is fixed for these columns, so the message gives the count that was found.
    EXPECT_TRUE(zero >= 116 && zero <= 122) << c.name << " 0 in " << zero << " rows";
  }
  // Asks for written-out zeros; a row with an empty kill record is not counted.
  cases.push_back(rowsWhere("KillTargetE the zero record", [](const Row& r) { return zeroKill(r.KillTargetE); }, 94, H));
  for (const char* name : {"BuffParam3", "OEParam2", "OEParam3", "midEndMyBuff"})
    cases.push_back(rowsWhere(std::string(name) + " empty",
                              [f = recordColumn(name).field](const Row& r) { return (r.*f).empty(); }, 123, H));
  cases.push_back(rowsWhere("BuffParam1 empty", [](const Row& r) { return r.BuffParam1.empty(); }, 57, H));
  cases.push_back(rowsWhere("OEParam1 empty", [](const Row& r) { return r.OEParam1.empty(); }, 121, H));
  // Columns every row sets for itself.
  add(spread(COLUMN(ARangType), {{1, 69}, {9, 12}, {5, 10}}, H));
  add(spread(COLUMN(ARang), {{0, 49}}, H));
  add(spread(COLUMN(ckFirstTargetType), {{2, 36}, {6, 35}, {1, 30}}, H));
  // This list and the next three cover the scope in full: 63 + 50 + 10 is 123.
  add(spread(COLUMN(PMType), {{1, 63}, {2, 50}, {3, 10}}, H));
  add(spread(COLUMN(getSkillHurtValueType), {{5, 69}, {1, 54}}, H));
  add(spread(COLUMN(NoHurtFlag), {{1, 52}, {0, 71}}, H));
  add(spread(COLUMN(IntType), {{2, 64}, {1, 53}, {6, 3}, {4, 2}, {3, 1}}, H));
  expectCases(cases);
  // The other records are empty in 57 (BuffParam1) to 121 (OEParam1) rows.
  for (const char* name : {"BuffParam2", "MyBuffParam1", "MyBuffParam2", "AppearBuffParam", "MyOEParam"}) {
    const int empty = countIn(H, [f = recordColumn(name).field](const Row& r) { return (r.*f).empty(); });
    EXPECT_TRUE(empty >= 57 && empty <= 121) << name << " empty in " << empty << " rows";
  }
  // ARangType: 14 codes besides 1, 9 and 5; ckFirstTargetType: 7 besides 2, 6 and 1.
  EXPECT_EQ(valuesOf(COLUMN(ARangType), H, -1e9, 1e9).size(), 17u);
  // Ten codes are the three counted above and seven more.
  EXPECT_EQ(valuesOf(COLUMN(ckFirstTargetType), H, -1e9, 1e9).size(), 10u);
  // ARang: 34 values besides 0, from 150 to 1136.
  const std::set<double> reach = valuesOf(COLUMN(ARang), H, 1, 1e9);
  // The lower limit of 1 leaves out the 49 rows with a reach of 0.
  EXPECT_EQ(reach.size(), 34u);
  EXPECT_EQ(*reach.begin(), 150);
  EXPECT_EQ(*reach.rbegin(), 1136);
  // PreTime 0 to 45, LastTime 0 to 61, both most often 24; hate 0 to 1000.
  for (auto [c, hi] : {std::pair{COLUMN(PreTime), 45.0}, {COLUMN(LastTime), 61.0}}) {
    std::map<double, int> n;
    for (const Row& r : skilldataprop().rows())
      if (inScope(H, r)) ++n[c.get(r)];
    EXPECT_EQ(n.begin()->first, 0) << c.name;
    EXPECT_EQ(n.rbegin()->first, hi) << c.name;
    // Finds the first of the most frequent values; the strict comparison that follows makes sure
    // that no other value is equally frequent.
    const auto top = std::max_element(n.begin(), n.end(), [](auto& a, auto& b) { return a.second < b.second; });
    EXPECT_EQ(top->first, 24) << c.name;
    for (const auto& [v, rows] : n)
      if (v != 24) {
        EXPECT_LT(rows, top->second) << c.name << " " << v;
      }
  }
  const std::set<double> hate = valuesOf(COLUMN(AttackHateValue), H, -1e9, 1e9);
  EXPECT_EQ(*hate.begin(), 0);
  EXPECT_EQ(*hate.rbegin(), 1000);
  // Only the charge of 1.2 starts after a fraction of a second.
  EXPECT_EQ(keysWhere([](const Row& r) {
    return inScope(Scope::Heroes1To25, r) && r.CanUseAfterStartTime != std::floor(r.CanUseAfterStartTime); }),
            keys({"1.2"}));
}

// ---- the 53 monster rows from 10023.2 on ------------------------------------------------

TEST(SkillDataCounts, MonsterRowsFrom10023Point2HoldTheirCommonValues) {
  constexpr Scope M = Scope::Monsters53;
  // Guards the scope's limits: a row added at either end would shift all the counts below.
  ASSERT_EQ(countIn(M, [](const Row&) { return true; }), 53);
  std::vector<Case> cases;
  auto add = [&](std::vector<Case> more) { cases.insert(cases.end(), more.begin(), more.end()); };
  // The same in all 53 rows.
  add(spread(COLUMN(Change2SkillTarget), {{1, 53}}, M));
  // For these columns 0 is the value of all 53 rows, so one loop serves them.
  for (const Column& c : {COLUMN(ClrNormalACDFlag), COLUMN(EventParam1), COLUMN(FlyP1), COLUMN(HitGiddyTime),
                          COLUMN(MDelayTime), COLUMN(MExtEffectOrder), COLUMN(MExtEffectTime), COLUMN(MKeepOnFlag),
                          COLUMN(MustCritFlag), COLUMN(PExtEffectOrder), COLUMN(midEKeepTime)})
    add(spread(c, {{0, 53}}, M));
  cases.push_back(rowsWhere("FlyPos {0, 0}", [](const Row& r) { return r.FlyPos.x == 0 && r.FlyPos.y == 0; }, 53, M));
  cases.push_back(rowsWhere("customEffect empty", [](const Row& r) {
    return r.customEffect.kind == CustomEffectAction::Kind::None; }, 53, M));
  // The units of this scope lie beyond 10010, where the caster's target is no longer used, so all
  // three points have to be the skill's target.
  cases.push_back(rowsWhere("effect points at the skill's target", [](const Row& r) {
    return pointOf(r.getPreExtEPos) == Point::SkillTarget && pointOf(r.getMidExtEPos) == Point::SkillTarget &&
           pointOf(r.getLastExtEPos) == Point::SkillTarget; }, 53, M));
  for (const char* name : {"midEndMyBuff", "OEParam1", "OEParam2", "OEParam3", "MyOEParam"})
    cases.push_back(rowsWhere(std::string(name) + " empty",
                              [f = recordColumn(name).field](const Row& r) { return (r.*f).empty(); }, 53, M));
  // The common value and the rows holding it.
  add(spread(COLUMN(ANum), {{0, 51}}, M));
  add(spread(COLUMN(CallerBirthPosType), {{0, 52}}, M));
  // The four others are 10035.1, 10044.2, 10046.1 and 10500.4 of the summon test.
  add(spread(COLUMN(CallerID), {{0, 49}}, M));
  add(spread(COLUMN(CallerKeepTime), {{10, 49}}, M));
  add(spread(COLUMN(CallerMP), {{0, 50}}, M));
  add(spread(COLUMN(CanUseAfterStartTime), {{0, 47}}, M));
  add(spread(COLUMN(Event), {{0, 50}}, M));
  add(spread(COLUMN(FlyHurtType), {{0, 52}}, M));
  add(spread(COLUMN(LExtEffectOrder), {{0, 51}}, M));
  add(spread(COLUMN(LExtEffectTime), {{0, 51}}, M));
  add(spread(COLUMN(MaxCallerNum), {{0, 49}}, M));
  add(spread(COLUMN(NoHurtFlag), {{0, 40}}, M));
  add(spread(COLUMN(NotBeIntFlag), {{0, 49}}, M));
  add(spread(COLUMN(PExtEffectTime), {{0, 52}}, M));
  add(spread(COLUMN(Rate), {{100, 47}}, M));
  add(spread(COLUMN(ShakeTime), {{0, 47}}, M));
  add(spread(COLUMN(ShakeX), {{10, 47}}, M));
  add(spread(COLUMN(ShakeY), {{10, 47}}, M));
  add(spread(COLUMN(SplitCallFlag), {{0, 51}}, M));
  add(spread(COLUMN(endMidAttackType), {{1, 52}}, M));
  // Four rows of this scope use the other rule: 10023.2, 10024.1, 10025.1 and 10033.1.
  add(spread(COLUMN(getSkillHurtValueType), {{1, 49}}, M));
  add(spread(COLUMN(midAttackEffectType), {{1, 48}}, M));
  add(spread(COLUMN(midECD), {{2, 50}}, M));
  add(spread(COLUMN(midENum), {{0, 49}}, M));
  add(spread(COLUMN(midEndHurt), {{0, 52}}, M));
  cases.push_back(rowsWhere("CallerAddAddOwnerHP default", [](const Row& r) { return defaultStrength(r.CallerAddAddOwnerHP); }, 51, M));
  cases.push_back(rowsWhere("CallerAddOwnerPAttack default", [](const Row& r) { return defaultStrength(r.CallerAddOwnerPAttack); }, 51, M));
  cases.push_back(rowsWhere("CallerAddOwnerPArmor default", [](const Row& r) { return defaultStrength(r.CallerAddOwnerPArmor); }, 51, M));
  cases.push_back(rowsWhere("CallerAddOwnerMArmor default", [](const Row& r) { return defaultStrength(r.CallerAddOwnerMArmor); }, 51, M));
  // One fewer than the four counts above, because 10046.1 sets its own strength for the magic
  // attack alone.
  cases.push_back(rowsWhere("CallerAddOwnerMAttack default", [](const Row& r) { return defaultStrength(r.CallerAddOwnerMAttack); }, 50, M));
  cases.push_back(rowsWhere("callerNumPerCall 1", [](const Row& r) { return near(r.callerNumPerCall.run({5}).number(), 1); }, 50, M));
  // One fewer than the 49 rows of the plain rule, since 10032.1 returns a pair instead.
  cases.push_back(rowsWhere("the plain hurt hook A + V", [](const Row& r) {
    const FormulaResult f = hurtRun(r, {});
    return f.count == 1 && near(f.number(0), 1000 + 7); }, 48, M));
  for (auto [name, n] : {std::pair{"BuffParam1", 32}, {"BuffParam2", 51}, {"BuffParam3", 51}, {"MyBuffParam1", 45},
                         {"MyBuffParam2", 52}, {"AppearBuffParam", 50}})
    cases.push_back(rowsWhere(std::string(name) + " empty",
                              [f = recordColumn(name).field](const Row& r) { return (r.*f).empty(); }, n, M));
  // The columns every row gives, at their most frequent values.
  add(spread(COLUMN(PMType), {{1, 29}}, M));
  add(spread(COLUMN(MidTime), {{0, 48}}, M));
  add(spread(COLUMN(CD), {{30, 48}}, M));
  add(spread(COLUMN(ARangType), {{1, 39}}, M));
  add(spread(COLUMN(ARang), {{100, 11}}, M));
  add(spread(COLUMN(UseAng), {{0, 44}}, M));
  add(spread(COLUMN(AttackHateValue), {{999, 12}}, M));
  add(spread(COLUMN(HitEType), {{2, 38}}, M));
  // The second count is written as the rest of the 53, which says that no third value occurs.
  add(spread(COLUMN(IntType), {{1, 35}, {2, 53 - 35}}, M));
  add(spread(COLUMN(ckFirstTargetType), {{1, 41}}, M));
  cases.push_back(rowsWhere("a melee row at 600", [](const Row& r) { return r.FlyType == 0 && r.FlySpeed == 600; }, 42, M));
  // Written-out zeros and an empty record are two different states, 23 and 19 rows. The eleven
  // rows left hold neither.
  cases.push_back(rowsWhere("KillTargetE the zero record", [](const Row& r) { return zeroKill(r.KillTargetE); }, 23, M));
  cases.push_back(rowsWhere("KillTargetE empty", [](const Row& r) { return r.KillTargetE.empty(); }, 19, M));
  cases.push_back(rowsWhere("skillMaxRateF (4, 100 L)", maxRateHundreds(4), 26, M));
  expectCases(cases);
  // No wind-up or recovery length in more than 7 rows.
  for (const Column& c : {COLUMN(PreTime), COLUMN(LastTime)}) {
    std::map<double, int> n;
    for (const Row& r : skilldataprop().rows())
      if (inScope(M, r)) ++n[c.get(r)];
    // An upper limit for every value, so no single length counts as the common one.
    for (const auto& [v, rows] : n) EXPECT_LE(rows, 7) << c.name << " " << v;
  }
  // keysWhere looks at the whole table, so the pick is wrapped with the scope.
  auto inM = [](Pick p) { return [p](const Row& r) { return inScope(Scope::Monsters53, r) && p(r); }; };
  EXPECT_EQ(keysWhere(inM(maxRateHundreds(2))),
            keys({"10023.2", "10042.1", "10042.2", "10043.1", "10044.1", "10044.2", "10046.1", "10047.1", "10048.1",
                  "10049.1", "10500.4"}));
  EXPECT_EQ(keysWhere(inM(maxRateTimes(4))), keys({"10030.1", "10031.1"}));
  // The other pairs of skillMaxRateF: fourteen, one of them the skill's V2.
  // They are documented as the skill's V in ten rows; the skill text table
  // gives twelve of them exactly that V, and the mechanics rows are written
  // out value by value, so the count stands at twelve.
  int pairs = 0, ofV = 0;
  Keys ofV2;
  for (const Row& r : skilldataprop().rows()) {
    if (!inScope(M, r) || !maxRatePairOfFormula(r)) continue;
    ++pairs;
    // Pairs the mechanics row with its text row by the same keys; the rates are compared with the
    // level values of that text.
    const SkillRow& text = *skillprop().getProp(r.HeroID, r.SkillIdx);
    // Compares a level formula with the second result of skillMaxRateF. Level 40 is tried beside 1
    // to 3 so that two formulas that agree only at low levels are told apart.
    auto follows = [&](const LevelFormula& f) {
      for (double l : {1.0, 2.0, 3.0, 40.0})
        if (!near(f.at(l), *r.skillMaxRateF.run({l}).number(1))) return false;
      return true;
    };
    ofV += follows(text.V_Value) ? 1 : 0;
    if (follows(text.V2_Value)) ofV2.insert(keyOf(r));
  }
  // The four shapes fill the scope: 26 rows of (4, 100 L), 11 of (2, 100 L), 2 of 4 L and these 14
  // make 53.
  EXPECT_EQ(pairs, 14);
  EXPECT_EQ(ofV, 12);
  EXPECT_EQ(ofV2, keys({"10024.1"}));
  // The plain hurt shape stands only beside the plain hurt rule.
  EXPECT_EQ(countIn(M, [](const Row& r) {
    // The default arguments are used again, so the plain shape shows as the single number 1007;
    // the rows holding it must all be of type 1.
    const FormulaResult f = hurtRun(r, {});
    return f.count == 1 && near(f.number(0), 1000 + 7) && r.getSkillHurtValueType != 1; }), 0);
  // Status records of these rows: breakVoidCtl and targetIdx 0.
  for (const Placed& p : placedRecords())
    if (inScope(M, *p.row) && p.column->kind == RecordColumn::Status) {
      // An absent field is as good as 0 here, unlike in zeroKill, where the zero has to be
      // written.
      EXPECT_EQ(p.record->breakVoidCtl.value_or(0), 0) << keyOf(*p.row) << " " << p.column->name;
      EXPECT_EQ(p.record->targetIdx.value_or(0), 0) << keyOf(*p.row) << " " << p.column->name;
    }
  // Their record shapes: a duration in seconds or "S"; p1 a number or V, V2, R,
  // A+V, ZDY; p2 a number or V2; no p3 or other hooks; kill kinds 0, 2 and 3
  // without a p1.
  for (const Placed& p : placedRecords()) {
    if (!inScope(M, *p.row)) continue;
    const BuffParamRecord& rec = *p.record;
    const std::string where = keyOf(*p.row) + " " + p.column->name;
    // Kill records have their own rules and are finished here, since the duration demanded further
    // down does not apply to them.
    if (p.column->kind == RecordColumn::Kill) {
      const int kind = rec.buffID.value_or(0);
      EXPECT_TRUE(kind == 0 || kind == 2 || kind == 3) << where;
      EXPECT_FALSE(rec.p1) << where;
      continue;
    }
    // The one-shot columns are empty in this scope, so what remains are status records. Their
    // duration has to be present, which the check over the whole table does not demand.
    EXPECT_TRUE(numberIn(rec.keepTime) || isCode(rec.keepTime, ValueCode::S)) << where;
    const bool p1ok = !rec.p1 || numberIn(rec.p1) || isCode(rec.p1, ValueCode::V) || isCode(rec.p1, ValueCode::V2) ||
                      isCode(rec.p1, ValueCode::R) || isCode(rec.p1, ValueCode::AttackPlusV) ||
                      isCode(rec.p1, ValueCode::Custom);
    EXPECT_TRUE(p1ok) << where;
    EXPECT_TRUE(!rec.p2 || numberIn(rec.p2) || isCode(rec.p2, ValueCode::V2)) << where;
    // p1p is left out on purpose: it is the one hook that records of this scope carry, as 10039.1
    // and 10500.2 do.
    EXPECT_FALSE(rec.p3 || rec.p2p || rec.p3p || rec.keepTimep) << where;
  }
}

}  // namespace
}  // namespace table_counts
}  // namespace orv::app::props
