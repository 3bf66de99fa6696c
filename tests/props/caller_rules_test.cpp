// The summon table against what its rules state about all seventeen rows:
// ids and models, careers, damage kinds, speeds and restrictions, the five
// constant statistics, the statistics that are 0 everywhere, the rows with
// nothing further, every shape of level at every level, and the texts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "app/props/callerprop.h"
#include "app/props/core/TableFile.h"
#include "app/props/monstercolorattrprop.h"

namespace orv::app::props {
namespace {

// Both ends of the loops below are inclusive, so each statistic is read at levels 1 to 120.
constexpr int kTopLevel = 120;

// The fixed columns: ModelID, CareerID, MPType, MvSpeed, AtkSpeed, CannotAttack,
// CannotMove, InvincibleFlag, HP, PAttack, MAttack, PArmor, MArmor.
const std::map<int, std::array<double, 13>> kFixed = {
    {1002, {1002, 3, 1, 0, 70, 0, 1, 1, 1, 50, 0, 0, 0}},      {1003, {1003, 2, 1, 0, 50, 0, 1, 1, 1, 50, 0, 0, 0}},
    {1004, {1004, 1, 2, 0, 50, 1, 1, 1, 1, 0, 0, 0, 0}},       {1006, {1006, 1, 2, 120, 55, 0, 0, 0, 100, 0, 5, 10, 5}},
    {1007, {1007, 1, 2, 180, 80, 0, 0, 0, 250, 5, 5, 10, 10}}, {1008, {10022, 3, 2, 105, 55, 0, 0, 0, 235, 5, 15, 0, 0}},
    {1009, {10006, 1, 1, 130, 65, 0, 0, 0, 500, 10, 0, 10, 10}}, {1010, {1010, 1, 1, 170, 75, 0, 0, 0, 100, 5, 5, 10, 0}},
    {1011, {10001, 2, 2, 125, 55, 0, 0, 0, 200, 0, 15, 10, 10}}, {1012, {10023, 2, 2, 155, 60, 0, 0, 0, 250, 5, 5, 10, 0}},
    {1013, {1013, 3, 2, 0, 55, 0, 1, 0, 50, 5, 5, 0, 0}},      {1014, {10037, 1, 1, 130, 65, 0, 0, 0, 50, 5, 0, 0, 0}},
    {1015, {1015, 1, 2, 0, 50, 1, 1, 1, 1, 0, 0, 0, 0}},       {1016, {10036, 2, 2, 125, 55, 0, 0, 0, 0, 0, 0, 10, 10}},
    {1017, {10047, 2, 2, 125, 55, 0, 0, 0, 200, 0, 100, 10, 10}}, {1018, {10039, 1, 1, 150, 65, 0, 0, 0, 100, 10, 0, 0, 0}},
    {1019, {10036, 2, 2, 125, 55, 0, 0, 0, 200, 0, 0, 10, 10}},
};

// The shapes of level, written as the rules give them.
double shape(char s, double L) {
  // The first test that holds picks the piece, so the bounds must stay in rising order. For shape
  // A, level 59 gives 236, level 60 gives 240, level 74 gives 352 and level 75 gives 360; the
  // pieces meet, since 240 + 8 * 15 is also 360.
  switch (s) {
    case 'A': return L < 60 ? 4 * L : L < 75 ? 240 + 8 * (L - 60) : 360 + 10 * (L - 75);
    // Nothing below level 55, then a jump: level 54 gives 0, level 55 gives 180, and level 75
    // gives 380 from either piece.
    case 'B': return L < 55 ? 0 : L < 75 ? 180 + 10 * (L - 55) : 380 + 25 * (L - 75);
    case 'C': return L < 55 ? 9 * L : 495 + 14 * (L - 55);
    case 'D': return L < 60 ? 3 * L : 180 + 6 * (L - 60);
    // The half steps make this a fractional shape: level 1 is 2.5 and level 76 is 231.5, which is
    // why the whole comparison runs in double.
    case 'E': return L < 60 ? 2.5 * L : L < 75 ? 150 + 5 * (L - 60) : 225 + 6.5 * (L - 75);
    case 'F': return L < 60 ? 6 * L : L < 75 ? 360 + 10 * (L - 60) : 510 + 14 * (L - 75);
    case 'G': return L < 55 ? 0 : L < 75 ? 150 + 8 * (L - 55) : 310 + 20 * (L - 75);
    // Shapes H to K share one form, 0 up to level 54 and then a start value plus a fixed step;
    // here level 55 gives 60 and level 56 gives 64.
    case 'H': return L < 55 ? 0 : 60 + 4 * (L - 55);
    case 'I': return L < 55 ? 0 : 200 + 80 * (L - 55);
    case 'J': return L < 55 ? 0 : 125 + 25 * (L - 55);
    case 'K': return L < 55 ? 0 : 75 + 15 * (L - 55);
    // The one quadratic piece: level 10 gives 21 + 2 + 2 = 25. From level 55 it is linear like the
    // others.
    case 'L': return L < 55 ? 0.21 * L * L + 0.2 * L + 2 : 538 + 13 * (L - 55);
    case 'M': return L < 60 ? 2 * L : 120 + 4 * (L - 60);
    case 'N': return L < 55 ? 12 * L : 660 + 10 * (L - 55);
    case 'O': return L < 55 ? 2 * L : 110 + 25 * (L - 55);
    // Any letter without a case ends here too, so a new shape needs its case before a row string
    // may use its letter.
    default: return 0;  // '0'
  }
}

// Hit, Dodge, PDeCrit, MDeCrit, PDeArmor, MDeArmor, VampireLvl, CritV, DecHurt,
// DecCritHurt, AddHurt; rows not listed hold 0 in all of them.
const char* const kShapeColumns[] = {"Hit",      "Dodge",      "PDeCrit", "MDeCrit", "PDeArmor",    "MDeArmor",
                                     "VampireLvl", "CritV", "DecHurt", "DecCritHurt", "AddHurt"};
// Letter c of a string belongs to kShapeColumns[c], so each string needs eleven letters in that
// order. For 1006 this reads Hit D, Dodge E, PDeCrit F, MDeCrit F, PDeArmor 0, MDeArmor G,
// VampireLvl H, CritV I, DecHurt J, DecCritHurt K and AddHurt L.
const std::map<int, const char*> kCallerShapes = {
    {1002, "A0AAB00000C"}, {1006, "DEFF0GHIJKL"}, {1008, "AMAA0GHIJKN"}, {1009, "DEAAG0HIJKN"},
    {1011, "DMAA0GHIJKN"}, {1013, "AMAA0BHIJKN"}, {1014, "DEFFG0HIJKN"}, {1016, "AMAA0BHIJKN"},
    {1017, "AMAA0BHIJKN"}, {1018, "AMAAB0HIJKN"}, {1019, "AMAA0BHIJKO"},
};

// Finds a formula by its column name: kStatisticNames and kStatistics run in parallel, and the
// matching index gives the member pointer that is applied to the row. An entry added to one array
// needs its partner at the same place in the other.
const LevelFormula& statistic(const CallerRow& row, const std::string& name) {
  for (std::size_t i = 0; i < CallerProp::kStatisticNames.size(); ++i)
    if (name == CallerProp::kStatisticNames[i]) return row.*CallerProp::kStatistics[i];
  // A misspelt name marks the test as failed but does not stop it, so a formula must still be
  // returned.
  ADD_FAILURE() << "no statistic " << name;
  // Static because the function returns a reference; a local object would be gone by the time the
  // caller reads it.
  static const LevelFormula none;
  return none;
}

// In UTF-8 each byte of a character outside ASCII is 0x80 or more, so one such byte is enough to
// tell Chinese text from plain English.
bool hasNonAscii(const std::string& s) {
  // The bytes are read as unsigned: where plain char is signed they would be negative and never
  // reach 0x80.
  for (unsigned char c : s)
    if (c >= 0x80) return true;
  return false;
}

// Reads each summon by id and holds it against kFixed, so a changed balance value in the shipped
// table has to be changed there as well.
TEST(CallerPropRules, TheSeventeenRowsAndTheirFixedColumns) {
  const CallerProp& t = callerprop();
  // Compares order as well as content; the ids have a gap at 1005.
  EXPECT_EQ(t.firstKeys(), (std::vector<int>{1002, 1003, 1004, 1006, 1007, 1008, 1009, 1010, 1011, 1012, 1013, 1014,
                                             1015, 1016, 1017, 1018, 1019}));
  for (const auto& [id, want] : kFixed) {
    SCOPED_TRACE("summon " + std::to_string(id));
    const CallerRow& r = *t.getProp(id);
    EXPECT_EQ(r.ID, id);
    // The same rule the loader applies to ModelID: 1006 uses its own id, while 1008 borrows model
    // 10022.
    EXPECT_TRUE(r.ModelID == id || r.ModelID > 10000);
    // Laid out in the column order of kFixed and widened to double, so that one loop can compare
    // flags, ids and formula values alike. The formulas are read at level 1.
    const double got[13] = {double(r.ModelID), double(r.CareerID), double(r.MPType), *r.MvSpeed.at(1), *r.AtkSpeed.at(1),
                            double(r.CannotAttack), double(r.CannotMove), double(r.InvincibleFlag), *r.HP.at(1),
                            *r.PAttack.at(1), *r.MAttack.at(1), *r.PArmor.at(1), *r.MArmor.at(1)};
    // The index printed on failure counts from 0 in the kFixed order; 8, for example, is HP.
    for (std::size_t i = 0; i < 13; ++i) EXPECT_EQ(got[i], want[i]) << "fixed column " << i;
    // The five first statistics are the same at every level.
    for (const char* s : {"HP", "PAttack", "MAttack", "PArmor", "MArmor"}) EXPECT_TRUE(statistic(r, s).isConstant()) << s;
    // Only row 1018 writes its speeds as formulas.
    EXPECT_EQ(r.MvSpeed.isConstant(), id != 1018);
    EXPECT_EQ(r.AtkSpeed.isConstant(), id != 1018);
    // This includes 1018: its speed is written as a formula, yet levels 1 and 120 must give the
    // same value.
    EXPECT_EQ(r.MvSpeed.at(kTopLevel), r.MvSpeed.at(1));
  }
  // Two rows share one monster model; the summon cap counts them together.
  EXPECT_EQ(t.getProp(1016)->ModelID, t.getProp(1019)->ModelID);
}

// Walks all rows, not only those in kCallerShapes, so a row without shapes is also proved to hold
// 0 in the eleven columns.
TEST(CallerPropRules, EveryFurtherStatisticFollowsItsShapeAtEveryLevel) {
  for (const CallerRow& r : callerprop().rows()) {
    SCOPED_TRACE("summon " + std::to_string(r.ID));
    // A row that is not in the map is not an error; its columns are then compared with shape '0'.
    const auto shapes = kCallerShapes.find(r.ID);
    for (const char* zero : {"PCrit", "MCrit", "CureE", "DecMP", "HPRef", "Thump"})
      for (int L = 1; L <= kTopLevel; ++L) ASSERT_EQ(statistic(r, zero).at(L), 0.0) << zero << " level " << L;
    for (std::size_t c = 0; c < std::size(kShapeColumns); ++c) {
      // The column index c is used for the name and for the letter alike, which ties the order of
      // the two tables together.
      const char s = shapes == kCallerShapes.end() ? '0' : shapes->second[c];
      for (int L = 1; L <= kTopLevel; ++L) {
        const auto got = statistic(r, kShapeColumns[c]).at(L);
        // The formula may give no value, so this has to pass before the result is dereferenced. As
        // an ASSERT it also ends the test at the first bad level instead of reporting up to 120 of
        // them.
        ASSERT_TRUE(got) << kShapeColumns[c] << " level " << L;
        // Compared within a few units in the last place, since coefficients such as 0.21 and 2.5
        // may be rounded differently when the table's formula is evaluated in another order.
        ASSERT_DOUBLE_EQ(*got, shape(s, L)) << kShapeColumns[c] << " shape " << s << " level " << L;
      }
    }
  }
}

// Names must differ from summon to summon; descriptions need only be present and in the right
// script.
TEST(CallerPropRules, EverySummonHasItsOwnNameAndDescriptionInBothLanguages) {
  std::set<std::string> cn, en;
  for (const CallerRow& r : callerprop().rows()) {
    SCOPED_TRACE("summon " + std::to_string(r.ID));
    EXPECT_TRUE(hasNonAscii(r.Name.cn) && hasNonAscii(r.Desc.cn));
    // English text must be pure ASCII, so a typographic quote or dash would fail here just as a
    // Chinese character would.
    EXPECT_FALSE(r.Name.en.empty() || r.Desc.en.empty() || hasNonAscii(r.Name.en) || hasNonAscii(r.Desc.en));
    // insert reports false in second when the name is already in the set, so the later of two
    // equal names is the one reported.
    EXPECT_TRUE(cn.insert(r.Name.cn).second) << r.Name.cn;
    EXPECT_TRUE(en.insert(r.Name.en).second) << r.Name.en;
  }
}

// Breaks one cell at a time in a copy of the shipped file and expects the loader to refuse it with
// one exact message.
TEST(CallerPropRules, ARowOutsideTheKindsIsALoadFault) {
  struct Case {
    const char* column;
    int value;
    const char* says;
  };
  // The values sit just outside each range where the edge matters: model 10000 is refused while
  // 10001, used by row 1011, is accepted.
  const Case cases[] = {
      {"ModelID", 5, "expected the summon's own id or a monster model above 10000, found 5"},
      {"ModelID", 10000, "expected the summon's own id or a monster model above 10000, found 10000"},
      {"CareerID", 4, "expected 1 to 3, found 4"},
      {"CareerID", 0, "expected 1 to 3, found 0"},
      {"MPType", 3, "expected 1 to 2, found 3"},
      {"CannotMove", 2, "expected 0 to 1, found 2"},
      {"InvincibleFlag", -1, "expected 0 to 1, found -1"},
  };
  const std::optional<std::string> shipped = readTableFile("res/props/callerprop.json").text;
  ASSERT_TRUE(shipped);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " " + std::to_string(c.value));
    // Parsed anew for each case, so the fault of one case does not carry over into the next.
    nlohmann::json doc = nlohmann::json::parse(*shipped);
    // The column is found by name, which keeps the cases valid when columns move. The loop ends
    // only on a match, so a case must name a column that exists.
    std::size_t col = 0;
    while (doc["columns"][col]["name"] != c.column) ++col;
    // Index 2 is the third row, summon 1004; the message counts rows from 1 and therefore says row
    // 3.
    doc["rows"][2][col] = c.value;
    auto t = CallerProp::load(doc.dump(), "res/props/callerprop.json");
    ASSERT_FALSE(t.ok());
    // Exactly one fault: a bad cell must not set off further complaints about the same row.
    ASSERT_EQ(t.errors.size(), 1u);
    EXPECT_EQ(t.errors[0].describe(), std::string("res/props/callerprop.json: row 3 (ID 1004), column ") + c.column +
                                          ": " + c.says);
  }
}

// Checks the shipped rates first, then a small two-row table whose second rate is 0, which shows
// that 0 itself is refused.
TEST(MonsterColorAttrPropRules, EveryColourCodeHasAPositiveRate) {
  const MonsterColorAttrProp& t = monstercolorattrprop();
  EXPECT_EQ(t.firstKeys(), (std::vector<int>{10, 20, 21, 30, 31, 32, 40, 41, 42, 43, 44, 50}));
  for (const auto& r : t.rows()) EXPECT_GT(r.AttrRate, 0) << r.Color;
  auto bad = MonsterColorAttrProp::load(
      R"({"table": "monstercolorattrprop", "keys": ["Color"], "columns": [{"name": "Color", "type": "int"},
          {"name": "AttrRate", "type": "number"}], "rows": [[10, 1], [20, 0]]})",
      "res/props/monstercolorattrprop.json");
  ASSERT_FALSE(bad.ok());
  // rfind with position 0 matches only at the start, so this fixes the file, row, key and column
  // but leaves the rest of the wording free.
  EXPECT_EQ(bad.errors[0].describe().rfind("res/props/monstercolorattrprop.json: row 2 (Color 20), column AttrRate", 0), 0u);
}

}  // namespace
}  // namespace orv::app::props
