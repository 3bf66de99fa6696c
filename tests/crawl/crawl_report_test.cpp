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
  auto tab = [](const std::string& control, const std::string& label) {
    TabRecord t;
    t.control = control;
    t.label = label;
    t.row = "tabs";
    return t;
  };
  board.tab(tab("tabs/tab#1", "Daily"));
  board.tab(tab("tabs/tab#2", "Growth"));
  board.tab(tab("tabs/tab#1", "Daily"));  // the same tab reached again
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

// Two rows of tabs whose tabs interleave in reading order (a column of
// boards beside a row of ranks) are read row by row, each along itself.
TEST(CrawlReportFile, TabsAreListedRowByRowUnderTheirScreen) {
  CrawlReport r;
  StateRecord& ranks = r.state("MainScene | uiMainCity > uiRankList");
  ranks.top = "uiRankList";
  auto tab = [&](const std::string& row, const std::string& label, int order) {
    TabRecord t;
    t.control = row + "/" + label;
    t.label = label;
    t.row = row;
    t.order = order;
    t.path = {{"rankBtn", "Ranks"}, {t.control, label}};
    ranks.tab(t);
  };
  tab("keys", "Heroes", 30);
  tab("boards", "Arena", 10);
  tab("keys", "Guards", 20);
  tab("boards", "Sky arena", 40);
  const std::string md = r.toMarkdown();
  EXPECT_NE(md.find("  - uiRankList — tabs: Arena, Sky arena; Guards, Heroes\n"), std::string::npos) << md;
  EXPECT_NE(md.find("    - tab \"Guards\" (0 controls tried): \"Ranks\" (rankBtn) → \"Guards\" (keys/Guards)\n"),
            std::string::npos)
      << md;
}

}  // namespace
}  // namespace orv::crawl::test
