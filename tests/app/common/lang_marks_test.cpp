#include <gtest/gtest.h>

#include "app/common/LangMarks.h"
#include "app/config/BuildConfig.h"
#include "support/ChineseText.h"

namespace orv::app {
namespace {

struct MarksCase {
  const char* marks;
  const char* english;
};

TEST(LangMarks, EveryChineseMarkHasAnEnglishFormAndTheRestIsKept) {
  const MarksCase cases[] = {
      {"：", ": "},
      {"，", ", "},
      {"、", ", "},
      {"？", "?"},
      {"！", "!"},
      {"。", "."},
      {"（", " ("},
      {"）", ")"},
      {"【", "["},
      {"】", "]"},
      // Runs of marks, marks beside plain characters, and a string with no
      // mark at all.
      {"？（", "? ("},
      {"？？？", "???"},
      // A blank the text already has beside the mark is not doubled.
      {" （+", " (+"},
      {"：\n", ":\n"},
      {"： 5", ": 5"},
      {"，（", ", ("},
      {"%）", "%)"},
      {"！\n", "!\n"},
      {"", ""},
      {"abc: 12", "abc: 12"},
      // A Chinese word is no mark: only the text table translates words.
      {"等级：", "等级: "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(langMarksIn(c.marks, "en"), c.english) << c.marks;
    EXPECT_EQ(langMarksIn(c.marks, "cn"), c.marks) << c.marks;
  }
  // Every mark the table knows leaves no Chinese behind in English.
  for (const char* mark : {"：", "，", "、", "；", "。", "？", "！", "（", "）", "【", "】", "《", "》", "　"})
    EXPECT_FALSE(orv::test::hasChineseText(langMarksIn(mark, "en"))) << mark;
}

TEST(LangMarks, TheColonFollowsTheBuildsLanguage) {
  for (const auto& [language, caption] : {std::pair{"en", "Power: "}, std::pair{"cn", "Power："}}) {
    BuildConfig c = config();
    c.ORVANE_LANGUAGE = language;
    ScopedBuildConfig use(c);
    EXPECT_EQ(withColon("Power"), caption) << language;
    EXPECT_EQ(std::string("Power") + langColon(), caption) << language;
  }
}

}  // namespace
}  // namespace orv::app
