// The curve macros of the table builder: cell and row macros expanded into
// plain formula texts, refusals of unknown macros and arguments outside
// their rungs (naming file and key, with nothing made), and the shipped
// monster table as its authoring files make it.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "Curves.h"
#include "PropGen.h"
#include "app/props/core/TableSet.h"
#include "app/props/formula/Formula.h"
#include "app/props/monsterprop.h"
#include "platform/FileSystem.h"
#include "support/TempDir.h"
#include "support/CheckoutPaths.h"

namespace orv::tools::propgen {
namespace {

// HPRef has a macro as its default, so a row that says nothing of HPRef still gets a curve. MPType
// defaults to 1, which decides where a profile puts its penetration: type 1 in PDeArmor, type 2 in
// MDeArmor.
const char* kCurveDefaults = R"j({
  "table": "curveprop",
  "keys": ["ID"],
  "columns": [
    {"name": "ID", "type": "int", "default": 0},
    {"name": "MPType", "type": "int", "default": 1},
    {"name": "Hit", "type": "level", "arg": "L", "default": 0},
    {"name": "Dodge", "type": "level", "arg": "L", "default": 0},
    {"name": "PDeCrit", "type": "level", "arg": "L", "default": 0},
    {"name": "MDeCrit", "type": "level", "arg": "L", "default": 0},
    {"name": "PDeArmor", "type": "level", "arg": "L", "default": 0},
    {"name": "MDeArmor", "type": "level", "arg": "L", "default": 0},
    {"name": "HPRef", "type": "level", "arg": "L", "default": "@hpref"},
    {"name": "AddHurt", "type": "level", "arg": "L", "default": 0},
    {"name": "Note", "type": "text", "default": ""}
  ]
})j";

// Each test gets a fresh fixture and so its own folder, with the defaults already written. A test
// then writes its row files and calls run, which builds the table from whatever the folder holds
// at that moment. A file written under the same name replaces the earlier one.
class PropGenCurves : public ::testing::Test {
 protected:
  PropGenCurves() { dir.write("content/curveprop/defaults.json", kCurveDefaults); }
  Generated run() { return generate(std::filesystem::path(dir.path()) / "content" / "curveprop"); }
  orv::test::TempDir dir;
};

// The column's cell of row `index` in a generated file, run at the level.
double cellAt(const Generated& g, std::size_t index, const std::string& column, double level) {
  const nlohmann::json doc = nlohmann::json::parse(g.text);
  // The search walks the columns until the name matches and has no end check, so the column must
  // exist in the generated table. Its position is also the position of the cell in the row.
  std::size_t c = 0;
  while (doc["columns"][c]["name"] != column) ++c;
  const nlohmann::json& cell = doc["rows"][index][c];
  // A cell holds either a plain number, which is the same at each level, or a formula text in L.
  if (cell.is_number()) return cell.get<double>();
  // A formula that does not evaluate gives -1, which no case expects, so it shows up as a
  // mismatch.
  return orv::app::props::evaluateFormula(cell.get<std::string>(), "L", level).value_or(-1);
}

TEST_F(PropGenCurves, CellAndRowMacrosBecomePlainFormulaTexts) {
  // The raw strings use the delimiter j because macro cells such as "@hit(3)" contain a closing
  // bracket followed by a quote, which would end a plain raw string early.
  dir.write("content/curveprop/rows.json", R"j({"rows": [
    {"ID": 1, "@profile": 1, "AddHurt": "@addhurt(3, 24)", "Note": "@late stays a text"},
    {"ID": 2, "MPType": 2, "@eliteProfile": 3, "AddHurt": "@late"},
    {"ID": 3, "Hit": "@hit(3)", "PDeArmor": "@pen(2)", "AddHurt": "@addhurt(1.5, 26)"}
  ]})j");
  Generated g = run();
  ASSERT_TRUE(g.ok()) << g.faults.front();
  // The first @ after the start of the rows must be the one in the Note text. That proves two
  // things at once: no macro is left in the level cells before it, and a text column is not
  // expanded. The search starts at the rows so that nothing in the head of the file counts.
  EXPECT_EQ(g.text.find('@', g.text.find("\"rows\"")), g.text.find("@late stays a text"));
  struct Case {
    std::size_t row;
    const char* column;
    double level, want;
  };
  // The levels sit on both sides of the steps at 55, 60 and 75. @addhurt(3, 24) gives 3 per level
  // up to 55 and 24 per level beyond: 3 * 55 = 165 at level 55, and 165 + 45 * 24 = 1245 at level
  // 100. With (1.5, 26) the same sum is 82.5 + 1170 = 1252.5.
  const Case cases[] = {
      // Profile 1: Hit rung 1, Dodge and de-crit rung 2, penetration rung 1 in PDeArmor.
      {0, "Hit", 59, 118},        {0, "Hit", 60, 120},         {0, "Dodge", 60, 120},     {0, "PDeCrit", 75, 360},
      {0, "MDeCrit", 74, 352},    {0, "PDeArmor", 54, 0},      {0, "PDeArmor", 55, 100},  {0, "MDeArmor", 80, 0},
      {0, "AddHurt", 54, 162},    {0, "AddHurt", 55, 165},     {0, "AddHurt", 100, 1245}, {0, "HPRef", 54, 0},
      {0, "HPRef", 55, 200},
      // Elite profile 3 on a magic row: Hit and penetration rung 3 (in MDeArmor),
      // Dodge and de-crit rung 2.
      {1, "Hit", 76, 370},        {1, "Dodge", 75, 180},       {1, "PDeCrit", 60, 240},   {1, "MDeArmor", 55, 180},
      {1, "MDeArmor", 75, 380},   {1, "PDeArmor", 80, 0},      {1, "AddHurt", 54, 0},     {1, "AddHurt", 100, 1250},
      {2, "Hit", 74, 352},        {2, "PDeArmor", 74, 302},    {2, "AddHurt", 100, 1252.5},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(cellAt(g, c.row, c.column, c.level), c.want) << c.row << " " << c.column << " " << c.level;
}

// A fault names the file, the key, the column and the macro as it was written, so the author can
// find the cell. Row macros stand for several columns, so their own faults name only the file and
// the key.
TEST_F(PropGenCurves, RefusesAnUnknownMacroOrAnArgumentOutsideItsRungsAndMakesNothing) {
  struct Case {
    const char* file;
    const char* fault;
  };
  // The cases cover unknown names, rungs outside 1 to 4 or not whole, wrong parameter counts, and
  // clashes. A column may be given by one source only, so @profile together with Hit is refused
  // and neither one wins. In the last case the text stops before the column name, because the two
  // profiles clash and the test leaves open which column is reported first.
  const Case cases[] = {
      {R"j({"rows": [{"ID": 1, "Hit": "@wobble(2)"}]})j", "x.json: ID 1, column Hit: \"@wobble(2)\": @wobble is not a curve"},
      {R"j({"rows": [{"ID": 1, "Hit": "@hit(5)"}]})j", "x.json: ID 1, column Hit: \"@hit(5)\": @hit takes a rung of 1 to 4"},
      {R"j({"rows": [{"ID": 1, "PDeArmor": "@pen(2.5)"}]})j", "x.json: ID 1, column PDeArmor: \"@pen(2.5)\": @pen takes a rung of 1 to 4"},
      {R"j({"rows": [{"ID": 1, "Hit": "@hp(2200, 70)"}]})j", "x.json: ID 1, column Hit: \"@hp(2200, 70)\": @hp takes the parameters (a, b, c)"},
      {R"j({"rows": [{"ID": 1, "Hit": "@attack(70)"}]})j", "x.json: ID 1, column Hit: \"@attack(70)\": @attack takes the parameters (a, c)"},
      {R"j({"rows": [{"ID": 1, "Hit": "@armour"}]})j", "x.json: ID 1, column Hit: \"@armour\": @armour takes the parameters (a, b)"},
      {R"j({"rows": [{"ID": 1, "Hit": "@crit(1, 2)"}]})j", "x.json: ID 1, column Hit: \"@crit(1, 2)\": @crit takes the parameters (k)"},
      {R"j({"rows": [{"ID": 1, "Dodge": "@dodge(0)"}]})j", "x.json: ID 1, column Dodge: \"@dodge(0)\": @dodge takes a rung"},
      {R"j({"rows": [{"ID": 1, "AddHurt": "@addhurt(5, 20)"}]})j", "x.json: ID 1, column AddHurt: \"@addhurt(5, 20)\": @addhurt takes one of the pairs"},
      {R"j({"rows": [{"ID": 1, "AddHurt": "@late(2)"}]})j", "x.json: ID 1, column AddHurt: \"@late(2)\": @late takes no arguments"},
      {R"j({"rows": [{"ID": 1, "AddHurt": "@pen(one)"}]})j", "x.json: ID 1, column AddHurt: \"@pen(one)\" is no curve macro"},
      {R"j({"rows": [{"ID": 1, "@profile": 4}]})j", "x.json: ID 1: @profile takes a profile of 1, 2 or 3, found 4"},
      {R"j({"rows": [{"ID": 1, "@profile": "2"}]})j", "x.json: ID 1: @profile takes a whole number"},
      {R"j({"rows": [{"ID": 1, "@rungs": 2}]})j", "x.json: ID 1: \"@rungs\" is not a row macro"},
      {R"j({"rows": [{"ID": 1, "MPType": 3, "@profile": 2}]})j", "x.json: ID 1: @profile needs the row's MPType, 1 or 2"},
      {R"j({"rows": [{"ID": 1, "@profile": 2, "Hit": "@hit(2)"}]})j", "x.json: ID 1, column Hit: given by @profile and again by the row"},
      {R"j({"rows": [{"ID": 1, "@profile": 2, "@eliteProfile": 1}]})j", "x.json: ID 1, column "},
  };
  // x.json is the only row file in the folder and is overwritten on each pass, so a fault always
  // belongs to the current case.
  for (const Case& c : cases) {
    dir.write("content/curveprop/x.json", c.file);
    Generated g = run();
    ASSERT_FALSE(g.ok()) << c.file;
    // A refused build leaves the text empty, so a caller never holds half a table.
    EXPECT_TRUE(g.text.empty());
    ASSERT_FALSE(g.faults.empty()) << c.file;
    // Only the first fault is compared, and only by a fragment, so further faults may follow it.
    EXPECT_NE(g.faults[0].find(c.fault), std::string::npos) << g.faults[0];
  }
  // A default that names an unknown curve is the defaults file's fault.
  dir.write("content/curveprop/x.json", R"j({"rows": []})j");
  // The rows are empty here, which shows that a default is checked in its own right and not only
  // when some row falls back on it.
  std::string broken = kCurveDefaults;
  // The count of 6 is the length of "@hpref". The replacement is one letter longer and so names no
  // curve.
  broken.replace(broken.find("@hpref"), 6, "@hpreff");
  dir.write("content/curveprop/defaults.json", broken);
  Generated g = run();
  ASSERT_FALSE(g.ok());
  EXPECT_NE(g.faults[0].find("defaults.json: column HPRef: the default \"@hpreff\""), std::string::npos) << g.faults[0];
}

// The catalogue is checked directly, without authoring files. An id that occurs twice fails at its
// insertion, and a formula that does not compile or gives no value at level 60 fails on its own
// line.
TEST(PropGenCurveCatalogue, EveryCurveHasItsOwnIdAndCompiles) {
  std::set<std::string> ids;
  for (const Curve& c : catalogue()) {
    EXPECT_TRUE(ids.insert(c.id).second) << c.id;
    EXPECT_TRUE(orv::app::props::evaluateFormula(c.text, "L", 60)) << c.id << ": " << c.text;
  }
  // The sum is 31 curves. It has to be raised when a curve is added, and it catches one that drops
  // out unnoticed.
  EXPECT_EQ(ids.size(), 16u + 8u + 1u + 5u + 1u);
}

// The fourth rung of each family and the shapes of a monster row's primary
// columns, at the levels around their steps.
TEST_F(PropGenCurves, TheFourthRungAndTheShapesExpandToTheirCurves) {
  // The columns serve only as holders here: a curve macro may stand in any level column, so Hit
  // carries @hp and Dodge carries @attack.
  dir.write("content/curveprop/rows.json", R"j({"rows": [
    {"ID": 1, "Hit": "@hit(4)", "Dodge": "@dodge(4)", "PDeCrit": "@decrit(4)", "PDeArmor": "@pen(4)"},
    {"ID": 2, "Hit": "@hp(2200, 70, 2)", "Dodge": "@attack(100, 1.35)", "PDeCrit": "@armour(5, 4.5)", "PDeArmor": "@crit(2.5)",
     "MDeArmor": "@hp(1450, 70, 0.95)"}
  ]})j");
  Generated g = run();
  ASSERT_TRUE(g.ok()) << g.faults.front();
  struct Case {
    std::size_t row;
    const char* column;
    double level, want;
  };
  // @hit(4) rises by 6 a level up to 60, by 10 up to 75 and by 14 after that: 360, then 360 + 15 *
  // 10 = 510, then 510 + 5 * 14 = 580. @hp(a, b, c) works out as a + (b + L / 2) * L * c, so
  // @hp(2200, 70, 2) at level 60 is 2200 + 100 * 60 * 2 = 14200.
  const Case cases[] = {
      {0, "Hit", 1, 6},         {0, "Hit", 59, 354},        {0, "Hit", 60, 360},       {0, "Hit", 74, 500},
      {0, "Hit", 75, 510},      {0, "Hit", 80, 580},        {0, "Dodge", 1, 4},        {0, "Dodge", 74, 331},
      {0, "Dodge", 75, 337.5},  {0, "Dodge", 80, 382.5},    {0, "PDeCrit", 1, 8},      {0, "PDeCrit", 60, 480},
      {0, "PDeCrit", 75, 690},  {0, "PDeArmor", 54, 0},     {0, "PDeArmor", 55, 200},  {0, "PDeArmor", 74, 485},
      {0, "PDeArmor", 75, 500}, {0, "PDeArmor", 80, 650},   {1, "Hit", 60, 14200},     {1, "Hit", 1, 2341},
      {1, "Dodge", 75, 1112.5}, {1, "PDeCrit", 10, 50},     {1, "PDeArmor", 60, 150},  {1, "MDeArmor", 1, 1516.975},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(cellAt(g, c.row, c.column, c.level), c.want) << c.row << " " << c.column << " " << c.level;
}

// A key outside the table's key sets is refused with its file and key, and
// nothing is made.
TEST_F(PropGenCurves, RefusesAKeyOutsideTheKeySets) {
  std::string banded = kCurveDefaults;
  // The key sets are put into the defaults text just before its columns. Both ends of a range
  // belong to it, so 20038 is a valid key while 20039 falls into the gap before 20040. The table
  // has a single key, so the set gives no indices.
  banded.insert(banded.find("\"columns\""), "\"keySets\": [{\"units\": [[20001, 20038], [20040, 20043]]}],\n  ");
  dir.write("content/curveprop/defaults.json", banded);
  dir.write("content/curveprop/rows.json", R"j({"rows": [{"ID": 20038, "Hit": "@hit(4)"}, {"ID": 20039, "Hit": "@hit(4)"}]})j");
  Generated g = run();
  ASSERT_FALSE(g.ok());
  EXPECT_TRUE(g.text.empty());
  EXPECT_NE(g.faults[0].find("rows.json: ID 20039: the key is outside the table's key sets"), std::string::npos)
      << g.faults[0];
}

// A partner's star steps: a base on its schedule, rounded half up star by
// star, or ten values as given; refusals name the cell and make nothing.
TEST(PropGenStarSteps, BasesOnTheirSchedulesAndValuesAsGiven) {
  orv::test::TempDir dir;
  dir.write("content/starprop/defaults.json", R"j({"table": "starprop", "keys": ["ID"], "columns": [
    {"name": "ID", "type": "int", "default": 0},
    {"name": "V", "type": "level", "arg": "star", "default": "return 0"}]})j");
  // Each base is multiplied by its schedule's factor for the star and then rounded. For
  // @starsA(37.5), star 1 is 37.5 and shows 38, star 3 is 2.2 times the base, 82.5, and shows 83.
  // @steps takes its ten values as they are.
  dir.write("content/starprop/rows.json", R"j({"rows": [
    {"ID": 1, "V": "@starsA(37.5)"}, {"ID": 2, "V": "@starsB(33.75)"}, {"ID": 3, "V": "@starsC(292.5)"},
    {"ID": 4, "V": "@steps(40, 64, 88, 120, 160, 250, 300, 349, 416, 499)"}, {"ID": 5, "V": "@starsA(7.5)"}]})j");
  const std::filesystem::path folder = std::filesystem::path(dir.path()) / "content" / "starprop";
  Generated g = generate(folder);
  ASSERT_TRUE(g.ok()) << g.faults.front();
  const nlohmann::json doc = nlohmann::json::parse(g.text);
  using V = std::vector<double>;
  // Each star is worked out from the base and not from the rounded star before it. @starsA(7.5)
  // starts at 8 but ends at 75, ten times the base, not at 80. The schedules end differently: A at
  // 10 times the base, B at 12 times and C at 8.4 times.
  const V want[] = {
      {38, 60, 83, 113, 150, 188, 225, 270, 315, 375},
      {34, 54, 74, 101, 135, 203, 243, 284, 338, 405},
      {293, 468, 644, 878, 1170, 1316, 1463, 1755, 2106, 2457},
      {40, 64, 88, 120, 160, 250, 300, 349, 416, 499},
      {8, 12, 17, 23, 30, 38, 45, 54, 63, 75},
  };
  for (std::size_t i = 0; i < std::size(want); ++i) {
    // Cell 0 is the ID and cell 1 the column V, which a star macro turns into a formula text.
    const std::string text = doc["rows"][i][1].get<std::string>();
    V got;
    for (int star = 1; star <= 10; ++star)
      got.push_back(orv::app::props::evaluateFormula(text, "star", star).value_or(-1));
    EXPECT_EQ(got, want[i]) << text;
    // Below star 1 and above 10 the ends hold.
    EXPECT_EQ(orv::app::props::evaluateFormula(text, "star", 0), want[i][0]);
    EXPECT_EQ(orv::app::props::evaluateFormula(text, "star", 13), want[i][9]);
  }

  // The base must be above 0 and have at most two decimals. The ten values must be whole and
  // strictly rising, so a repeated 9 at the end is refused just as a list of nine is.
  const char* refused[][2] = {
      {"@starsA(0)", "@starsA takes one base above 0"},
      {"@starsB(1.234)", "in steps of 0.01"},
      {"@starsA(2, 3)", "@starsA takes one base"},
      {"@starsD(30)", "@starsD is not a curve"},
      {"@steps(1, 2, 3, 4, 5, 6, 7, 8, 9)", "@steps takes ten whole values, rising"},
      {"@steps(1, 2, 3, 4, 5, 6, 7, 8, 9, 9)", "@steps takes ten whole values, rising"},
      {"@steps(1, 2, 3, 4, 5, 6, 7, 8, 9, 10.5)", "@steps takes ten whole values"},
  };
  for (const auto& [cell, fault] : refused) {
    // The good rows from above are overwritten, so the refused cell is the only one in the table.
    dir.write("content/starprop/rows.json", std::string(R"j({"rows": [{"ID": 1, "V": ")j") + cell + R"j("}]})j");
    Generated bad = generate(folder);
    ASSERT_FALSE(bad.ok()) << cell;
    EXPECT_TRUE(bad.text.empty());
    EXPECT_NE(bad.faults[0].find(std::string("ID 1, column V: \"") + cell + "\": "), std::string::npos) << bad.faults[0];
    EXPECT_NE(bad.faults[0].find(fault), std::string::npos) << bad.faults[0];
  }
}

// The shipped resonance partner table is exactly what its authoring files make.
TEST(PropGenResonance, TheShippedTableIsItsContent) {
  const std::filesystem::path root = orv::test::sourceRoot();
  Generated g = generate(root / "content" / "artresonanceheroattrprop");
  ASSERT_TRUE(g.ok()) << g.faults.front();
  auto shipped = orv::fs::readResource(orv::app::props::tableFileName("artresonanceheroattrprop"));
  ASSERT_TRUE(shipped);
  // The comparison is byte for byte. After a change to the authoring files the table has to be
  // built again, or this test fails; an edit made by hand in the shipped file fails it too.
  EXPECT_EQ(g.text, *shipped);
}

// The shipped monster table is exactly what its authoring files make.
TEST(PropGenMonsters, TheShippedTableIsItsContent) {
  const std::filesystem::path root = orv::test::sourceRoot();
  Generated g = generate(root / "content" / "monsterprop");
  ASSERT_TRUE(g.ok()) << g.faults.front();
  auto shipped = orv::fs::readResource(orv::app::props::tableFileName("monsterprop"));
  ASSERT_TRUE(shipped);
  EXPECT_EQ(g.text, *shipped);
  // The generated text must also pass the game's own loader, since equal files alone would not
  // show that the table can be read.
  EXPECT_TRUE(orv::app::props::MonsterProp::load(g.text, "generated").ok());
  // The chosen cells name the rows' coefficients, never a macro.
  EXPECT_NE(g.chosen.find("ID 10030: HP \"return 800 + (40 + L / 2) * L * 3\""), std::string::npos);
  // The texts chosen for the heroes fought as monsters, in both languages.
  EXPECT_NE(g.chosen.find("ID 20005: Name_EN \"Frostwhisper\""), std::string::npos);
  EXPECT_NE(g.chosen.find("ID 22005: Name_CN \"霜语者(精英)\""), std::string::npos);
  EXPECT_NE(g.chosen.find("ID 20036: Desc_EN \"An epic hero: "), std::string::npos);
  // The list of chosen cells is written after expansion, so an @ anywhere in it would mean a macro
  // had slipped through.
  EXPECT_EQ(g.chosen.find('@'), std::string::npos);
}

}  // namespace
}  // namespace orv::tools::propgen
