// What the shipped skill mechanics rows of the monster models 10001 to 10049
// and the boss 10500 must hold: their keys beside the text table's; each
// row's line (the columns every row gives) and every other column it names,
// every column it does not name at the common row; the hook shapes and
// record shapes of the 53 rows from 10023.2 on (their counts stand with the
// whole table's, in skilldata_counts_test.cpp); the kinds the rows are
// written for beside the text table's; the summons they raise and the
// summon models they are; the level values the rows are played at.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "AllocationCounter.h"
#include "app/props/callerprop.h"
#include "app/props/core/TableFile.h"
#include "app/props/skilldataprop.h"
#include "app/props/skillprop.h"
#include "support/LogCapture.h"

namespace orv::app::props {
namespace {

using Json = nlohmann::json;
using Pair3 = std::pair<std::optional<double>, std::optional<double>>;

// The key form shared by the tables, the cell map and the key sets below: unit 10023 with index 2
// gives "10023.2". The table entries spell their keys by hand in this form, so a change here must
// be made in them too.
std::string share3Key(int unit, int idx) { return std::to_string(unit) + "." + std::to_string(idx); }

// Only a lower bound: a row of a model above 10500 would count as part of this share as well, and
// the key test would then fail on the unexpected key instead of passing over it.
bool inShare3(int unit) { return unit >= 10000; }

// The rows from 10023.2 on share one common row with exact counts.
bool inCommonCount(const std::string& key) {
  // Takes the digits before the dot, so "10023.2" gives 10023. The skill index has to be weighed
  // apart from the unit, because model 10023 is split between the two groups.
  const int unit = std::stoi(key.substr(0, key.find('.')));
  // 10024.0 qualifies by its unit alone and 10023.2 by its full key; 10023.0 and 10023.1 meet
  // neither half and stay outside. The boss rows qualify by unit, 10500 being above 10023.
  return unit > 10023 || key == "10023.2";
}

// One line: damage type; frames of the three phases; cooldown and first use
// (s); rate; hate; interrupt kind; first target kind; area (kind, reach,
// count, cast distance); hit effect; projectile kind and speed; kill effect
// (-1 the empty record, else the kind of the otherwise zero record); hurt
// rule, no-damage flag and the hurt hook ("" the plain shape); skillMaxRateF.
struct Share3Line {
  // The entries are filled by position, so the order of the fields here is the order of the
  // numbers in the table. Moving a field without moving its numbers would still compile between
  // two ints and test the wrong column.
  const char* key;
  // These five go to PMType, PreTime, MidTime, LastTime and CD. They are whole numbers, so a row
  // that came to need a fraction in one of them would need the type changed first.
  int pm, pre, mid, last, cd;
  // A double, while the file may write the same cell as a whole number. That is harmless in the
  // comparison: the JSON library holds 0.0 and 0 equal across its number types.
  double after;
  int rate, hate, intType, target;
  struct {
    // Read in the order of ARangType, ARang, ANum and UseAng. The entry {1, 165, 0, 160} of
    // 10002.1 is kind 1, reach 165, count 0 and cast distance 160.
    int type, reach, count, use;
  } area;
  // The value of kill is turned into a whole record by the row test: -1 becomes {}, 0 the zero
  // record as it stands, and 2 the same record with buffID 2. The others are compared as plain
  // numbers.
  int hitE, fly, flySpeed, kill, hurt;
  // Compared as NoHurtFlag 1 or 0, since the shipped column is a number and a JSON true would not
  // equal 1.
  bool none;
  const char* pair;
  const char* maxRate;
};

// The columns that the line table has the say over. The row test refuses them in kShare3Named,
// because named cells are laid on last and would otherwise replace a line's value unseen. A column
// moved into the line has to be added here too.
const std::set<std::string> kLineColumns = {
    "PMType", "PreTime", "MidTime", "LastTime", "CD", "CanUseAfterStartTime", "Rate", "AttackHateValue",
    "IntType", "ckFirstTargetType", "ARangType", "ARang", "ANum", "UseAng", "HitEType", "FlyType", "FlySpeed",
    "KillTargetE", "getSkillHurtValueType", "NoHurtFlag", "skillMaxRateF", "customSkillHurtValue"};

// Read 10002.1 as an example: type 1, phases of 49, 0 and 33 frames, cooldown 30, first use 0,
// rate 100, hate 880, interrupt 2, target 2, the area, then hit effect 2, no projectile kind,
// speed 600, kill effect 2, hurt rule 5. Both hook strings are compared as exact text with the
// shipped cells, so even a change of spacing in a formula counts as a difference.
const Share3Line kShare3Lines[] = {
    {"10001.0", 1, 12, 0, 18, 30, 0, 100, 870, 2, 1, {1, 140, 0, 0}, 2, 0, 600, 0, 1, false, "", "return 4, level * 100"},
    {"10001.1", 2, 45, 12, 12, 30, 0, 100, 850, 1, 13, {10, 150, 0, 0}, 2, 0, 600, 0, 1, true, "", "return level * 4"},
    {"10002.0", 1, 20, 0, 21, 30, 0, 100, 880, 2, 1, {1, 155, 0, 0}, 2, 0, 600, 0, 1, false, "", "return 4, level * 100"},
    {"10002.1", 1, 49, 0, 33, 30, 0, 100, 880, 2, 2, {1, 165, 0, 160}, 2, 0, 600, 2, 5, false, "return V, 2.8", "return 3, 123 + 15 * level"},
    {"10003.0", 1, 13, 0, 21, 30, 0, 100, 380, 2, 1, {1, 165, 0, 0}, 2, 0, 600, 0, 1, false, "", "return 4, level * 100"},
    {"10003.1", 1, 46, 0, 20, 30, 0, 20, 380, 2, 1, {1, 165, 0, 160}, 9, 0, 600, 0, 5, false, "return 0, 2 + 0.02 * level", "return 3 + 0.01 * level"},
    {"10004.0", 1, 20, 0, 15, 30, 0, 100, 230, 1, 1, {1, 350, 0, 0}, 2, 14, 600, 0, 1, false, "", "return 4, level * 100"},
    {"10004.1", 1, 50, 0, 15, 30, 0, 100, 230, 1, 1, {15, 320, 0, 320}, 2, 14, 600, 0, 5, false, "return V, 1.2", "return 3, 170 + 20 * level"},
    {"10005.0", 2, 25, 0, 25, 30, 0, 100, 890, 2, 1, {1, 166, 0, 0}, 2, 0, 600, 0, 1, false, "", "return 4, level * 100"},
    {"10005.1", 2, 47, 0, 27, 10, 0, 100, 890, 2, 1, {14, 999, 0, 0}, 7, 0, 800, 0, 5, false, "return V, 1.7", "return 4, 183 + 10 * level"},
    {"10006.0", 1, 23, 0, 26, 30, 0, 100, 710, 2, 1, {1, 155, 0, 0}, 2, 0, 600, 0, 1, false, "", "return 4, level * 100"},
    {"10006.1", 1, 51, 0, 32, 30, 0, 100, 710, 2, 1, {1, 165, 0, 160}, 2, 0, 600, 2, 5, false, "return V, 3", "return 5, 100 + 15 * level"},
    {"10007.0", 2, 22, 0, 29, 30, 0, 100, 300, 1, 1, {1, 350, 0, 0}, 2, 16, 600, 0, 1, false, "", "return 4, level * 100"},
    {"10007.1", 2, 46, 0, 32, 30, 0, 100, 300, 2, 1, {15, 370, 0, 370}, 4, 0, 600, 0, 5, false, "return V, 2.5", "return 4, 150 + 25 * level"},
    {"10008.0", 1, 20, 0, 24, 30, 0, 100, 930, 2, 1, {1, 210, 0, 0}, 2, 0, 600, 0, 1, false, "", "return 4, level * 100"},
    {"10008.1", 1, 49, 0, 27, 30, 0, 100, 930, 2, 1, {15, 280, 0, 280}, 2, 0, 600, 3, 5, false, "return V, 3", "return 4, 100 + 23 * level"},
    {"10009.0", 1, 24, 0, 24, 30, 0, 0, 380, 1, 1, {5, 500, 0, 0}, 2, 0, 600, 0, 1, false, "", "return 4, level * 100"},
    {"10009.1", 2, 36, 0, 29, 8, 4, 100, 380, 2, 5, {5, 230, 0, 0}, 8, 17, 400, 0, 1, true, "", "return 4, 200 + 35 * level"},
    {"10010.0", 1, 17, 0, 22, 30, 0, 100, 890, 2, 1, {1, 180, 0, 0}, 2, 0, 600, 0, 1, false, "", "return 4, level * 100"},
    {"10010.1", 1, 52, 0, 27, 30, 0, 100, 890, 2, 2, {1, 200, 0, 200}, 9, 0, 600, 2, 5, false, "return V, 3", "return 4, 72 + 25 * level"},
    {"10011.0", 2, 19, 0, 33, 30, 0, 100, 420, 2, 1, {1, 220, 0, 0}, 13, 0, 600, 0, 1, false, "", "return 4, level * 100"},
    {"10011.1", 2, 40, 0, 39, 30, 0, 100, 420, 1, 8, {10, 250, 0, 0}, 4, 0, 600, 0, 1, true, "", "return 3, 172 + 25 * level"},
    {"10012.0", 1, 29, 0, 42, 30, 0, 0, 170, 1, 1, {1, 400, 0, 0}, 2, 23, 900, 0, 1, false, "", "return 4, level * 100"},
    {"10012.1", 1, 73, 0, 42, 4, 2, 100, 170, 3, 1, {18, 80, 0, 0}, 12, 23, 1400, 2, 5, false, "return V, 4", "return 5, 500 + 40 * level"},
    {"10013.0", 1, 19, 0, 23, 30, 0, 100, 600, 2, 1, {1, 160, 0, 0}, 2, 0, 600, 0, 1, false, "", "return 4, level * 100"},
    {"10013.1", 1, 64, 0, 70, 50, 0, 100, 600, 3, 6, {4, 200, 0, 0}, 8, 0, 600, 3, 5, false, "return V, 5", "return 5, 250 + 55 * level"},
    {"10014.0", 1, 13, 0, 21, 30, 0, 100, 333, 2, 1, {1, 175, 0, 0}, 2, 0, 600, 0, 1, false, "", "return 4, level * 100"},
    {"10014.1", 1, 6, 0, 30, 20, 0, 100, 0, 2, 6, {1, 185, 0, 0}, 2, 0, 600, 0, 1, true, "", "return 5, 200 + 25 * level"},
    {"10015.0", 1, 23, 0, 35, 30, 0, 100, 999, 2, 1, {1, 150, 0, 0}, 2, 0, 600, 0, 1, false, "", "return 4, level * 100"},
    {"10015.1", 1, 77, 0, 13, 30, 0, 100, 999, 1, 6, {1, 150, 0, 0}, 2, 0, 600, 0, 1, true, "", "return level * 4"},
    {"10016.0", 2, 24, 0, 35, 30, 0, 100, 255, 1, 1, {1, 550, 0, 0}, 12, 24, 800, 0, 1, false, "", "return 4, level * 100"},
    {"10016.1", 1, 20, 19, 40, 30, 0, 100, 255, 1, 11, {9, 999, 0, 0}, 2, 0, 600, 0, 1, true, "", "return level * 4"},
    {"10017.0", 2, 26, 0, 31, 30, 0, 100, 380, 2, 1, {1, 240, 0, 0}, 2, 0, 600, 0, 1, false, "", "return 4, level * 100"},
    {"10017.1", 2, 25, 20, 24, 30, 0, 100, 380, 2, 1, {17, 250, 0, 0}, 4, 0, 5500, 0, 5, false, "return V / 4, 0.25", "return 2, 200 + 32 * level"},
    {"10018.0", 1, 18, 0, 30, 30, 0, 100, 965, 2, 1, {1, 180, 0, 0}, 2, 0, 600, 0, 1, false, "", "return 4, level * 100"},
    {"10018.1", 1, 66, 12, 36, 30, 0, 100, 965, 2, 1, {14, 999, 0, 0}, 2, 0, 600, 2, 5, false, "return V, 3", "return 4, 200 + 25 * level"},
    {"10019.0", 1, 17, 0, 30, 30, 0, 100, 990, 2, 1, {1, 165, 0, 0}, 2, 0, 600, 0, 1, false, "", "return 4, level * 100"},
    {"10019.1", 1, 71, 0, 24, 10, 0, 20, 990, 3, 1, {1, 175, 0, 170}, 2, 0, 600, 2, 5, false, "return V, 3", "return 4, 100 + 13 * level"},
    {"10020.0", 2, 25, 0, 25, 30, 0, 100, 920, 2, 1, {1, 180, 0, 0}, 2, 0, 600, 0, 1, false, "", "return 4, level * 100"},
    {"10020.1", 2, 69, 0, 27, 30, 0, 100, 920, 2, 1, {14, 999, 0, 0}, 7, 7, 800, 0, 1, true, "", "return 3, 250 + 45 * level"},
    {"10021.0", 2, 28, 0, 27, 30, 0, 100, 233, 1, 1, {1, 490, 0, 0}, 7, 25, 600, 0, 1, false, "", "return 4, level * 100"},
    {"10021.1", 1, 32, 0, 37, 15, 5, 100, 999, 1, 1, {1, 0, 0, 0}, 2, 0, 600, 0, 1, true, "", "return level * 4"},
    {"10021.2", 1, 30, 0, 70, 30, 10, 100, 999, 1, 6, {10, 200, 0, 0}, 2, 0, 600, 0, 1, true, "", "return level * 4"},
    {"10022.0", 2, 22, 0, 21, 30, 0, 100, 255, 1, 1, {1, 375, 0, 0}, 12, 26, 700, 0, 1, false, "", "return 4, level * 100"},
    {"10022.1", 2, 70, 0, 35, 30, 0, 100, 255, 2, 1, {1, 375, 0, 0}, 2, 27, 700, 0, 5, false, "return V, 1.5", "return 3, 125 + 25 * level"},
    {"10023.0", 1, 77, 0, 73, 30, 0, 0, 280, 1, 1, {1, 1136, 0, 0}, 2, 0, 600, 0, 1, false, "", "return 4, level * 100"},
    {"10023.1", 2, 54, 0, 73, 0, 2, 100, 280, 2, 9, {1, 1136, 0, 0}, 12, 0, 600, 2, 5, false, "return V, 4.5", "return 5, 200 + 45 * level"},
    {"10023.2", 2, 54, 0, 73, 6, 0, 100, 280, 2, 9, {1, 1136, 0, 0}, 12, 0, 600, -1, 5, false, "return V, 4", "return 2, level * 100"},
    {"10024.0", 1, 24, 0, 44, 30, 0, 100, 960, 2, 1, {1, 200, 0, 0}, 2, 0, 600, 0, 1, false, "", "return 4, level * 100"},
    {"10024.1", 1, 33, 0, 47, 30, 0, 100, 960, 2, 6, {4, 220, 0, 220}, 2, 0, 600, 2, 5, false, "return V, 1.5", "return 4, 10 + 35 * level"},
    {"10025.0", 3, 33, 0, 52, 30, 0, 100, 999, 2, 1, {1, 220, 0, 0}, 2, 0, 600, 0, 1, false, "", "return 4, level * 100"},
    {"10025.1", 3, 67, 49, 28, 30, 0, 100, 999, 2, 6, {4, 250, 0, 0}, 6, 0, 600, 2, 5, false, "return V / 5, 0.2", "return 2, 250 + 50 * level"},
    {"10026.0", 1, 24, 0, 24, 30, 0, 0, 0, 1, 1, {1, 100, 0, 0}, 2, 0, 600, 0, 1, false, "", "return 4, level * 100"},
    {"10030.0", 1, 22, 0, 32, 30, 0, 100, 999, 1, 1, {1, 205, 0, 0}, 2, 0, 600, 0, 1, false, "", "return 4, level * 100"},
    {"10030.1", 1, 45, 0, 39, 30, 0, 100, 999, 1, 1, {1, 100, 0, 0}, 2, 0, 600, 0, 1, true, "", "return level * 4"},
    {"10031.0", 2, 24, 0, 30, 2, 0, 50, 999, 1, 1, {10, 205, 0, 0}, 2, 0, 600, 0, 1, false, "", "return 4, level * 100"},
    {"10031.1", 2, 42, 0, 39, 30, 0, 100, 999, 1, 1, {1, 100, 0, 0}, 2, 0, 600, 0, 1, true, "", "return level * 4"},
    {"10032.0", 1, 23, 0, 32, 30, 0, 100, 444, 1, 1, {1, 235, 0, 0}, 2, 0, 600, 0, 1, false, "", "return 4, level * 100"},
    {"10032.1", 1, 33, 0, 30, 30, 0, 100, 444, 2, 1, {17, 200, 0, 235}, 13, 58, 500, 0, 1, false, "return V, 1.5", "return 4, 140 + 25 * level"},
    {"10033.0", 1, 15, 0, 30, 30, 0, 100, 433, 1, 1, {1, 225, 0, 0}, 2, 0, 600, 0, 1, false, "", "return 4, level * 100"},
    {"10033.1", 1, 20, 20, 19, 30, 0, 100, 100, 2, 1, {14, 250, 0, 250}, 2, 0, 600, 2, 5, false, "return V / 4, 0.25", "return 4, 300 + 20 * level"},
    {"10034.0", 2, 19, 0, 30, 30, 0, 100, 244, 1, 1, {1, 480, 0, 0}, 2, 56, 700, 0, 1, false, "", "return 4, level * 100"},
    {"10034.1", 2, 29, 0, 33, 30, 0, 100, 244, 1, 8, {10, 999, 0, 0}, 2, 0, 600, 0, 1, true, "", "return 4, level * 100"},
    {"10035.0", 2, 21, 0, 33, 30, 0, 100, 998, 1, 1, {1, 185, 0, 0}, 8, 0, 600, 0, 1, false, "", "return 4, level * 100"},
    {"10035.1", 2, 0, 0, 0, 30, 1, 100, 0, 1, 1, {1, 100, 0, 0}, 2, 0, 600, 0, 1, true, "", "return 4, 100 + 10 * level"},
    {"10036.0", 2, 23, 0, 36, 30, 0, 100, 255, 1, 1, {1, 550, 0, 0}, 8, 57, 700, 0, 1, false, "", "return 4, level * 100"},
    {"10036.1", 2, 28, 0, 38, 30, 0, 100, 333, 2, 1, {1, 999, 0, 0}, 8, 18, 800, 2, 1, false, "", "return 4, 240 + 25 * level"},
    {"10037.0", 1, 17, 0, 23, 30, 0, 100, 1000, 1, 1, {1, 145, 0, 0}, 2, 0, 600, 0, 1, false, "", "return 4, level * 100"},
    {"10037.1", 1, 27, 0, 32, 30, 0, 80, 999, 2, 2, {1, 250, 0, 250}, 2, 0, 600, 0, 1, false, "", "return 4, level * 100"},
    {"10038.0", 1, 21, 0, 39, 30, 0, 100, 666, 1, 1, {1, 211, 0, 0}, 2, 0, 600, 0, 1, false, "", "return 4, level * 100"},
    {"10038.1", 1, 40, 0, 52, 30, 0, 100, 666, 1, 1, {4, 230, 0, 0}, 2, 0, 600, 0, 1, false, "", "return 4, 125 + 30 * level"},
    {"10039.0", 1, 20, 0, 31, 30, 0, 100, 444, 1, 1, {1, 225, 0, 0}, 2, 0, 600, 0, 1, false, "", "return 4, level * 100"},
    {"10039.1", 1, 20, 10, 34, 30, 0, 100, 444, 2, 1, {1, 100, 0, 1136}, 2, 0, 600, 2, 1, false, "", "return 4, 200 + 30 * level"},
    {"10040.0", 2, 19, 0, 33, 30, 0, 100, 333, 1, 1, {1, 200, 0, 0}, 2, 0, 600, 0, 1, false, "", "return 4, level * 100"},
    {"10040.1", 2, 36, 0, 23, 30, 0, 100, 333, 2, 1, {1, 999, 0, 0}, 12, 59, 800, 0, 1, false, "", "return 4, 200 + 20 * level"},
    {"10041.0", 2, 24, 0, 22, 30, 0, 100, 888, 1, 1, {1, 180, 0, 0}, 2, 0, 600, 0, 1, false, "", "return 4, level * 100"},
    {"10041.1", 2, 40, 0, 24, 0, 0, 30, 888, 2, 1, {4, 200, 0, 180}, 6, 0, 600, 2, 1, false, "", "return 4, 20 + 35 * level"},
    {"10042.0", 2, 23, 0, 22, 30, 0, 100, 666, 1, 1, {1, 700, 0, 0}, 7, 66, 600, -1, 1, false, "", "return 4, level * 100"},
    {"10042.1", 1, 31, 0, 30, 30, 0, 100, 233, 1, 11, {9, 100, 0, 0}, 2, 0, 600, -1, 1, true, "", "return 2, level * 100"},
    {"10042.2", 2, 24, 0, 24, 30, 0, 100, 0, 1, 12, {2, 0, 0, 0}, 2, 0, 600, -1, 1, true, "", "return 2, level * 100"},
    {"10043.0", 1, 23, 0, 26, 30, 0, 100, 888, 1, 1, {1, 180, 0, 0}, 2, 0, 600, -1, 1, false, "", "return 4, level * 100"},
    {"10043.1", 1, 34, 0, 29, 30, 0, 100, 888, 1, 6, {1, 100, 0, 0}, 2, 0, 600, -1, 1, true, "", "return 2, level * 100"},
    {"10044.0", 2, 21, 0, 39, 30, 0, 100, 333, 1, 1, {1, 350, 0, 0}, 2, 16, 800, -1, 1, false, "", "return 4, level * 100"},
    {"10044.1", 2, 40, 0, 52, 30, 0, 100, 333, 1, 11, {9, 1136, 0, 0}, 2, 0, 600, -1, 1, true, "", "return 2, level * 100"},
    {"10044.2", 2, 35, 0, 27, 30, 1, 100, 333, 1, 1, {1, 100, 0, 0}, 2, 0, 600, -1, 1, true, "", "return 2, level * 100"},
    {"10045.0", 1, 22, 0, 28, 30, 0, 100, 100, 1, 1, {1, 500, 0, 0}, 2, 29, 800, -1, 1, false, "", "return 4, level * 100"},
    {"10045.1", 1, 34, 23, 32, 30, 0, 100, 100, 2, 1, {1, 1136, 0, 600}, 12, 31, 900, 2, 1, false, "", "return 5, 240 + 30 * level"},
    {"10046.0", 2, 19, 0, 24, 30, 0, 100, 998, 1, 1, {1, 185, 0, 0}, 3, 0, 600, -1, 1, false, "", "return 4, level * 100"},
    {"10046.1", 2, 24, 0, 24, 30, 1, 100, 0, 1, 1, {1, 100, 0, 0}, 2, 0, 600, -1, 1, true, "", "return 2, level * 100"},
    {"10047.0", 2, 22, 0, 21, 30, 0, 100, 233, 1, 1, {1, 550, 0, 0}, 3, 2, 800, -1, 1, false, "", "return 4, level * 100"},
    {"10047.1", 2, 24, 0, 24, 30, 0, 100, 222, 2, 1, {1, 999, 0, 0}, 3, 3, 800, 2, 1, false, "", "return 2, level * 100"},
    {"10048.0", 1, 21, 0, 29, 30, 0, 100, 0, 1, 1, {1, 176, 0, 0}, 2, 0, 600, -1, 1, false, "", "return 4, level * 100"},
    {"10048.1", 1, 36, 19, 14, 30, 0, 0, 0, 1, 1, {1, 100, 0, 0}, 2, 0, 600, -1, 1, true, "", "return 2, level * 100"},
    {"10049.0", 1, 19, 0, 30, 30, 0, 100, 333, 1, 1, {1, 190, 0, 0}, 2, 0, 600, -1, 1, false, "", "return 4, level * 100"},
    {"10049.1", 1, 36, 0, 30, 30, 0, 100, 0, 1, 1, {1, 200, 0, 200}, 13, 0, 600, 2, 1, false, "", "return 2, level * 100"},
    {"10500.0", 1, 47, 0, 56, 30, 0, 100, 999, 2, 1, {1, 300, 0, 0}, 2, 0, 600, 3, 1, false, "", "return 4, level * 100"},
    {"10500.1", 1, 65, 0, 53, 30, 0, 100, 999, 2, 6, {4, 400, 0, 0}, 2, 0, 600, 3, 1, false, "", "return 4, 220 + 12 * level"},
    {"10500.2", 1, 62, 0, 56, 18, 18, 100, 999, 2, 1, {24, 130, 3, 0}, 2, 0, 600, -1, 1, true, "", "return 4, 80 + 8 * level"},
    {"10500.3", 1, 28, 0, 47, 15, 3, 10, 999, 2, 2, {1, 350, 0, 350}, 8, 0, 600, -1, 1, false, "", "return 5, 80 + 8 * level"},
    {"10500.4", 1, 62, 0, 67, 30, 15, 100, 999, 1, 6, {23, 100, 2, 0}, 2, 0, 600, -1, 1, true, "", "return 2, level * 100"},
};

// The columns each row names beyond its line, as the rows give them (but the
// effect points of models 10001 to 10010, which follow their model).
const std::pair<const char*, const char*> kShare3Named[] = {
    {"10001.0", "{}"},
    {"10001.1", R"({"midAttackEffectType": 3, "endMidAttackType": 2, "midEKeepTime": 6,
       "BuffParam1": {"breakVoidCtl": 0, "buffID": 18, "cd": 0.5, "keepTime": 5, "p1": "ZDY", "p1p": "return V / 10, 0.1", "targetIdx": 0}})"},
    {"10002.0", "{}"},
    {"10002.1", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 1, "cd": 999, "keepTime": 2, "targetIdx": 0},
       "ShakeTime": 0.1, "ShakeX": 35, "ShakeY": 1})"},
    {"10003.0", "{}"},
    {"10003.1", "{}"},
    {"10004.0", R"({"FlyPos": {"x": 40, "y": -10}})"},
    {"10004.1", R"({"FlyPos": {"x": 20, "y": -10}})"},
    {"10005.0", "{}"},
    {"10005.1", R"({"FlyHurtType": 4, "customEffect": {"action": "drainEnergy", "amount": 1000}})"},
    {"10006.0", "{}"},
    {"10006.1", "{}"},
    {"10007.0", R"({"FlyPos": {"x": 20, "y": -10}})"},
    {"10007.1", "{}"},
    {"10008.0", "{}"},
    {"10008.1", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 20, "cd": 999, "keepTime": 2, "targetIdx": 0},
       "ShakeTime": 0.1, "ShakeX": 35, "ShakeY": 1})"},
    {"10009.0", "{}"},
    {"10009.1", R"({"FlyHurtType": 2,
       "BuffParam1": {"breakVoidCtl": 0, "buffID": 50, "cd": 0.5, "keepTime": 4, "p1": "ZDY", "p1p": "return 0.5 * V, 0.5", "p2": 230, "p3": 0.8, "targetIdx": 0}})"},
    {"10010.0", "{}"},
    {"10010.1", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 1, "cd": 999, "keepTime": 4, "targetIdx": 0},
       "ShakeTime": 0.1, "ShakeX": 1, "ShakeY": 30})"},
    {"10011.0", "{}"},
    {"10011.1", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 10, "cd": 2, "keepTime": 8, "p1": 250, "p2": "ZDY", "p2p": "return V / 4, 0.5", "targetIdx": 0}})"},
    {"10012.0", "{}"},
    {"10012.1", R"({"PExtEffectTime": 73, "PExtEffectOrder": 999})"},
    {"10013.0", "{}"},
    {"10013.1", R"({"Event": 3, "EventParam1": 75, "NotBeIntFlag": 1, "MDelayTime": 10, "midAttackEffectType": 6,
       "midEKeepTime": 2, "endMidAttackType": 2, "midEndHurt": 1,
       "MyBuffParam1": {"breakVoidCtl": 0, "buffID": 35, "cd": 999, "keepTime": 0.1, "p1": "A+V", "p2": 200, "targetIdx": 0},
       "ShakeTime": 0.1, "ShakeX": 1, "ShakeY": 50, "PExtEffectTime": 64})"},
    {"10014.0", "{}"},
    {"10014.1", R"({"midAttackEffectType": 6, "endMidAttackType": 5,
       "MyBuffParam1": {"breakVoidCtl": 0, "buffID": 36, "cd": 999, "keepTime": 999, "p1": "A+V", "p2": 75, "targetIdx": 0}})"},
    {"10015.0", "{}"},
    {"10015.1", R"({"MyBuffParam1": {"breakVoidCtl": 0, "buffID": 18, "cd": 999, "keepTime": 1, "p1": "ZDY", "p1p": "return V, 1.4", "targetIdx": 0}})"},
    {"10016.0", "{}"},
    {"10016.1", R"({"midAttackEffectType": 3, "endMidAttackType": 2, "midEKeepTime": 10, "midENum": 3,
       "BuffParam1": {"breakVoidCtl": 0, "buffID": 41, "cd": 666, "keepTime": 10, "p1": "V", "p2": "A+V", "targetIdx": 0}})"},
    {"10017.0", "{}"},
    {"10017.1", R"({"midAttackEffectType": 2, "midENum": 5, "midECD": 1.25, "MExtEffectTime": 10, "MKeepOnFlag": 1})"},
    {"10018.0", "{}"},
    {"10018.1", R"({"midAttackEffectType": 7, "endMidAttackType": 6,
       "BuffParam1": {"breakVoidCtl": 0, "buffID": 1, "cd": 999, "keepTime": 2, "targetIdx": 0},
       "ShakeTime": 1, "ShakeX": 1, "ShakeY": 50})"},
    {"10019.0", "{}"},
    {"10019.1", R"({"Event": 2,
       "MyBuffParam1": {"breakVoidCtl": 0, "buffID": 111, "cd": 999, "keepTime": 999, "targetIdx": 0}})"},
    {"10020.0", "{}"},
    {"10020.1", R"({"FlyHurtType": 4,
       "BuffParam1": {"breakVoidCtl": 0, "buffID": 14, "cd": 0.3, "keepTime": 2.1, "p1": "ZDY", "p1p": "return V / 9, 0.5555555555555556", "targetIdx": 0}})"},
    {"10021.0", R"({"FlyPos": {"x": 60, "y": -40}})"},
    {"10021.1", R"({"CallerID": 1008, "CallerKeepTime": 40, "CallerMP": 900, "MaxCallerNum": 9, "LExtEffectOrder": 999,
       "CallerAddAddOwnerHP": "return 150 + owner * level / 150 + level * 0.3",
       "CallerAddOwnerPAttack": "return 5",
       "CallerAddOwnerMAttack": "return 40 + owner * level / 150 + level * 0.5",
       "CallerAddOwnerPArmor": "return 40 + owner * level / 150 + level * 0.3",
       "CallerAddOwnerMArmor": "return 30 + owner * level / 150 + level * 0.2",
       "callerNumPerCall": "return 3"})"},
    {"10021.2", "{}"},
    {"10022.0", R"({"FlyPos": {"x": 10, "y": -5}})"},
    {"10022.1", R"({"FlyPos": {"x": 10, "y": -5}, "NotBeIntFlag": 2,
       "BuffParam1": {"breakVoidCtl": 0, "buffID": 3, "cd": 999, "keepTime": 4, "targetIdx": 0}})"},
    {"10023.0", "{}"},
    {"10023.1", R"({"NotBeIntFlag": 2,
       "BuffParam1": {"breakVoidCtl": 0, "buffID": 1, "cd": 999, "keepTime": 1.5, "targetIdx": 0},
       "MyBuffParam1": {"breakVoidCtl": 0, "buffID": 116, "cd": 999, "keepTime": 5, "p1": 9999, "p2": 66, "targetIdx": 0},
       "PExtEffectTime": 54, "LExtEffectTime": 22, "LExtEffectOrder": 999})"},
    {"10023.2", R"({"NotBeIntFlag": 2, "PExtEffectTime": 54, "LExtEffectOrder": 999, "LExtEffectTime": 22,
       "BuffParam1": {"breakVoidCtl": 0, "buffID": 1, "cd": 999, "keepTime": 0.2, "targetIdx": 0}})"},
    {"10024.0", "{}"},
    {"10024.1", R"({"NotBeIntFlag": 1, "ShakeTime": 0.5, "ShakeX": 60, "ShakeY": 1,
       "BuffParam1": {"breakVoidCtl": 0, "buffID": 20, "cd": 99, "keepTime": 3, "targetIdx": 0},
       "MyBuffParam1": {"breakVoidCtl": 0, "buffID": 37, "cd": 999, "keepTime": 10, "p1": "V2", "p2": 50, "targetIdx": 0}})"},
    {"10025.0", "{}"},
    {"10025.1", R"({"midAttackEffectType": 2, "midENum": 5})"},
    {"10026.0", "{}"},
    {"10030.0", "{}"},
    {"10030.1", R"({"MyBuffParam1": {"breakVoidCtl": 0, "buffID": 46, "cd": 999, "keepTime": "S", "targetIdx": 0}})"},
    {"10031.0", "{}"},
    {"10031.1", R"({"MyBuffParam1": {"breakVoidCtl": 0, "buffID": 47, "cd": 999, "keepTime": "S", "p1": "A+V", "targetIdx": 0}})"},
    {"10032.0", "{}"},
    {"10032.1", R"({"FlyHurtType": 5})"},
    {"10033.0", "{}"},
    {"10033.1", R"({"midAttackEffectType": 2, "midECD": 0.3, "midENum": 15})"},
    {"10034.0", "{}"},
    {"10034.1", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 67, "cd": 999, "keepTime": 5, "p1": "R", "targetIdx": 0}})"},
    {"10035.0", "{}"},
    {"10035.1", R"({"CallerID": 1019, "MaxCallerNum": 2, "CallerKeepTime": 255, "CallerMP": 800, "SplitCallFlag": 1,
       "Event": 4, "callerNumPerCall": "return 2",
       "CallerAddAddOwnerHP": "return 100 + owner * level / 200 + 0.2 * owner",
       "CallerAddOwnerPAttack": "return 0",
       "CallerAddOwnerMAttack": "return 100 + owner * level / 200 + 0.8 * owner",
       "CallerAddOwnerPArmor": "return 50 + owner * level / 200 + 0.3 * owner",
       "CallerAddOwnerMArmor": "return 80 + owner * level / 200 + 0.3 * owner"})"},
    {"10036.0", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 19, "cd": 1, "keepTime": 2, "p1": "ZDY", "p1p": "return 0, 0.3", "targetIdx": 0},
       "AppearBuffParam": {"breakVoidCtl": 0, "buffID": 116, "cd": 9999, "keepTime": 9999, "p1": 40, "p2": 63, "targetIdx": 0}})"},
    {"10036.1", R"({"NotBeIntFlag": 2,
       "BuffParam1": {"breakVoidCtl": 0, "buffID": 1, "cd": 1, "keepTime": 1, "targetIdx": 0}})"},
    {"10037.0", "{}"},
    {"10037.1", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 2, "cd": 0, "keepTime": 3, "targetIdx": 0}})"},
    {"10038.0", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 8, "cd": 1, "keepTime": 2, "p1": "ZDY", "p1p": "return 0, 0.25", "targetIdx": 0}})"},
    {"10038.1", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 57, "cd": 999, "keepTime": 4, "p1": "V2", "targetIdx": 0}})"},
    {"10039.0", "{}"},
    {"10039.1", R"({"midAttackEffectType": 5, "endMidAttackType": 5, "midEndHurt": 1,
       "BuffParam1": {"breakVoidCtl": 0, "buffID": 8, "cd": 0.5, "keepTime": 3, "p1": "ZDY", "p1p": "return V / 2, 0.5", "targetIdx": 0}})"},
    {"10040.0", "{}"},
    {"10040.1", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 16, "cd": 999, "keepTime": 4, "p1": "V", "p2": "V2", "targetIdx": 0}})"},
    {"10041.0", "{}"},
    {"10041.1", R"({"NotBeIntFlag": 1,
       "BuffParam1": {"breakVoidCtl": 0, "buffID": 20, "cd": 888, "keepTime": 2, "targetIdx": 0}})"},
    {"10042.0", "{}"},
    {"10042.1", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 41, "cd": 999, "keepTime": 8, "p1": "V", "targetIdx": 0},
       "BuffParam2": {"breakVoidCtl": 0, "buffID": 5, "cd": 999, "keepTime": 8, "p1": "V2", "targetIdx": 0},
       "BuffParam3": {"breakVoidCtl": 0, "buffID": 28, "cd": 999, "keepTime": 8, "p1": "V2", "targetIdx": 0}})"},
    {"10042.2", R"({"BuffParam2": {"breakVoidCtl": 0, "buffID": 117, "cd": 9999, "keepTime": 9999, "p1": "V2", "p2": 14, "targetIdx": 0},
       "BuffParam3": {"breakVoidCtl": 0, "buffID": 117, "cd": 9999, "keepTime": 9999, "p1": "V2", "p2": 15, "targetIdx": 0}})"},
    {"10043.0", "{}"},
    {"10043.1", R"({"MyBuffParam1": {"breakVoidCtl": 0, "buffID": 65, "cd": 999, "keepTime": 10, "p1": "V", "p2": "V2", "targetIdx": 0}})"},
    {"10044.0", "{}"},
    {"10044.1", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 32, "cd": 999, "keepTime": "S", "p1": 80, "targetIdx": 0}})"},
    {"10044.2", R"({"CallerID": 1015, "CallerKeepTime": 8, "MaxCallerNum": 1})"},
    {"10045.0", "{}"},
    {"10045.1", R"({"midAttackEffectType": 2, "midECD": 0.25, "midENum": 12})"},
    {"10046.0", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 11, "cd": 999, "keepTime": 3, "p1": 65, "p2": 50, "targetIdx": 0}})"},
    {"10046.1", R"({"Event": 4, "CallerID": 1017, "CallerKeepTime": 255, "CallerMP": 800, "MaxCallerNum": 2,
       "SplitCallFlag": 1, "callerNumPerCall": "return 2",
       "CallerAddOwnerMAttack": "return 100 + owner * level / 200 + 0.8 * owner"})"},
    {"10047.0", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 11, "cd": 999, "keepTime": 3, "p1": 40, "p2": 20, "targetIdx": 0},
       "AppearBuffParam": {"breakVoidCtl": 0, "buffID": 116, "cd": 9999, "keepTime": 9999, "p1": 40, "p2": 63, "targetIdx": 0}})"},
    {"10047.1", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 12, "cd": 999, "keepTime": 3, "targetIdx": 0}})"},
    {"10048.0", "{}"},
    {"10048.1", R"({"midAttackEffectType": 2, "midECD": 1, "midENum": 5})"},
    {"10049.0", "{}"},
    {"10049.1", R"({"BuffParam1": {"breakVoidCtl": 0, "buffID": 20, "cd": 999, "keepTime": 1, "targetIdx": 0}})"},
    {"10500.0", R"({"ShakeTime": 0.1, "ShakeX": 1, "ShakeY": 25,
       "AppearBuffParam": {"breakVoidCtl": 0, "buffID": 119, "cd": 9999, "keepTime": 9999, "targetIdx": 0}})"},
    {"10500.1", R"({"LExtEffectOrder": -1, "LExtEffectTime": 56, "ShakeTime": 0.5, "ShakeX": 1, "ShakeY": 95,
       "BuffParam1": {"breakVoidCtl": 0, "buffID": 1, "cd": 999, "keepTime": 4, "targetIdx": 0},
       "MyBuffParam1": {"breakVoidCtl": 0, "buffID": 116, "cd": 9999, "keepTime": 9999, "p1": "V2", "p2": 12, "targetIdx": 0},
       "MyBuffParam2": {"breakVoidCtl": 0, "buffID": 57, "cd": 9999, "keepTime": 10, "p1": "R", "targetIdx": 0}})"},
    {"10500.2", R"({"ShakeTime": 0.4, "ShakeX": 1, "ShakeY": 80,
       "BuffParam1": {"breakVoidCtl": 0, "buffID": 68, "cd": 0.5, "keepTime": 5, "p1": "ZDY", "p1p": "return V, 0.75", "p2": 130, "targetIdx": 0},
       "MyBuffParam1": {"breakVoidCtl": 0, "buffID": 116, "cd": 9999, "keepTime": 9999, "p1": "V2", "p2": 12, "targetIdx": 0}})"},
    {"10500.3", R"({"Event": 2, "ShakeTime": 0.1, "ShakeX": 50, "ShakeY": 1,
       "BuffParam1": {"breakVoidCtl": 0, "buffID": 20, "cd": 9999, "keepTime": 6, "p1": 500, "targetIdx": 0},
       "MyBuffParam1": {"breakVoidCtl": 0, "buffID": 116, "cd": 9999, "keepTime": 9999, "p1": "V2", "p2": 12, "targetIdx": 0}})"},
    {"10500.4", R"({"CallerID": 1016, "callerNumPerCall": "return 3", "MaxCallerNum": 8, "CallerKeepTime": 50,
       "CallerMP": 500, "CallerBirthPosType": 4, "CallerAddAddOwnerHP": "return 3000 + 150 * level",
       "CallerAddOwnerPAttack": "return 100",
       "CallerAddOwnerMAttack": "return 100 + owner * level / 300 + 0.5 * owner",
       "CallerAddOwnerPArmor": "return 300 + owner * level / 300",
       "CallerAddOwnerMArmor": "return 200 + owner * level / 300", "ShakeTime": 0.1, "ShakeX": 1,
       "ShakeY": 50,
       "BuffParam1": {"breakVoidCtl": 0, "buffID": 63, "cd": 1, "keepTime": 5, "p1": "ZDY", "p1p": "return 0, 0.5", "targetIdx": 0},
       "MyBuffParam1": {"breakVoidCtl": 0, "buffID": 116, "cd": 9999, "keepTime": 9999, "p1": "V2", "p2": 12, "targetIdx": 0}})"},
};

// The common row: the value of every column a row does not name.
const char* const kShare3Common = R"({
  "ANum": 0, "ARang": 0, "ARangType": 1, "AttackHateValue": 0, "CD": 30, "CallerBirthPosType": 0, "CallerID": 0,
  "CallerKeepTime": 10, "CallerMP": 0, "CanUseAfterStartTime": 0, "Change2SkillTarget": 1, "ClrNormalACDFlag": 0,
  "Event": 0, "EventParam1": 0, "FlyHurtType": 0, "FlyP1": 0, "FlySpeed": 600, "FlyType": 0, "HitEType": 2,
  "HitGiddyTime": 0, "IntType": 2, "LExtEffectOrder": 0, "LExtEffectTime": 0, "LastTime": 24, "MDelayTime": 0,
  "MExtEffectOrder": 0, "MExtEffectTime": 0, "MKeepOnFlag": 0, "MaxCallerNum": 0, "MidTime": 0, "MustCritFlag": 0,
  "NoHurtFlag": 0, "NotBeIntFlag": 0, "PExtEffectOrder": 0, "PExtEffectTime": 0, "PMType": 1, "PreTime": 24,
  "Rate": 100, "ShakeTime": 0, "ShakeX": 10, "ShakeY": 10, "SplitCallFlag": 0, "UseAng": 0, "ckFirstTargetType": 2,
  "endMidAttackType": 1, "getSkillHurtValueType": 1, "midAttackEffectType": 1, "midECD": 2, "midEKeepTime": 0,
  "midENum": 0, "midEndHurt": 0, "FlyPos": {"x": 0, "y": 0},
  "CallerAddAddOwnerHP": "return 100 + level * owner / 100", "CallerAddOwnerPAttack": "return 100 + level * owner / 100",
  "CallerAddOwnerMAttack": "return 100 + level * owner / 100", "CallerAddOwnerPArmor": "return 100 + level * owner / 100",
  "CallerAddOwnerMArmor": "return 100 + level * owner / 100", "callerNumPerCall": "return 1",
  "customSkillHurtValue": "return A + V", "customEffect": {}, "midEndMyBuff": {},
  "getPreExtEPos": "return skillTargetX, skillTargetY", "getMidExtEPos": "return skillTargetX, skillTargetY",
  "getLastExtEPos": "return skillTargetX, skillTargetY", "BuffParam1": {}, "BuffParam2": {}, "BuffParam3": {},
  "MyBuffParam1": {}, "MyBuffParam2": {}, "AppearBuffParam": {},
  "KillTargetE": {"breakVoidCtl": 0, "buffID": 0, "cd": 0, "targetIdx": 0}, "skillMaxRateF": "return level * 4",
  "OEParam1": {}, "OEParam2": {}, "OEParam3": {}, "MyOEParam": {}})";

// The shipped file's cells by key and column name.
struct Share3Cells {
  // The header names in file order. The position of a name here is also the position of its cell
  // in each array of rows, so the two members must come from the same document.
  std::vector<std::string> columns;
  std::map<std::string, Json> rows;  // key -> array of cells
  // Finds the column by a walk over the names, then takes the cell at that position. A key that is
  // not in the map throws from at() once the column has been found, so callers pass keys that the
  // file is known to hold.
  Json cell(const std::string& key, const std::string& column) const {
    for (std::size_t i = 0; i < columns.size(); ++i)
      if (columns[i] == column) return rows.at(key)[i];
    // An unknown column gives a null cell. In the hook shape test null differs from every common
    // formula text, so a renamed column would show up as all 53 rows standing apart, not as a
    // silent match.
    return Json();
  }
};

// Gives the raw cells as the file writes them, beside the typed rows of skilldataprop(). The tests
// need both: exact formula text can be compared only here, while results of formulas can be had
// only from the typed rows.
const Share3Cells& share3Cells() {
  // A function-local static, so the file is read and parsed once, at the first call, and the tests
  // that ask later share the same constant cells whatever order they run in.
  static const Share3Cells cells = [] {
    Share3Cells c;
    const std::optional<std::string> text = readTableFile("res/props/skilldataprop.json").text;
    // An unreadable file leaves both members empty. The row test then stops at its column count,
    // and cell() gives null without reaching the row map, because there is no column to match.
    if (!text) return c;
    const Json doc = Json::parse(*text);
    // Must keep the order of the file: a name pushed out of turn would shift each cell after it to
    // the wrong column.
    for (const Json& col : doc["columns"]) c.columns.push_back(col["name"].get<std::string>());
    // The places of the two key columns are looked up by name, so the file may reorder its
    // columns. They start at 0 and are set only when the header has the name.
    std::size_t hero = 0, idx = 0;
    for (std::size_t i = 0; i < c.columns.size(); ++i) {
      if (c.columns[i] == "HeroID") hero = i;
      if (c.columns[i] == "SkillIdx") idx = i;
    }
    // Stores the entire cell array, key cells included, under the joined key. Assignment by key
    // means that of two rows with the same key the later one would stay.
    for (const Json& row : doc["rows"]) c.rows[share3Key(row[hero].get<int>(), row[idx].get<int>())] = row;
    return c;
  }();
  return cells;
}

// Splits the key at the dot and asks the typed table: "10500.4" becomes getProp(10500, 4). The
// result is null for a row the table lacks, and several tests below dereference it at once, so
// they rest on the key being one of the hundred.
const SkillDataRow* share3Row(const std::string& key) {
  const auto dot = key.find('.');
  return skilldataprop().getProp(std::stoi(key.substr(0, dot)), std::stoi(key.substr(dot + 1)));
}

bool close3(std::optional<double> got, double want) { return got && std::abs(*got - want) < 1e-6; }

::testing::AssertionResult givesPair3(const Pair3& got, double a, double b) {
  // Both halves must match. On failure the message prints "none" for an absent half, which tells a
  // hook that returned a single number from one that returned a wrong second number.
  if (close3(got.first, a) && close3(got.second, b)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "gave (" << (got.first ? std::to_string(*got.first) : "none") << ", "
                                       << (got.second ? std::to_string(*got.second) : "none") << "), expected (" << a
                                       << ", " << b << ")";
}

// The hurt hook at (A, targetHP, targetMaxHP, targetIdx, V, V2, R, L, S, level).
Pair3 hurtOf(const SkillDataRow& r, double V, double level = 10) {
  // The arguments are matched by position, so this list must follow the order named above. A, V2,
  // R, L and S get different numbers, which makes a formula that reads the wrong one of them give
  // a visibly wrong result.
  const FormulaResult f = r.customSkillHurtValue.run({500, 1, 1, 1, V, 45, 6, 7, 8, level});
  // Only the first two results are taken. For the plain shape the second is empty, so such a row
  // cannot pass givesPair3 and is checked through its result count instead.
  return {f.number(0), f.number(1)};
}

// A record's hook at (A, V, V2, R, S, L, level).
Pair3 recordHookOf(const std::optional<ArgsFormula>& f, double V) {
  // A record without the hook gives two empty halves. givesPair3 then fails with "none" for both,
  // where running the absent formula would be undefined.
  if (!f) return {};
  // Here S comes before L, the other way round from the hurt hook. Each letter still gets its
  // number from there, S 8 and L 7, so swapping the two orders by mistake would change the value
  // of a formula that used either.
  const FormulaResult r = f->run({900, V, 45, 6, 8, 7, 10});
  return {r.number(0), r.number(1)};
}

// Keeps the order of the line table and does not drop repeats, so its size counts entries, not
// distinct keys. The three tests that go through the smaller group all take their keys from here.
std::vector<std::string> commonCountKeys() {
  std::vector<std::string> keys;
  for (const Share3Line& l : kShare3Lines)
    if (inCommonCount(l.key)) keys.push_back(l.key);
  return keys;
}

// ---- keys ---------------------------------------------------------------------

TEST(SkillDataShare3, KeysAreTheMonsterModelsExactlyEachBesideItsTextRow) {
  // Four sets gathered on their own: the mechanics table, the text table, the hand-written lines
  // and the pattern built by the loop. Comparing each with the pattern, not with one another,
  // shows which of them is off when a row is added or lost.
  std::set<std::string> data, text, lines, want;
  for (const SkillDataRow& r : skilldataprop().rows())
    if (inShare3(r.HeroID)) data.insert(share3Key(r.HeroID, r.SkillIdx));
  for (const SkillRow& r : skillprop().rows())
    if (inShare3(r.HeroID)) text.insert(share3Key(r.HeroID, r.SkillIdx));
  for (const Share3Line& l : kShare3Lines) lines.insert(l.key);
  // Models 10001 to 10026 and 10030 to 10049 (none between), each a normal
  // attack and a skill 1 but 10026 (its normal attack alone) and 10021,
  // 10023, 10042 and 10044 (a skill 2 too); the boss all five.
  for (int unit = 10001; unit <= 10049; ++unit) {
    // Units 10027, 10028 and 10029 have no rows, and the lookup test asks for two of them to see
    // that nothing is found.
    if (unit > 10026 && unit < 10030) continue;
    want.insert(share3Key(unit, 0));
    // 10026 is the one model with no skill 1, so it adds a single key.
    if (unit != 10026) want.insert(share3Key(unit, 1));
    // The third key of a model is the exception. A model given a skill 2 has to be added to this
    // condition and to both totals below if it lies above 10023.
    if (unit == 10021 || unit == 10023 || unit == 10042 || unit == 10044) want.insert(share3Key(unit, 2));
  }
  // The boss stands outside the range of the loop, so its indexes 0 to 4 are added by hand.
  for (int idx = 0; idx <= 4; ++idx) want.insert(share3Key(10500, idx));
  // The sum is 46 normal attacks, 45 skills 1, 4 skills 2 and 5 boss rows, 100 in all. It checks
  // the pattern itself, before the three sets are held against it.
  EXPECT_EQ(want.size(), 100u);
  EXPECT_EQ(data, want);
  EXPECT_EQ(text, want);
  EXPECT_EQ(lines, want);
  // The 47 keys left out are two for each of the 23 models up to 10023, which makes 46, and
  // 10021.2. As the list keeps repeats, a line entered twice in this range would also upset the
  // count.
  EXPECT_EQ(commonCountKeys().size(), 53u);
}

// ---- the lines, the named columns and the common row ------------------------------

TEST(SkillDataShare3, EachRowHoldsItsLineItsNamedColumnsAndTheCommonRowElsewhere) {
  // The test builds the expected row in layers: the common row, the line, the effect points of the
  // first ten models, then the named columns. Later layers replace earlier ones, and the result is
  // compared with the raw cells.
  const Share3Cells& shipped = share3Cells();
  // The common row has 76 columns and the two key columns make 78. A column new to the file stops
  // the test here, and it needs a value in the common row before the loop can say anything about
  // it.
  ASSERT_EQ(shipped.columns.size(), 78u);
  const Json common = Json::parse(kShare3Common);
  // Parsed once into a map, since the line table and the named table are joined by key and not by
  // position.
  std::map<std::string, Json> named;
  for (const auto& [key, cells] : kShare3Named) named[key] = Json::parse(cells);
  // Keys that repeat in the named table would fall together in the map and make it smaller than
  // 100, so the size also shows that a row was entered twice in place of another.
  EXPECT_EQ(named.size(), 100u);
  // The pattern for a kill effect of 0 or more. It stays unchanged: each row edits its own copy.
  const Json zeroKill = Json::parse(R"({"breakVoidCtl": 0, "buffID": 0, "cd": 0, "targetIdx": 0})");
  for (const Share3Line& l : kShare3Lines) {
    SCOPED_TRACE(l.key);
    auto row = shipped.rows.find(l.key);
    // An assertion that ends the test, because the iterator is dereferenced below and the end
    // iterator must not be.
    ASSERT_NE(row, shipped.rows.end());
    // A fresh copy for each row. Writing into the common row itself would carry the columns named
    // by one row into the ones after it.
    Json want = common;
    Json kill = zeroKill;
    // Minus one stands for the cell {}, which is a different cell from the zero record although
    // neither gives an effect. A 3 leaves the other keys at 0 and writes buffID 3.
    if (l.kill < 0) kill = Json::object();
    else kill["buffID"] = l.kill;
    // The brace list becomes a JSON object because each element is a name with its value. update
    // replaces a cell whole and does not merge into it, so the {} of a row with kill -1 really
    // takes the place of the common zero record.
    want.update(Json{{"PMType", l.pm}, {"PreTime", l.pre}, {"MidTime", l.mid}, {"LastTime", l.last}, {"CD", l.cd},
                     {"CanUseAfterStartTime", l.after}, {"Rate", l.rate}, {"AttackHateValue", l.hate},
                     {"IntType", l.intType}, {"ckFirstTargetType", l.target}, {"ARangType", l.area.type},
                     {"ARang", l.area.reach}, {"ANum", l.area.count}, {"UseAng", l.area.use}, {"HitEType", l.hitE},
                     {"FlyType", l.fly}, {"FlySpeed", l.flySpeed}, {"KillTargetE", kill},
                     {"getSkillHurtValueType", l.hurt}, {"NoHurtFlag", l.none ? 1 : 0}, {"skillMaxRateF", l.maxRate}});
    // An empty pair leaves the common "return A + V" standing. Writing it unconditionally would
    // expect an empty formula on the rows of the plain shape.
    if (std::string(l.pair) != "") want["customSkillHurtValue"] = l.pair;
    // Models 10001 to 10010 draw their effects at the unit's own target.
    if (const int unit = std::stoi(l.key); unit >= 10001 && unit <= 10010)
      for (const char* point : {"getPreExtEPos", "getMidExtEPos", "getLastExtEPos"})
        want[point] = "return casterTargetX, casterTargetY";
    // A row that names nothing still needs its entry, written as {}. Without this check a
    // forgotten row would pass the lookup below as a new empty entry, as if it had been looked at
    // and found to name nothing.
    ASSERT_TRUE(named.count(l.key));
    for (const auto& [column, cell] : named[l.key].items()) {
      // The comparison runs over the columns of the file, so a misspelt name here would never be
      // reached by it. Checking against the common row brings the misspelling out.
      EXPECT_TRUE(common.contains(column)) << column;
      EXPECT_FALSE(kLineColumns.count(column)) << column << " belongs to the line";
      // The cell is replaced as a whole. An entry for FlyPos must therefore give both x and y, and
      // one for a buff record all its keys, even those that have the same value on other rows.
      want[column] = cell;
    }
    // Goes by the header so that the index fits both the name and the cell. Columns left at their
    // common value are compared as strictly as the named ones.
    for (std::size_t c = 0; c < shipped.columns.size(); ++c) {
      const std::string& column = shipped.columns[c];
      // The key columns have no place in the common row, so there is nothing to compare here. They
      // are checked on the typed row after the loop.
      if (column == "HeroID" || column == "SkillIdx") continue;
      // A column that the expected row lacks would be created here as null, and so fails against
      // any cell that holds a value.
      EXPECT_EQ(row->second[c], want[column]) << column;
    }
    // The keys repeat themselves.
    const SkillDataRow* r = share3Row(l.key);
    // Needed before the dereference on the next line. It also ties the typed table to the raw
    // file: the row just compared can be found by its key.
    ASSERT_NE(r, nullptr);
    // Joins the two members again, which shows that the lookup gave the row stored under this key
    // and not a neighbour.
    EXPECT_EQ(share3Key(r->HeroID, r->SkillIdx), l.key);
  }
}

// ---- hook shapes ----------------------------------------------------------------

TEST(SkillDataShare3, EveryHookShapeStandsOnItsRowsAndGivesItsValues) {
  // The rows of each shape other than the common one, among the 53.
  const Json common = Json::parse(kShare3Common);
  const Share3Cells& shipped = share3Cells();
  // The three effect point columns have empty sets on purpose: the rows that draw at the caster's
  // target are of models 10001 to 10010, all outside the 53. 10044.2 raises a summon but names no
  // hook of its own, so it stands in none of the sets.
  const std::map<std::string, std::set<std::string>> shaped = {
      {"CallerAddAddOwnerHP", {"10035.1", "10500.4"}},
      {"CallerAddOwnerPAttack", {"10035.1", "10500.4"}},
      {"CallerAddOwnerMAttack", {"10035.1", "10046.1", "10500.4"}},
      {"CallerAddOwnerPArmor", {"10035.1", "10500.4"}},
      {"CallerAddOwnerMArmor", {"10035.1", "10500.4"}},
      {"callerNumPerCall", {"10035.1", "10046.1", "10500.4"}},
      {"customSkillHurtValue", {"10023.2", "10024.1", "10032.1", "10025.1", "10033.1"}},
      {"getPreExtEPos", {}},
      {"getMidExtEPos", {}},
      {"getLastExtEPos", {}},
  };
  for (const auto& [column, rows] : shaped) {
    // Collects the rows that differ from the common text and compares the whole set, so the test
    // fails both when a listed row loses its own shape and when an unlisted one gains one.
    std::set<std::string> found;
    for (const std::string& key : commonCountKeys())
      if (shipped.cell(key, column) != common[column]) found.insert(key);
    EXPECT_EQ(found, rows) << column;
  }
  // Summon shapes at their played inputs (level, owner).
  const SkillDataRow& plain = *share3Row("10030.1");
  // 10030.1 names no summon column, so this runs the common formula: 100 + 10 x 2000 / 100 is 300.
  EXPECT_TRUE(close3(plain.CallerAddAddOwnerHP.run({10, 2000}).number(), 300));
  struct Strength {
    // One case of the five strength hooks at a single level. A row may stand in the list more than
    // once, as 10500.4 does with two sets of owner values.
    const char* key;
    double level;
    // Each pair holds its own owner value, because the owner's figure differs from one strength to
    // the next. The first number goes in as the second argument of the hook, and the second is the
    // result expected.
    double hp[2], pAttack[2], mAttack[2], pArmor[2], mArmor[2];  // (owner, result)
  };
  // For 10035.1 at level 10 an owner value of 10000 gives 100 + 500 + 2000, or 2600. The second
  // case of 10500.4 sets four owner values to 0 to bare the flat parts, and its changed first
  // value still gives 3000 + 150 x 60, or 12000, since that formula has no owner in it. 10046.1
  // has its own formula for one strength alone, so its other four follow the common row.
  const Strength strengths[] = {
      {"10035.1", 10, {10000, 2600}, {1000, 0}, {1000, 950}, {400, 190}, {400, 220}},
      {"10046.1", 10, {2000, 300}, {2000, 300}, {1000, 950}, {2000, 300}, {2000, 300}},
      {"10500.4", 60, {1, 12000}, {5000, 100}, {4000, 2900}, {1900, 680}, {1500, 500}},
      {"10500.4", 60, {99999, 12000}, {0, 100}, {0, 100}, {0, 300}, {0, 200}},
      {"10021.1", 10, {1000, 219.666667}, {1000, 5}, {1000, 111.666667}, {1000, 109.666667}, {1000, 98.666667}},
  };
  for (const Strength& s : strengths) {
    SCOPED_TRACE(s.key);
    // Bound straight from the lookup, so a key added to the list above must be one of the rows.
    const SkillDataRow& r = *share3Row(s.key);
    // The hooks take the level first and the owner's value second. Turned round, a formula with
    // only the product of the two would still agree, but one with a separate owner or level term
    // would not.
    EXPECT_TRUE(close3(r.CallerAddAddOwnerHP.run({s.level, s.hp[0]}).number(), s.hp[1]));
    EXPECT_TRUE(close3(r.CallerAddOwnerPAttack.run({s.level, s.pAttack[0]}).number(), s.pAttack[1]));
    EXPECT_TRUE(close3(r.CallerAddOwnerMAttack.run({s.level, s.mAttack[0]}).number(), s.mAttack[1]));
    EXPECT_TRUE(close3(r.CallerAddOwnerPArmor.run({s.level, s.pArmor[0]}).number(), s.pArmor[1]));
    EXPECT_TRUE(close3(r.CallerAddOwnerMArmor.run({s.level, s.mArmor[0]}).number(), s.mArmor[1]));
  }
  // 10035.1's physical attack gets nothing at any level.
  for (double level : {1.0, 10.0, 60.0}) EXPECT_TRUE(close3(share3Row("10035.1")->CallerAddOwnerPAttack.run({level, 5000}).number(), 0));
  // Summons a use: the counts of the four summoning rows, rounded down by the reader.
  const std::pair<const char*, double> perCall[] = {{"10021.1", 3}, {"10035.1", 2}, {"10046.1", 2}, {"10500.4", 3}, {"10044.2", 1}};
  // Three levels are enough to show that the number does not grow. 10044.2 names no count and so
  // answers with the common "return 1".
  for (auto [key, n] : perCall)
    for (double level : {1.0, 10.0, 60.0}) EXPECT_TRUE(close3(share3Row(key)->callerNumPerCall.run({level}).number(), n)) << key;
  // Hurt shapes: (V / 5, 0.2) at V 750; the plain shape the single A + V.
  EXPECT_TRUE(givesPair3(hurtOf(*share3Row("10025.1"), 750), 150, 0.2));
  // The same division as above in quarters: 100 / 4 is 25, beside the constant 0.25.
  EXPECT_TRUE(givesPair3(hurtOf(*share3Row("10033.1"), 100), 25, 0.25));
  // From here the first result is V itself, so 100 comes back unchanged and the second number is
  // the one that tells the rows apart.
  EXPECT_TRUE(givesPair3(hurtOf(*share3Row("10023.2"), 100), 100, 4));
  EXPECT_TRUE(givesPair3(hurtOf(*share3Row("10024.1"), 100), 100, 1.5));
  EXPECT_TRUE(givesPair3(hurtOf(*share3Row("10032.1"), 100), 100, 1.5));
  // Run by hand and not through hurtOf, because the number of results is wanted and the helper
  // keeps only the values.
  const FormulaResult plainHurt = share3Row("10024.0")->customSkillHurtValue.run({500, 1, 1, 1, 40, 45, 6, 7, 8, 1});
  // One result, not a pair with an empty or zero second half. Checking the value alone would not
  // show the difference.
  EXPECT_EQ(plainHurt.count, 1);
  EXPECT_TRUE(close3(plainHurt.number(0), 540));
  // The growing factor of 10003.1: 2 + 0.02 x level.
  EXPECT_TRUE(givesPair3(hurtOf(*share3Row("10003.1"), 0, 1), 0, 2.02));
  // At level 50 the sum is 2 + 1, or 3. V is 0 in both calls, which the formula does not use: its
  // first result is a constant 0.
  EXPECT_TRUE(givesPair3(hurtOf(*share3Row("10003.1"), 0, 50), 0, 3));
  // Position hooks: the caster's target on 10001.0 to 10010.1, the skill's
  // target elsewhere; a skill without a target is handed (0, 0).
  for (const Share3Line& l : kShare3Lines) {
    const SkillDataRow& r = *share3Row(l.key);
    const int unit = r.HeroID;
    // The same range as in the row test. There the text of the formulas is compared and here what
    // they return, so the two ranges have to be changed together.
    const bool caster = unit >= 10001 && unit <= 10010;
    // All three points of a row follow the same rule, so the members are gone through by address
    // instead of repeating the checks.
    for (const ArgsFormula* f : {&r.getPreExtEPos, &r.getMidExtEPos, &r.getLastExtEPos}) {
      // The arguments are the skill's target, x and y, and then the caster's target, x and y. Four
      // different numbers show which point was returned and that its coordinates were not swapped.
      const FormulaResult p = f->run({11, 22, 33, 44});
      EXPECT_TRUE(close3(p.number(0), caster ? 33 : 11) && close3(p.number(1), caster ? 44 : 22)) << l.key;
      // With no target the origin must come back as two numbers equal to 0, not as missing
      // results, which close3 would refuse.
      const FormulaResult none = f->run({0, 0, 0, 0});
      EXPECT_TRUE(close3(none.number(0), 0) && close3(none.number(1), 0)) << l.key;
    }
  }
  // Record hooks (A, V, V2, R, S, L, level).
  const std::tuple<const char*, const std::optional<ArgsFormula> BuffParamRecord::*, const char*, double, double, double> hooks[] = {
      {"10036.0", &BuffParamRecord::p1p, "BuffParam1", 500, 0, 0.3},
      {"10038.0", &BuffParamRecord::p1p, "BuffParam1", 500, 0, 0.25},
      {"10039.1", &BuffParamRecord::p1p, "BuffParam1", 500, 250, 0.5},
      {"10500.2", &BuffParamRecord::p1p, "BuffParam1", 560, 560, 0.75},
      {"10500.4", &BuffParamRecord::p1p, "BuffParam1", 500, 0, 0.5},
      {"10001.1", &BuffParamRecord::p1p, "BuffParam1", 700, 70, 0.1},
      {"10009.1", &BuffParamRecord::p1p, "BuffParam1", 280, 140, 0.5},
      {"10011.1", &BuffParamRecord::p2p, "BuffParam1", 420, 105, 0.5},
      {"10015.1", &BuffParamRecord::p1p, "MyBuffParam1", 300, 300, 1.4},
      {"10020.1", &BuffParamRecord::p1p, "BuffParam1", 900, 100, 0.5555555555555556},
  };
  // Each entry names the hook by a pointer to member, so one loop can run p1p and p2p alike. The
  // value given for 10500.2 is 560, which is also what its maximum rate formula gives at level 60:
  // 80 + 8 x 60.
  for (const auto& [key, field, column, V, value, factor] : hooks) {
    const SkillDataRow& r = *share3Row(key);
    // Only two records are told apart: any column name other than "MyBuffParam1" leads to
    // BuffParam1. An entry for another record would need a further branch here.
    const BuffParamRecord& rec = std::string(column) == "MyBuffParam1" ? r.MyBuffParam1 : r.BuffParam1;
    // If the record has no such hook, recordHookOf returns empty halves and the failure names the
    // row.
    EXPECT_TRUE(givesPair3(recordHookOf(rec.*field, V), value, factor)) << key;
  }
  // skillMaxRateF stays data: one or two results as each row gives them.
  EXPECT_EQ(share3Row("10030.1")->skillMaxRateF.run({10}).count, 1);
  // This row's text is a single growing number, 3 + 0.01 x level, with no constant ahead of it, so
  // it must stay at one result although most of its neighbours give two.
  EXPECT_EQ(share3Row("10003.1")->skillMaxRateF.run({10}).count, 1);
  // The boss row returns 4 and then 220 + 12 x level, so two results are counted.
  EXPECT_EQ(share3Row("10500.1")->skillMaxRateF.run({10}).count, 2);
  // The drain of 10005.1 takes a flat 1000.
  const CustomEffectAction& drain = share3Row("10005.1")->customEffect;
  // The action name in the cell must have been read into its kind. The raw text was compared in
  // the row test, and this is the typed side of it.
  EXPECT_EQ(drain.kind, CustomEffectAction::Kind::DrainEnergy);
  // The amount is written as a number in the cell, so the flag must be off and the number below
  // must hold the amount.
  EXPECT_FALSE(drain.amountIsV2);
  EXPECT_EQ(drain.amount, 1000);
  for (const Share3Line& l : kShare3Lines)
    if (std::string(l.key) != "10005.1") {
      // An empty cell must load as no effect. Going through the remaining rows shows that the
      // drain did not reach any of them.
      EXPECT_EQ(share3Row(l.key)->customEffect.kind, CustomEffectAction::Kind::None) << l.key;
    }
}

// ---- records ------------------------------------------------------------------

TEST(SkillDataShare3, RecordsKeepTheirShapes) {
  // Gives the code held by a value, or nothing when the value is absent or a plain number. An
  // empty answer compares unequal to any code, so the checks below need no separate test for
  // absent values.
  auto code = [](const std::optional<ParamValue>& v) -> std::optional<ValueCode> {
    if (v && std::holds_alternative<ValueCode>(*v)) return std::get<ValueCode>(*v);
    return std::nullopt;
  };
  for (const Share3Line& l : kShare3Lines) {
    // The typed rows are used here, not the raw cells, so these rules hold for the records as they
    // were loaded.
    const SkillDataRow& r = *share3Row(l.key);
    const bool counted = inCommonCount(l.key);
    // The kill effect is left out of this list because it follows other rules, such as having no
    // keepTime, and is checked after the loop.
    for (const BuffParamRecord* rec : {&r.BuffParam1, &r.BuffParam2, &r.BuffParam3, &r.MyBuffParam1, &r.MyBuffParam2,
                                       &r.AppearBuffParam, &r.midEndMyBuff, &r.OEParam1, &r.OEParam2, &r.OEParam3,
                                       &r.MyOEParam}) {
      // A cell of {} carries no fields to check. Without the skip it would fail the demand for a
      // kind on the next line.
      if (rec->empty()) continue;
      // A record that is there at all must name a kind. The zero record, which is not empty and
      // yet names none, is allowed only as a kill effect.
      EXPECT_TRUE(rec->names()) << l.key;
      EXPECT_EQ(rec->breakVoidCtl, 0) << l.key;
      EXPECT_EQ(rec->targetIdx, 0) << l.key;
      // Only presence is asked for. The value may be a number or a code, as the "S" of 10030.1.
      EXPECT_TRUE(rec->keepTime.has_value()) << l.key;
      // "ZDY" stands with its hook, and a hook only beside it.
      EXPECT_EQ(code(rec->p1) == ValueCode::Custom, rec->p1p.has_value()) << l.key;
      // The comparison of the two truth values works both ways: a "ZDY" without its formula fails,
      // and so does a formula beside a plain number. 10011.1 is a row whose formula belongs to p2.
      EXPECT_EQ(code(rec->p2) == ValueCode::Custom, rec->p2p.has_value()) << l.key;
      // The narrower rules below hold for the 53 rows alone. Earlier rows break them: 10009.1 has
      // a p3 and 10011.1 a p2p.
      if (!counted) continue;
      // Four fields that these rows never give, joined into one check. A row that comes to use one
      // of them fails here.
      EXPECT_FALSE(rec->p3 || rec->p2p || rec->p3p || rec->keepTimep) << l.key;
      for (const auto* p : {&rec->keepTime, &rec->p1, &rec->p2}) {
        const auto c = code(*p);
        // Two codes that must not appear in these rows. Absent values and plain numbers pass, as
        // code() gives nothing for them.
        EXPECT_FALSE(c == ValueCode::L || c == ValueCode::AttackPlusV2) << l.key;
      }
    }
    // The kill effect: empty, or the zero record with its kind.
    if (!r.KillTargetE.empty()) {
      // Past the emptiness check these fields are expected to be present and 0. They are optionals
      // here, so a missing one would fail too.
      EXPECT_EQ(r.KillTargetE.breakVoidCtl, 0) << l.key;
      EXPECT_EQ(r.KillTargetE.cd, 0) << l.key;
      EXPECT_EQ(r.KillTargetE.targetIdx, 0) << l.key;
      // The zero record carries four keys and neither of these two. Even when the kind is 2 or 3
      // the kill effect gives no time and no p1.
      EXPECT_FALSE(r.KillTargetE.keepTime || r.KillTargetE.p1) << l.key;
    }
    // An empty record has no kind, and it is counted as 0 so that both ways of writing no effect
    // pass the next check.
    const int kind = r.KillTargetE.buffID.value_or(0);
    EXPECT_TRUE(kind == 0 || kind == 2 || kind == 3) << l.key;
  }
  // An empty kill record and the zero record both give none; a knock-back
  // without p1 leaves it absent (the status takes its own 200).
  EXPECT_TRUE(share3Row("10023.2")->KillTargetE.empty());
  // Set against the line above it: this record has its four keys and is not empty, but its kind is
  // 0, so it names nothing.
  EXPECT_FALSE(share3Row("10024.0")->KillTargetE.names());
  // Absent must stay distinct from 0, or the reader could not tell a row that leaves the value out
  // from one that sets it. 10500.3 has the same kind 20 with p1 at 500.
  EXPECT_FALSE(share3Row("10024.1")->BuffParam1.p1.has_value());
  EXPECT_FALSE(share3Row("10049.1")->BuffParam1.p1.has_value());
}

// ---- cross-table --------------------------------------------------------------

TEST(SkillDataShare3, TheKindsTheRowsAreWrittenForAreTheTextTables) {
  // Rate passives, event passives and the enemy halo; every other row active.
  const std::set<std::string> ratePassive = {"10009.0", "10012.0", "10023.0", "10026.0", "10009.1",
                                             "10012.1", "10014.1", "10021.1", "10021.2", "10023.2",
                                             "10044.2", "10048.1", "10500.2", "10500.4"};
  // The five rows whose Event is not 0. They share the passive kind 1 with the set above, and
  // Event is what separates the two groups.
  const std::set<std::string> eventPassive = {"10013.1", "10019.1", "10035.1", "10046.1", "10500.3"};
  for (const Share3Line& l : kShare3Lines) {
    const std::string key = l.key;
    const SkillDataRow& r = *share3Row(key);
    const SkillRow* text = skillprop().getProp(r.HeroID, r.SkillIdx);
    // Ends the test before the text row is dereferenced.
    ASSERT_NE(text, nullptr) << key;
    // The halo is tried first and gets 4. Both passive sets then give 1, and a row in neither
    // gives 0, so a new passive row missing from the sets fails on its kind.
    const int kind = key == "10042.2" ? 4 : ratePassive.count(key) || eventPassive.count(key) ? 1 : 0;
    EXPECT_EQ(text->IsPassive, kind) << key;
    // Holds in both directions: the listed rows must have an event, and no other row may have one,
    // the rate passives included.
    EXPECT_EQ(r.Event != 0, eventPassive.count(key) == 1) << key;
    // The passive normal attacks never fire.
    if (r.SkillIdx == 0 && kind == 1) {
      // This concerns 10009.0, 10012.0, 10023.0 and 10026.0. The rate passives that are skills are
      // free to have a rate above 0, as 10009.1 has 100.
      EXPECT_EQ(r.Rate, 0) << key;
    }
    if (!r.AppearBuffParam.empty()) {
      // The rows with such a record are 10036.0, 10047.0 and 10500.0. All are normal attacks of
      // kind 0, so both passive kinds and the halo are shut out.
      EXPECT_EQ(text->IsPassive, 0) << key;
    }
  }
}

TEST(SkillDataShare3, TheSummonsTheseRowsRaiseAndTheModelsSummonsFightAsHaveRows) {
  // Filled from the typed rows and compared as a whole map, so a summon added to another row is
  // noticed as well as a changed or lost one.
  std::map<std::string, int> summoning;
  for (const Share3Line& l : kShare3Lines)
    if (share3Row(l.key)->CallerID != 0) summoning[l.key] = share3Row(l.key)->CallerID;
  EXPECT_EQ(summoning, (std::map<std::string, int>{
                           {"10021.1", 1008}, {"10035.1", 1019}, {"10044.2", 1015}, {"10046.1", 1017}, {"10500.4", 1016}}));
  // The id must lead to a row in the summon table. This is the link between the two tables, which
  // neither of them checks by itself in this test.
  for (const auto& [key, id] : summoning) EXPECT_NE(callerprop().getProp(id), nullptr) << key;
  // Split summons of the death rows; the cull's caps.
  EXPECT_EQ(share3Row("10035.1")->SplitCallFlag, 1);
  // 10044.2 and the boss are the contrast: their rows leave this flag at the common 0.
  EXPECT_EQ(share3Row("10046.1")->SplitCallFlag, 1);
  // With three a use, a third use would bring the total asked for to 9, one above this cap.
  EXPECT_EQ(share3Row("10500.4")->MaxCallerNum, 8);
  // Every summon fought as a monster model fights with that model's rows.
  const std::map<int, int> models = {{1008, 10022}, {1009, 10006}, {1011, 10001}, {1012, 10023}, {1014, 10037},
                                     {1016, 10036}, {1017, 10047}, {1018, 10039}, {1019, 10036}};
  for (const auto& [id, model] : models) {
    // Ends the test on a missing summon, since the next line reads through the pointer.
    ASSERT_NE(callerprop().getProp(id), nullptr) << id;
    EXPECT_EQ(callerprop().getProp(id)->ModelID, model) << id;
  }
  // Goes over the entire summon table and not just the list above, so a summon later put on a
  // monster model with no normal attack row is caught without an edit here. Models below 10000 are
  // passed over.
  for (const CallerRow& c : callerprop().rows())
    if (c.ModelID >= 10000) {
      EXPECT_NE(skilldataprop().getProp(c.ModelID, 0), nullptr) << c.ID << " on " << c.ModelID;
    }
}

TEST(SkillDataShare3, TheLevelValuesTheRowsArePlayedAtAreTheTextRows) {
  // The text row of the boss's skill 1, bound by reference without a null check, so the test
  // depends on that row being there.
  const SkillRow& boss = *skillprop().getProp(10500, 1);
  // The same number as the second result of the row's maximum rate formula at level 60: 220 + 12 x
  // 60 is 940.
  EXPECT_EQ(*boss.V_Value.at(60), 940);
  EXPECT_EQ(*boss.V2_Value.at(60), 920);
  EXPECT_EQ(*boss.R_Rate.at(60), 920);
  // 10024.1's pair is its V2; the other own pairs of the 53 carry their V
  // but 10035.1's, whose text row has no V.
  std::set<std::string> ownV;
  for (const std::string& key : commonCountKeys()) {
    const SkillDataRow& r = *share3Row(key);
    // The raw text is needed to sort out the shared formulas, since a typed formula can be run but
    // is not compared as text here.
    const std::string f = share3Cells().cell(key, "skillMaxRateF").get<std::string>();
    // These three texts are the general ones that many rows share and say nothing about a row's
    // own values. What is left is 14 of the 53 rows: the twelve listed at the end, 10024.1 and
    // 10035.1.
    if (f == "return 4, level * 100" || f == "return 2, level * 100" || f == "return level * 4") continue;
    const SkillRow& text = *skillprop().getProp(r.HeroID, r.SkillIdx);
    // Both start true and are lowered by the first level that does not fit. One match by chance,
    // such as at level 1 only, is therefore not enough.
    bool allV = true, allV2 = true;
    for (double level : {1.0, 10.0, 60.0}) {
      // The second result is the one compared, as the first is a small constant. For 10036.1 at
      // level 10 it is 240 + 250, so V must be 490 there.
      const FormulaResult m = r.skillMaxRateF.run({level});
      // A level without a V is read as -1, which none of these growing formulas gives. A text row
      // with no V thus turns the match off instead of being dereferenced.
      allV = allV && close3(m.number(1), text.V_Value.at(level).value_or(-1));
      allV2 = allV2 && close3(m.number(1), text.V2_Value.at(level).value_or(-1));
    }
    // Taken out before V is looked at, because this row is measured by V2. It would otherwise have
    // to be explained as missing from the set below.
    if (key == "10024.1") {
      EXPECT_TRUE(allV2);
      continue;
    }
    if (allV) ownV.insert(key);
  }
  // 10035.1 has its own formula but is rightly absent here, because allV becomes false at its
  // first level.
  EXPECT_EQ(ownV, (std::set<std::string>{"10025.1", "10032.1", "10033.1", "10036.1", "10038.1", "10039.1", "10040.1",
                                         "10041.1", "10045.1", "10500.1", "10500.2", "10500.3"}));
}

// ---- the lookup -----------------------------------------------------------------

TEST(SkillDataShare3, TheLookupGivesTheStoredRowOrNothingSilentlyAndWithoutAllocating) {
  // The table is fetched before the log capture and the allocation counter exist, so whatever it
  // does on first use does not fall into the measured part.
  const SkillDataProp& t = skilldataprop();
  // Ends the test if the row is missing, as the next line dereferences the same lookup.
  ASSERT_NE(t.getProp(10500, 4), nullptr);
  EXPECT_EQ(t.getProp(10500, 4)->CallerID, 1016);
  EXPECT_EQ(t.getProp(10049, 1)->HeroID, 10049);
  EXPECT_EQ(t.getProp(10049, 1)->SkillIdx, 1);
  // The value differs from the 0 of 10023.1 and the 30 of 10023.0, so a lookup that ignored the
  // skill index would be found out here.
  EXPECT_EQ(t.getProp(10023, 2)->CD, 6);
  EXPECT_EQ(t.getProp(10023, 2)->ARang, 1136);
  // Placed after the plain lookups and ahead of the misses, which are the calls that could be
  // expected to write a complaint.
  orv::test::LogCapture logs;
  // Declared outside the block so that the count is still there after the counter has gone.
  std::size_t allocations = 0;
  {
    // Its scope is kept to the lookups, so that the comparisons and the log check after the block
    // add nothing to the count.
    AllocationCounter counter;
    const std::pair<int, int> absent[] = {{10500, 5}, {10027, 0}, {10028, 0}, {1004, 0}, {39, 0}, {10023, 3},
                                          {10026, 1}, {10048, 2}, {10049, 2}, {10042, 3}, {-1, 0}, {10500, -1}};
    // The misses cover an index just past a model's last, units in the gap, units not in the table
    // at all, and a negative unit and index. Each must give null and not the nearest row.
    for (auto [unit, idx] : absent) EXPECT_EQ(t.getProp(unit, idx), nullptr) << unit << "." << idx;
    // Hits are measured along with the misses, as both must go without an allocation.
    EXPECT_NE(t.getProp(10042, 2), nullptr);
    EXPECT_NE(t.getProp(10044, 2), nullptr);
    // Two calls give the same address, so the caller is handed the stored row and not a copy made
    // for the call.
    EXPECT_EQ(t.getProp(10047, 0), t.getProp(10047, 0));
    // Read while the counter is still alive, as the last step of the block.
    allocations = counter.count();
  }
  EXPECT_EQ(allocations, 0u);
  // The absent keys above must leave no line in the log: a missing row is an ordinary answer that
  // the caller handles by the null.
  EXPECT_TRUE(logs.lines().empty());
  // The accessor still returns the same object, so references and row pointers taken earlier in
  // the test belong to the table that is in use.
  EXPECT_EQ(&skilldataprop(), &t);
}

}  // namespace
}  // namespace orv::app::props
