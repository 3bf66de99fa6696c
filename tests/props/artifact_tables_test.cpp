// The artifact tables as a whole: the 45 artifacts and the 180 resonance
// partner rows on the hero table's keys, the partner relation, every star
// value rebuilt from the kept base and schedule of its row, the feature's
// constants and the goods and unlock rows they name.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/common/ClientConstants.h"
#include "app/props/artifactbaseprop.h"
#include "app/props/artifactprop.h"
#include "app/props/artresonanceheroattrprop.h"
#include "app/props/artresonanceunlockprop.h"
#include "app/props/buildopenprop.h"
#include "app/props/goodsprop.h"
#include "app/props/heroprop.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app::props {
namespace {

// Checks the artifact and resonance tables against each other, against literal values and against
// the authoring files they come from. The hero table's keys, gathered by heroKeys, are the
// yardstick for which artifacts and partner rows must exist. Star values are read through
// starValues and compared either with written lists or with values rebuilt from a base and a
// schedule, where hundredths and kSchedules keep the arithmetic in whole numbers. The remaining
// tests look at how rows refer to one another: partners to artifacts, and constants to goods and
// unlock levels.
std::vector<int> heroKeys() {
  std::vector<int> keys;
  for (const HeroRow& r : heroprop().rows()) keys.push_back(r.ID);
  return keys;
}

// Evaluates the row's formula at stars 1 to 10. A missing row gives an empty list and a star
// without a result gives -1, so either one shows up as a failed comparison and not as a crash.
std::vector<double> starValues(int hero, int grid) {
  std::vector<double> v;
  const ArtResonanceHeroAttrRow* row = artresonanceheroattrprop().getProp(hero, grid);
  if (!row) return v;
  for (int star = 1; star <= 10; ++star) v.push_back(getLvlAttr(row->ResHeroStarAddValue, star).value_or(-1));
  return v;
}

// A base written as a decimal ("123.75") in hundredths; -1 when it is not one.
long long hundredths(const std::string& text) {
  // The state is -1 in decimals until the point is met, then the number of digits read after it.
  // "123.75" ends with whole 123, cents 75 and decimals 2, which makes 12375.
  long long whole = 0, cents = 0;
  int decimals = -1;
  for (char c : text) {
    // Only the first point is taken here. A second one finds decimals at 0 or more, falls through
    // to the last branch and returns -1.
    if (c == '.' && decimals < 0) {
      decimals = 0;
    } else if (c >= '0' && c <= '9') {
      // Digits go to the whole part before the point and to the cents after it. A third decimal is
      // refused, because it could not be held in hundredths without losing a part of the value.
      if (decimals < 0) whole = whole * 10 + (c - '0');
      else if (++decimals <= 2) cents = cents * 10 + (c - '0');
      else return -1;
    } else {
      return -1;
    }
  }
  // A single decimal counts tenths: "67.5" has read cents as 5, which must become 50 to give 6750.
  if (decimals == 1) cents *= 10;
  return whole * 100 + cents;
}

// The multipliers of each schedule, in tenths, stars 1 to 10.
const std::map<char, std::vector<long long>> kSchedules = {
    {'A', {10, 16, 22, 30, 40, 50, 60, 72, 84, 100}},
    {'B', {10, 16, 22, 30, 40, 60, 72, 84, 100, 120}},
    {'C', {10, 16, 22, 30, 40, 45, 50, 60, 72, 84}},
};

TEST(ArtifactTables, EveryHeroOfTheHeroTableHasItsArtifactAndFourGrids) {
  const std::vector<int> keys = heroKeys();
  ASSERT_EQ(keys.size(), 45u);
  std::vector<int> artifacts;
  for (const ArtifactRow& r : artifactprop().rows()) artifacts.push_back(r.ArtifactID);
  // Compares the lists in order, so the artifact table must hold the hero table's keys in the same
  // sequence, with none added or left out.
  EXPECT_EQ(artifacts, keys);
  // 45 heroes with 4 grids make 180. Together with the lookups below, which find each pair, this
  // leaves no room for a row of another hero or grid.
  EXPECT_EQ(artresonanceheroattrprop().rowCount(), 180u);
  for (int id : keys)
    for (int g = 1; g <= 4; ++g) EXPECT_NE(artresonanceheroattrprop().getProp(id, g), nullptr) << id << " " << g;

  // Keys that neither table may hold; the highest hero key used here is 47, so two of these are
  // gaps and 48 lies past the end.
  for (int id : {39, 46, 48}) {
    EXPECT_EQ(artifactprop().getProp(id), nullptr) << id;
    EXPECT_EQ(artresonanceheroattrprop().getProp(id, 1), nullptr) << id;
  }
  // Grids count from 1, so 0 and 5 are the first numbers outside the range on either side.
  EXPECT_EQ(artresonanceheroattrprop().getProp(1, 0), nullptr);
  EXPECT_EQ(artresonanceheroattrprop().getProp(1, 5), nullptr);
  const ArtResonanceHeroAttrRow* last = artresonanceheroattrprop().getProp(47, 4);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->HeroID, 47);
  EXPECT_EQ(last->ResGrid, 4);
  EXPECT_EQ(last->ResHeroID, 32);
}

TEST(ArtifactTables, AttributeAmountsTraitsAndNames) {
  struct Amount {
    int artifact, attr, level;
    double want;
  };
  // Each attribute counts the levels above its own unlock level.
  for (const Amount& c : {Amount{28, 2, 90, 4800}, Amount{8, 3, 31, 0.5}, Amount{1, 1, 90, 14400}, Amount{1, 2, 90, 480},
                          Amount{1, 3, 90, 150}, Amount{1, 4, 90, 240}, Amount{47, 3, 30, 0}}) {
    const ArtifactRow& r = *artifactprop().getProp(c.artifact);
    // The formula takes the levels gained since the unlock, not the hero's level. A formula
    // without a result becomes -1, which keeps it apart from the true 0 expected for artifact 47
    // at level 30.
    EXPECT_DOUBLE_EQ(getLvlAttr(r.addAttrValue(c.attr), c.level - r.attrUseLvl(c.attr)).value_or(-1), c.want)
        << c.artifact << " attribute " << c.attr;
  }
  // The trait raises another attribute than the artifact's own four in 13
  // rows, and by 30 % in 14.
  std::set<int> foreign, thirty;
  // Names go into sets, so a name used twice makes the set smaller than the 45 rows and fails the
  // size checks below.
  std::set<std::string> cn, en;
  for (const ArtifactRow& r : artifactprop().rows()) {
    // Becomes true when the trait's attribute is one of the artifact's own four; the rows where it
    // stays false are the foreign ones.
    bool own = false;
    for (int i = 1; i <= 4; ++i) own = own || r.addAttrID(i) == r.FinalAttrID;
    if (!own) foreign.insert(r.ArtifactID);
    if (r.AddFinalAttrRate == 30) thirty.insert(r.ArtifactID);
    EXPECT_TRUE(r.AddFinalAttrRate == 25 || r.AddFinalAttrRate == 30) << r.ArtifactID;
    EXPECT_FALSE(r.AddAttr5Name_CN.empty()) << r.ArtifactID;
    cn.insert(r.Name.cn);
    en.insert(r.Name.en);
  }
  EXPECT_EQ(foreign, (std::set<int>{2, 8, 11, 12, 15, 16, 23, 25, 29, 34, 36, 41, 43}));
  EXPECT_EQ(thirty, (std::set<int>{11, 12, 19, 21, 22, 23, 25, 31, 32, 36, 38, 41, 44, 47}));
  EXPECT_EQ(cn.size(), 45u) << "each artifact its own name";
  EXPECT_EQ(en.size(), 45u) << "each artifact its own name";
  // The names that landed first stay.
  EXPECT_EQ(artifactprop().getProp(1)->Name.en, "Skysplitter");
  EXPECT_EQ(artifactprop().getProp(29)->Name.cn, "雷鸣战锤");
  EXPECT_EQ(artifactprop().getProp(11)->AddAttr5Name_CN, "战时回血");
}

TEST(ArtifactTables, StarValuesRoundHalvesUpAndHoldBeyondTheEnds) {
  using V = std::vector<double>;
  // The base here is 7.5, a tenth of the last value. Star 1 gives 7.5 and becomes 8, star 2 gives
  // exactly 12, and star 3 gives 16.5 and becomes 17. Rounding halves to even would give 16 there.
  EXPECT_EQ(starValues(8, 3), (V{8, 12, 17, 23, 30, 38, 45, 54, 63, 75}));
  EXPECT_EQ(starValues(1, 3), (V{38, 60, 83, 113, 150, 188, 225, 270, 315, 375}));
  EXPECT_EQ(starValues(31, 1), (V{34, 54, 74, 101, 135, 169, 203, 243, 284, 338}));
  EXPECT_EQ(starValues(47, 4), (V{68, 108, 149, 203, 270, 338, 405, 486, 567, 675}));
  // Schedule B at star 6 gives what A gives at star 7; C at star 6 is 4.5 times the base.
  EXPECT_EQ(starValues(14, 1)[5], 13500);
  EXPECT_EQ(starValues(14, 1)[5], 2250 * 6);
  EXPECT_EQ(starValues(11, 3)[5], 13500);
  EXPECT_EQ(starValues(11, 3)[5], 4.5 * 3000);
  // Stars outside 1 to 10 are held at the nearest end: 0 and -3 give the value of star 1, and 12
  // gives that of star 10.
  const LevelFormula& one = artresonanceheroattrprop().getProp(1, 1)->ResHeroStarAddValue;
  EXPECT_EQ(getLvlAttr(one, 0), 3600);
  EXPECT_EQ(getLvlAttr(one, -3), 3600);
  EXPECT_EQ(getLvlAttr(one, 12), 36000);
  EXPECT_EQ(getLvlAttr(one, 10), 36000);

  // The rows off schedule A, each with its ten values in full.
  struct Full {
    int hero, grid, partner;
    V values;
  };
  // Hero 36's grid 1 shows schedule C on a base of 292.5: star 6 is 4.5 times that, 1316.25,
  // stored as 1316. Hero 17's grids 2 and 3 follow no schedule. Grid 2 has 250 at star 6, where
  // schedule B would give 40 times 6, or 240.
  const Full full[] = {
      {10, 3, 6, {30, 48, 66, 90, 120, 180, 216, 252, 300, 360}},
      {11, 2, 28, {120, 192, 264, 360, 480, 540, 600, 720, 864, 1008}},
      {11, 3, 31, {3000, 4800, 6600, 9000, 12000, 13500, 15000, 18000, 21600, 25200}},
      {14, 1, 1, {2250, 3600, 4950, 6750, 9000, 13500, 16200, 18900, 22500, 27000}},
      {14, 3, 3, {30, 48, 66, 90, 120, 180, 216, 252, 300, 360}},
      {15, 1, 37, {180, 288, 396, 540, 720, 1080, 1296, 1512, 1800, 2160}},
      {15, 2, 14, {16, 26, 35, 48, 64, 96, 115, 134, 160, 192}},
      {15, 3, 26, {30, 48, 66, 90, 120, 180, 216, 252, 300, 360}},
      {17, 1, 8, {248, 396, 545, 743, 990, 1485, 1782, 2079, 2475, 2970}},
      {17, 2, 20, {40, 64, 88, 120, 160, 250, 300, 349, 416, 499}},
      {17, 3, 30, {30, 48, 66, 90, 120, 198, 238, 277, 330, 396}},
      {24, 3, 8, {30, 48, 66, 90, 120, 180, 216, 252, 300, 360}},
      {27, 3, 16, {150, 240, 330, 450, 600, 900, 1080, 1260, 1500, 1800}},
      {28, 2, 8, {1200, 1920, 2640, 3600, 4800, 7200, 8640, 10080, 12000, 14400}},
      {30, 1, 29, {180, 288, 396, 540, 720, 1080, 1296, 1512, 1800, 2160}},
      {30, 2, 43, {90, 144, 198, 270, 360, 540, 648, 756, 900, 1080}},
      {30, 3, 15, {1800, 2880, 3960, 5400, 7200, 10800, 12960, 15120, 18000, 21600}},
      {33, 2, 27, {60, 96, 132, 180, 240, 360, 432, 504, 600, 720}},
      {36, 1, 38, {293, 468, 644, 878, 1170, 1316, 1463, 1755, 2106, 2457}},
      {42, 2, 27, {90, 144, 198, 270, 360, 540, 648, 756, 900, 1080}},
      {42, 3, 8, {30, 48, 66, 90, 120, 180, 216, 252, 300, 360}},
  };
  for (const Full& f : full) {
    EXPECT_EQ(artresonanceheroattrprop().getProp(f.hero, f.grid)->ResHeroID, f.partner) << f.hero << " " << f.grid;
    EXPECT_EQ(starValues(f.hero, f.grid), f.values) << f.hero << " " << f.grid;
  }
}

// The kept table of each row's base and schedule (the table's authoring
// files) rebuilds every row's ten values; only hero 17's grids 2 and 3 keep
// theirs as they are.
TEST(ArtifactTables, TheKeptBasesAndSchedulesRebuildEveryRow) {
  // The authoring files are read from the source tree, while the values they are compared with
  // come from the loaded table. A change made to only one of the two fails here.
  const std::filesystem::path folder = std::filesystem::path(orv::test::sourceRoot()) / "content" / "artresonanceheroattrprop";
  std::map<char, int> onSchedule;
  std::set<std::pair<int, int>> asGiven, seen;
  for (const char* file : {"heroes_01_25.json", "heroes_26_47.json"}) {
    auto text = orv::fs::readFile((folder / file).string());
    ASSERT_TRUE(text) << file;
    const nlohmann::json doc = nlohmann::json::parse(*text);
    for (const nlohmann::json& r : doc["rows"]) {
      const int hero = r["HeroID"].get<int>(), grid = r["ResGrid"].get<int>();
      SCOPED_TRACE("hero " + std::to_string(hero) + " grid " + std::to_string(grid));
      // Recorded before the cell's form is looked at, so rows with listed values count too. As a
      // set it ignores repeats, and the size of 180 at the end means that many different pairs.
      seen.insert({hero, grid});
      EXPECT_EQ(artresonanceheroattrprop().getProp(hero, grid)->ResHeroID, r["ResHeroID"].get<int>());
      const std::string cell = r["ResHeroStarAddValue"].get<std::string>();
      // A cell of this form lists its values directly. There is no base to rebuild from, so only
      // its partner is checked and its key is noted for the comparison at the end.
      if (cell.rfind("@steps(", 0) == 0) {
        asGiven.insert({hero, grid});
        continue;
      }
      // The cell must read like "@starsA(37.5)": the schedule letter at index 6, the opening
      // bracket at 7 and the closing one last. These checks come before the cut below, which
      // relies on those positions.
      ASSERT_EQ(cell.rfind("@stars", 0), 0u) << cell;
      ASSERT_EQ(cell[7], '(');
      ASSERT_EQ(cell.back(), ')');
      const char schedule = cell[6];
      // Must pass before kSchedules.at is called, which throws on an unknown letter.
      ASSERT_EQ(kSchedules.count(schedule), 1u) << cell;
      // Drops the 8 characters up to the bracket and the closing one. "@starsA(37.5)" has 13
      // characters, so 4 are kept: "37.5".
      const long long base = hundredths(cell.substr(8, cell.size() - 9));
      // Turns down the -1 of a malformed base as well as a base of 0.
      ASSERT_GT(base, 0) << cell;
      ++onSchedule[schedule];
      std::vector<double> want;
      // Hundredths times tenths are thousandths, so adding 500 before dividing by 1000 rounds
      // halves up. For a base of 37.5 at star 3, 3750 times 22 is 82500, plus 500 is 83000, which
      // gives 83. Whole numbers keep the halves exact.
      for (long long m : kSchedules.at(schedule)) want.push_back(static_cast<double>((base * m + 500) / 1000));
      EXPECT_EQ(starValues(hero, grid), want) << cell;
    }
  }
  EXPECT_EQ(seen.size(), 180u);
  // The three schedules cover 159 + 16 + 3 = 178 rows, and the two rows with listed values bring
  // the total to 180.
  EXPECT_EQ(onSchedule['A'], 159);
  EXPECT_EQ(onSchedule['B'], 16);
  EXPECT_EQ(onSchedule['C'], 3);
  EXPECT_EQ(asGiven, (std::set<std::pair<int, int>>{{17, 2}, {17, 3}}));
}

TEST(ArtifactTables, ThePartnerRelation) {
  // One map for each direction: partnersOf goes from a hero to the partners it names, namedBy
  // counts how many rows name a hero.
  std::map<int, std::set<int>> partnersOf;
  std::map<int, int> namedBy;
  for (const ArtResonanceHeroAttrRow& r : artresonanceheroattrprop().rows()) {
    EXPECT_NE(r.ResHeroID, r.HeroID) << r.HeroID;
    EXPECT_NE(artifactprop().getProp(r.ResHeroID), nullptr) << r.HeroID << " names " << r.ResHeroID;
    EXPECT_EQ(r.ResHeroArtLvlAddRate, 1);
    partnersOf[r.HeroID].insert(r.ResHeroID);
    ++namedBy[r.ResHeroID];
    // Grid 4 feeds a primary attribute with a base of 60, 67.5 or 75.
    if (r.ResGrid == 4) {
      // Values are rounded, so a base of 67.5 appears as 68 at star 1. A formula without a result
      // becomes 0 and fails the check.
      const double star1 = getLvlAttr(r.ResHeroStarAddValue, 1).value_or(0);
      EXPECT_TRUE(star1 == 60 || star1 == 68 || star1 == 75) << r.HeroID;
      const int attr = artifactprop().getProp(r.HeroID)->addAttrID(4);
      EXPECT_TRUE(attr >= 1 && attr <= 3) << r.HeroID;
    }
  }
  // Partners are kept in a set, so a size of 4 means that no hero names the same partner on two
  // grids.
  for (const auto& [hero, partners] : partnersOf) EXPECT_EQ(partners.size(), 4u) << hero;
  for (int id : heroKeys()) {
    // Heroes 44 and 47 are the two that no row names. The others are named by one to seven rows.
    if (id == 44 || id == 47) {
      EXPECT_EQ(namedBy.count(id), 0u) << id;
    } else {
      EXPECT_GE(namedBy[id], 1) << id;
      EXPECT_LE(namedBy[id], 7) << id;
    }
  }
  // Collects the pairs that name each other. Asking for hero < p keeps each pair once, smaller key
  // first, so 2 and 8 appear as {2, 8} only.
  std::set<std::pair<int, int>> mutual;
  for (const auto& [hero, partners] : partnersOf)
    for (int p : partners)
      if (hero < p && partnersOf[p].count(hero)) mutual.insert({hero, p});
  EXPECT_EQ(mutual, (std::set<std::pair<int, int>>{{2, 8}, {12, 34}, {21, 32}, {22, 28}, {23, 38}, {24, 35}, {25, 36}, {27, 35}}));
}

TEST(ArtifactTables, TheFeatureConstantsAndTheRowsTheyName) {
  const ArtifactBaseRow& base = artifactbaseprop().getProp();
  EXPECT_EQ(base.MagicStoneItemID, 38001);
  EXPECT_EQ(base.BDArtifactCostGold, 50);
  EXPECT_EQ(base.BDArtifactGetMStoneRate, 80);
  EXPECT_EQ(base.FinalAttrNeedHeroNum, 4);
  EXPECT_EQ(base.FinalAttrNeedHeroStar, 5);
  EXPECT_EQ(base.UseArtifactHeroLvl, 0);
  // The ceiling's item is the grids' unlock stone, a bag item of kind 16.
  EXPECT_EQ(artresonanceunlockprop().getProp(1)->NeedItemID, base.MagicStoneItemID);
  // Checked before the next line dereferences the row.
  ASSERT_NE(goodsprop().rowOf(38001), nullptr);
  EXPECT_EQ(goodsprop().rowOf(38001)->GoodsKind, 16);
  ASSERT_NE(goodsprop().rowOf(38011), nullptr);
  // The artifact unseals by the level where resonance opens.
  const std::optional<int> artifact = buildopenprop().openLevel(ARTIFACT_OPEN);
  ASSERT_TRUE(artifact);
  EXPECT_LE(*artifact, 30);
  // A missing level for ESCORT_OPEN counts as 0, so the comparison then fails for an artifact
  // level above 0 and does not pass unnoticed.
  EXPECT_LE(*artifact, buildopenprop().openLevel(ESCORT_OPEN).value_or(0));
}

}  // namespace
}  // namespace orv::app::props
