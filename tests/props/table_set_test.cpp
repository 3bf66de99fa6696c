// The set of tables in force: a reload stages a whole checked set that takes
// force at the next frame, a fault anywhere keeps the set in force, the set
// replaced lives one frame longer, and lookups allocate nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "AllocationCounter.h"
#include "app/props/TableRegistry.h"
#include "app/props/core/TableSet.h"
#include "app/props/heroprop.h"
#include "app/props/talentresetprop.h"
#include "platform/FileSystem.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace orv::app::props {
namespace {

class TableSets : public ::testing::Test {
 protected:
  // Start-up loads every table of the set in force before anything changes.
  void SetUp() override { ASSERT_TRUE(validateAllTables().empty()); }
  ~TableSets() override { resetTableSets(); }
  test::ScopedWritableDir writable;
};

// The shipped heroprop with its first row's hero renamed (a text cell, so
// the edit needs no knowledge of the column order).
std::string renamedHero(const std::string& from, const std::string& to) {
  std::string text = *orv::fs::readResource(tableFileName("heroprop"));
  text.replace(text.find(from), from.size(), to);
  return text;
}

TEST_F(TableSets, AReloadTakesForceAtTheNextFrameAndTheOldSetLivesOneFrameMore) {
  const HeroRow* before = heroprop().getProp(1);
  ASSERT_NE(before, nullptr);
  const std::string oldName = before->Name.cn;
  writable.write("res/props/heroprop.json", renamedHero("\"" + oldName + "\"", "\"新名字\""));
  EXPECT_TRUE(reloadTables().empty());
  EXPECT_TRUE(tableSetStaged());
  EXPECT_EQ(heroprop().getProp(1)->Name.cn, oldName);  // this frame still reads the old set

  EXPECT_TRUE(advanceTableSets());
  EXPECT_EQ(heroprop().getProp(1)->Name.cn, "新名字");
  EXPECT_EQ(before->Name.cn, oldName);  // taken before the swap, valid through this frame
  EXPECT_FALSE(advanceTableSets());     // the old set is released here
  EXPECT_EQ(heroprop().getProp(1)->Name.cn, "新名字");
}

TEST_F(TableSets, AReloadWithABrokenTableKeepsTheSetInForce) {
  const auto cost = getLvlAttr(talentresetprop().getProp(1)->ResetCostCoin, 1);
  writable.write("res/props/heroprop.json", renamedHero("\"Ironguard\"", "\"Ironguard\" 5"));
  test::LogCapture log;
  auto faults = reloadTables();
  ASSERT_FALSE(faults.empty());
  EXPECT_EQ(faults[0].file, "res/props/heroprop.json");
  EXPECT_TRUE(log.contains("the tables in force stay"));
  EXPECT_FALSE(tableSetStaged());
  EXPECT_FALSE(advanceTableSets());
  EXPECT_NE(heroprop().getProp(1), nullptr);
  EXPECT_EQ(getLvlAttr(talentresetprop().getProp(1)->ResetCostCoin, 1), cost);
}

TEST_F(TableSets, StagedFilesAreCheckedUnderTheirRootAndTheRestFromTheInstalledFiles) {
  test::TempDir staged;
  EXPECT_TRUE(checkTableFilesUnder(staged.path()).empty());  // brings nothing: the installed files
  staged.write("res/props/heroprop.json", "{\"table\": \"heroprop\",");
  auto faults = checkTableFilesUnder(staged.path());
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].file, staged.file("res/props/heroprop.json"));
  EXPECT_FALSE(tableSetStaged());
  EXPECT_NE(heroprop().getProp(1), nullptr);
}

TEST_F(TableSets, LookupsAllocateNothing) {
  ASSERT_NE(heroprop().getProp(1), nullptr);  // loaded
  ASSERT_TRUE(validateAllTables().empty());
  AllocationCounter counter;
  const HeroRow* row = nullptr;
  for (int i = 0; i < 100; ++i) row = heroprop().getProp(1 + i % 3);
  EXPECT_NE(row, nullptr);
  EXPECT_EQ(counter.count(), 0u);
}

}  // namespace
}  // namespace orv::app::props
