// The monster rows of the last second copies (14039 to 14049) and of the
// heroes fought as monsters, plain (200NN) and elite (220NN): each row as
// tabled, the rules every one of these rows keeps, the elite forms against
// their plain rows, the copies against their bases, the rows against the
// hero, skill and instance tables, their numbers as the builder makes them,
// and the loader's refusals of broken rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "MonsterTableText.h"
#include "app/battle/wave/MonsterBattleData.h"
#include "app/common/IdRanges.h"
#include "app/props/heroprop.h"
#include "app/props/instanceprop.h"
#include "app/props/monsterprop.h"
#include "app/props/skilldataprop.h"
#include "app/props/skillprop.h"

namespace orv::app::props::monster_share2_test {
namespace {

// The level loops run from 1 to this level inclusive. It lies beyond the breaks of the curves at
// 55, 60 and 75, so a comparison over such a loop meets each piece of a curve and not just its
// first.
constexpr int kLastLevel = 100;

// Records a failure when the formula gives no number and goes on with 0, so one bad cell does not
// end the test. The 0 may happen to equal the wanted value, as in a column that is 0 throughout,
// but the recorded failure still marks the test as failed.
double at(const LevelFormula& f, double level) {
  const std::optional<double> v = f.at(level);
  EXPECT_TRUE(v) << "no number at level " << level;
  return v.value_or(0);
}
// The tolerance is relative to b, the wanted value, and never smaller than 1e-9. For a wanted
// 84200 it is about 0.00008, for a wanted 0 it is 1e-9. The slack is needed because the row's
// formula and the C++ lambda may group the same arithmetic differently and round apart in the last
// digits.
bool close(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b)); }
// Compares at the whole levels 1 to 100 and returns at the first level that differs, so a failing
// expectation names the row but not the level. Level 0 and fractional levels are not compared.
bool sameCurve(const LevelFormula& f, const std::function<double(double)>& want) {
  for (int L = 1; L <= kLastLevel; ++L)
    if (!close(at(f, L), want(L))) return false;
  return true;
}
// Equal values are not enough: the constant flags must agree too. A plain 0 and a formula that
// works out to 0 at each level count as different here, though sameCurve would accept either.
bool sameFormula(const LevelFormula& a, const LevelFormula& b) {
  return a.isConstant() == b.isConstant() && sameCurve(a, [&](double L) { return at(b, L); });
}

// ---- the curves by label ----------------------------------------------------------
// A label names its family and a curve of it; the rungs count from the lowest.
// Hit, dodge and de-crit: H3/D3/C3 rung 1, H2 rung 2, H1 rung 3, H4 rung 4;
// de-armour the same with A0 for none.

int rungOf(const std::string& label) {
  // The digit is a name and not the rung itself: 3 is the lowest, then 2, 1 and 4, so H1 is rung 3
  // while H4 is rung 4. Only the second character is read, so the letter in front does not matter
  // here; the band test checks it separately. Compare rungs and never digits when asking which
  // curve is higher.
  switch (label[1]) {
    case '3': return 1;
    case '2': return 2;
    case '1': return 3;
    case '4': return 4;
    default: return 0;  // A0
  }
}

// Rungs 1 and 2 break once, at 60; rungs 3 and 4 break again at 75. Each piece starts at the value
// the piece before it would reach, so nothing jumps: rung 3 gives 240 + 15 × 8 = 360 at 75, which
// is where its last piece begins. The default branch is rung 4, so a 0 from rungOf would also land
// there.
double hitRung(int n, double L) {
  switch (n) {
    case 1: return L < 60 ? 2 * L : 120 + (L - 60) * 3;
    case 2: return L < 60 ? 3 * L : 180 + (L - 60) * 6;
    case 3: return L < 60 ? 4 * L : L < 75 ? 240 + (L - 60) * 8 : 360 + (L - 75) * 10;
    default: return L < 60 ? 6 * L : L < 75 ? 360 + (L - 60) * 10 : 510 + (L - 75) * 14;
  }
}
// Same shape as the hit curves with smaller numbers. Rung 4 shows how the pieces join: at 74 it is
// 240 + 14 × 6.5 = 331, and at 75 the middle piece would reach 240 + 15 × 6.5 = 337.5, the start
// of the last piece.
double dodgeRung(int n, double L) {
  switch (n) {
    case 1: return L < 60 ? 1.5 * L : 90 + (L - 60) * 2;
    case 2: return L < 60 ? 2 * L : 120 + (L - 60) * 4;
    case 3: return L < 60 ? 2.5 * L : L < 75 ? 150 + (L - 60) * 5 : 225 + (L - 75) * 6.5;
    default: return L < 60 ? 4 * L : L < 75 ? 240 + (L - 60) * 6.5 : 337.5 + (L - 75) * 9;
  }
}
// Rungs 1 to 3 here have the numbers of hit rungs 2 to 4; rung 4 lies above them all, with 480 +
// 15 × 14 = 690 at level 75. The two functions are still kept apart, since a row takes its hit and
// its de-crit from different labels.
double deCritRung(int n, double L) {
  switch (n) {
    case 1: return L < 60 ? 3 * L : 180 + (L - 60) * 6;
    case 2: return L < 60 ? 4 * L : L < 75 ? 240 + (L - 60) * 8 : 360 + (L - 75) * 10;
    case 3: return L < 60 ? 6 * L : L < 75 ? 360 + (L - 60) * 10 : 510 + (L - 75) * 14;
    default: return L < 60 ? 8 * L : L < 75 ? 480 + (L - 60) * 14 : 690 + (L - 75) * 20;
  }
}
// Unlike the hit, dodge and de-crit curves this one jumps: it is 0 up to level 54 and starts at
// its full first value at 55, so rung 3 goes from 0 to 180. At 75 the pieces meet again, as in 180
// + 20 × 10 = 380. Rung 0, the label A0, is 0 at every level and must be caught before the switch,
// whose default is rung 4.
double penRung(int n, double L) {
  if (n == 0 || L < 55) return 0;
  switch (n) {
    case 1: return L < 75 ? 100 + (L - 55) * 5 : 200 + (L - 75) * 15;
    case 2: return L < 75 ? 150 + (L - 55) * 8 : 310 + (L - 75) * 20;
    case 3: return L < 75 ? 180 + (L - 55) * 10 : 380 + (L - 75) * 25;
    default: return L < 75 ? 200 + (L - 55) * 15 : 500 + (L - 75) * 30;
  }
}
// U2 and U3 grow from level 1 and only get steeper at 55: U2 goes from 162 at level 54 to 165 at
// 55 and 189 at 56, U3 from 108 to 110 to 135. U1 is 0 up to 54 and then jumps to 125. A label
// that is neither U2 nor U3 is read as U1.
double addHurt(const std::string& label, double L) {
  if (label == "U2") return L < 55 ? 3 * L : 165 + (L - 55) * 24;
  if (label == "U3") return L < 55 ? 2 * L : 110 + (L - 55) * 25;
  return L < 55 ? 0 : 125 + (L - 55) * 25;  // U1
}
// The shape of the columns that open at level 55. The start value is reached at 55 itself, not one
// slope later: with start 60 and slope 4 the curve is 0 at 54, 60 at 55 and 80 at 60.
double fromFiftyFive(double start, double slope, double L) { return L < 55 ? 0 : start + slope * (L - 55); }

// ---- the rows as tabled ------------------------------------------------------------

struct Tabled {
  // The lines below are filled by position, so a field added, removed or moved here shifts the
  // meaning of each tabled line. mp also decides where attack and deArmor belong: 1 puts them in
  // the physical columns, 2 in the magic ones, and the columns of the other side are expected to
  // be 0.
  int id, model, career, mp, mvSpeed, atkSpeed;
  // For 20001 at level 60: 2200 + (70 + 30) × 60 × 2 = 14200. The half level inside the bracket
  // makes the growth quadratic, so a slip in b or c shows more at high levels than at level 1.
  std::array<double, 3> hp;      // a, b, c: a + (b + L/2) × L × c
  // For 20001 at level 60: 70 + (2.5 + 6) × 60 × 1.2 = 682.
  std::array<double, 2> attack;  // a, c: a + (2.5 + L/10) × L × c
  // For 20001 at level 60 the physical armour is 0 + 60 × 8 = 480 and the magic armour, from {5,
  // 7}, is 5 + 60 × 7 = 425.
  std::array<double, 2> pArmor;  // a, b: a + L × b
  std::array<double, 2> mArmor;
  double pCrit, mCrit;  // k: k × L
  // One deCrit label stands for both the physical and the magic column, while deArmor fills only
  // the side that mp names. These are pointers to literals, so two of them must be compared as
  // std::string: a plain == would compare addresses and not the text.
  const char *hit, *dodge, *deCrit, *deArmor, *addHurt;
};

// The 11 copies and heroes 1 to 11. The vector is built on the first call and lives until the
// program ends, so the returned reference stays valid. The numbers are written out a second time
// on purpose of comparison: taken from the loaded table, they would agree with it whatever it
// held.
const std::vector<Tabled>& copiesAndFirstHeroes() {
  static const std::vector<Tabled> rows = {
      {14039, 10039, 3, 1, 150, 65, {450, 40, 2}, {90, 1.6}, {10, 3}, {0, 3}, 3, 0, "H3", "D3", "C3", "A3", "U1"},
      {14040, 10040, 2, 2, 135, 60, {400, 40, 1.6}, {80, 1.25}, {0, 3}, {0, 5}, 0, 2, "H3", "D3", "C3", "A3", "U1"},
      {14041, 10041, 1, 2, 115, 55, {550, 40, 2.9}, {30, 1}, {5, 2.5}, {0, 2.6}, 1, 1.5, "H3", "D3", "C3", "A3", "U1"},
      {14042, 10042, 3, 2, 165, 25, {230, 40, 0.8}, {40, 1.5}, {10, 2.5}, {0, 2}, 0, 2, "H3", "D3", "C3", "A3", "U1"},
      {14043, 10043, 1, 1, 110, 60, {500, 40, 2.6}, {55, 0.9}, {10, 3.5}, {0, 3.6}, 2, 0, "H3", "D3", "C3", "A3", "U2"},
      {14044, 10044, 2, 2, 130, 70, {350, 40, 1.2}, {85, 1.3}, {5, 2}, {0, 2}, 0, 2, "H3", "D3", "C3", "A3", "U1"},
      {14045, 10045, 3, 1, 160, 75, {300, 40, 1.3}, {80, 1.3}, {5, 2.2}, {0, 2}, 5, 0, "H3", "D3", "C3", "A3", "U2"},
      {14046, 10046, 1, 2, 130, 60, {500, 40, 2.7}, {55, 1}, {10, 3.2}, {0, 3}, 0, 1, "H3", "D3", "C3", "A3", "U2"},
      {14047, 10047, 2, 2, 110, 55, {200, 40, 0.8}, {75, 1.25}, {0, 2}, {0, 2}, 0, 2, "H3", "D3", "C3", "A3", "U3"},
      {14048, 10048, 2, 2, 145, 65, {240, 40, 1.1}, {60, 1}, {10, 1.2}, {0, 2.1}, 0, 1.5, "H3", "D3", "C3", "A3", "U3"},
      {14049, 10049, 3, 1, 145, 70, {300, 40, 1.2}, {65, 1}, {10, 2.2}, {0, 2}, 2.5, 0, "H3", "D3", "C3", "A3", "U2"},
      {20001, 1, 1, 1, 150, 65, {2200, 70, 2}, {70, 1.2}, {0, 8}, {5, 7}, 2, 0, "H2", "D1", "C1", "A2", "U1"},
      {20002, 2, 1, 2, 135, 55, {2000, 70, 1.8}, {80, 1.2}, {0, 6}, {5, 9}, 0, 2, "H2", "D1", "C1", "A2", "U1"},
      {20003, 3, 1, 1, 140, 60, {1800, 70, 1.9}, {80, 1.6}, {0, 5.5}, {5, 7}, 5, 0, "H2", "D2", "C2", "A2", "U1"},
      {20004, 4, 3, 1, 165, 80, {1700, 70, 1.3}, {125, 1.4}, {0, 7.5}, {5, 6}, 5, 0, "H2", "D2", "C2", "A2", "U1"},
      {20005, 5, 2, 2, 135, 65, {1500, 70, 1.4}, {100, 1.8}, {0, 5}, {5, 4.5}, 0, 3.5, "H2", "D2", "C2", "A2", "U1"},
      {20006, 6, 2, 2, 135, 60, {1500, 70, 1.1}, {100, 1.7}, {0, 5}, {5, 4}, 0, 3, "H2", "D2", "C2", "A2", "U1"},
      {20007, 7, 3, 1, 145, 70, {1500, 70, 1.2}, {100, 1.2}, {0, 5.5}, {5, 4}, 4, 0, "H2", "D2", "C2", "A2", "U1"},
      {20008, 8, 2, 2, 115, 50, {1400, 70, 1.1}, {120, 1.8}, {0, 5.8}, {5, 4}, 0, 2, "H2", "D2", "C2", "A2", "U1"},
      {20009, 9, 2, 2, 145, 55, {1600, 70, 1.3}, {100, 1.6}, {0, 5.2}, {5, 3.5}, 0, 2, "H2", "D2", "C2", "A2", "U1"},
      {20010, 10, 3, 1, 145, 70, {1700, 70, 1.5}, {100, 1.35}, {0, 6}, {5, 3}, 4, 0, "H1", "D2", "C2", "A1", "U1"},
      {20011, 11, 1, 2, 140, 60, {2300, 70, 2.4}, {100, 1.2}, {0, 7.8}, {5, 9.5}, 0, 2, "H2", "D1", "C1", "A2", "U1"},
  };
  return rows;
}
// Heroes 12 to 32, 21 lines. The last one, 20032, is the plain row with the U3 extra damage, which
// its elite form 22032 carries as well.
const std::vector<Tabled>& heroesTwelveToThirtyTwo() {
  static const std::vector<Tabled> rows = {
      {20012, 12, 1, 1, 145, 55, {2200, 70, 2}, {70, 1.2}, {0, 7.5}, {0, 7.5}, 2, 0, "H2", "D1", "C1", "A2", "U1"},
      {20013, 13, 3, 1, 165, 70, {1500, 70, 1}, {100, 1.2}, {0, 5}, {0, 4}, 3, 3, "H2", "D2", "C2", "A2", "U1"},
      {20014, 14, 2, 2, 135, 55, {1500, 70, 1}, {100, 1.6}, {0, 5}, {0, 4}, 0, 3, "H2", "D2", "C2", "A2", "U1"},
      {20015, 15, 3, 2, 150, 65, {1500, 70, 1}, {100, 2}, {0, 5}, {0, 5}, 2, 2, "H1", "D2", "C2", "A1", "U1"},
      {20016, 16, 3, 1, 155, 60, {1500, 70, 1.5}, {125, 1.3}, {0, 6}, {5, 4.8}, 4, 0, "H1", "D2", "C2", "A1", "U1"},
      {20017, 17, 2, 2, 165, 65, {1500, 70, 1.5}, {100, 1.6}, {0, 5.4}, {5, 3.5}, 0, 3, "H1", "D2", "C2", "A1", "U1"},
      {20018, 18, 3, 1, 155, 70, {1700, 70, 1.3}, {125, 1.4}, {0, 6}, {0, 5}, 5, 0, "H2", "D2", "C2", "A2", "U1"},
      {20019, 19, 3, 1, 150, 65, {1700, 70, 2.1}, {125, 1.35}, {0, 7}, {5, 6.5}, 5, 0, "H2", "D2", "C2", "A2", "U1"},
      {20020, 20, 2, 2, 135, 60, {1500, 70, 1}, {100, 1.6}, {0, 5}, {0, 4}, 0, 2, "H2", "D2", "C2", "A2", "U1"},
      {20021, 21, 3, 1, 155, 75, {1800, 70, 1.7}, {150, 1.2}, {0, 5.5}, {0, 5}, 3, 0, "H2", "D2", "C2", "A2", "U1"},
      {20022, 22, 2, 2, 145, 55, {1500, 70, 1.8}, {100, 1.8}, {0, 6}, {5, 5.5}, 0, 3, "H2", "D2", "C2", "A2", "U1"},
      {20023, 23, 2, 2, 135, 60, {1800, 70, 2}, {100, 1.6}, {0, 6}, {0, 4}, 0, 2, "H2", "D2", "C2", "A2", "U1"},
      {20024, 24, 1, 1, 140, 55, {2100, 70, 1.9}, {80, 1.3}, {0, 7.5}, {0, 8}, 2.5, 2, "H2", "D1", "C1", "A2", "U1"},
      {20025, 25, 1, 2, 160, 65, {2200, 70, 2}, {110, 1.35}, {0, 7}, {0, 10}, 0, 2, "H2", "D1", "C1", "A2", "U1"},
      {20026, 26, 2, 2, 135, 55, {1500, 70, 1}, {100, 1.6}, {0, 5}, {0, 4}, 0, 2, "H2", "D2", "C2", "A2", "U1"},
      {20027, 27, 1, 2, 135, 50, {2000, 70, 2}, {80, 1.2}, {0, 6.5}, {5, 8.8}, 0, 2, "H2", "D1", "C1", "A2", "U1"},
      {20028, 28, 2, 2, 135, 55, {1500, 70, 1}, {100, 1.6}, {0, 5}, {0, 4}, 0, 2, "H2", "D2", "C2", "A2", "U1"},
      {20029, 29, 1, 1, 140, 60, {1800, 70, 1.8}, {70, 1.6}, {0, 5.5}, {0, 6}, 2, 2, "H2", "D2", "C2", "A2", "U1"},
      {20030, 30, 2, 2, 135, 55, {1550, 70, 1}, {115, 1.5}, {0, 5}, {0, 4}, 0, 2, "H2", "D2", "C2", "A2", "U1"},
      {20031, 31, 2, 2, 140, 70, {1450, 70, 0.95}, {120, 1.8}, {0, 5}, {0, 4}, 0, 2.5, "H2", "D2", "C2", "A2", "U1"},
      {20032, 32, 3, 2, 160, 80, {1750, 70, 1.1}, {120, 1.9}, {0, 5}, {0, 5}, 0, 2, "H2", "D2", "C2", "A2", "U3"},
  };
  return rows;
}
// Heroes 33 to 38, 40 to 43 and 45, then the elite forms of heroes 1 to 9, 20 lines together. A
// hero's elite line repeats the plain line's model, career, mp, speeds and crits; a change to one
// of these has to be made in both, or the comparison of the two forms fails.
const std::vector<Tabled>& lastHeroesAndFirstElites() {
  static const std::vector<Tabled> rows = {
      {20033, 33, 2, 2, 135, 55, {1300, 70, 0.85}, {110, 1.9}, {0, 4}, {0, 3}, 0, 2, "H2", "D2", "C2", "A2", "U1"},
      {20034, 34, 3, 1, 155, 70, {1800, 70, 1.55}, {110, 1.4}, {0, 6}, {0, 4}, 2, 2, "H2", "D2", "C2", "A2", "U1"},
      {20035, 35, 1, 1, 140, 60, {2150, 70, 1.9}, {60, 1.35}, {0, 8}, {0, 6.5}, 2.5, 0, "H2", "D1", "C1", "A2", "U1"},
      {20036, 36, 3, 1, 165, 80, {1650, 70, 1.4}, {90, 1.45}, {0, 3.5}, {0, 4.5}, 5, 0, "H2", "D2", "C2", "A2", "U1"},
      {20037, 37, 3, 1, 145, 60, {1350, 70, 0.85}, {100, 1.65}, {0, 3}, {0, 4}, 4, 0, "H1", "D2", "C2", "A1", "U1"},
      {20038, 38, 1, 1, 155, 65, {2200, 70, 2}, {80, 1.4}, {0, 8}, {0, 7}, 2, 0, "H2", "D1", "C1", "A2", "U1"},
      {20040, 40, 1, 2, 155, 60, {2200, 70, 1.6}, {100, 1.5}, {0, 6}, {0, 6}, 0, 2, "H2", "D2", "C2", "A2", "U1"},
      {20041, 41, 2, 2, 135, 65, {1500, 70, 1.7}, {110, 1.8}, {0, 6}, {5, 5.5}, 0, 3, "H2", "D2", "C2", "A2", "U1"},
      {20042, 42, 2, 2, 155, 60, {2200, 70, 2}, {80, 1.2}, {0, 8}, {0, 8}, 0, 2, "H2", "D1", "C1", "A2", "U1"},
      {20043, 43, 3, 1, 155, 70, {1350, 70, 0.85}, {100, 1.65}, {0, 3}, {0, 4}, 5, 0, "H1", "D2", "C2", "A2", "U1"},
      {20045, 45, 1, 1, 155, 60, {1800, 70, 1.7}, {80, 1.6}, {0, 5.5}, {5, 7}, 5, 0, "H2", "D2", "C2", "A2", "U1"},
      {22001, 1, 1, 1, 150, 65, {5000, 70, 9}, {70, 1.2}, {0, 8}, {5, 7}, 2, 0, "H1", "D4", "C4", "A1", "U1"},
      {22002, 2, 1, 2, 135, 55, {4500, 70, 8.1}, {80, 1.2}, {0, 6}, {5, 9}, 0, 2, "H1", "D4", "C4", "A1", "U1"},
      {22003, 3, 1, 1, 140, 60, {4300, 70, 8.55}, {80, 1.6}, {0, 5.5}, {5, 7}, 5, 0, "H1", "D1", "C1", "A1", "U1"},
      {22004, 4, 3, 1, 165, 80, {4200, 70, 5.85}, {125, 1.4}, {0, 7.5}, {5, 6}, 5, 0, "H1", "D1", "C1", "A1", "U1"},
      {22005, 5, 2, 2, 135, 65, {4000, 70, 6}, {100, 1.8}, {0, 5}, {5, 4.5}, 0, 3.5, "H1", "D1", "C1", "A1", "U1"},
      {22006, 6, 2, 2, 135, 60, {4000, 70, 4.95}, {100, 1.7}, {0, 5}, {5, 4}, 0, 3, "H1", "D1", "C1", "A1", "U1"},
      {22007, 7, 3, 1, 145, 70, {3500, 70, 5.4}, {100, 1.2}, {0, 5.5}, {5, 4}, 4, 0, "H1", "D1", "C1", "A1", "U1"},
      {22008, 8, 2, 2, 115, 50, {3000, 70, 4.95}, {120, 1.8}, {0, 5.8}, {5, 4}, 0, 2, "H1", "D1", "C1", "A1", "U1"},
      {22009, 9, 2, 2, 145, 55, {4000, 70, 5.85}, {100, 1.6}, {0, 5.2}, {5, 3.5}, 0, 2, "H1", "D1", "C1", "A1", "U1"},
  };
  return rows;
}
// The elite forms of heroes 10 to 29. Their HP factor c is 3 to 5 times the plain one here, as in
// 20011 with 2.4 against 22011 with 10.8, which is 4.5 times.
const std::vector<Tabled>& elitesTenToTwentyNine() {
  static const std::vector<Tabled> rows = {
      {22010, 10, 3, 1, 145, 70, {3800, 70, 6.75}, {100, 1.35}, {0, 6}, {5, 3}, 4, 0, "H4", "D1", "C1", "A4", "U1"},
      {22011, 11, 1, 2, 140, 60, {6000, 70, 10.8}, {100, 1.2}, {0, 7.8}, {5, 9.5}, 0, 2, "H1", "D4", "C4", "A1", "U1"},
      {22012, 12, 1, 1, 145, 55, {5000, 70, 8}, {70, 1.2}, {0, 7.5}, {0, 7.5}, 2, 0, "H1", "D4", "C4", "A1", "U1"},
      {22013, 13, 3, 1, 165, 70, {3200, 70, 5}, {90, 1}, {0, 5}, {0, 4.5}, 3, 3, "H1", "D1", "C1", "A1", "U1"},
      {22014, 14, 2, 2, 135, 55, {3200, 70, 5}, {100, 1.6}, {0, 5}, {0, 4}, 0, 3, "H1", "D1", "C1", "A1", "U1"},
      {22015, 15, 3, 2, 150, 65, {3400, 70, 5}, {100, 2}, {0, 5}, {0, 5}, 2, 2, "H4", "D1", "C1", "A4", "U1"},
      {22016, 16, 3, 1, 155, 60, {3500, 70, 6.75}, {125, 1.3}, {0, 6}, {5, 4.8}, 4, 0, "H4", "D1", "C1", "A4", "U1"},
      {22017, 17, 2, 2, 165, 65, {3600, 70, 6.75}, {100, 1.6}, {0, 5.4}, {5, 3.5}, 0, 3, "H4", "D1", "C1", "A4", "U1"},
      {22018, 18, 3, 1, 155, 70, {4000, 70, 6}, {125, 1.4}, {0, 6}, {0, 5}, 5, 0, "H1", "D1", "C1", "A1", "U1"},
      {22019, 19, 3, 1, 150, 65, {4100, 70, 9.45}, {125, 1.35}, {0, 7}, {5, 6.5}, 5, 0, "H1", "D1", "C1", "A1", "U1"},
      {22020, 20, 2, 2, 135, 60, {3200, 70, 5}, {100, 1.6}, {0, 5}, {0, 4}, 0, 2, "H1", "D1", "C1", "A1", "U1"},
      {22021, 21, 3, 1, 155, 75, {4000, 70, 6}, {150, 1.2}, {0, 5.5}, {0, 5}, 3, 0, "H1", "D1", "C1", "A1", "U1"},
      {22022, 22, 2, 2, 145, 55, {4000, 70, 8.1}, {100, 1.8}, {0, 6}, {5, 5.5}, 0, 3, "H1", "D1", "C1", "A1", "U1"},
      {22023, 23, 2, 2, 135, 60, {3800, 70, 6}, {100, 1.6}, {0, 6}, {0, 4}, 0, 2, "H1", "D1", "C1", "A1", "U1"},
      {22024, 24, 1, 1, 140, 55, {5500, 70, 8.5}, {80, 1}, {0, 7.5}, {0, 7.5}, 2.5, 2, "H1", "D4", "C4", "A1", "U1"},
      {22025, 25, 1, 2, 160, 65, {6000, 70, 9}, {100, 1.3}, {0, 7.5}, {0, 9}, 0, 2, "H1", "D4", "C4", "A1", "U1"},
      {22026, 26, 2, 2, 135, 55, {3000, 70, 5}, {100, 1.6}, {0, 5}, {0, 4}, 0, 2, "H1", "D1", "C1", "A1", "U1"},
      {22027, 27, 1, 2, 135, 50, {5000, 70, 9}, {80, 1.2}, {0, 6.5}, {5, 8.8}, 0, 2, "H1", "D4", "C4", "A1", "U1"},
      {22028, 28, 2, 2, 135, 55, {3000, 70, 5}, {100, 1.6}, {0, 5}, {0, 4}, 0, 2, "H1", "D1", "C1", "A1", "U1"},
      {22029, 29, 1, 1, 140, 60, {5400, 70, 8.5}, {75, 1.6}, {0, 5.5}, {0, 5.5}, 2, 2, "H1", "D1", "C1", "A1", "U1"},
  };
  return rows;
}
// The elite forms of heroes 30 to 38, 40 to 43 and 45, 14 lines, which bring the five parts to 22
// + 21 + 20 + 20 + 14 = 97.
const std::vector<Tabled>& lastElites() {
  static const std::vector<Tabled> rows = {
      {22030, 30, 2, 2, 135, 55, {3400, 70, 5}, {100, 1.5}, {0, 5}, {0, 5}, 0, 2, "H1", "D1", "C1", "A1", "U1"},
      {22031, 31, 2, 2, 140, 70, {3500, 70, 5}, {120, 1.6}, {0, 5}, {0, 4}, 0, 2.5, "H1", "D1", "C1", "A1", "U1"},
      {22032, 32, 3, 2, 160, 80, {3800, 70, 6}, {120, 2}, {0, 5}, {0, 5}, 0, 2, "H1", "D1", "C1", "A1", "U3"},
      {22033, 33, 2, 2, 135, 55, {3300, 70, 4.8}, {110, 1.65}, {0, 4}, {0, 3}, 0, 2, "H1", "D1", "C1", "A1", "U1"},
      {22034, 34, 3, 1, 155, 70, {4500, 70, 7}, {110, 1.45}, {0, 6}, {0, 4}, 2, 2, "H1", "D1", "C1", "A1", "U1"},
      {22035, 35, 1, 1, 140, 60, {5500, 70, 8.5}, {60, 1.2}, {0, 8}, {0, 6.5}, 2.5, 0, "H1", "D4", "C4", "A1", "U1"},
      {22036, 36, 3, 1, 165, 80, {4000, 70, 6.5}, {90, 1.3}, {0, 3.5}, {0, 4.5}, 5, 0, "H1", "D1", "C1", "A1", "U1"},
      {22037, 37, 3, 1, 145, 60, {3300, 70, 4.7}, {100, 1.35}, {0, 3}, {0, 4}, 4, 0, "H4", "D1", "C1", "A4", "U1"},
      {22038, 38, 1, 1, 155, 65, {6000, 70, 9}, {80, 1.4}, {0, 8}, {0, 7}, 2, 0, "H1", "D4", "C4", "A1", "U1"},
      {22040, 40, 1, 2, 155, 60, {4000, 70, 8}, {100, 1.5}, {0, 6}, {0, 6}, 0, 2, "H1", "D1", "C1", "A1", "U1"},
      {22041, 41, 2, 2, 135, 65, {3500, 70, 5.5}, {110, 1.8}, {0, 6}, {5, 5.5}, 0, 3, "H1", "D1", "C1", "A1", "U1"},
      {22042, 42, 2, 2, 155, 60, {5400, 70, 10}, {80, 1.2}, {0, 8}, {0, 8}, 0, 2, "H1", "D4", "C4", "A1", "U1"},
      {22043, 43, 3, 1, 155, 70, {3200, 70, 5}, {100, 1.65}, {0, 3}, {0, 4}, 5, 0, "H4", "D1", "C1", "A4", "U1"},
      {22045, 45, 1, 1, 155, 60, {4800, 70, 8}, {80, 1.6}, {0, 5.5}, {5, 7}, 5, 0, "H1", "D1", "C1", "A1", "U1"},
  };
  return rows;
}

// Joins the parts into a new vector on each call. The loops over it may use references to the
// lines, because a range-for keeps the returned vector alive until the loop ends; a reference kept
// longer would dangle.
std::vector<Tabled> allTabled() {
  std::vector<Tabled> all;
  // The list holds pointers to the functions, not the vectors, so each part is fetched by calling
  // it in the loop below. A further part must be added here, or no test sees its lines.
  for (auto* part : {&copiesAndFirstHeroes, &heroesTwelveToThirtyTwo, &lastHeroesAndFirstElites, &elitesTenToTwentyNine,
                     &lastElites})
    for (const Tabled& t : part()) all.push_back(t);
  return all;
}
// Looks a line up by row id, for the tests that need a certain row and not all of them. The map
// owns its copies, so the reference outlives the call. An id that is not tabled makes at() throw
// std::out_of_range, which ends the test as a failure.
const Tabled& tabled(int id) {
  static const std::map<int, Tabled> byId = [] {
    std::map<int, Tabled> m;
    for (const Tabled& t : allTabled()) m.emplace(t.id, t);
    return m;
  }();
  return byId.at(id);
}

// Returns a reference in either case: a key without a row records a failure and yields an empty
// row shared by all such calls. A test can therefore read on and report further faults in place of
// following a null pointer.
const MonsterRow& row(int key) {
  const MonsterRow* r = monsterprop().getProp(key);
  if (!r) ADD_FAILURE() << "no row " << key;
  static const MonsterRow none;
  return r ? *r : none;
}

// These two cut the ids by band and are meant for the rows of this test alone: up to 14049 is a
// copy, 20001 to 20045 a plain hero row, 22001 and up an elite one. A plain row is the case where
// both return false.
bool isCopy(int id) { return id < 20000; }
bool isElite(int id) { return id > 22000; }
// The heroes that are fought as monsters: 1 to 38, 40 to 43 and 45.
std::vector<int> heroes() {
  // Gives 45 - 2 = 43 heroes in rising order. With a plain and an elite row each and the 11 copies
  // that makes 2 × 43 + 11 = 97 rows, the count the tests expect.
  std::vector<int> h;
  for (int n = 1; n <= 45; ++n)
    if (n != 39 && n != 44) h.push_back(n);
  return h;
}

// These four pick a side by MPType: 1 is physical, and another value is read as magic. They return
// references into the row they are given, so that row must outlive the use; what row() returns
// does.
const LevelFormula& mainAttack(const MonsterRow& r) { return r.MPType == 1 ? r.PAttack : r.MAttack; }
const LevelFormula& otherAttack(const MonsterRow& r) { return r.MPType == 1 ? r.MAttack : r.PAttack; }
const LevelFormula& mainPen(const MonsterRow& r) { return r.MPType == 1 ? r.PDeArmor : r.MDeArmor; }
const LevelFormula& otherPen(const MonsterRow& r) { return r.MPType == 1 ? r.MDeArmor : r.PDeArmor; }

// ---- the whole table ---------------------------------------------------------------

TEST(MonsterRowsShare2, TheTableHoldsExactlyTheseKeysBesideTheFirstOnes) {
  std::set<int> keys;
  // The keys are gathered from the rows and not from the tabled lines, so a row that nobody tabled
  // is noticed too. The total of 227 covers the whole table, rows below 14039 included, and has to
  // be raised whenever a row is added in whatever band.
  for (const MonsterRow& r : monsterprop().rows()) keys.insert(r.ID);
  EXPECT_EQ(keys.size(), 227u);
  std::set<int> mine;
  for (int k : keys)
    if (k >= 14039 && k != 10500) mine.insert(k);
  std::set<int> want;
  for (int k = 14039; k <= 14049; ++k) want.insert(k);
  for (int h : heroes()) {
    want.insert(20000 + h);
    want.insert(22000 + h);
  }
  EXPECT_EQ(mine, want);
  EXPECT_EQ(want.size(), 97u);
  // The neighbours of the bands and the numbers of the two left-out heroes. The lookup itself must
  // find nothing for them, which the comparison of key sets above does not show.
  for (int gap : {14050, 15000, 20000, 20039, 20044, 20046, 20047, 22000, 22039, 22044, 22046, 22047})
    EXPECT_FALSE(monsterprop().getProp(gap)) << gap;
  for (const MonsterRow& r : monsterprop().rows()) {
    // Neither bound may serve as a row's id or as its model. This runs before the skip below, so
    // it holds for the rows under 14039 as well.
    for (int edge : {CALLER_MIN_ID, MONSTER_MIN_ID}) {
      EXPECT_NE(r.ID, edge);
      EXPECT_NE(r.ModelID, edge) << r.ID;
    }
    // The model rule is for these bands only. It turns 14041 into 10041 and both 20045 and 22045
    // into 45, the remainder after 1000.
    if (r.ID < 14039) continue;
    // The model by band: 140NN is base 100NN, 200NN and 220NN hero NN.
    EXPECT_EQ(r.ModelID, isCopy(r.ID) ? r.ID - 4000 : r.ID % 1000) << r.ID;
  }
}

TEST(MonsterRowsShare2, EveryRowIsAsTabledAtEveryLevel) {
  // Guards the loop: with a part left out of allTabled the remaining lines could still match their
  // rows and the test would pass with fewer of them checked.
  EXPECT_EQ(allTabled().size(), 97u);
  for (const Tabled& t : allTabled()) {
    const MonsterRow& r = row(t.id);
    EXPECT_EQ(r.ID, t.id);
    EXPECT_EQ(r.ModelID, t.model) << t.id;
    EXPECT_EQ(r.CareerID, t.career) << t.id;
    EXPECT_EQ(r.MPType, t.mp) << t.id;
    EXPECT_EQ(r.MvSpeed, t.mvSpeed) << t.id;
    EXPECT_EQ(r.AtkSpeed, t.atkSpeed) << t.id;
    // The lambda captures the tabled line by reference, which is sound because sameCurve uses it
    // before returning. The expected curve is worked out here in C++ and the row's own formula is
    // evaluated beside it, level by level.
    EXPECT_TRUE(sameCurve(r.HP, [&](double L) { return t.hp[0] + (t.hp[1] + L / 2) * L * t.hp[2]; })) << t.id;
    // Which column is read depends on the row's own MPType, not on the tabled mp. The comparison
    // of the two above must therefore hold as well; if it fails, the attack and de-armour lines of
    // that row are likely to fail with it.
    EXPECT_TRUE(sameCurve(mainAttack(r), [&](double L) { return t.attack[0] + (2.5 + L / 10) * L * t.attack[1]; }))
        << t.id;
    // The attack the row does not deal is the plain number 0.
    EXPECT_TRUE(otherAttack(r).isConstant()) << t.id;
    // The flag check above does not look at the value and this line does not look at the flag.
    // Together they ask for a constant that is 0, not a formula that comes to 0.
    EXPECT_TRUE(sameCurve(otherAttack(r), [](double) { return 0.0; })) << t.id;
    EXPECT_TRUE(sameCurve(r.PArmor, [&](double L) { return t.pArmor[0] + L * t.pArmor[1]; })) << t.id;
    EXPECT_TRUE(sameCurve(r.MArmor, [&](double L) { return t.mArmor[0] + L * t.mArmor[1]; })) << t.id;
    EXPECT_TRUE(sameCurve(r.PCrit, [&](double L) { return t.pCrit * L; })) << t.id;
    EXPECT_TRUE(sameCurve(r.MCrit, [&](double L) { return t.mCrit * L; })) << t.id;
    EXPECT_TRUE(sameCurve(r.Hit, [&](double L) { return hitRung(rungOf(t.hit), L); })) << t.id;
    EXPECT_TRUE(sameCurve(r.Dodge, [&](double L) { return dodgeRung(rungOf(t.dodge), L); })) << t.id;
    // The same tabled label is held against both de-crit columns, here and in the next line, so a
    // row with different physical and magic de-crit cannot pass.
    EXPECT_TRUE(sameCurve(r.PDeCrit, [&](double L) { return deCritRung(rungOf(t.deCrit), L); })) << t.id;
    EXPECT_TRUE(sameCurve(r.MDeCrit, [&](double L) { return deCritRung(rungOf(t.deCrit), L); })) << t.id;
    EXPECT_TRUE(sameCurve(mainPen(r), [&](double L) { return penRung(rungOf(t.deArmor), L); })) << t.id;
    // Only the values are compared here, unlike for the attack that is not dealt: a formula
    // returning 0 at each level would do as well as a plain 0.
    EXPECT_TRUE(sameCurve(otherPen(r), [](double) { return 0.0; })) << t.id;
    EXPECT_TRUE(sameCurve(r.AddHurt, [&](double L) { return addHurt(t.addHurt, L); })) << t.id;
    // The columns every one of these rows shares.
    EXPECT_TRUE(sameCurve(r.VampireLvl, [](double L) { return fromFiftyFive(60, 4, L); })) << t.id;
    EXPECT_TRUE(sameCurve(r.HPRef, [](double L) { return fromFiftyFive(200, 80, L); })) << t.id;
    EXPECT_TRUE(sameCurve(r.CritV, [](double L) { return fromFiftyFive(75, 15, L); })) << t.id;
    EXPECT_TRUE(sameCurve(r.DecHurt, [](double L) { return fromFiftyFive(125, 25, L); })) << t.id;
    EXPECT_TRUE(sameCurve(r.DecCritHurt, [](double L) { return fromFiftyFive(75, 15, L); })) << t.id;
    // The three columns that are 0 at each level in all these rows. The loop takes their addresses
    // so that the formulas are not copied.
    for (const LevelFormula* zero : {&r.CureE, &r.DecMP, &r.Thump})
      EXPECT_TRUE(sameCurve(*zero, [](double) { return 0.0; })) << t.id;
  }
}

// The rules of the curves, on the tabled rows: what a wrong table line
// would break even where the row file repeats it faithfully.
TEST(MonsterRowsShare2, EveryRowKeepsTheRulesOfItsBand) {
  // This test reads only the tabled lines and never the loaded table. It catches a slip that was
  // made in both places alike, which the row-by-row comparison cannot see.
  for (const Tabled& t : allTabled()) {
    const int hit = rungOf(t.hit), dodge = rungOf(t.dodge), deCrit = rungOf(t.deCrit), pen = rungOf(t.deArmor);
    // rungOf ignores the letter, so a D2 in the hit column would quietly be taken as rung 2. These
    // four checks make sure each label stands in the column of its own family.
    EXPECT_EQ(t.hit[0], 'H') << t.id;
    EXPECT_EQ(t.dodge[0], 'D') << t.id;
    EXPECT_EQ(t.deCrit[0], 'C') << t.id;
    EXPECT_EQ(t.deArmor[0], 'A') << t.id;
    EXPECT_EQ(dodge, deCrit) << t.id;
    // Hit and de-armour on one rung, but 20043 (hit rung 3, de-armour rung 2).
    if (t.id == 20043) {
      EXPECT_EQ(std::make_pair(hit, pen), std::make_pair(3, 2));
    } else {
      EXPECT_EQ(hit, pen) << t.id;
    }
    // De-crit is left out because it was just found equal to dodge. Being a set, it shrinks to one
    // element when the rungs agree, so comparing it with {1} below says that all of them are the
    // lowest.
    std::set<int> rungs = {hit, dodge, pen};
    if (isCopy(t.id)) {
      EXPECT_EQ(rungs, std::set<int>{1}) << t.id;
      EXPECT_EQ(t.hp[1], 40) << t.id;
      EXPECT_EQ(t.mArmor[0], 0) << t.id;
    } else {
      // The bands overlap on rung 3: a plain row uses rungs 2 and 3, an elite one 3 and 4. The
      // rung alone therefore does not tell the two kinds apart; only the id does.
      const std::set<int> band = isElite(t.id) ? std::set<int>{3, 4} : std::set<int>{2, 3};
      for (int n : rungs) EXPECT_TRUE(band.count(n)) << t.id << " rung " << n;
      EXPECT_EQ(t.hp[1], 70) << t.id;
      EXPECT_EQ(t.pArmor[0], 0) << t.id;
      EXPECT_EQ(std::string(t.addHurt), t.model == 32 ? "U3" : "U1") << t.id;
      // The crit of the row's own damage type is above 0.
      EXPECT_GT(t.mp == 1 ? t.pCrit : t.mCrit, 0) << t.id;
    }
    // The constant part of an armour takes one of three values. The exact comparison is fine
    // because these are the tabled literals themselves and nothing has been calculated from them.
    for (double a : {t.pArmor[0], t.mArmor[0]}) EXPECT_TRUE(a == 0 || a == 5 || a == 10) << t.id;
  }
}

TEST(MonsterRowsShare2, TheCurvesAtTheirStepsAndAtLevelOne) {
  const struct {
    // A pointer to one of the four rung functions, which share this signature so that they fit in
    // one list. addHurt takes a label in place of a rung and is checked separately below.
    double (*curve)(int, double);
    int rung, level;
    double want;
  } cases[] = {
      {hitRung, 3, 59, 236},     {hitRung, 3, 60, 240},     {hitRung, 3, 74, 352},     {hitRung, 3, 75, 360},
      {hitRung, 4, 59, 354},     {hitRung, 4, 60, 360},     {hitRung, 4, 74, 500},     {hitRung, 4, 75, 510},
      {deCritRung, 3, 59, 354},  {deCritRung, 3, 60, 360},  {deCritRung, 3, 74, 500},  {deCritRung, 3, 75, 510},
      {dodgeRung, 4, 74, 331},   {dodgeRung, 4, 75, 337.5}, {dodgeRung, 3, 75, 225},   {penRung, 3, 54, 0},
      {penRung, 3, 55, 180},     {penRung, 4, 74, 485},     {penRung, 4, 75, 500},     {hitRung, 1, 1, 2},
      {hitRung, 2, 1, 3},        {hitRung, 3, 1, 4},        {hitRung, 4, 1, 6},        {dodgeRung, 1, 1, 1.5},
      {dodgeRung, 2, 1, 2},      {dodgeRung, 3, 1, 2.5},    {dodgeRung, 4, 1, 4},      {deCritRung, 1, 1, 3},
      {deCritRung, 2, 1, 4},     {deCritRung, 3, 1, 6},     {deCritRung, 4, 1, 8},     {penRung, 1, 1, 0},
      {penRung, 2, 1, 0},        {penRung, 3, 1, 0},        {penRung, 4, 1, 0},
  };
  // The curve functions are the yardstick for the rows, so they are first held against numbers
  // written out by hand. A wrong break shows at the pairs 59 and 60, 74 and 75: hit rung 4 must
  // give 354 then 360, and 360 + 14 × 10 = 500 then 510.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(c.curve(c.rung, c.level), c.want) << c.rung << " " << c.level;
  EXPECT_EQ(addHurt("U1", 54), 0);
  EXPECT_EQ(addHurt("U1", 55), 125);
  EXPECT_EQ(addHurt("U2", 54), 162);
  EXPECT_EQ(addHurt("U2", 55), 165);
  // The rows carry the same numbers: a row on each rung.
  EXPECT_DOUBLE_EQ(at(row(22037).Hit, 75), 510);
  // 22035 carries D4, whose dodge at 75 is the fractional 337.5, so this also shows that the row's
  // formula does not round to whole numbers.
  EXPECT_DOUBLE_EQ(at(row(22035).Dodge, 75), 337.5);
  EXPECT_DOUBLE_EQ(at(row(22011).PDeCrit, 75), 690);
  EXPECT_DOUBLE_EQ(at(row(22015).MDeArmor, 74), 485);
  EXPECT_DOUBLE_EQ(at(row(14042).Hit, 1), 2);
  EXPECT_DOUBLE_EQ(at(row(20001).Hit, 1), 3);
  EXPECT_DOUBLE_EQ(at(row(20001).HPRef, 54), 0);
  EXPECT_DOUBLE_EQ(at(row(20001).HPRef, 55), 200);
  // Each rung lies strictly above the one below at every level (de-armour
  // from 55, where all four start); the pieces meet at 60 and 75.
  for (int L = 1; L <= kLastLevel; ++L)
    for (int n = 1; n < 4; ++n) {
      // Neighbours are compared for n = 1 to 3, which is enough to order all four rungs. The gap
      // is smallest at low levels, as with dodge at level 1: 1.5, 2, 2.5 and 4.
      EXPECT_LT(hitRung(n, L), hitRung(n + 1, L)) << n << " " << L;
      EXPECT_LT(dodgeRung(n, L), dodgeRung(n + 1, L)) << n << " " << L;
      EXPECT_LT(deCritRung(n, L), deCritRung(n + 1, L)) << n << " " << L;
      // Below 55 all four de-armour curves are 0, and a strict comparison would fail there.
      if (L >= 55) {
        EXPECT_LT(penRung(n, L), penRung(n + 1, L)) << n << " " << L;
      }
    }
}

// ---- the elite forms against their plain rows -------------------------------------

TEST(MonsterRowsShare2, EliteRowsAreTheirPlainRowsMadeTougher) {
  // The heroes whose elite form has attack parameters of its own, as hero 13 with {90, 1} against
  // {100, 1.2}. The sets are used in both directions: a listed hero must differ and an unlisted
  // one must not, so changing either form of a hero may mean changing these lists.
  const std::set<int> attackDiffers = {13, 24, 25, 29, 30, 31, 32, 33, 34, 35, 36, 37};
  const std::set<int> mArmorDiffers = {13, 24, 25, 29, 30}, pArmorDiffers = {25};
  int times45 = 0, times5 = 0;
  std::map<std::string, std::vector<int>> steps;  // plain rungs -> elite rungs, by hero
  for (int h : heroes()) {
    const Tabled &p = tabled(20000 + h), &e = tabled(22000 + h);
    const MonsterRow &pr = row(20000 + h), &er = row(22000 + h);
    // std::tie compares the fields as tuples without copying them. A failure names the hero and
    // shows both tuples, so the field at fault is found by its position.
    EXPECT_EQ(std::tie(e.model, e.career, e.mp, e.mvSpeed, e.atkSpeed, e.pCrit, e.mCrit),
              std::tie(p.model, p.career, p.mp, p.mvSpeed, p.atkSpeed, p.pCrit, p.mCrit))
        << h;
    EXPECT_EQ(std::string(e.addHurt), p.addHurt) << h;
    // Walks over pointers to members, so one expectation serves all the columns that the elite
    // form leaves unchanged. It compares the loaded rows, while the parameters around it are
    // compared on the tabled lines.
    for (LevelFormula MonsterRow::*same : {&MonsterRow::VampireLvl, &MonsterRow::CureE, &MonsterRow::DecMP,
                                           &MonsterRow::HPRef, &MonsterRow::CritV, &MonsterRow::Thump,
                                           &MonsterRow::DecHurt, &MonsterRow::DecCritHurt, &MonsterRow::AddHurt})
      EXPECT_TRUE(sameFormula(er.*same, pr.*same)) << h;
    EXPECT_EQ(er.Desc.cn, pr.Desc.cn) << h;
    EXPECT_EQ(er.Desc.en, pr.Desc.en) << h;
    // HP: b 70 in both, a higher by 1500 to 3800, c 3 to 5.9 times.
    EXPECT_EQ(e.hp[1], p.hp[1]) << h;
    EXPECT_GE(e.hp[0] - p.hp[0], 1500) << h;
    EXPECT_LE(e.hp[0] - p.hp[0], 3800) << h;
    // For hero 1 this is 9 / 2 = 4.5, for hero 23 the lower end with 6 / 2 = 3. The slack in the
    // two checks below is for quotients that rounding could push just past a bound.
    const double factor = e.hp[2] / p.hp[2];
    EXPECT_GE(factor, 3 - 1e-9) << h;
    EXPECT_LE(factor, 5.9 + 1e-9) << h;
    // A true counts as 1, so these are tallies. They use close and not ==, because a quotient such
    // as 8.55 / 1.9 need not come out as exactly 4.5 in binary.
    times45 += close(factor, 4.5);
    times5 += close(factor, 5);
    EXPECT_EQ(e.attack != p.attack, attackDiffers.count(h) == 1) << h;
    EXPECT_EQ(e.mArmor != p.mArmor, mArmorDiffers.count(h) == 1) << h;
    EXPECT_EQ(e.pArmor != p.pArmor, pArmorDiffers.count(h) == 1) << h;
    // Every curve of the four families a rung higher; 43's de-armour two.
    EXPECT_EQ(rungOf(e.hit), rungOf(p.hit) + 1) << h;
    EXPECT_EQ(rungOf(e.dodge), rungOf(p.dodge) + 1) << h;
    EXPECT_EQ(rungOf(e.deCrit), rungOf(p.deCrit) + 1) << h;
    // Hero 43 starts from A2 although its hit is H1, and its elite form is A4 like the others that
    // reach H4. That makes rung 2 to rung 4, two steps in place of one.
    EXPECT_EQ(rungOf(e.deArmor), rungOf(p.deArmor) + (h == 43 ? 2 : 1)) << h;
    // Spells out the whole change as one key, for hero 1 H2D1C1A2>H1D4C4A1. The first label has to
    // be turned into a std::string, since two char pointers cannot be added.
    const std::string step = std::string(p.hit) + p.dodge + p.deCrit + p.deArmor + ">" + e.hit + e.dodge + e.deCrit +
                             e.deArmor;
    steps[step].push_back(h);
    // The English name is marked for heroes 1 to 37 only, the Chinese always.
    EXPECT_EQ(er.Name.cn, pr.Name.cn + "(精英)") << h;
    // Hero 37 is the last with a mark in its English name; from 38 on the plain and the elite row
    // read the same in English and are told apart by the Chinese name or the id.
    EXPECT_EQ(er.Name.en, h <= 37 ? pr.Name.en + " (Elite)" : pr.Name.en) << h;
  }
  EXPECT_EQ(times45, 17);
  EXPECT_EQ(times5, 9);
  // The number of different steps has to be checked before the lookups below, because operator[]
  // adds an empty entry for a key it does not find. The four groups come to 27 + 10 + 5 + 1 = 43
  // heroes.
  EXPECT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps["H2D2C2A2>H1D1C1A1"].size(), 27u);
  EXPECT_EQ(steps["H2D1C1A2>H1D4C4A1"].size(), 10u);
  EXPECT_EQ(steps["H1D2C2A1>H4D1C1A4"].size(), 5u);
  EXPECT_EQ(steps["H1D2C2A2>H4D1C1A4"], std::vector<int>{43});
  // 22026 and 22028 share every number; so do 20026 and 20028.
  for (int pair : {20000, 22000})
    for (std::size_t i = 0; i < MonsterProp::kStatistics.size(); ++i)
      EXPECT_TRUE(sameFormula(row(pair + 26).*MonsterProp::kStatistics[i], row(pair + 28).*MonsterProp::kStatistics[i]))
          << pair << " " << MonsterProp::kStatisticNames[i];
}

// ---- the second copies against their bases -----------------------------------------

TEST(MonsterRowsShare2, SecondCopiesAreTheirBasesOnTheLowestRungWithLighterArmour) {
  for (int key = 14039; key <= 14049; ++key) {
    // The copy 14039 belongs to the base 10039, and so on in step; the same number is also the
    // copy's model.
    const int baseKey = key - 4000;
    const MonsterRow &s = row(key), &b = row(baseKey);
    EXPECT_EQ(s.ModelID, baseKey);
    EXPECT_EQ(std::tie(s.CareerID, s.MPType, s.MvSpeed, s.AtkSpeed), std::tie(b.CareerID, b.MPType, b.MvSpeed, b.AtkSpeed))
        << key;
    EXPECT_EQ(std::tie(s.Name.cn, s.Name.en, s.Desc.cn, s.Desc.en), std::tie(b.Name.cn, b.Name.en, b.Desc.cn, b.Desc.en))
        << key;
    // The columns a copy takes over unchanged. The armours, hit, dodge, de-crit, de-armour and
    // extra damage are not in this list because a copy may have its own; they are looked at
    // further down.
    for (LevelFormula MonsterRow::*same :
         {&MonsterRow::HP, &MonsterRow::PAttack, &MonsterRow::MAttack, &MonsterRow::PCrit, &MonsterRow::MCrit,
          &MonsterRow::VampireLvl, &MonsterRow::CureE, &MonsterRow::DecMP, &MonsterRow::HPRef, &MonsterRow::CritV,
          &MonsterRow::Thump, &MonsterRow::DecHurt, &MonsterRow::DecCritHurt})
      EXPECT_TRUE(sameFormula(s.*same, b.*same)) << key;
    const Tabled& t = tabled(key);
    EXPECT_EQ(t.mArmor[0], 0) << key;
    // The armour parameters are the copy's own and never above the base's,
    // but 14041's physical armour, above its base's at levels 1 and 2 (as
    // the server has it).
    const double baseP0 = at(b.PArmor, 0), baseM0 = at(b.MArmor, 0);
    // Reads the two parameters back out of the base's formula: its value at level 0 is the
    // constant part, and the step from 0 to 1 is the part per level. This works because an armour
    // is a + L × b; with a curved formula the second number would mean nothing.
    const std::array<double, 4> baseArmour = {baseP0, at(b.PArmor, 1) - baseP0, baseM0, at(b.MArmor, 1) - baseM0};
    EXPECT_NE(baseArmour, (std::array<double, 4>{t.pArmor[0], t.pArmor[1], t.mArmor[0], t.mArmor[1]})) << key;
    int above = 0;
    for (int L = 1; L <= kLastLevel; ++L) {
      EXPECT_LE(at(s.MArmor, L), at(b.MArmor, L)) << key << " " << L;
      // Physical armour is counted and not expected to be lower outright, because one copy is
      // allowed to lie above its base at the lowest levels.
      if (at(s.PArmor, L) > at(b.PArmor, L)) ++above;
      // The lowest rung lies at or below the base's in every column.
      EXPECT_LE(at(s.Hit, L), at(b.Hit, L)) << key;
      EXPECT_LE(at(s.Dodge, L), at(b.Dodge, L)) << key;
      EXPECT_LE(at(s.PDeCrit, L), at(b.PDeCrit, L)) << key;
      EXPECT_LE(at(mainPen(s), L), at(mainPen(b), L)) << key;
    }
    // 14041 has 5 + 2.5 × L, which is 7.5 at level 1, 10 at 2 and 12.5 at 3. Its base starts from
    // 0 but climbs faster and has caught up by level 3, hence a count of 2.
    EXPECT_EQ(above, key == 14041 ? 2 : 0) << key;
    // The extra damage is the base's in 14045 to 14047 only.
    EXPECT_EQ(sameFormula(s.AddHurt, b.AddHurt), key >= 14045 && key <= 14047) << key;
  }
  // 14040 takes no constant of physical armour over its base's 5, 14041 a 5
  // over its base's 0: as tabled.
  EXPECT_EQ(at(row(14040).PArmor, 0), 0);
  EXPECT_EQ(at(row(10040).PArmor, 0), 5);
  EXPECT_EQ(at(row(14041).PArmor, 0), 5);
  EXPECT_EQ(at(row(10041).PArmor, 0), 0);
}

// ---- against the other tables ---------------------------------------------------------

TEST(MonsterRowsShare2, HeroRowsNameHeroesWithTheirSkillsAndTexts) {
  for (int h : heroes()) {
    const HeroRow* hero = heroprop().getProp(h);
    // ASSERT and not EXPECT, because the pointer is followed below. It leaves the whole test at
    // the first hero without a row, so the later heroes are then not reported.
    ASSERT_TRUE(hero) << h;
    // The unit fights with its hero's skills: the normal attack and skill 1 at least.
    for (int idx : {0, 1}) {
      EXPECT_TRUE(skillprop().getProp(h, idx)) << h << "." << idx;
      EXPECT_TRUE(skilldataprop().getProp(h, idx)) << h << "." << idx;
    }
    const MonsterRow& plain = row(20000 + h);
    EXPECT_EQ(plain.Name.cn, hero->Name.cn) << h;
    EXPECT_EQ(plain.Name.en, hero->Name.en) << h;
    for (const std::string* t : {&plain.Desc.cn, &plain.Desc.en}) EXPECT_FALSE(t->empty()) << h;
    // Only these three rows take over the hero's own description word for word. The next test
    // skips them for that reason and looks at the wording of the others.
    if (h <= 3) {
      EXPECT_EQ(plain.Desc.cn, hero->Desc.cn) << h;
      EXPECT_EQ(plain.Desc.en, hero->Desc.en) << h;
    }
  }
  // Heroes 1 to 3 fight as monsters with their own career and damage type.
  for (int h : {1, 2, 3}) {
    // The pointer can be followed without a check: heroes 1 to 3 went through the ASSERT in the
    // loop above, and the test would have ended there without them.
    const HeroRow* hero = heroprop().getProp(h);
    EXPECT_EQ(std::tie(row(20000 + h).CareerID, row(20000 + h).MPType), std::tie(hero->CareerID, hero->MPType)) << h;
  }
}

// The two Chinese openings mean "rare hero" and "epic hero" and end in the full-width comma, which
// is part of the match. Both languages have to agree on each hero, so a rarity added to one text
// only is a failure.
TEST(MonsterRowsShare2, PlainDescriptionsGiveTheRoleAndTenOpenWithTheRarity) {
  const std::string rareCn = "稀有英雄，", epicCn = "史诗英雄，";
  std::set<int> withRarity;
  for (int h : heroes()) {
    if (h <= 3) continue;
    const MonsterRow& r = row(20000 + h);
    const bool rare = r.Desc.cn.starts_with(rareCn), epic = r.Desc.cn.starts_with(epicCn);
    EXPECT_EQ(rare, r.Desc.en.starts_with("A rare hero: ")) << h;
    EXPECT_EQ(epic, r.Desc.en.starts_with("An epic hero: ")) << h;
    if (rare || epic) {
      withRarity.insert(h);
      // An epic opening needs a RealStar of 6 and a rare one of 5. It is checked from the text to
      // the hero only: a hero with such a RealStar may go without the opening.
      EXPECT_EQ(heroprop().getProp(h)->RealStar, epic ? 6 : 5) << h;
    }
    // The damage kind of the row, in both languages.
    const bool physical = r.MPType == 1;
    // The text is held against the row's MPType, so changing a row's damage type means rewriting
    // both descriptions. find returns npos when the words do not occur.
    EXPECT_NE(r.Desc.cn.find(physical ? "物理伤害" : "魔法伤害"), std::string::npos) << h;
    EXPECT_NE(r.Desc.en.find(physical ? "dealing physical damage" : "dealing magic damage"), std::string::npos) << h;
    EXPECT_TRUE(r.Desc.cn.ends_with("。")) << h;
    EXPECT_TRUE(r.Desc.en.ends_with(".")) << h;
  }
  std::set<int> within12To32, epicLater;
  // Splits the set at hero 32 by choosing the target set first and inserting into it. The 7 and
  // the 3 make up the ten of the test's name.
  for (int h : withRarity) (h <= 32 ? within12To32 : epicLater).insert(h);
  EXPECT_EQ(within12To32.size(), 7u);
  EXPECT_EQ(epicLater, (std::set<int>{36, 38, 41}));
  for (int h : epicLater) EXPECT_TRUE(row(20000 + h).Desc.cn.starts_with(epicCn)) << h;
}

TEST(MonsterRowsShare2, EveryMonsterOfTheInstancesHasARow) {
  for (const InstanceRow& ins : instanceprop().rows()) {
    // An instance without a monster configuration has nothing to look up and must be skipped
    // before its lists are reached.
    if (!ins.MonsterCfg) continue;
    // Both lists are gone through, so an instance fails whichever of them names an id without a
    // row. The message gives the instance, its sub-id field and the monster id.
    for (const auto* list : {&ins.MonsterCfg->fmt, &ins.MonsterCfg->timing})
      for (const MonsterWaveEntry& e : *list) EXPECT_TRUE(monsterprop().getProp(e.ID)) << ins.ID << "." << ins.SID << ": " << e.ID;
  }
}

// ---- the builder's numbers, before conversion and colour rate ------------------------

// Star 0 adds no primary attributes and colour 10 has the rate 1: the
// record carries the row's own level values.
battle::UnitBattleData own(int id, int level) {
  std::optional<battle::UnitBattleData> d = battle::monster::getBattleData(id, level, 10, 0);
  // A refused build gives an empty record after the failure is noted, so a single bad row does not
  // stop the many cases that follow.
  if (!d) {
    ADD_FAILURE() << "no record for " << id;
    return {};
  }
  return *d;
}

TEST(MonsterRowsShare2, TheBuilderGivesTheRowsNumbersToTheDigit) {
  using D = battle::UnitBattleData;
  // Turns a pointer to a field into a function that reads it from a record, so that fields of two
  // different structs can stand in one list. The pointer is captured by value, because the
  // parameter f is gone by the time the returned function is called.
  auto a2 = [](double battle::UnitAttr2::*f) { return [f](const D& d) { return d.Attr2.*f; }; };
  auto a3 = [](double battle::UnitAttr3::*f) { return [f](const D& d) { return d.Attr3.*f; }; };
  using A2 = battle::UnitAttr2;
  using A3 = battle::UnitAttr3;
  const struct {
    // The field name serves only the failure message; what is read is decided by the function
    // beside it, and the two have to be kept in step by hand.
    int id, level;
    const char* field;
    std::function<double(const D&)> of;
    double want;
  } cases[] = {
      {20001, 60, "HP", a2(&A2::HP), 14200},          {20001, 60, "PAttack", a2(&A2::PAttack), 682},
      {20001, 60, "MAttack", a2(&A2::MAttack), 0},    {20001, 60, "PArmor", a2(&A2::PArmor), 480},
      {20001, 60, "MArmor", a2(&A2::MArmor), 425},    {20001, 60, "PCrit", a3(&A3::PCrit), 120},
      {20001, 60, "Hit", a3(&A3::Hit), 180},          {20001, 60, "Dodge", a3(&A3::Dodge), 150},
      {20001, 60, "PDeCrit", a3(&A3::PDeCrit), 360},  {20001, 60, "MDeCrit", a3(&A3::MDeCrit), 360},
      {20001, 60, "PDeArmor", a3(&A3::PDeArmor), 190}, {20001, 60, "AddHurt", a3(&A3::AddHurt), 250},
      {20001, 60, "VampireLvl", a3(&A3::VampireLvl), 80}, {20001, 60, "HPRef", a3(&A3::HPRef), 600},
      {20001, 60, "CritV", a3(&A3::CritV), 150},      {20001, 60, "DecHurt", a3(&A3::DecHurt), 250},
      {20001, 60, "DecCritHurt", a3(&A3::DecCritHurt), 150},
      {14042, 1, "HP", a2(&A2::HP), 262.4},           {14042, 1, "MAttack", a2(&A2::MAttack), 43.9},
      {14042, 54, "MDeArmor", a3(&A3::MDeArmor), 0},  {14042, 55, "MDeArmor", a3(&A3::MDeArmor), 100},
      {14042, 55, "PDeArmor", a3(&A3::PDeArmor), 0},
      {20010, 75, "HP", a2(&A2::HP), 13793.75},       {20010, 75, "PAttack", a2(&A2::PAttack), 1112.5},
      {20010, 75, "Hit", a3(&A3::Hit), 360},          {20010, 75, "PDeArmor", a3(&A3::PDeArmor), 380},
      {14041, 60, "PCrit", a3(&A3::PCrit), 60},       {14041, 60, "MCrit", a3(&A3::MCrit), 90},
      {20012, 60, "PArmor", a2(&A2::PArmor), 450},    {20012, 60, "MArmor", a2(&A2::MArmor), 450},
      {20032, 54, "AddHurt", a3(&A3::AddHurt), 108},  {20032, 55, "AddHurt", a3(&A3::AddHurt), 110},
      {20031, 1, "HP", a2(&A2::HP), 1516.975},        {20016, 10, "PArmor", a2(&A2::PArmor), 60},
      {20016, 10, "MArmor", a2(&A2::MArmor), 53},     {20033, 1, "HP", a2(&A2::HP), 1359.925},
      {20033, 1, "MAttack", a2(&A2::MAttack), 114.94},
      {22001, 80, "HP", a2(&A2::HP), 84200},          {22001, 80, "PAttack", a2(&A2::PAttack), 1078},
      {22001, 80, "PArmor", a2(&A2::PArmor), 640},    {22001, 80, "MArmor", a2(&A2::MArmor), 565},
      {22001, 80, "PCrit", a3(&A3::PCrit), 160},      {22001, 80, "Hit", a3(&A3::Hit), 410},
      {22001, 80, "Dodge", a3(&A3::Dodge), 382.5},    {22001, 80, "PDeCrit", a3(&A3::PDeCrit), 790},
      {22001, 80, "MDeCrit", a3(&A3::MDeCrit), 790},  {22001, 80, "PDeArmor", a3(&A3::PDeArmor), 505},
      {22001, 80, "AddHurt", a3(&A3::AddHurt), 750},
      {22010, 1, "HP", a2(&A2::HP), 4275.875},        {22010, 1, "PAttack", a2(&A2::PAttack), 103.51},
      {22010, 1, "MArmor", a2(&A2::MArmor), 8},
      {22011, 75, "HP", a2(&A2::HP), 93075},          {22011, 75, "MAttack", a2(&A2::MAttack), 1000},
      {22011, 75, "MArmor", a2(&A2::MArmor), 717.5},  {22011, 75, "Dodge", a3(&A3::Dodge), 337.5},
      {22011, 75, "PDeCrit", a3(&A3::PDeCrit), 690},  {22011, 75, "MDeCrit", a3(&A3::MDeCrit), 690},
      {22011, 75, "MDeArmor", a3(&A3::MDeArmor), 380}, {22011, 75, "AddHurt", a3(&A3::AddHurt), 625},
      {22015, 54, "MDeArmor", a3(&A3::MDeArmor), 0},  {22015, 55, "MDeArmor", a3(&A3::MDeArmor), 200},
      {22015, 74, "MDeArmor", a3(&A3::MDeArmor), 485}, {22015, 75, "MDeArmor", a3(&A3::MDeArmor), 500},
      {22015, 80, "MDeArmor", a3(&A3::MDeArmor), 650},
      {22026, 80, "HP", a2(&A2::HP), 47000},          {22026, 80, "MAttack", a2(&A2::MAttack), 1444},
      {22028, 80, "HP", a2(&A2::HP), 47000},          {22028, 80, "MAttack", a2(&A2::MAttack), 1444},
      {22030, 60, "HP", a2(&A2::HP), 33400},          {22030, 60, "MAttack", a2(&A2::MAttack), 865},
      {22030, 60, "MArmor", a2(&A2::MArmor), 300},    {22030, 60, "MDeArmor", a3(&A3::MDeArmor), 230},
      {20043, 75, "Hit", a3(&A3::Hit), 360},          {20043, 75, "PDeArmor", a3(&A3::PDeArmor), 310},
      {22037, 75, "Hit", a3(&A3::Hit), 510},          {22036, 75, "Hit", a3(&A3::Hit), 360},
  };
  // Each case builds its record anew. One traced through: 22001 at level 80 has 5000 + (70 + 40) ×
  // 80 × 9 = 84200 HP and, on de-armour rung 3, 380 + 5 × 25 = 505. EXPECT_DOUBLE_EQ allows a few
  // units in the last place, a narrower margin than close gives.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(c.of(own(c.id, c.level)), c.want) << c.id << " at " << c.level << ": " << c.field;
  // 22026 and 22028 build alike at every level but for who they are.
  for (int L = 1; L <= kLastLevel; ++L) {
    // Whole attribute blocks are compared, so a number changed in just one of the two rows is
    // noticed even in a column that the cases above do not list.
    const D a = own(22026, L), b = own(22028, L);
    EXPECT_EQ(a.Attr2, b.Attr2) << L;
    EXPECT_EQ(a.Attr3, b.Attr3) << L;
  }
  // The attack a row does not deal reads 0 and the speeds stand, at every level.
  for (const Tabled& t : allTabled())
    for (int L : {1, 54, 55, 60, 75, kLastLevel}) {
      // The levels are the first and last, both sides of the start at 55, and the breaks at 60 and
      // 75, in place of all 100 for each of the 97 rows.
      const D d = own(t.id, L);
      EXPECT_EQ(t.mp == 1 ? d.Attr2.MAttack : d.Attr2.PAttack, 0) << t.id << " " << L;
      EXPECT_EQ(d.Attr2.MvSpeed, t.mvSpeed) << t.id << " " << L;
      EXPECT_EQ(d.Attr2.AtkSpeed, t.atkSpeed) << t.id << " " << L;
      // The record's ID is the model, so 20001 and 22001 both give 1 there. The key of the row is
      // found in MonsterID, which is optional; the fallback 0 matches no tabled id, so an empty
      // one fails.
      EXPECT_EQ(d.ID, t.model);
      EXPECT_EQ(d.MonsterID.value_or(0), t.id);
    }
}

TEST(MonsterRowsShare2, TextsOfTheCopiesAndTheElitesFollowTheirRows) {
  const MonsterRow &copy = row(14041), &base = row(10041);
  EXPECT_EQ(std::tie(copy.Name.cn, copy.Name.en, copy.Desc.cn, copy.Desc.en),
            std::tie(base.Name.cn, base.Name.en, base.Desc.cn, base.Desc.en));
  EXPECT_EQ(row(22012).Name.cn, row(20012).Name.cn + "(精英)");
  EXPECT_EQ(row(22012).Name.en, row(20012).Name.en + " (Elite)");
  // Heroes 38 and 37 stand on the two sides of the limit for the English mark: the first elite
  // name has none, the second still does.
  EXPECT_EQ(row(22038).Name.en, row(20038).Name.en);
  EXPECT_EQ(row(22037).Name.en, row(20037).Name.en + " (Elite)");
}

// ---- the loader's refusals --------------------------------------------------------------

using monster_test_support::expectSecondRowRefused;
using monster_test_support::tableWith;

// A hero row fought as a monster, with one statistic's cell given.
std::string heroRow(int id, int career, int mp, const std::string& stat, const std::string& cell) {
  // Writes one row as JSON text with its cells in the order the loader is given them, the model
  // being the id's last three digits. The given cell goes in as it is, so a formula has to bring
  // its own quotes while a number comes bare.
  std::string r = "[60, " + std::to_string(career) + ", \"d\", \"d\", " + std::to_string(id) + ", " +
                  std::to_string(mp) + ", " + std::to_string(id % 1000) + ", 150, \"n\", \"n\"";
  // The statistics follow in the order of kStatisticNames, each 0 but the named one. The name must
  // match exactly: with one that is not in the list the given cell is dropped and the row holds
  // only zeros.
  for (const char* s : MonsterProp::kStatisticNames) r += ", " + (stat == s ? cell : std::string("0"));
  return r + "]";
}

TEST(MonsterRowsShare2Load, RefusesABrokenHeroRowNamingFileRowAndColumn) {
  const std::string good = heroRow(20001, 1, 1, "HP", "\"return 2200 + (70 + L / 2) * L * 2\"");
  // The good row has to load by itself first. It is part of every case below, and if it were
  // refused, those cases would say nothing about the row that follows it.
  ASSERT_TRUE(MonsterProp::load(tableWith(good), "res/props/monsterprop.json").ok());
  const struct {
    std::string row;
    const char* column;
    const char* says;
  } cases[] = {
      {heroRow(20001, 1, 1, "HP", "1"), "", "repeats the keys"},
      {heroRow(100005, 1, 1, "HP", "1"), "ID", "is not a monster id"},
      {heroRow(20005, 1, 1, "Hit", "\"if L < 60 then return 3 * L\""), "Hit", "compile"},
      {heroRow(20005, 1, 1, "AddHurt", "\"return L +\""), "AddHurt", "compile"},
      {heroRow(20005, 0, 1, "HP", "1"), "CareerID", "expected 1 to 3, found 0"},
      {heroRow(20005, 1, 0, "HP", "1"), "MPType", "expected 1 to 2, found 0"},
  };
  // Each broken row is passed along with the good one, together with the column and the words the
  // refusal should carry. The repeated key needs the good row: 20001 with other HP is faulty only
  // because 20001 is there already. Its column is empty, as the complaint concerns the row's key
  // and not one cell.
  for (const auto& c : cases) expectSecondRowRefused(good, c.row, c.column, c.says);
}

}  // namespace
}  // namespace orv::app::props::monster_share2_test
