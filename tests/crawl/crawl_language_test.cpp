// The Chinese build's wrong-language check knows the English texts of the
// text table that have a Chinese form, and nothing made only of blanks,
// digits and marks: a spacer is in no language.
#include <gtest/gtest.h>

#include "crawl/Checks.h"
#include "support/TempDir.h"

namespace orv::crawl {
namespace {

TEST(CrawlLanguage, OnlyEnglishWordsWithAChineseFormCountAsEnglish) {
  orv::test::TempDir dir;
  dir.write("lang/a.json", R"({
    "好": {"en": "Good"},
    "天": {"en": "天"},
    "空格": {"en": " "},
    "两格": {"en": "  "},
    "一": {"en": "1"},
    "：": {"en": ": "},
    "日": {"en": ""},
    "Lv.": {"en": "Lv."},
    "等级": {"cn": "级别", "en": "Level"}
  })");
  LanguageIndex index;
  ASSERT_TRUE(index.load(dir.file("lang")));
  EXPECT_EQ(index.englishWithChinese, (std::set<std::string>{"Good", "Level"}));
}

TEST(CrawlLanguage, ChineseIsThePlayersOwnOnlyWhereEachRunOfItIsAPieceOfWhatWasTyped) {
  const std::set<std::string> typed{"测测测测测测", "WWW"};
  struct Case {
    std::string text;
    bool own;
  };
  const Case cases[] = {
      {"测测测测测测", true},          // the whole comment
      {"测测测", true},                // one of its wrapped lines
      {"Comment: 测测 (2)", true},     // shown inside the screen's own English
      {"评论：测测测", false},         // a Chinese caption before it
      {"测测 and 说明", false},        // a second run nobody typed
      {"测测测测测测测", false},       // longer than anything typed
      {"说明", false},
      {"No Chinese", true},
  };
  for (const auto& c : cases) EXPECT_EQ(chineseIsTyped(c.text, typed), c.own) << c.text;
  EXPECT_FALSE(chineseIsTyped("测", {})) << "nothing typed";
}

}  // namespace
}  // namespace orv::crawl
