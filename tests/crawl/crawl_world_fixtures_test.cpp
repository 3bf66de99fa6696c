// The crawl's world reads a copy of the fixtures changed only where the
// crawl needs it: the mystery shop's merchant stays the day in the entry
// files that hold one, and every other entry file is the fixture's own.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "crawl/WorldProcess.h"
#include "platform/FileSystem.h"
#include "support/TempDir.h"

namespace orv::crawl::test {
namespace {

TEST(CrawlWorldFixtures, TheMerchantStaysTheDayAndAnEntryWithoutOneIsLeftAsItWas) {
  orv::test::TempDir dir;
  // Compact on purpose: a file written again would read otherwise.
  const std::string merchant = R"({"MShopIf":{"ShopIf":{"StayTime":1800,"Kind":2}}})";
  const std::string noStay = R"({"MShopIf":{"ShopIf":{"Kind":2}}})";
  const std::string noShop = R"({"Player":{"Level":3}})";
  dir.write("from/entergame.1.json", merchant);
  dir.write("from/entergame.2.json", noStay);
  dir.write("from/newplayer.json", noShop);
  dir.write("from/entergame.3.json", "not json");
  std::string error;
  ASSERT_TRUE(copyCrawlFixtures(dir.file("from"), dir.file("to"), error)) << error;

  auto kept = nlohmann::json::parse(fs::readFile(dir.file("to/entergame.1.json")).value_or(""), nullptr, false);
  ASSERT_TRUE(kept.is_object());
  EXPECT_EQ(kept["MShopIf"]["ShopIf"]["StayTime"], 86400);
  EXPECT_EQ(kept["MShopIf"]["ShopIf"]["Kind"], 2);
  EXPECT_EQ(fs::readFile(dir.file("to/entergame.2.json")).value_or(""), noStay);
  EXPECT_EQ(fs::readFile(dir.file("to/newplayer.json")).value_or(""), noShop);
  // A file that does not read is the server's to refuse, as it was.
  EXPECT_EQ(fs::readFile(dir.file("to/entergame.3.json")).value_or(""), "not json");
}

}  // namespace
}  // namespace orv::crawl::test
