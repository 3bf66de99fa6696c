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

}  // namespace
}  // namespace orv::crawl
