// Parameter records of the skill mechanics table: every field read as
// written, absent kept apart from 0, value codes and their hooks, the hit
// indexes a record admits, and the faults a broken record reports by file,
// row and column.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/props/core/BuffParamRecord.h"
#include "app/props/core/TableLoader.h"
#include "app/props/skilldataprop.h"
#include "battle/SkillRows.h"

namespace orv::app::props {
namespace {

using nlohmann::json;

// Checks how parameter records are read from table cells, first in a table made only for that and
// at the end in the skill mechanics table. A test hands JSON cells to doc, which builds the table
// text, and RecordTable::load passes it through the common loadTable. Sound cells come back
// through record as a BuffParamRecord whose fields are compared one by one. Broken cells are
// loaded directly, so that the reported fault can be examined. No state is shared between tests,
// as each load builds its own table.
struct RecordRow {
  int ID = 0;
  BuffParamRecord Rec;
};
// The smallest table that can hold a record: a single key column and one column of the record
// kind, so a fault in a test can come from the record and little else.
class RecordTable : public KeyedTable<RecordRow, 1> {
 public:
  static LoadResult<RecordTable> load(std::string_view text) {
    Schema<RecordRow> s("recordprop", {"ID"});
    // The schema's names must match the header that doc writes, and the file path given here is
    // the one the fault tests expect to read back.
    s.col("ID", &RecordRow::ID).col("Rec", &RecordRow::Rec, ColumnType::plain(ColumnKind::Record));
    return loadTable<RecordTable>(s, text, "res/props/recordprop.json");
  }
};

std::string doc(const std::vector<json>& cells) {
  json d = {{"table", "recordprop"},
            {"keys", {"ID"}},
            {"columns", {{{"name", "ID"}, {"type", "int"}}, {{"name", "Rec"}, {"type", "record"}}}},
            {"rows", json::array()}};
  // Rows take the IDs 1, 2 and so on in the order of the cells, so the second cell is found under
  // ID 2.
  int id = 0;
  for (const json& c : cells) d["rows"].push_back({++id, c});
  return d.dump();
}

// Sends one cell through the whole loader. A failed load is reported as a test failure and gives
// an empty record, so the caller can go on without touching a table that is not there.
BuffParamRecord record(const json& cell) {
  auto t = RecordTable::load(doc({cell}));
  EXPECT_TRUE(t.ok()) << (t.ok() ? "" : t.errors.front().describe());
  return t.ok() ? t.table->getProp(1)->Rec : BuffParamRecord{};
}

TEST(BuffParamRecord, ReadsEveryFieldAsWritten) {
  const BuffParamRecord r = record(json::parse(R"({"breakVoidCtl": 1, "buffID": 116, "cd": 0.5, "keepTime": "S",
      "p1": "ZDY", "p2": 12, "p3": 9999, "targetIdx": 1, "p1p": "return V * 0.15, 0.15"})"));
  // Plain fields compare as optionals, so a field that was not read fails here just as a wrong
  // value does.
  EXPECT_EQ(r.breakVoidCtl, 1);
  EXPECT_EQ(r.buffID, 116);
  EXPECT_EQ(r.cd, 0.5);
  EXPECT_EQ(r.keepTime, ParamValue(ValueCode::S));
  EXPECT_EQ(r.p1, ParamValue(ValueCode::Custom));
  EXPECT_EQ(r.p2, ParamValue(12.0));
  EXPECT_EQ(r.p3, ParamValue(9999.0));
  EXPECT_EQ(r.targetIdx, 1);
  // The hook is dereferenced below, so its presence is asserted; the other three were not written
  // and must stay unset.
  ASSERT_TRUE(r.p1p);
  EXPECT_FALSE(r.p2p || r.p3p || r.keepTimep);
  // (A, V, V2, R, S, L, level)
  const FormulaResult got = r.p1p->run({500, 200, 7, 30, 4, 40, 12});
  // The hook returns two results. With V at 200 the first is 200 times 0.15, or 30, and the second
  // is the constant 0.15.
  EXPECT_EQ(got.number(0), 30.0);
  EXPECT_EQ(got.number(1), 0.15);
  EXPECT_TRUE(r.names());
  EXPECT_FALSE(r.empty());
}

TEST(BuffParamRecord, AbsentStaysApartFromZero) {
  const BuffParamRecord none = record(json::object());
  EXPECT_TRUE(none.empty());
  EXPECT_FALSE(none.names());
  // The kill column's written "none": every field present and 0.
  const BuffParamRecord zeros = record(json::parse(R"({"breakVoidCtl": 0, "buffID": 0, "cd": 0, "targetIdx": 0})"));
  // A record is empty when no field was written, and it names something only with a buffID other
  // than 0. Written zeros therefore make a record that is neither empty nor naming.
  EXPECT_FALSE(zeros.empty());
  EXPECT_FALSE(zeros.names());
  EXPECT_EQ(zeros.cd, 0.0);
  EXPECT_FALSE(zeros.keepTime);
  // A parameter written 0 is a 0; one left out is nothing (a kind's default applies).
  const BuffParamRecord one = record(json::parse(R"({"buffID": 20, "p1": 0})"));
  // p1 holds a value that happens to be 0 while p2 holds none, so code that tests only for 0 would
  // lose the difference.
  EXPECT_EQ(one.p1, ParamValue(0.0));
  EXPECT_FALSE(one.p2);
  EXPECT_FALSE(one.targetIdx);
}

TEST(BuffParamRecord, EveryValueCodeAndNothingElse) {
  const std::pair<const char*, ValueCode> codes[] = {
      {"V", ValueCode::V},   {"V2", ValueCode::V2},           {"R", ValueCode::R},
      {"S", ValueCode::S},   {"L", ValueCode::L},             {"A+V", ValueCode::AttackPlusV},
      {"A+V2", ValueCode::AttackPlusV2}, {"ZDY", ValueCode::Custom}};
  // Each code is tried three ways: from text to code, from code back to the same text, and as the
  // keepTime of a loaded record.
  for (const auto& [text, code] : codes) {
    EXPECT_EQ(parseValueCode(text), code) << text;
    EXPECT_STREQ(valueCodeText(code), text);
    EXPECT_EQ(record(json{{"buffID", 1}, {"keepTime", text}}).keepTime, ParamValue(code)) << text;
  }
  // The match is exact. Lower case, inner or trailing blanks and the empty text are all refused.
  for (const char* text : {"v", "zdy", "A+V3", "A + V", "", "V "}) EXPECT_FALSE(parseValueCode(text)) << text;
}

TEST(BuffParamRecord, AdmitsTheHitIndexItNames) {
  struct Case {
    json targetIdx;
    int hitIndex;
    bool admits;
  };
  // A record without targetIdx, or with 0, admits each hit tried. Another number admits that hit
  // alone: 1 takes hit 1 but neither 0 nor 2.
  const Case cases[] = {
      {nullptr, 0, true}, {nullptr, 3, true}, {0, 0, true}, {0, 7, true},
      {1, 1, true},       {1, 0, false},      {1, 2, false}, {2, 2, true}, {2, 1, false}, {999, 999, true},
  };
  for (const Case& c : cases) {
    json cell = {{"buffID", 1}};
    // A null in the case table means that the field is left out of the record; it is not written
    // into the cell.
    if (!c.targetIdx.is_null()) cell["targetIdx"] = c.targetIdx;
    EXPECT_EQ(record(cell).admits(c.hitIndex), c.admits) << cell.dump() << " hit " << c.hitIndex;
  }
}

TEST(BuffParamRecord, ABrokenRecordIsAFaultAtItsRowAndColumn) {
  struct Case {
    const char* cell;
    const char* says;
  };
  // The cases cover the wrong type, the wrong range and the wrong combination. 3000000000 is a
  // whole number but does not fit a 32-bit int. A hook needs "ZDY" in its own field, so p1p beside
  // "V" is refused, as is p2p with no p2 at all.
  const Case cases[] = {
      {R"([])", "expected a parameter record"},
      {R"("V")", "expected a parameter record"},
      {R"({"buffID": -1})", "\"buffID\" expected a whole number of 0 or more"},
      {R"({"buffID": 1.5})", "\"buffID\" expected a whole number"},
      {R"({"buffID": "116"})", "\"buffID\" expected a whole number"},
      {R"({"buffID": 3000000000})", "\"buffID\" expected a whole number"},
      {R"({"targetIdx": 1000})", "\"targetIdx\" expected a whole number from 0 to 999"},
      {R"({"targetIdx": -1})", "\"targetIdx\""},
      {R"({"breakVoidCtl": 2})", "\"breakVoidCtl\" expected 0 or 1"},
      {R"({"cd": -0.1})", "\"cd\" expected a number of 0 or more"},
      {R"({"cd": "V"})", "\"cd\" expected a number"},
      {R"({"keepTime": "X"})", "\"keepTime\" expected a number or one of"},
      {R"({"p1": true})", "\"p1\" expected a number or one of"},
      {R"({"p3": null})", "\"p3\" expected a number or one of"},
      {R"({"p1": "V", "p1p": "return V, 1"})", "\"p1p\" is given but its field does not hold \"ZDY\""},
      {R"({"p2p": "return V, 1"})", "\"p2p\" is given"},
      {R"({"keepTime": 3, "keepTimep": "return S"})", "\"keepTimep\" is given"},
      {R"({"p1": "ZDY", "p1p": "return Q, 1"})", "\"p1p\" does not compile"},
      {R"({"p1": "ZDY", "p1p": "return V, 1, 2"})", "\"p1p\" does not compile"},
      {R"({"p1": "ZDY", "p1p": 3})", "\"p1p\" expected a formula text"},
      {R"({"buffID": 1, "p4": 2})", "unknown field \"p4\" in a parameter record"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    // The broken record is the second row, after a sound one.
    auto t = RecordTable::load(doc({json{{"buffID", 1}}, json::parse(c.cell)}));
    ASSERT_FALSE(t.ok());
    // One broken field must give one fault, so the front entry examined below is the whole report.
    ASSERT_EQ(t.errors.size(), 1u);
    const LoadError& e = t.errors.front();
    EXPECT_EQ(e.file, "res/props/recordprop.json");
    // Rows count from 1 and the broken cell is the second, so the row number and the ID are both 2
    // here. The key text is checked on its own because it names the column as well as the value.
    EXPECT_EQ(e.row, 2);
    EXPECT_EQ(e.rowKey, "ID 2");
    EXPECT_EQ(e.column, "Rec");
    // Only a fragment is compared, which leaves the rest of the message free to change.
    EXPECT_NE(e.message.find(c.says), std::string::npos) << e.message;
  }
}

TEST(BuffParamRecord, AZdyWithoutItsHookLoadsAndGivesNoFunction) {
  // Which record then applies nothing is the skill engine's call, made when
  // the record is applied; the table keeps the row.
  const BuffParamRecord r = record(json::parse(R"({"buffID": 8, "p1": "ZDY"})"));
  // The parameter keeps its code while the hook stays unset. Code that applies a record has to
  // test the hook before running it, since a successful load does not promise one.
  EXPECT_EQ(r.p1, ParamValue(ValueCode::Custom));
  EXPECT_FALSE(r.p1p);
}

// The skill mechanics table holds the records in its eleven record columns.
TEST(BuffParamRecord, SkillRowsCarryTheirRecords) {
  battle::test::SkillRows rows;
  // Only four record columns are given values. They differ in which fields they write, so a column
  // read into the wrong member would show up below.
  rows.add(7, 1,
           {{"BuffParam1", {{"breakVoidCtl", 0}, {"buffID", 1}, {"cd", 999}, {"keepTime", 2}, {"targetIdx", 0}}},
            {"OEParam1", {{"buffID", 2}, {"cd", 1}, {"p1", "ZDY"}, {"targetIdx", 1}, {"p1p", "return V, 10"}}},
            {"KillTargetE", {{"buffID", 4}, {"p1", "V2"}, {"cd", 0}, {"targetIdx", 0}, {"breakVoidCtl", 0}}},
            {"MyOEParam", {{"buffID", 12}, {"p1", 30}, {"p2", 50}}}});
  auto loaded = SkillDataProp::load(rows.json()["skilldataprop"].dump(), "res/props/skilldataprop.json");
  // The text after the check is built only when it fails, so front() is not called on an empty
  // fault list.
  ASSERT_TRUE(loaded.ok()) << loaded.errors.front().describe();
  const SkillDataRow& row = *loaded.table->getProp(7, 1);
  EXPECT_EQ(row.BuffParam1.buffID, 1);
  EXPECT_EQ(row.BuffParam1.keepTime, ParamValue(2.0));
  EXPECT_EQ(row.OEParam1.targetIdx, 1);
  ASSERT_TRUE(row.OEParam1.p1p);
  // The second result is the constant 10 whatever V is, which shows that the hook was compiled
  // from this column's text.
  EXPECT_EQ(row.OEParam1.p1p->run({0, 200, 0, 0, 0, 0, 1}).number(1), 10.0);
  EXPECT_EQ(row.KillTargetE.p1, ParamValue(ValueCode::V2));
  EXPECT_EQ(row.MyOEParam.p2, ParamValue(50.0));
  // Record columns that the row did not set load as empty records and cause no fault.
  EXPECT_TRUE(row.BuffParam2.empty());
  EXPECT_TRUE(row.midEndMyBuff.empty());

  battle::test::SkillRows broken;
  // The first row is left sound and the second carries an unknown code, "A+X", in a single column,
  // so the report has to point past the first row.
  broken.add(7, 1).add(7, 2, {{"OEParam3", {{"buffID", 2}, {"p2", "A+X"}}}});
  auto refused = SkillDataProp::load(broken.json()["skilldataprop"].dump(), "res/props/skilldataprop.json");
  ASSERT_FALSE(refused.ok());
  // A search with rfind from position 0 can only match at the start, so the description must begin
  // with the file, the row, both key values and the column, in that order.
  EXPECT_EQ(refused.errors.front().describe().rfind(
                "res/props/skilldataprop.json: row 2 (HeroID 7, SkillIdx 2), column OEParam3: \"p2\" expected", 0),
            0u)
      << refused.errors.front().describe();
}

}  // namespace
}  // namespace orv::app::props
