// Start-up's check of every shipped table, and what a broken file does.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/props/TableRegistry.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"
#include "app/props/heroprop.h"
#include "app/props/talentresetprop.h"
#include "platform/FileSystem.h"
#include "support/LogCapture.h"

namespace orv::app::props {
namespace {

namespace stdfs = std::filesystem;

// Points the writable directory (where updates override shipped files) at a
// fresh temporary folder for one test.
class OverrideDir {
 public:
  // The old directory is saved before it is replaced. The process id keeps test programs running
  // side by side apart, but two of these objects alive in one process would share the folder.
  // Leftovers of an earlier run are removed first.
  OverrideDir() : previous_(orv::fs::writableDir()) {
    dir_ = stdfs::temp_directory_path() / ("orvane-props-test-" + std::to_string(::getpid()));
    stdfs::remove_all(dir_);
    stdfs::create_directories(dir_ / "res/props");
    orv::fs::setWritableDir(dir_.string());
  }
  // Puts the old directory back before deleting, so the setting never names a folder that is gone.
  ~OverrideDir() {
    orv::fs::setWritableDir(previous_);
    stdfs::remove_all(dir_);
  }
  // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
  void write(const std::string& table, const std::string& text) {
    ASSERT_TRUE(orv::fs::writeFileAtomic(path(table), text));
  }
  std::string path(const std::string& table) const { return (dir_ / "res/props" / (table + ".json")).string(); }

 private:
  std::string previous_;
  stdfs::path dir_;
};

TEST(TableRegistry, EveryShippedTableLoadsWithoutFault) {
  std::vector<LoadError> errors = validateAllTables();
  for (const auto& e : errors) ADD_FAILURE() << e.describe();
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(checkAllTableFiles().empty());
}

TEST(TableRegistry, EveryFileUnderResPropsIsRegisteredOnce) {
  std::set<std::string> registered;
  // insert() reports false for a name already in the set, which is how a double entry is caught.
  // The set comparison below then fails for a file without an entry as well as for an entry
  // without a file.
  for (const auto& t : shippedTables()) EXPECT_TRUE(registered.insert(std::string(t.name)).second) << t.name;
  std::set<std::string> files;
  for (const auto& path : orv::fs::listFiles(orv::fs::joinPath(orv::fs::resourceRoot(), "res/props"), ".json"))
    files.insert(stdfs::path(path).stem().string());
  EXPECT_EQ(files, registered);
}

TEST(TableRegistry, BrokenFilesAreReportedByNameRowAndColumn) {
  ASSERT_TRUE(validateAllTables().empty());  // the copies in use, loaded before the files break
  OverrideDir dir;
  // The text ends after 21 characters, so the parser misses the next key at column 22, as the
  // message below says.
  dir.write("heroprop", "{\"table\": \"heroprop\",");
  auto reset = orv::fs::readResource(tableFileName("talentresetprop"));
  ASSERT_TRUE(reset);
  std::string broken = *reset;
  // Leaves the operator without a right-hand side while the JSON stays well formed. The shipped
  // file has to contain this text: otherwise find() gives npos and replace() throws.
  broken.replace(broken.find("return 20000"), 12, "return 20000 +");
  dir.write("talentresetprop", broken);

  // Reads the files again, unlike validateAllTables, which had already loaded its copies.
  std::vector<LoadError> errors = checkAllTableFiles();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].file, "res/props/heroprop.json");
  EXPECT_EQ(errors[0].message, "not valid JSON (line 1, column 22: unexpected end of input; expected string literal)");
  EXPECT_EQ(errors[1].file, "res/props/talentresetprop.json");
  EXPECT_EQ(errors[1].row, 1);
  EXPECT_EQ(errors[1].column, "ResetCostCoin");
  // The loaded copies are never replaced behind a reader's back.
  EXPECT_NE(heroprop().getProp(1), nullptr);
  EXPECT_EQ(getLvlAttr(talentresetprop().getProp(1)->ResetCostCoin, 1), 20000);
}

// A file over the bound is refused from its size alone; one at the bound loads.
TEST(TableRegistry, OversizeFilesAreRefusedBeforeTheyAreRead) {
  OverrideDir dir;
  auto shipped = orv::fs::readResource(tableFileName("talentresetprop"));
  ASSERT_TRUE(shipped);
  const std::string file = "res/props/talentresetprop.json";

  // Spaces after the closing brace are legal JSON, so they bring the file to exactly the bound
  // without changing its content. This relies on the shipped file being no larger than the bound,
  // as the unsigned subtraction would wrap.
  std::string atBound = *shipped + std::string(kMaxTableFileBytes - shipped->size(), ' ');
  dir.write("talentresetprop", atBound);
  EXPECT_TRUE(loadTableFile<TalentResetProp>().ok());

  dir.write("talentresetprop", atBound + " ");
  auto over = loadTableFile<TalentResetProp>();
  ASSERT_FALSE(over.ok());
  ASSERT_EQ(over.errors.size(), 1u);
  EXPECT_EQ(over.errors[0].describe(), file + ": the file has " + std::to_string(kMaxTableFileBytes + 1) +
                                           " bytes, more than the " + std::to_string(kMaxTableFileBytes) +
                                           " a table file may have");

  // Four gigabytes that take no disk: reading them would take the memory too.
  dir.write("talentresetprop", "");
  // Growing the empty file sets its size without writing data. The ull suffix matters, because 4
  // << 30 does not fit a 32-bit int.
  stdfs::resize_file(dir.path("talentresetprop"), 4ull << 30);
  auto huge = loadTableFile<TalentResetProp>();
  ASSERT_FALSE(huge.ok());
  EXPECT_NE(huge.errors[0].describe().find(file + ": the file has 4294967296 bytes"), std::string::npos);

  // Text handed over directly is bounded the same way.
  auto text = TalentResetProp::load(atBound + " ", file);
  ASSERT_FALSE(text.ok());
  EXPECT_NE(text.errors[0].message.find("more than the"), std::string::npos);
}

struct ProbeRow {
  int ID = 0;
};
// Gives shippedTable what it needs from a table class, a kName to find the file and a load
// function, under a name of its own so that its first use happens in the test below.
class BrokenProbeProp : public KeyedTable<ProbeRow, 1> {
 public:
  static constexpr std::string_view kName = "zz_probeprop";
  static LoadResult<BrokenProbeProp> load(std::string_view text, const std::string& file) {
    Schema<ProbeRow> s("zz_probeprop", {"ID"});
    s.col("ID", &ProbeRow::ID);
    return loadTable<BrokenProbeProp>(s, text, file);
  }
};

TEST(TableRegistry, ATableThatFailsOnFirstUseLogsAndStaysEmpty) {
  OverrideDir dir;
  dir.write("zz_probeprop", R"({"table": "zz_probeprop", "keys": ["ID"],
    "columns": [{"name": "ID", "type": "int"}], "rows": [[1], ["two"]]})");
  // The capture and the broken file must both be in place before the first shippedTable call,
  // because that call does the loading and the logging.
  test::LogCapture log;
  const BrokenProbeProp& t = shippedTable<BrokenProbeProp>();
  // Row 1 is good by itself, yet one bad row refuses the whole file, so nothing of it can be
  // looked up.
  EXPECT_EQ(t.getProp(1), nullptr);
  EXPECT_EQ(t.rowCount(), 0u);
  EXPECT_TRUE(log.contains("res/props/zz_probeprop.json: row 2, column ID: expected a whole number"));
  ASSERT_EQ(shippedSlot<BrokenProbeProp>().errors.size(), 1u);
  EXPECT_EQ(&shippedTable<BrokenProbeProp>(), &t);  // loaded once
}

}  // namespace
}  // namespace orv::app::props
