// Loading the skill text table: the shape a level description must keep,
// the faults a broken file is refused with (naming file, row and column),
// and the content version a table file may carry.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/props/TableRegistry.h"
#include "app/props/core/TableSet.h"
#include "app/props/skillprop.h"
#include "platform/FileSystem.h"
#include "support/LogCapture.h"

namespace orv::app::props {
namespace {

using nlohmann::json;

// If the resource cannot be read, the test is marked failed and an empty object comes back, so
// parsing is not attempted on absent text.
json shippedDoc() {
  auto text = orv::fs::readResource(tableFileName("skillprop"));
  EXPECT_TRUE(text);
  return text ? json::parse(*text) : json::object();
}

// Finds a column by its name, so the cases do not depend on the order of columns in the file. An
// unknown name fails the test and yields index 0, which keeps the caller's indexing within the
// row.
std::size_t column(const json& doc, const std::string& name) {
  for (std::size_t i = 0; i < doc["columns"].size(); ++i)
    if (doc["columns"][i]["name"] == name) return i;
  ADD_FAILURE() << name;
  return 0;
}

// The row of (hero, idx) in the file's list.
json& rowOf(json& doc, int hero, int idx) {
  // The result refers into doc, so assigning to one of its cells edits the document itself; it is
  // good only while doc's rows are not added to or removed.
  const std::size_t h = column(doc, "HeroID"), s = column(doc, "SkillIdx");
  for (json& r : doc["rows"])
    if (r[h] == hero && r[s] == idx) return r;
  ADD_FAILURE() << hero << "." << idx;
  // A reference must be returned even after the failure is recorded, so the first row stands in.
  return doc["rows"][0];
}

TEST(SkillTextLoad, ALevelDescriptionKeepsItsShapeOrTheFileIsRefused) {
  struct Case {
    const char* cell;
    const char* fault;
  };
  // Each cell breaks one rule of the shape. The long one has five value segments before its
  // closing text, one more than the four allowed; the "keys" one asks for a value of another row.
  const Case cases[] = {
      {R"([["a", {"formula": "Power"}], [""]])", "\"Power\" is no value a description shows"},
      {R"([["a", {"formula": "V_Value"}]])", "the last segment of a level description holds a value"},
      {R"([["a", 5], [""]])", "a value must be a level value of the row, not a number"},
      {R"([["a", {"formula": "V_Value"}, "b"], [""]])", "must be a text and one value"},
      {R"([["a"], [""]])", "must be a text and one value"},
      {R"([[{"formula": "V_Value"}], [""]])", "must begin with a text"},
      {R"([])", "needs at least its closing text"},
      {R"([["a", {"formula": "V_Value"}], ["b", {"formula": "V_Value"}], ["c", {"formula": "V_Value"}],
          ["d", {"formula": "V_Value"}], ["e", {"formula": "V_Value"}], [""]])",
       "at most 4 value segments"},
      {R"([["a", {"formula": "V_Value", "keys": [1, 2]}], [""]])", "must be of the same row"},
  };
  for (const Case& c : cases) {
    json doc = shippedDoc();
    rowOf(doc, 3, 1)[column(doc, "LvlDsc_EN")] = json::parse(c.cell);
    auto r = SkillProp::load(doc.dump(), "fixture.json");
    ASSERT_FALSE(r.ok()) << c.cell;
    // One broken cell must give one error, so a refused description does not bring follow-on
    // faults with it.
    ASSERT_EQ(r.errors.size(), 1u) << c.cell;
    const LoadError& e = r.errors[0];
    EXPECT_EQ(e.file, "fixture.json");
    EXPECT_EQ(e.rowKey, "HeroID 3, SkillIdx 1");
    EXPECT_GT(e.row, 0);
    EXPECT_EQ(e.column, "LvlDsc_EN");
    EXPECT_NE(e.message.find(c.fault), std::string::npos) << c.cell << ": " << e.message;
  }
  // Four values and a closing text are the most a description holds.
  json doc = shippedDoc();
  rowOf(doc, 3, 1)[column(doc, "LvlDsc_CN")] = json::parse(
      R"([["a", {"formula": "V_Value"}], ["b", {"formula": "V2_Value"}], ["c", {"formula": "R_Rate"}],
          ["d", {"formula": "L_Level"}], [""]])");
  EXPECT_TRUE(SkillProp::load(doc.dump(), "fixture.json").ok());
}

TEST(SkillTextLoad, TheLandedFaultsStillNameTheirCell) {
  struct Case {
    const char* columnName;
    json cell;
    const char* fault;
  };
  // An empty fault text is found in any message, so for V_Value and IsPassive only the refusal,
  // the column and the file name are checked.
  const Case cases[] = {
      {"V_Value", "return 1 +", ""},
      {"LvlDsc_CN", json::parse(R"([["a", {"formula": "Name_CN"}], [""]])"), "is not a level-formula column"},
      {"Name_EN", 5, "text"},
      {"IsPassive", "one", ""},
  };
  for (const Case& c : cases) {
    json doc = shippedDoc();
    rowOf(doc, 5, 2)[column(doc, c.columnName)] = c.cell;
    auto r = SkillProp::load(doc.dump(), "fixture.json");
    ASSERT_FALSE(r.ok()) << c.columnName;
    EXPECT_EQ(r.errors[0].column, c.columnName);
    EXPECT_NE(r.errors[0].describe().find("fixture.json"), std::string::npos);
    EXPECT_NE(r.errors[0].message.find(c.fault), std::string::npos) << r.errors[0].message;
  }
  json doc = shippedDoc();
  // Appends a copy of row 7.3, so the two key columns occur twice while every cell by itself stays
  // valid.
  doc["rows"].push_back(rowOf(doc, 7, 3));
  auto r = SkillProp::load(doc.dump(), "fixture.json");
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.errors[0].message.find("repeats the keys"), std::string::npos);
  EXPECT_EQ(r.errors[0].rowKey, "HeroID 7, SkillIdx 3");
}

TEST(SkillTextLoad, TheContentVersionIsKeptLoggedAtValidationOrRefused) {
  json doc = shippedDoc();
  {
    // The capture lives in its own block, so its messages are not mixed with those of the load
    // without a version below.
    orv::test::LogCapture log;
    auto r = SkillProp::load(doc.dump(), "fixture.json");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.table->contentVersion(), doc["content"].get<std::string>());
    // A load by itself stays quiet; the client's validation names the version.
    EXPECT_FALSE(log.contains("content"));
    // Cleared so that the line looked for next can come only from validateAllTables.
    log.clear();
    ASSERT_TRUE(validateAllTables().empty());
    EXPECT_TRUE(log.contains("data table res/props/skillprop.json: content " + doc["content"].get<std::string>()));
  }
  doc.erase("content");
  {
    orv::test::LogCapture log;
    auto r = SkillProp::load(doc.dump(), "fixture.json");
    ASSERT_TRUE(r.ok());
    // The version is optional: a file without one loads, reports an empty text and logs nothing
    // about it.
    EXPECT_EQ(r.table->contentVersion(), "");
    EXPECT_FALSE(log.contains("content"));
  }
  // A version has to be a non-empty single-line text of at most 64 characters. The list tries a
  // number, an empty text, 65 characters, a line break and an array; the 64 characters further
  // down show that the limit itself is accepted.
  for (const json& bad : {json(5), json(""), json(std::string(65, 'x')), json("line\nbreak"), json::array()}) {
    doc["content"] = bad;
    auto r = SkillProp::load(doc.dump(), "fixture.json");
    ASSERT_FALSE(r.ok()) << bad.dump();
    EXPECT_NE(r.errors[0].message.find("\"content\" must be a version text"), std::string::npos);
  }
  doc["content"] = std::string(64, 'x');
  EXPECT_TRUE(SkillProp::load(doc.dump(), "fixture.json").ok());
}

}  // namespace
}  // namespace orv::app::props
