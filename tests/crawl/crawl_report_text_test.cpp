// A run's report holds texts the client drew and logged: one that is no
// valid UTF-8 (a line cut inside a character) is written with the
// replacement character instead of losing the whole report.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "crawl/Report.h"

namespace orv::crawl::test {
namespace {

TEST(CrawlReportText, AViolationWithBrokenUtf8IsWrittenWithTheReplacementCharacter) {
  CrawlReport r;
  r.account = "veteran";
  r.language = "en";
  Violation v;
  v.kind = ViolationKind::TextOverflow;
  v.screen = "uiHeroPanel";
  v.detail = "\"Dragon\xE4\xB8\" leaves its box";
  v.log = {"[INFO] cut \xE4"};
  r.violations.push_back(v);
  std::string text;
  ASSERT_NO_THROW(text = r.toJson());
  const auto j = nlohmann::json::parse(text, nullptr, false);
  ASSERT_FALSE(j.is_discarded());
  EXPECT_NE(text.find("Dragon\xEF\xBF\xBD"), std::string::npos) << text;
  EXPECT_NE(text.find("cut \xEF\xBF\xBD"), std::string::npos) << text;
}

}  // namespace
}  // namespace orv::crawl::test
