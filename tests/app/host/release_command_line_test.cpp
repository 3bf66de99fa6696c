// A release client (built without ORVANE_DEV_TOOLS) knows none of the
// tester's start-up entries: each is refused as an unknown argument, and the
// usage names none of them. The tester's client reads them (the screens'
// tests cover each there).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/host/CommandLine.h"

namespace orv::app {
namespace {

#ifndef ORVANE_DEV_TOOLS
TEST(ReleaseCommandLine, RefusesEveryTesterEntryAndNamesNoneInItsUsage) {
  const std::vector<std::vector<std::string>> entries = {
      {"--dev-battle", "fight.json"}, {"--dev-sign-in"},       {"--dev-arena", "arena.json"},
      {"--dev-instance", "1", "2"},   {"--dev-open", "altar"}, {"--dev-equip", "1", "4"},
  };
  for (const auto& args : entries) {
    SCOPED_TRACE(args[0]);
    std::string error;
    EXPECT_FALSE(parseCommandLine(args, error));
    EXPECT_EQ(error, "unknown argument \"" + args[0] + "\"");
  }
  EXPECT_EQ(std::string(commandLineUsage()).find("--dev-"), std::string::npos);
  std::string error;
  EXPECT_TRUE(parseCommandLine({"--headless", "--frames", "3"}, error)) << error;
}
#endif

}  // namespace
}  // namespace orv::app
