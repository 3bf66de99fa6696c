/*
 * Checks how texts are looked up by their Chinese key and shown in the build's language.
 * getLangTxt reads the loaded table, getLangTxtFilled also puts a value into the text it finds,
 * and LangTable is tested on its own with inline JSON. The first two take the language from the
 * current BuildConfig, so a ScopedBuildConfig has to be alive around them. The folder test also
 * switches the shared writable folder and reloads the table, then puts both back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/common/LangFill.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "platform/FileSystem.h"
#include "support/LogCapture.h"

namespace orv::app {
namespace {

BuildConfig configWithLanguage(const char* lang) {
  BuildConfig c;
  c.ORVANE_LANGUAGE = lang;
  return c;
}

struct LangCase {
  const char* text;
  const char* language;
  const char* shown;
};

TEST(GetLangTxt, ShippedTableFollowsTheLanguageByExactKey) {
  // A key without an entry for the language comes back as itself, but an entry that is present and
  // empty is honoured: "日" shows nothing in English.
  const LangCase cases[] = {
      {"技能CD中", "cn", "技能冷却中"},
      {"技能CD中", "en", "Skill is in CD"},
      {"日", "en", ""},
      {"日", "cn", "日"},
      {"天", "en", "天"},
      {"天 ", "en", " days"},
      {"秒", "en", " s"},
      {"闪避", "en", "EVADE"},
      {"开", "cn", "开"},
      {"开", "en", "On"},
      {"开 ", "en", "开 "},  // differs by a trailing blank: no entry
      {"这句话没有译文", "en", "这句话没有译文"},
      {"确  定", "en", "OK"},
      {"确 定", "en", "Confirm"},  // one blank: a key of its own
      {"未知错误", "en", "Unknown error"},
  };
  for (const LangCase& c : cases) {
    ScopedBuildConfig lang(configWithLanguage(c.language));
    EXPECT_EQ(getLangTxt(c.text), c.shown) << c.text << " in " << c.language;
  }
}

TEST(GetLangTxt, AFilledTextTakesTheValueAtItsFirstPlaceholderAndNeverReadsItAsAFormat) {
  ScopedBuildConfig lang(configWithLanguage("cn"));
  struct Case {
    const char* text;
    const char* value;
    const char* shown;
  };
  const Case cases[] = {
      {"第%d天", "3", "第3天"},            // a number's place
      {"第%s届", "12", "第12届"},          // a text's place
      {"%d钻石%s", "5", "5钻石%s"},        // only the first place
      {"%s 与 %d", "A", "A 与 %d"},         // whichever comes first
      {"没有位置", "9", "没有位置"},       // a text without a place
      {"第%d天", "%s%d", "第%s%d天"},      // the value is never read as a format
      {"第%d天", "", "第天"},
  };
  for (const Case& c : cases) EXPECT_EQ(getLangTxtFilled(c.text, c.value), c.shown) << c.text;
  // Looked up first: the English form's place takes the value.
  ScopedBuildConfig en(configWithLanguage("en"));
  // Only the value's presence and the placeholder's absence are checked, so the English wording
  // may change without touching this test.
  EXPECT_NE(getLangTxtFilled("第%d天", "7").find('7'), std::string::npos);
  EXPECT_EQ(getLangTxtFilled("第%d天", "7").find("%d"), std::string::npos);
}

TEST(LangTable, BrokenEntriesAreLoggedAndTheSoundOnesKept) {
  test::LogCapture log;
  LangTable t;
  t.addFile("not json", "a.json");
  // Faults are confined to the smallest part: "数" loses its numeric English entry but keeps its
  // Chinese one, and "坏" is dropped without harming its neighbours.
  t.addFile(R"({"好": {"en": "Good"}, "坏": "Bad", "数": {"en": 7, "cn": "數"}, "空": {}})", "b.json");
  t.addFile(R"({"好": {"en": "Fine"}, "数": {"cn": "數"}})", "c.json");
  EXPECT_EQ(t.lookup("好", "en"), "Good");  // first file wins
  EXPECT_EQ(t.lookup("坏", "en"), "坏");
  EXPECT_EQ(t.lookup("数", "en"), "数");
  EXPECT_EQ(t.lookup("数", "cn"), "數");
  EXPECT_EQ(t.lookup("空", "en"), "空");
  EXPECT_TRUE(log.contains("a.json: not a JSON object"));
  EXPECT_TRUE(log.contains("b.json: text \"坏\" has no language entry"));
  EXPECT_TRUE(log.contains("b.json: text \"数\" has a non-text \"en\" entry"));
  EXPECT_TRUE(log.contains("c.json: text \"好\" is already in the table with other texts"));
  EXPECT_FALSE(log.contains("c.json: text \"数\""));  // same texts again: no conflict
}

TEST(LangM, EveryFileOfTheFolderCountsAndAWritableCopyReplacesTheShippedOne) {
  namespace stdfs = std::filesystem;
  std::string previous = fs::writableDir();
  stdfs::path dir = stdfs::temp_directory_path() / "orvane-lang-test";
  stdfs::remove_all(dir);
  ASSERT_TRUE(fs::makeDirectories((dir / kLangDir).string()));
  ASSERT_TRUE(fs::writeFileAtomic((dir / kLangDir / "core.json").string(), R"({"开": {"en": "Open"}})"));
  ASSERT_TRUE(fs::writeFileAtomic((dir / kLangDir / "extra.json").string(), R"({"新": {"en": "New"}})"));
  // The ASSERTs above come before this switch, so a failed setup returns with the shared folder
  // setting untouched.
  fs::setWritableDir(dir.string());
  // Reads the table again so that the lookups below see the temporary folder.
  reloadLangM();
  {
    ScopedBuildConfig lang(configWithLanguage("en"));
    EXPECT_EQ(getLangTxt("开"), "Open");
    EXPECT_EQ(getLangTxt("新"), "New");
    EXPECT_EQ(getLangTxt("技能CD中"), "技能CD中");  // the shipped core.json is replaced whole
  }
  // The folder setting is restored before the reload, so that the reload finds the shipped texts
  // again; the last lookup confirms it, with "On" in place of "Open".
  fs::setWritableDir(previous);
  stdfs::remove_all(dir);
  reloadLangM();
  ScopedBuildConfig lang(configWithLanguage("en"));
  EXPECT_EQ(getLangTxt("开"), "On");
}

}  // namespace
}  // namespace orv::app
