// The battlefield object tables: the type table against what its rules state
// about all 28 rows, the stage layouts that ship without a row, the slot
// records, and files that break the tables' forms.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/battle/BDefine.h"
#include "app/battle/pos/BScene.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableFile.h"
#include "app/props/fieldprop.h"
#include "app/props/fieldscenesprop.h"
#include "platform/FileSystem.h"

namespace orv::app::props {
namespace {

using nlohmann::json;

// The table's kinds and grid are the battle's own.
static_assert(kFieldKindNone == battle::FK_None && kFieldKindLowerBar == battle::FK_LowerBar &&
              kFieldKindHightBar == battle::FK_HightBar && kFieldKindBuff == battle::FK_Buff &&
              kFieldKindTrap == battle::FK_Trap && kFieldKindTower == battle::FK_Tower);
// These limits bound the start cells a layout may name, and the battle scene indexes the same
// grid. Checking at compile time means that a change on one side alone stops the build. Columns -6
// to 26 make 33, the widest object the type table accepts.
static_assert(kFieldGridRowMax == battle::BScene::rowIDMax && kFieldGridColumnMin == battle::BScene::columnIDMin &&
              kFieldGridColumnMax == battle::BScene::columnIDMax);

// A family of object types that share kind and animation. Ids run up by one from firstId, one for
// each entry in colsByRows, and an entry holds columns first, then rows.
struct Group {
  int firstId, kind;
  const char* aniName;
  std::vector<std::pair<int, int>> colsByRows;
};

TEST(FieldTables, TheTypeTableHoldsTheTwentyEightObjectTypesAsTheRulesGiveThem) {
  // Nine families of three sizes and the lone type 91 make 9 * 3 + 1 = 28 rows.
  const Group groups[] = {
      {1, 1, "field_liefeng", {{2, 2}, {2, 3}, {2, 4}}},  {11, 1, "field_xiangzi", {{2, 2}, {5, 2}, {2, 6}}},
      {21, 1, "field_jingji", {{2, 2}, {5, 2}, {2, 6}}},  {31, 1, "field_mujuma", {{2, 3}, {2, 4}, {2, 6}}},
      {41, 1, "field_tiejuma", {{2, 3}, {2, 4}, {2, 6}}}, {51, 3, "field_zhiliao", {{2, 2}, {3, 3}, {4, 4}}},
      {61, 3, "field_du", {{2, 2}, {3, 3}, {4, 4}}},      {71, 3, "field_jiansu", {{2, 2}, {3, 3}, {4, 4}}},
      {81, 4, "field_dici", {{2, 2}, {4, 2}, {2, 6}}},    {91, 5, "field_jianta", {{4, 2}}},
  };
  const FieldProp& t = fieldprop();
  std::set<int> expected;
  for (const Group& g : groups)
    for (std::size_t i = 0; i < g.colsByRows.size(); ++i) {
      // For example, the family starting at 11 has {2, 6} as its third entry, so type 13 must be 2
      // columns wide and 6 rows high.
      const int id = g.firstId + static_cast<int>(i);
      expected.insert(id);
      const FieldRow* row = t.getProp(id);
      ASSERT_NE(row, nullptr) << id;
      SCOPED_TRACE(id);
      EXPECT_EQ(row->FiledID, id);
      EXPECT_EQ(row->FieldKind, g.kind);
      EXPECT_EQ(row->AniName, g.aniName);
      EXPECT_FALSE(row->FieldName.empty());
      EXPECT_EQ(row->WidthColNum, g.colsByRows[i].first);
      EXPECT_EQ(row->HeightRowNum, g.colsByRows[i].second);
      // Only type 91 departs from the 400 by 400 size, and only types 81 to 83 from the times of 1
      // and 1.
      const bool tower = id == 91, spikes = id >= 81 && id <= 83;
      EXPECT_EQ(row->Width, tower ? 233 : 400);
      EXPECT_EQ(row->Hight, tower ? 269 : 400);
      EXPECT_EQ(row->PreTime, spikes ? 6 : 1);
      EXPECT_EQ(row->MidTime, 0);
      EXPECT_EQ(row->LastTime, spikes ? 5 : 1);
    }
  // Exactly these rows, no other; the labels tell the types apart.
  std::set<int> found;
  std::set<std::string> labels;
  for (const FieldRow& row : t.rows()) {
    found.insert(row.FiledID);
    labels.insert(row.FieldName);
  }
  // The set alone would hide an id that occurs twice, so the row count is checked as well. With 28
  // rows, 28 different labels mean that no two types share one.
  EXPECT_EQ(found, expected);
  EXPECT_EQ(t.rowCount(), 28u);
  EXPECT_EQ(labels.size(), 28u);
  // Id 4 falls in the gap between the first two families, and 92 lies just past the last type.
  EXPECT_EQ(t.getProp(4), nullptr);
  EXPECT_EQ(t.getProp(92), nullptr);
}

TEST(FieldTables, TheStageLayoutsShipWithoutARowAndLookUpToNothing) {
  const FieldScenesProp& t = fieldscenesprop();
  EXPECT_EQ(t.rowCount(), 0u);
  EXPECT_TRUE(t.firstKeys().empty());
  EXPECT_EQ(t.getProp(1, 0), nullptr);
  // An instance without rows gives a null pointer here, not an empty list, so callers must test it
  // before use.
  EXPECT_EQ(t.keysUnder(1), nullptr);
  // The file itself, loaded afresh: a keyed table of no rows is a table.
  auto text = orv::fs::readResource(tableFileName(FieldScenesProp::kName));
  ASSERT_TRUE(text);
  auto loaded = FieldScenesProp::load(*text, "empty.json");
  // The streamed text is evaluated only when the assertion fails, so errors.front() is not reached
  // on an empty list after a good load.
  ASSERT_TRUE(loaded.ok()) << loaded.errors.front().describe();
  EXPECT_EQ(loaded.table->rowCount(), 0u);
  EXPECT_EQ(loaded.table->getProp(0, 0), nullptr);
}

// The shipped layout file with `rows` in place of its (empty) rows.
json layoutDoc(json rows) {
  auto text = orv::fs::readResource(tableFileName(FieldScenesProp::kName));
  // ASSERT macros can only be used in functions returning void. This one returns a document, so it
  // records the failure and parses an empty object instead.
  EXPECT_TRUE(text.has_value());
  json doc = json::parse(text.value_or("{}"));
  // Only the rows are replaced; the column list stays the shipped one, so test rows are judged by
  // the real layout and must follow its order.
  doc["rows"] = std::move(rows);
  return doc;
}

// A layout row of instance (ins, sub) whose slot 1 and 3 are filled.
json layoutRow(int ins, int sub, json params1, json params3 = nullptr) {
  // InsID, InsSID, FieldID1-4, StartRowID1-4, StartColumnID1-4, HP1-4, Params1-4
  return json::array({ins, sub, 51, 0, 91, 0, 2, 0, 5, 0, 3, 0, 10, 0, 0, 0, 800, 0,
                      std::move(params1), nullptr, std::move(params3), nullptr});
}

TEST(FieldTables, LayoutRowsGiveTheirSlotsAndTheSlotRecords) {
  const json zone = {{"FBID", 101}, {"KeepTime", 30}, {"CD", 1.5}, {"Params", {{"p1", 120}}}};
  // This record leaves out CD on purpose, to show that a missing field is kept as missing.
  const json tower = {{"FBID", 301},
                      {"KeepTime", 60},
                      {"Params",
                       {{"ARang", 500}, {"HitNum", 2}, {"FlyType", 7}, {"FlySpeed", 900}, {"FlyPos", {{"y", 40}}},
                        {"FlyHurtType", 3}, {"HurtValue", 75.5}, {"HitEType", 1}, {"IntType", 0}}}};
  json rows = json::array({layoutRow(1001, 2, zone, tower), layoutRow(1001, 3, json::object())});
  auto loaded = FieldScenesProp::load(layoutDoc(rows).dump(), "layouts");
  ASSERT_TRUE(loaded.ok()) << loaded.errors.front().describe();
  const FieldScenesProp& t = *loaded.table;
  ASSERT_NE(t.getProp(1001, 2), nullptr);
  EXPECT_EQ(t.getProp(1001, 1), nullptr);
  EXPECT_EQ(t.getProp(1002, 2), nullptr);

  const FieldScenesRow& row = *t.getProp(1001, 2);
  const FieldSceneSlot s1 = row.slot(1), s2 = row.slot(2), s3 = row.slot(3);
  // A slot gathers the cells with the same number from the five column groups: slot 1 reads the
  // first cell of each, and slot 3 the third, giving 91, 5, 10, 800 and the tower record.
  EXPECT_EQ(s1.FieldID, 51);
  EXPECT_EQ(s1.StartRowID, 2);
  EXPECT_EQ(s1.StartColumnID, 3);
  EXPECT_EQ(s1.HP, 0);
  // Params is a pointer to an optional, so both levels are tested before the double dereference
  // below.
  ASSERT_TRUE(s1.Params && s1.Params->has_value());
  const FieldSlotParams& p1 = **s1.Params;
  // Completeness concerns the record's own fields: this one has all four, though its inner Params
  // holds nothing but p1.
  EXPECT_TRUE(p1.complete());
  EXPECT_EQ(p1.FBID, 101);
  EXPECT_EQ(p1.CD, 1.5);
  EXPECT_EQ(p1.Params->p1, 120);
  EXPECT_FALSE(p1.Params->HitNum.has_value());

  EXPECT_EQ(s2.FieldID, 0);
  EXPECT_FALSE(s2.Params->has_value());  // null: no record at all

  EXPECT_EQ(s3.FieldID, 91);
  EXPECT_EQ(s3.StartColumnID, 10);
  EXPECT_EQ(s3.HP, 800);
  const FieldSlotParams& p3 = **s3.Params;
  EXPECT_FALSE(p3.CD.has_value());  // absent, not 0: the slot gets no tower
  // One missing field is enough: FBID, KeepTime and Params are there, but CD is not.
  EXPECT_FALSE(p3.complete());
  EXPECT_EQ(p3.Params->HitNum, 2);
  EXPECT_EQ(p3.Params->FlyHurtType, 3);
  EXPECT_EQ(p3.Params->HurtValue, 75.5);
  EXPECT_EQ(p3.Params->FlyPos->x, 0);  // a missing coordinate counts as 0
  EXPECT_EQ(p3.Params->FlyPos->y, 40);

  // An empty record is there but lacks everything.
  const FieldSceneSlot other = t.getProp(1001, 3)->slot(1);
  ASSERT_TRUE(other.Params->has_value());
  EXPECT_FALSE((*other.Params)->complete());
  // Slots count from 1 to 4. A number outside gives a slot whose Params pointer is null, while an
  // existing slot with a null cell, like slot 2 above, has a valid pointer to an empty optional.
  EXPECT_EQ(row.slot(0).Params, nullptr);
  EXPECT_EQ(row.slot(5).Params, nullptr);
}

// A single bad cell and the complaint it must cause. The column serves twice: it says where the
// value is written and which column the error must name.
struct Fault {
  const char* what;
  std::string column;
  json value;
  const char* message;  // part of the fault's text
};

TEST(FieldTables, ACellThatBreaksTheLayoutNamesFileRowAndColumn) {
  // Positions count from 0 in the order of layoutRow: two ids, then five groups of four. HP3 is
  // therefore 2 + 3 * 4 + 2 = 16. A fault for a column not listed here makes at() throw.
  const std::map<std::string, std::size_t> at = {{"InsSID", 1},         {"FieldID1", 2},   {"StartRowID1", 6},
                                                 {"StartColumnID3", 12}, {"HP3", 16},       {"Params1", 18}};
  // The grid faults sit one step past the limit, 7 against 6 and 27 against 26. Faults inside a
  // record are still reported under the column Params1, and the message names the inner field.
  const Fault faults[] = {
      {"a text id", "FieldID1", "51", "expected"},
      {"a row off the grid", "StartRowID1", 7, "expected 0 to 6, found 7"},
      {"a column off the grid", "StartColumnID3", 27, "expected -6 to 26, found 27"},
      {"negative hit points", "HP3", -1, "found -1"},
      {"a negative sub-id", "InsSID", -1, "is not an instance sub-id"},
      {"a record that is a list", "Params1", json::array({101}), "expected a slot record"},
      {"an unknown field", "Params1", {{"FBID", 101}, {"Keep", 3}}, "unknown field \"Keep\""},
      {"a fractional kind", "Params1", {{"FBID", 101.5}}, "\"FBID\" expected a whole number"},
      {"a negative period", "Params1", {{"CD", -1}}, "\"CD\" expected a number of 0 or more"},
      {"a text keep time", "Params1", {{"KeepTime", "30"}}, "\"KeepTime\" expected"},
      {"an unknown parameter", "Params1", {{"Params", {{"p9", 1}}}}, "unknown field \"p9\" in \"Params\""},
      {"a fractional target count", "Params1", {{"Params", {{"HitNum", 1.5}}}}, "\"HitNum\" expected a whole"},
      {"an offset that is a number", "Params1", {{"Params", {{"FlyPos", 3}}}}, "\"FlyPos\" expected an offset"},
      {"a text offset coordinate", "Params1", {{"Params", {{"FlyPos", {{"x", "1"}}}}}}, "\"FlyPos.x\" expected"},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.what);
    // The sound row comes first, so the error has to point at row 2, counting from 1; a loader
    // that reported the first row or a position from 0 would fail.
    json good = layoutRow(7, 0, nullptr);
    json bad = layoutRow(8, 1, nullptr);
    bad[at.at(f.column)] = f.value;
    auto loaded = FieldScenesProp::load(layoutDoc(json::array({good, bad})).dump(), "layouts.json");
    ASSERT_FALSE(loaded.ok());
    // Exactly one error: a single bad cell must not set off further complaints.
    ASSERT_EQ(loaded.errors.size(), 1u);
    const LoadError& e = loaded.errors.front();
    EXPECT_EQ(e.file, "layouts.json");
    EXPECT_EQ(e.row, 2);
    EXPECT_EQ(e.column, f.column);
    EXPECT_NE(e.message.find(f.message), std::string::npos) << e.message;
  }
}

TEST(FieldTables, ATypeRowThatBreaksTheTypeTableNamesFileRowAndColumn) {
  auto text = orv::fs::readResource(tableFileName(FieldProp::kName));
  ASSERT_TRUE(text);
  const json shipped = json::parse(*text);
  // Finds a column's position by name in the shipped file, so the faults below do not depend on
  // the column order.
  auto columnAt = [&](const std::string& name) {
    for (std::size_t c = 0; c < shipped["columns"].size(); ++c)
      if (shipped["columns"][c]["name"] == name) return c;
    // Records the failure without leaving the lambda, which still has to return a position of the
    // same type as above.
    ADD_FAILURE() << name;
    return std::size_t{0};
  };
  const Fault faults[] = {
      {"a kind past the tower", "FieldKind", 6, "expected 0 to 5, found 6"},
      {"a negative kind", "FieldKind", -1, "found -1"},
      {"no columns", "WidthColNum", 0, "expected 1 to 33, found 0"},
      {"more rows than the grid", "HeightRowNum", 7, "expected 1 to 6, found 7"},
      {"no width", "Width", 0, "found 0"},
      {"negative wind-up", "PreTime", -1, "found -1"},
      {"a fractional recovery", "LastTime", 1.5, "expected"},
      {"an animation that is a number", "AniName", 3, "expected"},
      {"a type id of 0", "FiledID", 0, "is not a field type id"},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.what);
    // A fresh copy for each fault keeps the previous one from leaking into the next load.
    json doc = shipped;
    // Index 4 counts from 0, while the loader's errors count from 1, hence the row 5 expected
    // below.
    doc["rows"][4][columnAt(f.column)] = f.value;  // the fifth row, type 12
    auto loaded = FieldProp::load(doc.dump(), "types.json");
    ASSERT_FALSE(loaded.ok());
    ASSERT_EQ(loaded.errors.size(), 1u);
    const LoadError& e = loaded.errors.front();
    EXPECT_EQ(e.file, "types.json");
    EXPECT_EQ(e.row, 5);
    EXPECT_EQ(e.column, f.column);
    EXPECT_NE(e.message.find(f.message), std::string::npos) << e.message;
  }
  // The ends of each range still load.
  json edges = shipped;
  // A reference into edges, so the writes change the document that is loaded. Kind 0 and wind-up 0
  // are the lowest values allowed, 33 columns and 6 rows the highest, and all four must pass
  // together in one load.
  auto& row = edges["rows"][4];
  row[columnAt("FieldKind")] = 0;
  row[columnAt("WidthColNum")] = 33;
  row[columnAt("HeightRowNum")] = 6;
  row[columnAt("PreTime")] = 0;
  EXPECT_TRUE(FieldProp::load(edges.dump(), "types.json").ok());
}

}  // namespace
}  // namespace orv::app::props
