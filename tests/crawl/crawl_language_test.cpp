// The Chinese build's wrong-language check knows the English texts of the
// text table that have a Chinese form, and nothing made only of blanks,
// digits and marks: a spacer is in no language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "crawl/Checks.h"
#include "support/CheckoutPaths.h"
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

TEST(CrawlLanguage, AnEnglishWordInAChineseTextIsOneOfThreeLettersOrMoreThatIsNoneOfTheGenresTerms) {
  struct Case {
    std::string text;
    bool english;
  };
  const Case cases[] = {
      {" Exp: +15", true},       // a caption the table left in English
      {"经验值 Exp", true},
      {"点击 OK 继续", false},   // two letters: no word
      {"VIP经验 150/300 再充值 150 钻石 即可成为 VIP 3", false},
      {"世界BOSS战", false},
      {"DPS统计", false},
      {" MAX ", false},
      {"Cedarfrost28", false},   // a name alone
      {"Stormhold", false},
      {"2ffc8790", false},       // an account's code
      {"VIP9以上特权可召唤", false},
      {"Lv.30 勇者", false},
      {"用账号orvane_tester01登录", false},  // an account's name inside a sentence
      {"不支持iphone5以下的设备", false},
      {"替换公会LOGO图标", true},
      {"", false},
      {"   ", false},
  };
  for (const auto& c : cases) EXPECT_EQ(holdsEnglishWord(c.text), c.english) << c.text;
}

// The screens the crawl does not reach read right too: no Chinese form of
// the text table holds an English word.
TEST(CrawlLanguage, NoChineseTextOfTheTextTableHoldsAnEnglishWord) {
  std::error_code ec;
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(std::string(orv::test::sourceRoot()) + "/res/lang", ec)) {
    if (e.path().extension() != ".json") continue;
    std::ifstream in(e.path());
    const auto j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(j.is_object()) << e.path();
    for (const auto& [key, entry] : j.items()) {
      ++entries;
      const std::string cn = entry.is_object() && entry.contains("cn") && entry["cn"].is_string()
                                 ? entry["cn"].get<std::string>()
                                 : key;
      EXPECT_FALSE(holdsEnglishWord(cn)) << e.path().filename() << ": " << cn;
    }
  }
  EXPECT_GT(entries, 1000);
}

}  // namespace
}  // namespace orv::crawl
