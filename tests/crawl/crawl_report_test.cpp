// The report's JSON file: whatever the client's texts and log lines hold.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "crawl/Report.h"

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

}  // namespace
}  // namespace orv::crawl::test
