// The table builder: authoring files merged over the defaults in key order,
// the cells they chose, and the refusals of broken authoring files (each
// naming the file and the key, with nothing made).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PropGen.h"
#include "app/props/core/TableSet.h"
#include "app/props/skillprop.h"
#include "platform/FileSystem.h"
#include "support/TempDir.h"
#include "support/CheckoutPaths.h"

namespace orv::tools::propgen {
namespace {

// The key sets allow IDs 1 to 3 with Idx 0 or 1, and ID 10 with Idx 4 only, which makes seven
// valid keys. They and the defaults steer the build and are not written to the generated file.
const char* kDefaults = R"({
  "table": "toyprop",
  "content": "toys 2",
  "keys": ["ID", "Idx"],
  "keySets": [{"units": [[1, 3]], "indices": [0, 1]}, {"units": [[10, 10]], "indices": [4]}],
  "columns": [
    {"name": "ID", "type": "int", "default": 0},
    {"name": "Idx", "type": "int", "default": 0},
    {"name": "Name", "type": "text", "default": ""},
    {"name": "Grow", "type": "level", "arg": "level", "default": 0},
    {"name": "Dsc", "type": "segments", "default": [[""]]}
  ]
})";

// Each test works in its own temporary folder, where the constructor has already put the defaults.
// run reads the folder as it stands, so row files and a baseline must be written before the call.
class PropGen : public ::testing::Test {
 protected:
  PropGen() { dir.write("content/toyprop/defaults.json", kDefaults); }
  Generated run() { return generate(std::filesystem::path(dir.path()) / "content" / "toyprop"); }
  orv::test::TempDir dir;
};

TEST_F(PropGen, MergesTheAuthoringFilesOverTheDefaultsInKeyOrder) {
  // The rows are spread over two files and out of order on purpose. The result has to follow the
  // keys, whichever file a row came from, and the keys compare as numbers, so ID 10 comes after ID
  // 2.
  dir.write("content/toyprop/b.json", R"({"rows": [
    {"ID": 2, "Idx": 1, "Name": "zwei", "Grow": "return 2 * level"},
    {"ID": 1, "Idx": 0}
  ]})");
  dir.write("content/toyprop/a.json", R"({"rows": [
    {"ID": 10, "Idx": 4, "Dsc": [["x", {"formula": "Grow"}], ["y"]], "Name": "zehn"},
    {"ID": 1, "Idx": 1, "Grow": 0.5}
  ]})");
  Generated g = run();
  ASSERT_TRUE(g.ok()) << g.faults.front();
  // The whole text is compared, down to the spacing and the final line break, so the layout is
  // fixed too: one line for each column and one for each row. The row of ID 1, Idx 0 gives nothing
  // but its key and takes every other cell from the defaults.
  EXPECT_EQ(g.text, R"({
  "table": "toyprop",
  "content": "toys 2",
  "keys": ["ID", "Idx"],
  "columns": [
    {"name": "ID", "type": "int"},
    {"name": "Idx", "type": "int"},
    {"name": "Name", "type": "text"},
    {"name": "Grow", "type": "level", "arg": "level"},
    {"name": "Dsc", "type": "segments"}
  ],
  "rows": [
    [1, 0, "", 0, [[""]]],
    [1, 1, "", 0.5, [[""]]],
    [2, 1, "zwei", "return 2 * level", [[""]]],
    [10, 4, "zehn", 0, [["x", {"formula": "Grow"}], ["y"]]]
  ]
}
)");
  // Only cells that a row sets apart from the defaults are listed, so ID 1, Idx 0 has no line.
  // Within a row they follow the column order: Name comes before Dsc for ID 10, although a.json
  // gives them the other way round.
  EXPECT_EQ(g.chosen, "ID 1, Idx 1: Grow 0.5\n"
                      "ID 2, Idx 1: Name \"zwei\"\n"
                      "ID 2, Idx 1: Grow \"return 2 * level\"\n"
                      "ID 10, Idx 4: Name \"zehn\"\n"
                      "ID 10, Idx 4: Dsc [[\"x\", {\"formula\": \"Grow\"}], [\"y\"]]\n");
}

TEST_F(PropGen, RefusesABrokenAuthoringFileNamingFileAndKeyAndMakesNothing) {
  struct Case {
    const char* file;
    const char* fault;
  };
  // Each file holds one fault. ID 10 with Idx 0 is refused although both numbers occur in the key
  // sets, because a pair has to fit within a single set. The key "0" is refused as text and not
  // converted. Where a key is missing, the fault counts the row from 1, since there is no full key
  // to name it by.
  const Case cases[] = {
      {R"({"rows": [{"ID": 1, "Idx": 0, "Colour": 3}]})", "x.json: ID 1, Idx 0: \"Colour\" is not a column of toyprop"},
      {R"({"rows": [{"ID": 1, "Idx": 0, "Name": 7}]})", "x.json: ID 1, Idx 0, column Name: "},
      {R"({"rows": [{"ID": 1, "Idx": 0, "Grow": "return level +"}]})", "x.json: ID 1, Idx 0, column Grow: "},
      {R"({"rows": [{"ID": 1, "Idx": 0, "Dsc": "text"}]})", "x.json: ID 1, Idx 0, column Dsc: "},
      {R"({"rows": [{"ID": 4, "Idx": 0}]})", "x.json: ID 4, Idx 0: the key is outside the table's key sets"},
      {R"({"rows": [{"ID": 10, "Idx": 0}]})", "x.json: ID 10, Idx 0: the key is outside the table's key sets"},
      {R"({"rows": [{"ID": 1}]})", "x.json: row 1: the key Idx must be given as a whole number"},
      {R"({"rows": [{"ID": 1, "Idx": "0"}]})", "x.json: row 1: the key Idx must be given as a whole number"},
      {R"({"rows": [{"ID": 1, "Idx": 0}, {"ID": 1, "Idx": 0}]})", "x.json: ID 1, Idx 0: the key is given again"},
      {R"({"rows": [], "notes": 1})", "x.json: an authoring file is {\"rows\": [...]}"},
      {R"({"rows": [)", "x.json: not valid JSON"},
  };
  for (const Case& c : cases) {
    dir.write("content/toyprop/x.json", c.file);
    Generated g = run();
    ASSERT_FALSE(g.ok()) << c.file;
    EXPECT_TRUE(g.text.empty());
    // Exactly one fault is expected, so a broken cell must not set off further complaints about
    // the same row.
    ASSERT_EQ(g.faults.size(), 1u) << c.file << ": " << g.faults[0];
    EXPECT_NE(g.faults[0].find(c.fault), std::string::npos) << g.faults[0];
  }
}

// The file that repeats the key is blamed, and the file that gave it first is added, so the author
// sees both places to choose between.
TEST_F(PropGen, AKeyInTwoFilesNamesBoth) {
  dir.write("content/toyprop/a.json", R"({"rows": [{"ID": 3, "Idx": 1}]})");
  dir.write("content/toyprop/b.json", R"({"rows": [{"ID": 3, "Idx": 1}]})");
  Generated g = run();
  ASSERT_EQ(g.faults.size(), 1u);
  EXPECT_NE(g.faults[0].find("b.json: ID 3, Idx 1: the key is given again (first in "), std::string::npos);
  // Only the end of the path is compared, since the temporary folder in front of it is not known
  // to the test.
  EXPECT_NE(g.faults[0].find("a.json)"), std::string::npos);
}

TEST_F(PropGen, ABaselineReplacesTheDefaultsAndANoteIsNeverWritten) {
  // The layers are the defaults, then the baseline, then the row's own cells, each replacing the
  // one before. Dsc is not in the baseline, so it still comes from the defaults.
  dir.write("content/toyprop/baseline.json", R"({"note": "most toys", "cells": {"Name": "toy", "Grow": 3}})");
  dir.write("content/toyprop/a.json", R"({"rows": [
    {"ID": 1, "Idx": 0, "note": "the first toy keeps the baseline"},
    {"ID": 2, "Idx": 1, "note": "the second grows", "Grow": 0}
  ]})");
  Generated g = run();
  ASSERT_TRUE(g.ok()) << g.faults.front();
  EXPECT_NE(g.text.find("[1, 0, \"toy\", 3, [[\"\"]]]"), std::string::npos) << g.text;
  EXPECT_NE(g.text.find("[2, 1, \"toy\", 0, [[\"\"]]]"), std::string::npos) << g.text;
  // Notes may stand in the baseline and in a row, and neither the word nor its text may reach the
  // generated file.
  EXPECT_EQ(g.text.find("note"), std::string::npos);
  EXPECT_EQ(g.text.find("most toys"), std::string::npos);
  // What the rows chose is measured against the baseline.
  EXPECT_EQ(g.chosen, "ID 2, Idx 1: Grow 0\n");
}

TEST_F(PropGen, RefusesABrokenBaselineOrNoteAndMakesNothing) {
  struct Case {
    const char* baseline;
    const char* rows;
    const char* fault;
  };
  // A key has no baseline because each row must give its own. A baseline takes only a note, which
  // must be a text, and the cells, so a member such as rows is refused. In the last case the
  // baseline is sound and the fault lies in the row's note.
  const Case cases[] = {
      {R"({"cells": {"Colour": 1}})", R"({"rows": []})", "baseline.json: \"Colour\" is not a column of toyprop"},
      {R"({"cells": {"Name": 4}})", R"({"rows": []})", "baseline.json: column Name: "},
      {R"({"cells": {"ID": 4}})", R"({"rows": []})", "baseline.json: the key ID has no baseline"},
      {R"({"cells": {}, "rows": []})", R"({"rows": []})", "baseline.json: a baseline is {"},
      {R"({"note": 3, "cells": {}})", R"({"rows": []})", "baseline.json: a baseline is {"},
      {R"({"cells": {}})", R"({"rows": [{"ID": 1, "Idx": 0, "note": 5}]})", "x.json: ID 1, Idx 0: \"note\" must be a text"},
  };
  for (const Case& c : cases) {
    // Both files are rewritten on each pass, so a broken baseline does not carry over into the
    // next case.
    dir.write("content/toyprop/baseline.json", c.baseline);
    dir.write("content/toyprop/x.json", c.rows);
    Generated g = run();
    ASSERT_FALSE(g.ok()) << c.baseline;
    EXPECT_TRUE(g.text.empty());
    ASSERT_EQ(g.faults.size(), 1u) << c.baseline << ": " << g.faults[0];
    EXPECT_NE(g.faults[0].find(c.fault), std::string::npos) << g.faults[0];
  }
}

// A table the client loads is read through its own loader as well: a row
// whose record, value code or hook the loader refuses is refused by the
// builder, named by its file and key.
TEST(PropGenLoaderCheck, ARowTheTablesLoaderRefusesIsNamedByFileAndKey) {
  const std::filesystem::path root = orv::test::sourceRoot();
  // The defaults of the real table are used, so the column types and the loader's checks are those
  // of the shipped skilldataprop. The text is read once and copied into the folder of each case.
  std::ifstream in(root / "content" / "skilldataprop" / "defaults.json");
  std::stringstream defaults;
  defaults << in.rdbuf();
  // cells is a fragment of a JSON object, pasted into the braces of the second row below.
  struct Case {
    const char* cells;
    const char* fault;
  };
  // The pair of "ZDY" and its hook is checked both ways: p1p without "ZDY" in p1 is refused, and
  // so is "ZDY" without p1p. The formulas have to compile with the arguments their own hook
  // offers, so a name known to one hook may be unknown to another.
  const Case cases[] = {
      {R"("BuffParam1": {"buffID": 1, "colour": 2})", "column BuffParam1: unknown field \"colour\""},
      {R"("BuffParam1": {"buffID": 8, "p1": "W"})", "column BuffParam1: \"p1\" expected a number or one of"},
      {R"("MyOEParam": {"buffID": 2, "p1": "V", "p1p": "return V, 2"})", "\"p1p\" is given but its field does not hold \"ZDY\""},
      {R"("customEffect": {"action": "teleport"})", "column customEffect: unknown custom effect \"teleport\""},
      {R"("customSkillHurtValue": "return V +")", "column customSkillHurtValue: formula does not compile"},
      {R"("getPreExtEPos": "return targetX, targetY")", "column getPreExtEPos: "},
      {R"("FlyPos": {"x": 1, "z": 2})", "column FlyPos: unknown field \"z\""},
      // "ZDY" without its hook, and a record hook naming an argument only the hurt hook has.
      {R"("BuffParam1": {"buffID": 19, "cd": 1, "keepTime": 3, "p1": "ZDY"})",
       "column BuffParam1: \"p1\" holds \"ZDY\" but its hook \"p1p\" is not given"},
      {R"("BuffParam1": {"buffID": 19, "cd": 1, "keepTime": 3, "p1": "ZDY", "p1p": "return targetIdx, 1"})",
       "column BuffParam1: "},
  };
  for (const Case& c : cases) {
    // A new folder for each case keeps the files of one case from reaching the next.
    orv::test::TempDir dir;
    dir.write("content/skilldataprop/defaults.json", defaults.str());
    // The fault sits in the second row, behind a valid one. The test thus shows that the loader's
    // complaint is traced back to the right authoring row and not to the first row or to the whole
    // file.
    dir.write("content/skilldataprop/hero_03.json",
              std::string(R"({"rows": [{"HeroID": 3, "SkillIdx": 0}, {"HeroID": 3, "SkillIdx": 2, )") + c.cells + "}]}");
    // The folder carries the table's name, as the folders under content do.
    Generated g = generate(std::filesystem::path(dir.path()) / "content" / "skilldataprop");
    ASSERT_FALSE(g.ok()) << c.cells;
    EXPECT_TRUE(g.text.empty());
    ASSERT_EQ(g.faults.size(), 1u) << c.cells << ": " << g.faults[0];
    EXPECT_NE(g.faults[0].find("hero_03.json: HeroID 3, SkillIdx 2, "), std::string::npos) << g.faults[0];
    EXPECT_NE(g.faults[0].find(c.fault), std::string::npos) << g.faults[0];
  }
}

// The mechanics table's keys are its units' own: no hero 39 or 46, no unit
// 1005, no slot 1 or 4 of the transformation forms, no normal attack of the
// totems 1004 and 1015; each is refused naming its file and key.
TEST(PropGenLoaderCheck, AKeyOutsideTheMechanicsTablesUnitsIsRefused) {
  const std::filesystem::path root = orv::test::sourceRoot();
  std::ifstream in(root / "content" / "skilldataprop" / "defaults.json");
  std::stringstream defaults;
  defaults << in.rdbuf();
  // Only the first element spells out std::pair, which fixes the type of the list; the other
  // braces are then converted to it. Each pair is a unit and a slot.
  for (auto [unit, idx] : {std::pair{39, 0}, {46, 2}, {1005, 0}, {1007, 1}, {1010, 4}, {1004, 0}, {1015, 0}}) {
    orv::test::TempDir dir;
    dir.write("content/skilldataprop/defaults.json", defaults.str());
    // The row gives nothing but its key, so the rest comes from the defaults and the key is the
    // only thing that can be refused.
    dir.write("content/skilldataprop/extra.json", "{\"rows\": [{\"HeroID\": " + std::to_string(unit) +
                                                        ", \"SkillIdx\": " + std::to_string(idx) + "}]}");
    Generated g = generate(std::filesystem::path(dir.path()) / "content" / "skilldataprop");
    ASSERT_FALSE(g.ok()) << unit;
    EXPECT_TRUE(g.text.empty());
    // A key outside the sets ends in one fault, with no second complaint from the loader about the
    // same row.
    ASSERT_EQ(g.faults.size(), 1u);
    EXPECT_NE(g.faults[0].find("extra.json: HeroID " + std::to_string(unit) + ", SkillIdx " + std::to_string(idx) +
                               ": the key is outside the table's key sets"),
              std::string::npos)
        << g.faults[0];
  }
}

// The shipped skill text table is exactly what its authoring files make.
TEST(PropGenSkillTexts, TheShippedTableIsItsContent) {
  const std::filesystem::path root = orv::test::sourceRoot();
  Generated g = generate(root / "content" / "skillprop");
  ASSERT_TRUE(g.ok()) << g.faults.front();
  auto shipped = orv::fs::readResource(orv::app::props::tableFileName("skillprop"));
  ASSERT_TRUE(shipped);
  // Byte for byte again, so the authoring files are the place to change a skill text, followed by
  // a new build of the table.
  EXPECT_EQ(g.text, *shipped);
  EXPECT_TRUE(orv::app::props::SkillProp::load(g.text, "generated").ok());
}

// The generated file holds every row in the table's 29 columns, in their order.
TEST(PropGenSkillTexts, TheShippedTableHoldsEveryRowInItsTwentyNineColumns) {
  auto shipped = orv::fs::readResource(orv::app::props::tableFileName("skillprop"));
  ASSERT_TRUE(shipped);
  const nlohmann::json doc = nlohmann::json::parse(*shipped);
  // Rows store their cells by position, so the order of this list is part of the format. A new
  // column has to be added here at the place where the defaults file has it.
  const std::vector<std::string> order = {
      "AttrID1",  "AttrID2",   "Dsc_CN",   "Dsc_EN",     "HeroID",   "IsPassive", "L_Name",    "L_Name_EN",
      "Name_CN",  "Name_EN",   "R_Name",   "R_Name_EN",  "Rang",     "Rang_EN",   "S_Name",    "S_Name_EN",
      "SkillIdx", "V2_Name",   "V2_Name_EN", "V_Name",   "V_Name_EN", "Power",    "V_Value",   "V2_Value",
      "R_Rate",   "L_Level",   "S_Second", "LvlDsc_CN",  "LvlDsc_EN"};
  std::vector<std::string> columns;
  for (const auto& c : doc.at("columns")) columns.push_back(c.at("name").get<std::string>());
  EXPECT_EQ(columns, order);
  ASSERT_EQ(doc.at("rows").size(), 341u);
  // Each row must have 29 cells, one for each column; a shorter row would leave its last columns
  // without a value.
  for (const auto& row : doc.at("rows")) EXPECT_EQ(row.size(), order.size());
  // Only the presence of the content entry is checked, not its value, so that it can change along
  // with the texts.
  EXPECT_TRUE(doc.contains("content"));
}

}  // namespace
}  // namespace orv::tools::propgen
