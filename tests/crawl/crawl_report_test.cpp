// The report's JSON file: whatever the client's texts and log lines hold.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "crawl/Report.h"
#include "crawl/Summary.h"
#include "platform/FileSystem.h"
#include "support/TempDir.h"

namespace orv::crawl::test {
namespace {

// A text cut inside a character, or a stray byte in a log line, shows as a
// replacement mark; the rest of the report is kept.
TEST(CrawlReportFile, ABrokenByteInATextOrLogLineIsWrittenAsAReplacementMark) {
  CrawlReport r;
  r.account = "full";
  r.language = "en";
  Violation v;
  v.kind = ViolationKind::TextOverflow;
  v.screen = "uiActivity";
  v.detail = "\"Sign \xe7\xad\" leaves its box";
  v.log = {"[INFO] raw \xff byte"};
  r.violations.push_back(v);
  const nlohmann::json j = nlohmann::json::parse(r.toJson());
  const std::string text = j.dump();
  EXPECT_NE(text.find("Sign \xef\xbf\xbd"), std::string::npos) << text;
  EXPECT_NE(text.find("raw \xef\xbf\xbd byte"), std::string::npos) << text;
  EXPECT_NE(text.find("uiActivity"), std::string::npos);
}

// The summary's states keep their count (the screens' states, as CI's logs
// quote it); the tabs and pages reached in them stand beside it, none for
// a report written before they were counted.
TEST(CrawlReportFile, TheSummaryGivesTheTabsBesideTheStatesTheyStandIn) {
  orv::test::TempDir dir;
  CrawlReport r;
  r.account = "veteran";
  r.language = "en";
  r.taps = 9;
  StateRecord& board = r.state("MainScene | uiMainCity > uiTaskController");
  board.top = "uiTaskController";
  board.tab("tabs/tab#1", "Daily", false).path = {{"taskBtn", "Tasks"}, {"tabs/tab#1", "Daily"}};
  board.tab("tabs/tab#2", "Growth", false);
  board.tab("tabs/tab#1", "Daily", false);  // the same tab reached again
  r.state("MainScene | uiMainCity");
  ASSERT_EQ(r.tabCount(), 2u);
  const std::string file = dir.file("veteran.json");
  ASSERT_TRUE(fs::writeFileAtomic(file, r.toJson()));
  nlohmann::json old = nlohmann::json::parse(r.toJson());
  old.erase("tabCount");
  const std::string oldFile = dir.file("old.json");
  ASSERT_TRUE(fs::writeFileAtomic(oldFile, old.dump()));
  std::string text;
  ASSERT_TRUE(summarize({file, oldFile}, text));
  EXPECT_NE(text.find("  states tabs taps\n"), std::string::npos) << text;
  EXPECT_NE(text.find("       2    2    9\n"), std::string::npos) << text;
  EXPECT_NE(text.find("       2    0    9\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace orv::crawl::test
