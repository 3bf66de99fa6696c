// What the shipped skill mechanics rows of hero 25's skills 3 and 4, heroes
// 26 to 47 and the summon and transformation forms 1002 to 1015 must hold:
// their keys beside the text table's; each row's timing, targeting and damage
// line and every other column it names, every column it does not name at the
// common baseline; the hooks at the values the rows are played at; the damage
// type of each hero's normal attack beside the hero table; the kinds the rows
// are written for beside the text table's; the summons these rows raise.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/props/callerprop.h"
#include "app/props/core/TableFile.h"
#include "app/props/heroprop.h"
#include "app/props/skilldataprop.h"
#include "app/props/skillprop.h"

namespace orv::app::props {
namespace {

using Json = nlohmann::json;
using Pair2 = std::pair<std::optional<double>, std::optional<double>>;

// Joins unit and slot with a dot, so unit 30 and slot 1 give "30.1"; share2Row takes the same form
// apart again. The keys serve as names in sets and maps, whose text order puts "1002.0" before
// "25.3". The tests compare such sets with one another as wholes, so that order has no effect on a
// result.
std::string share2Key(int unit, int idx) { return std::to_string(unit) + "." + std::to_string(idx); }

// The rows of this share: hero 25's skills 3 and 4, heroes 26 to 47 (none
// for 39 and 46) with all five slots, and the forms' rows.
bool inShare2(int unit, int idx) {
  // Slots 0 to 2 of hero 25 lie outside the share, so a row at 25.2 is left out of both key sets
  // instead of showing up as an extra key.
  if (unit == 25) return idx == 3 || idx == 4;
  // Each unit from 26 to 47 is decided here and does not reach the range below. A row at slot 5 of
  // one of these heroes would be dropped from the key sets without a word; the count of the whole
  // table in the key test is what such an extra row still changes.
  if (unit >= 26 && unit <= 47) return unit != 39 && unit != 46 && idx >= 0 && idx <= 4;
  // The forms have no slot limit, so a new row at an unexpected slot of a form does enter the key
  // sets and fails the comparison with the lines. The last test picks the forms by the same
  // bounds, written there as above 1000 and below 10000.
  return unit >= 1001 && unit <= 9999;
}

// One line of a timing, targeting and damage table: frames of the three
// phases; cooldown and first use (s); rate; hate; interrupt kind; first
// target kind; area (kind, reach, count, cast distance); damage type; hurt
// rule with its pair ("" for the plain rule, "by hit" where it follows the
// hit index, "no result" where the hook gives nothing) and no-damage flag.
struct Share2Line {
  // Must be spelled as share2Key spells it, since it is compared with built keys as text and also
  // looked up in the maps. The entries are filled by position, so a new field has to go in at the
  // same place in each line.
  const char* key;
  // These four are laid over the columns PreTime, MidTime, LastTime and CD. Row 32.1 has 21, 8, 32
  // and 30; a row without a middle phase gives 0 for the second, which is also the baseline.
  int pre, mid, last, cd;
  // Goes to CanUseAfterStartTime. As a double it may meet an integer cell in the shipped file,
  // which is fine: the JSON library compares numbers by value, so 7.0 equals 7.
  double after;
  // These go to Rate, AttackHateValue, IntType and ckFirstTargetType. Rate is read again from the
  // loaded row in the test of the kinds, where together with Event it decides whether a passive
  // belongs in the mismatch set.
  int rate, hate, intType, target;
  struct {
    // Goes to ARangType, ARang, ANum and UseAng in that order. Row 38.1 gives {23, 1136, 1, 1136},
    // so the reach and the cast distance are both 1136 and the count is 1.
    int type, reach, count, use;
  } area;
  // The first goes to PMType and is later held against the hero table for the normal attacks; the
  // second goes to getSkillHurtValueType.
  int pm, hurt;
  // Selects how the damage hook is checked. With "" the hook's text must equal the baseline text.
  // The other forms skip the text and check results: "V, 1.8" and "0, 0.78" are parsed into a flat
  // part and a factor, "no result" expects zero returned values, and "by hit" leaves the numbers
  // to the hooks test.
  const char* pair;
  // Becomes 1 or 0 in NoHurtFlag before the comparison, because the shipped cells hold numbers and
  // a JSON true is not equal to 1.
  bool none;
};

// This table drives the loops of the later tests, so a row without a line here would go unchecked
// by them; the key test closes that gap. Reading 35.2 across: frames 21, 0 and 30, cooldown 18,
// first use at 0, rate 10, hate 965, interrupt kind 6, target kind 1, area kind 1 with reach 200,
// count 0 and cast distance 200, damage type 1, hurt rule 5 with flat part V and factor 3.5, and
// damage not switched off.
const Share2Line kShare2Lines[] = {
    {"25.3", 41, 0, 36, 30, 0, 100, 980, 2, 2, {5, 300, 0, 0}, 2, 5, "V, 1.8", false},
    {"25.4", 24, 0, 24, 30, 0, 100, 0, 1, 6, {1, 0, 0, 0}, 2, 1, "", true},
    {"26.0", 27, 0, 36, 30, 0, 100, 255, 1, 1, {1, 530, 0, 0}, 2, 5, "0, 0.78", false},
    {"26.1", 35, 0, 31, 30, 0, 100, 255, 2, 2, {1, 280, 0, 0}, 2, 5, "V, 1.2", false},
    {"26.2", 24, 0, 24, 30, 0, 100, 255, 1, 1, {1, 0, 0, 0}, 1, 1, "", true},
    {"26.3", 41, 0, 54, 30, 0, 100, 255, 2, 2, {5, 250, 0, 0}, 2, 5, "V, 2", false},
    {"26.4", 24, 0, 24, 30, 0, 100, 0, 1, 12, {2, 0, 0, 0}, 1, 1, "", false},
    {"27.0", 22, 0, 32, 30, 0, 100, 970, 2, 1, {1, 160, 0, 0}, 2, 5, "0, 1", false},
    {"27.1", 26, 0, 53, 30, 0, 100, 970, 2, 12, {2, 0, 0, 0}, 2, 5, "V, 2.5", false},
    {"27.2", 23, 0, 33, 35, 7, 100, 970, 2, 12, {2, 250, 0, 0}, 2, 1, "", true},
    {"27.3", 50, 0, 39, 30, 0, 100, 970, 2, 2, {5, 300, 0, 0}, 2, 5, "V, 2.8", false},
    {"27.4", 24, 0, 24, 30, 0, 100, 0, 1, 6, {9, 0, 0, 0}, 1, 1, "", true},
    {"28.0", 23, 0, 28, 30, 0, 100, 110, 1, 1, {1, 450, 0, 0}, 2, 5, "0, 0.8", false},
    {"28.1", 32, 0, 35, 30, 0, 100, 110, 2, 2, {6, 999, 0, 0}, 2, 5, "V, 1.6", false},
    {"28.2", 20, 0, 31, 40, 10, 100, 110, 1, 6, {1, 0, 0, 0}, 2, 1, "", true},
    {"28.3", 28, 0, 29, 30, 0, 100, 110, 2, 2, {5, 220, 0, 0}, 2, 5, "no result", true},
    {"28.4", 24, 0, 24, 30, 0, 100, 0, 1, 6, {1, 0, 0, 0}, 1, 1, "", true},
    {"29.0", 23, 0, 30, 30, 0, 100, 825, 1, 1, {1, 195, 0, 0}, 1, 5, "0, 0.66", false},
    {"29.1", 31, 0, 47, 30, 0, 100, 825, 2, 6, {10, 0, 0, 0}, 1, 1, "", true},
    {"29.2", 30, 0, 40, 30, 0, 100, 825, 2, 2, {1, 0, 0, 0}, 1, 5, "V, 1.5", false},
    {"29.3", 47, 0, 44, 30, 0, 100, 825, 6, 2, {4, 300, 0, 0}, 1, 5, "V, 3", false},
    {"29.4", 24, 0, 24, 30, 0, 100, 0, 1, 6, {1, 0, 0, 0}, 1, 1, "", true},
    {"30.0", 22, 0, 30, 30, 0, 100, 299, 1, 1, {1, 470, 0, 0}, 2, 5, "0, 0.6", false},
    {"30.1", 40, 0, 46, 30, 0, 100, 299, 1, 6, {1, 0, 0, 0}, 2, 1, "", true},
    {"30.2", 36, 0, 26, 20, 7, 100, 299, 2, 1, {1, 300, 0, 0}, 2, 1, "", false},
    {"30.3", 48, 0, 33, 30, 0, 100, 299, 2, 2, {5, 250, 0, 0}, 2, 5, "V, 2", false},
    {"30.4", 24, 0, 24, 30, 0, 100, 0, 1, 6, {1, 100, 0, 0}, 2, 1, "", true},
    {"31.0", 19, 0, 28, 30, 0, 100, 105, 1, 1, {1, 440, 0, 0}, 2, 5, "0, 0.8", false},
    {"31.1", 34, 0, 34, 30, 0, 100, 105, 1, 11, {9, 0, 0, 0}, 2, 1, "", true},
    {"31.2", 27, 0, 31, 25, 6, 100, 105, 1, 17, {1, 0, 0, 0}, 2, 1, "", true},
    {"31.3", 42, 0, 35, 30, 0, 100, 105, 2, 1, {5, 400, 0, 0}, 2, 1, "", true},
    {"31.4", 24, 0, 28, 30, 4, 100, 105, 1, 18, {10, 0, 0, 0}, 2, 1, "", true},
    {"32.0", 21, 0, 26, 30, 0, 100, 345, 1, 1, {1, 200, 0, 0}, 2, 5, "0, 0.6", false},
    {"32.1", 21, 8, 32, 30, 0, 100, 30, 2, 1, {19, 260, 0, 0}, 2, 5, "V, 0.3", false},
    {"32.2", 20, 0, 23, 35, 7, 100, 345, 2, 8, {1, 0, 0, 0}, 2, 1, "", true},
    {"32.3", 20, 0, 23, 30, 0, 100, 345, 2, 6, {1, 225, 0, 225}, 2, 1, "", true},
    {"32.4", 24, 0, 24, 30, 0, 100, 0, 1, 6, {9, 0, 0, 0}, 2, 1, "", true},
    {"33.0", 25, 0, 22, 30, 0, 100, 325, 1, 1, {1, 353, 0, 0}, 2, 5, "0, 0.6", false},
    {"33.1", 38, 24, 27, 30, 0, 100, 50, 1, 1, {22, 1200, 0, 1200}, 2, 5, "V, 1.1", false},
    {"33.2", 30, 0, 25, 30, 10, 100, 325, 1, 1, {1, 0, 0, 0}, 2, 1, "", true},
    {"33.3", 41, 0, 28, 30, 0, 100, 325, 1, 1, {5, 260, 0, 0}, 2, 5, "V, 1.8", false},
    {"33.4", 24, 0, 24, 30, 0, 100, 0, 1, 11, {9, 100, 0, 0}, 2, 1, "", true},
    {"34.0", 21, 0, 25, 30, 0, 100, 425, 1, 1, {1, 240, 0, 0}, 1, 5, "0, 0.8", false},
    {"34.1", 38, 0, 29, 30, 0, 100, 425, 6, 1, {4, 280, 0, 250}, 1, 5, "V, 3", false},
    {"34.2", 29, 0, 29, 25, 0, 100, 425, 1, 6, {1, 100, 0, 0}, 1, 1, "", true},
    {"34.3", 32, 10, 19, 30, 0, 100, 55, 2, 1, {6, 999, 0, 0}, 1, 5, "V, 0.5", false},
    {"34.4", 24, 0, 24, 30, 0, 100, 0, 1, 6, {1, 100, 0, 0}, 1, 1, "", true},
    {"35.0", 21, 0, 30, 30, 0, 100, 965, 1, 1, {1, 186, 0, 0}, 1, 5, "0, 1.2", false},
    {"35.1", 37, 0, 30, 30, 0, 100, 965, 2, 1, {5, 250, 0, 0}, 1, 5, "V, 1.2", false},
    {"35.2", 21, 0, 30, 18, 0, 10, 965, 6, 1, {1, 200, 0, 200}, 1, 5, "V, 3.5", false},
    {"35.3", 34, 0, 27, 30, 0, 100, 965, 2, 1, {15, 300, 0, 250}, 1, 5, "V, 1.5", false},
    {"35.4", 24, 0, 24, 30, 0, 100, 0, 1, 11, {9, 100, 0, 0}, 1, 1, "", true},
    {"36.0", 20, 0, 22, 30, 0, 100, 447, 1, 1, {1, 205, 0, 0}, 1, 5, "0, 0.8", false},
    {"36.1", 40, 0, 35, 30, 0, 100, 447, 2, 5, {1, 1200, 0, 1200}, 1, 5, "V, 3.5", false},
    {"36.2", 24, 0, 24, 30, 0, 100, 0, 1, 12, {2, 100, 0, 0}, 1, 1, "", true},
    {"36.3", 33, 0, 36, 30, 0, 100, 447, 2, 1, {4, 280, 0, 0}, 1, 5, "V, 2.8", false},
    {"36.4", 0, 0, 0, 30, 0, 100, 447, 1, 11, {9, 100, 0, 0}, 1, 1, "", true},
    {"37.0", 21, 0, 20, 30, 0, 100, 285, 1, 1, {1, 400, 0, 0}, 1, 5, "0, 0.8", false},
    {"37.1", 35, 0, 30, 30, 0, 100, 285, 2, 6, {1, 100, 0, 0}, 1, 1, "", true},
    {"37.2", 30, 0, 29, 28, 12, 100, 285, 2, 1, {1, 999, 0, 999}, 1, 5, "V, 1.3", false},
    {"37.3", 33, 0, 33, 30, 0, 100, 285, 1, 6, {1, 100, 0, 0}, 1, 1, "", true},
    {"37.4", 24, 0, 24, 30, 0, 100, 0, 1, 6, {1, 100, 0, 0}, 1, 1, "", true},
    {"38.0", 25, 0, 27, 30, 0, 100, 855, 1, 1, {1, 190, 0, 0}, 1, 1, "", false},
    {"38.1", 30, 0, 37, 30, 0, 100, 994, 2, 2, {23, 1136, 1, 1136}, 1, 5, "V, 2.5", false},
    {"38.2", 4, 9, 28, 20, 0, 30, 994, 2, 2, {25, 200, 0, 0}, 1, 5, "V, 1.8", false},
    {"38.3", 32, 0, 30, 30, 0, 100, 994, 2, 1, {6, 1136, 0, 0}, 1, 5, "V, 2.2", false},
    {"38.4", 24, 0, 24, 30, 0, 100, 0, 1, 11, {9, 100, 0, 0}, 1, 1, "", true},
    {"40.0", 20, 0, 23, 30, 0, 100, 855, 1, 1, {1, 190, 0, 0}, 2, 5, "0, 0.8", false},
    {"40.1", 30, 0, 29, 30, 0, 100, 900, 6, 1, {6, 1136, 0, 1136}, 2, 5, "V, 1.5", false},
    {"40.2", 24, 0, 24, 30, 0, 100, 0, 1, 6, {1, 100, 0, 0}, 2, 1, "", true},
    {"40.3", 30, 26, 22, 30, 0, 100, 200, 6, 1, {5, 200, 0, 1136}, 2, 5, "V, 0.6", false},
    {"40.4", 14, 0, 28, 10, 8, 10, 200, 6, 6, {4, 250, 0, 200}, 2, 5, "V, 2", false},
    {"41.0", 19, 0, 29, 30, 0, 100, 100, 1, 1, {1, 450, 0, 0}, 2, 5, "0, 0.65", false},
    {"41.1", 35, 0, 39, 30, 0, 100, 20, 2, 12, {2, 1136, 0, 0}, 2, 5, "V, 1", true},
    {"41.2", 41, 0, 31, 0, 0, 100, 100, 1, 1, {5, 300, 0, 0}, 2, 1, "", true},
    {"41.3", 33, 0, 34, 30, 0, 100, 100, 6, 1, {21, 1136, 0, 0}, 2, 5, "V, 1.8", false},
    {"41.4", 24, 0, 24, 30, 0, 100, 0, 1, 11, {9, 100, 0, 0}, 2, 1, "", true},
    {"42.0", 22, 0, 24, 30, 0, 100, 975, 1, 1, {1, 166, 0, 0}, 2, 5, "0, 1.2", false},
    {"42.1", 40, 0, 49, 30, 0, 100, 975, 2, 9, {1, 100, 0, 0}, 2, 5, "V, 5", false},
    {"42.2", 24, 0, 24, 0, 0, 100, 0, 1, 6, {1, 0, 0, 0}, 2, 1, "", true},
    {"42.3", 39, 0, 36, 30, 0, 100, 975, 1, 6, {1, 280, 0, 0}, 2, 5, "V, 3", true},
    {"42.4", 24, 0, 24, 0, 0, 100, 0, 1, 6, {1, 0, 0, 0}, 2, 1, "", true},
    {"43.0", 26, 0, 25, 30, 0, 100, 115, 1, 1, {1, 550, 0, 0}, 1, 5, "0, 0.7", false},
    {"43.1", 38, 0, 34, 30, 0, 100, 115, 2, 2, {1, 1136, 0, 1136}, 1, 5, "V, 1.5", false},
    {"43.2", 30, 0, 32, 30, 18, 100, 115, 1, 6, {1, 100, 0, 0}, 1, 1, "", true},
    {"43.3", 76, 0, 30, 30, 0, 100, 115, 2, 9, {1, 0, 0, 0}, 1, 5, "V, 3.5", false},
    {"43.4", 24, 0, 24, 30, 0, 100, 0, 1, 11, {9, 100, 0, 0}, 1, 1, "", true},
    {"44.0", 22, 0, 28, 30, 0, 100, 0, 1, 2, {1, 460, 0, 460}, 1, 5, "by hit", false},
    {"44.1", 32, 0, 35, 30, 0, 100, 0, 2, 2, {6, 999, 0, 0}, 1, 5, "V, 1.2", false},
    {"44.2", 33, 0, 31, 30, 6, 100, 0, 1, 11, {9, 100, 0, 0}, 1, 1, "", true},
    {"44.3", 28, 0, 26, 30, 0, 100, 0, 1, 12, {2, 250, 0, 0}, 1, 5, "V, 0.5", false},
    {"44.4", 24, 0, 24, 30, 0, 100, 0, 1, 6, {1, 100, 0, 0}, 1, 1, "", true},
    {"45.0", 26, 0, 29, 30, 0, 100, 0, 1, 1, {1, 200, 0, 0}, 1, 5, "0, 0.8", false},
    {"45.1", 34, 0, 32, 30, 0, 100, 0, 1, 12, {26, 300, 0, 1136}, 1, 5, "V, 3", false},
    {"45.2", 25, 0, 36, 30, 5, 100, 0, 1, 12, {2, 1136, 0, 0}, 1, 1, "", true},
    {"45.3", 34, 16, 31, 30, 0, 100, 0, 1, 12, {26, 300, 0, 1136}, 1, 5, "V, 1", false},
    {"45.4", 24, 0, 24, 30, 0, 100, 0, 1, 11, {2, 100, 0, 0}, 1, 1, "", true},
    {"47.0", 24, 0, 22, 30, 0, 100, 0, 1, 1, {1, 280, 0, 0}, 3, 5, "0, 2", false},
    {"47.1", 20, 19, 26, 30, 0, 100, 0, 2, 1, {21, 1136, 0, 0}, 3, 5, "V, 0.3", false},
    {"47.2", 21, 0, 26, 30, 3, 100, 0, 1, 12, {2, 0, 0, 0}, 1, 1, "", true},
    {"47.3", 24, 0, 25, 30, 0, 100, 0, 1, 11, {9, 100, 0, 0}, 1, 1, "", true},
    {"47.4", 24, 0, 24, 30, 0, 100, 0, 1, 11, {9, 100, 0, 0}, 1, 1, "", true},
    {"1002.0", 15, 0, 17, 0, 0, 100, 0, 1, 1, {1, 500, 0, 0}, 1, 1, "", false},
    {"1003.0", 19, 0, 22, 3, 0, 0, 0, 1, 6, {9, 1136, 0, 0}, 1, 1, "", true},
    {"1003.1", 19, 0, 22, 3, 0, 100, 0, 1, 11, {9, 1136, 0, 0}, 1, 1, "", true},
    {"1004.1", 24, 0, 24, 30, 0, 100, 0, 1, 6, {9, 999, 0, 0}, 1, 1, "", true},
    {"1006.0", 23, 0, 32, 30, 0, 100, 998, 2, 1, {1, 180, 0, 0}, 2, 1, "", false},
    {"1006.1", 10, 0, 36, 30, 0, 100, 998, 1, 6, {4, 250, 0, 0}, 2, 1, "", true},
    {"1006.2", 24, 0, 24, 30, 0, 100, 999, 1, 6, {4, 250, 0, 0}, 2, 1, "", true},
    {"1007.0", 21, 0, 24, 30, 0, 100, 925, 2, 2, {17, 250, 0, 250}, 2, 5, "0, 1", false},
    {"1007.2", 29, 0, 27, 20, 0, 100, 910, 2, 2, {6, 999, 0, 0}, 2, 5, "V, 2.5", false},
    {"1007.3", 36, 0, 23, 30, 0, 90, 910, 6, 2, {5, 250, 0, 0}, 2, 5, "V, 2.5", false},
    {"1010.0", 16, 0, 16, 30, 0, 100, 380, 2, 1, {1, 600, 0, 600}, 3, 5, "by hit", false},
    {"1010.2", 29, 0, 29, 35, 4, 100, 555, 2, 1, {5, 280, 0, 600}, 3, 5, "V, 1.5", false},
    {"1010.3", 30, 11, 22, 30, 0, 100, 555, 2, 2, {20, 999, 0, 600}, 3, 5, "V, 1.4", false},
    {"1013.0", 24, 0, 24, 30, 0, 0, 555, 1, 1, {1, 100, 0, 0}, 1, 1, "", false},
    {"1013.1", 42, 0, 24, 4, 0, 100, 555, 2, 1, {6, 999, 0, 0}, 2, 5, "V, 2.5", false},
    {"1015.1", 24, 0, 24, 30, 0, 100, 0, 1, 12, {2, 1136, 0, 0}, 1, 1, "", true},
};

// The columns each row names beyond its line, as the rows give them.
const std::pair<const char*, const char*> kShare2Named[] = {
    {"25.3", R"({"FlyType": 49, "FlySpeed": 550, "FlyHurtType": 5, "FlyP1": 7, "FlyPos": {"x": 100, "y": 0},
       "BuffParam1": {"breakVoidCtl": 0, "buffID": 1, "cd": 999, "keepTime": 1.5, "targetIdx": 0},
       "skillMaxRateF": "return 800, 400 + 25 * level", "HitEType": 17})"},
    {"25.4", R"({"MyBuffParam1": {"breakVoidCtl": 0, "buffID": 105, "cd": 999, "keepTime": 999, "p1": "V", "p2": 13, "targetIdx": 0},
       "skillMaxRateF": "return 800 * level"})"},
    {"26.0", R"({"FlyType": 43, "FlySpeed": 700, "FlyPos": {"x": 50, "y": 0}, "HitEType": 3})"},
    {"26.1", R"({"FlyType": 3, "FlySpeed": 550, "FlyHurtType": 5, "FlyP1": 7, "FlyPos": {"x": 50, "y": 0},
       "BuffParam1": {"breakVoidCtl": 0, "buffID": 11, "cd": 999, "keepTime": 5, "p1": 60, "p2": 0, "targetIdx": 0},
       "BuffParam2": {"breakVoidCtl": 0, "buffID": 1, "cd": 888, "keepTime": 0.1, "targetIdx": 0},
       "skillMaxRateF": "return 400, 175 + 75 * level", "HitEType": 3})"},
    {"26.2", R"({"MyBuffParam1": {"breakVoidCtl": 0, "buffID": 52, "cd": 999, "keepTime": 999, "p1": "V", "p2": "V2", "targetIdx": 0},
       "skillMaxRateF": "return 400 * level"})"},
    {"26.3", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 11, "cd": 999, "keepTime": 5, "p1": 60, "p2": 0, "targetIdx": 0},
       "KillTargetE": {"breakVoidCtl": 0, "buffID": 2, "cd": 0, "targetIdx": 0},
       "skillMaxRateF": "return 400, 550 + 45 * level", "HitEType": 3, "LExtEffectTime": 78})"},
    {"26.4", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 117, "cd": 9999, "keepTime": 9999, "p1": "V", "p2": 15, "targetIdx": 0},
       "skillMaxRateF": "return level * 4"})"},
    {"27.0", R"({})"},
    {"27.1", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 38, "cd": 999, "keepTime": 2, "targetIdx": 0},
       "skillMaxRateF": "return 5, 200 + 30 * level", "HitEType": 7})"},
    {"27.2", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 49, "cd": 999, "keepTime": 6, "p1": "V", "targetIdx": 0},
       "skillMaxRateF": "return level * 4", "HitEType": 7, "LExtEffectTime": 33})"},
    {"27.3", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 114, "cd": 999, "keepTime": 2, "p1": 80, "targetIdx": 0},
       "BuffParam2": {"breakVoidCtl": 0, "buffID": 1, "cd": 344, "keepTime": 2, "p1": 60, "targetIdx": 0},
       "skillMaxRateF": "return 6, 320 + 35 * level", "HitEType": 7, "ShakeTime": 0.1, "ShakeX": 1,
       "ShakeY": 25, "PExtEffectTime": 71, "PExtEffectOrder": 300, "LExtEffectTime": 39,
       "LExtEffectOrder": 300})"},
    {"27.4", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 116, "cd": 999, "keepTime": 999, "p1": "V", "p2": 57, "targetIdx": 0},
       "BuffParam2": {"breakVoidCtl": 0, "buffID": 116, "cd": 9999, "keepTime": 9999, "p1": "V2", "p2": 15, "targetIdx": 0},
       "skillMaxRateF": "return level * 4"})"},
    {"28.0", R"({"FlyType": 36, "FlySpeed": 750, "FlyPos": {"x": 50, "y": -15}, "HitEType": 8})"},
    {"28.1", R"({"FlyType": 18, "FlySpeed": 220, "FlyHurtType": 4,
       "BuffParam1": {"breakVoidCtl": 0, "buffID": 19, "cd": 1, "keepTime": 10, "p1": "ZDY", "targetIdx": 0, "p1p": "return 0.15 * V, 0.15"},
       "skillMaxRateF": "return 4, 130 + 80 * level", "HitEType": 8})"},
    {"28.2", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 30, "cd": 5555, "keepTime": 10, "p1": "V", "targetIdx": 0},
       "skillMaxRateF": "return level * 4"})"},
    {"28.3", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 53, "cd": 0.8, "keepTime": 8, "p1": "ZDY", "p2": 220, "p3": 0, "targetIdx": 0, "p1p": "return V, 0.3"},
       "skillMaxRateF": "return 4, 400 + 100 * level", "HitEType": 8})"},
    {"28.4", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 116, "cd": 9999, "keepTime": 9999, "p1": "V", "p2": 52, "targetIdx": 0},
       "MyBuffParam1": {"breakVoidCtl": 0, "buffID": 116, "cd": 9999, "keepTime": 9999, "p1": "V2", "p2": 13, "targetIdx": 0},
       "skillMaxRateF": "return level * 4"})"},
    {"29.0", R"({})"},
    {"29.1", R"({"ClrNormalACDFlag": 1,
       "MyBuffParam1": {"breakVoidCtl": 0, "buffID": 65, "cd": 999, "keepTime": 10, "p1": "V", "p2": "V2", "targetIdx": 0},
       "skillMaxRateF": "return level * 4", "ShakeTime": 0.1, "ShakeX": 55, "ShakeY": 5})"},
    {"29.2", R"({"FlyType": 47, "FlySpeed": 700,
       "BuffParam1": {"breakVoidCtl": 0, "buffID": 1, "cd": 999, "keepTime": 5, "targetIdx": 0},
       "skillMaxRateF": "return 3, 200 + 25 * level", "HitEType": 4})"},
    {"29.3", R"({"ClrNormalACDFlag": 1,
       "BuffParam1": {"breakVoidCtl": 0, "buffID": 9, "cd": 999, "keepTime": 5, "p1": 70, "targetIdx": 0},
       "BuffParam2": {"breakVoidCtl": 0, "buffID": 27, "cd": 999, "keepTime": 5, "p1": 70, "targetIdx": 0},
       "KillTargetE": {"breakVoidCtl": 0, "buffID": 2, "cd": 0, "targetIdx": 0},
       "skillMaxRateF": "return 3.5, 300 + 45 * level", "HitEType": 4, "ShakeTime": 0.2, "ShakeX": 65,
       "ShakeY": 5})"},
    {"29.4", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 116, "cd": 9999, "keepTime": 9999, "p1": "V", "p2": 12, "targetIdx": 0},
       "MyBuffParam1": {"breakVoidCtl": 0, "buffID": 116, "cd": 9999, "keepTime": 9999, "p1": "V2", "p2": 70, "targetIdx": 0},
       "skillMaxRateF": "return level * 4"})"},
    {"30.0", R"({"FlyType": 64, "FlySpeed": 700, "FlyPos": {"x": 100, "y": 0}, "HitEType": 12})"},
    {"30.1", R"({"CallerID": 1013, "CallerKeepTime": 40, "CallerMP": 900, "MaxCallerNum": 3,
       "CallerAddAddOwnerHP": "return 200 + owner * level / 120 + owner * 0.2",
       "CallerAddOwnerPAttack": "return 0",
       "CallerAddOwnerMAttack": "return 30 + owner * level / 100 + owner * 0.3",
       "CallerAddOwnerPArmor": "return 10 + owner * level / 120 + owner * 0.2",
       "CallerAddOwnerMArmor": "return 10 + owner * level / 120 + owner * 0.2",
       "skillMaxRateF": "return level * 4"})"},
    {"30.2", R"({"FlyType": 51, "FlySpeed": 500, "FlyHurtType": 5, "FlyP1": 3,
       "BuffParam1": {"breakVoidCtl": 0, "buffID": 38, "cd": 999, "keepTime": 3, "p1": 0, "targetIdx": 0},
       "skillMaxRateF": "return 4 * level, 300 + 45 * level", "HitEType": 7})"},
    {"30.3", R"({"FlyType": 52,
       "BuffParam1": {"breakVoidCtl": 0, "buffID": 1, "cd": 999, "keepTime": 2, "targetIdx": 0},
       "KillTargetE": {"breakVoidCtl": 0, "buffID": 3, "cd": 0, "targetIdx": 0},
       "skillMaxRateF": "return 4 * level, 300 + 45 * level", "HitEType": 19, "ShakeTime": 0.1, "ShakeX": 60,
       "ShakeY": 5})"},
    {"30.4", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 116, "cd": 9999, "keepTime": 9999, "p1": "V", "p2": 13, "targetIdx": 0},
       "MyBuffParam1": {"breakVoidCtl": 0, "buffID": 116, "cd": 9999, "keepTime": 999, "p1": "V2", "p2": 11, "targetIdx": 0},
       "skillMaxRateF": "return level * 4"})"},
    {"31.0", R"({"FlyType": 61,
       "AppearBuffParam": {"breakVoidCtl": 0, "buffID": 116, "cd": 9999, "keepTime": 9999, "p1": 25, "p2": 63, "targetIdx": 0},
       "HitEType": 12})"},
    {"31.1", R"({"OEParam1": {"breakVoidCtl": 0, "buffID": 2, "cd": 0, "p1": "ZDY", "targetIdx": 0, "p1p": "return V, 0.35"},
       "skillMaxRateF": "return 2, level * 100"})"},
    {"31.2", R"({"OEParam1": {"breakVoidCtl": 0, "buffID": 14, "cd": 1, "p1": "V", "targetIdx": 0},
       "skillMaxRateF": "return 2, level * 100"})"},
    {"31.3", R"({"FlyType": 62, "FlySpeed": 100, "FlyHurtType": 5, "FlyP1": 7,
       "BuffParam1": {"breakVoidCtl": 0, "buffID": 38, "cd": 999, "keepTime": 3, "targetIdx": 0},
       "BuffParam2": {"breakVoidCtl": 0, "buffID": 8, "cd": 0.5, "keepTime": 5, "p1": "ZDY", "targetIdx": 0, "p1p": "return V, 0.15"},
       "BuffParam3": {"breakVoidCtl": 0, "buffID": 114, "cd": 1, "keepTime": 1, "targetIdx": 0},
       "KillTargetE": {"breakVoidCtl": 0, "buffID": 2, "cd": 0, "targetIdx": 0},
       "skillMaxRateF": "return 5, 500 + 50 * level", "HitEType": 20})"},
    {"31.4", R"({"Event": 5, "OEParam1": {"breakVoidCtl": 0, "buffID": 12, "cd": 0, "p1": "R", "p2": 0, "targetIdx": 0},
       "skillMaxRateF": "return 2, level * 100"})"},
    {"32.0", R"({"AppearBuffParam": {"breakVoidCtl": 0, "buffID": 116, "cd": 9999, "keepTime": 9999, "p1": 40, "p2": 63, "targetIdx": 0},
       "HitEType": 13})"},
    {"32.1", R"({"midAttackEffectType": 2, "midECD": 0.3, "midENum": 12,
       "MyBuffParam1": {"breakVoidCtl": 0, "buffID": 31, "cd": 999, "keepTime": 5, "p1": 90, "targetIdx": 0},
       "KillTargetE": {"breakVoidCtl": 0, "buffID": 3, "cd": 0, "targetIdx": 0},
       "OEParam1": {"breakVoidCtl": 0, "buffID": 11, "cd": 0, "p1": 4, "targetIdx": 0},
       "skillMaxRateF": "return 5, 300 + 45 * level", "HitEType": 13})"},
    {"32.2", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 67, "cd": 999, "keepTime": 5, "p1": "R", "targetIdx": 0},
       "BuffParam2": {"breakVoidCtl": 0, "buffID": 116, "cd": 999, "keepTime": 8, "p1": "R", "p2": 70, "targetIdx": 0},
       "skillMaxRateF": "return 2, level * 100"})"},
    {"32.3", R"({"ClrNormalACDFlag": 1,
       "BuffParam1": {"breakVoidCtl": 0, "buffID": 102, "cd": 999, "keepTime": 2, "targetIdx": 0},
       "MyBuffParam1": {"breakVoidCtl": 0, "buffID": 36, "cd": 999, "keepTime": 8, "p1": "ZDY", "p2": 80, "targetIdx": 0, "p1p": "return 0, V2"},
       "MyBuffParam2": {"breakVoidCtl": 0, "buffID": 116, "cd": 9999, "keepTime": 5, "p1": 9999, "p2": 66, "targetIdx": 0},
       "KillTargetE": {"breakVoidCtl": 0, "buffID": 2, "cd": 0, "targetIdx": 0},
       "skillMaxRateF": "return 20, 500 + 70 * level", "LExtEffectTime": 30, "LExtEffectOrder": 1})"},
    {"32.4", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 116, "cd": 9999, "keepTime": 9999, "p1": "V", "p2": 67, "targetIdx": 0},
       "skillMaxRateF": "return 2, level * 100"})"},
    {"33.0", R"({"FlyType": 63, "HitEType": 6})"},
    {"33.1", R"({"midAttackEffectType": 2, "midECD": 1, "midENum": 3,
       "OEParam1": {"breakVoidCtl": 0, "buffID": 13, "cd": 0, "p1": "R", "targetIdx": 0},
       "skillMaxRateF": "return 5, 80 + 12 * level", "HitEType": 21})"},
    {"33.2", R"({"BuffParam1": {"breakVoidCtl": 1, "buffID": 66, "cd": 999, "keepTime": "S", "p1": "R", "p2": 70, "targetIdx": 0},
       "skillMaxRateF": "return 2, level * 100", "HitEType": 7, "LExtEffectTime": 25})"},
    {"33.3", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 20, "cd": 999, "keepTime": 4, "p1": 150, "targetIdx": 0},
       "skillMaxRateF": "return 2.5, 450 + 40 * level", "HitEType": 7, "PExtEffectTime": 41,
       "LExtEffectTime": 28})"},
    {"33.4", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 116, "cd": 9999, "keepTime": 9999, "p1": "V", "p2": 15, "targetIdx": 0},
       "skillMaxRateF": "return 2, 100 + 10 * level"})"},
    {"34.0", R"({})"},
    {"34.1", R"({"KillTargetE": {"breakVoidCtl": 0, "buffID": 4, "cd": 0, "p1": "V2", "targetIdx": 0},
       "MyOEParam": {"breakVoidCtl": 0, "buffID": 10, "cd": 0, "p1": "R", "targetIdx": 0},
       "skillMaxRateF": "return 4, 320 + 35 * level", "ShakeTime": 0.1, "ShakeX": 1, "ShakeY": 50})"},
    {"34.2", R"({"Event": 3, "EventParam1": 50,
       "BuffParam1": {"breakVoidCtl": 0, "buffID": 116, "cd": 999, "keepTime": 10, "p1": "V2", "p2": 61, "targetIdx": 0},
       "MyBuffParam1": {"breakVoidCtl": 0, "buffID": 37, "cd": 999, "keepTime": 10, "p1": "V", "p2": 0, "targetIdx": 0},
       "skillMaxRateF": "return 2, level * 100"})"},
    {"34.3", R"({"FlyHurtType": 4, "FlySpeed": 1200, "midAttackEffectType": 2, "midECD": 0.6, "midENum": 5,
       "KillTargetE": {"breakVoidCtl": 0, "buffID": 2, "cd": 0, "targetIdx": 0},
       "skillMaxRateF": "return 4, 320 + 35 * level", "HitEType": 9})"},
    {"34.4", R"({"MyBuffParam1": {"breakVoidCtl": 0, "buffID": 116, "cd": 9999, "keepTime": 9999, "p1": "V", "p2": 72, "targetIdx": 0},
       "MyBuffParam2": {"breakVoidCtl": 0, "buffID": 116, "cd": 9999, "keepTime": 9999, "p1": "V2", "p2": 61, "targetIdx": 0},
       "skillMaxRateF": "return 2, level * 100"})"},
    {"35.0", R"({})"},
    {"35.1", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 11, "cd": 999, "keepTime": 6, "p1": 30, "p2": 30, "targetIdx": 0},
       "BuffParam2": {"breakVoidCtl": 0, "buffID": 57, "cd": 999, "keepTime": 8, "p1": "V2", "targetIdx": 0},
       "KillTargetE": {"breakVoidCtl": 0, "buffID": 2, "cd": 0, "targetIdx": 0},
       "skillMaxRateF": "return 4, 180 + 40 * level", "HitEType": 3, "ShakeTime": 0.1, "ShakeX": 60,
       "ShakeY": 5, "LExtEffectTime": 51})"},
    {"35.2", R"({"Event": 2, "BuffParam1": {"breakVoidCtl": 0, "buffID": 1, "cd": 999, "keepTime": 1.5, "targetIdx": 0},
       "KillTargetE": {"breakVoidCtl": 0, "buffID": 2, "cd": 0, "targetIdx": 0},
       "skillMaxRateF": "return 4, 140 + 30 * level", "ShakeTime": 0.1, "ShakeX": 30, "ShakeY": 30})"},
    {"35.3", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 13, "cd": 999, "keepTime": 4, "targetIdx": 0},
       "MyBuffParam1": {"breakVoidCtl": 0, "buffID": 17, "cd": 999, "keepTime": 10, "p1": "R", "targetIdx": 0},
       "KillTargetE": {"breakVoidCtl": 0, "buffID": 2, "cd": 0, "targetIdx": 0},
       "skillMaxRateF": "return 4, 240 + 40 * level", "HitEType": 3, "ShakeTime": 0.1, "ShakeX": 5,
       "ShakeY": 60})"},
    {"35.4", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 116, "cd": 9999, "keepTime": 9999, "p1": "V", "p2": 14, "targetIdx": 0},
       "skillMaxRateF": "return 2, level * 100"})"},
    {"36.0", R"({"AppearBuffParam": {"breakVoidCtl": 0, "buffID": 116, "cd": 9999, "keepTime": 9999, "p1": 20, "p2": 63, "targetIdx": 0}})"},
    {"36.1", R"({"ClrNormalACDFlag": 1,
       "BuffParam1": {"breakVoidCtl": 1, "buffID": 1, "cd": 999, "keepTime": 2.5, "targetIdx": 0},
       "KillTargetE": {"breakVoidCtl": 0, "buffID": 3, "cd": 0, "targetIdx": 0},
       "OEParam1": {"breakVoidCtl": 0, "buffID": 15, "cd": 0, "targetIdx": 0},
       "skillMaxRateF": "return 4, 220 + 45 * level", "HitEType": 13, "PExtEffectTime": 56,
       "LExtEffectTime": 34})"},
    {"36.2", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 117, "cd": 9999, "keepTime": 9999, "p1": "V", "p2": 14, "targetIdx": 0},
       "skillMaxRateF": "return 2, level * 100"})"},
    {"36.3", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 1, "cd": 999, "keepTime": 2, "targetIdx": 0},
       "KillTargetE": {"breakVoidCtl": 0, "buffID": 3, "cd": 0, "targetIdx": 0},
       "skillMaxRateF": "return 4, 500 + 40 * level", "HitEType": 15, "ShakeTime": 0.1, "ShakeX": 70,
       "ShakeY": 5})"},
    {"36.4", R"({"Event": 4,
       "BuffParam1": {"breakVoidCtl": 0, "buffID": 116, "cd": 9999, "keepTime": 9999, "p1": "V", "p2": 12, "targetIdx": 0},
       "BuffParam2": {"breakVoidCtl": 0, "buffID": 116, "cd": 9999, "keepTime": 9999, "p1": "V", "p2": 13, "targetIdx": 0},
       "skillMaxRateF": "return 2, level * 100"})"},
    {"37.0", R"({"FlyType": 40, "FlySpeed": 800})"},
    {"37.1", R"({"MyBuffParam1": {"breakVoidCtl": 0, "buffID": 116, "cd": 9999, "keepTime": 9999, "p1": "V", "p2": 12, "targetIdx": 0},
       "skillMaxRateF": "return 2, level * 100", "ShakeTime": 0.1, "ShakeX": 60, "ShakeY": 8})"},
    {"37.2", R"({"FlyType": 65,
       "BuffParam1": {"breakVoidCtl": 0, "buffID": 19, "cd": 0.5, "keepTime": 3, "p1": "ZDY", "targetIdx": 0, "p1p": "return 0.3 * V, 0.3"},
       "skillMaxRateF": "return 4, 150 + 25 * level", "HitEType": 8})"},
    {"37.3", R"({"MyBuffParam1": {"breakVoidCtl": 0, "buffID": 32, "cd": 999, "keepTime": "S", "p1": 100, "p2": 51, "targetIdx": 0},
       "MyBuffParam2": {"breakVoidCtl": 0, "buffID": 116, "cd": 9999, "keepTime": "S", "p1": 20, "p2": 63, "targetIdx": 0},
       "skillMaxRateF": "return 2, level * 100"})"},
    {"37.4", R"({"MyBuffParam1": {"breakVoidCtl": 0, "buffID": 116, "cd": 999, "keepTime": 999, "p1": "V", "p2": 51, "targetIdx": 0},
       "MyBuffParam2": {"breakVoidCtl": 0, "buffID": 116, "cd": 9999, "keepTime": 9999, "p1": "V2", "p2": 57, "targetIdx": 0},
       "skillMaxRateF": "return 2, level * 100"})"},
    {"38.0", R"({"AppearBuffParam": {"breakVoidCtl": 0, "buffID": 116, "cd": 9999, "keepTime": 9999, "p1": 15, "p2": 65, "targetIdx": 0}})"},
    {"38.1", R"({"endMidAttackType": 5, "midEndHurt": 1,
       "BuffParam1": {"breakVoidCtl": 0, "buffID": 69, "cd": 999, "keepTime": "S", "p1": "V2", "targetIdx": 0},
       "BuffParam2": {"breakVoidCtl": 1, "buffID": 2, "cd": 999, "keepTime": 6, "p1": "V2", "targetIdx": 0},
       "MyBuffParam1": {"breakVoidCtl": 0, "buffID": 71, "cd": 9999, "keepTime": 6, "p1": "V", "p2": 12, "targetIdx": 0},
       "KillTargetE": {"breakVoidCtl": 0, "buffID": 3, "cd": 0, "targetIdx": 0},
       "skillMaxRateF": "return 5, 200 + 30 * level", "ShakeTime": 0.1, "ShakeX": 50, "ShakeY": 1,
       "LExtEffectTime": 21})"},
    {"38.2", R"({"Event": 2, "endMidAttackType": 5, "midEndHurt": 1,
       "BuffParam1": {"breakVoidCtl": 0, "buffID": 20, "cd": 999, "keepTime": 1, "p1": 125, "targetIdx": 0},
       "KillTargetE": {"breakVoidCtl": 0, "buffID": 2, "cd": 0, "targetIdx": 0},
       "skillMaxRateF": "return 2, level * 100"})"},
    {"38.3", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 19, "cd": 2, "keepTime": 4, "p1": "ZDY", "targetIdx": 0, "p1p": "return V, 0.15"},
       "KillTargetE": {"breakVoidCtl": 0, "buffID": 2, "cd": 0, "targetIdx": 0},
       "skillMaxRateF": "return 3, 300 + 30 * level", "ShakeTime": 0.1, "ShakeX": 1, "ShakeY": 60})"},
    {"38.4", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 116, "cd": 9999, "keepTime": 9999, "p1": "V", "p2": 11, "targetIdx": 0},
       "skillMaxRateF": "return 10, level * 100"})"},
    {"40.0", R"({})"},
    {"40.1", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 1, "cd": 999, "keepTime": 3, "targetIdx": 0},
       "skillMaxRateF": "return 5, 350 + 40 * level", "ShakeTime": 0.2, "ShakeX": 60, "ShakeY": 2})"},
    {"40.2", R"({"MyBuffParam1": {"breakVoidCtl": 0, "buffID": 116, "cd": 999, "keepTime": 999, "p1": "V", "p2": 13, "targetIdx": 0},
       "MyBuffParam2": {"breakVoidCtl": 0, "buffID": 116, "cd": 999, "keepTime": 999, "p1": "V2", "p2": 56, "targetIdx": 0},
       "skillMaxRateF": "return 2, level * 100", "ShakeX": 60, "ShakeY": 2})"},
    {"40.3", R"({"MExtEffectTime": 26, "MKeepOnFlag": 1, "MExtEffectOrder": -1, "midAttackEffectType": 2, "midECD": 1,
       "midENum": 3, "skillMaxRateF": "return 5, 350 + 40 * level", "ShakeTime": 3, "ShakeX": 10,
       "ShakeY": 25})"},
    {"40.4", R"({"skillMaxRateF": "return 5, 350 + 40 * level", "ShakeTime": 0.1, "ShakeX": 1, "ShakeY": 50})"},
    {"41.0", R"({"FlyType": 69,
       "AppearBuffParam": {"breakVoidCtl": 0, "buffID": 116, "cd": 9999, "keepTime": 9999, "p1": 20, "p2": 63, "targetIdx": 0}})"},
    {"41.1", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 11, "cd": 999, "keepTime": 6, "p1": 30, "p2": 10, "targetIdx": 0},
       "MyBuffParam1": {"breakVoidCtl": 0, "buffID": 73, "cd": 1, "keepTime": 6, "p1": "ZDY", "targetIdx": 0, "p1p": "return V, 0.25"},
       "skillMaxRateF": "return 0.25, 30 + 8 * level", "HitEType": 3})"},
    {"41.2", R"({"Event": 5, "BuffParam1": {"breakVoidCtl": 0, "buffID": 3, "cd": 999, "keepTime": "S", "targetIdx": 0},
       "skillMaxRateF": "return 2, level * 100", "HitEType": 3, "LExtEffectTime": 31, "LExtEffectOrder": 999})"},
    {"41.3", R"({"skillMaxRateF": "return 1.8, 300 + 40 * level", "HitEType": 3, "ShakeTime": 0.1, "ShakeX": 1,
       "ShakeY": 80})"},
    {"41.4", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 116, "cd": 9999, "keepTime": 9999, "p1": "V", "p2": 13, "targetIdx": 0},
       "skillMaxRateF": "return 2, level * 100"})"},
    {"42.0", R"({})"},
    {"42.1", R"({"Change2SkillTarget": 0,
       "OEParam1": {"breakVoidCtl": 0, "buffID": 13, "cd": 0, "p1": "R", "targetIdx": 0},
       "skillMaxRateF": "return 5, 350 + 40 * level", "ShakeTime": 0.2, "ShakeX": 1, "ShakeY": 60,
       "LExtEffectTime": 49, "LExtEffectOrder": 999})"},
    {"42.2", R"({"MyBuffParam1": {"breakVoidCtl": 0, "buffID": 116, "cd": 9999, "keepTime": 9999, "p1": "V", "p2": 11, "targetIdx": 0},
       "MyBuffParam2": {"breakVoidCtl": 0, "buffID": 116, "cd": 9999, "keepTime": 9999, "p1": "V2", "p2": 61, "targetIdx": 0},
       "skillMaxRateF": "return 2, level * 100"})"},
    {"42.3", R"({"Change2SkillTarget": 0,
       "OEParam1": {"breakVoidCtl": 0, "buffID": 17, "cd": 1, "p1": 280, "p2": "ZDY", "targetIdx": 0, "p2p": "return V, 3"},
       "OEParam2": {"breakVoidCtl": 0, "buffID": 18, "cd": 1, "p1": 280, "p2": "ZDY", "targetIdx": 0, "p2p": "return V2, 4"},
       "skillMaxRateF": "return 3, 300 + 30 * level", "ShakeTime": 0.2, "ShakeX": 60, "ShakeY": 1})"},
    {"42.4", R"({"MyBuffParam1": {"breakVoidCtl": 0, "buffID": 116, "cd": 9999, "keepTime": 9999, "p1": "V", "p2": 11, "targetIdx": 0},
       "MyBuffParam2": {"breakVoidCtl": 0, "buffID": 116, "cd": 9999, "keepTime": 9999, "p1": "V2", "p2": 70, "targetIdx": 0},
       "skillMaxRateF": "return 5, 350 + 40 * level"})"},
    {"43.0", R"({"FlyType": 23, "FlySpeed": 1000,
       "AppearBuffParam": {"breakVoidCtl": 0, "buffID": 116, "cd": 9999, "keepTime": 9999, "p1": 10, "p2": 63, "targetIdx": 0}})"},
    {"43.1", R"({"FlyType": 68, "FlySpeed": 1100,
       "BuffParam1": {"breakVoidCtl": 0, "buffID": 57, "cd": 999, "keepTime": 10, "p1": "V2", "targetIdx": 0},
       "BuffParam2": {"breakVoidCtl": 0, "buffID": 59, "cd": 999, "keepTime": 10, "p1": "V2", "targetIdx": 0},
       "KillTargetE": {"breakVoidCtl": 0, "buffID": 2, "cd": 0, "targetIdx": 0},
       "skillMaxRateF": "return 5, 180 + 30 * level", "PExtEffectTime": 38, "LExtEffectTime": 34})"},
    {"43.2", R"({"CallerID": 1018, "CallerKeepTime": 50, "CallerMP": 1000, "MaxCallerNum": 1,
       "CallerAddAddOwnerHP": "return 150 + owner * level / 200 + owner * 0.3",
       "CallerAddOwnerPAttack": "return 50 + owner * level / 200 + owner * 0.15",
       "CallerAddOwnerPArmor": "return 30 + owner * level / 150 + owner * 0.5",
       "CallerAddOwnerMArmor": "return 20 + owner * level / 150 + owner * 0.5",
       "skillMaxRateF": "return 2, level * 100"})"},
    {"43.3", R"({"FlyType": 67, "FlySpeed": 1100, "customEffect": {"action": "drainEnergy", "amount": "V2"},
       "KillTargetE": {"breakVoidCtl": 0, "buffID": 3, "cd": 0, "targetIdx": 0},
       "skillMaxRateF": "return 5, 350 + 40 * level", "PExtEffectTime": 76, "LExtEffectTime": 30})"},
    {"43.4", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 116, "cd": 9999, "keepTime": 9999, "p1": "V", "p2": 68, "targetIdx": 0},
       "skillMaxRateF": "return 2, level * 100"})"},
    {"44.0", R"({"FlyType": 72, "FlyHurtType": 5, "FlyP1": 3,
       "AppearBuffParam": {"breakVoidCtl": 0, "buffID": 116, "cd": 9999, "keepTime": 9999, "p1": 15, "p2": 63, "targetIdx": 0}})"},
    {"44.1", R"({"FlyType": 73, "FlyHurtType": 4})"},
    {"44.2", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 74, "cd": 9999, "keepTime": 6, "p1": 99999, "p2": 66, "targetIdx": 0},
       "BuffParam2": {"breakVoidCtl": 0, "buffID": 29, "cd": 9999, "keepTime": 6, "p1": "V", "p2": 12, "targetIdx": 0},
       "skillMaxRateF": "return 2, level * 100"})"},
    {"44.3", R"({"FlyType": 74, "FlySpeed": 400,
       "BuffParam1": {"breakVoidCtl": 0, "buffID": 75, "cd": 9999, "keepTime": 2, "p1": 100, "targetIdx": 0},
       "skillMaxRateF": "return 2, level * 100"})"},
    {"44.4", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 116, "cd": 9999, "keepTime": 9999, "p1": "V", "p2": 51, "targetIdx": 0},
       "BuffParam2": {"breakVoidCtl": 0, "buffID": 116, "cd": 9999, "keepTime": 9999, "p1": "V2", "p2": 68, "targetIdx": 0},
       "skillMaxRateF": "return 2, level * 100"})"},
    {"45.0", R"({})"},
    {"45.1", R"({"FlyType": 70, "FlySpeed": 400, "FlyHurtType": 6,
       "BuffParam1": {"breakVoidCtl": 0, "buffID": 8, "cd": 1, "keepTime": 5, "p1": "ZDY", "targetIdx": 0, "p1p": "return 0.4 * V, 0.4"},
       "skillMaxRateF": "return 3, 300 + 30 * level", "ShakeTime": 0.1, "ShakeX": 25, "ShakeY": 1})"},
    {"45.2", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 57, "cd": 999, "keepTime": 10, "p1": "V", "p2": 12, "targetIdx": 0},
       "skillMaxRateF": "return 1, 110 + 8 * level", "LExtEffectTime": 36})"},
    {"45.3", R"({"FlyType": 71, "FlySpeed": 300, "FlyHurtType": 6, "midAttackEffectType": 2, "midECD": 1, "midENum": 3,
       "BuffParam1": {"breakVoidCtl": 0, "buffID": 1, "cd": 999, "keepTime": 1, "targetIdx": 0},
       "skillMaxRateF": "return 1, 200 + 30 * level", "ShakeTime": 0.1, "ShakeX": 30, "ShakeY": 1})"},
    {"45.4", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 116, "cd": 9999, "keepTime": 9999, "p1": "V", "p2": 55, "targetIdx": 0},
       "skillMaxRateF": "return 1, 200 + 8 * level"})"},
    {"47.0", R"({"AppearBuffParam": {"breakVoidCtl": 0, "buffID": 116, "cd": 9999, "keepTime": 9999, "p1": 40, "p2": 63, "targetIdx": 0}})"},
    {"47.1", R"({"midAttackEffectType": 2, "midECD": 0.3, "midENum": 20,
       "KillTargetE": {"breakVoidCtl": 0, "buffID": 2, "cd": 0, "targetIdx": 0},
       "skillMaxRateF": "return 2, level * 100", "HitEType": 10})"},
    {"47.2", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 76, "cd": 999, "keepTime": 3, "p1": 0, "p2": 0, "targetIdx": 0},
       "BuffParam2": {"breakVoidCtl": 0, "buffID": 11, "cd": 999, "keepTime": "S", "p1": 0, "p2": 25, "targetIdx": 0},
       "skillMaxRateF": "return 2, level * 100"})"},
    {"47.3", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 32, "cd": 999, "keepTime": 4, "p1": 150, "p2": 17, "targetIdx": 0},
       "BuffParam2": {"breakVoidCtl": 0, "buffID": 40, "cd": 999, "keepTime": 10, "p1": "V2", "targetIdx": 0},
       "BuffParam3": {"breakVoidCtl": 0, "buffID": 39, "cd": 999, "keepTime": 10, "p1": "V", "targetIdx": 0},
       "skillMaxRateF": "return 2, level * 100"})"},
    {"47.4", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 116, "cd": 999, "keepTime": 999, "p1": "V", "p2": 61, "targetIdx": 0},
       "skillMaxRateF": "return 2, level * 100"})"},
    {"1002.0", R"({"FlyType": 5, "FlySpeed": 800, "FlyPos": {"x": 30, "y": 10}, "HitEType": 12})"},
    {"1003.0", R"({"CallerKeepTime": 9,
       "OEParam1": {"breakVoidCtl": 0, "buffID": 2, "cd": 1, "p1": "ZDY", "targetIdx": 0, "p1p": "return V, 0.2"}})"},
    {"1003.1", R"({"OEParam1": {"breakVoidCtl": 0, "buffID": 2, "cd": 1, "p1": "ZDY", "targetIdx": 0, "p1p": "return V, 0.2"},
       "skillMaxRateF": "return level * 4"})"},
    {"1004.1", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 106, "cd": 999, "keepTime": 999, "p1": "R", "targetIdx": 0},
       "skillMaxRateF": "return level * 4", "getPreExtEPos": "return casterTargetX, casterTargetY",
       "getMidExtEPos": "return casterTargetX, casterTargetY",
       "getLastExtEPos": "return casterTargetX, casterTargetY"})"},
    {"1006.0", R"({"getPreExtEPos": "return casterTargetX, casterTargetY",
       "getMidExtEPos": "return casterTargetX, casterTargetY",
       "getLastExtEPos": "return casterTargetX, casterTargetY"})"},
    {"1006.1", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 2, "cd": 9999, "keepTime": 3, "targetIdx": 0},
       "MyBuffParam1": {"breakVoidCtl": 0, "buffID": 116, "cd": 999, "keepTime": 999, "p1": "V", "p2": 70, "targetIdx": 0},
       "skillMaxRateF": "return level * 4", "HitEType": 8,
       "getPreExtEPos": "return casterTargetX, casterTargetY",
       "getMidExtEPos": "return casterTargetX, casterTargetY",
       "getLastExtEPos": "return casterTargetX, casterTargetY"})"},
    {"1006.2", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 22, "cd": 1, "keepTime": 9999, "p1": 250, "p2": "ZDY", "targetIdx": 0, "p2p": "return V, 0.35"},
       "skillMaxRateF": "return 2, level * 100", "HitEType": 8})"},
    {"1007.0", R"({"FlyType": 13, "FlySpeed": 860, "FlyPos": {"x": 100, "y": 60}, "HitEType": 11})"},
    {"1007.2", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 19, "cd": 1, "keepTime": 3, "p1": "ZDY", "targetIdx": 0, "p1p": "return 0.15 * V, 0.15"},
       "KillTargetE": {"breakVoidCtl": 0, "buffID": 2, "cd": 0, "targetIdx": 0},
       "skillMaxRateF": "return 3, 540 + 80 * level", "HitEType": 8, "ShakeTime": 0.1, "ShakeX": 1,
       "ShakeY": 35})"},
    {"1007.3", R"({"FlySpeed": 850, "FlyPos": {"x": 80, "y": 20},
       "BuffParam1": {"breakVoidCtl": 0, "buffID": 1, "cd": 999, "keepTime": 4, "targetIdx": 0},
       "KillTargetE": {"breakVoidCtl": 0, "buffID": 3, "cd": 0, "targetIdx": 0},
       "skillMaxRateF": "return 3, 650 + 48 * level", "HitEType": 8, "ShakeTime": 0.1, "ShakeX": 60,
       "ShakeY": 10, "LExtEffectTime": 17})"},
    {"1010.0", R"({"ClrNormalACDFlag": 1, "FlyType": 50, "FlySpeed": 900, "FlyHurtType": 5, "FlyP1": 5,
       "KillTargetE": {"breakVoidCtl": 0, "buffID": 2, "cd": 0, "targetIdx": 0}, "HitEType": 18})"},
    {"1010.2", R"({"KillTargetE": {"breakVoidCtl": 0, "buffID": 2, "cd": 0, "targetIdx": 0},
       "customEffect": {"action": "drainEnergy", "amount": "V2"},
       "skillMaxRateF": "return 5, 100 + 30 * level", "ShakeTime": 0.1, "ShakeX": 5, "ShakeY": 60,
       "LExtEffectTime": 29})"},
    {"1010.3", R"({"FlySpeed": 800, "midAttackEffectType": 7, "endMidAttackType": 6,
       "BuffParam1": {"breakVoidCtl": 0, "buffID": 20, "cd": 999, "keepTime": 3, "p1": 200, "targetIdx": 0},
       "BuffParam2": {"breakVoidCtl": 0, "buffID": 1, "cd": 999, "keepTime": 3, "targetIdx": 0},
       "KillTargetE": {"breakVoidCtl": 0, "buffID": 3, "cd": 0, "targetIdx": 0},
       "skillMaxRateF": "return 10, 480 + 60 * level", "HitEType": 18, "ShakeX": 0, "ShakeY": 0})"},
    {"1013.0", R"({})"},
    {"1013.1", R"({"skillMaxRateF": "return 4, 150 + 15 * level", "HitEType": 8})"},
    {"1015.1", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 9, "cd": 999, "keepTime": 999, "p1": "R", "targetIdx": 0},
       "BuffParam2": {"breakVoidCtl": 0, "buffID": 27, "cd": 999, "keepTime": 999, "p1": "R", "targetIdx": 0},
       "skillMaxRateF": "return level * 4", "getPreExtEPos": "return casterTargetX, casterTargetY",
       "getMidExtEPos": "return casterTargetX, casterTargetY",
       "getLastExtEPos": "return casterTargetX, casterTargetY"})"},
};

// The value of every column a row does not name.
const char* const kShare2Baseline = R"({
  "ANum": 0, "ARang": 0, "ARangType": 1, "AttackHateValue": 0, "CD": 30, "CallerBirthPosType": 0, "CallerID": 0,
  "CallerKeepTime": 10, "CallerMP": 0, "CanUseAfterStartTime": 0, "Change2SkillTarget": 1, "ClrNormalACDFlag": 0,
  "Event": 0, "EventParam1": 0, "FlyHurtType": 0, "FlyP1": 0, "FlySpeed": 600, "FlyType": 0, "HitEType": 2,
  "HitGiddyTime": 0, "IntType": 1, "LExtEffectOrder": 0, "LExtEffectTime": 0, "LastTime": 24, "MDelayTime": 0,
  "MExtEffectOrder": 0, "MExtEffectTime": 0, "MKeepOnFlag": 0, "MaxCallerNum": 0, "MidTime": 0, "MustCritFlag": 0,
  "NoHurtFlag": 0, "NotBeIntFlag": 0, "PExtEffectOrder": 0, "PExtEffectTime": 0, "PMType": 1, "PreTime": 24,
  "Rate": 100, "ShakeTime": 0, "ShakeX": 10, "ShakeY": 10, "SplitCallFlag": 0, "UseAng": 0, "ckFirstTargetType": 1,
  "endMidAttackType": 1, "getSkillHurtValueType": 1, "midAttackEffectType": 1, "midECD": 2, "midEKeepTime": 0,
  "midENum": 0, "midEndHurt": 0, "FlyPos": {"x": 0, "y": 0},
  "CallerAddAddOwnerHP": "return 100 + level * owner / 100", "CallerAddOwnerPAttack": "return 100 + level * owner / 100",
  "CallerAddOwnerMAttack": "return 100 + level * owner / 100", "CallerAddOwnerPArmor": "return 100 + level * owner / 100",
  "CallerAddOwnerMArmor": "return 100 + level * owner / 100", "callerNumPerCall": "return 1",
  "customSkillHurtValue": "return A + V", "customEffect": {}, "midEndMyBuff": {},
  "getPreExtEPos": "return skillTargetX, skillTargetY", "getMidExtEPos": "return skillTargetX, skillTargetY",
  "getLastExtEPos": "return skillTargetX, skillTargetY", "BuffParam1": {}, "BuffParam2": {}, "BuffParam3": {},
  "MyBuffParam1": {}, "MyBuffParam2": {}, "AppearBuffParam": {},
  "KillTargetE": {"breakVoidCtl": 0, "buffID": 0, "cd": 0, "targetIdx": 0}, "skillMaxRateF": "return 4, level * 100",
  "OEParam1": {}, "OEParam2": {}, "OEParam3": {}, "MyOEParam": {}})";

// The shipped file's cells by key and column name.
struct ShippedCells {
  // Names in the file's order. Each row is an array parallel to this list, so the position of a
  // name here is also the position of its cell in a row.
  std::vector<std::string> columns;
  // Holds the rows of the whole file and not just this share. Were two rows to have the same key,
  // the later one would replace the earlier one here.
  std::map<std::string, Json> rows;  // key -> array of cells
};

// Gives the cells as they stand in the JSON text, beside the typed rows that skilldataprop() hands
// out. The raw form lets the column test compare script text and codes such as "V" or "ZDY"
// literally, before any conversion by the loader.
const ShippedCells& shippedCells() {
  // The lambda runs on the first call and its result is kept, so the file is read and parsed once
  // however many callers there are. The language makes this initialisation safe across threads,
  // and the returned reference stays valid while tests run.
  static const ShippedCells cells = [] {
    ShippedCells c;
    const std::optional<std::string> text = readTableFile("res/props/skilldataprop.json").text;
    // An unreadable file gives an empty result instead of a parse error. The column count asserted
    // at the start of the column test then finds 0 in place of 78 and stops that test.
    if (!text) return c;
    // Malformed text makes parse throw, which leaves the static uninitialised, so a later call
    // would try again. The document needs a "columns" list of objects with a "name" and a "rows"
    // list of arrays.
    const Json doc = Json::parse(*text);
    for (const Json& col : doc["columns"]) c.columns.push_back(col["name"].get<std::string>());
    // The two key columns are found by name, so they may stand anywhere in the column list. An
    // index whose name is not met stays at 0.
    std::size_t hero = 0, idx = 0;
    for (std::size_t i = 0; i < c.columns.size(); ++i) {
      if (c.columns[i] == "HeroID") hero = i;
      if (c.columns[i] == "SkillIdx") idx = i;
    }
    // Builds the key from the row's own two cells, so 30 and 1 file the row under "30.1", and then
    // copies the whole array, key cells included. This is why the column test has to step over
    // those two columns.
    for (const Json& row : doc["rows"]) c.rows[share2Key(row[hero].get<int>(), row[idx].get<int>())] = row;
    return c;
  }();
  return cells;
}

// Takes a key apart and asks the loaded table, so the tests can name rows by text. The result is
// null when the table has no such row. Several tests dereference it at once and so rely on their
// keys being in the table.
const SkillDataRow* share2Row(const std::string& key) {
  // For "1010.2" the dot is at 4, which leaves "1010" and "2". A dot is required: without one, the
  // position is npos, npos + 1 wraps to 0, and both numbers would come from the whole text.
  const auto dot = key.find('.');
  return skilldataprop().getProp(std::stoi(key.substr(0, dot)), std::stoi(key.substr(dot + 1)));
}

bool close2(std::optional<double> got, double want) { return got && std::abs(*got - want) < 1e-6; }

::testing::AssertionResult givesPair(const Pair2& got, double flat, double k) {
  // Both halves have to match; a hook that gives the right factor but no flat part still fails.
  if (close2(got.first, flat) && close2(got.second, k)) return ::testing::AssertionSuccess();
  // Spells out both pairs, because a plain boolean failure would not tell which half was off. A
  // hook that gave just one number reads as: gave (15.000000, none), expected (15, 0.15).
  return ::testing::AssertionFailure() << "gave (" << (got.first ? std::to_string(*got.first) : "none") << ", "
                                       << (got.second ? std::to_string(*got.second) : "none") << "), expected ("
                                       << flat << ", " << k << ")";
}

// Runs a row's damage hook with ten arguments in the hook's parameter order. The fourth is the
// target index and the fifth is V; the callers vary these two and the rest stay fixed. With V at
// 123 no other argument has the same value, so a hook that read its neighbour would give a
// different flat part.
Pair2 hurtAt(const SkillDataRow& r, double targetIdx, double V) {
  const FormulaResult f = r.customSkillHurtValue.run({500, 1, 1, targetIdx, V, 45, 6, 7, 8, 10});
  // Keeps both results as optionals, so a value the hook did not return reaches givesPair as
  // "none" and is reported there.
  return {f.number(0), f.number(1)};
}

// ---- keys ---------------------------------------------------------------------

TEST(SkillDataShare2, KeysAreTheShareExactlyEachBesideItsTextRow) {
  // One set for each source: the mechanics table, the text table and the lines in this file. Sets
  // drop repeats, so a key that occurs twice in one source is not visible in these comparisons.
  std::set<std::string> data, text, lines;
  for (const SkillDataRow& r : skilldataprop().rows())
    if (inShare2(r.HeroID, r.SkillIdx)) data.insert(share2Key(r.HeroID, r.SkillIdx));
  for (const SkillRow& r : skillprop().rows())
    if (inShare2(r.HeroID, r.SkillIdx)) text.insert(share2Key(r.HeroID, r.SkillIdx));
  for (const Share2Line& l : kShare2Lines) lines.insert(l.key);
  // The share adds up as 2 rows for hero 25, 20 heroes with 5 slots each, which makes 100, and 16
  // rows for the forms. The fixed number also keeps the comparisons below from passing on three
  // empty sets.
  EXPECT_EQ(data.size(), 118u);
  // Equality works in both directions: a mechanics row without a text row fails just as a text row
  // without mechanics does. These checks do not stop the test, so one run reports each of the
  // mismatches.
  EXPECT_EQ(data, text);
  // Ties the lines above to the shipped rows. Later tests walk the lines and not the table, so a
  // shipped row that had no line would otherwise pass through them unnoticed.
  EXPECT_EQ(data, lines);
  // Counts the whole table, rows outside this share included. Adding or removing a row anywhere in
  // it means changing this number too.
  EXPECT_EQ(skilldataprop().rows().size(), 341u);
  // No form has a row at slot 1 of the transformations or a normal attack of the totems.
  for (auto [unit, idx] : {std::pair{1007, 1}, {1007, 4}, {1010, 1}, {1010, 4}, {1004, 0}, {1015, 0}})
    EXPECT_EQ(skilldataprop().getProp(unit, idx), nullptr) << share2Key(unit, idx);
}

// ---- the lines, the named columns and the baseline ------------------------------

TEST(SkillDataShare2, EachRowHoldsItsLineItsNamedColumnsAndTheBaselineElsewhere) {
  const ShippedCells& shipped = shippedCells();
  // Stops the test at once, as an unread file would have no columns and each later check would
  // fail for the same reason. The 78 are the two key columns and the 76 that the baseline names; a
  // new column in the file needs a baseline value and a new count here.
  ASSERT_EQ(shipped.columns.size(), 78u);
  const Json baseline = Json::parse(kShare2Baseline);
  // Each named entry is parsed from its text and filed under its key, so the loop below can find
  // it beside the line of the same row.
  std::map<std::string, Json> named;
  for (const auto& [key, cells] : kShare2Named) named[key] = Json::parse(cells);
  // A key written twice in the named table would overwrite its first entry and leave fewer than
  // 118. Rows that name nothing still need their empty entry to reach the count.
  EXPECT_EQ(named.size(), 118u);
  for (const Share2Line& l : kShare2Lines) {
    // Adds the row's key to each failure reported inside this pass; without it the messages would
    // give a column name but no row.
    SCOPED_TRACE(l.key);
    auto row = shipped.rows.find(l.key);
    // Has to end the test here, because the iterator is dereferenced further down and the end
    // iterator must not be. A failure also means that the lines after this one are not checked in
    // that run.
    ASSERT_NE(row, shipped.rows.end());
    // The expected row is built in three layers on a fresh copy: baseline first, then the line,
    // then the named columns. A later layer replaces an earlier one, so changing their order would
    // change what is expected.
    Json want = baseline;
    // Overwrites sixteen columns of the copy, even where the line repeats the baseline. For 27.2
    // the baseline cooldown 30 becomes 35, the first use 0 becomes 7 and the damage flag 0 becomes
    // 1, while Rate is written as 100 again.
    want.update(Json{{"PreTime", l.pre}, {"MidTime", l.mid}, {"LastTime", l.last}, {"CD", l.cd},
                     {"CanUseAfterStartTime", l.after}, {"Rate", l.rate}, {"AttackHateValue", l.hate},
                     {"IntType", l.intType}, {"ckFirstTargetType", l.target}, {"ARangType", l.area.type},
                     {"ARang", l.area.reach}, {"ANum", l.area.count}, {"UseAng", l.area.use}, {"PMType", l.pm},
                     {"getSkillHurtValueType", l.hurt}, {"NoHurtFlag", l.none ? 1 : 0}});
    // The subscript below would insert a null for an absent key, and a null has no items to walk.
    // The row would then be held to its line and the baseline alone, as if it named nothing.
    ASSERT_TRUE(named.count(l.key));
    for (const auto& [column, cell] : named[l.key].items()) {
      // A misspelt column name would be put into the expected row and then not be read, since the
      // comparison below walks the shipped names. Checking it against the baseline reports the
      // spelling itself.
      EXPECT_TRUE(baseline.contains(column)) << column;
      // Named cells are laid over the line, so a repeated PreTime, Rate, IntType or PMType would
      // silently win over the line's value. These four have to stand in one place.
      EXPECT_FALSE(column == "PreTime" || column == "Rate" || column == "IntType" || column == "PMType")
          << column << " belongs to the line";
      // Replaces the whole cell and does not merge objects. A row that names KillTargetE therefore
      // has to write out all of its fields, the zeros included, and one that names FlyPos has to
      // give both x and y.
      want[column] = cell;
    }
    // Walks the shipped columns and not the expected ones, so each cell of the file gets looked
    // at. The index is needed because a row holds its cells by position.
    for (std::size_t c = 0; c < shipped.columns.size(); ++c) {
      const std::string& column = shipped.columns[c];
      // The two key columns are not in the baseline, and the lookup by key has already matched
      // them.
      if (column == "HeroID" || column == "SkillIdx") continue;
      // A pair is checked by what it gives (below); the plain rule keeps the baseline text.
      if (column == "customSkillHurtValue" && std::string(l.pair) != "") continue;
      // Numbers are equal by value and objects regardless of the order of their fields, while
      // script text has to match to the character. A column that neither the baseline nor the row
      // knows is created here as null, so it fails unless the shipped cell is null as well.
      EXPECT_EQ(row->second[c], want[column]) << column;
    }
    // From here on the loaded row is used instead of the raw cells, so the hook checks also cover
    // the step from script text to a formula that can be run.
    const SkillDataRow* r = share2Row(l.key);
    ASSERT_NE(r, nullptr);
    const std::string pair = l.pair;
    if (pair == "no result") {
      // Looks at the number of returned values and not at their size, so a hook that returned 0
      // and 0 would fail. Row 28.3 is the one that uses this form.
      EXPECT_EQ(r->customSkillHurtValue.run({500, 1, 1, 1, 123, 45, 6, 7, 8, 10}).count, 0);
    } else if (!pair.empty() && pair != "by hit") {
      // The search starts and ends at position 0, which makes it a test for a leading "V, ". Text
      // such as "0, 0.78" gives false, and the flat part is then expected to be 0.
      const bool flatIsV = pair.rfind("V, ", 0) == 0;
      // Skips the comma and the blank after it, so "V, 1.8" leaves "1.8". Pair text therefore has
      // to keep exactly one blank after the comma.
      const double k = std::stod(pair.substr(pair.find(", ") + 2));
      // Together with the next check this runs the hook at two inputs that differ in both the
      // target index and V. For "V, 1.8" the results must be (123, 1.8) and then (77, 1.8).
      EXPECT_TRUE(givesPair(hurtAt(*r, 1, 123), flatIsV ? 123 : 0, k));
      // A hook with a fixed flat part of 123 would pass the first run and fail here, as would one
      // whose factor fell with the target index. Hooks that do follow the index are marked "by
      // hit" and kept out of this branch.
      EXPECT_TRUE(givesPair(hurtAt(*r, 4, 77), flatIsV ? 77 : 0, k));
    }
  }
}

// ---- hooks --------------------------------------------------------------------

TEST(SkillDataShare2, HooksGiveTheirValuesAtThePlayedInputs) {
  // The bouncing shots fall with the hit index.
  const SkillDataRow& b44 = *share2Row("44.0");
  // The index starts at 1, and each further hit loses 0.08, a fifth of the first factor: 0.4,
  // 0.32, 0.24. The flat part stays at 0.
  EXPECT_TRUE(givesPair(hurtAt(b44, 1, 0), 0, 0.4));
  EXPECT_TRUE(givesPair(hurtAt(b44, 2, 0), 0, 0.32));
  EXPECT_TRUE(givesPair(hurtAt(b44, 3, 0), 0, 0.24));
  const SkillDataRow& b1010 = *share2Row("1010.0");
  // Falls by 0.12 for each hit, a tenth of the first factor, down to 0.72 at the fifth.
  const double k1010[] = {1.2, 1.08, 0.96, 0.84, 0.72};
  // Hits count from 1 and the array from 0, hence the shift by one. The hit number goes into the
  // message because five checks share this line.
  for (int i = 1; i <= 5; ++i) EXPECT_TRUE(givesPair(hurtAt(b1010, i, 0), 0, k1010[i - 1])) << "hit " << i;
  // The summons' strength at level 10 of an owner at 1000.
  struct Strength {
    const char* key;
    // The expected results of the five strength hooks, in the order in which the loop below runs
    // them.
    double hp, pAttack, mAttack, pArmor, mArmor;
  };
  // For 30.1 the health is 200 + 1000 * 10 / 120 + 1000 * 0.2 = 483.33 and the magic attack 30 +
  // 100 + 300 = 430; its physical attack hook returns a plain 0. Row 43.2 names no magic attack
  // hook, so its 200 comes from the baseline formula, 100 + 10 * 1000 / 100. Its physical armor is
  // 30 + 66.67 + 500 = 596.67.
  const Strength strengths[] = {{"30.1", 483.333333, 0, 430, 293.333333, 293.333333},
                                {"43.2", 500, 250, 200, 596.666667, 586.666667}};
  for (const Strength& s : strengths) {
    const SkillDataRow& r = *share2Row(s.key);
    // The hooks take the level first and the owner's value second. Swapped arguments would show,
    // because the two do not enter alike: the health of 30.1 would come to 285.33 instead of
    // 483.33.
    EXPECT_TRUE(close2(r.CallerAddAddOwnerHP.run({10, 1000}).number(), s.hp)) << s.key;
    EXPECT_TRUE(close2(r.CallerAddOwnerPAttack.run({10, 1000}).number(), s.pAttack)) << s.key;
    // Covers a row's own formula and the inherited one in the same loop: 30.1 names this hook,
    // 43.2 leaves it to the baseline.
    EXPECT_TRUE(close2(r.CallerAddOwnerMAttack.run({10, 1000}).number(), s.mAttack)) << s.key;
    EXPECT_TRUE(close2(r.CallerAddOwnerPArmor.run({10, 1000}).number(), s.pArmor)) << s.key;
    EXPECT_TRUE(close2(r.CallerAddOwnerMArmor.run({10, 1000}).number(), s.mArmor)) << s.key;
    // Takes the level alone. Neither row names this column, so both run the baseline hook, which
    // returns 1.
    EXPECT_TRUE(close2(r.callerNumPerCall.run({10}).number(), 1)) << s.key;
  }
  // Record hooks (A, V, V2, R, S, L, level): S comes before L.
  auto recordPair = [](const std::optional<ArgsFormula>& f, double V, double V2) -> Pair2 {
    // A record without the hook gives a pair with no values, so givesPair reports "none" for both
    // halves and the empty optional is not dereferenced.
    if (!f) return {};
    // The fixed arguments 900, 5, 6, 7 and 10 differ from each other and from the V and V2 passed
    // in below, so a hook bound to the wrong parameter returns a number that stands out.
    const FormulaResult r = f->run({900, V, V2, 5, 6, 7, 10});
    return {r.number(0), r.number(1)};
  };
  // The hook is "return 0.15 * V, 0.15", so V at 100 gives 15 as the flat part and 0.15 as the
  // factor.
  EXPECT_TRUE(givesPair(recordPair(share2Row("28.1")->BuffParam1.p1p, 100, 0), 15, 0.15));
  // V and V2 are set apart at 300 and 200 to tell the row's two event records from each other:
  // this one returns V with 3, the next one V2 with 4.
  EXPECT_TRUE(givesPair(recordPair(share2Row("42.3")->OEParam1.p2p, 300, 200), 300, 3));
  EXPECT_TRUE(givesPair(recordPair(share2Row("42.3")->OEParam2.p2p, 300, 200), 200, 4));
  // Here the flat part is 0 and V2 is the second value, the reverse of the usual place, so the
  // pair expected is (0, 200).
  EXPECT_TRUE(givesPair(recordPair(share2Row("32.3")->MyBuffParam1.p1p, 300, 200), 0, 200));
  // This hook hangs on p2 and not on p1, where the record holds the plain number 250. It covers
  // the second hook of a buff record, while 42.3 covers that of an event record.
  EXPECT_TRUE(givesPair(recordPair(share2Row("1006.2")->BuffParam1.p2p, 300, 200), 300, 0.35));
  // Every "ZDY" of the share has its hook and no hook stands without one.
  auto zdy = [](const std::optional<ParamValue>& v) {
    // A parameter may be absent, a number or a code, so the kind is tested before the value is
    // taken; std::get throws when the variant holds another alternative.
    return v && std::holds_alternative<ValueCode>(*v) && std::get<ValueCode>(*v) == ValueCode::Custom;
  };
  for (const Share2Line& l : kShare2Lines) {
    const SkillDataRow& r = *share2Row(l.key);
    // Gathers pointers to the ten records that are checked for hooks, so one loop body serves them
    // all. A new record column with such parameters has to be added to this list by hand.
    for (const BuffParamRecord* rec : {&r.BuffParam1, &r.BuffParam2, &r.BuffParam3, &r.MyBuffParam1, &r.MyBuffParam2,
                                       &r.AppearBuffParam, &r.OEParam1, &r.OEParam2, &r.OEParam3, &r.MyOEParam}) {
      // Comparing two booleans checks both directions in one step. In 28.1 the parameter is "ZDY"
      // and the hook is there; in 25.3 neither is; a code without a hook, or a hook beside a plain
      // number, fails.
      EXPECT_EQ(zdy(rec->p1), rec->p1p.has_value()) << l.key;
      // The second parameter has a hook of its own. In OEParam1 of 42.3 the first is the number
      // 280 without a hook, while the second is "ZDY" and has one.
      EXPECT_EQ(zdy(rec->p2), rec->p2p.has_value()) << l.key;
    }
  }
  // The drains take V2.
  for (const char* key : {"43.3", "1010.2"}) {
    // The column test has already matched the raw object; this checks that the loader turned its
    // action text into the matching kind.
    EXPECT_EQ(share2Row(key)->customEffect.kind, CustomEffectAction::Kind::DrainEnergy) << key;
    // The amount is given as the text "V2" and not as a number, and the loaded effect keeps that
    // as a flag.
    EXPECT_TRUE(share2Row(key)->customEffect.amountIsV2) << key;
  }
}

// ---- cross-table --------------------------------------------------------------

// A holy normal attack fits either attack kind of the hero table.
TEST(SkillDataShare2, NormalAttacksDealTheHeroTablesDamageTypeOrHoly) {
  // Counts the heroes that were really compared, so that the test cannot pass by finding no hero
  // rows at all.
  int heroes = 0;
  // Covers all heroes from 1 to 47, and so goes beyond this share on purpose: the rule holds for
  // the normal attack in slot 0 of each of them.
  for (int hero = 1; hero <= 47; ++hero) {
    const HeroRow* h = heroprop().getProp(hero);
    const SkillDataRow* r = skilldataprop().getProp(hero, 0);
    if (!h) {
      // A number without a hero row must have no normal attack either. The pass ends here, since
      // there is no damage type to compare with.
      EXPECT_EQ(r, nullptr) << hero;
      continue;
    }
    // Stops the test before the row is dereferenced; a hero without a normal attack has nothing to
    // compare.
    ASSERT_NE(r, nullptr) << hero;
    ++heroes;
    // PMType and MPType are compared as plain numbers, so the two tables have to share one
    // numbering. The value 3 is let through whatever the hero row says.
    if (r->PMType != 3) {
      EXPECT_EQ(r->PMType, h->MPType) << "hero " << hero;
    }
  }
  // Of the 47 numbers two have no hero row. This total has to change when a hero is added within
  // the range.
  EXPECT_EQ(heroes, 45);
  // Pins down that the exemption above has a real case: the line of 47.0 also gives damage type 3.
  EXPECT_EQ(skilldataprop().getProp(47, 0)->PMType, 3);
}

// Reads the passive kind of each row from the text table and holds it against a list written by
// hand. On the way it gathers the passives that pass their own rate and event conditions each
// time, and checks that records applied on appearing sit on active rows.
TEST(SkillDataShare2, TheKindsTheRowsAreWrittenForAreTheTextTables) {
  // Rate and event passives (1) and halos on the unit (2), its side (3) and the enemy side (4); every other row is active.
  const std::map<std::string, int> kinds = {
      {"25.4", 2},   {"26.2", 2},   {"26.4", 4},   {"27.2", 1},   {"27.4", 3},   {"28.2", 1},   {"28.4", 2},
      {"29.2", 1},   {"29.4", 2},   {"30.2", 1},   {"30.4", 2},   {"31.2", 1},   {"31.4", 1},   {"32.2", 1},
      {"32.4", 3},   {"33.2", 1},   {"33.4", 3},   {"34.2", 1},   {"34.4", 2},   {"35.2", 1},   {"35.4", 3},
      {"36.2", 4},   {"36.4", 1},   {"37.2", 1},   {"37.4", 2},   {"38.2", 1},   {"38.4", 3},   {"40.2", 2},
      {"40.4", 1},   {"41.2", 1},   {"41.4", 3},   {"42.2", 2},   {"42.4", 2},   {"43.2", 1},   {"43.4", 3},
      {"44.2", 1},   {"44.4", 2},   {"45.2", 1},   {"45.4", 3},   {"47.2", 1},   {"47.4", 3},   {"1003.0", 1},
      {"1003.1", 1}, {"1004.1", 3}, {"1006.2", 2}, {"1007.2", 1}, {"1010.2", 1}, {"1013.0", 1}, {"1013.1", 1},
      {"1015.1", 4}};
  // The rate passives that are always met log the mismatch line when built: those without an event at Rate 100.
  const std::set<std::string> mismatch = {"27.2", "28.2", "29.2", "30.2", "31.2", "32.2", "33.2", "37.2", "43.2",
                                          "44.2", "45.2", "47.2", "1003.1", "1007.2", "1010.2", "1013.1"};
  // Filled during the walk and compared once at the end, so a failure shows the whole set and not
  // one key at a time.
  std::set<std::string> found;
  for (const Share2Line& l : kShare2Lines) {
    const std::string key = l.key;
    // The ids come from the loaded mechanics row, which ties that row to the text row of the same
    // unit and slot.
    const SkillRow* text = skillprop().getProp(share2Row(key)->HeroID, share2Row(key)->SkillIdx);
    // The kind is read through this pointer on the next line, so a row without text has to end the
    // test here.
    ASSERT_NE(text, nullptr) << key;
    // A key that is not in the list is expected to be 0, an active skill. So 25.4 must be 2 and
    // 25.3, which is not listed, must be 0. A new passive fails until it is entered above.
    EXPECT_EQ(text->IsPassive, kinds.count(key) ? kinds.at(key) : 0) << key;
    const SkillDataRow& r = *share2Row(key);
    // All three conditions are needed. Row 27.2 meets them and is collected; 31.4 stays out
    // because of its event 5, 35.2 because of event 2 and rate 10, and 1003.0 because its rate is
    // 0.
    if (text->IsPassive == 1 && r.Event == 0 && r.Rate == 100) found.insert(key);
    // Appear records sit on active rows only.
    if (!r.AppearBuffParam.empty()) {
      // Row 31.0 is such a case: it has an AppearBuffParam and no entry among the kinds, so the
      // text table has to give 0 for it.
      EXPECT_EQ(text->IsPassive, 0) << key;
    }
  }
  // Fails in both directions, so a passive that starts to meet the conditions shows up here as
  // well as one that stops. Changing the rate or event of a passive row usually means changing the
  // set above.
  EXPECT_EQ(found, mismatch);
}

TEST(SkillDataShare2, TheSummonsTheseRowsRaiseHaveTheirRowsAndTheFormsAreTheirOwnModels) {
  // The ids are read from the loaded rows; the strength formulas of the same two rows are checked
  // in the hooks test.
  EXPECT_EQ(share2Row("30.1")->CallerID, 1013);
  EXPECT_EQ(share2Row("43.2")->CallerID, 1018);
  // Collects each row of the share with a caller id other than 0, the baseline value. The two
  // checks above would not notice a third summoning row; this set does.
  std::set<std::string> summoning;
  for (const Share2Line& l : kShare2Lines)
    if (share2Row(l.key)->CallerID != 0) summoning.insert(l.key);
  EXPECT_EQ(summoning, (std::set<std::string>{"30.1", "43.2"}));
  // The ids named by the rows have to exist in the caller table, which is loaded separately. The
  // next line reads through the row of 1018, so this has to hold for it.
  for (int id : {1013, 1018}) EXPECT_NE(callerprop().getProp(id), nullptr) << id;
  // Unlike the six forms below, 1018 does not have its own id as its model. It is also absent from
  // the set of forms at the end, as it has no rows of its own in the mechanics table.
  EXPECT_EQ(callerprop().getProp(1018)->ModelID, 10039);
  // The summoned forms fight with their own rows; the two transformations are no summons.
  for (int id : {1002, 1003, 1004, 1006, 1013, 1015}) {
    // Asserts and does not just expect, because the pointer is looked up again and dereferenced on
    // the next line.
    ASSERT_NE(callerprop().getProp(id), nullptr) << id;
    // For these six the caller id, the model id and the unit id of their mechanics rows are one
    // and the same number, so one number leads from the summon to its skills.
    EXPECT_EQ(callerprop().getProp(id)->ModelID, id);
  }
  // Gathers the unit ids from the whole mechanics table; a form with several rows, such as 1006
  // with three, enters once.
  std::set<int> forms;
  for (const SkillDataRow& r : skilldataprop().rows())
    if (r.HeroID > 1000 && r.HeroID < 10000) forms.insert(r.HeroID);
  // Six of these eight were checked as summons above; 1007 and 1010 are the two transformations
  // and are missing from that loop. A new form has to be added here, and to the loop as well if it
  // is summoned.
  EXPECT_EQ(forms, (std::set<int>{1002, 1003, 1004, 1006, 1007, 1010, 1013, 1015}));
}

}  // namespace
}  // namespace orv::app::props
