// Which column of a text pair a build reads: English only for "en"; unset,
// "cn" and any other value read the Chinese column.
#include <gtest/gtest.h>

#include <string>

#include "app/config/BuildConfig.h"
#include "app/props/core/LangPair.h"
#include "platform/FileSystem.h"
#include "support/LogCapture.h"

namespace orv::app::props {
namespace {

TEST(LanguagePick, OnlyEnglishReadsTheEnglishColumn) {
  struct Case {
    const char* config;
    const char* language;  // as stored in the configuration
    bool logged;           // the value was reported as unusable
  };
  const Case cases[] = {
      {R"({})", "cn", false},
      {R"({"ORVANE_LANGUAGE": "en"})", "en", false},
      {R"({"ORVANE_LANGUAGE": "cn"})", "cn", false},
      {R"({"ORVANE_LANGUAGE": "fr"})", "cn", true},
      {R"({"ORVANE_LANGUAGE": "EN"})", "cn", true},
      {R"({"ORVANE_LANGUAGE": "en "})", "cn", true},
      {R"({"ORVANE_LANGUAGE": ""})", "cn", true},
      {R"({"ORVANE_LANGUAGE": 1})", "cn", true},
      {R"({"ORVANE_LANGUAGE": null})", "cn", true},
      {R"({"ORVANE_LANGUAGE": ["en"]})", "cn", true},
      {"not json", "cn", true},
  };
  const TextPair name{"剑士", "Swordsman"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config);
    test::LogCapture logs;
    BuildConfig parsed = parseBuildConfig(c.config, "build.json");
    EXPECT_EQ(parsed.ORVANE_LANGUAGE, c.language);
    EXPECT_EQ(!logs.errors().empty(), c.logged);
    ScopedBuildConfig scope(parsed);
    EXPECT_EQ(languageIsEnglish(), std::string(c.language) == "en");
    EXPECT_EQ(name.pick(), std::string(c.language) == "en" ? "Swordsman" : "剑士");
  }
  EXPECT_EQ(BuildConfig{}.ORVANE_LANGUAGE, "cn");
}

TEST(LanguagePick, ShippedConfigurationKeepsItsLanguage) {
  auto text = fs::readResource(kBuildConfigFile);
  ASSERT_TRUE(text);
  EXPECT_EQ(parseBuildConfig(*text, kBuildConfigFile).ORVANE_LANGUAGE, "en");
}

}  // namespace
}  // namespace orv::app::props
