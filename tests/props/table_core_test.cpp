// The one table form: file format, typed rows, nested lookups, text pick,
// templates and the faults a broken file reports.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "app/config/BuildConfig.h"
#include "app/props/core/LookupPatterns.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {
namespace {

using nlohmann::json;

// Holds one field for each kind of cell the tests exercise. A new field also needs a column in the
// schema, in the sample document and in each of its rows, and the "15 cells" message below changes
// with it.
struct SampleRow {
  int ID = 0;
  int Lvl = 0;
  TextPair Name;
  TextPair Title;
  double Rate = 0;
  std::vector<int> Items;
  LevelFormula Cost;
  ArgsFormula Hurt;
  FormulaText Reset;
  LangPair<SegmentTemplate> Cur;
  PieceTemplate Fly;
  JoinedTemplate Mail;
};

class SampleTable : public KeyedTable<SampleRow, 2> {
 public:
  // The default file name is what the fault tests expect to find in LoadError::file. A pair reads
  // two columns: Name takes Name_CN and Name_EN, while BareChinese makes Title take Title and
  // Title_EN.
  static LoadResult<SampleTable> load(std::string_view text, const std::string& file = "res/props/sampleprop.json") {
    using R = SampleRow;
    // The two key names match the 2 in KeyedTable, and the file's "keys" list must repeat them.
    Schema<R> s("sampleprop", {"ID", "Lvl"});
    s.col("ID", &R::ID)
        .col("Lvl", &R::Lvl)
        .pair("Name", &R::Name)
        .pair("Title", &R::Title, PairNaming::BareChinese)
        .col("Rate", &R::Rate)
        .col("Items", &R::Items)
        .col("Cost", &R::Cost)
        .formula("Hurt", &R::Hurt, FormulaSignature{{"A", "V"}, 2, ResultKind::Number})
        .formulaText("Reset", &R::Reset, "num")
        .pair("Cur", &R::Cur)
        .col("Fly", &R::Fly)
        .col("Mail", &R::Mail);
    return loadTable<SampleTable>(s, text, file);
  }
};

// Three good rows with the keys (7, 1), (7, 2) and (8, 1). The tests below change cells by
// position, counting from 0, so rows[1][6] is the Rate of (7, 2). Moving a column or a row here
// means renumbering those changes and the rows and columns they expect.
json sampleDoc() {
  return json::parse(R"({
    "table": "sampleprop",
    "keys": ["ID", "Lvl"],
    "columns": [
      {"name": "ID", "type": "int"},
      {"name": "Lvl", "type": "int"},
      {"name": "Name_CN", "type": "text"},
      {"name": "Name_EN", "type": "text"},
      {"name": "Title", "type": "text"},
      {"name": "Title_EN", "type": "text"},
      {"name": "Rate", "type": "number"},
      {"name": "Items", "type": "intList"},
      {"name": "Cost", "type": "level", "arg": "L"},
      {"name": "Hurt", "type": "formula", "args": ["A", "V"], "results": 2},
      {"name": "Reset", "type": "formulaText", "arg": "num"},
      {"name": "Cur_CN", "type": "segments"},
      {"name": "Cur_EN", "type": "segments"},
      {"name": "Fly", "type": "pieces"},
      {"name": "Mail", "type": "joined"}
    ],
    "rows": [
      [7, 1, "剑士", "Swordsman", "称号", "Title", 0.8, [1, 2], 5, "return V, 0.6",
       "if num == 1 then return 20 end return 50",
       [["攻击", "+", {"formula": "Cost"}], ["#下级", "+", {"formula": "Cost", "keys": [7, 2]}], ["", "%", ""]],
       [["Attack", "+", {"formula": "Cost"}], [""]],
       ["Attack+80#", "HP+5"],
       ["Dear ", {"arg": 2}, ", level ", {"arg": 1}, " costs ", {"formula": "Cost"}, "."]],
      [7, 2, "剑士二", "Swordsman II", "称号二", "Title II", 1.5, [], "return L * 160", 3, "return 0",
       [[""]], [[""]], [], []],
      [8, 1, "弓手", "Archer", "", "", 46.7, [3], "return 275 + (40 + L / 2) * L * 3", "return A * 2 + V",
       "return num", [[""]], [[""]], [], []]
    ]})");
}

// Goes through text so that a document changed in memory is parsed and checked just as a file
// would be.
LoadResult<SampleTable> loadDoc(const json& doc) { return SampleTable::load(doc.dump()); }

TEST(TableCore, RowsAreTypedAndLookedUpKeyByKey) {
  auto r = loadDoc(sampleDoc());
  ASSERT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors[0].describe());
  const SampleTable& t = *r.table;
  ASSERT_NE(t.getProp(7, 1), nullptr);
  EXPECT_EQ(t.getProp(7, 1)->Items, (std::vector<int>{1, 2}));
  EXPECT_DOUBLE_EQ(t.getProp(8, 1)->Rate, 46.7);
  // Hero 7 exists but has no row 99; no hero 999: nothing, no failure.
  EXPECT_EQ(t.getProp(7, 99), nullptr);
  EXPECT_EQ(t.getProp(999, 1), nullptr);
  EXPECT_EQ(t.rowCount(), 3u);
  EXPECT_EQ(t.firstKeys(), (std::vector<int>{7, 8}));
  // keysUnder returns a pointer, so an unknown first key can be told apart as null instead of an
  // empty list.
  ASSERT_NE(t.keysUnder(7), nullptr);
  EXPECT_EQ(*t.keysUnder(7), (std::vector<int>{1, 2}));
  EXPECT_EQ(t.keysUnder(999), nullptr);
}

TEST(TableCore, LevelFormulaColumnsHoldNumbersOrFormulas) {
  auto r = loadDoc(sampleDoc());
  ASSERT_TRUE(r.ok());
  const SampleTable& t = *r.table;
  EXPECT_TRUE(t.getProp(7, 1)->Cost.isConstant());
  // The cell is the plain number 5, so level 30 changes nothing.
  EXPECT_EQ(getLvlAttr(t.getProp(7, 1)->Cost, 30), 5);
  // getLvlAttr also takes a bare number in place of a formula column and returns it as it is.
  EXPECT_EQ(getLvlAttr(5.0, 30), 5);
  EXPECT_EQ(getLvlAttr(t.getProp(7, 2)->Cost, 3), 480);
  // At level 5 the formula gives 275 + (40 + 2.5) * 5 * 3 = 912.5, so the division L / 2 must keep
  // its fraction.
  EXPECT_EQ(getLvlAttr(t.getProp(8, 1)->Cost, 5), 912.5);

  // Arguments go in the order of the signature: A is 100 and V is 40. "return V, 0.6" therefore
  // yields two results, read by index. The row (8, 1) returns only one, 100 * 2 + 40 = 240,
  // although the column allows two.
  FormulaResult pair = t.getProp(7, 1)->Hurt.run({100, 40});
  EXPECT_EQ(pair.number(0), 40);
  EXPECT_EQ(pair.number(1), 0.6);
  EXPECT_EQ(t.getProp(7, 2)->Hurt.run({100, 40}).number(), 3);  // a plain number stands in any row
  EXPECT_EQ(t.getProp(8, 1)->Hurt.run({100, 40}).number(), 240);

  const FormulaText& reset = t.getProp(7, 1)->Reset;
  EXPECT_EQ(reset.text(), "if num == 1 then return 20 end return 50");
  EXPECT_EQ(reset.evaluate(1), 20);
  // The stored formula must agree with a direct evaluation of its own text under the same argument
  // name; for 2 the condition fails and the result is 50.
  EXPECT_EQ(reset.evaluate(2), evaluateFormula(reset.text(), "num", 2));
}

TEST(TableCore, TextPairsFollowTheBuildLanguage) {
  auto r = loadDoc(sampleDoc());
  ASSERT_TRUE(r.ok());
  const SampleRow& row = *r.table->getProp(7, 1);
  struct Case {
    const char* language;
    const char* name;
    const char* title;
  };
  // One loaded row serves both languages, so pick() must consult the build setting when it is
  // called and not when the table is loaded. The scope object has to live until both picks are
  // done.
  for (const Case& c : {Case{"en", "Swordsman", "Title"}, Case{"cn", "剑士", "称号"}}) {
    BuildConfig cfg;
    cfg.ORVANE_LANGUAGE = c.language;
    ScopedBuildConfig scope(cfg);
    EXPECT_EQ(row.Name.pick(), c.name) << c.language;
    EXPECT_EQ(row.Title.pick(), c.title) << c.language;
  }
  EXPECT_EQ(row.Name.pick(""), "剑士");  // no language reads the Chinese column
}

TEST(TableCore, TemplatesRenderTheirPartsAndReferencedFormulas) {
  auto r = loadDoc(sampleDoc());
  ASSERT_TRUE(r.ok());
  const SampleRow& row = *r.table->getProp(7, 1);

  // The second segment reads row (7, 2): 160 per level.
  auto cur = row.Cur.cn.render(2);
  // The first segment names no keys and reads Cost from its own row, the constant 5. The second
  // reads 160 * 2 = 320, and the third is plain text.
  ASSERT_EQ(cur.size(), 3u);
  EXPECT_EQ(std::get<double>(cur[0][2]), 5);
  EXPECT_EQ(std::get<double>(cur[1][2]), 320);
  EXPECT_EQ(segmentsText(cur), "攻击+5#下级+320%");
  // Level 0 still shows 5 because this row's Cost is constant, and the empty second segment adds
  // nothing to the text.
  EXPECT_EQ(segmentsText(row.Cur.en.render(0)), "Attack+5");

  EXPECT_EQ(row.Fly.pieces, (std::vector<std::string>{"Attack+80#", "HP+5"}));

  // Argument references count from 1: {"arg": 2} is "Ann" and {"arg": 1} is "12". With the single
  // argument "x" below, even the constant Cost is left out, since there is no numeric argument to
  // stand for the level.
  std::vector<std::string> args = {"12", "Ann"};
  EXPECT_EQ(row.Mail.render(args), "Dear Ann, level 12 costs 5.");
  std::vector<std::string> one = {"x"};
  EXPECT_EQ(row.Mail.render(one), "Dear , level x costs .");  // missing and non-numeric arguments add nothing
}

TEST(TableCore, LookupPatterns) {
  struct Band {
    int Begin, End, Value;
  };
  const Band bands[] = {{1, 10, 0}, {11, 29, 1}, {30, 100, 2}};
  std::span<const Band> all(bands);
  // Both ends of a band belong to it, so 11 and 29 find the same one; 0 and 101 lie outside all
  // three and give null.
  EXPECT_EQ(findBand(all, 11, &Band::Begin, &Band::End)->Value, 1);
  EXPECT_EQ(findBand(all, 29, &Band::Begin, &Band::End)->Value, 1);
  EXPECT_EQ(findBand(all, 101, &Band::Begin, &Band::End), nullptr);
  // valueOr turns the null of a failed lookup into the given fallback, here -1.
  EXPECT_EQ(valueOr(findBand(all, 0, &Band::Begin, &Band::End), &Band::Value, -1), -1);

  // thresholdWalk takes a list of row pointers and goes through it in the order given, so the
  // caller decides the order.
  const Band* ordered[] = {&bands[0], &bands[1], &bands[2]};
  std::span<const Band* const> walk(ordered);
  // With false the walk stops at the first End greater than 10, which is 29. With true an equal
  // End is enough, so it stops at 10. For 100 no End is greater, hence the null below.
  EXPECT_EQ(thresholdWalk(walk, 10, &Band::End, false)->Value, 1);
  EXPECT_EQ(thresholdWalk(walk, 10, &Band::End, true)->Value, 0);
  EXPECT_EQ(thresholdWalk(walk, 100, &Band::End, false), nullptr);
}

// Rows are counted from 1 here but from 0 in the mutations, so a change to d["rows"][1] is
// expected as row 2. The message needs only to be contained in the reported one.
struct BadCase {
  const char* what;
  std::function<void(json&)> mutate;
  int row;             // expected row (0: none)
  const char* column;  // expected column ("" : none)
  const char* message;
};

TEST(TableCore, BrokenFilesAreRefusedWithFileRowAndColumn) {
  // Each mutation makes one change to a good document. The wrapping count is 4294967298, or 2^32 +
  // 2: cut to 32 bits it would become 2, the right value for Hurt, so the check has to be made on
  // the wide number.
  const std::vector<BadCase> cases = {
      {"wrong cell type", [](json& d) { d["rows"][1][6] = "fast"; }, 2, "Rate", "expected a number"},
      {"fraction in a whole-number column", [](json& d) { d["rows"][2][1] = 1.5; }, 3, "Lvl", "whole number"},
      {"formula syntax error", [](json& d) { d["rows"][2][8] = "return 275 +"; }, 3, "Cost", "expected a value"},
      {"unknown name", [](json& d) { d["rows"][1][8] = "return lvl * 160"; }, 2, "Cost", "unknown name 'lvl'"},
      {"formula returns too much", [](json& d) { d["rows"][1][8] = "return L, L"; }, 2, "Cost", "at most 1"},
      {"formula text must be text", [](json& d) { d["rows"][1][10] = 3; }, 2, "Reset", "expected a formula text"},
      {"list of the wrong kind", [](json& d) { d["rows"][0][7] = json::array({1, "2"}); }, 1, "Items", "list of whole"},
      {"short row", [](json& d) { d["rows"][1].erase(3); }, 2, "", "must be a list of 15 cells"},
      {"duplicate keys", [](json& d) { d["rows"][1][1] = 1; }, 2, "", "repeats the keys"},
      {"reference to a missing row", [](json& d) { d["rows"][0][11][1][2]["keys"] = json::array({7, 3}); }, 1,
       "Cur_CN", "row that does not exist"},
      {"reference to a non-formula column", [](json& d) { d["rows"][0][11][0][2]["formula"] = "Rate"; }, 1,
       "Cur_CN", "not a level-formula column"},
      {"argument out of range", [](json& d) { d["rows"][0][14][1]["arg"] = 7; }, 1, "Mail", "argument reference"},
      {"column declared with another type", [](json& d) { d["columns"][6]["type"] = "int"; }, 0, "Rate",
       "declared as \"int\", the client reads \"number\""},
      {"formula argument renamed", [](json& d) { d["columns"][8]["arg"] = "lvl"; }, 0, "Cost", "declared as"},
      {"result count that wraps round", [](json& d) { d["columns"][9]["results"] = 4294967298ll; }, 0, "Hurt",
       "\"results\" must be 1 or 2"},
      {"missing column", [](json& d) { d["columns"].erase(13); }, 0, "Fly", "missing from the file"},
      {"unknown column", [](json& d) { d["columns"][13]["name"] = "Flies"; }, 0, "Flies", "not a column"},
      {"wrong keys", [](json& d) { d["keys"] = json::array({"ID"}); }, 0, "", "\"keys\" must be"},
      {"another table's file", [](json& d) { d["table"] = "heroprop"; }, 0, "", "\"table\" must be \"sampleprop\""},
      {"no rows", [](json& d) { d.erase("rows"); }, 0, "", "missing \"rows\""},
  };
  for (const auto& c : cases) {
    // A fresh copy for each case keeps one mutation from showing up in the next.
    json doc = sampleDoc();
    c.mutate(doc);
    auto r = loadDoc(doc);
    EXPECT_FALSE(r.ok()) << c.what;
    ASSERT_FALSE(r.errors.empty()) << c.what;
    // One change may raise several faults. A single fault must match in row, column and message
    // together, so the parts cannot be collected from different faults; the full list is printed
    // when none does.
    bool found = false;
    std::string all;
    for (const LoadError& e : r.errors) {
      EXPECT_EQ(e.file, "res/props/sampleprop.json") << c.what;
      found = found || (e.row == c.row && e.column == c.column && e.message.find(c.message) != std::string::npos);
      all += e.describe() + "\n";
    }
    EXPECT_TRUE(found) << c.what << ":\n" << all;
  }
}

TEST(TableCore, FaultMessagesNameTheRowByItsKeys) {
  json doc = sampleDoc();
  doc["rows"][2][8] = "return lvl";
  auto r = loadDoc(doc);
  // A formula that does not compile must not cause follow-up faults, so the count is exact. Inside
  // "return lvl" the unknown name starts at column 8, counted from 1.
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_EQ(r.errors[0].describe(),
            "res/props/sampleprop.json: row 3 (ID 8, Lvl 1), column Cost: formula does not compile "
            "(line 1, column 8: unknown name 'lvl')");
}

TEST(TableCore, TextThatIsNotJsonIsRefused) {
  // "[1, 2]" is well-formed JSON but no object, so it fails on its shape and not in the parser.
  // Row 0 marks a fault of the file as a whole.
  for (const char* text : {"", "{", "[1, 2]", "{\"table\": \"sampleprop\"", "\xff\xfe"}) {
    auto r = SampleTable::load(text);
    EXPECT_FALSE(r.ok()) << text;
    ASSERT_FALSE(r.errors.empty());
    EXPECT_EQ(r.errors[0].row, 0);
  }
}

// A field holding a value nested 200,000 deep is refused like any other bad
// field, and the message shows only the start of it.
TEST(TableCore, DeepValuesAreRefusedWithABoundedMessage) {
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  // The quoted value is cut after 37 characters and ended with "...", 40 in all.
  const std::string start = std::string(37, '[') + "...";
  struct Case {
    const char* what;
    std::function<void(json&)> mark;  // puts "DEEP" where the deep value goes
    int row;
    const char* column;
    std::string message;
  };
  const Case cases[] = {
      {"table name", [](json& d) { d["table"] = "DEEP"; }, 0, "", "\"table\" must be \"sampleprop\", found [[["},
      {"keys", [](json& d) { d["keys"] = "DEEP"; }, 0, "", "\"keys\" must be [\"ID\",\"Lvl\"], found [[["},
      {"number cell", [](json& d) { d["rows"][1][6] = "DEEP"; }, 2, "Rate", "expected a number, found " + start},
      {"segment", [](json& d) { d["rows"][0][11][0] = "DEEP"; }, 1, "Cur_CN", "found " + start},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json doc = sampleDoc();
    c.mark(doc);
    std::string text = doc.dump();
    // The deep value is put into the finished text, which spares the test from building and
    // dumping such a value through recursive calls. The 6 is the length of "DEEP" with its quotes,
    // which must go too for the brackets to stand as a JSON array.
    text.replace(text.find("\"DEEP\""), 6, deep);
    auto r = SampleTable::load(text);
    ASSERT_FALSE(r.ok());
    ASSERT_FALSE(r.errors.empty());
    const LoadError& e = r.errors[0];
    EXPECT_EQ(e.row, c.row);
    EXPECT_EQ(e.column, c.column);
    EXPECT_NE(e.message.find(c.message), std::string::npos) << e.message;
    // The bound covers the whole message, so a cell of 400,000 characters cannot flood the log.
    EXPECT_LT(e.message.size(), 120u);
  }
}

// A file the JSON parser refuses still names the row and column where it
// breaks: a text cell that is not UTF-8, an escape that is no character, a cut.
TEST(TableCore, UnparsableFilesNameTheRowAndColumnOfTheFault) {
  struct Case {
    const char* what;
    std::function<void(json&)> mark;  // puts "MARK" where the broken bytes go
    std::string bytes;
    int row;
    const char* column;
    const char* message;
  };
  // The bytes carry their own quotes where a string is meant; "1." has none and stands as a bare
  // number. FF never occurs in UTF-8, E5 89 lacks the third byte of its character, C0 AF is an
  // overlong form, and the escape is a low surrogate without its high half. The broken column name
  // lies outside the rows, so it reports row 0 and no column.
  const Case cases[] = {
      {"invalid byte in a text cell", [](json& d) { d["rows"][1][3] = "MARK"; }, "\"Swords\xffman\"", 2, "Name_EN",
       "UTF-8"},
      {"cut sequence in a Chinese text", [](json& d) { d["rows"][2][2] = "MARK"; }, "\"\xe5\x89\"", 3, "Name_CN", "UTF-8"},
      {"invalid byte in a segment", [](json& d) { d["rows"][0][11][1][0] = "MARK"; }, "\"#\xc0\xaf\"", 1, "Cur_CN",
       "UTF-8"},
      {"lone surrogate escape", [](json& d) { d["rows"][0][13][0] = "MARK"; }, "\"\\udc00\"", 1, "Fly", "surrogate"},
      {"bad number", [](json& d) { d["rows"][1][6] = "MARK"; }, "1.", 2, "Rate", "invalid number"},
      {"invalid byte in a column name", [](json& d) { d["columns"][2]["name"] = "MARK"; }, "\"Name\xff\"", 0, "",
       "UTF-8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json doc = sampleDoc();
    c.mark(doc);
    // dump() throws on a string that is not UTF-8, so the document is dumped with the marker and
    // the broken bytes are put in afterwards.
    std::string text = doc.dump();
    text.replace(text.find("\"MARK\""), 6, c.bytes);
    auto r = SampleTable::load(text);
    ASSERT_FALSE(r.ok());
    // Parsing stops at the first break, so exactly one fault is expected.
    ASSERT_EQ(r.errors.size(), 1u);
    const LoadError& e = r.errors[0];
    EXPECT_EQ(e.file, "res/props/sampleprop.json");
    EXPECT_EQ(e.row, c.row);
    EXPECT_EQ(e.column, c.column);
    // rfind with position 0 tests for a prefix. The line is 1 because dump() writes the document
    // without line breaks.
    EXPECT_EQ(e.message.rfind("not valid JSON (line 1, column ", 0), 0u) << e.message;
    EXPECT_NE(e.message.find(c.message), std::string::npos) << e.message;
    for (unsigned char ch : e.message) EXPECT_LT(ch, 0x80) << e.message;  // the broken bytes are not passed on
  }

  // Columns declared after the rows: the cell is named by its place.
  json doc = sampleDoc();
  // json keeps object keys sorted, so dump() writes "columns" before "rows" and the cases above
  // know the column names when they reach the broken cell. Here the columns are taken out and
  // added back at the end.
  json columns = doc["columns"];
  doc.erase("columns");
  doc["rows"][1][3] = "MARK";
  std::string text = doc.dump();
  text.replace(text.find("\"MARK\""), 6, "\"\xff\"");
  // The last character is the closing brace, so this makes "columns" the final member of the
  // object.
  text.insert(text.size() - 1, ", \"columns\": " + columns.dump());
  auto r = SampleTable::load(text);
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_EQ(r.errors[0].row, 2);
  // Cell places count from 1, so index 3 is "cell 4".
  EXPECT_EQ(r.errors[0].column, "cell 4");

  // A file cut in the middle of a row.
  std::string cut = sampleDoc().dump();
  // The text ends just before the fourth cell of row 2, so the fault belongs to the cell that was
  // due next.
  cut.resize(cut.find("\"Swordsman II\""));
  auto truncated = SampleTable::load(cut);
  ASSERT_EQ(truncated.errors.size(), 1u);
  EXPECT_EQ(truncated.errors[0].row, 2);
  EXPECT_EQ(truncated.errors[0].column, "Name_EN");
}

TEST(TableCore, ManyFaultsAreCappedWithASummary) {
  json doc = sampleDoc();
  json row = doc["rows"][2];
  for (int i = 0; i < 40; ++i) {
    // New second keys from 100 to 139 keep the copies from being refused as duplicates, so the bad
    // Rate is the fault of each added row.
    row[1] = 100 + i;
    row[6] = "bad";
    doc["rows"].push_back(row);
  }
  auto r = loadDoc(doc);
  ASSERT_FALSE(r.ok());
  // The one entry beyond the limit is the summary line, which comes last.
  EXPECT_EQ(r.errors.size(), kMaxErrorsPerFile + 1);
  EXPECT_EQ(r.errors.back().message, "more faults not listed");
}

struct OneSetting {
  int MaxLvl = 0;
  LevelFormula Price;
};

// A table without keys: the schema's key list is empty and getProp() takes no arguments. The
// formula argument is named "n", and the file's "arg" has to say the same.
class SettingsSample : public SettingsTable<OneSetting> {
 public:
  static LoadResult<SettingsSample> load(std::string_view text) {
    Schema<OneSetting> s("settingsprop", {});
    s.col("MaxLvl", &OneSetting::MaxLvl).level("Price", &OneSetting::Price, "n");
    return loadTable<SettingsSample>(s, text, "res/props/settingsprop.json");
  }
};

TEST(TableCore, SettingsTableHasExactlyOneRow) {
  const char* one = R"({"table": "settingsprop", "keys": [],
    "columns": [{"name": "MaxLvl", "type": "int"}, {"name": "Price", "type": "level", "arg": "n"}],
    "rows": [[90, "if n == 0 then return 0 end return 100"]]})";
  auto r = SettingsSample::load(one);
  ASSERT_TRUE(r.ok());
  // Equal addresses show that getProp() hands out the stored row and not a fresh copy.
  EXPECT_EQ(&r.table->getProp(), &r.table->getProp());
  EXPECT_EQ(r.table->getProp().MaxLvl, 90);
  EXPECT_EQ(r.table->getProp().Price.at(0), 0);
  EXPECT_EQ(r.table->getProp().Price.at(1), 100);

  json two = json::parse(one);
  // Copies the good row, so the number of rows is all that is wrong.
  two["rows"].push_back(two["rows"][0]);
  auto bad = SettingsSample::load(two.dump());
  ASSERT_FALSE(bad.ok());
  EXPECT_NE(bad.errors[0].message.find("exactly one row"), std::string::npos);
}

}  // namespace
}  // namespace orv::app::props
