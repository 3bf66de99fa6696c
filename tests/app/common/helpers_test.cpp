/*
 * Exercises the free helpers shared across the app: record checks, rounding, random draws, text
 * cutting, date parsing, number shortening, the byte shift for messages, and file listings. Many
 * are plain calls, but some read state that a test has to set up first: the build language through
 * ScopedBuildConfig, the random sequence through VirtualRuntime, and the installed word filter.
 * The first two last as long as their scope, which is why several tests use inner blocks. Refused
 * input is checked through LogCapture, often by counting error lines.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/common/FileLists.h"
#include "app/common/GlobalHelpers.h"
#include "app/common/StringM.h"
#include "app/common/UserCenterScramble.h"
#include "app/config/BuildConfig.h"
#include "platform/FileSystem.h"
#include "support/LogCapture.h"
#include "support/VirtualRuntime.h"

namespace orv::app {
namespace {

using nlohmann::json;

BuildConfig withLanguage(const char* lang) {
  BuildConfig c;
  c.ORVANE_LANGUAGE = lang;
  return c;
}

TEST(GlobalHelpers, EmptinessAndCountOfDecodedRecords) {
  EXPECT_TRUE(tableisempty(nullptr));
  EXPECT_TRUE(tableisempty(json()));
  // A scalar holds no entries and so counts as empty, while an array holding just 0 does not:
  // entries are counted, not judged by value.
  EXPECT_TRUE(tableisempty(json(3)));
  EXPECT_TRUE(tableisempty(json::object()));
  EXPECT_TRUE(tableisempty(json::array()));
  EXPECT_FALSE(tableisempty(json{{"a", 1}}));
  EXPECT_FALSE(tableisempty(json::array({0})));
  EXPECT_EQ(tableitemnum(json{{"a", 1}, {"7", false}}), 2u);
  EXPECT_EQ(tableitemnum(json::array({1, nullptr, 3})), 3u);
}

TEST(GlobalHelpers, NumroundRoundsHalvesUpAndLeavesNonNumbers) {
  // Halves go towards positive infinity, not away from zero: 2.5 gives 3 but -2.5 gives -2, as
  // floor(x + 0.5) would. std::round would give -3 for the latter.
  EXPECT_EQ(numround(2.5), 3);
  EXPECT_EQ(numround(-2.5), -2);
  EXPECT_EQ(numround(2.49), 2);
  EXPECT_EQ(numround(-0.6), -1);
  EXPECT_EQ(numround(json(2.5)), json(3.0));
  EXPECT_EQ(numround(json(7)), json(7));
  EXPECT_EQ(numround(json("7")), json("7"));
  EXPECT_EQ(numround(json(false)), json(false));
}

TEST(GlobalHelpers, RandomRangNeverReachesTheUpperBound) {
  test::VirtualRuntime rt(99);
  // An empty or reversed span returns the first argument instead of failing.
  EXPECT_EQ(randomRang(5, 5), 5);
  EXPECT_EQ(randomRang(5, 3), 5);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(randomRang(1, 2), 1);
  bool sawLow = false, sawHigh = false;
  // Seven values are possible, -3 to 3, so 400 draws practically cannot miss either end; the
  // runtime's fixed argument also makes each run draw the same sequence.
  for (int i = 0; i < 400; ++i) {
    int64_t v = randomRang(-3, 4);
    EXPECT_GE(v, -3);
    EXPECT_LE(v, 3);
    sawLow |= v == -3;
    sawHigh |= v == 3;
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_DOUBLE_EQ(randomRang(1.5, 2.0), 1.5);  // span cut to 0
  EXPECT_DOUBLE_EQ(randomRang(2.0, 1.0), 2.0);
}

TEST(GlobalHelpers, RandomRangDrawsFromTheSharedSequence) {
  // Each block ends its runtime before the next begins, so both lists start from a fresh sequence
  // with the same argument and must match draw for draw.
  std::vector<int64_t> a, b;
  {
    test::VirtualRuntime rt(5);
    for (int i = 0; i < 20; ++i) a.push_back(randomRang(10, 20));
  }
  {
    test::VirtualRuntime rt(5);
    for (int i = 0; i < 20; ++i) b.push_back(randomRang(10, 20));
  }
  EXPECT_EQ(a, b);
}

TEST(GlobalHelpers, HeroLevelCap) {
  // The result is the argument itself but not less than 10: 1 and 10 both give 10, and 11 gives
  // 11.
  EXPECT_EQ(getOwnerHeroMaxLvl(1), 10);
  EXPECT_EQ(getOwnerHeroMaxLvl(10), 10);
  EXPECT_EQ(getOwnerHeroMaxLvl(11), 11);
  EXPECT_EQ(getPlayerMID(42), 42);
}

TEST(GlobalHelpers, SpeechTextSplitsAtHashMarks) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(getLineMsg("ab#c#de"), (Lines{"ab", "c", "de"}));
  // An empty piece before a mark becomes a single blank, so the line is kept. Nothing after the
  // last mark adds no line, which is why "#" gives one line and the empty text none.
  EXPECT_EQ(getLineMsg("#ab"), (Lines{" ", "ab"}));
  EXPECT_EQ(getLineMsg("a##b"), (Lines{"a", " ", "b"}));
  EXPECT_EQ(getLineMsg("ab#"), (Lines{"ab"}));
  EXPECT_EQ(getLineMsg("ab"), (Lines{"ab"}));
  EXPECT_EQ(getLineMsg(""), Lines{});
  EXPECT_EQ(getLineMsg("#"), (Lines{" "}));
  EXPECT_EQ(getLineMsg("你好#世界"), (Lines{"你好", "世界"}));
}

TEST(GlobalHelpers, LimitStrLenCountsCharactersOrBytesByLanguage) {
  const std::string two = "你好";  // two 3-byte characters
  {
    ScopedBuildConfig en(withLanguage("en"));
    // The English limit counts bytes but does not split a character. With limit 3 the first
    // character fills it; with limit 4 the second character starts at byte 3, still under the
    // limit, so it is kept whole and the result has 6 bytes.
    EXPECT_EQ(limitStrLen(two, 3), "你");
    EXPECT_EQ(limitStrLen(two, 4), two);
    EXPECT_EQ(limitStrLen("abc", 2), "ab");
    EXPECT_EQ(limitStrLen("", 2), "");
  }
  ScopedBuildConfig cn(withLanguage("cn"));
  // In Chinese each character counts as one whatever its bytes, so "a你b" cut to 2 keeps four
  // bytes.
  EXPECT_EQ(limitStrLen(two, 1), "你");
  EXPECT_EQ(limitStrLen("abc", 2), "ab");
  EXPECT_EQ(limitStrLen("a你b", 2), "a你");
  // A character cut short at the end of the text is kept as it is.
  EXPECT_EQ(limitStrLen("a\xE4\xBD", 5), "a\xE4\xBD");
}

TEST(GlobalHelpers, LimitStrLenPassesTheCutTextThroughTheWordFilter) {
  ScopedBuildConfig cn(withLanguage("cn"));
  std::string seen;
  setSensitiveWordFilter([&](std::string s) {
    seen = s;
    return std::string(s.size(), '*');
  });
  EXPECT_EQ(limitStrLen("abcdef", 3), "***");
  EXPECT_EQ(seen, "abc");
  // The filter is shared state and its lambda refers to the local variable seen, so it has to be
  // removed before this test returns.
  setSensitiveWordFilter(nullptr);
  EXPECT_EQ(limitStrLen("abcdef", 3), "abc");
}

TEST(GlobalHelpers, String2TimeReadsLocalDateAndTime) {
  auto t = string2time("2024-02-29 13:45:07");
  ASSERT_TRUE(t.has_value());
  // Converting back with localtime_r keeps the check independent of the machine's time zone.
  std::time_t tt = std::time_t(*t);
  std::tm local{};
  localtime_r(&tt, &local);
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 1 mean February 2024.
  EXPECT_EQ(local.tm_year, 124);
  EXPECT_EQ(local.tm_mon, 1);
  EXPECT_EQ(local.tm_mday, 29);
  EXPECT_EQ(local.tm_hour, 13);
  EXPECT_EQ(local.tm_min, 45);
  EXPECT_EQ(local.tm_sec, 7);
  EXPECT_EQ(*string2time("2024-03-01 00:00:00") - *string2time("2024-02-29 00:00:00"), 86400);

  test::LogCapture log;
  // The whole text has to match the format: a missing time, a T in place of the blank, a letter
  // among the digits and a trailing blank are each refused with one error line.
  for (const char* bad : {"", "2024-02-29", "2024-02-29T13:45:07", "2024-0a-29 13:45:07", "2024-02-29 13:45:07 "})
    EXPECT_EQ(string2time(bad), std::nullopt) << bad;
  EXPECT_EQ(log.errors().size(), 5u);
}

TEST(StringM, ToTenThousandShortensFromAMillionOn) {
  struct Case {
    int64_t n;
    const char* cn;
    const char* en;
  };
  // Below a million only separators are added. From 1,000,000 on, Chinese divides by 10,000 and
  // English by 1,000, and the rest is cut, not rounded: 1,234,567 becomes 123万 or 1,234K. Negative
  // numbers are not shortened.
  const Case cases[] = {
      {0, "0", "0"},
      {999, "999", "999"},
      {1000, "1,000", "1,000"},
      {999999, "999,999", "999,999"},
      {1000000, "100万", "1,000K"},
      {1234567, "123万", "1,234K"},
      {12345678, "1,234万", "12,345K"},
      {-1234567, "-1,234,567", "-1,234,567"},
      {INT64_MAX, "922,337,203,685,477万", "9,223,372,036,854,775K"},
  };
  for (const Case& c : cases) {
    {
      ScopedBuildConfig cn(withLanguage("cn"));
      EXPECT_EQ(StringM::to_ten_thousand(c.n), c.cn);
    }
    ScopedBuildConfig en(withLanguage("en"));
    EXPECT_EQ(StringM::to_ten_thousand(c.n), c.en);
  }
}

TEST(StringM, DecodedValuesAndFractions) {
  ScopedBuildConfig en(withLanguage("en"));
  EXPECT_EQ(StringM::to_ten_thousand(json(1234567)), "1,234K");
  EXPECT_EQ(StringM::to_ten_thousand(json(1234567.9)), "1,234K");
  EXPECT_EQ(StringM::to_ten_thousand(json(1234.5)), "1,234.5");
  EXPECT_EQ(StringM::to_ten_thousand(json(0.1)), "0.1");
  // This is the largest uint64_t and does not fit int64_t, so the value has to stay unsigned on
  // its way to the text.
  EXPECT_EQ(StringM::to_ten_thousand(json(uint64_t(18446744073709551615ull))), "18,446,744,073,709,551K");
  EXPECT_EQ(StringM::to_ten_thousand(json("1234567")), std::nullopt);
  EXPECT_EQ(StringM::to_ten_thousand(json()), std::nullopt);
  EXPECT_EQ(StringM::withThousandsSeparators(-999), "-999");
  EXPECT_EQ(StringM::withThousandsSeparators(-1000.25), "-1,000.25");
}

TEST(UserCenterScramble, EveryByteMovesByTheSharedShiftAndBack) {
  const int shift = myEncodeShift();
  EXPECT_EQ(shift, 7);  // the shipped setting
  std::string all;
  // Covering all 256 values exercises the wrap: with shift 7, byte 249 becomes 0. The comparison
  // below goes through uint8_t because char may be signed.
  for (int b = 0; b < 256; ++b) all += char(b);
  std::string coded = myencode(all);
  ASSERT_EQ(coded.size(), all.size());
  for (int b = 0; b < 256; ++b) EXPECT_EQ(uint8_t(coded[b]), uint8_t((b + shift) % 256)) << b;
  EXPECT_EQ(mydecode(coded), all);
  const std::string body = R"({"UserName":"玩家","Passwd":"x"})";
  EXPECT_EQ(mydecode(myencode(body)), body);
}

TEST(UserCenterScramble, ValuesThatAreNoTextAreLogged) {
  test::LogCapture log;
  // The two directions differ on a value that is no text: encoding hands it back unchanged,
  // decoding gives nullopt. Both log one error.
  EXPECT_EQ(myencodeValue(json(12)), json(12));
  EXPECT_TRUE(log.contains("myencode invalid jsonMsg"));
  EXPECT_EQ(mydecodeValue(json(12)), std::nullopt);
  EXPECT_TRUE(log.contains("mydecode invalid jsonMsg"));
  EXPECT_EQ(log.errors().size(), 2u);
  EXPECT_EQ(mydecodeValue(myencodeValue(json("abc"))), "abc");
}

TEST(UserCenterScramble, BadSettingsFallBackToTheDefault) {
  test::LogCapture log;
  // The setting must be a whole JSON number that fits in a byte, so 200 is taken while 256, -1,
  // 7.5 and the text "7" give the default, with one error each.
  EXPECT_EQ(parseMyEncodeShift(R"({"MyEncodeShift": 200})", "s"), 200);
  for (const char* bad : {"", "[]", "{}", R"({"MyEncodeShift": 256})", R"({"MyEncodeShift": -1})",
                          R"({"MyEncodeShift": "7"})", R"({"MyEncodeShift": 7.5})"})
    EXPECT_EQ(parseMyEncodeShift(bad, "s"), kDefaultMyEncodeShift) << bad;
  EXPECT_EQ(log.errors().size(), 7u);
}

TEST(FileLists, ListingSplitsAtItsSeparatorAndNamesMapToPaths) {
  using Paths = std::vector<std::string>;
  EXPECT_EQ(splitFileListing("a.png||b.png||c"), (Paths{"a.png", "b.png", "c"}));
  EXPECT_EQ(splitFileListing(""), Paths{});
  // Empty pieces are dropped here, unlike in getLineMsg, which turns them into blanks.
  EXPECT_EQ(splitFileListing("a||||b||"), (Paths{"a", "b"}));
  EXPECT_EQ(splitFileListing("a;b", ";"), (Paths{"a", "b"}));
  // Backslashes become slashes before the file name is taken, so the first and third path share
  // the key a.png and three paths give two entries.
  auto byName = getFileLstMap({"x\\y\\a.png", "b.png", "z/a.png"});
  EXPECT_EQ(byName.size(), 2u);
  EXPECT_EQ(byName["a.png"], "z/a.png");  // the later path wins
  EXPECT_EQ(byName["b.png"], "b.png");
  EXPECT_EQ(getFileLstMap({"x\\y\\a.png"})["a.png"], "x/y/a.png");
}

TEST(FileLists, DirectoryListingLogsEachPath) {
  namespace stdfs = std::filesystem;
  stdfs::path dir = stdfs::temp_directory_path() / "orvane-filelist-test";
  // The folder name is fixed, so leftovers of an interrupted run have to go first or they would
  // change the count.
  stdfs::remove_all(dir);
  ASSERT_TRUE(fs::makeDirectories(dir.string()));
  ASSERT_TRUE(fs::writeFileAtomic((dir / "b.png").string(), "b"));
  ASSERT_TRUE(fs::writeFileAtomic((dir / "a.png").string(), "a"));
  ASSERT_TRUE(fs::writeFileAtomic((dir / "c.txt").string(), "c"));
  test::LogCapture log;
  auto paths = getDirFileLst(dir.string(), ".png");
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_TRUE(log.contains("a.png"));
  EXPECT_TRUE(log.contains("b.png"));
  EXPECT_FALSE(log.contains("c.txt"));
  EXPECT_TRUE(getDirFileLst((dir / "missing").string(), ".png").empty());
  stdfs::remove_all(dir);
}

}  // namespace
}  // namespace orv::app
