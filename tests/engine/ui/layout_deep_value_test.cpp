// A layout whose fields hold absurdly deep values is refused with one log
// line; naming the bad value must not walk all of it.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/LayoutLoader.h"
#include "support/LogCapture.h"

namespace orv::engine::ui {
namespace {

std::string deepList(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(LayoutDeepValues, AreRefusedWithABoundedLogLine) {
  struct Case {
    const char* what;
    std::string text;
    const char* detail;
  };
  const Case cases[] = {
      {"version", R"({"version": )" + deepList(200000) + R"(, "root": {"type": "Layout"}})",
       "version [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[..."},
      {"root", R"({"version": 1, "root": )" + deepList(200000) + "}", "a node is not an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::LogCapture logs;
    EXPECT_EQ(loadLayoutFromString(c.text, "res/uitab/test/deep.json"), nullptr);
    ASSERT_EQ(logs.errors().size(), 1u);
    EXPECT_NE(logs.errors()[0].find("res/uitab/test/deep.json"), std::string::npos);
    EXPECT_NE(logs.errors()[0].find(c.detail), std::string::npos) << logs.errors()[0];
    EXPECT_LT(logs.errors()[0].size(), 200u);
  }
}

}  // namespace
}  // namespace orv::engine::ui
